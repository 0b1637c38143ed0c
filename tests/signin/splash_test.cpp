// The splash's decision from the stored values, its maintenance check with a time limit, and
// the run's one analytics event.

#include "app/screens/splash/controller/splash_controller.h"
#include "app/screens/splash/splash_screen.h"
#include "app/core/constants.h"
#include "platform/analytics/app_events_client.h"
#include "tests/signin/signin_test_support.h"

using namespace signin_test;
using namespace bx::test;

namespace {

// Stands in for the analytics client while it lives. The exception is thrown inside a coroutine,
// so it reaches the splash when the task is awaited and not from the call itself.
class CountingEvents final : public bx::AppEventsClient {
public:
    CountingEvents() { bx::AppEventsClient::setInstance(this); }
    ~CountingEvents() override { bx::AppEventsClient::setInstance(nullptr); }
    QCoro::Task<void> logEvent(QString name) override
    {
        // Recorded before the possible throw, so a failed attempt counts as well.
        names << name;
        if (fails)
            throw std::runtime_error("no analytics");
        co_return;
    }
    QStringList names;
    bool fails = false;
};

class SplashTest : public SignInTest {
protected:
    void SetUp() override
    {
        SignInTest::SetUp();
        // The flag outlives a single splash, so without this reset an earlier test that sent the
        // event would keep this one from sending it.
        SplashScreen::resetAppEventSent();
    }
    void TearDown() override
    {
        // The splash goes before the base class resets the registry and the services, so no page
        // is left on screen while they change.
        host.reset();
        feature_test::flushDeletes();
        SignInTest::TearDown();
    }

    // Shows a splash and lets its start delay pass.
    SplashScreen* start()
    {
        // Calling start() again replaces the previous host. The tests that do so reset it and
        // flush first, so the old splash is gone before the new one is shown.
        host = std::make_unique<feature_test::ScreenHost>(QSize(900, 700));
        auto* splash = static_cast<SplashScreen*>(host->push([] { return new SplashScreen; }, QStringLiteral("/")));
        // Events run before the clock moves so that the splash can begin its delay; they run again
        // afterwards to carry out what the delay released.
        QCoreApplication::processEvents();
        clock.clock.advance(SplashScreen::kStartDelayMs);
        QCoreApplication::processEvents();
        return splash;
    }

    std::unique_ptr<feature_test::ScreenHost> host;
    CountingEvents events;
};

} // namespace

// Needs no fixture: decide() is called with the stored values alone and hands back a route and two
// flags.
TEST(SplashDecision, TheFirstMatchingRuleWins)
{
    using S = SplashController::Stored;
    // With two ones, a known role opens its home and stores the login. An unknown role such as
    // "admin" opens the selection with the referral code. With no role, either the bool or the
    // token is enough for the selection, and without both it is the sign-in. The last two rows fix
    // the order of the numbers: {1, 2} gives "/login", {2, 1} gives "/selection".
    const struct {
        S stored;
        const char* route;
        bool referral;
        bool storesLoggedIn;
    } cases[] = {
        {S{}, "/login", false, false},
        {S{1, 0, "", false, ""}, "/garageemail", false, false},
        {S{1, 1, "garage", false, ""}, "/garage", false, true},
        {S{1, 1, "shop_employee", true, "t"}, "/shopEmployee", false, true},
        {S{1, 1, "admin", false, ""}, "/selection", true, false},
        {S{1, 1, "", false, ""}, "/login", false, false},
        {S{1, 1, "", false, "t"}, "/selection", true, false},
        {S{1, 1, "", true, ""}, "/selection", true, false},
        {S{1, 2, "", false, ""}, "/login", false, false},
        {S{2, 1, "", false, ""}, "/selection", true, false},
    };
    for (const auto& c : cases) {
        const SplashController::Decision d = SplashController::decide(c.stored);
        EXPECT_EQ(d.route, QString::fromLatin1(c.route)) << c.route;
        EXPECT_EQ(d.carriesReferral, c.referral) << c.route;
        EXPECT_EQ(d.storesLoggedIn, c.storesLoggedIn) << c.route;
    }
}

TEST_F(SplashTest, AFreshStoreOpensTheSignIn)
{
    start();
    ASSERT_TRUE(waitUntil([this] { return !navigation.steps.empty(); }));
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"offAll", "/login"}}));
    EXPECT_EQ(events.names, QStringList{"SplashScreenView"});
    EXPECT_TRUE(SplashScreen::appEventSent());
}

TEST_F(SplashTest, AStoredRoleWithBlanksOpensItsHomeAndMarksTheSession)
{
    run(store().setInt(StoreKeys::kVerifySms, 1));
    run(store().setInt(StoreKeys::kVerifyEmail, 1));
    // The blanks and the capital are deliberate: the stored text has to be trimmed and lowercased
    // before it matches "garage".
    run(store().setString(StoreKeys::kSelectedLoginType, " Garage "));
    run(store().setString(StoreKeys::kAccessToken, "tok"));
    start();
    ASSERT_TRUE(waitUntil([this] { return !navigation.steps.empty(); }));
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"offAll", "/garage"}}));
    // The decision's storesLoggedIn flag has to reach the store, not just the route.
    EXPECT_EQ(store().getBool(StoreKeys::kIsLoggedIn), true);
}

