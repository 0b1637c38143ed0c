// The road of one job card through the stand-in server: created with its lines and
// employees, updated, paid, its employees changed and their work checked, an AMC plan sold;
// and the refusals on the way.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class JobCardSaveRoadTest : public StandinFixture {};

Json commission(int employee, const char* lineKey, int line, const char* check)
{
    return Json::array({Json{{"employee_id", std::to_string(employee)}, {lineKey, std::to_string(line)}, {"commission", "150"}, {"is_check", check}}});
}

TEST_F(JobCardSaveRoadTest, ACardIsCreatedUpdatedPaidAndItsWorkChecked)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer created = post("garage_shop_jobcard_create",
                                {{"jobcard_date", "2026-12-17"}, {"is_reminder", "0"}, {"vehicle_id", "1"}, {"customer_id", "1"},
                                 {"jobsheet_service", R"([{"service_id":"1","price":1200,"quantity":"1"}])"},
                                 {"employee_id", "2"},
                                 {"employee_service_commisson", commission(2, "service_id", 1, "0").dump()},
                                 {"employee_product_commission", "[]"},
                                 {"final_total_amount", "1200.00"}, {"draft_tag", "draft"}},
                                token);
    ASSERT_EQ(created.status(), 1) << created.body.dump();
    const std::int64_t id = created.body["garage_jobsheet"]["id"].get<std::int64_t>();
    EXPECT_EQ(created.body["garage_jobsheet"]["user_id"], 1);
    const std::string card = std::to_string(id);

    const Answer updated = post("garage_shop_jobcard_update",
                                {{"jobsheet_id", card}, {"jobcard_date", "2026-12-17"}, {"customer_id", "1"},
                                 {"employee_service_commisson", commission(2, "service_id", 1, "1").dump()},
                                 {"final_total_amount", "1416.00"}},
                                token);
    ASSERT_EQ(updated.status(), 1) << updated.body.dump();
    EXPECT_EQ(updated.body["garage_jobsheet"]["id"], id);
    const Answer paid = post("garage_shop_jobcard_payment_add",
                             {{"jobsheet_id", card}, {"payment_amount", "500"}, {"payment_by", "Cash"}, {"payment_type", "Received Payment"}}, token);
    ASSERT_EQ(paid.status(), 1) << paid.body.dump();
    EXPECT_TRUE(paid.body.contains("payment_id"));

    // Work is checked only for an employee on the line.
    EXPECT_EQ(post("garage_shop_jobsheet_check_work", {{"jobsheet_id", card}, {"employee_id", "2"}, {"service_id", "1"}, {"is_check", "0"}}, token)
                  .status(),
              1);
    EXPECT_EQ(post("garage_shop_jobsheet_check_work", {{"jobsheet_id", card}, {"employee_id", "2"}, {"service_id", "4"}, {"is_check", "1"}}, token)
                  .message(),
              "Employee work not found");

    // Everyone off the line, then the check has nothing to change.
    ASSERT_EQ(post("garage_shop_jobsheet_service_part_assign_employee_change", {{"jobsheet_id", card}, {"service_id", "1"}}, token).status(), 1);
    EXPECT_EQ(post("garage_shop_jobsheet_check_work", {{"jobsheet_id", card}, {"employee_id", "2"}, {"service_id", "1"}, {"is_check", "1"}}, token)
                  .message(),
              "Employee work not found");
    EXPECT_EQ(post("garage_shop_jobsheet_service_part_assign_employee_change",
                   {{"jobsheet_id", card}, {"employee_id", "77"}, {"service_id", "1"}}, token)
                  .message(),
              "Employee not found.");

    const Answer sold = post("purchase_amc", {{"amc_plan_id", 1}, {"customer_id", 1}, {"payment_method", "Cash"}, {"paid_amount", 2499.5}}, token);
    ASSERT_EQ(sold.status(), 1) << sold.body.dump();
    EXPECT_GE(sold.body["amc_subscription_id"].get<std::int64_t>(), 1);
    EXPECT_EQ(sold.body["invoice_number"].get<std::string>().rfind("AMC-", 0), 0u);
}

