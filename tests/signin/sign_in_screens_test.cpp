// The sign-in pages offscreen: the code boxes, the two layouts of the page frame, the pages
// driven by keys and clicks against the fake server, the selection's blocks and the
// sign-out confirmation.

#include "app/screens/register/login/controller/login_controller.h"
#include "app/screens/register/login/controller/login_otp_controller.h"
#include "app/screens/register/login/controller/email_controller.h"
#include "app/screens/register/login/email.h"
#include "app/screens/register/login/email_otp.h"
#include "app/screens/register/login/login.h"
#include "app/screens/register/login/login_otp.h"
#include "app/screens/register/logout/logout_controller.h"
#include "app/screens/register/selection/controller/selection_controller.h"
#include "app/screens/register/selection/selection.h"
#include "app/core/constants.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/layout/web_auth_layout.h"
#include "app/widget/otp/custom_otp_input.h"
#include "tests/signin/signin_test_support.h"
#include "tests/support/screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace signin_test;
using namespace bx::test;
using nlohmann::ordered_json;

namespace {

// One size on each side of the frame's breakpoint of 760 px: 1280 gives the desktop layout, 420
// the narrow one.
const QSize kDesktop(1280, 760);
const QSize kNarrow(420, 760);

// Tests build their own host through show(), since the window size differs from test to test.
class ScreensTest : public SignInTest {
protected:
    void TearDown() override
    {
        // The host goes before the base fixture, and the pending deletions run in between, so that
        // no page is destroyed after the server and store it works with.
        host.reset();
        feature_test::flushDeletes();
        SignInTest::TearDown();
    }
    // Puts a page into a new host of the given size and returns it as T. The cast is unchecked, so
    // T must be a type that build() really makes; tests that don't need the page's own type use
    // QWidget. A second call replaces the host, and pointers from the first page are then
    // dangling.
    template<typename T>
    T* show(QSize size, std::function<QWidget*()> build, const QString& name = QStringLiteral("/page"))
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        auto* page = static_cast<T*>(host->push(std::move(build), name));
        // Lets the events of showing and layout run, so that lookups by visibility and clicks by
        // position find the finished page.
        QCoreApplication::processEvents();
        return page;
    }
    // Presses the middle of the widget with real mouse events, so a widget that is disabled does
    // not react as it would to a direct call. A null pointer, such as a failed lookup, is reported
    // as a failure instead of being dereferenced.
    void click(QWidget* w)
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QCoreApplication::processEvents();
    }

    std::unique_ptr<feature_test::ScreenHost> host;
};

} // namespace

