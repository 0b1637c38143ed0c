// The mobile one-time password against the fake server: the request's keys, the session it
// stores, the clean-up of a previous session, the way on by registration step, one
// confirmation at a time, the resend countdown on the fake clock, and a log free of secrets.

#include "app/screens/register/login/controller/login_otp_controller.h"
#include "app/core/constants.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "tests/signin/signin_test_support.h"

using namespace signin_test;
using namespace bx::test;
using feature_test::error;
using feature_test::success;
using nlohmann::ordered_json;

namespace {

// Confirmation replies built by verified() drive the tests, which queue a reply and then call the
// fixture's verify() to type the code and run the request to its end. The checks then cover the
// request, the stored session, the navigation and the log. Tests that loop over cases keep one
// controller, so they clear the recorded toasts or steps on each turn. The countdown runs on the
// fake clock and moves only when a test advances it.
std::string verified(int step, const char* loginType, const char* message = "OTP verified successfully")
{
    // A null role is sent as a JSON null, not left out. The e-mail flag follows the step: step 1
    // gives 0 and step 2 or higher gives 1.
    ordered_json reply{{"status", 1},
                       {"message", message},
                       {"register_step", step},
                       {"login_type", loginType ? ordered_json(loginType) : ordered_json(nullptr)},
                       {"user_data",
                        {{"id", 77}, {"userToken", "tok-secret-77"}, {"verify_sms", 1}, {"verify_email", step > 1 ? 1 : 0}, {"category_id", 3}}}};
    return reply.dump();
}

// The controller is created afresh for each test, so its countdown begins at 30 and its code field
// is filled only by the test.
class LoginOtpControllerTest : public SignInTest {
protected:
    void SetUp() override
    {
        SignInTest::SetUp();
        controller = bx::put(new LoginOtpController);
    }

    // The code goes both into the field and into the call. The call supplies what is sent, while
    // the field shows later whether the code was cleared or kept.
    void verify(const QString& otp = QStringLiteral("4821"))
    {
        controller->otpController->setText(otp);
        run(controller->verifyPhoneOtp(QStringLiteral("9876543210"), QStringLiteral("+91"), otp, QStringLiteral("77")));
    }

    LoginOtpController* controller = nullptr;
};

} // namespace

TEST_F(LoginOtpControllerTest, TheRequestCarriesTheKeysInOrderAndNoEmptyOnes)
{
    server.reply("POST", "verifyphone", FakeReply::json(R"({"status":0,"message":"Invalid OTP"})"));
    verify();
    const ordered_json body = server.lastRequest().json();
    // Neither fcm_token nor referral_code appears while nothing is stored for them; they are left
    // out, not sent empty.
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"phoneno", "countryCode", "otp", "user_id"}));
    EXPECT_EQ(body["otp"], "4821");
    EXPECT_EQ(body["user_id"], "77");
    EXPECT_EQ(toasts.toasts, (std::vector{error("Invalid OTP")}));

    // Once both values are stored, their keys follow the four fixed ones, the push token before
    // the referral code.
    run(Constants::saveFcmToken(QStringLiteral("push-1")));
    run(store().setString(StoreKeys::kReferralCode, "FRIEND"));
    verify();
    EXPECT_EQ(keysOf(server.lastRequest().json()),
              (std::vector<std::string>{"phoneno", "countryCode", "otp", "user_id", "fcm_token", "referral_code"}));
    // A refusal keeps the referral code for the next try.
    EXPECT_EQ(store().getString(StoreKeys::kReferralCode), "FRIEND");
}

