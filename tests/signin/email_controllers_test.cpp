// The e-mail step and its one-time password against the fake server.

#include "app/screens/register/login/controller/email_controller.h"
#include "app/screens/register/login/controller/email_otp_controller.h"
#include "app/core/constants.h"
#include "app/widget/fields/text_editing_controller.h"
#include "tests/signin/signin_test_support.h"

using namespace signin_test;
using namespace bx::test;
using feature_test::error;
using feature_test::success;
using nlohmann::ordered_json;

namespace {

// The two e-mail controllers run here against queued replies, and each test then reads back the
// request, the toasts, the navigation steps and the store. The fixture stores user id 77 and a
// registration-step reply before a test creates its controller. A reply has to be set before the
// call that uses it, because the tests run each call to its end.
class EmailTest : public SignInTest {
protected:
    void SetUp() override
    {
        SignInTest::SetUp();
        // The id is stored as a number. Sending and resending are expected to pass it on as the
        // string "77", while verifying sends the number 77.
        run(store().setInt(StoreKeys::kUserId, 77));
        // The step comes as the string "1" on purpose: fetchStep() has to turn it into the integer
        // 1 that the store returns.
        server.reply("POST", "user_registration_step", FakeReply::json(R"({"status":1,"registration_step":"1"})"));
    }
};

} // namespace

TEST_F(EmailTest, TheRulesOfNameAndAddress)
{
    // The padded single letter has to fail like the bare one, so blanks around a name do not count
    // towards its length. Two letters are enough.
    const struct {
        const char* text;
        bool valid;
    } names[] = {{"Al", true}, {"A", false}, {"  A  ", false}, {"", false}};
    for (const auto& n : names)
        EXPECT_EQ(EmailController::isValidUsername(QString::fromLatin1(n.text)), n.valid) << n.text;
    const struct {
        const char* text;
        bool valid;
    } emails[] = {{"a@b.co", true}, {" a@b.co ", true}, {"a@b.c", false}, {"a@bco", false}, {"a b@c.co", false}, {"", false},
                  {"first.last+x@mail.example.in", true}};
    for (const auto& e : emails)
        EXPECT_EQ(EmailController::_isValidEmail(QString::fromLatin1(e.text)), e.valid) << e.text;
}

TEST_F(EmailTest, TheAddressIsSentTrimmedAndHandedOnAsTyped)
{
    auto* controller = bx::put(new EmailController);
    // The controller has to be idle before the test drives it; if it never settles, the test stops
    // here.
    ASSERT_TRUE(waitUntil([controller] { return !controller->isSending.peek(); }));
    run(controller->fetchStep());
    EXPECT_EQ(store().getInt(StoreKeys::kRegistrationStep), 1);

    server.reply("POST", "step2", FakeReply::json(R"({"status":1,"message":"OTP sent to your email address"})"));
    // The blanks around both values make the trimmed request differ from the text handed to the
    // next page.
    controller->usernameController->setText(QStringLiteral(" Asha "));
    controller->emailAddressController->setText(QStringLiteral(" a@b.co "));
    run(controller->sendOtpEmail());
    const ordered_json body = server.lastRequest().json();
    // Comparing ordered_json objects also compares key order and value types, so a numeric 77
    // would fail here.
    EXPECT_EQ(body, (ordered_json{{"user_id", "77"}, {"username", "Asha"}, {"email", "a@b.co"}}));
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"emailOtp", " Asha | a@b.co "}}));
    EXPECT_EQ(toasts.toasts, (std::vector{success("OTP sent to your email address")}));
    EXPECT_FALSE(controller->emailValid.peek());
}