// One line edit takes the typing for all four boxes, and their looks follow from the text, the
// focus and the error flag. The test changes these one after another on the same widget, so each
// step starts from the state the last one left.
TEST_F(ScreensTest, TheCodeBoxesFollowTextErrorAndFocus)
{
    // Created before the page so that the input can be given it; it becomes the page's child below
    // and is deleted with it.
    auto* text = new TextEditingController;
    std::vector<QString> changes;
    CustomOtpInput* boxes = nullptr;
    // The builder runs inside show(), so the captured boxes pointer is set by the time show()
    // returns.
    show<QWidget>(kNarrow, [&] {
        auto* page = new QWidget;
        boxes = new CustomOtpInput({.controller = text, .isError = false, .length = 4, .onChanged = [&](const QString& t) { changes.push_back(t); }}, page);
        text->setParent(page);
        boxes->move(20, 20);
        // The bare page has no layout, so the widget has to be given its size by hand.
        boxes->resize(boxes->sizeHint());
        return page;
    });
    boxes->input()->setFocus();
    QCoreApplication::processEvents();
    // With no text the focus marks the first box, where the next character goes; the second keeps
    // the idle border.
    EXPECT_EQ(boxes->boxLook(0), (CustomOtpInput::BoxLook{Qt::white, QColor::fromRgba(CustomOtpInput::kFocusColor), 2}));
    EXPECT_EQ(boxes->boxLook(1).border, QColor::fromRgba(CustomOtpInput::kIdleBorder));

    // The letter is dropped and the digits around it stay: "12a3" becomes "123".
    QTest::keyClicks(boxes->input(), QStringLiteral("12a3"));
    EXPECT_EQ(text->text(), "123");
    QTest::keyClicks(boxes->input(), QStringLiteral("4"));
    EXPECT_EQ(text->text(), "1234");
    EXPECT_EQ(changes.back(), "1234");
    // The full code must be reported once: a page that confirms on the fourth digit would
    // otherwise send it twice.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), QStringLiteral("1234")), 1);
    // The fourth character gives up the focus.
    EXPECT_FALSE(boxes->input()->hasFocus());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boxes->boxLook(i), (CustomOtpInput::BoxLook{QColor::fromRgba(CustomOtpInput::kFilledFill), QColor::fromRgba(CustomOtpInput::kValidColor), 1.5}));
    // The error colour takes the place of the valid one on the border of boxes that are already
    // filled.
    boxes->setError(true);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boxes->boxLook(i).border, QColor::fromRgba(CustomOtpInput::kErrorColor));

    // A longer text from outside keeps its first four characters.
    text->setText(QStringLiteral("987654"));
    // The cut text is written back to the controller as well, so both sides agree on "9876".
    EXPECT_EQ(text->text(), "9876");
    EXPECT_EQ(boxes->input()->text(), "9876");
}

// The frame gets two builders, one for the form beside the brand panel and one for the full page,
// and the label's text tells which was used. The widths 759 and 760 fix the breakpoint as
// inclusive.
TEST_F(ScreensTest, TheFrameShowsTheBrandPanelFrom760Pixels)
{
    for (const int width : {759, 760}) {
        auto* frame = show<WebAuthLayout>(QSize(width, 700), [] {
            return new WebAuthLayout([] { return new QLabel(QStringLiteral("form")); }, [] { return new QLabel(QStringLiteral("page")); });
        });
        ASSERT_TRUE(frame->content());
        EXPECT_EQ(frame->isDesktopLayout(), width >= 760) << width;
        EXPECT_EQ(static_cast<QLabel*>(frame->content())->text(), width >= 760 ? "form" : "page");
        EXPECT_EQ(host->visible(QStringLiteral("webAuthLeftPanel")) != nullptr, width >= 760);
    }
}

TEST_F(ScreensTest, TheSignInPageSendsTheTypedNumber)
{
    // The country code is stored before the page is built, so that the page finds it when it picks
    // its country.
    run(store().setString(StoreKeys::kCountryCode, "+91"));
    server.reply("POST", "step1", FakeReply::json(R"({"status":1,"message":"OTP sent","user_id":9})"));
    auto* login = show<Login>(kDesktop, [] { return new Login; }, QStringLiteral("/login"));
    // The country arrives after the page is built, and the request carries its code, so nothing is
    // sent before it is there.
    ASSERT_TRUE(waitUntil([login] { return login->controller()->selectedCountry.peek().has_value(); }));
    auto* opened = host->visible<BorderMobileTextField>(QStringLiteral("mobileField"));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(waitUntil([opened] { return opened->input()->hasFocus(); })) << "the page opens ready for the number";
    auto* send = host->visible<NormalButton>(QStringLiteral("sendOtpButton"));
    // Nothing is typed yet: the press has to end in the error text under the field and must not
    // reach the server.
    click(send);
    ASSERT_TRUE(waitUntil([this] { return host->visible(QStringLiteral("mobileErrorText")) != nullptr; }));
    EXPECT_TRUE(server.requests().empty());

    auto* field = host->visible<BorderMobileTextField>(QStringLiteral("mobileField"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->props().hint, "Enter 10 digit number");
    auto* input = qobject_cast<QLineEdit*>(field->input());
    ASSERT_TRUE(input);
    input->setFocus();
    // Ten digits with a letter in the middle: the "x" is dropped and does not use up one of the
    // ten places, so the last 0 still fits.
    QTest::keyClicks(input, QStringLiteral("98765x43210"));
    EXPECT_EQ(login->controller()->mobileController->text(), "9876543210");
    click(send);
    ASSERT_TRUE(server.waitForRequests(1));
    // The request reaches the server before its reply is handled, so the navigation needs a wait
    // of its own.
    ASSERT_TRUE(waitUntil([this] { return !navigation.steps.empty(); }));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"phoneno", "9876543210"}, {"countryCode", "+91"}}));
    // The step joins the reply's user_id with the country code and number, which the code page
    // needs to verify and resend.
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"loginOtp", "9|+91|9876543210"}}));
    saveScreenshot(host.get(), "signin-login-desktop");
}

