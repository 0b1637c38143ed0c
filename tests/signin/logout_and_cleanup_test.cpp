// Sign-out and the one session clean-up: whatever the server answers the session's keys and
// controllers go and "/login" opens; device keys survive; the session-expiry redirect runs
// the same clean-up.

#include "app/api/session_redirect.h"
#include "app/controllers/multiple_logout_controller.h"
#include "app/controllers/referral_controller.h"
#include "app/web/route_screens.h"
#include "app/screens/register/logout/logout_controller.h"
#include "app/core/constants.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/widget/controller/custom_list_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "tests/signin/signin_test_support.h"

using namespace signin_test;
using namespace bx::test;

namespace {

// Sign-out is tested with a real navigation host standing on "/garage" and a store and registry
// filled by signedIn(). The session is then ended through the logout controller, the expiry
// redirect or a direct clean-up, and expectSignedOut() checks the common result. Only the clean-up
// for a sign-in differs: it leaves the route and the referral controller alone.
class LogoutTest : public SignInTest {
protected:
    void SetUp() override
    {
        SignInTest::SetUp();
        // The routes have to be known before the host opens one of them. Placeholder pages are
        // enough, as only the route names are checked.
        bx::Navigation::setRoutes({bx::Route{QStringLiteral("/login"), [](const bx::RouteSettings&) { return AppPages::placeholderPage("/login"); }},
                                   bx::Route{QStringLiteral("/garage"), [](const bx::RouteSettings&) { return AppPages::placeholderPage("/garage"); }}});
        host = std::make_unique<feature_test::ScreenHost>(QSize(900, 700));
        host->open(QStringLiteral("/garage"));
        signedIn();
    }
    void TearDown() override
    {
        // The host goes first, then pending deletions are carried out, and only then are the
        // routes cleared, so no page outlives its route table.
        host.reset();
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        SignInTest::TearDown();
    }

    // Fills the store and the registry as a running session would. It has to be called again after
    // each logout, because the clean-up empties both.
    void signedIn()
    {
        run(store().setString(StoreKeys::kAccessToken, "tok-1"));
        run(store().setBool(StoreKeys::kIsLoggedIn, true));
        // Only the presence of these keys matters, so even the numeric ones get a plain "x".
        for (const char* key : {StoreKeys::kUserId, StoreKeys::kSelectedLoginType, StoreKeys::kSelectedCategoryId, StoreKeys::kSelectedSubCategoryId,
                                StoreKeys::kVerifySms, StoreKeys::kVerifyEmail, StoreKeys::kUsername, StoreKeys::kEmail, StoreKeys::kPhoneNumber,
                                StoreKeys::kCountryCode, StoreKeys::kSelectedBranchId, StoreKeys::kBussinessProfileId, StoreKeys::kRegistrationStep})
            run(store().setString(key, "x"));
        run(store().setString("delivered_edited_41", "1"));
        run(Constants::saveFcmToken(QStringLiteral("push-1")));
        for (const char* key : {StoreKeys::kDeviceId, StoreKeys::kDesktopDeviceId, StoreKeys::kUserLatitude, StoreKeys::kLocationDisclosureAccepted})
            run(store().setString(key, "kept"));
        CustomListController::findOrCreate(true)->businessCategoryList.set({CategoryData{}});
        bx::put(new MultipleLogoutController);
        bx::put(new ReferralController, {}, true);
    }

    // The ASSERT lines end only this method, not the test that called it. A key added to
    // sessionKeys() should also be filled in signedIn(), or its check here passes without proving
    // anything.
    void expectSignedOut()
    {
        // The redirect test does not wait for the clean-up itself, so the new route is awaited
        // before anything else is checked.
        ASSERT_TRUE(waitUntil([] { return bx::Navigation::currentRoute() == QLatin1String("/login"); }));
        EXPECT_EQ(store().getBool(StoreKeys::kIsLoggedIn), false);
        for (const QString& key : SessionCleanup::sessionKeys()) {
            // The login flag is the exception in the list: it is checked above to read false, not
            // to be absent.
            if (key != QLatin1String(StoreKeys::kIsLoggedIn)) {
                EXPECT_FALSE(store().containsKey(key)) << key.toStdString();
            }
        }
        EXPECT_FALSE(store().containsKey("delivered_edited_41"));
        EXPECT_EQ(store().getString(StoreKeys::kFcmToken), "push-1");
        for (const char* key : {StoreKeys::kDeviceId, StoreKeys::kDesktopDeviceId, StoreKeys::kUserLatitude, StoreKeys::kLocationDisclosureAccepted})
            EXPECT_EQ(store().getString(key), "kept") << key;
        EXPECT_FALSE(bx::isRegistered<CustomListController>());
        EXPECT_FALSE(bx::isRegistered<MultipleLogoutController>());
        EXPECT_FALSE(bx::isRegistered<ReferralController>());
        ASSERT_TRUE(waitUntil([] { return bx::Navigation::currentRoute() == QLatin1String("/login"); }));
        // "/login" has to be the only page left, so there is no way back to "/garage".
        EXPECT_FALSE(bx::Navigation::root()->canPop());
    }