TEST_F(EmailTest, FailuresOfTheSendShowTheirToasts)
{
    auto* controller = bx::put(new EmailController);
    ASSERT_TRUE(waitUntil([controller] { return !controller->isSending.peek(); }));
    controller->usernameController->setText(QStringLiteral("Asha"));
    controller->emailAddressController->setText(QStringLiteral("a@b.c"));
    run(controller->sendOtpEmail());
    EXPECT_TRUE(controller->emailError.peek());
    // Only step2 is checked, so a request for the registration step would not disturb the result.
    EXPECT_TRUE(server.requestsTo("/api/step2").empty());

    controller->emailAddressController->setText(QStringLiteral("a@b.co"));
    // An empty message falls back to the fixed text, a filled one is shown as it is, an HTTP error
    // shows its status code, and a dropped connection gives the general text.
    const struct {
        FakeReply reply;
        const char* toast;
    } cases[] = {
        {FakeReply::json(R"({"status":0,"message":""})"), "Failed to send OTP."},
        {FakeReply::json(R"({"status":0,"message":"Email taken"})"), "Email taken"},
        {FakeReply::json("{}", 500), "Server error: 500"},
        {FakeReply::dropped(), "An error occurred. Please try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        // The recorder keeps adding toasts, and the check below compares the whole list, so each
        // case starts with an empty one.
        toasts.toasts.clear();
        server.reply("POST", "step2", c.reply);
        run(controller->sendOtpEmail());
        EXPECT_EQ(toasts.toasts, (std::vector{error(c.toast)}));
        EXPECT_FALSE(controller->isSending.peek());
        // The address survives a failed send, so the user can try again without retyping it.
        EXPECT_EQ(controller->emailAddressController->text(), "a@b.co");
    }
    EXPECT_TRUE(navigation.steps.empty());
}

TEST_F(EmailTest, AVerifiedCodeStoresTheUserAndOpensTheSelection)
{
    // Role and category are filled first so that their removal can be seen. The reply's
    // register_step of 2 clears them; the next test shows that step 3 keeps the role.
    run(store().setString(StoreKeys::kSelectedLoginType, "garage"));
    run(store().setInt(StoreKeys::kSelectedCategoryId, 1));
    auto* controller = bx::put(new EmailOtpController);
    EXPECT_EQ(controller->resendSeconds.peek(), 30);
    server.reply("POST", "verifyemail",
                 FakeReply::json(R"({"status":1,"message":"Email verified","register_step":2,"user":{"phoneno":"9876543210","verify_email":1}})"));
    controller->otpController->setText(QStringLiteral("1234"));
    run(controller->verifyEmailOtp(QStringLiteral(" Asha "), QStringLiteral(" a@b.co ")));
    const ordered_json body = server.lastRequest().json();
    // Unlike the send step, verification passes name and address on with their blanks.
    EXPECT_EQ(body, (ordered_json{{"user_id", 77}, {"username", " Asha "}, {"email", " a@b.co "}, {"otp", "1234"}}));
    EXPECT_FALSE(store().containsKey(StoreKeys::kSelectedLoginType));
    EXPECT_FALSE(store().containsKey(StoreKeys::kSelectedCategoryId));
    EXPECT_EQ(store().getString(StoreKeys::kPhoneNumber), "9876543210");
    // The reply's user object has no address, so the stored one is the argument, blanks included.
    EXPECT_EQ(store().getString(StoreKeys::kEmail), " a@b.co ");
    EXPECT_EQ(store().getInt(StoreKeys::kVerifyEmail), 1);
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"offAll", "/selection"}}));
    // The clock has not moved, so it is the success that ends the wait for a resend.
    EXPECT_TRUE(controller->canResend.peek());
}

TEST_F(EmailTest, AReplyWithoutTheUserStillGoesOnAndOtherStepsKeepTheRole)
{
    run(store().setString(StoreKeys::kSelectedLoginType, "garage"));
    auto* controller = bx::put(new EmailOtpController);
    // Without a user object the phone number reads as empty and the e-mail flag as 0. The empty
    // message gives no toast on success, whereas a failure would show a fallback text.
    server.reply("POST", "verifyemail", FakeReply::json(R"({"status":1,"message":"","register_step":3})"));
    controller->otpController->setText(QStringLiteral("1234"));
    run(controller->verifyEmailOtp(QStringLiteral("Asha"), QStringLiteral("a@b.co")));
    EXPECT_EQ(store().getString(StoreKeys::kPhoneNumber), "");
    EXPECT_EQ(store().getInt(StoreKeys::kVerifyEmail), 0);
    EXPECT_EQ(store().getString(StoreKeys::kSelectedLoginType), "garage");
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"offAll", "/selection"}}));
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(EmailTest, RefusedCodesAndResendsShowTheirToasts)
{
    auto* controller = bx::put(new EmailOtpController);
    controller->otpController->setText(QStringLiteral("123"));
    run(controller->verifyEmailOtp(QStringLiteral("Asha"), QStringLiteral("a@b.co")));
    EXPECT_TRUE(controller->otpError.peek());
    // No route was called at all, so creating this controller sends nothing either.
    EXPECT_TRUE(server.requests().empty());

    controller->otpController->setText(QStringLiteral("1234"));
    server.reply("POST", "verifyemail", FakeReply::json(R"({"status":0})"));
    run(controller->verifyEmailOtp(QStringLiteral("Asha"), QStringLiteral("a@b.co")));
    EXPECT_EQ(toasts.toasts, (std::vector{error("Verification failed.")}));
    EXPECT_EQ(controller->otpController->text(), "1234");

    // The countdown needs 30 seconds to reach zero and one more to offer the resend.
    clock.clock.advance(31'000);
    ASSERT_TRUE(controller->canResend.peek());
    toasts.toasts.clear();
    server.reply("POST", "step2_resendotp", FakeReply::json(R"({"status":0,"message":""})"));
    run(controller->resendOtpEmail(QStringLiteral("Asha"), QStringLiteral("a@b.co")));
    EXPECT_EQ(toasts.toasts, (std::vector{error("Failed to resend OTP.")}));
    // A failed resend does not restart the countdown, so the next attempt follows without moving
    // the clock.
    EXPECT_TRUE(controller->canResend.peek());
    server.reply("POST", "step2_resendotp", FakeReply::json(R"({"status":1,"message":"Sent again"})"));
    run(controller->resendOtpEmail(QStringLiteral("Asha"), QStringLiteral("a@b.co")));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"user_id", "77"}, {"username", "Asha"}, {"email", "a@b.co"}}));
    EXPECT_FALSE(controller->canResend.peek());
    EXPECT_EQ(controller->resendSeconds.peek(), 30);
    EXPECT_TRUE(navigation.steps.empty());
}