// Enter in the number sends the code, at both widths; Tab to "Send OTP" and Enter sends it too.
TEST_F(ScreensTest, EnterInTheNumberOrOnSendOtpSendsTheCode)
{
    run(store().setString(StoreKeys::kCountryCode, "+91"));
    server.reply("POST", "step1", FakeReply::json(R"({"status":1,"message":"OTP sent","user_id":9})"));
    for (const QSize size : {kDesktop, kNarrow}) {
        SCOPED_TRACE(size.width());
        // Requests and steps of the first size would satisfy the waits of the second, so both
        // records start empty in each round.
        server.clearRequests();
        navigation.steps.clear();
        auto* login = show<Login>(size, [] { return new Login; }, QStringLiteral("/login"));
        ASSERT_TRUE(waitUntil([login] { return login->controller()->selectedCountry.peek().has_value(); }));
        auto* field = host->visible<BorderMobileTextField>(QStringLiteral("mobileField"));
        ASSERT_TRUE(field);
        auto* input = qobject_cast<QLineEdit*>(field->input());
        ASSERT_TRUE(input);
        ASSERT_TRUE(waitUntil([input] { return input->hasFocus(); }));
        // The first Enter needs an empty number, whatever the round before has left behind.
        login->controller()->mobileController->setText(QString());

        // An empty number: Enter runs the same check as the button, and sends nothing.
        QTest::keyClick(input, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([this] { return host->visible(QStringLiteral("mobileErrorText")) != nullptr; }));
        EXPECT_TRUE(server.requests().empty());

        input->setFocus();
        QTest::keyClicks(input, QStringLiteral("9876543210"));
        QTest::keyClick(input, Qt::Key_Return);
        ASSERT_TRUE(server.waitForRequests(1));
        ASSERT_TRUE(waitUntil([this] { return !navigation.steps.empty(); }));
        EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"phoneno", "9876543210"}, {"countryCode", "+91"}}));

        // The button reached with Tab answers Enter.
        ASSERT_TRUE(waitUntil([login] { return !login->controller()->isLoading.peek(); }));
        // Cleared once the first send has finished, so that the one request awaited below can come
        // from the button alone.
        server.clearRequests();
        auto* send = host->visible<NormalButton>(QStringLiteral("sendOtpButton"));
        ASSERT_TRUE(send);
        input->setFocus();
        // Tab is pressed on whatever has the focus at the time, at most six times, so a broken tab
        // order ends in the assertion below and not in an endless loop.
        for (int i = 0; i < 6 && QApplication::focusWidget() != send; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), send) << "Tab reaches Send OTP";
        QTest::keyClick(send, Qt::Key_Return);
        ASSERT_TRUE(server.waitForRequests(1));
        EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"phoneno", "9876543210"}, {"countryCode", "+91"}}));
        // The reply is awaited before the page goes, so that it does not arrive in the middle of
        // the page's destruction or in the next round.
        ASSERT_TRUE(waitUntil([login] { return !login->controller()->isLoading.peek(); }));
        // show() would build the next host while this one still exists. Dropping it first, with
        // its pending deletions, keeps two sign-in pages from living side by side.
        host.reset();
        feature_test::flushDeletes();
    }
}