TEST_F(JobCardSaveRoadTest, ACardOfAnotherBusinessOrAForeignCustomerIsRefused)
{
    const std::string owner = signIn(kOwnerPhone);
    EXPECT_EQ(post("garage_shop_jobcard_update", {{"jobsheet_id", "9999"}}, owner).message(), "Job card not found.");
    EXPECT_EQ(post("garage_shop_jobcard_create", {{"customer_id", "9999"}}, owner).message(), "Customer not found.");
    EXPECT_EQ(post("garage_shop_jobcard_create", {{"employee_service_commisson", "not json"}}, owner).http, 400);
    EXPECT_EQ(post("purchase_amc", {{"amc_plan_id", 5}, {"customer_id", 1}}, owner).message(), "AMC plan not found.");

    const Answer created = post("garage_shop_jobcard_create", {{"customer_id", "1"}}, owner);
    ASSERT_EQ(created.status(), 1) << created.body.dump();
    const std::string other = signUpGarage("9000000042", "other@garage.example");
    EXPECT_EQ(post("garage_shop_jobcard_update", {{"jobsheet_id", std::to_string(created.body["garage_jobsheet"]["id"].get<std::int64_t>())}}, other)
                  .message(),
              "Job card not found.");
    EXPECT_EQ(countRows("jobcards"), 4) << "the demo garage's three saved cards and the one created";
}

TEST_F(JobCardSaveRoadTest, ASavedCardLoadsWholeByItsIdAndTheListStaysAList)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer created = post("garage_shop_jobcard_create",
                                {{"jobcard_date", "2026-12-17"}, {"vehicle_id", "1"}, {"customer_id", "1"}, {"meter_reading", "12000"},
                                 {"fuel_level", "3"}, {"reminder_km", "5000"}, {"transportation_amount", "50.5"},
                                 {"jobsheet_service", R"([{"service_id":"1","price":1200.75,"quantity":"1","gst":"18","is_gst":false}])"},
                                 {"jobsheet_product", R"([{"product_id":"4","name":"Filter","price":300,"quantity":"2.5"}])"},
                                 {"jobsheet_complaint", R"([{"complaint_id":"2","is_check":"1"}])"},
                                 {"employee_id", "2"}, {"employee_service_commisson", commission(2, "service_id", 1, "1").dump()},
                                 {"final_total_amount", "1416.00"}},
                                token);
    ASSERT_EQ(created.status(), 1) << created.body.dump();
    const std::string id = std::to_string(created.body["garage_jobsheet"]["id"].get<std::int64_t>());

    const Answer loaded = post("garage_shop_jobcard_list", {{"jobsheet_id", id}}, token);
    ASSERT_EQ(loaded.status(), 1) << loaded.body.dump();
    ASSERT_EQ(loaded.body["data"].size(), 1u);
    const Json& card = loaded.body["data"][0];
    EXPECT_EQ(card["id"].dump(), id);
    EXPECT_EQ(card["meter_reading"], "12000");
    EXPECT_EQ(card["fuel_level"], 3);
    EXPECT_EQ(card["reminder_km"], 5000);
    EXPECT_DOUBLE_EQ(card["transportation_amount"].get<double>(), 50.5);
    const Json& service = card["jobsheet_service"][0];
    EXPECT_EQ(service["service_id"], 1);
    EXPECT_FALSE(service.contains("service_name")) << "no catalogue yet to name it";
    EXPECT_DOUBLE_EQ(service["price"].get<double>(), 1200.75) << "paise kept";
    EXPECT_EQ(service["gst_tax"], 18);
    EXPECT_EQ(service["is_gst"], 0);
    ASSERT_EQ(service["employee_commission"].size(), 1u);
    EXPECT_EQ(service["employee_commission"][0]["employee_id"], 2);
    EXPECT_EQ(service["employee_commission"][0]["is_check"], 1);
    EXPECT_EQ(card["jobsheet_product"][0]["quantity"], "2.5");
    EXPECT_EQ(card["jobsheet_complaint"][0]["complaint_id"], 2);
    EXPECT_EQ(card["assigneemployee"][0]["employee_id"], 2);
    EXPECT_TRUE(card["shopcustomer"].is_object());
    EXPECT_TRUE(card["vehicle_info"].is_object());

    EXPECT_EQ(post("garage_shop_jobcard_list", {{"jobsheet_id", "9999"}}, token).message(), "Job card not found.");
    EXPECT_TRUE(post("garage_shop_jobcard_list", {{"page", 1}}, token).body["data"].is_array()) << "without an id: the list";
    const std::string other = signUpGarage("9000000043", "another@garage.example");
    EXPECT_EQ(post("garage_shop_jobcard_list", {{"jobsheet_id", id}}, other).message(), "Job card not found.");
}

