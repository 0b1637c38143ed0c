// What the garage first screens ask the stand-in: the demo employee's limited rights, the
// branch switch and the marketplace's products.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Replays the requests behind the garage's opening screens: permissions, branch switching, the
// marketplace, the cart and an order. The permission replies are flattened by rightsOf and queried
// with holds, while the other tests compare JSON directly. Several tests change state and then
// list again to see the effect, so each list call must stay after the change it verifies.
class FirstScreenRoadTest : public StandinFixture {};

// Flattens the groups into one list of right names, dropping which group each came from. No groups
// gives an empty vector, which is what the owner's check expects.
std::vector<std::string> rightsOf(const Json& groups)
{
    std::vector<std::string> names;
    for (const Json& group : groups)
        for (const Json& right : group["permission_type"])
            names.push_back(right["name"].get<std::string>());
    return names;
}

// The whole name must match, including case: "REPORT" would not be found in a list holding only
// "WORK REPORT".
bool holds(const std::vector<std::string>& names, const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); }

TEST_F(FirstScreenRoadTest, TheDemoEmployeeHoldsALimitedSetOfRights)
{
    const std::vector<std::string> employee = rightsOf(post("check_permission", nullptr, signIn(kEmployeePhone)).body["permission"]);
    EXPECT_TRUE(holds(employee, "ADD JOB CARD"));
    EXPECT_TRUE(holds(employee, "EMPLOYEE REPORT"));
    EXPECT_TRUE(holds(employee, "ATTENDANCE")) << "her attendance tab opens";
    EXPECT_FALSE(holds(employee, "VIEW CUSTOMER"));
    EXPECT_FALSE(holds(employee, "WORK REPORT"));
    EXPECT_FALSE(holds(employee, "PAYMENT REPORT"));
    EXPECT_TRUE(rightsOf(post("check_permission", nullptr, signIn(kOwnerPhone)).body["permission"]).empty()) << "the owner is no employee";
}

TEST_F(FirstScreenRoadTest, ChangeBranchMakesOneOfTheUsersBranchesActive)
{
    const std::string token = signIn(kOwnerPhone);
    const Json branches = post("branch_list", {{"page", 1}}, token).body["branchs"];
    ASSERT_FALSE(branches.empty());
    const Json id = branches[0]["id"];
    EXPECT_EQ(post("change_branch", {{"branch_id", "999"}}, token).status(), 0) << "another business's branch is refused";
    // The id may arrive as a number or as text and is sent as text either way, so 7 and "7" both
    // become "7".
    ASSERT_EQ(post("change_branch", {{"branch_id", id.is_string() ? id.get<std::string>() : std::to_string(id.get<std::int64_t>())}}, token).status(), 1);
    const Json after = post("branch_list", {{"page", 1}}, token).body["branchs"];
    // The switched branch was the first in the earlier list and is expected first again. The flag
    // is text, so a numeric 1 would not match.
    EXPECT_EQ(after[0]["is_active"], "1");
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_EQ(after[i]["is_active"], "0");
}

TEST_F(FirstScreenRoadTest, TheMarketplaceListsProducts)
{
    // All items: the other shops', each with its shop and whether it is for sale.
    const std::string token = signIn(kOwnerPhone);
    const Answer products = post("garage_customer_shop_product_list", {{"page", 1}, {"owner_tag", "All"}}, token);
    ASSERT_EQ(products.status(), 1);
    ASSERT_TRUE(products.body["items"].is_array());
    ASSERT_EQ(products.body["items"].size(), 7u);
    int notForSale = 0;
    for (const Json& item : products.body["items"]) {
        EXPECT_EQ(item["owner_tag"], "All");
        EXPECT_EQ(item["shop_details"]["business_name"], "Metro Auto Spares");
        // Counts the items marked "No"; with seven items and a count of one, the other six carry
        // some different value.
        notForSale += item["is_sell_product"] == "No" ? 1 : 0;
    }
    EXPECT_EQ(notForSale, 1);
    // Own items: the business's catalogue, as product_list lists it.
    const Answer own = post("garage_customer_shop_product_list", {{"page", 1}, {"owner_tag", "Own"}}, token);
    // Compares whole bodies, so the two endpoints must agree on every key and not just on the
    // products.
    EXPECT_EQ(own.body, post("product_list", {{"page", 1}, {"owner_tag", "Own"}}, token).body);
    EXPECT_FALSE(own.body["vehicle_parts"].empty());
}

TEST_F(FirstScreenRoadTest, TheCartFollowsTheStockAndAnOrderIsTaken)
{
    const std::string token = signIn(kOwnerPhone);
    const Json items = post("garage_customer_shop_product_list", {{"page", 1}, {"search", "wiper"}}, token).body["items"];
    ASSERT_EQ(items.size(), 1u);
    // The wiper search yields an item with no stock, so even a quantity of one is refused.
    EXPECT_EQ(post("cart_add_remove", {{"product_id", items[0]["id"]}, {"quantity", 1}}, token).status(), 0) << "out of stock";
    const Json pads = post("garage_customer_shop_product_list", {{"page", 1}, {"search", "brake"}}, token).body["items"];
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(post("cart_add_remove", {{"product_id", pads[0]["id"]}, {"quantity", 2}}, token).status(), 1);
    EXPECT_EQ(post("garage_customer_shop_product_list", {{"page", 1}, {"search", "brake"}}, token).body["items"][0]["is_cart"], true);
    // Sends exactly the request that added the pads. The second call takes them out again, so
    // is_cart goes from true back to false.
    EXPECT_EQ(post("cart_add_remove", {{"product_id", pads[0]["id"]}, {"quantity", 2}}, token).status(), 1);
    EXPECT_EQ(post("garage_customer_shop_product_list", {{"page", 1}, {"search", "brake"}}, token).body["items"][0]["is_cart"], false);
    // The cart no longer holds the pads at this point, so the order is accepted on the lines it
    // carries itself: 2 at 1450 make the 2900 given as the total.
    const Answer order = post("order_create", {{"shop_id", "950"}, {"total_amount", "2900.00"},
                                               {"order_items", Json::array({{{"product_id", pads[0]["id"]}, {"quantity", 2}, {"price", 1450}, {"total_price", 2900}}})}},
                              token);
    EXPECT_EQ(order.status(), 1);
    EXPECT_TRUE(order.body.contains("order_id"));
    // An order with an empty shop id and no lines is refused.
    EXPECT_EQ(post("order_create", {{"shop_id", ""}, {"order_items", Json::array()}}, token).status(), 0);
}

} // namespace
} // namespace bx::test
