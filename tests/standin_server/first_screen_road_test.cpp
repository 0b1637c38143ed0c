// What the garage first screens ask the stand-in: the demo employee's limited rights, the
// branch switch and the marketplace's products.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class FirstScreenRoadTest : public StandinFixture {};

std::vector<std::string> rightsOf(const Json& groups)
{
    std::vector<std::string> names;
    for (const Json& group : groups)
        for (const Json& right : group["permission_type"])
            names.push_back(right["name"].get<std::string>());
    return names;
}

bool holds(const std::vector<std::string>& names, const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); }

TEST_F(FirstScreenRoadTest, TheDemoEmployeeHoldsALimitedSetOfRights)
{
    const std::vector<std::string> employee = rightsOf(post("check_permission", nullptr, signIn(kEmployeePhone)).body["permission"]);
    EXPECT_TRUE(holds(employee, "ADD JOB CARD"));
    EXPECT_TRUE(holds(employee, "EMPLOYEE REPORT"));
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
    ASSERT_EQ(post("change_branch", {{"branch_id", id.is_string() ? id.get<std::string>() : std::to_string(id.get<std::int64_t>())}}, token).status(), 1);
    const Json after = post("branch_list", {{"page", 1}}, token).body["branchs"];
    EXPECT_EQ(after[0]["is_active"], "1");
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_EQ(after[i]["is_active"], "0");
}

TEST_F(FirstScreenRoadTest, TheMarketplaceListsProducts)
{
    const Answer products = post("garage_customer_shop_product_list", {{"page", 1}, {"owner_tag", "All"}}, signIn(kOwnerPhone));
    ASSERT_EQ(products.status(), 1);
    EXPECT_EQ(products.body, post("product_list", {{"page", 1}}, signIn(kOwnerPhone)).body);
}

} // namespace
} // namespace bx::test