// The e-mail page: Enter in its last field sends the code as "Send OTP" does.
TEST_F(ScreensTest, EnterInTheEmailSendsTheCode)
{
    server.reply("POST", "step2", FakeReply::json(R"({"status":1,"message":"OTP sent to your email address"})"));
    auto* page = show<Email>(kDesktop, [] { return new Email; }, QStringLiteral("/email"));
    // The registration step the page asks for first holds the send until it is answered.
    ASSERT_TRUE(waitUntil([page] { return !page->controller()->isSending.peek(); }));
    // The fields are looked up after the send is free again; an Enter pressed before that would be
    // held back.
    auto* name = host->visible<BorderTextField>(QStringLiteral("usernameField"));
    auto* email = host->visible<BorderTextField>(QStringLiteral("emailField"));
    ASSERT_TRUE(name && email);
    auto* nameInput = qobject_cast<QLineEdit*>(name->input());
    auto* emailInput = qobject_cast<QLineEdit*>(email->input());
    ASSERT_TRUE(nameInput && emailInput);
    nameInput->setFocus();
    QTest::keyClicks(nameInput, QStringLiteral("Asha"));
    QTest::keyClick(nameInput, Qt::Key_Return);
    // Looks at step2 alone, because the page has already sent its registration step request and
    // the list of all requests is not empty.
    EXPECT_TRUE(server.requestsTo("/api/step2").empty()) << "Enter in the name moves on";
    emailInput->setFocus();
    QTest::keyClicks(emailInput, QStringLiteral("asha@example.com"));
    QTest::keyClick(emailInput, Qt::Key_Return);
    // Waits for a request to step2 itself instead of a number of requests, which the registration
    // step would throw off.
    ASSERT_TRUE(waitUntil([this] { return !server.requestsTo("/api/step2").empty(); }));
    const auto sent = server.requestsTo("/api/step2").front().json();
    EXPECT_EQ(sent["email"], "asha@example.com");
    EXPECT_EQ(sent["username"], "Asha");
}

// Uses the fixture's clock, so the countdown of thirty seconds takes no real time, and a refused
// code, so that the page stays where it is.
TEST_F(ScreensTest, TheCodePageConfirmsOnTheFourthDigitAndCountsDown)
{
    server.reply("POST", "verifyphone", FakeReply::json(R"({"status":0,"message":"Invalid OTP"})"));
    auto* page = show<LoginOtp>(kNarrow, [] { return new LoginOtp("9", "+91", "9876543210"); });
    auto* countdown = host->visible<QLabel>(QStringLiteral("resendCountdown"));
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->text(), "Resend OTP in 30s");
    // Thirty seconds bring the label to 0s and it is still shown; the link takes its place one
    // second later, after 31 in all.
    clock.clock.advance(30'000);
    EXPECT_EQ(countdown->text(), "Resend OTP in 0s");
    clock.clock.advance(1'000);
    // The label's text changes while the clock advances, but the swap to the link is checked after
    // the events have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(host->visible(QStringLiteral("resendOtpLink")));

    auto* input = host->findChild<QLineEdit*>(QStringLiteral("otpInputField"));
    ASSERT_TRUE(input);
    EXPECT_TRUE(waitUntil([input] { return input->hasFocus(); })) << "the page opens ready for the code";
    // No button is pressed: the fourth digit alone sends the code.
    QTest::keyClicks(input, QStringLiteral("4821"));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.lastRequest().json()["otp"], "4821");
    // The refusal has to be handled before the picture is taken and the page is torn down.
    ASSERT_TRUE(waitUntil([page] { return !page->controller()->isLoading.peek(); }));
    saveScreenshot(host.get(), "signin-otp-narrow");
}

