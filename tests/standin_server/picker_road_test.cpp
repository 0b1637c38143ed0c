// What the item picker creates and stars on the stand-in, and the AMC plans, subscriptions and
// sale it reads.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Both tests drive the server over its endpoints with the owner's token and check each change by
// reading a list back, since the reply alone does not show what was stored. The first flips
// favourites, then creates a part, a service and a complaint; the second reads AMC plans and
// subscriptions before and after a purchase. Later steps build on earlier ones: the duplicate-name
// refusal needs the part made just before it, and the purchase needs a customer with no
// subscription yet. Rows are found by name or by fixed position, so the checks depend on the
// seeded data and its order.
class PickerRoadTest : public StandinFixture {
protected:
    Json firstNamed(const Json& rows, const std::string& name)
    {
        for (const Json& row : rows) {
            if (row["name"] == name)
                return row;
        }
        return Json();
    }
};

TEST_F(PickerRoadTest, StarsFlipAndNewItemsJoinTheirLists)
{
    const std::string token = signIn(kOwnerPhone);
    const Json wash = firstNamed(post("service_list", {{"page", 1}}, token).body["services"], "Wheel Alignment");
    ASSERT_FALSE(wash.is_null());
    EXPECT_EQ(wash["is_favourite"], "0");
    // The id is sent as text here although the list returns it as a number.
    const std::string id = std::to_string(wash["id"].get<std::int64_t>());
    EXPECT_EQ(post("service_add_remove_favourite", {{"service_id", id}}, token).status(), 1);
    // The list is fetched again because the flip's reply is checked for its status only. Were the
    // row missing, the null value would make this comparison fail.
    EXPECT_EQ(firstNamed(post("service_list", {{"page", 1}}, token).body["services"], "Wheel Alignment")["is_favourite"], "1");
    EXPECT_EQ(post("part_add_remove_favourite", {{"product_id", "1"}}, token).status(), 1);
    // One flip is expected to leave "0", so this covers the other direction: product 1 starts out
    // starred. It also relies on product 1 being the first row of the list.
    EXPECT_EQ(post("product_list", {{"page", 1}}, token).body["vehicle_parts"][0]["is_favourite"], "0");
    EXPECT_EQ(post("complaint_add_remove_favourite", {{"complaint_id", "3"}}, token).status(), 1);
    EXPECT_EQ(post("complaint_add_remove_favourite", {{"complaint_id", "999"}}, token).message(), "Complaint not found.");

    const Answer part = post("product_create", {{"name", "Horn"}}, token);
    ASSERT_EQ(part.status(), 1) << part.body.dump();
    const std::int64_t partId = part.body["part"]["id"].get<std::int64_t>();
    // The lower-case search must find "Horn", so the search ignores letter case.
    EXPECT_FALSE(firstNamed(post("product_list", {{"page", 1}, {"search", "horn"}}, token).body["vehicle_parts"], "Horn").is_null());
    // Spaces around the name and its letter case do not make it a new one: " horn " collides with
    // "Horn".
    EXPECT_EQ(post("product_create", {{"name", " horn "}}, token).message(), "An item with this name already exists.");
    // Saving a part under its own unchanged name must pass, so the duplicate check may not count
    // the part being updated.
    EXPECT_EQ(post("product_update", {{"product_id", std::to_string(partId)}, {"name", "Horn"}, {"selling_price", "350"}}, token).status(), 1);

    const Answer service = post("service_create", {{"name", "Courier"}, {"service_type", "expense"}}, token);
    ASSERT_EQ(service.status(), 1) << service.body.dump();
    EXPECT_EQ(service.body["service"]["name"], "Courier");
    const Answer complaint = post("complaint_add", {{"name", "Rattle"}}, token);
    ASSERT_EQ(complaint.status(), 1) << complaint.body.dump();
    // The new complaint is looked for on page 2, which ties this check to the number of seeded
    // complaints and their order.
    EXPECT_EQ(firstNamed(post("complaint_list", {{"page", 2}}, token).body["complaints"], "Rattle")["id"], complaint.body["complaint_id"]);
}

TEST_F(PickerRoadTest, TheFirstCustomerHoldsAPlanWithOneServiceUsedUpAndABuyAddsASubscription)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer plans = post("amc_plan_list", {{"customer_id", "1"}}, token);
    ASSERT_EQ(plans.status(), 1) << plans.body.dump();
    ASSERT_EQ(plans.body["plans"].size(), 2u);
    EXPECT_EQ(plans.body["plans"][0]["customer_active_plan"], "active");
    // An empty text, not null or a missing field, marks a plan the customer does not hold.
    EXPECT_EQ(plans.body["plans"][1]["customer_active_plan"], "");
    EXPECT_EQ(plans.body["plans"][1]["effective_price"], "4999.50");
    EXPECT_FALSE(plans.body["plans"][0]["services"].empty());

    const Answer held = post("amc_subscription_list", {{"vehicle_id", "1"}}, token);
    ASSERT_EQ(held.body["amc_list"].size(), 1u) << held.body.dump();
    const Json subscription = held.body["amc_list"][0];
    EXPECT_FALSE(subscription["shop_name"].get<std::string>().empty());
    EXPECT_EQ(subscription["services"][0]["remaining_quantity"], 0);
    EXPECT_EQ(subscription["services"][1]["used_quantity"], 1);
    // With neither a customer nor a vehicle given, the list is empty rather than holding all
    // subscriptions.
    EXPECT_TRUE(post("amc_subscription_list", Json::object(), token).body["amc_list"].empty());
    // Customer 2 starts with none, so the single row found after the purchase must come from it.
    EXPECT_TRUE(post("amc_subscription_list", {{"customer_id", "2"}}, token).body["amc_list"].empty());

    const std::int64_t gold = plans.body["plans"][1]["id"].get<std::int64_t>();
    const Answer sold = post("purchase_amc", {{"amc_plan_id", gold}, {"customer_id", 2}, {"payment_method", "Cash"}, {"paid_amount", 4999.5}}, token);
    ASSERT_EQ(sold.status(), 1) << sold.body.dump();
    // The purchase named no vehicle, yet its subscription must show up when the list is narrowed
    // to vehicle 2.
    const Json after = post("amc_subscription_list", {{"customer_id", "2"}, {"vehicle_id", "2"}}, token).body["amc_list"];
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["id"], sold.body["amc_subscription_id"]);
    EXPECT_EQ(after[0]["services"].size(), 4u);
    // The same plan was "" for customer 1 above, so the active mark depends on the customer asked
    // for.
    EXPECT_EQ(post("amc_plan_list", {{"customer_id", "2"}}, token).body["plans"][1]["customer_active_plan"], "active");
    EXPECT_EQ(post("purchase_amc", {{"amc_plan_id", 99}, {"customer_id", 2}}, token).message(), "AMC plan not found.");
}

} // namespace
} // namespace bx::test
