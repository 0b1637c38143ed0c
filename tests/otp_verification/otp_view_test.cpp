// The verification block offscreen: which parts show in which state, the main button's steps,
// the code boxes that verify on the fourth character, the busy state and the summary card.

#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/otp/custom_otp_input.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_verification_view.h"
#include "tests/otp_verification/otp_test_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace bx::test;
using namespace otp_test;

namespace {

class OtpViewTest : public OtpTest {
protected:
    // Puts the view for `c` into a fresh host, replacing the one from an earlier call, and returns
    // the view found in it. The events are processed before the search so that the page is built
    // and laid out by the time a test looks for its parts.
    GenericOtpVerificationView* show(GenericOtpController* c)
    {
        host = std::make_unique<feature_test::ScreenHost>(QSize(480, 900));
        host->push([c] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addWidget(new GenericOtpVerificationView(c, CountryInitializer{}, page));
            column->addStretch(1);
            return page;
        });
        QCoreApplication::processEvents();
        return host->findChild<GenericOtpVerificationView*>();
    }
    bool shown(const char* name) const { return host->visible(QString::fromLatin1(name)) != nullptr; }
    QString mainLabel(GenericOtpVerificationView* view) const { return view->mainButtonLabel(); }
    // The view works on a raw controller pointer, so the widgets go before the base fixture takes
    // down what it set up.
    void TearDown() override
    {
        host.reset();
        OtpTest::TearDown();
    }

    std::unique_ptr<feature_test::ScreenHost> host;
};

// The two flags passed to loadExistingData decide the layout: the e-mail is not verified and the
// mobile is. The mobile therefore shrinks to a badge, the name and e-mail stay editable, and the
// button starts at its third step, skipping both mobile steps.
TEST_F(OtpViewTest, AVerifiedMobileWithAPendingEmailAsksForTheEmailCode)
{
    auto* c = makeOtp();
    c->loadExistingData(QStringLiteral("+91"), QStringLiteral("ravi@example.com"), false, QStringLiteral("41"), QStringLiteral("9876543210"), true,
                        QStringLiteral("Ravi"));
    auto* view = show(c);
    EXPECT_TRUE(shown("mobileVerifiedBadge"));
    EXPECT_EQ(host->visible<QLabel>(QStringLiteral("mobileVerifiedBadgeValue0"))->text(), "+91 9876543210");
    EXPECT_TRUE(shown("nameField"));
    EXPECT_TRUE(shown("emailField"));
    EXPECT_FALSE(shown("mobileField"));
    EXPECT_EQ(mainLabel(view), "Send Email OTP");
    saveScreenshot(host.get(), QStringLiteral("otp_verification/mobile_verified"));
}

// The e-mail is verified in both cases and only the name differs. An empty name hides the e-mail
// badge, yet it does not bring the main button back, because nothing is left to send or verify.
TEST_F(OtpViewTest, BothVerifiedShowTheBadgesAndNoButton)
{
    const struct {
        const char* name;
        bool emailBadge;
    } cases[] = {{"Ravi", true}, {"", false}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        auto* c = makeOtp();
        c->loadExistingData(QStringLiteral("+91"), QStringLiteral("ravi@example.com"), true, QStringLiteral("41"), QStringLiteral("9876543210"),
                            true, QString::fromLatin1(t.name));
        auto* view = show(c);
        EXPECT_TRUE(shown("mobileVerifiedBadge"));
        EXPECT_EQ(shown("emailVerifiedBadge"), t.emailBadge);
        EXPECT_EQ(view->mainButton(), nullptr);
        if (t.emailBadge)
            saveScreenshot(host.get(), QStringLiteral("otp_verification/both_verified"));
        // The view goes first because it still points at the controller. The controller is then
        // removed under the tag that makeOtp used, so the next case registers a new one and
        // inherits no state from this one.
        host.reset();
        bx::remove<GenericOtpController>(QStringLiteral("otp_test"));
    }
}