// Follows the page from the bare cards to the save: no button before a card is chosen, then an
// error in the block without a choice, then a submit that goes through once the choice is made.
TEST_F(ScreensTest, TheSelectionShowsSubmitOnceACardIsChosenAndMarksTheMissingChoice)
{
    server.reply("POST", "categorylist", FakeReply::json(R"({"status":1,"data":[{"id":1,"name":"Garage Owner"},{"id":2,"name":"Shop Owner"}]})"));
    server.reply("POST", "user_registration_step", FakeReply::json(R"({"status":1,"registration_step":"2"})"));
    server.reply("POST", "sub_categorylist", FakeReply::json(R"({"status":1,"data":[{"id":11,"name":"Car Garage"},{"id":12,"name":"Bike Garage"}]})"));
    auto* page = show<Selection>(kNarrow, [] { return new Selection; }, QStringLiteral("/selection"));
    ASSERT_TRUE(waitUntil([this] { return host->allVisible(QStringLiteral("roleCard")).size() == 2; }));
    EXPECT_FALSE(host->visible(QStringLiteral("submitButton")));

    click(host->allVisible(QStringLiteral("roleCardRow")).at(0));
    ASSERT_TRUE(waitUntil([this] { return host->allVisible(QStringLiteral("subCategoryChip")).size() == 2; }));
    // The button exists from the moment a card is chosen, even while the sub-category is missing,
    // so the page can mark what is missing when it is pressed.
    auto* submit = host->visible<NormalButton>(QStringLiteral("submitButton"));
    ASSERT_TRUE(submit);
    click(submit);
    ASSERT_TRUE(waitUntil([this] { return host->visible(QStringLiteral("blockErrorText")) != nullptr; }));
    EXPECT_TRUE(page->controller()->subCategoryError.peek());
    // The error must come from the page's own check; a request to step3 would mean that an
    // incomplete choice was sent.
    EXPECT_TRUE(server.requestsTo("/api/step3").empty());
    saveScreenshot(host.get(), "signin-selection-error");

    // Set before the chip is clicked, since the click loads the services. An empty list means that
    // no service has to be chosen, so the submit below passes the check.
    server.reply("POST", "register_servicelist", FakeReply::json(R"({"status":1,"data":[]})"));
    click(host->allVisible<QPushButton>(QStringLiteral("subCategoryChip")).at(1));
    EXPECT_FALSE(page->controller()->subCategoryError.peek());
    // Submitting waits for the service list, because the check depends on whether there are
    // services to choose from.
    ASSERT_TRUE(waitUntil([page] { return !page->controller()->isListLoading.peek(); }));
    server.reply("POST", "step3", FakeReply::json(R"({"status":1,"login_type":"garage"})"));
    click(host->visible<NormalButton>(QStringLiteral("submitButton")));
    ASSERT_TRUE(waitUntil([this] { return !navigation.steps.empty(); }));
    // The second chip was clicked, so 12 and not the first entry's 11 shows that the click's
    // position decides.
    EXPECT_EQ(server.lastRequest().json()["sub_category_id"], "12");
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"offAll", "/garage"}}));
}

TEST_F(ScreensTest, CancelInTheSignOutConfirmationChangesNothing)
{
    run(store().setString(StoreKeys::kAccessToken, "tok-1"));
    run(store().setBool(StoreKeys::kIsLoggedIn, true));
    // An empty page is enough here, as the dialog needs a host to open over and nothing from the
    // page below it.
    show<QWidget>(kDesktop, [] { return new QWidget; });
    LogoutController* controller = LogoutController::findOrCreate();
    controller->showLogoutDialog();
    ASSERT_TRUE(waitUntil([this] { return host->findChild<CustomLogoutDialog*>() != nullptr; }));
    auto* dialog = host->findChild<CustomLogoutDialog*>();
    click(dialog->cancelButton());
    // The closed dialog is deleted later, not at once, so each try runs the pending deletions
    // before it looks again.
    ASSERT_TRUE(waitUntil([this] {
        feature_test::flushDeletes();
        return host->findChild<CustomLogoutDialog*>() == nullptr;
    }));
    // Cancelling must leave both sides untouched: no logout request to the server, and the token
    // and the signed-in flag still in the store.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(store().getString(StoreKeys::kAccessToken), "tok-1");
    EXPECT_EQ(store().getBool(StoreKeys::kIsLoggedIn), true);
}

