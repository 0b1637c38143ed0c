// CommissionHelper.buildCommissionJson against the fake server: one entry per item and
// employee, the catalogue's commission, the job card's tick, and which card and catalogues
// are used.

#include "app/utils/helper/commission_helper.h"
#include "tests/shared_changes/shared_changes_test_support.h"

using namespace shared_changes_test;

namespace {

using JobCard = CommissionHelper::JobCard;

// Services 11, 12, 11 and part 31; employee 3 is ticked on service 11 and part 31.
JobCard garageCard()
{
    // Service 11 is listed twice, and its second line has no employees. The results below hold it
    // once and still ticked, so a repeated service is merged and the later empty line does not
    // clear the tick.
    return record<JobCard>(ordered_json::parse(R"({"id":41,
        "jobsheet_service":[
            {"service_id":11,"employee_commission":[{"employee_id":5,"is_check":0},{"employee_id":3,"is_check":1}]},
            {"service_id":12,"employee_commission":[{"employee_id":3,"is_check":0}]},
            {"service_id":11,"employee_commission":[]}],
        "jobsheet_product":[{"product_id":31,"employee_commission":[{"employee_id":3,"is_check":1}]}]})"));
}

// Each commission covers one rule: employee 9 is never asked for, so 999 must not show up in a
// result; " 150 " is sent trimmed; the blank one of employee 5 becomes "0"; and service 12 has
// nothing for employee 3, which also gives "0".
const char* const kServices = R"({"status":1,"vehicle_service":[
    {"id":11,"employee_commission":[{"employee_id":9,"commission":"999"},{"employee_id":3,"commission":" 150 "},{"employee_id":5,"commission":"  "}]},
    {"id":12,"employee_commission":[{"employee_id":5,"commission":"80"}]}]})";
const char* const kParts = R"({"status":1,"vehicle_parts":[{"id":31,"employee_commission":[{"employee_id":3,"commission":"12.5"}]}]})";

// Writes each entry as employee/item/commission/tick. get<std::string>() throws on a number or a
// bool, so a match also proves that all four values are sent as text. idKey names the item's id,
// which differs between the service and the product list.
std::vector<std::string> entries(const ordered_json& list, const char* idKey)
{
    std::vector<std::string> out;
    for (const auto& e : list)
        out.push_back(e["employee_id"].get<std::string>() + "/" + e[idKey].get<std::string>() + "/" + e["commission"].get<std::string>() + "/" +
                      e["is_check"].get<std::string>());
    return out;
}

class CommissionHelperTest : public SharedChangeTest {};

TEST_F(CommissionHelperTest, EveryItemGetsOneEntryPerEmployeeWithTheCataloguesCommissionAndTheCardsTick)
{
    server.reply("POST", "service_list", FakeReply::json(kServices));
    server.reply("POST", "product_list", FakeReply::json(kParts));
    // Employee 0 is no usable id and gets no entries. The items form the outer loop and the
    // employees the inner one, so both entries of service 11 come before those of service 12. For
    // example "5/12/80/0" is employee 5 on service 12 with the catalogue's 80 and no tick on the
    // card.
    const ordered_json result = run(CommissionHelper::buildCommissionJson({employee(3), employee(0), employee(5)}, garageCard(), false, std::nullopt));
    EXPECT_EQ(entries(result["service_commission"], "service_id"),
        (std::vector<std::string>{"3/11/150/1", "5/11/0/0", "3/12/0/0", "5/12/80/0"}));
    EXPECT_EQ(entries(result["product_commission"], "product_id"), (std::vector<std::string>{"3/31/12.5/1", "5/31/0/0"}));
    EXPECT_EQ(keysOf(result["service_commission"][0]), (std::vector<std::string>{"employee_id", "service_id", "commission", "is_check"}));
    // The ids travel as one text joined by commas, with the 0 already left out, and both
    // catalogues are asked with the same body.
    const ordered_json catalogueBody{{"page", 1}, {"employee_id", "3,5"}};
    EXPECT_EQ(server.requestsTo("/api/service_list").at(0).json(), catalogueBody);
    EXPECT_EQ(server.requestsTo("/api/product_list").at(0).json(), catalogueBody);
}