TEST_F(SplashTest, AnUnknownRoleOpensTheSelectionWithTheReferralCode)
{
    run(store().setInt(StoreKeys::kVerifySms, 1));
    run(store().setInt(StoreKeys::kVerifyEmail, 1));
    run(store().setString(StoreKeys::kSelectedLoginType, "admin"));
    run(store().setString(StoreKeys::kReferralLink, "MYCODE"));
    start();
    ASSERT_TRUE(waitUntil([this] { return !navigation.steps.empty(); }));
    ASSERT_EQ(navigation.steps.size(), 1u);
    EXPECT_EQ(navigation.steps[0], (NavigationStep{"offAll", "/selection"}));
    // Compared on its own because the equality of steps ignores the arguments.
    EXPECT_EQ(navigation.steps[0].arguments.toString(), "MYCODE");
    // The key must be absent, which is stricter than being false: this route does not touch the
    // login flag.
    EXPECT_FALSE(store().containsKey(StoreKeys::kIsLoggedIn));
}

TEST_F(SplashTest, MaintenanceOnOpensTheMaintenancePage)
{
    int forced = 0;
    SignInServices::Hooks hooks = SignInServices::defaults();
    // Counts the calls made with `force` set, so the final value of one shows that the splash
    // forces its check. The inner lambda captures nothing, so its coroutine does not depend on a
    // closure that is gone once the call returns.
    hooks.fetchSiteSettings = [&forced](bool force) -> std::optional<QCoro::Task<bool>> {
        forced += force ? 1 : 0;
        return [](void) -> QCoro::Task<bool> { co_return true; }();
    };
    SignInServices::set(hooks);
    // A stored value is present too, yet the maintenance page is the one step expected: the check
    // outranks the decision from the store.
    run(store().setInt(StoreKeys::kVerifySms, 1));
    start();
    ASSERT_TRUE(waitUntil([this] { return !navigation.steps.empty(); }));
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"offAll", "/under_maintenance"}}));
    EXPECT_EQ(forced, 1);
}

TEST_F(SplashTest, ASlowOrFailingSiteSettingsCheckFallsBackToTheStoredValues)
{
    SignInServices::Hooks hooks = SignInServices::defaults();
    hooks.fetchSiteSettings = [](bool) -> std::optional<QCoro::Task<bool>> {
        return [](void) -> QCoro::Task<bool> {
            co_await bx::delay(10'000);
            co_return true;
        }();
    };
    SignInServices::set(hooks);
    start();
    // start() has already used up the start delay, so the limit counts from here. With 100 ms left
    // nothing may open; the next 100 ms reach the limit and the stored values decide.
    clock.clock.advance(SplashScreen::kSiteSettingsLimitMs - 100);
    QCoreApplication::processEvents();
    EXPECT_TRUE(navigation.steps.empty());
    clock.clock.advance(100);
    ASSERT_TRUE(waitUntil([this] { return !navigation.steps.empty(); }));
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"offAll", "/login"}}));
    // The late answer changes nothing.
    clock.clock.advance(10'000);
    QCoreApplication::processEvents();
    EXPECT_EQ(navigation.steps.size(), 1u);

    // Starts over with an empty list and no splash, so the step awaited below can come from the
    // second splash alone.
    navigation.steps.clear();
    host.reset();
    feature_test::flushDeletes();
    hooks.fetchSiteSettings = [](bool) -> std::optional<QCoro::Task<bool>> {
        return [](void) -> QCoro::Task<bool> {
            // The co_return after the throw is never reached, but it makes the lambda a coroutine.
            // The exception is therefore stored in the task and not thrown while the hook is being
            // called.
            throw std::runtime_error("settings down");
            co_return false;
        }();
    };
    SignInServices::set(hooks);
    start();
    ASSERT_TRUE(waitUntil([this] { return !navigation.steps.empty(); }));
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"offAll", "/login"}}));
    EXPECT_EQ(linesWith("Splash site_settings check error: settings down").size(), 1u);
}

TEST_F(SplashTest, AFailingEventIsRetriedByTheNextSplashOnly)
{
    events.fails = true;
    start();
    // Navigation must happen although the event failed: analytics may not hold up the start.
    ASSERT_TRUE(waitUntil([this] { return !navigation.steps.empty(); }));
    EXPECT_FALSE(SplashScreen::appEventSent());
    EXPECT_EQ(linesWith("Facebook SDK disabled").size(), 1u);
    events.fails = false;
    host.reset();
    feature_test::flushDeletes();
    start();
    // The steps are not cleared in this test, so the count of splashes that have navigated is the
    // size to wait for.
    ASSERT_TRUE(waitUntil([this] { return navigation.steps.size() == 2; }));
    EXPECT_TRUE(SplashScreen::appEventSent());
    host.reset();
    feature_test::flushDeletes();
    start();
    ASSERT_TRUE(waitUntil([this] { return navigation.steps.size() == 3; }));
    // Three splashes give two names: the failed attempt and the successful retry. The third finds
    // the flag set and sends nothing.
    EXPECT_EQ(events.names.size(), 2);
}