// The refusal's toast on the code page of a phone-wide window leaves "Verify OTP" in sight and
// pressable: it sits above the button, not over it.
TEST_F(ScreensTest, TheRefusalToastOnThePhoneWideCodePageLeavesVerifyPressable)
{
    server.reply("POST", "verifyphone", FakeReply::json(R"({"status":0,"message":"Invalid OTP"})"));
    auto* page = show<LoginOtp>(QSize(390, 844), [] { return new LoginOtp("9", "+91", "9876543210"); });
    auto* input = host->findChild<QLineEdit*>(QStringLiteral("otpInputField"));
    ASSERT_TRUE(input);
    ASSERT_TRUE(waitUntil([input] { return input->hasFocus(); }));
    QTest::keyClicks(input, QStringLiteral("4821"));
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitUntil([page] { return !page->controller()->isLoading.peek(); }));
    // The toast may appear after the loading flag is down, so it has a wait of its own before its
    // text and place are read.
    ASSERT_TRUE(waitUntil([this] { return host->toast().has_value(); }));
    // The toast's text is the server's message (the refusal's toast rule).
    EXPECT_EQ(host->toast()->text, "Invalid OTP");

    // The lookup by name also returns toast widgets that are hidden, so the visible one is picked
    // for the measurements.
    QWidget* toast = nullptr;
    for (QWidget* w : host->findChildren<QWidget*>(QStringLiteral("modernToast")))
        if (w->isVisible())
            toast = w;
    ASSERT_TRUE(toast);
    auto* verify = host->visible<NormalButton>(QStringLiteral("verifyOtpButton"));
    ASSERT_TRUE(verify);
    // Button and toast have different parents; both rectangles are moved into the host's
    // coordinates, or comparing them would mean nothing.
    const QRect button(verify->mapTo(host.get(), QPoint(0, 0)), verify->size());
    const QRect box(toast->mapTo(host.get(), QPoint(0, 0)), toast->size());
    EXPECT_FALSE(box.intersects(button)) << "toast " << box.y() << "+" << box.height() << ", button " << button.y() << "+" << button.height();
    EXPECT_TRUE(host->rect().contains(box));
    // The toast spans the window less 32 px, so 358 of 390. At nearly full width it cannot pass
    // beside the button, which is why its height on the page matters.
    EXPECT_EQ(box.width(), 390 - 32);
    // What the pointer reaches at the button's centre is the button.
    QWidget* hit = host->childAt(host->mapFromGlobal(verify->mapToGlobal(verify->rect().center())));
    // The hit may be a child inside the button, such as its label, which counts as the button too.
    // Anything else lying on top is named in the message.
    EXPECT_TRUE(hit == verify || verify->isAncestorOf(hit)) << (hit ? hit->objectName().toStdString() : "nothing");
    // A press runs the check again: nothing is sent for the three digits left after a backspace.
    input->setFocus();
    // Takes "4821" down to "482", a code too short to be sent.
    QTest::keyClick(input, Qt::Key_Backspace);
    const auto sent = server.requests().size();
    // The refusal may have left the flag up. Lowered here, it can be up again below because the
    // press ran the check, and for no earlier reason.
    page->controller()->otpError.set(false);
    click(verify);
    QCoreApplication::processEvents();
    // The count is compared with the one taken before the press, as the refused code has already
    // made a request.
    EXPECT_EQ(server.requests().size(), sent);
    EXPECT_TRUE(page->controller()->otpError.peek()) << "the press reached the button and marked the short code";
    EXPECT_FALSE(saveScreenshot(host.get(), "signin-otp-toast-390").isEmpty());
}