TEST_F(LoginOtpControllerTest, AConfirmedCodeStoresTheSessionAndGoesOnByStep)
{
    // Steps 1 and 2 open the next registration page on top of this one. Steps 3 and 4 replace the
    // whole stack with the home of the role, so " Garage " leads to "/garage" and is stored as
    // "garage".
    const struct {
        int step;
        const char* loginType;
        NavigationStep expected;
        const char* storedRole;
    } cases[] = {
        {1, nullptr, {"to", "/garageemail"}, ""},
        {2, nullptr, {"to", "/selection"}, ""},
        {3, "shop", {"offAll", "/shop"}, "shop"},
        // The role is compared trimmed and in lower case.
        {4, " Garage ", {"offAll", "/garage"}, "garage"},
        {4, "garage_employee", {"offAll", "/employee"}, "garage_employee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Only the steps of this turn may be compared, since the same recorder serves all the
        // cases.
        navigation.steps.clear();
        server.reply("POST", "verifyphone", FakeReply::json(verified(c.step, c.loginType)));
        verify();
        EXPECT_EQ(navigation.steps, (std::vector{c.expected}));
        EXPECT_EQ(store().getString(StoreKeys::kAccessToken), "tok-secret-77");
        EXPECT_EQ(store().getInt(StoreKeys::kUserId), 77);
        EXPECT_EQ(store().getBool(StoreKeys::kIsLoggedIn), true);
        EXPECT_EQ(store().getInt(StoreKeys::kVerifySms), 1);
        // The category comes from category_id inside user_data, not from the top level of the
        // reply.
        EXPECT_EQ(store().getInt(StoreKeys::kSelectedCategoryId), 3);
        EXPECT_EQ(store().getString(StoreKeys::kSelectedLoginType), QString::fromLatin1(c.storedRole));
        // The code is cleared and the countdown stops.
        EXPECT_TRUE(controller->otpController->text().isEmpty());
        EXPECT_TRUE(controller->canResend.peek());
        EXPECT_EQ(controller->countdown.peek(), 0);
        EXPECT_FALSE(controller->isLoading.peek());
    }
}

TEST_F(LoginOtpControllerTest, AConfirmationDropsWhatTheLastSessionLeft)
{
    // These values stand for an earlier user. The device id and the push token belong to the
    // machine and have to survive; the others have to go.
    run(store().setString(StoreKeys::kBussinessProfileId, "12"));
    run(store().setString(StoreKeys::kSelectedBranchId, "4"));
    run(store().setString(StoreKeys::kCountryCode, "+44"));
    run(store().setString(StoreKeys::kDeviceId, "device-1"));
    run(Constants::saveFcmToken(QStringLiteral("push-1")));
    run(store().setString(StoreKeys::kReferralCode, "FRIEND"));
    // A filled list controller stands for data still held in memory, which has to be dropped along
    // with the stored keys.
    auto* lists = CustomListController::findOrCreate(true);
    lists->businessCategoryList.set({CategoryData{}});
    QPointer<CustomListController> watch(lists);

    server.reply("POST", "verifyphone", FakeReply::json(verified(3, "shop")));
    verify();
    EXPECT_FALSE(bx::isRegistered<CustomListController>());
    // The country code goes too, and the +91 passed to the confirmation is not written in its
    // place.
    for (const char* gone : {StoreKeys::kBussinessProfileId, StoreKeys::kSelectedBranchId, StoreKeys::kCountryCode, StoreKeys::kReferralCode})
        EXPECT_FALSE(store().containsKey(gone)) << gone;
    EXPECT_EQ(store().getString(StoreKeys::kDeviceId), "device-1");
    EXPECT_EQ(store().getString(StoreKeys::kFcmToken), "push-1");
    // The referral code is in the request but no longer in the store, so the clean-up has to run
    // after the request has been built.
    EXPECT_EQ(server.requestsTo("/api/verifyphone").back().json()["referral_code"], "FRIEND");
    // This session's keys were written after the clean-up.
    EXPECT_EQ(store().getString(StoreKeys::kAccessToken), "tok-secret-77");
}

TEST_F(LoginOtpControllerTest, RefusedOrUnusableRepliesShowTheirToastAndStoreNothing)
{
    // Steps 5 and 0 lie outside the known 1 to 4 and are refused despite status 1, with the
    // server's message or the fallback. A reply without user_data and one that is not JSON both
    // end in the general text.
    const struct {
        FakeReply reply;
        const char* toast;
    } cases[] = {
        {FakeReply::json(verified(5, "garage", "Step unknown")), "Step unknown"},
        {FakeReply::json(verified(0, "garage", "")), "Verification failed."},
        {FakeReply::json(R"({"status":0})"), "Verification failed."},
        {FakeReply::json("{}", 502), "Server error: 502"},
        {FakeReply::json(R"({"status":1,"register_step":3,"login_type":"shop"})"), "An error occurred. Please try again."},
        {FakeReply::text("<html>down</html>"), "An error occurred. Please try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        toasts.toasts.clear();
        server.reply("POST", "verifyphone", c.reply);
        verify();
        EXPECT_EQ(toasts.toasts, (std::vector{error(c.toast)}));
        // The replies with steps 5 and 0 do contain a token, so the step has to be checked before
        // anything is stored.
        EXPECT_FALSE(store().containsKey(StoreKeys::kAccessToken));
        EXPECT_FALSE(store().containsKey(StoreKeys::kIsLoggedIn));
        // The code stays to be corrected.
        EXPECT_EQ(controller->otpController->text(), "4821");
    }
    EXPECT_TRUE(navigation.steps.empty());
}

TEST_F(LoginOtpControllerTest, AnUnknownRoleStaysWithALogLine)
{
    // Step 4 leads to the home of a role, but "admin" has none, so the screen stays and one log
    // line names the role.
    server.reply("POST", "verifyphone", FakeReply::json(verified(4, "admin")));
    verify();
    EXPECT_TRUE(navigation.steps.empty());
    EXPECT_EQ(linesWith("No navigation defined for loginType 'admin'").size(), 1u);
}

TEST_F(LoginOtpControllerTest, ASecondTriggerWhileOneRunsSendsNothing)
{
    // The held reply keeps the first confirmation running while the second is tried.
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "verifyphone", FakeReply::json(verified(2, nullptr)).heldBy(gate));
    controller->otpController->setText(QStringLiteral("4821"));
    bx::startDetached(controller->verifyPhoneOtp("9876543210", "+91", "4821", "77"), QStringLiteral("fourth digit"));
    // This call has to finish while the gate is still closed, so it cannot be waiting for a reply
    // of its own.
    run(controller->verifyPhoneOtp("9876543210", "+91", "4821", "77"));
    gate->open();
    ASSERT_TRUE(waitUntil([this] { return !controller->isLoading.peek(); }));
    EXPECT_EQ(server.requestsTo("/api/verifyphone").size(), 1u);
    EXPECT_EQ(navigation.steps.size(), 1u);
}

TEST_F(LoginOtpControllerTest, ACodeOfOtherThanFourCharactersIsRefusedHere)
{
    // Lengths 0, 3 and 5 lie on both sides of the only accepted length, four.
    for (const char* code : {"", "482", "48211"}) {
        verify(QString::fromLatin1(code));
        EXPECT_TRUE(controller->otpError.peek()) << code;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LoginOtpControllerTest, ResendIsOfferedAgainThirtyOneSecondsAfterTheStart)
{
    EXPECT_FALSE(controller->canResend.peek());
    EXPECT_EQ(controller->countdown.peek(), 30);
    // After 30 seconds the display shows 0 but the resend is still closed; it takes the tick at 31
    // seconds to open it.
    clock.clock.advance(30'000);
    EXPECT_EQ(controller->countdown.peek(), 0);
    EXPECT_FALSE(controller->canResend.peek());
    clock.clock.advance(1'000);
    EXPECT_TRUE(controller->canResend.peek());

    server.reply("POST", "step1_resendotp", FakeReply::json(R"({"status":1,"message":"OTP resent","user_id":77})"));
    run(controller->resendOtp("9876543210", "+91", "77"));
    // A resend carries no otp key, only the number, the dialling code and the user id.
    EXPECT_EQ(keysOf(server.lastRequest().json()), (std::vector<std::string>{"phoneno", "countryCode", "user_id"}));
    EXPECT_FALSE(controller->canResend.peek());
    EXPECT_EQ(controller->countdown.peek(), 30);
    EXPECT_EQ(toasts.toasts, (std::vector{success("OTP resent")}));

    toasts.toasts.clear();
    server.reply("POST", "step1_resendotp", FakeReply::json(R"({"status":0})"));
    // The countdown has just restarted and canResend is false, yet the call still ends in the
    // failure toast. The flag therefore does not hold back resendOtp() itself.
    run(controller->resendOtp("9876543210", "+91", "77"));
    EXPECT_EQ(toasts.toasts, (std::vector{error("Failed to resend OTP.")}));
}

TEST_F(LoginOtpControllerTest, NoLogLineHoldsTheCodeTheTokenOrThePushToken)
{
    run(Constants::saveFcmToken(QStringLiteral("push-secret-9")));
    server.reply("POST", "verifyphone", FakeReply::json(verified(3, "shop")));
    verify(QStringLiteral("4821"));
    // The sign-in has to have succeeded first, otherwise a log without secrets would prove
    // nothing.
    ASSERT_EQ(store().getString(StoreKeys::kAccessToken), "tok-secret-77");
    const QString all = log.all();
    // An empty log would pass the loop below without testing anything.
    EXPECT_FALSE(all.isEmpty());
    for (const char* secret : {"4821", "tok-secret-77", "push-secret-9"})
        EXPECT_FALSE(all.contains(QLatin1String(secret))) << secret;
}
