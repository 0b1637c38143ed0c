// The verification controller through the fake server: the two sends with their checks and
// bodies, the countdown on the manual clock, the two verifications and what they hand to the
// owner, the edits and cancels, one press one request, and a reply after its view has gone.

#include "app/widget/validation/shake_widget.h"
#include "tests/otp_verification/otp_test_support.h"

#include <QWidget>

using namespace bx::test;
using namespace otp_test;
using feature_test::error;
using feature_test::success;

namespace {

class OtpControllerTest : public OtpTest {};

TEST_F(OtpControllerTest, AFirstMobileSendChecksTheNumberAndAResendDoesNot)
{
    server.reply("POST", "send_resend_otp", FakeReply::json(reply({{"user_id", 41}})));
    auto* c = makeOtp();
    c->mobileController->setText(QStringLiteral("12345"));
    ASSERT_TRUE(drive(c->sendMobileOtp(nullptr)));
    EXPECT_TRUE(server.requestsTo("send_resend_otp").empty());
    ASSERT_FALSE(toasts.toasts.empty());
    EXPECT_EQ(toasts.toasts.back().kind, feature_test::Toast::Kind::Error);
    EXPECT_TRUE(c->mobileError.peek());

    // Through the form kit with a shake key the check stays quiet.
    QWidget page;
    auto* shake = new ShakeWidget(new QWidget, &page);
    const size_t before = toasts.toasts.size();
    ASSERT_TRUE(drive(c->sendMobileOtp(&page, false, ShakeKey(shake))));
    EXPECT_TRUE(server.requestsTo("send_resend_otp").empty());
    EXPECT_EQ(toasts.toasts.size(), before);

    // A resend goes as typed and leaves the code step as it was.
    ASSERT_TRUE(drive(c->sendMobileOtp(nullptr, true)));
    ASSERT_EQ(server.requestsTo("send_resend_otp").size(), 1u);
    EXPECT_FALSE(c->showMobileOtpSection.peek());
    EXPECT_EQ(toasts.toasts.back(), success("OTP resent successfully"));
    EXPECT_FALSE(c->canResendPhoneOtp.peek());
}

TEST_F(OtpControllerTest, TheMobileSendBodyAndTheIdItHandsOut)
{
    const struct {
        bool withCountry;
        bool withUser;
        ordered_json answer;
        ordered_json expectedBody;
        const char* expectedId;
    } cases[] = {
        {true, false, {{"user_id", 41}}, {{"countryCode", "+91"}, {"phoneno", "9876543210"}}, "41"},
        // Without a country the empty calling code is left out.
        {false, false, {{"user_id", 41}}, {{"phoneno", "9876543210"}}, "41"},
        {true, true, {{"employee_id", 57}}, {{"countryCode", "+91"}, {"phoneno", "9876543210"}, {"user_id", "9"}}, "57"},
        {true, true, ordered_json::object(), {{"countryCode", "+91"}, {"phoneno", "9876543210"}, {"user_id", "9"}}, "9"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.expectedBody.dump());
        server.replyOnce("POST", "send_resend_otp", FakeReply::json(reply(t.answer)));
        auto* c = makeOtp(OtpRole::branch, std::nullopt, QStringLiteral("case"));
        if (!t.withCountry)
            c->selectedCountry.set(std::nullopt);
        if (t.withUser)
            c->userId.set(QStringLiteral("9"));
        c->mobileController->setText(QStringLiteral("9876543210"));
        ASSERT_TRUE(drive(c->sendMobileOtp(nullptr, !t.withCountry)));
        EXPECT_EQ(server.lastRequest().json(), t.expectedBody);
        EXPECT_EQ(c->userId.peek(), QString::fromLatin1(t.expectedId));
        bx::remove<GenericOtpController>(QStringLiteral("case"));
    }
    EXPECT_EQ(toasts.toasts.back(), success("Mobile OTP sent successfully"));
}

TEST_F(OtpControllerTest, TheEmailSendNeedsTheUserThenChecksBothFields)
{
    server.reply("POST", "send_resend_email_otp", FakeReply::json(reply({{"message", "Sent to mail"}})));
    auto* c = makeOtp();
    ASSERT_TRUE(drive(c->sendEmailOtp(nullptr)));
    EXPECT_EQ(toasts.toasts.back(), error("Please verify mobile number first"));
    EXPECT_FALSE(c->nameError.peek());
    EXPECT_FALSE(c->emailError.peek());

    c->userId.set(QStringLiteral("41"));
    c->emailController->setText(QStringLiteral("not-an-address"));
    ASSERT_TRUE(drive(c->sendEmailOtp(nullptr)));
    EXPECT_TRUE(c->nameError.peek());
    EXPECT_TRUE(c->emailError.peek());
    EXPECT_TRUE(server.requestsTo("send_resend_email_otp").empty());

    c->nameController->setText(QStringLiteral("Ravi Kumar"));
    c->emailController->setText(QStringLiteral("ravi@example.com"));
    ASSERT_TRUE(drive(c->sendEmailOtp(nullptr)));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"user_id", "41"}, {"username", "Ravi Kumar"}, {"email", "ravi@example.com"}}));
    EXPECT_TRUE(c->showEmailOtpSection.peek());
    EXPECT_EQ(toasts.toasts.back(), success("Sent to mail"));
}