// Crossing the breakpoint builds the page anew; the number stays typed and focused.
TEST_F(ScreensTest, TheNumberKeepsTheFocusWhenTheSignInPageChangesLayout)
{
    run(store().setString(StoreKeys::kCountryCode, "+91"));
    auto* login = show<Login>(kDesktop, [] { return new Login; }, QStringLiteral("/login"));
    ASSERT_TRUE(waitUntil([login] { return login->controller()->selectedCountry.peek().has_value(); }));
    auto* field = host->visible<BorderMobileTextField>(QStringLiteral("mobileField"));
    ASSERT_TRUE(field);
    auto* input = qobject_cast<QLineEdit*>(field->input());
    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("98765"));
    // Both steps cross the breakpoint of 760, first down to the narrow layout and then back, so
    // the number has to survive being carried over twice.
    for (const QSize size : {QSize(390, 844), QSize(1280, 760)}) {
        SCOPED_TRACE(size.width());
        host->resize(size);
        QCoreApplication::processEvents();
        // Deletes the old layout's widgets, so the lookup below finds the new field. The input
        // pointer from before the loop belongs to the old layout and must not be used from here
        // on.
        feature_test::flushDeletes();
        auto* now = host->visible<BorderMobileTextField>(QStringLiteral("mobileField"));
        ASSERT_TRUE(now);
        // The new field must sit in the host's window; a field left without a parent would be a
        // window of its own.
        EXPECT_EQ(static_cast<QWidget*>(now->window()), static_cast<QWidget*>(host.get()));
        EXPECT_TRUE(waitUntil([now] { return now->input()->hasFocus(); })) << "focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        EXPECT_EQ(qobject_cast<QLineEdit*>(now->input())->text(), "98765");
        // The cursor stands behind the five digits, so typing goes on at the end; a rebuilt field
        // with the cursor at 0 would put the next digit in front.
        EXPECT_EQ(qobject_cast<QLineEdit*>(now->input())->cursorPosition(), 5);
    }
}

// On a phone the sign-in page and both code pages keep the same margins: the form fills the
// width less 20 px at each side, up to 450.
TEST_F(ScreensTest, TheNarrowSignInAndCodePagesKeepTheSameMargins)
{
    // The object name of the form to measure and the builder of the page that holds it.
    struct Case {
        const char* form;
        std::function<QWidget*()> build;
    };
    const std::vector<Case> pages{{"loginForm", [] { return new Login; }},
                                  {"loginOtpForm", [] { return new LoginOtp("9", "+91", "9876543210"); }},
                                  {"emailOtpForm", [] { return new EmailOtp("asha", "asha@example.com"); }}};
    // Both widths lie below 760, so the narrow layout is used. At 390 the window sets the form's
    // width, at 700 the limit of 450 does.
    for (const int width : {390, 700}) {
        for (const Case& c : pages) {
            SCOPED_TRACE(std::string(c.form) + " at " + std::to_string(width));
            show<QWidget>(QSize(width, 844), c.build);
            QCoreApplication::processEvents();
            QWidget* form = host->visible(QString::fromLatin1(c.form));
            ASSERT_TRUE(form);
            // Within the page's scrolled holder, which a scroll bar may narrow.
            QWidget* holder = form->parentWidget();
            ASSERT_TRUE(holder);
            // Up to 16 px may go to a scroll bar. A holder narrower than that would mean a margin
            // of its own around the form, which the sums below would hide, as they start from the
            // holder.
            EXPECT_GE(holder->width(), width - 16);
            // A holder of 390 gives min(450, 350) = 350 with the form at x = 20; a holder of 700
            // gives min(450, 660) = 450 at x = 125. With a scroll bar of 16 the first becomes 334,
            // still at 20.
            const int expected = std::min(450, holder->width() - 40);
            EXPECT_EQ(form->width(), expected);
            EXPECT_EQ(form->x(), (holder->width() - expected) / 2);
        }
    }
}
