// The commission rules on the stand-in server: the demo employee's rule set with its prices as
// texts, an employee without rules, a save that replaces the set, an unknown employee refused,
// and the general rules with numbers for ids and amounts.

#include "standin_fixture.h"

namespace bx::test {
namespace {

using CommissionRuleStandinTest = StandinFixture;

// Rule sets are read through the list commands, replaced through the add_update commands and read
// again, first for single employees and then for the general rules. A save takes the complete set:
// what a request leaves out is removed, not kept, so the checks after each save also look at the
// kind of rule that was not sent. The employee lists carry prices and commissions as text, and the
// general ones carry ids and commissions as numbers.
TEST_F(CommissionRuleStandinTest, TheEmployeeRuleSetsListedLoadedAndReplaced)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer list = post("garage_shop_employee_commission_list", {{"page", "1"}}, token);
    ASSERT_EQ(list.status(), 1) << list.body.dump();
    // Without an employee_id the list holds just the one employee who has rules, although the
    // garage employs others, as the lookup further down shows.
    ASSERT_EQ(list.body["data"].size(), 1u);
    const Json meena = list.body["data"][0];
    EXPECT_EQ(meena.value("phoneno", ""), "9876543211");
    ASSERT_EQ(meena["service_commission"].size(), 2u);
    EXPECT_EQ(meena["service_commission"][0].value("service_name", ""), "Oil Change");
    // value falls back to "" when the key is missing and throws when it holds something other than
    // text, so this check fails for a numeric price as well.
    EXPECT_EQ(meena["service_commission"][0].value("service_price", ""), "450");
    EXPECT_EQ(meena["service_commission"][1].value("commission", ""), "25.5");
    ASSERT_EQ(meena["product_commission"].size(), 1u);
    EXPECT_EQ(meena["product_commission"][0].value("quantity", ""), "2");
    EXPECT_EQ(list.body.value("total_page", 0), 1);
    EXPECT_EQ(post("garage_shop_employee_commission_list", {{"page", "1"}, {"search", "zzz"}}, token).body["data"].size(), 0u);
    // The search also matches part of a phone number: 543211 is the end of 9876543211.
    EXPECT_EQ(post("garage_shop_employee_commission_list", {{"page", "1"}, {"search", "543211"}}, token).body["data"].size(), 1u);

    // Another employee of the garage has none yet.
    post("garage_shop_employee_list", {{"page", 1}}, token);
    const std::string meenaId = std::to_string(meena["id"].get<std::int64_t>());
    const Json staff = post("garage_shop_employee_list", {{"page", 1}}, token).body["data"];
    // The id is looked up by phone number in the staff list, so the test does not depend on how
    // ids are handed out. It stays empty if nobody matches, which the assertion after the loop
    // catches.
    std::string other;
    for (const Json& e : staff)
        if (e.value("phoneno", "") == "9876543212")
            other = std::to_string(e["id"].get<std::int64_t>());
    ASSERT_FALSE(other.empty());
    // Asked for by id, an employee without rules still gives one row, with an empty set, where the
    // general listing leaves him out.
    const Json none = post("garage_shop_employee_commission_list", {{"employee_id", other}}, token).body["data"];
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0]["service_commission"].empty());

    // A save replaces the whole set.
    const std::string serviceId = std::to_string(meena["service_commission"][0]["service_id"].get<std::int64_t>());
    // The service_id field is itself a text holding a JSON array, hence the escaped quotes. With
    // id 7 it reads [{"service_id":"7","commission":60.0}].
    const Answer saved = post("garage_shop_employee_commission_add_update",
                              {{"employee_id", meenaId}, {"service_id", "[{\"service_id\":\"" + serviceId + "\",\"commission\":60.0}]"}}, token);
    ASSERT_EQ(saved.status(), 1) << saved.body.dump();
    const Json again = post("garage_shop_employee_commission_list", {{"employee_id", meenaId}}, token).body["data"][0];
    ASSERT_EQ(again["service_commission"].size(), 1u);
    // The 60.0 that was sent comes back as "60", without the needless decimal, while the seeded
    // 25.5 keeps its own.
    EXPECT_EQ(again["service_commission"][0].value("commission", ""), "60");
    // The request named no products, so the product rule that was there before is gone.
    EXPECT_TRUE(again["product_commission"].empty());

    const Answer unknown = post("garage_shop_employee_commission_add_update", {{"employee_id", "999999"}}, token);
    EXPECT_EQ(unknown.status(), 0);
    EXPECT_FALSE(unknown.body.value("message", "").empty());
}

TEST_F(CommissionRuleStandinTest, TheGeneralRulesKeepNumbersAndTheQuantityAsText)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer list = post("general_commission_list", {{"page", "1"}}, token);
    ASSERT_EQ(list.status(), 1) << list.body.dump();
    ASSERT_EQ(list.body["service_commission"].size(), 1u);
    EXPECT_TRUE(list.body["service_commission"][0]["commission"].is_number());
    EXPECT_TRUE(list.body["service_commission"][0]["service_id"].is_number());
    ASSERT_EQ(list.body["product_commission"].size(), 1u);
    // The quantity keeps its two decimals as text, "1.00", beside ids and commissions that are
    // numbers.
    EXPECT_EQ(list.body["product_commission"][0].value("quantity", ""), "1.00");

    // The product id is taken from the seeded rule, so the save refers to a product that exists;
    // the last check sends 999999 to see an unknown one refused.
    const std::string part = std::to_string(list.body["product_commission"][0]["product_id"].get<std::int64_t>());
    ASSERT_EQ(post("general_commission_add_update",
                   {{"product_id", "[{\"product_id\":\"" + part + "\",\"commission\":12.5,\"quantity\":\"3.00\"}]"}}, token)
                  .status(),
              1);
    const Json after = post("general_commission_list", {{"page", "1"}}, token).body;
    EXPECT_TRUE(after["service_commission"].empty());
    ASSERT_EQ(after["product_commission"].size(), 1u);
    EXPECT_EQ(after["product_commission"][0].value("quantity", ""), "3.00");
    // Comparing doubles for equality is fine here, because 12.5 has an exact binary form.
    EXPECT_EQ(after["product_commission"][0]["commission"].get<double>(), 12.5);

    // An empty request is valid and clears the rules, since every save replaces the set.
    ASSERT_EQ(post("general_commission_add_update", Json::object(), token).status(), 1);
    EXPECT_TRUE(post("general_commission_list", {{"page", "1"}}, token).body["product_commission"].empty());
    EXPECT_EQ(post("general_commission_add_update", {{"product_id", "[{\"product_id\":\"999999\",\"commission\":1}]"}}, token).status(), 0);
}

} // namespace
} // namespace bx::test
