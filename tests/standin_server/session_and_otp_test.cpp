// Sessions and one-time codes: what a signed-in endpoint says without a valid token, and how
// codes expire, run out of attempts and give way to new ones.

#include "standin_fixture.h"

#include <httplib.h>

namespace bx::test {
namespace {

class SessionTest : public StandinFixture {};
class OtpTest : public StandinFixture {
protected:
    static constexpr const char* kWrong = "Invalid OTP. Please try again.";
    static constexpr const char* kLocked15 = "Too many wrong attempts. Please try again in 15 minutes.";
    static constexpr std::int64_t kLockMs = 15 * 60 * 1000;

    Answer sendCode(const std::string& phone) { return post("step1", {{"phoneno", phone}, {"countryCode", kIndia}}); }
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

TEST_F(OtpTest, FiveWrongCodesInARowLockTheNumberAcrossNewCodes)
{
    ASSERT_EQ(sendCode(kOwnerPhone).status(), 1);
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_EQ(verify(kOwnerPhone, otherThan(otpFor(target(kOwnerPhone)))).message(), kWrong) << attempt;
    // A new code does not give the number a new budget.
    ASSERT_EQ(sendCode(kOwnerPhone).status(), 1);
    const std::string code = otpFor(target(kOwnerPhone));
    EXPECT_EQ(verify(kOwnerPhone, otherThan(code)).message(), kWrong);
    const Answer fifth = verify(kOwnerPhone, otherThan(code));
    EXPECT_EQ(fifth.status(), 0);
    EXPECT_EQ(fifth.message(), kLocked15);

    // Locked: the right code, the sixth guess and a new code are all refused with the lock text.
    EXPECT_EQ(verify(kOwnerPhone, code).message(), kLocked15);
    const Answer newCode = sendCode(kOwnerPhone);
    EXPECT_EQ(newCode.status(), 0);
    EXPECT_EQ(newCode.message(), kLocked15);
    m_clock.advance(kLockMs - 60 * 1000 - 1);
    EXPECT_EQ(verify(kOwnerPhone, code).message(), "Too many wrong attempts. Please try again in 2 minutes.");
    m_clock.advance(60 * 1000);
    EXPECT_EQ(verify(kOwnerPhone, code).message(), "Too many wrong attempts. Please try again in 1 minute.");
    // Another number is not touched by this one's lock.
    EXPECT_EQ(verifyMobile(kEmployeePhone).status(), 1);

    // Once the lock has passed, a new code and the right code sign in, with a fresh budget.
    m_clock.advance(1);
    ASSERT_EQ(sendCode(kOwnerPhone).status(), 1);
    for (int attempt = 1; attempt <= 4; ++attempt)
        EXPECT_EQ(verify(kOwnerPhone, otherThan(otpFor(target(kOwnerPhone)))).message(), kWrong) << attempt;
    const Answer signedIn = verify(kOwnerPhone, otpFor(target(kOwnerPhone)));
    EXPECT_EQ(signedIn.status(), 1) << signedIn.body.dump();
    EXPECT_FALSE(signedIn.body["user_data"].value("userToken", "").empty());
    // A success ends the run of wrong codes.
    m_clock.advance(60 * 1000);
    ASSERT_EQ(sendCode(kOwnerPhone).status(), 1);
    EXPECT_EQ(verify(kOwnerPhone, otherThan(otpFor(target(kOwnerPhone)))).message(), kWrong);
}

TEST_F(OtpTest, TenThousandGuessesWithinTheLimitsSignNobodyIn)
{
    // Every code there is, and more, tried against one number as fast as it answers, with a
    // new code asked for after every fourth guess.
    const std::int64_t sessionsBefore = countRows("sessions");
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const auto sent = [&](const char* endpoint, const Json& body) {
        const httplib::Result result = client.Post((std::string("/api/") + endpoint).c_str(), body.dump(), "application/json");
        return result ? Json::parse(result->body, nullptr, false) : Json();
    };
    int accepted = 0;
    int codesSent = 0;
    int lockRefusals = 0;
    for (int guess = 0; guess < 10000; ++guess) {
        if (guess % 4 == 0 && sent("step1", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}}).value("status", -1) == 1)
            ++codesSent;
        // The budget's five are wrong on purpose, so a lucky guess cannot make the test
        // flaky; the run through every code that follows includes the live one.
        const std::string code =
            guess < 5 ? otherThan(otpFor(target(kOwnerPhone))) : std::to_string(1000 + guess % 9000);
        const Json reply = sent("verifyphone", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}, {"otp", code}});
        ASSERT_TRUE(reply.is_object()) << "guess " << guess;
        accepted += reply.value("status", -1) == 1;
        lockRefusals += reply.value("message", "").starts_with("Too many wrong attempts");
    }
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(codesSent, 2) << "the lock also stops new codes";
    EXPECT_EQ(lockRefusals, 10000 - 4);
    EXPECT_EQ(countRows("sessions"), sessionsBefore);
}