TEST_F(JobCardSaveRoadTest, ACreatedCardHeadsTheHomeListInCreatedUnderItsOwnId)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer before = post("garage_shop_jobcard_list", {{"page", 1}}, token);
    ASSERT_EQ(before.status(), 1) << before.body.dump();
    ASSERT_FALSE(before.body["data"].empty());
    const Json newestListed = before.body["data"][0];

    const Answer created = post("garage_shop_jobcard_create",
                                {{"jobcard_date", "2026-12-18"}, {"vehicle_id", "1"}, {"customer_id", "1"},
                                 {"jobsheet_service", R"([{"service_id":"1","price":1200,"quantity":"1"}])"}, {"final_total_amount", "1200.00"}},
                                token);
    ASSERT_EQ(created.status(), 1) << created.body.dump();
    const std::int64_t id = created.body["garage_jobsheet"]["id"].get<std::int64_t>();
    EXPECT_GT(id, newestListed["id"].get<std::int64_t>()) << "a new id, not one a listed card already has";

    // Listed under the business's own branch, which the home asks for.
    const Answer list = post("garage_shop_jobcard_list", {{"page", 1}, {"branch_id", 1}}, token);
    ASSERT_EQ(list.status(), 1) << list.body.dump();
    const Json& row = list.body["data"][0];
    EXPECT_EQ(row["id"], id);
    EXPECT_EQ(row["status"], "Created");
    EXPECT_EQ(row["job_card_number"], "JC-1013") << "the next number after the seeded JC-1001 … JC-1012";
    EXPECT_EQ(row["shopcustomer"]["username"], "Anil Sharma");
    EXPECT_EQ(row["vehicle_info"][0]["vehicle_number"], "MH12AB1234");
    EXPECT_DOUBLE_EQ(row["bill_amount"].get<double>(), 1200.0) << "the card's final total";
    EXPECT_EQ(list.body["data"][1]["id"], newestListed["id"]);

    // The listed row opens the saved card, its service named as the catalogue names it, and
    // the card listed before it still opens its own.
    ASSERT_EQ(post("service_list", {{"page", 1}}, token).status(), 1);
    const Answer opened = post("garage_shop_jobcard_list", {{"jobsheet_id", std::to_string(id)}}, token);
    ASSERT_EQ(opened.status(), 1) << opened.body.dump();
    EXPECT_EQ(opened.body["data"][0]["jobsheet_service"][0]["service_id"], 1);
    EXPECT_EQ(opened.body["data"][0]["jobsheet_service"][0].value("service_name", Json()), "General Service");
    const Answer older = post("garage_shop_jobcard_list", {{"jobsheet_id", newestListed["id"].dump()}}, token);
    ASSERT_EQ(older.status(), 1) << older.body.dump();
    EXPECT_EQ(older.body["data"][0]["id"], newestListed["id"]);
    EXPECT_EQ(older.body["data"][0]["vehicle_id"], 2) << "Priya Nair's Nexon, not the created card's Swift";
}