TEST_F(OtpControllerTest, TheResendLinkComesBack31SecondsAfterASend)
{
    server.reply("POST", "send_resend_otp", FakeReply::json(reply({{"user_id", 41}})));
    auto* c = makeOtp();
    c->mobileController->setText(QStringLiteral("9876543210"));
    ASSERT_TRUE(drive(c->sendMobileOtp(nullptr)));
    // The send itself moved the clock a little; count from a fresh start.
    c->startMobileResendTimer();
    EXPECT_EQ(c->phoneResendTimer.peek(), 30);
    tick(30);
    EXPECT_EQ(c->phoneResendTimer.peek(), 0);
    EXPECT_FALSE(c->canResendPhoneOtp.peek());
    tick(1);
    EXPECT_TRUE(c->canResendPhoneOtp.peek());
}

TEST_F(OtpControllerTest, TheEmailCodeIsCheckedByItsLengthAndTheTypedNameStays)
{
    server.reply("POST", "verify_email", FakeReply::json(reply({{"user", {{"username", ""}, {"email", "ravi@server.example"}}}})));
    auto* c = codeSent();
    c->nameController->setText(QStringLiteral("Ravi Kumar"));
    c->emailController->setText(QStringLiteral("ravi@example.com"));
    c->emailOtpController->setText(QStringLiteral("abc"));
    EXPECT_FALSE(verifyEmail(c));
    EXPECT_TRUE(c->emailOtpError.peek());
    EXPECT_EQ(toasts.toasts.back(), error("Please enter a valid 4-digit OTP"));

    c->emailOtpController->setText(QStringLiteral("abcd"));
    EXPECT_TRUE(verifyEmail(c));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"user_id", "41"},
                                                          {"username", "Ravi Kumar"},
                                                          {"email", "ravi@example.com"},
                                                          {"otp", "abcd"},
                                                          {"is_verify", "branch"}}));
    EXPECT_TRUE(c->isEmailVerified.peek());
    EXPECT_EQ(c->verifiedName.peek(), "Ravi Kumar");
    EXPECT_EQ(c->verifiedEmail.peek(), "ravi@server.example");
    EXPECT_EQ(*callLog, (std::vector<QString>{QStringLiteral("email:41")}));
}

