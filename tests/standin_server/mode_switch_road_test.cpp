// Switching an account between its business role and the customer role on the stand-in.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Both tests drive switch_to_customer with one token and read login_type and previous_type, so
// each step starts from the role the step before it left. The owner's test also asks
// user_login_type, which shows that a switch was stored and not merely echoed in the answer.
class ModeSwitchRoadTest : public StandinFixture {};

TEST_F(ModeSwitchRoadTest, TheOwnerGoesToTheCustomerRoleAndBack)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer away = post("switch_to_customer", {{"login_type", "customer"}}, token);
    ASSERT_EQ(away.status(), 1);
    EXPECT_EQ(away.body["login_type"], "customer");
    EXPECT_EQ(away.body["previous_type"], "garage");
    EXPECT_EQ(away.body["switch_to_customer_btn_display"], "true");
    const Answer type = post("user_login_type", nullptr, token);
    EXPECT_EQ(type.body["login_type"], "customer");
    EXPECT_EQ(type.body["previous_type"], "garage");

    EXPECT_EQ(post("switch_to_customer", {{"login_type", "shop"}}, token).status(), 0) << "a role the account never had";
    // The account is already in the customer role and the request names customer again, yet the
    // answer is garage: the same request works as a toggle and goes back to previous_type.
    const Answer back = post("switch_to_customer", {{"login_type", "customer"}}, token);
    ASSERT_EQ(back.status(), 1);
    EXPECT_EQ(back.body["login_type"], "garage");
    EXPECT_EQ(back.body["previous_type"], "customer");
    EXPECT_EQ(post("user_login_type", nullptr, token).body["login_type"], "garage");
}

TEST_F(ModeSwitchRoadTest, AnEmployeeCannotTakeTheOwnersRole)
{
    const std::string token = signIn(kEmployeePhone);
    EXPECT_EQ(post("switch_to_customer", {{"login_type", "garage"}}, token).status(), 0);
    EXPECT_NE(post("switch_to_customer", Json::object(), token).status(), 1) << "login_type is required";
    // The role is sent in capitals and still has to be accepted.
    const Answer away = post("switch_to_customer", {{"login_type", "CUSTOMER"}}, token);
    ASSERT_EQ(away.status(), 1);
    EXPECT_EQ(away.body["previous_type"], "garage_employee");
    // Here the way back names the employee's own role, where the owner's test repeats customer;
    // both forms have to work.
    const Answer back = post("switch_to_customer", {{"login_type", "garage_employee"}}, token);
    ASSERT_EQ(back.status(), 1);
    EXPECT_EQ(back.body["login_type"], "garage_employee");
}

} // namespace
} // namespace bx::test