TEST_F(JobCardSaveRoadTest, ThePaymentsACreateCarriesComeBackWithTheCard)
{
    const std::string token = signIn(kOwnerPhone);
    const auto paymentsOf = [&](const Answer& created) {
        const std::string id = std::to_string(created.body["garage_jobsheet"]["id"].get<std::int64_t>());
        return post("garage_shop_jobcard_list", {{"jobsheet_id", id}}, token).body["data"][0];
    };
    // A garage card with a cash advance and a discount.
    const Answer created = post("garage_shop_jobcard_create",
                                {{"jobcard_date", "2026-12-18"}, {"vehicle_id", "1"}, {"customer_id", "1"}, {"account_id", "1"},
                                 {"payment_by", "Cash"}, {"payment_date", "18-12-2026 10:05 AM"}, {"payment_amount", "500"},
                                 {"payment_type", "Advance Payment"}, {"discount_amount", "50"}, {"final_total_amount", "4900.00"}},
                                token);
    ASSERT_EQ(created.status(), 1) << created.body.dump();
    const Json card = paymentsOf(created);
    ASSERT_EQ(card["jobsheet_advance_payments"].size(), 1u) << card.dump();
    EXPECT_DOUBLE_EQ(card["jobsheet_advance_payments"][0]["payment_amount"].get<double>(), 500.0);
    EXPECT_EQ(card["jobsheet_advance_payments"][0]["payment_by"], "Cash");
    EXPECT_EQ(card["jobsheet_advance_payments"][0]["payment_type"], "Advance Payment");
    EXPECT_EQ(card["jobsheet_advance_payments"][0]["payment_date"], "18-12-2026 10:05 AM");
    ASSERT_EQ(card["jobsheet_discount_payments"].size(), 1u);
    EXPECT_DOUBLE_EQ(card["jobsheet_discount_payments"][0]["payment_amount"].get<double>(), 50.0);
    EXPECT_TRUE(card["jobsheet_received_payments"].empty());

    // A shop's create carries its received payment too; an advance account without an amount records nothing.
    const Answer shop = post("garage_shop_jobcard_create",
                             {{"customer_id", "1"}, {"account_id", "1"}, {"payment_by", "Cash"}, {"payment_type", "Advance Payment"},
                              {"received_payment_by", "Bank"}, {"received_payment_amount", "1499.75"}, {"received_payment_type", "Received Payment"}},
                             token);
    ASSERT_EQ(shop.status(), 1) << shop.body.dump();
    const Json shopCard = paymentsOf(shop);
    EXPECT_TRUE(shopCard["jobsheet_advance_payments"].empty()) << shopCard.dump();
    ASSERT_EQ(shopCard["jobsheet_received_payments"].size(), 1u);
    EXPECT_DOUBLE_EQ(shopCard["jobsheet_received_payments"][0]["payment_amount"].get<double>(), 1499.75);
    EXPECT_EQ(shopCard["jobsheet_received_payments"][0]["payment_by"], "Bank");

    // A draft records none: the update that completes it posts them.
    const Answer draft = post("garage_shop_jobcard_create",
                              {{"customer_id", "1"}, {"account_id", "1"}, {"payment_by", "Cash"}, {"payment_amount", "500"},
                               {"payment_type", "Advance Payment"}, {"draft_tag", "draft"}},
                              token);
    ASSERT_EQ(draft.status(), 1) << draft.body.dump();
    EXPECT_TRUE(paymentsOf(draft)["jobsheet_advance_payments"].empty());
}

TEST_F(JobCardSaveRoadTest, TheEmployeeChosenOnACardShowsOnItsListRowAndWhenItOpens)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer created = post("garage_shop_jobcard_create", {{"vehicle_id", "1"}, {"customer_id", "1"}, {"employee_id", "2"}}, token);
    ASSERT_EQ(created.status(), 1) << created.body.dump();
    const std::int64_t id = created.body["garage_jobsheet"]["id"].get<std::int64_t>();
    const auto listedEmployees = [&] {
        const Answer list = post("garage_shop_jobcard_list", {{"page", 1}, {"branch_id", 1}}, token);
        for (const Json& row : list.body["data"])
            if (row["id"] == id)
                return row["assigneemployee"];
        return Json();
    };
    const auto openedEmployees = [&] {
        return post("garage_shop_jobcard_list", {{"jobsheet_id", std::to_string(id)}}, token).body["data"][0]["assigneemployee"];
    };
    ASSERT_EQ(listedEmployees().size(), 1u) << listedEmployees().dump();
    EXPECT_EQ(listedEmployees()[0]["employee_name"], "Meena Patil");
    ASSERT_EQ(openedEmployees().size(), 1u);
    EXPECT_EQ(openedEmployees()[0]["employee_id"], 2);

    // An update without employees takes them off both.
    ASSERT_EQ(post("garage_shop_jobcard_update", {{"jobsheet_id", std::to_string(id)}, {"customer_id", "1"}}, token).status(), 1);
    EXPECT_TRUE(listedEmployees().empty()) << listedEmployees().dump();
    EXPECT_TRUE(openedEmployees().empty());
}

} // namespace
} // namespace bx::test