TEST_F(OtpControllerTest, TheMobileVerificationBodyAndItsChecks)
{
    auto* c = makeOtp(OtpRole::partner);
    c->mobileController->setText(QStringLiteral(" 9876543210 "));
    c->phoneOtpController->setText(QStringLiteral("1234"));
    EXPECT_FALSE(verifyMobile(c));
    EXPECT_EQ(toasts.toasts.back(), error("Please send OTP first"));
    EXPECT_TRUE(server.requestsTo("verify_phone").empty());

    c->userId.set(QStringLiteral("41"));
    c->phoneOtpController->setText(QStringLiteral("123"));
    EXPECT_FALSE(verifyMobile(c));
    EXPECT_TRUE(c->phoneOtpError.peek());
    EXPECT_TRUE(server.requestsTo("verify_phone").empty());

    server.reply("POST", "verify_phone", FakeReply::json(reply({{"employee_id", 57}})));
    c->phoneOtpController->setText(QStringLiteral("1234"));
    EXPECT_TRUE(verifyMobile(c));
    const ordered_json body = server.lastRequest().json();
    EXPECT_EQ(body.dump(), (ordered_json{{"countryCode", "+91"}, {"phoneno", "9876543210"}, {"user_id", "41"}, {"otp", "1234"}, {"is_verify", "partner"}})
                               .dump());
    EXPECT_EQ(c->userId.peek(), "57");
    EXPECT_TRUE(c->isMobileVerified.peek());
    EXPECT_FALSE(c->showMobileSection.peek());
    EXPECT_EQ(c->verifiedMobile.peek(), "9876543210");
    EXPECT_EQ(c->verifiedCountryCode.peek(), "+91");
    // No verified e-mail on the server: the name and e-mail step opens.
    EXPECT_TRUE(c->showNameEmailSection.peek());
    EXPECT_EQ(*callLog, (std::vector<QString>{QStringLiteral("mobile:57")}));
    EXPECT_EQ(toasts.toasts.back(), success("Mobile OTP verified successfully"));
}

TEST_F(OtpControllerTest, AnEmailTheServerHasVerifiedFinishesBothSteps)
{
    const struct {
        ordered_json answer;
        bool emailVerified;
    } cases[] = {
        {{{"user_id", 41}, {"verify_email", "1"}, {"user", {{"username", "Ravi"}, {"email", "ravi@example.com"}}}}, true},
        {{{"user_id", 41}, {"verify_email", 1}, {"user", {{"username", "Ravi"}, {"email", ""}}}}, false},
        {{{"user_id", 41}, {"verify_email", 0}, {"user", {{"username", "Ravi"}, {"email", "ravi@example.com"}}}}, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.answer.dump());
        callLog->clear();
        server.replyOnce("POST", "verify_phone", FakeReply::json(reply(t.answer)));
        auto* c = codeSent();
        c->phoneOtpController->setText(QStringLiteral("1234"));
        EXPECT_TRUE(verifyMobile(c));
        EXPECT_EQ(c->isEmailVerified.peek(), t.emailVerified);
        EXPECT_EQ(c->showNameEmailSection.peek(), !t.emailVerified);
        if (t.emailVerified) {
            EXPECT_EQ(c->verifiedName.peek(), "Ravi");
            EXPECT_EQ(*callLog, (std::vector<QString>{QStringLiteral("mobile:41"), QStringLiteral("email:41")}));
        } else {
            EXPECT_EQ(*callLog, (std::vector<QString>{QStringLiteral("mobile:41")}));
        }
        bx::remove<GenericOtpController>(QStringLiteral("otp_test"));
    }
}

TEST_F(OtpControllerTest, FailuresMarkTheCodeBoxesAndKeepTheState)
{
    const struct {
        FakeReply answer;
        const char* toast;
    } cases[] = {
        {FakeReply::json(reply({{"message", "Invalid OTP"}}, 0)), "Invalid OTP"},
        {FakeReply::json(reply(ordered_json::object(), 0)), "OTP verification failed"},
        {FakeReply::json("{}", 500), "OTP verification failed: Internal Server Error"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.toast);
        server.replyOnce("POST", "verify_phone", t.answer);
        auto* c = codeSent();
        c->phoneOtpController->setText(QStringLiteral("1234"));
        EXPECT_FALSE(verifyMobile(c));
        EXPECT_TRUE(c->phoneOtpError.peek());
        EXPECT_FALSE(c->isMobileVerified.peek());
        EXPECT_TRUE(c->showMobileOtpSection.peek());
        EXPECT_EQ(toasts.toasts.back(), error(t.toast));
        EXPECT_FALSE(c->isLoading.peek());
        bx::remove<GenericOtpController>(QStringLiteral("otp_test"));
    }
}