TEST_F(OtpTest, NewCodesForOneNumberAreLimitedPerMinute)
{
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(sendCode(kOwnerPhone).status(), 1) << i;
        m_clock.advance(10 * 1000);
    }
    const int printed = otpCount();
    const Answer fourth = post("step1_resendotp", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}});
    EXPECT_EQ(fourth.status(), 0);
    EXPECT_EQ(fourth.message(), "Too many OTP requests. Please wait a minute and try again.");
    EXPECT_EQ(otpCount(), printed) << "no code went out";
    EXPECT_EQ(verifyMobile(kEmployeePhone).status(), 1) << "another number has its own limit";
    // The code sent last still holds; a minute after the first, a new one may be asked for.
    m_clock.advance(30 * 1000);
    EXPECT_EQ(sendCode(kOwnerPhone).status(), 1);
    EXPECT_EQ(verify(kOwnerPhone, otpFor(target(kOwnerPhone))).status(), 1);
}

TEST_F(OtpTest, TheEmailCodeHasTheSameBudgetAndLock)
{
    const std::string token = signIn("9000000005");
    const Json step{{"username", "Asha"}, {"email", "asha@example.com"}};
    const auto verifyEmail = [&](const std::string& code) {
        Json body = step;
        body["otp"] = code;
        return post("verifyemail", body, token);
    };
    ASSERT_EQ(post("step2", step, token).status(), 1);
    for (int attempt = 1; attempt <= 2; ++attempt)
        EXPECT_EQ(verifyEmail(otherThan(otpFor("asha@example.com"))).message(), kWrong);
    ASSERT_EQ(post("step2_resendotp", step, token).status(), 1);
    const std::string code = otpFor("asha@example.com");
    for (int attempt = 3; attempt <= 4; ++attempt)
        EXPECT_EQ(verifyEmail(otherThan(code)).message(), kWrong);
    EXPECT_EQ(verifyEmail(otherThan(code)).message(), kLocked15);
    EXPECT_EQ(verifyEmail(code).message(), kLocked15);
    EXPECT_EQ(post("step2_resendotp", step, token).message(), kLocked15);
    // The lock is the address's, whatever letter case it is typed in.
    EXPECT_EQ(post("step2", {{"username", "Asha"}, {"email", "ASHA@example.com"}}, token).message(), kLocked15);

    m_clock.advance(kLockMs);
    ASSERT_EQ(post("step2_resendotp", step, token).status(), 1);
    EXPECT_EQ(verifyEmail(otpFor("asha@example.com")).status(), 1);
    EXPECT_EQ(post("user_registration_step", nullptr, token).body["registration_step"], "2");
}

TEST_F(OtpTest, ACodeWorksOnceAndANewCodeReplacesTheOld)
{
    ASSERT_EQ(post("step1", {{"phoneno", kOwnerPhone}, {"countryCode", kIndia}}).status(), 1);
    const std::string first = otpFor(target(kOwnerPhone));
    std::string second = first;
    for (int i = 0; i < 20 && second == first; ++i) {
        m_clock.advance(60 * 1000); // within the limit of new codes per minute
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
