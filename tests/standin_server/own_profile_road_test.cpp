// The own-profile endpoints of the stand-in server: a change of number and address by the
// printed code, bound to the account that asked; the save coming back with the profile; the
// deletion that ends the session and leaves nothing of the account.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Each test signs in, changes the account through its token and reads getprofile to see what was
// stored. A change of number or address takes two calls: the first issues a code, which otpFor
// finds by where it was sent, and the second spends it. The first two tests also sign in a second
// account, to check that codes and saved details stay with their owner.
class OwnProfileRoadTest : public StandinFixture {};

TEST_F(OwnProfileRoadTest, TheNumberAndAddressChangeByThePrintedCodeOnly)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer sent = post("change_mobile", {{"user_id", "1"}, {"phoneno", "9000000077"}, {"countryCode", kIndia}}, token);
    ASSERT_EQ(sent.status(), 1) << sent.body.dump();
    const std::string code = otpFor(target("9000000077"));

    // Another account cannot use it, nor a wrong code.
    const std::string other = signIn(kEmployeePhone);
    // The code is the right one and the user_id is left out, so the token alone causes the
    // refusal. Neither this refusal nor the next may use the code up, because the same code has to
    // succeed afterwards.
    EXPECT_EQ(post("verify_mobile_otp", {{"phoneno", "9000000077"}, {"countryCode", kIndia}, {"otp", code}}, other).status(), 0);
    EXPECT_EQ(post("verify_mobile_otp", {{"user_id", "2"}, {"phoneno", "9000000077"}, {"countryCode", kIndia}, {"otp", code}}, token).status(), 0)
        << "the user id must be the signed-in account";
    const Answer verified = post("verify_mobile_otp", {{"user_id", "1"}, {"phoneno", "9000000077"}, {"countryCode", kIndia}, {"otp", code}}, token);
    ASSERT_EQ(verified.status(), 1) << verified.body.dump();
    EXPECT_EQ(post("getprofile", Json::object(), token).body["profile"]["phoneno"], "9000000077");

    // A number another account holds is refused before any code goes out.
    const int before = otpCount();
    EXPECT_EQ(post("change_mobile", {{"phoneno", kEmployeePhone}, {"countryCode", kIndia}}, token).message(), "This mobile number is already registered.");
    // Compared with the count taken just before the call and not with zero, since the change of
    // number above has already issued a code.
    EXPECT_EQ(otpCount(), before);

    ASSERT_EQ(post("change_email", {{"email", "ravi@kumarauto.example"}, {"new_email", "new@kumarauto.example"}}, token).status(), 1);
    const std::string mailCode = otpFor("new@kumarauto.example");
    // The wrong code goes first on purpose: a failed try must leave the issued code usable for the
    // next line.
    EXPECT_EQ(post("verify_email_otp", {{"new_email", "new@kumarauto.example"}, {"otp", "0000"}}, token).status(), 0);
    ASSERT_EQ(post("verify_email_otp", {{"new_email", "new@kumarauto.example"}, {"otp", mailCode}}, token).status(), 1);
    EXPECT_EQ(post("getprofile", Json::object(), token).body["profile"]["email"], "new@kumarauto.example");
    // Only new_email is sent here, so the check for a taken address has to answer without the
    // current one.
    EXPECT_EQ(post("change_email", {{"new_email", "meena@kumarauto.example"}}, token).message(), "This email is already registered.");
}

TEST_F(OwnProfileRoadTest, ASaveComesBackWithTheProfile)
{
    const std::string token = signIn(kEmployeePhone);
    const Answer saved = post("update_user_profile",
                              {{"username", "Meena P"}, {"location", "MG Road, Pune"}, {"city", "Pune"}, {"aadhar_number", "123412341234"}}, token);
    ASSERT_EQ(saved.status(), 1) << saved.body.dump();
    const Json profile = post("getprofile", Json::object(), token).body["profile"];
    EXPECT_EQ(profile["username"], "Meena P");
    EXPECT_EQ(profile["other_profile_data"]["location"], "MG Road, Pune");
    EXPECT_EQ(profile["other_profile_data"]["city"], "Pune");
    EXPECT_EQ(profile["other_profile_data"]["aadhar_number"], "123412341234");
    // A field the save did not name reads as null. The key itself must be in the answer, because
    // operator[] on a const Json cannot add a missing one.
    EXPECT_TRUE(profile["other_profile_data"]["pan_number"].is_null());
    EXPECT_TRUE(post("getprofile", Json::object(), signIn(kOwnerPhone)).body["profile"]["other_profile_data"]["location"].is_null())
        << "one account's save is its own";
}

TEST_F(OwnProfileRoadTest, DeletionEndsTheSessionAndLeavesNothingOfTheAccount)
{
    const std::string token = signIn(kEmployeePhone);
    // A location is stored first so that the last check has something that could have survived;
    // without it, a null there would prove nothing about the deletion.
    ASSERT_EQ(post("update_user_profile", {{"location", "MG Road, Pune"}}, token).status(), 1);
    const Answer deleted = post("deletemyaccount", Json::object(), token);
    // This answer is judged by its HTTP code and its success field, unlike the others here, which
    // are judged by status().
    ASSERT_EQ(deleted.http, 200);
    EXPECT_EQ(deleted.body["success"], true);
    EXPECT_EQ(post("getprofile", Json::object(), token).message(), "Not Authorized") << "the session is gone";
    // Signing in with the number again starts from the first step.
    const Answer again = verifyMobile(kEmployeePhone);
    ASSERT_EQ(again.status(), 1) << again.body.dump();
    // Step 1 with a null role, name and address shows that the number is treated as a newcomer's,
    // with nothing carried over from the deleted employee.
    EXPECT_EQ(again.body["register_step"], 1);
    EXPECT_TRUE(again.body["login_type"].is_null());
    EXPECT_TRUE(again.body["user_data"]["username"].is_null());
    EXPECT_TRUE(again.body["user_data"]["email"].is_null());
    // The old token ended with the account, so the profile is read with the one the new
    // verification handed out.
    const std::string fresh = again.body["user_data"]["userToken"].get<std::string>();
    EXPECT_TRUE(post("getprofile", Json::object(), fresh).body["profile"]["other_profile_data"]["location"].is_null());
}

} // namespace
} // namespace bx::test