TEST_F(CommissionHelperTest, OnlyTheCataloguesTheCardNeedsAreFetched)
{
    server.reply("POST", "service_list", FakeReply::json(kServices));
    server.reply("POST", "product_list", FakeReply::json(kParts));
    // A card with one service line and no jobsheet_product key, so the part catalogue has nothing
    // to add.
    const JobCard servicesOnly = record<JobCard>(ordered_json::parse(R"({"id":41,"jobsheet_service":[{"service_id":12}]})"));
    // The requests column counts both catalogues together. In the third row the shop flag is set
    // but no shop card is given: the garage card is not used in its place, so nothing is fetched
    // and both lists are empty. The last row gives both cards, and one service entry shows that
    // the shop card was read, since the garage card would give two services and a part.
    const struct {
        const char* what;
        std::optional<JobCard> garage;
        bool isShop;
        std::optional<JobCard> shop;
        size_t services;
        size_t parts;
        size_t requests;
    } cases[] = {
        {"no part lines", servicesOnly, false, std::nullopt, 1, 0, 1},
        {"no lines at all", record<JobCard>({{"id", 41}}), false, std::nullopt, 0, 0, 0},
        {"shop flag with only a garage card", garageCard(), true, std::nullopt, 0, 0, 0},
        {"shop flag takes the shop card", garageCard(), true, servicesOnly, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The server keeps its requests from one row to the next, so the count has to start again
        // at zero.
        server.clearRequests();
        const ordered_json result = run(CommissionHelper::buildCommissionJson({employee(5)}, c.garage, c.isShop, c.shop));
        EXPECT_EQ(result["service_commission"].size(), c.services);
        EXPECT_EQ(result["product_commission"].size(), c.parts);
        EXPECT_EQ(server.requestCount(), c.requests);
    }
}

TEST_F(CommissionHelperTest, AFailedCatalogueSendsNoCommissionsOfItsKind)
{
    // No made-up "0" for every pair: the list of a catalogue that could not be read stays empty.
    server.reply("POST", "service_list", FakeReply::json(kServices));
    // Only the part catalogue fails. The service list must come out complete, because the two
    // kinds are independent of each other.
    server.reply("POST", "product_list", FakeReply::json("{}", 500));
    ordered_json result = run(CommissionHelper::buildCommissionJson({employee(3)}, garageCard(), false, std::nullopt));
    EXPECT_EQ(entries(result["service_commission"], "service_id"), (std::vector<std::string>{"3/11/150/1", "3/12/0/0"}));
    EXPECT_TRUE(result["product_commission"].empty());
    EXPECT_EQ(linesWith("CommissionHelper: part catalogue unavailable").size(), 1);

    // A dropped connection is a different failure from an HTTP 500: no reply arrives at all. The
    // outcome for the list is the same, but it is logged under the fetching method's name.
    server.reply("POST", "service_list", FakeReply::dropped());
    server.reply("POST", "product_list", FakeReply::json(kParts));
    result = run(CommissionHelper::buildCommissionJson({employee(3)}, garageCard(), false, std::nullopt));
    EXPECT_TRUE(result["service_commission"].empty());
    EXPECT_EQ(entries(result["product_commission"], "product_id"), (std::vector<std::string>{"3/31/12.5/1"}));
    EXPECT_EQ(linesWith("CommissionHelper.fetchServiceListWithEmployees error: ").size(), 1);
    // Called directly while the connection still drops, the fetch gives an empty list and does not
    // throw, so a caller cannot tell a failure from an empty catalogue by the result alone.
    EXPECT_TRUE(run(CommissionHelper::fetchServiceListWithEmployees({3})).isEmpty());
}

TEST_F(CommissionHelperTest, EveryCataloguePageIsRead)
{
    // Service 12 is on page 1 and service 11 on page 2, the reverse of the card's order. The
    // entries below still start with 11, so the order comes from the card and the commissions are
    // looked up over both pages. The list is named services here and vehicle_service in kServices;
    // both names are read.
    server.handle("POST", "service_list", [](const ReceivedRequest& request) {
        const auto page = request.json().value("page", 0);
        if (page == 1)
            return FakeReply::json(R"({"status":1,"totalPages":2,"services":[{"id":12,"employee_commission":[{"employee_id":3,"commission":"80"}]}]})");
        return FakeReply::json(R"({"status":1,"totalPages":2,"services":[{"id":11,"employee_commission":[{"employee_id":3,"commission":"150"}]}]})");
    });
    server.reply("POST", "product_list", FakeReply::json(kParts));
    // The same employee twice is not merged, unlike the repeated service on the card: the request
    // asks for "3,3" and every item gets two equal entries.
    const ordered_json result = run(CommissionHelper::buildCommissionJson({employee(3), employee(3)}, garageCard(), false, std::nullopt));
    EXPECT_EQ(entries(result["service_commission"], "service_id"),
        (std::vector<std::string>{"3/11/150/1", "3/11/150/1", "3/12/80/0", "3/12/80/0"})) << "an employee listed twice counts twice";
    const auto pages = server.requestsTo("/api/service_list");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].json(), (ordered_json{{"page", 2}, {"employee_id", "3,3"}}));
    // The part reply names no totalPages, and reading stops after its first page.
    EXPECT_EQ(server.requestsTo("/api/product_list").size(), 1u);

    server.clearRequests();
    // With no usable id left, the result keeps its usual shape with two empty lists, so callers
    // can read both keys without a check, and no catalogue is asked.
    const ordered_json none = run(CommissionHelper::buildCommissionJson({employee(0), employee(std::nullopt)}, garageCard(), false, std::nullopt));
    EXPECT_EQ(none, ordered_json::parse(R"({"service_commission":[],"product_commission":[]})"));
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(linesWith("CommissionHelper: No valid employee IDs provided").size(), 1);
}

} // namespace