TEST_F(OtpControllerTest, EditAndCancelBringBackTheVerifiedValues)
{
    auto* c = makeOtp();
    c->loadExistingData(QStringLiteral("+91"), QStringLiteral("ravi@example.com"), true, QStringLiteral("41"), QStringLiteral("9876543210"), true,
                        QStringLiteral("Ravi"));
    c->editMobileNumber();
    EXPECT_TRUE(c->isEditingMobile.peek());
    EXPECT_FALSE(c->isMobileVerified.peek());
    c->mobileController->setText(QStringLiteral("9123456780"));
    c->phoneOtpController->setText(QStringLiteral("12"));
    c->cancelEditMobile();
    EXPECT_EQ(c->mobileController->text(), "9876543210");
    EXPECT_TRUE(c->isMobileVerified.peek());
    EXPECT_FALSE(c->isEditingMobile.peek());
    EXPECT_TRUE(c->phoneOtpController->text().isEmpty());

    c->editEmail();
    c->emailController->setText(QStringLiteral("other@example.com"));
    c->cancelEditEmail();
    EXPECT_EQ(c->emailController->text(), "ravi@example.com");
    EXPECT_EQ(c->nameController->text(), "Ravi");
    EXPECT_TRUE(c->isEmailVerified.peek());

    // A number longer than the country's rule is cut to it.
    c->editMobileNumber();
    c->mobileController->setText(QStringLiteral("98765432101234"));
    c->onMobileTyped(c->mobileController->text());
    EXPECT_EQ(c->mobileController->text(), "9876543210");
}

TEST_F(OtpControllerTest, LoadedDataAndTheResetKeepWhatTheyShould)
{
    auto* c = makeOtp();
    c->loadExistingData(QStringLiteral("+91"), QStringLiteral("ravi@example.com"), false, QStringLiteral("41"), QStringLiteral("9876543210"), true,
                        QString());
    EXPECT_TRUE(c->isMobileVerified.peek());
    EXPECT_TRUE(c->showNameEmailSection.peek());
    EXPECT_FALSE(c->isEmailVerified.peek());
    EXPECT_EQ(c->userId.peek(), "41");

    c->selectedCountry.set(CountryCodeHelper::getCountryFromCode(QStringLiteral("+44")));
    c->resetAll();
    EXPECT_EQ(c->selectedCountry.peek()->callingCode, "+44");
    EXPECT_TRUE(c->mobileController->text().isEmpty());
    EXPECT_TRUE(c->userId.peek().isEmpty());
    EXPECT_TRUE(c->showMobileSection.peek());
    EXPECT_FALSE(c->isMobileVerified.peek());
    EXPECT_FALSE(c->showNameEmailSection.peek());
}

TEST_F(OtpControllerTest, OneVerificationAtATime)
{
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "verify_phone", FakeReply::json(reply({{"user_id", 41}})).heldBy(gate));
    auto* c = codeSent();
    c->phoneOtpController->setText(QStringLiteral("1234"));
    bx::startDetached([](GenericOtpController* c) -> QCoro::Task<void> { co_await c->verifyMobileOtp(nullptr); }(c), QStringLiteral("first"));
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("verify_phone").size() == 1; }));
    EXPECT_TRUE(c->isLoading.peek());
    // The fourth character typed again while the first check runs.
    EXPECT_FALSE(verifyMobile(c));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(server.requestsTo("verify_phone").size(), 1u);
    EXPECT_TRUE(c->isMobileVerified.peek());
}

TEST_F(OtpControllerTest, AReplyAfterItsViewHasGoneOnlyLowersTheBusyFlag)
{
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "verify_phone", FakeReply::json(reply({{"user_id", 41}})).heldBy(gate));
    auto* c = codeSent();
    c->phoneOtpController->setText(QStringLiteral("1234"));
    auto* view = new QWidget;
    bx::startDetached([](GenericOtpController* c, QWidget* view) -> QCoro::Task<void> { co_await c->verifyMobileOtp(view); }(c, view),
                      QStringLiteral("verify"));
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("verify_phone").size() == 1; }));
    delete view;
    const size_t before = toasts.toasts.size();
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_FALSE(c->isMobileVerified.peek());
    EXPECT_TRUE(callLog->empty());
    EXPECT_EQ(toasts.toasts.size(), before);
}

} // namespace
