// The business home's road through the stand-in server: the demo garage's counts and lists,
// their paging and filters, and the status changes, which stay with the business that made them.

#include "standin_fixture.h"

#include <algorithm>

namespace bx::test {
namespace {

class HomeRoadTest : public StandinFixture {};

TEST_F(HomeRoadTest, TheDemoGarageListsPageByTenAndCountByStatus)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer first = post("garage_shop_jobcard_list", Json{{"page", 1}}, token);
    ASSERT_EQ(first.status(), 1) << first.body.dump();
    EXPECT_EQ(first.body["data"].size(), 10u);
    // Twelve cards at ten a page: ten here and two on the second page.
    EXPECT_EQ(first.body["total_page"], 2);
    // A reference into first, so first must outlive it.
    const Json& row = first.body["data"][0];
    EXPECT_EQ(row["job_card_number"], "JC-1012");
    ASSERT_TRUE(row["vehicle_info"].is_array());
    EXPECT_EQ(row["vehicle_info"][0]["vehicle_number"], "MH14CD5678");
    EXPECT_TRUE(row["assigneemployee"].is_array());
    // The page may be sent as text as well as a number.
    EXPECT_EQ(post("garage_shop_jobcard_list", Json{{"page", "2"}}, token).body["data"].size(), 2u);

    // The status filter takes several values with a comma between them, and a card matches if it
    // has one of them. The branch filter applies on top: the unknown branch 99 gives no rows at
    // all.
    const Answer pending = post("garage_shop_jobcard_list", Json{{"page", 1}, {"status", "Pending,Ready"}, {"branch_id", 1}}, token);
    EXPECT_EQ(pending.body["data"].size(), 5u);
    EXPECT_EQ(post("garage_shop_jobcard_list", Json{{"branch_id", 99}}, token).body["data"].size(), 0u);
    // The saved number is in capitals, so the search must ignore case.
    EXPECT_EQ(post("garage_shop_jobcard_list", Json{{"search", "jc-1001"}}, token).body["data"].size(), 1u);
    // The range covers two neighbouring days. If either end were left out, only the cards of a
    // single day would remain.
    EXPECT_EQ(post("garage_shop_jobcard_list", Json{{"start_date", "2026-12-11"}, {"end_date", "2026-12-12"}}, token).body["data"].size(), 2u);

    const Answer overview = post("garage_shop_dashboard_overview", Json::object(), token);
    EXPECT_EQ(overview.status(), 1);
    // The overview groups its counts by subject and then by status, using the same status words
    // that the lists filter by.
    EXPECT_EQ(overview.body["jobsheet_status_counts"]["Pending"], 3);
    EXPECT_EQ(overview.body["jobsheet_status_counts"]["In Process"], 3);
    EXPECT_EQ(overview.body["remaining_jobsheet_status_counts"]["Not Connected"], 1);
    EXPECT_EQ(overview.body["salesman_access_counts"]["Pending"], 1);
    EXPECT_EQ(overview.body["book_appointment_counts"]["Accept"], 1);
    EXPECT_EQ(overview.body["order_counts"]["Pending"], 2);
    // "All" stands beside the separate statuses and counts both appointments, of which one is
    // accepted.
    EXPECT_EQ(overview.body["book_appointment_counts"]["All"], 2);
    // The total agrees with the ten and two rows of the paged list above.
    EXPECT_EQ(overview.body["total_jobsheet"], 12);
    EXPECT_EQ(overview.body["total_customer"], 2);
    EXPECT_EQ(overview.body["total_vehicle"], 2);

