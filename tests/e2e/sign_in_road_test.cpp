// End to end: the stand-in server as its own process, the program's route table, screens and
// controllers headless in this one. A new number signs in with the code the server prints,
// confirms an e-mail address with the second printed code, picks its business kind and lands
// on the role's home, alone on the stack; a sign-out then ends on "/login" with the session
// gone from the store.

#include "tests/e2e/standin_road_fixture.h"

#include "app/screens/register/logout/logout_controller.h"
#include "app/widget/common/normal_button.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QPushButton>

using namespace road_test;

namespace {

// The server process, the empty store, the manual clock and the window helpers come from
// StandinRoadTest. An ASSERT that fails in the body ends the road there, and the fixture's
// TearDown still stops the server.
class SignInRoadTest : public StandinRoadTest {
protected:
    // The SMS page and the mail page are both filled through this one field name, so wait for the
    // page that is meant before calling it.
    void typeCode(const QString& code) { type(QStringLiteral("otpInputField"), code); }
};

} // namespace

TEST_F(SignInRoadTest, ANewNumberSignsUpAndLandsOnItsHome)
{
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    host->open(QStringLiteral("/"));
    // The clock is manual and waitForRoute does not move it, so a pause the start page takes on it
    // ends only through this advance.
    clock.clock.advance(500);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    checkScreen(QStringLiteral("sign-in at 1280"));
    // The window is resized while the page is open, so the check sees a live page laid out anew,
    // not one built narrow.
    host->resize(390, 844);
    checkScreen(QStringLiteral("sign-in after narrowing to 390"));
    host->resize(1280, 800);

    type(QStringLiteral("mobileField"), QStringLiteral("9000000077"));
    click(visible(QStringLiteral("sendOtpButton")));
    // waitForLine drops each line it reads up to the match, so codes must be awaited in the order
    // they are requested. A line ending in "9000000077: 1234" gives "1234"; a timeout gives "",
    // which the size check below catches.
    const QString smsCode = waitForLine(QRegularExpression(QStringLiteral("^OTP for \\+91 9000000077: (\\d{4})$")));
    ASSERT_EQ(smsCode.size(), 4);
    ASSERT_TRUE(waitUntil([this] { return host->visible(QStringLiteral("loginOtpPage")) != nullptr; }, 10000));
    // Asking for a code must not sign anyone in: the key is absent here, not merely false.
    EXPECT_FALSE(Constants::prefs->containsKey(StoreKeys::kIsLoggedIn));
    checkScreen(QStringLiteral("code page at 1280"));
    host->resize(390, 844);
    checkScreen(QStringLiteral("code page after narrowing to 390"));
    host->resize(1280, 800);
    typeCode(smsCode);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garageemail")));
    EXPECT_EQ(Constants::prefs->getBool(StoreKeys::kIsLoggedIn), true);
    // A missing token becomes an empty string, so absent and empty both fail.
    EXPECT_FALSE(Constants::prefs->getString(StoreKeys::kAccessToken).value_or(QString()).isEmpty());

    type(QStringLiteral("usernameField"), QStringLiteral("asha rao"));
    // The spaces around the address are part of the test: the server's line below carries it
    // trimmed, while the store is expected to keep it as typed.
    type(QStringLiteral("emailField"), QStringLiteral(" asha@rao-motors.example "));
    auto* send = visible<NormalButton>(QStringLiteral("sendEmailOtpButton"));
    ASSERT_TRUE(waitUntil([send] { return !send->isBusy(); }, 10000));
    click(send);
    const QString mailCode = waitForLine(QRegularExpression(QStringLiteral("^OTP for asha@rao-motors\\.example: (\\d{4})$")));
    ASSERT_EQ(mailCode.size(), 4);
    ASSERT_TRUE(waitUntil([this] { return host->visible(QStringLiteral("emailOtpPage")) != nullptr; }, 10000));
    typeCode(mailCode);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/selection")));
    EXPECT_EQ(Constants::prefs->getString(StoreKeys::kEmail), " asha@rao-motors.example ");
    EXPECT_EQ(Constants::prefs->getInt(StoreKeys::kVerifyEmail), 1);

    ASSERT_TRUE(waitUntil([this] { return host->allVisible(QStringLiteral("roleCard")).size() == 7; }, 10000));
    QWidget* garage = nullptr;
    // The card is chosen by its key, not its position, and the click goes to the row inside it.
    // With no match the pointer stays null and click() reports the failure.
    for (QWidget* card : host->allVisible(QStringLiteral("roleCard")))
        if (card->property("roleKey").toString() == QLatin1String("1"))
            garage = card->findChild<QWidget*>(QStringLiteral("roleCardRow"));
    click(garage);
    ASSERT_TRUE(waitUntil([this] { return host->allVisible(QStringLiteral("subCategoryChip")).size() == 3; }, 10000));
    click(host->allVisible<QPushButton>(QStringLiteral("subCategoryChip")).at(0));
    ASSERT_TRUE(waitUntil([this] { return host->allVisible(QStringLiteral("serviceChip")).size() == 4; }, 10000));
    // The second chip is picked before the first, and the chips are looked up again for each
    // click, so no pointer is held across a rebuild.
    click(host->allVisible<QPushButton>(QStringLiteral("serviceChip")).at(1));
    click(host->allVisible<QPushButton>(QStringLiteral("serviceChip")).at(0));
    // Handling one event can post others, so several rounds run before the picture is taken.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    saveScreenshot(host.get(), "e2e-selection");
    click(visible(QStringLiteral("submitButton")));

    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // Nothing to pop means the sign-in pages are gone from the stack, so going back cannot reach
    // them.
    EXPECT_FALSE(bx::Navigation::root()->canPop());
    EXPECT_EQ(Constants::prefs->getString(StoreKeys::kSelectedLoginType), "garage");
    EXPECT_EQ(Constants::prefs->getInt(StoreKeys::kSelectedCategoryId), 1);
    EXPECT_EQ(Constants::prefs->getInt(StoreKeys::kSelectedSubCategoryId), 1);

    // The next start goes straight home; signing out ends on the sign-in page.
    bx::startDetached(bx::Navigation::offAllNamed(QStringLiteral("/")), QStringLiteral("restart"));
    QCoreApplication::processEvents();
    clock.clock.advance(500);
    // The route was already "/garage" before the restart, so it proves nothing alone; the start
    // page must also have gone.
    ASSERT_TRUE(waitUntil([this] { return route() == QLatin1String("/garage") && host->visible(QStringLiteral("/")) == nullptr; }, 10000));

    run(LogoutController::findOrCreate()->logoutUser());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    EXPECT_FALSE(Constants::prefs->containsKey(StoreKeys::kAccessToken));
    // Signing out leaves this flag stored as false, unlike the token, whose key is removed.
    EXPECT_EQ(Constants::prefs->getBool(StoreKeys::kIsLoggedIn), false);
    EXPECT_FALSE(Constants::prefs->containsKey(StoreKeys::kVerifySms));
}
