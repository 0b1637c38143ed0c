// The demo laundry: its customers with the picker's details, its card in work with garments
// and an advance, and the garment master's refusal of an update without a garment.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class LaundryRoadTest : public StandinFixture {};

const char* const kLaundryOwner = "9876500005";

TEST_F(LaundryRoadTest, TheLaundryCardOpensWithItsGarmentsAndItsAdvance)
{
    const std::string token = signIn(kLaundryOwner);
    const Answer list = post("garage_shop_jobcard_list", {{"page", "1"}}, token);
    ASSERT_EQ(list.status(), 1) << list.body.dump();
    bool listed = false;
    for (const Json& row : list.body["data"])
        listed = listed || row["id"] == 800;
    EXPECT_TRUE(listed) << list.body.dump();

    const Answer loaded = post("garage_shop_jobcard_list", {{"jobsheet_id", "800"}}, token);
    ASSERT_EQ(loaded.status(), 1) << loaded.body.dump();
    const Json card = loaded.body["data"][0];
    ASSERT_EQ(card["jobsheet_garment"].size(), 2u) << card.dump();
    EXPECT_EQ(card["jobsheet_garment"][0]["name"], "Shirt");
    EXPECT_EQ(card["jobsheet_garment"][0]["quantity"], 3);
    EXPECT_FALSE(card["jobsheet_advance_payments"].empty()) << card.dump();
}

TEST_F(LaundryRoadTest, TheCustomerWhoRegisteredHimselfHasASavedFlat)
{
    const std::string token = signIn(kLaundryOwner);
    const Answer found = post("customer_list", {{"search", "9876500801"}, {"page", "1"}}, token);
    ASSERT_EQ(found.status(), 1) << found.body.dump();
    ASSERT_EQ(found.body["data"].size(), 1u);
    const Json meera = found.body["data"][0];
    EXPECT_EQ(meera["id"], 800);
    EXPECT_EQ(meera["add_by"], "user") << meera.dump();
    EXPECT_EQ(meera["flat_house_number"], "B-204");
    // The ledger's cash account, its two bank accounts and the discount account.
    const Answer accounts = post("customer_list", {{"type", "cash_bank"}}, token);
    ASSERT_EQ(accounts.body["data"].size(), 4u);
}

TEST_F(LaundryRoadTest, AnUpdateWithoutAGarmentIsRefused)
{
    const std::string token = signIn(kLaundryOwner);
    const Answer refused = post("garment_update", {{"name", "Shirt"}}, token);
    EXPECT_EQ(refused.status(), 0) << refused.body.dump();
    for (const char* list : {"delivery_type_list", "service_type_list", "fabric_type_list", "color_list", "garment_list"})
        EXPECT_EQ(post(list, Json::object(), token).status(), 1) << list;
}

} // namespace
} // namespace bx::test
