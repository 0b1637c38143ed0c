// What the job card's selection cards and the booking's draft picker read from the stand-in:
// the vehicle search over the owners, the customers' serviced products and the drafts.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Each test signs in, posts to a list endpoint and compares the rows with seeded records, changing
// no garage data itself. Two tests search as the shop owner; the third signs in as a customer,
// because the draft list takes its user from the session. Row counts are asserted before rows are
// indexed where the count matters, so a changed seed shows up as a wrong size first.
class SelectionCardsRoadTest : public StandinFixture {};

TEST_F(SelectionCardsRoadTest, TheVehicleSearchFindsOwnersByPhoneAndNameAndCarriesThem)
{
    const std::string token = signIn(kOwnerPhone);
    // One vehicle is reached three ways: by the start of its number, by the owner's phone and by
    // part of the owner's name in lower case.
    for (const char* search : {"MH12AB", "9812345670", "anil"}) {
        const Answer found = post("garage_shop_vehicle_list", {{"search", search}, {"page", 1}}, token);
        ASSERT_EQ(found.status(), 1) << found.body.dump();
        // Exactly one row also proves that the search leaves the other seeded vehicle out.
        // Stopping here keeps the index below from reaching into an empty list.
        ASSERT_EQ(found.body["data"].size(), 1u) << search;
        const Json& row = found.body["data"][0];
        EXPECT_EQ(row["vehicle_number"], "MH12AB1234");
        EXPECT_EQ(row["username"], "Anil Sharma");
        EXPECT_EQ(row["phoneno"], "9812345670");
        EXPECT_EQ(row["countryCode"], "+91");
        // The program reads fuel_type as the fuel master's id.
        EXPECT_EQ(row["fuel_type"], 1);
        EXPECT_EQ(row["fuel_type_name"], "Petrol");
    }
    const Answer none = post("garage_shop_vehicle_list", {{"search", "ZZ99"}}, token);
    EXPECT_EQ(none.status(), 1) << "no match is still a successful search";
    EXPECT_TRUE(none.body["data"].empty());
    // Here customer_id alone narrows the list, with no search text or page sent.
    const Answer nexon = post("garage_shop_vehicle_list", {{"customer_id", 2}}, token);
    EXPECT_EQ(nexon.body["data"][0]["vehicle_number"], "MH14CD5678");
    EXPECT_EQ(nexon.body["data"][0]["fuel_type"], 2) << "Diesel";
}

TEST_F(SelectionCardsRoadTest, ACustomerRowListsTheProductsTheCustomerHadServiced)
{
    const std::string token = signIn(kOwnerPhone);
    // The empty customer_id must count as no filter; the row is found through the search text.
    const Answer list = post("customer_list", {{"customer_id", ""}, {"search", "Anil"}, {"page", 1}, {"type", "customer"}}, token);
    ASSERT_EQ(list.body["data"].size(), 1u) << list.body.dump();
    // This refers into list, which has to stay alive while products is used.
    const Json& products = list.body["data"][0]["product_list"];
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0]["product_id"], 901);
    EXPECT_EQ(products[0]["name"], "Galaxy S21");
    EXPECT_EQ(products[0]["brand_manufacturer"], "Samsung");
}

TEST_F(SelectionCardsRoadTest, TheDemoCustomerHasTwoDraftsAndOthersNone)
{
    // The request body is empty, so the token alone decides whose drafts come back.
    const Answer drafts = post("customer_job_draft_list", Json::object(), signIn("9812345670"));
    ASSERT_EQ(drafts.status(), 1) << drafts.body.dump();
    ASSERT_EQ(drafts.body["jobsheet_list"].size(), 2u);
    EXPECT_EQ(drafts.body["jobsheet_list"][0]["complaints"].size(), 2u);
    EXPECT_EQ(drafts.body["jobsheet_list"][1]["garage_shop_name"], "Kumar Auto Garage");
    // The same request under the owner's token gives an empty list, so drafts do not leak between
    // accounts.
    EXPECT_TRUE(post("customer_job_draft_list", Json::object(), signIn(kOwnerPhone)).body["jobsheet_list"].empty());
}

} // namespace
} // namespace bx::test