// While the number is being changed, the row under the field carries its own cancel and action
// buttons, so the main button disappears even though the e-mail is still unverified. Cancelling
// closes the field and brings the badge back.
TEST_F(OtpViewTest, ThePencilOfTheMobileBadgeOpensTheChange)
{
    auto* c = makeOtp();
    c->loadExistingData(QStringLiteral("+91"), QString(), false, QStringLiteral("41"), QStringLiteral("9876543210"), true, QString());
    auto* view = show(c);
    auto* pencil = host->visible<QAbstractButton>(QStringLiteral("mobileVerifiedBadgeEdit"));
    ASSERT_NE(pencil, nullptr);
    QTest::mouseClick(pencil, Qt::LeftButton);
    EXPECT_TRUE(shown("mobileField"));
    EXPECT_TRUE(shown("mobileCancelUpdateRowCancel"));
    EXPECT_TRUE(shown("mobileCancelUpdateRowAction"));
    EXPECT_EQ(view->mainButton(), nullptr);
    saveScreenshot(host.get(), QStringLiteral("otp_verification/changing_mobile"));
    QTest::mouseClick(host->visible<QWidget>(QStringLiteral("mobileCancelUpdateRowCancel")), Qt::LeftButton);
    EXPECT_TRUE(shown("mobileVerifiedBadge"));
}