    EXPECT_EQ(post("garage_shop_jobcard_reminder_list", Json::object(), token).body["data"].size(), 3u);
    EXPECT_EQ(post("garage_shop_book_appointment_list", Json::object(), token).body["appointment_lists"].size(), 2u);
    EXPECT_EQ(post("lead_list", Json{{"page", "1"}}, token).body["leads"].size(), 2u);
    // The page total has a different key in each list: totalPage for leads, total_pages for orders
    // and total_page for job cards. A client reads these exact names, so they can't be made
    // uniform on one side only.
    EXPECT_EQ(post("lead_list", Json::object(), token).body["totalPage"], 1);
    const Answer salesmen = post("salesmen_access_list", Json::object(), token);
    ASSERT_EQ(salesmen.body["salesmen"].size(), 1u);
    EXPECT_EQ(salesmen.body["salesmen"][0]["salesmen_detail"]["employee_name"], "Rahul Deshmukh");
    EXPECT_FALSE(salesmen.body["salesmen"][0]["business_detail"]["business_name"].get<std::string>().empty());
    const Answer appointments = post("garage_shop_book_appointment_list", Json::object(), token);
    // The capitals in draft_Job_Sheet are part of the key and must be kept as they are.
    EXPECT_EQ(appointments.body["appointment_lists"][0]["draft_Job_Sheet"]["vehicle_number"], "MH14CD5678");
    EXPECT_FALSE(appointments.body["appointment_lists"][0]["customer_info"]["phone"].is_null());
    // order_type picks one of two separate lists: "order" has two rows and "my_order" has one.
    EXPECT_EQ(post("order_list", Json{{"order_type", "order"}}, token).body["orders"].size(), 2u);
    EXPECT_EQ(post("order_list", Json{{"order_type", "my_order"}}, token).body["orders"].size(), 1u);
    EXPECT_EQ(post("order_list", Json{{"order_type", "my_order"}}, token).body["total_pages"], 1);
}

TEST_F(HomeRoadTest, TheTilesCountTheRegistersAndWhatTheSavedCardsStillOwe)
{
    const std::string token = signIn(kOwnerPhone);
    // The first call of a fresh server bills the saved cards already: no other page warmed it.
    const Answer first = post("garage_shop_jobcard_list", Json{{"page", 1}}, token);
    ASSERT_EQ(first.status(), 1) << first.body.dump();
    // Stays null if the card isn't on the first page, and the assertion after the loop then stops
    // the test before its amounts are read.
    Json ready;
    for (const Json& row : first.body["data"])
        if (row["job_card_number"] == "JC-1011")
            ready = row;
    ASSERT_TRUE(ready.is_object());
    EXPECT_DOUBLE_EQ(ready["bill_amount"].get<double>(), 3200.0);
    // 3,200 less the advance of 1,000 and the discount of 200.
    EXPECT_DOUBLE_EQ(ready["due_amount"].get<double>(), 2000.0);

    // The three saved cards owe 2,000 (in work), 2,000 (ready) and 1,000 (delivered).
    Answer overview = post("garage_shop_dashboard_overview", Json::object(), token);
    ASSERT_EQ(overview.status(), 1) << overview.body.dump();
    EXPECT_EQ(overview.body["total_due_payment_jobsheet_count"], 3);
    EXPECT_DOUBLE_EQ(overview.body["total_due"].get<double>(), 5000.0);
    // Counts the stored rows of business 1 directly, so the expected totals come from the tables
    // and not from the endpoint under test. Rows that belong to another business are left out.
    const auto ofTheGarage = [this](const char* table) {
        const std::vector<Json> all = rows(table);
        return std::count_if(all.begin(), all.end(), [](const Json& r) { return r["business_id"] == 1; });
    };
    EXPECT_EQ(overview.body["total_customer"], ofTheGarage("customers")) << "the customer register, not the cards' customers";
    EXPECT_EQ(overview.body["total_vehicle"], ofTheGarage("vehicles"));
    // Kept from before the registration, so that the later check can ask for exactly one more
    // vehicle, whatever the seed holds.
    const std::int64_t vehicles = overview.body["total_vehicle"].get<std::int64_t>();

    // Paid in full: one card fewer owes; a new vehicle counts at once.
    ASSERT_EQ(post("garage_shop_jobcard_payment_add",
                   {{"jobsheet_id", "11"}, {"payment_amount", "2000"}, {"payment_by", "Cash"}, {"payment_type", "Received Payment"}}, token)
                  .status(),
              1);
    ASSERT_EQ(post("vehicle_registration", {{"vehicle_number", "MH12ZZ0042"}, {"customer_id", 1}}, token).status(), 1);
    overview = post("garage_shop_dashboard_overview", Json::object(), token);
    // The payment of 2,000 settles its card in full. The card drops out of the count, three to
    // two, and the sum falls from 5,000 to 3,000.
    EXPECT_EQ(overview.body["total_due_payment_jobsheet_count"], 2);
    EXPECT_DOUBLE_EQ(overview.body["total_due"].get<double>(), 3000.0);
    EXPECT_EQ(overview.body["total_vehicle"], vehicles + 1);

    // The employee chosen on a saved card is the one its row names.
    const Answer created = post("garage_shop_jobcard_create",
                                {{"jobcard_date", "2026-12-18"}, {"vehicle_id", "1"}, {"customer_id", "1"}, {"employee_id", "2"},
                                 {"jobsheet_service", R"([{"service_id":"1","price":1200,"quantity":"1"}])"}, {"final_total_amount", "1200.00"}},
                                token);
    ASSERT_EQ(created.status(), 1) << created.body.dump();
    // Takes the top row of the first page, which has to be the card just made; the id check below
    // confirms it before the employee is looked at.
    const Json row = post("garage_shop_jobcard_list", Json{{"page", 1}}, token).body["data"][0];
    EXPECT_EQ(row["id"], created.body["garage_jobsheet"]["id"]);
    // The size is asserted before row 0 is read. The employee was sent as the text "2" and is
    // expected as the number 2, both in this list and in garage_employee_id.
    ASSERT_EQ(row["assigneemployee"].size(), 1u) << row.dump();
    EXPECT_EQ(row["assigneemployee"][0]["employee_id"], 2);
    EXPECT_FALSE(row["assigneemployee"][0]["employee_name"].is_null());
    EXPECT_EQ(row["garage_employee_id"], 2);
    overview = post("garage_shop_dashboard_overview", Json::object(), token);
    EXPECT_EQ(overview.body["total_due_payment_jobsheet_count"], 3) << "the new card owes its whole bill";
    // 3,000 still owed and the new card's 1,200, with nothing paid on it yet.
    EXPECT_DOUBLE_EQ(overview.body["total_due"].get<double>(), 4200.0);
}

TEST_F(HomeRoadTest, StatusChangesAreStoredForTheOwnBusinessAndRefuseUnknownRows)
{
    const std::string token = signIn(kOwnerPhone);
    const Json card = post("garage_shop_jobcard_list", Json{{"search", "JC-1001"}}, token).body["data"][0];
    // Each case gives the endpoint, its body, and the table and column where the change must show.
    // The stored word may differ from the one sent: "accepted" is saved as "Accept". Two cases
    // change the same access row, first to "Accept" and then back to "Pending", so the row must be
    // checked right after its own call and not at the end.
    const struct {
        const char* endpoint;
        Json body;
        const char* table;
        const char* column;
        const char* stored;
    } changes[] = {
        {"garage_shop_jobcard_status_update", Json{{"jobsheet_id", card["id"]}, {"status", "Ready"}}, "home_jobcards", "status", "Ready"},
        {"lead_status_update", Json{{"lead_id", 1}, {"status", "Not Interested"}}, "home_leads", "status", "Not Interested"},
        {"garage_shop_jobcard_reminder_status_update", Json{{"jobsheet_id", 13}, {"reminder_status", "Service Done"}}, "home_jobcards",
         "reminder_status", "Service Done"},
        {"garage_shop_book_appointment_status_update", Json{{"appointment_id", 1}, {"status", "Reject"}}, "home_appointments", "status",
         "Reject"},
        {"garage_request_accepted_rejected", Json{{"access_id", 1}, {"status", "accepted"}, {"salesman_id", 1}}, "home_salesmen_access",
         "status", "Accept"},
        {"garage_request_accepted_rejected", Json{{"access_id", 1}, {"status", "Pending"}, {"salesman_id", 31}}, "home_salesmen_access",
         "status", "Pending"},
        {"order_status_update", Json{{"order_id", 1}, {"status", "Order Received"}}, "home_orders", "status", "Order Received"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.endpoint);
        const Answer done = post(c.endpoint, c.body, token);
        EXPECT_EQ(done.status(), 1) << done.body.dump();
        EXPECT_FALSE(done.message().empty());
        // Takes the first entry of the body as the row id. In every case above the id key comes
        // first both as written and in alphabetical order, and a new case has to keep to that, or
        // another field would be taken for the id.
        const Json id = c.body.begin().value();
        // Without this flag, a table that lacks the row would pass, since no comparison would ever
        // run.
        bool found = false;
        for (const Json& row : rows(c.table))
            if (row["id"] == id) {
                found = true;
                EXPECT_EQ(row[c.column], c.stored);
            }
        EXPECT_TRUE(found);
        // The same body with only the id changed, so the refusal can only be due to the unknown
        // row and not to the status word.
        Json unknown = c.body;
        unknown[c.body.begin().key()] = 999;
        const Answer refused = post(c.endpoint, unknown, token);
        EXPECT_EQ(refused.status(), 0);
        EXPECT_FALSE(refused.message().empty());
    }

    // Another garage sees none of the demo garage's rows and changes none of them.
    const std::string stranger = signUpGarage("9000000031", "other@example.com");
    // A garage that has just signed up starts with no cards and isn't shown those of the demo
    // garage.
    EXPECT_EQ(post("garage_shop_jobcard_list", Json::object(), stranger).body["data"].size(), 0u);
    // Lead 1 does exist, since the loop above has just changed it. What refuses this call is that
    // the lead belongs to another business.
    EXPECT_EQ(post("lead_status_update", Json{{"lead_id", 1}, {"status", "New Lead"}}, stranger).status(), 0);
}

} // namespace
} // namespace bx::test
