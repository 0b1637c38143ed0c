// The item picker's catalogue on the stand-in: pages of ten, search over names and HSN codes,
// the employees' commissions, and the price write-back.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// The tests read the seeded services, parts and complaints through the paged list commands, then
// change prices and read the same rows again. names reduces a list to its names in the order
// received, so comparing with a fixed vector checks content, order and count at once. The price
// test depends on the list order staying the same before and after a save, since it looks at the
// first row both times.
class CatalogueTest : public StandinFixture {
protected:
    static std::vector<std::string> names(const Json& rows)
    {
        std::vector<std::string> out;
        for (const Json& row : rows)
            out.push_back(row["name"].get<std::string>());
        return out;
    }
};

TEST_F(CatalogueTest, ListsPageSearchAndCarryTheAskedEmployeesCommissions)
{
    const std::string token = signIn(kOwnerPhone);
    std::size_t services = 0;
    // One page more than the data fills: the 25 services can come as 10 + 10 + 5, and page 4 must
    // then be an empty list with status 1, not an error.
    for (int page = 1; page <= 4; ++page) {
        const Answer list = post("service_list", {{"page", page}, {"status", "all"}}, token);
        ASSERT_EQ(list.status(), 1) << list.body.dump();
        EXPECT_LE(list.body["services"].size(), 10u);
        services += list.body["services"].size();
        if (page == 4)
            EXPECT_TRUE(list.body["services"].empty());
    }
    EXPECT_EQ(services, 25u);

    const Answer own = post("service_list", {{"page", 1}, {"status", "your"}}, token);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(names(own.body["services"]), (std::vector<std::string>{"Car Wash", "Battery Check", "Interior Cleaning", "Puncture Repair"}));
    const Answer byCode = post("service_list", {{"page", 1}, {"search", "99871"}}, token);
    EXPECT_EQ(byCode.body["totalPages"], 3) << "every seeded service has a code of that family";
    // A percent sign is a wildcard in an SQL LIKE pattern. Passed on unescaped it would match
    // every part, so the empty result shows that it is searched for as a plain character.
    const Answer literal = post("product_list", {{"page", 1}, {"search", "%"}}, token);
    EXPECT_TRUE(literal.body["vehicle_parts"].empty());

    // Two employees are asked for, but only employee 2 has a commission on this service; 99 must
    // add no row, hence the size of 1 below.
    const Answer withEmployee = post("service_list", {{"page", 1}, {"search", "wheel alignment"}, {"employee_id", "2,99"}}, token);
    ASSERT_EQ(withEmployee.body["services"].size(), 1u);
    const Json& commissions = withEmployee.body["services"][0]["employee_commission"];
    ASSERT_EQ(commissions.size(), 1u);
    EXPECT_EQ(commissions[0]["employee_id"], 2);
    EXPECT_EQ(commissions[0]["commission"], "7.5");
    // When no employee is asked for, the key is left out altogether, not sent as an empty list.
    EXPECT_FALSE(post("service_list", {{"page", 1}}, token).body["services"][0].contains("employee_commission"));

    const Answer parts = post("product_list", {{"page", 1}, {"search", "filter"}}, token);
    EXPECT_EQ(names(parts.body["vehicle_parts"]), (std::vector<std::string>{"Air Filter", "Oil Filter", "Fuel Filter", "Cabin Filter"}));
    // A stock of zero is still reported, as the text "0", which keeps it apart from a part without
    // any stock figure.
    EXPECT_EQ(parts.body["vehicle_parts"][0]["quantity"], "0");
    EXPECT_FALSE(parts.body["vehicle_parts"][2].contains("quantity")) << "a part whose stock is not kept";
    EXPECT_EQ(post("complaint_list", {{"page", 2}}, token).body["complaints"].size(), 2u);
}

TEST_F(CatalogueTest, PriceUpdatesChangeTheRowOfTheOwnBusinessOnly)
{
    const std::string token = signIn(kOwnerPhone);
    const Json first = post("service_list", {{"page", 1}}, token).body["services"][0];
    const Answer saved = post("service_price_add_update",
                              {{"service_id", std::to_string(first["id"].get<int>())}, {"selling_price", "1350"}, {"is_gst", "0"},
                               {"hsn_code", "998714"}, {"gst_tax", "28"}},
                              token);
    ASSERT_EQ(saved.status(), 1) << saved.body.dump();
    const Json after = post("service_list", {{"page", 1}}, token).body["services"][0];
    // What was sent as selling_price is read back as price, and as a number, while gst_tax stays
    // text. A Json number never equals a Json string, so these checks fix the types too.
    EXPECT_EQ(after["price"], 1350.0);
    EXPECT_EQ(after["is_gst"], 0);
    EXPECT_EQ(after["gst_tax"], "28");

    const Answer part = post("part_price_add_update", {{"product_id", "1"}, {"purchase_price", "1500"}, {"quantity", "2.00"}}, token);
    EXPECT_EQ(part.status(), 1) << part.body.dump();
    EXPECT_EQ(post("product_list", {{"page", 1}}, token).body["vehicle_parts"][0]["purchase_price"], 1500.0);
    // An id that matches no part must be refused rather than create a row.
    EXPECT_EQ(post("part_price_add_update", {{"product_id", "999"}, {"selling_price", "1"}}, token).status(), 0);

    const Answer settings = post("account_setting_list", Json::object(), token);
    EXPECT_EQ(settings.body["account_setting"]["is_gst"], "on");
}

} // namespace
} // namespace bx::test
