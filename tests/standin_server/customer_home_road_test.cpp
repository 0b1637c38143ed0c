// The customer home's road through the stand-in server: the demo customer sees the demo
// businesses and the garages near him, nearest first when he sends his position, and only his own job cards,
// reminders, appointments, inquiries, orders and vehicles at either business.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Signing in with this number makes the caller a customer, and some commands then answer
// differently from the way they answer the owner: lead_list gives one row here and two to the
// owner in the last test. The tests count seeded rows page by page, follow one appointment through
// a change of status, and finally read the owner's lists. Nearly every check is an exact count, so
// adding or removing seeded records means adjusting the numbers here.
constexpr const char* kCustomerPhone = "9812345670";

class CustomerHomeRoadTest : public StandinFixture {};

TEST_F(CustomerHomeRoadTest, TheDemoCustomerSeesTheNearbyBusinessesAndOnlyHisOwnRecords)
{
    const std::string token = signIn(kCustomerPhone);
    EXPECT_EQ(post("user_login_type", Json::object(), token).body["login_type"], "customer");

    const Answer near = post("user_garage_list", Json{{"page", 1}}, token);
    ASSERT_EQ(near.status(), 1) << near.body.dump();
    // The three demo businesses, the mobile repair shop, eight garages, the used-car dealer and
    // the tyre shop: ten to a page.
    ASSERT_EQ(near.body["garage"].size(), 10u);
    EXPECT_EQ(near.body["total_page"], 2);
    EXPECT_EQ(near.body["garage"][0]["business_name"], "Kumar Auto Garage");
    // Without a position there is nothing to measure from, so the key is left out rather than sent
    // as zero.
    EXPECT_FALSE(near.body["garage"][0].contains("distance"));
    // From beside the second business, it comes first.
    const Answer fromDeccan = post("user_garage_list", Json{{"page", 1}, {"latitude", "18.5195"}, {"longitude", "73.8410"}}, token);
    ASSERT_EQ(fromDeccan.body["garage"].size(), 10u);
    EXPECT_EQ(fromDeccan.body["garage"][0]["business_name"], "Sai Service Station");
    EXPECT_LT(fromDeccan.body["garage"][0]["distance"].get<double>(), fromDeccan.body["garage"][1]["distance"].get<double>());
    EXPECT_EQ(post("user_garage_list", Json{{"search", "sai"}}, token).body["garage"].size(), 1u);
    EXPECT_EQ(post("user_garage_list", Json{{"service_id", "5,6"}}, token).body["garage"].size(), 1u);
    // The laundry and the mobile repair shop are the shops.
    EXPECT_EQ(post("user_garage_list", Json{{"category_id", 2}}, token).body["garage"].size(), 2u);
    // Fourteen businesses in all: 10 on page 1, 4 on page 2, and a page past the end is an empty
    // list.
    EXPECT_EQ(post("user_garage_list", Json{{"page", 2}}, token).body["garage"].size(), 4u);
    EXPECT_EQ(post("user_garage_list", Json{{"page", 3}}, token).body["garage"].size(), 0u);

    const Answer jobs = post("customer_jobsheet_dashboard_list", Json{{"page", "1"}}, token);
    ASSERT_EQ(jobs.status(), 1) << jobs.body.dump();
    // Twelve cards belong to this customer, 10 + 2 over two pages. The search for the start of a
    // card number further down narrows them to 6.
    EXPECT_EQ(jobs.body["data"].size(), 10u);
    EXPECT_EQ(jobs.body["total_page"], 2);
    EXPECT_EQ(post("customer_jobsheet_dashboard_list", Json{{"page", "2"}}, token).body["data"].size(), 2u);
    // Every card on the first page must carry the customer's own name; a row of somebody else
    // would show up here even if the counts were right.
    for (const Json& row : jobs.body["data"])
        EXPECT_EQ(row["shopcustomer"]["username"], "Anil Sharma");
    EXPECT_EQ(post("customer_jobsheet_dashboard_list", Json{{"search", "SS-20"}}, token).body["data"].size(), 6u);
    EXPECT_EQ(post("customer_jobsheet_dashboard_list", Json{{"start_date", "2026-12-01"}, {"end_date", "2026-12-05"}}, token).body["data"].size(),
              3u);
    EXPECT_FALSE(post("customer_reminder_jobsheet_list", Json::object(), token).body["data"].empty());

    const Answer appointments = post("customer_garage_book_appointment_list", Json::object(), token);
    ASSERT_EQ(appointments.body["appointment_lists"].size(), 1u);
    EXPECT_EQ(appointments.body["appointment_lists"][0]["garage_info"]["business_name"], "Kumar Auto Garage");
    const Answer leads = post("lead_list", Json::object(), token);
    ASSERT_EQ(leads.body["leads"].size(), 1u);
    EXPECT_EQ(leads.body["leads"][0]["name"], "Anil Sharma");
    EXPECT_EQ(post("order_list", Json::object(), token).body["orders"].size(), 1u);
    // Both vehicles fit on the first page, so page 2 is empty, and the lower-case search picks out
    // one of them.
    EXPECT_EQ(post("customer_vehicle_list", Json{{"page", 1}}, token).body["vehicle"].size(), 2u);
    EXPECT_EQ(post("customer_vehicle_list", Json{{"page", 2}}, token).body["vehicle"].size(), 0u);
    EXPECT_EQ(post("customer_vehicle_list", Json{{"search", "activa"}}, token).body["vehicle"].size(), 1u);
}

TEST_F(CustomerHomeRoadTest, TheCustomerChangesOnlyHisOwnAppointments)
{
    const std::string token = signIn(kCustomerPhone);
    // Copied, because the answer it comes from ends with this statement while the id is used in
    // several later requests.
    const Json own = post("customer_garage_book_appointment_list", Json::object(), token).body["appointment_lists"][0];
    const Answer done = post("customer_book_appointment_status_update", Json{{"appointment_id", own["id"]}, {"status", "Cancel"}}, token);
    EXPECT_EQ(done.status(), 1) << done.body.dump();
    // Read back through the list, since a status of 1 alone would not prove that the change was
    // stored.
    EXPECT_EQ(post("customer_garage_book_appointment_list", Json::object(), token).body["appointment_lists"][0]["status"], "Cancel");

    // The other customer's appointment is none of his.
    const Answer other = post("customer_book_appointment_status_update", Json{{"appointment_id", 2}, {"status", "Cancel"}}, token);
    EXPECT_EQ(other.status(), 0);
    // The customer's own list cannot show somebody else's appointment, so the stored rows are read
    // directly to see that the refused request changed nothing.
    for (const Json& row : rows("home_appointments"))
        if (row["id"] == 2)
            EXPECT_EQ(row["status"], "Accept");
    // A status of nothing but a space counts as missing and is refused, even for his own
    // appointment.
    EXPECT_EQ(post("customer_book_appointment_status_update", Json{{"appointment_id", own["id"]}, {"status", " "}}, token).status(), 0);
}

TEST_F(CustomerHomeRoadTest, TheBusinessListsOfTheGarageStayAsTheyWere)
{
    const std::string token = signIn(kOwnerPhone);
    // The same command gave the customer one lead. The owner must still see both, so the narrowing
    // to one's own records may apply to customers only.
    EXPECT_EQ(post("lead_list", Json::object(), token).body["leads"].size(), 2u);
    EXPECT_EQ(post("garage_shop_jobcard_list", Json{{"page", 2}}, token).body["data"].size(), 2u);
    EXPECT_EQ(post("order_list", Json{{"order_type", "order"}}, token).body["orders"].size(), 2u);
}

} // namespace
} // namespace bx::test
