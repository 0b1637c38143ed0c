// The appointment booking's road through the stand-in server: the garages near the demo
// customer with pictures and reviews, a booking and a new draft, and the product-flow shop.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// The first three tests sign in with this number, and the row counts they assert hold for the demo
// data behind this one account: two drafts at the start and no customer record yet at garage 902.
constexpr const char* kBookingCustomer = "9812345670";
constexpr const char* kMobileShopPhone = "9876500901";

// Adds nothing to the fixture; the subclass only gives these tests a suite name of their own.
// Signing in, posting, counting rows and the raw exchange are all inherited.
class BookingRoadTest : public StandinFixture {};

TEST_F(BookingRoadTest, TheNearbyGaragesComeTenToAPageWithPicturesAndReviews)
{
    const std::string token = signIn(kBookingCustomer);
    // Gathers both pages, so the total is checked over the whole list and not page by page.
    std::vector<Json> garages;
    for (int page = 1; page <= 2; ++page) {
        const Answer answer = post("user_garage_list", Json{{"page", page}}, token);
        // Stops the test on a refused page, since the loop below reads the garage array, which a
        // refusal need not carry.
        ASSERT_EQ(answer.status(), 1) << answer.body.dump();
        EXPECT_EQ(answer.body["total_page"], 2);
        for (const Json& g : answer.body["garage"])
            garages.push_back(g);
    }
    // The twelve garages and shops, the used-car dealer and the tyre shop.
    ASSERT_EQ(garages.size(), 14u);
    for (const Json& g : garages) {
        EXPECT_FALSE(g["business_image"].empty()) << g["business_name"];
        EXPECT_FALSE(g["business_service"].empty()) << g["business_name"];
        for (const Json& image : g["business_image"])
            EXPECT_TRUE(image["image_url"].get<std::string>().starts_with("http://")) << image.dump();
    }
    // A search sent without a page is answered too. The array is copied out of the temporary
    // Answer, so it outlives this statement; the size check after it must pass before element 0 is
    // read.
    const Json apex = post("user_garage_list", Json{{"search", "apex"}}, token).body["garage"];
    ASSERT_EQ(apex.size(), 1u);
    EXPECT_EQ(apex[0]["business_image"].size(), 7u);
    ASSERT_EQ(apex[0]["garage_reviews"].size(), 3u);
    // The rating travels as text: a JSON number 5 would not equal "5" and would fail this line.
    EXPECT_EQ(apex[0]["garage_reviews"][0]["rating"], "5");

    // The picture the address names is served; another path is not a picture.
    const std::string url = apex[0]["business_image"][0]["image_url"];
    // Cuts the path out of the full address. The search starts at offset 7, past the two slashes
    // of the scheme, so the first slash it meets is the one that begins the path. With a host and
    // port of 14 characters that slash is at 21, and substr(21) keeps the rest.
    const std::string path = url.substr(url.find('/', std::string("http://").size()));
    // Sent as raw bytes because the checks need the status line, the headers and the body
    // together. The empty line ends the request's headers, and Connection: close asks the server
    // to hang up after its reply.
    const std::string reply = rawExchange("GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_NE(reply.find("200"), std::string::npos);
    EXPECT_NE(reply.find("image/bmp"), std::string::npos);
    // The blank line closes the reply's headers and BM are the first two bytes of a bitmap file,
    // so this proves that the body itself is a picture and not only labelled as one.
    EXPECT_NE(reply.find("\r\n\r\nBM"), std::string::npos);
    // The path climbs out of the picture folder to another file. Only the content type is checked,
    // so the server may choose the status it refuses with.
    EXPECT_EQ(rawExchange("GET /garage-images/../demo.db HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").find("image/bmp"), std::string::npos);
}

TEST_F(BookingRoadTest, ABookingWithTheCustomersDraftReachesTheGaragesAppointments)
{
    const std::string token = signIn(kBookingCustomer);
    const Json drafts = post("customer_job_draft_list", Json::object(), token).body["jobsheet_list"];
    ASSERT_EQ(drafts.size(), 2u);
    // Taken before the first booking, so that the customer record the booking adds shows up as a
    // difference of exactly one.
    const std::int64_t customersBefore = countRows("customers");

    const Answer booked = post("customer_garage_book_appointment", Json{{"garage_id", 902}, {"draft_jobsheet_id", 901}}, token);
    ASSERT_EQ(booked.status(), 1) << booked.body.dump();
    EXPECT_EQ(booked.message(), "Appointment booked successfully");
    // The garage had never served him: he became its customer, and the booking lists under it.
    EXPECT_EQ(countRows("customers"), customersBefore + 1);
    // The place of the new booking in the list is not assumed: the flag turns true on any entry
    // with both the garage's name and the Pending status.
    bool listed = false;
    // Kept in a named variable because the loop below walks an array inside it; before C++23 a
    // temporary Answer would be destroyed before the first pass.
    const Answer bookings = post("customer_garage_book_appointment_list", Json::object(), token);
    for (const Json& a : bookings.body["appointment_lists"])
        listed = listed || (a["garage_info"]["business_name"] == "Apex Auto Care" && a["status"] == "Pending");
    EXPECT_TRUE(listed);

    // A garage he already deals with keeps its one customer record.
    ASSERT_EQ(post("customer_garage_book_appointment", Json{{"garage_id", 1}}, token).status(), 1);
    // Still one above the starting count. The booking at garage 1 also named no draft, which shows
    // that the draft is optional.
    EXPECT_EQ(countRows("customers"), customersBefore + 1);

    struct Case {
        const char* name;
        Json body;
    };
    // Each body breaks one thing: the garage is missing or unknown, the draft does not exist, or
    // the date cannot be read as one. The last date also carries a quote and SQL comment marks and
    // must be refused like other text that is no date.
    const Case refused[] = {
        {"no garage", Json{{"draft_jobsheet_id", 901}}},
        {"unknown garage", Json{{"garage_id", 99999}}},
        {"a draft of nobody's", Json{{"garage_id", 902}, {"draft_jobsheet_id", 99999}}},
        {"a date that is none", Json{{"garage_id", 902}, {"jobcard_date", "tomorrow'; --"}}},
    };
    // Counted after the two accepted bookings, so a difference further down can only come from the
    // refused ones.
    const std::int64_t appointments = countRows("home_appointments");
    for (const Case& c : refused)
        EXPECT_EQ(post("customer_garage_book_appointment", c.body, token).status(), 0) << c.name;
    EXPECT_EQ(countRows("home_appointments"), appointments);

    // Another customer's draft is not his to book.
    const std::string other = signIn(kOwnerPhone);
    // The body is the one accepted at the start of the test; only the token differs.
    EXPECT_EQ(post("customer_garage_book_appointment", Json{{"garage_id", 902}, {"draft_jobsheet_id", 901}}, other).status(), 0);
}

TEST_F(BookingRoadTest, ANewDraftTakesOnlyTheCustomersOwnVehicle)
{
    const std::string token = signIn(kBookingCustomer);
    // The complaints go in as one comma-separated text; "1,2" must come back as an array of two on
    // the new draft.
    const Answer made = post("customer_job_draft_create", Json{{"vehicle_id", 1}, {"complaint_id", "1,2"}}, token);
    ASSERT_EQ(made.status(), 1) << made.body.dump();
    const Json drafts = post("customer_job_draft_list", Json::object(), token).body["jobsheet_list"];
    // The two drafts the account starts with and the one just made. The next lines read element 0,
    // so the new draft is expected at the head of the list.
    ASSERT_EQ(drafts.size(), 3u);
    EXPECT_EQ(drafts[0]["vehicle_number"], "MH12AB1234");
    EXPECT_EQ(drafts[0]["complaints"].size(), 2u);
    // Vehicle 2 is another customer's.
    EXPECT_EQ(post("customer_job_draft_create", Json{{"vehicle_id", 2}}, token).status(), 0);
    // The refused vehicle left no half-made draft behind.
    EXPECT_EQ(post("customer_job_draft_list", Json::object(), token).body["jobsheet_list"].size(), 3u);
}

TEST_F(BookingRoadTest, TheMobileRepairShopSignsInWithItsTwoProductsAndACustomerWhoHadOne)
{
    const std::string token = signIn(kMobileShopPhone);
    EXPECT_EQ(post("user_login_type", Json::object(), token).body["login_type"], "shop");
    const Answer products = post("product_list", Json{{"page", 1}}, token);
    ASSERT_EQ(products.status(), 1) << products.body.dump();
    ASSERT_EQ(products.body["vehicle_parts"].size(), 2u);
    EXPECT_EQ(products.body["vehicle_parts"][0]["name"], "Galaxy A54");
    // The same list is sent under two keys, and comparing the whole arrays covers order and
    // content as well as length.
    EXPECT_EQ(products.body["items"], products.body["vehicle_parts"]) << "the catalogue readers' key";
    // Both are screen repairs.
    EXPECT_EQ(post("product_list", Json{{"page", 1}, {"core_service_id", 12}}, token).body["vehicle_parts"].size(), 2u);
    // The other half of the filter check: service 12 keeps both products, so only an empty answer
    // for 13 proves that the filter is applied at all.
    EXPECT_EQ(post("product_list", Json{{"page", 1}, {"core_service_id", 13}}, token).body["vehicle_parts"].size(), 0u);
    const Answer customers = post("customer_list", Json{{"search", "Neha"}, {"page", 1}, {"type", "customer"}}, token);
    ASSERT_EQ(customers.status(), 1) << customers.body.dump();
    // The rows are accepted under either key. The body is const, where reading a key that is
    // absent is not allowed, so contains() has to decide first.
    const Json rows = customers.body.contains("data") ? customers.body["data"] : customers.body["customers"];
    ASSERT_EQ(rows.size(), 1u) << customers.body.dump();
    ASSERT_EQ(rows[0]["product_list"].size(), 1u);
    // Links the two lists by id: the product on the customer's row must be the first catalogue
    // entry, not merely one that looks alike.
    EXPECT_EQ(rows[0]["product_list"][0]["product_id"], products.body["vehicle_parts"][0]["id"]) << "the catalogue's phone";
}

} // namespace
} // namespace bx::test