// The label follows the controller's state through send mobile, verify mobile, send e-mail and
// verify e-mail. Only the two send steps are pressed here; the two codes verify themselves once
// four characters are in, so the verify labels are read but those buttons are not clicked.
TEST_F(OtpViewTest, TheMainButtonWalksTheFourSteps)
{
    server.reply("POST", "send_resend_otp", FakeReply::json(reply({{"user_id", 41}})));
    server.reply("POST", "verify_phone", FakeReply::json(reply({{"user_id", 41}})));
    server.reply("POST", "send_resend_email_otp", FakeReply::json(reply(ordered_json::object())));
    server.reply("POST", "verify_email", FakeReply::json(reply({{"user_id", 41}})));
    auto* c = makeOtp();
    auto* view = show(c);
    // Looks the button up again for each press, since its presence depends on the step. It then
    // waits for both the loading flag and the requests in flight, because the label may be read
    // only when the reply has been handled. A failed ASSERT leaves just this lambda, not the test.
    const auto press = [&] {
        NormalButton* button = view->mainButton();
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
        QCoreApplication::processEvents();
    };
    EXPECT_EQ(mainLabel(view), "Send Mobile OTP");
    c->mobileController->setText(QStringLiteral("9876543210"));
    press();
    EXPECT_EQ(mainLabel(view), "Verify Mobile OTP");
    EXPECT_TRUE(shown("mobileSummaryCard"));
    EXPECT_EQ(host->visible<QLabel>(QStringLiteral("mobileSummaryCardValue0"))->text(), "+91 9876543210");
    saveScreenshot(host.get(), QStringLiteral("otp_verification/mobile_code"));
    // Setting the text from code counts like typing: the fourth character starts the verification
    // without a press. The wait is for the verified flag, which is raised only after the reply has
    // arrived.
    c->phoneOtpController->setText(QStringLiteral("1234"));
    ASSERT_TRUE(waitUntil([&] { return c->isMobileVerified.peek() && ApiHelper::requestsInFlight() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(mainLabel(view), "Send Email OTP");
    c->nameController->setText(QStringLiteral("Ravi"));
    c->emailController->setText(QStringLiteral("ravi@example.com"));
    press();
    EXPECT_EQ(mainLabel(view), "Verify Email OTP");
    c->emailOtpController->setText(QStringLiteral("5678"));
    ASSERT_TRUE(waitUntil([&] { return c->isEmailVerified.peek() && ApiHelper::requestsInFlight() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->mainButton(), nullptr);
    EXPECT_TRUE(shown("mobileVerifiedBadge"));
    EXPECT_TRUE(shown("emailVerifiedBadge"));
    // One request for each code shows that filling the boxes started the verification once and not
    // a second time.
    EXPECT_EQ(server.requestsTo("verify_phone").size(), 1u);
    EXPECT_EQ(server.requestsTo("verify_email").size(), 1u);
}

// Status 0 in the reply means the code was refused, which turns the boxes to their error colour.
// The keys are sent to the inner line edit so that the test takes the same path as a user typing,
// not a direct change of the controller.
TEST_F(OtpViewTest, TheFourthCharacterVerifiesAndFewerClearTheErrorColour)
{
    server.reply("POST", "verify_phone", FakeReply::json(reply({{"message", "Invalid OTP"}}, 0)));
    auto* c = codeSent();
    show(c);
    auto* boxes = host->visible<CustomOtpInput>(QStringLiteral("mobileOtpInput"));
    ASSERT_NE(boxes, nullptr);
    boxes->input()->setFocus();
    QTest::keyClicks(boxes->input(), QStringLiteral("1234"));
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("verify_phone").size() == 1 && !c->isLoading.peek(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(server.lastRequest().json()["otp"], "1234");
    EXPECT_TRUE(boxes->isError());
    boxes->input()->setFocus();
    // Going back below four characters clears both the controller's error flag and the colour of
    // the boxes, so a corrected code does not start out marked as wrong.
    QTest::keyClick(boxes->input(), Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_FALSE(c->phoneOtpError.peek());
    EXPECT_FALSE(boxes->isError());
}

// A code that is too short is answered by the shake alone. Toasts are looked for in two places,
// the recorder and the host window, and the recorder is compared with its earlier size so that
// only this press counts.
TEST_F(OtpViewTest, ThreeCharactersAndTheButtonShakeItAndSendNothing)
{
    auto* c = codeSent();
    auto* view = show(c);
    c->phoneOtpController->setText(QStringLiteral("123"));
    const size_t before = toasts.toasts.size();
    QTest::mouseClick(view->mainButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The shake follows on the next turn of the clock.
    clock.clock.advance(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->unifiedButtonKey()->isShaking());
    EXPECT_TRUE(server.requestsTo("verify_phone").empty());
    EXPECT_EQ(toasts.toasts.size(), before);
    EXPECT_EQ(host->toast(), std::nullopt);
}

// The gate keeps the reply back, which holds the controller in its loading state for as long as
// the test needs. Without it the reply could arrive before the second click and the test would
// prove nothing.
TEST_F(OtpViewTest, WhileARequestRunsTheButtonsTakeNoTaps)
{
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "send_resend_otp", FakeReply::json(reply({{"user_id", 41}})).heldBy(gate));
    auto* c = makeOtp();
    auto* view = show(c);
    c->mobileController->setText(QStringLiteral("9876543210"));
    NormalButton* button = view->mainButton();
    QTest::mouseClick(button, Qt::LeftButton);
    // The request must have reached the server before the busy state is checked; only then is the
    // first click known to have taken effect.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("send_resend_otp").size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(button->isBusy());
    QTest::mouseClick(button, Qt::LeftButton);
    // Gives a wrongly accepted second click the chance to send its request before the gate opens,
    // so that the final count would show it.
    QCoreApplication::processEvents();
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(server.requestsTo("send_resend_otp").size(), 1u);
}

// With no country chosen the card shows 9876543210 without a prefix. Setting the verified country
// code to +44 then changes it to +44 9876543210 on the view already shown, and no events are
// processed in between, so the label has to follow the value at once.
TEST_F(OtpViewTest, WithoutACountryTheSummaryShowsTheNumberAlone)
{
    auto* c = codeSent();
    c->selectedCountry.set(std::nullopt);
    show(c);
    EXPECT_EQ(host->visible<QLabel>(QStringLiteral("mobileSummaryCardValue0"))->text(), "9876543210");
    c->verifiedCountryCode.set(QStringLiteral("+44"));
    EXPECT_EQ(host->visible<QLabel>(QStringLiteral("mobileSummaryCardValue0"))->text(), "+44 9876543210");
}

} // namespace
