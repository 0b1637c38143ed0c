// Sessions and one-time codes: what a signed-in endpoint says without a valid token, and how
// codes expire, run out of attempts and give way to new ones.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class SessionTest : public StandinFixture {};
class OtpTest : public StandinFixture {
protected:
    Answer verify(const std::string& phone, const std::string& code)
    {
        return post("verifyphone", {{"phoneno", phone}, {"countryCode", kIndia}, {"otp", code}});
    }
    // A code other than `code`, of the same form.
    static std::string otherThan(const std::string& code) { return code == "1000" ? "1001" : "1000"; }
};

constexpr std::int64_t kTtlMs = 5 * 60 * 1000;

TEST_F(SessionTest, SignedInEndpointsAnswerNotAuthorizedWithoutAValidToken)
{
    const std::string token = signIn(kOwnerPhone);
    ASSERT_FALSE(token.empty());
    const std::string endpoints[] = {"step2", "verifyemail", "step3", "user_login_type", "user_registration_step",
                                     "getprofile", "logout", "customer_list", "garage_shop_vehicle_list"};
    const std::string headers[] = {"", "Bearer " + std::string(64, 'a'), "Basic " + token, "Bearer ", token,
                                   "Bearer " + token.substr(0, 63)};
    for (const std::string& endpoint : endpoints)
        for (const std::string& authorization : headers) {
            SCOPED_TRACE(endpoint + " with '" + authorization + "'");
            const Answer answer = postRaw(endpoint, "{}", "application/json", authorization);
            EXPECT_EQ(answer.http, 200);
            EXPECT_EQ(answer.body, (Json{{"status", 0}, {"message", "Not Authorized"}}));
        }
    // The same token, rightly sent, is accepted; and public endpoints need none.
    EXPECT_EQ(postRaw("getprofile", "{}", "application/json", "bearer " + token).status(), 1);
    EXPECT_EQ(post("site_settings", Json::object()).status(), 1);
    EXPECT_EQ(post("categorylist", Json::object()).status(), 1);
}

TEST_F(SessionTest, LogoutEndsOnlyItsOwnSession)
{
    const std::string first = signIn(kOwnerPhone);
    const std::string second = signIn(kOwnerPhone);
    ASSERT_NE(first, second);
    EXPECT_EQ(post("logout", nullptr, first).status(), 1);
    EXPECT_EQ(post("getprofile", nullptr, first).message(), "Not Authorized");
    EXPECT_EQ(post("getprofile", nullptr, second).status(), 1);
}

TEST_F(OtpTest, CodeHoldsUntilItsLifetimeEnds)
{
    ASSERT_EQ(post("step1", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}}).status(), 1);
    m_clock.advance(kTtlMs - 1000);
    EXPECT_EQ(verify(kOwnerPhone, otpFor(target(kOwnerPhone))).status(), 1);

    ASSERT_EQ(post("step1", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}}).status(), 1);
    const std::string code = otpFor(target(kOwnerPhone));
    m_clock.advance(kTtlMs);
    const Answer late = verify(kOwnerPhone, code);
    EXPECT_EQ(late.status(), 0);
    EXPECT_NE(late.message().find("expired"), std::string::npos) << late.message();

    ASSERT_EQ(post("step1_resendotp", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}, {"user_id", 1}}).status(), 1);
    EXPECT_EQ(verify(kOwnerPhone, otpFor(target(kOwnerPhone))).status(), 1);
}

TEST_F(OtpTest, WrongCodesUseUpTheCodeAfterFiveTries)
{
    ASSERT_EQ(post("step1", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}}).status(), 1);
    const std::string code = otpFor(target(kOwnerPhone));
    for (int attempt = 1; attempt <= 4; ++attempt) {
        const Answer wrong = verify(kOwnerPhone, otherThan(code));
        EXPECT_EQ(wrong.status(), 0);
        EXPECT_EQ(wrong.message(), "Invalid OTP. Please try again.") << "attempt " << attempt;
    }
    EXPECT_NE(verify(kOwnerPhone, otherThan(code)).message().find("Too many"), std::string::npos);
    // The right code no longer helps; a new one does.
    const Answer right = verify(kOwnerPhone, code);
    EXPECT_EQ(right.status(), 0);
    EXPECT_NE(right.message().find("Too many"), std::string::npos) << right.message();
    ASSERT_EQ(post("step1", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}}).status(), 1);
    EXPECT_EQ(verify(kOwnerPhone, otpFor(target(kOwnerPhone))).status(), 1);
}

TEST_F(OtpTest, ACodeWorksOnceAndANewCodeReplacesTheOld)
{
    ASSERT_EQ(post("step1", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}}).status(), 1);
    const std::string first = otpFor(target(kOwnerPhone));
    std::string second = first;
    for (int i = 0; i < 20 && second == first; ++i) {
        ASSERT_EQ(post("step1_resendotp", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}}).status(), 1);
        second = otpFor(target(kOwnerPhone));
    }
    ASSERT_NE(first, second);
    EXPECT_EQ(verify(kOwnerPhone, first).status(), 0);
    EXPECT_EQ(verify(kOwnerPhone, second).status(), 1);
    EXPECT_EQ(verify(kOwnerPhone, second).status(), 0) << "a code is used once";
}

TEST_F(OtpTest, CodesAreBoundToTheirNumberAndAddress)
{
    ASSERT_EQ(post("step1", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}}).status(), 1);
    ASSERT_EQ(post("step1", {{"phoneno", kEmployeePhone}, {"countryCode", kIndia}}).status(), 1);
    const std::string ownerCode = otpFor(target(kOwnerPhone));
    if (ownerCode != otpFor(target(kEmployeePhone))) {
        EXPECT_EQ(verify(kEmployeePhone, ownerCode).status(), 0);
    }
    // A user id that names another account is refused even with the right code.
    const Answer mismatched = post("verifyphone", {{"phoneno", kOwnerPhone},
                                                   {"countryCode", kIndia},
                                                   {"otp", ownerCode},
                                                   {"user_id", 2}});
    EXPECT_EQ(mismatched.status(), 0);

    const std::string token = signIn("9000000004");
    const Json step{{"username", "Asha"}, {"email", "first@example.com"}};
    ASSERT_EQ(post("step2", step, token).status(), 1);
    const Answer otherAddress =
        post("verifyemail", {{"username", "Asha"}, {"email", "second@example.com"}, {"otp", otpFor("first@example.com")}},
             token);
    EXPECT_EQ(otherAddress.status(), 0);
    EXPECT_EQ(post("user_registration_step", nullptr, token).body["registration_step"], "1");
}

} // namespace
} // namespace bx::test