    std::unique_ptr<feature_test::ScreenHost> host;
};

} // namespace

TEST_F(LogoutTest, WhateverTheServerSaysTheSessionEndsOnThisMachine)
{
    // A null log line marks the case where nothing needs to be logged. The text for the dropped
    // connection stops after the colon, so the error's own wording is left open.
    const struct {
        FakeReply reply;
        const char* logLine;
    } cases[] = {
        {FakeReply::json(R"({"status":1,"message":"Logged out successfully"})"), nullptr},
        {FakeReply::json(R"({"status":0,"message":"Already out"})"), "Logout API returned status != 1: Already out"},
        {FakeReply::json("{}", 401), "Logout API returned 401, logging out locally"},
        {FakeReply::dropped(), "Error during logout: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine ? c.logLine : "ok");
        log.clear();
        // The previous turn ended on "/login"; without going back, the wait for that route would
        // succeed at once.
        host->open(QStringLiteral("/garage"));
        signedIn();
        server.reply("POST", "logout", c.reply);
        LogoutController* controller = LogoutController::findOrCreate();
        // A QPointer becomes null when its object is destroyed, which makes the deletion visible
        // below.
        QPointer<LogoutController> alive(controller);
        run(controller->logoutUser());
        // The token still reaches the server, so the request has to be built before the clean-up
        // removes it.
        EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer tok-1");
        if (c.logLine) {
            EXPECT_EQ(linesWith(c.logLine).size(), 1u);
        }
        expectSignedOut();
        // Deletions that were put off have to be carried out before the pointer is checked.
        feature_test::flushDeletes();
        // The clean-up takes this controller too.
        EXPECT_FALSE(alive);
    }
    // The toasts are not cleared between turns, so this covers all the cases: a failed logout
    // shows the user nothing.
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(LogoutTest, TheSessionExpiryRedirectRunsTheSameCleanUp)
{
    // The instance set for the tests is taken out so that the redirect really runs. setInstance()
    // returns the one it replaces, and it is put back at the end.
    SessionRedirect* recording = SessionRedirect::setInstance(nullptr);
    SessionRedirect::instance().replaceStackWith(QStringLiteral("/login"));
    expectSignedOut();
    SessionRedirect::setInstance(recording);
}

TEST_F(LogoutTest, AFailingStepIsLoggedAndTheRestRuns)
{
    // The step throws for AccountDeletion only, a reason no other test here uses, so runs with
    // other reasons pass through it unharmed.
    SessionCleanup::addControllerStep(QStringLiteral("test step"), [](SessionCleanup::Reason reason) {
        if (reason == SessionCleanup::Reason::AccountDeletion)
            throw std::runtime_error("boom");
    });
    run(SessionCleanup::run(SessionCleanup::Reason::AccountDeletion));
    // The line is made of the step's name and the exception's text, here "test step" and "boom".
    EXPECT_EQ(linesWith("Error clearing test step on logout: boom").size(), 1u);
    expectSignedOut();
}

TEST_F(LogoutTest, SignInClearsTheLastUserButNavigatesNowhere)
{
    run(SessionCleanup::run(SessionCleanup::Reason::SignIn));
    EXPECT_FALSE(store().containsKey(StoreKeys::kAccessToken));
    EXPECT_FALSE(bx::isRegistered<CustomListController>());
    // The device's referral controller stays through a sign-in.
    EXPECT_TRUE(bx::isRegistered<ReferralController>());
    // expectSignedOut() cannot be used in this test, because it waits for "/login" and a sign-in
    // clean-up stays on the current page.
    EXPECT_EQ(bx::Navigation::currentRoute(), "/garage");
}
