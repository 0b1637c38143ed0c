// SiteSettingsController, the maintenance screen and the essential-API refresh through the fake
// server, on a root navigator over the application's route table.

#include "app/controllers/site_settings_controller.h"
#include "app/pages/app_pages.h"
#include "app/screens/under_maintenance/under_maintenance_screen.h"
#include "app/utils/helper/api_refresh_helper.h"
#include "app/widget/common/normal_button.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <nlohmann/json.hpp>

#include <QGuiApplication>
#include <QLabel>

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;
using namespace std::chrono_literals;
using Lifecycle = SiteSettingsController::AppLifecycleState;

namespace {

// Coroutine parameters live in the frame, unlike the captures of a lambda coroutine.
QCoro::Task<void> awaitInto(QCoro::Task<bool> task, bool* out, bool* done)
{
    *out = co_await std::move(task);
    *done = true;
}

// Builds a complete reply in which just the web switch and the status vary. Both phone switches
// are off, so an active maintenance state in these tests comes from the web value, and 25 is a job
// sheet limit that differs from the 0 set in SetUp().
std::string settingsReply(const ordered_json& web, int status = 1)
{
    return ordered_json{{"status", status},
                        {"message", "Site settings"},
                        {"site_settings",
                         {{"site_name", "Brontivex"},
                          {"max_employee_job_sheet_create", 25},
                          {"app_android_maintenance", "off"},
                          {"app_ios_maintenance", "0"},
                          {"web_maintenance", web}}}}
        .dump();
}

// Runs the real controller and the real route table against the fake server. `host` is created by
// the first showAt(), so a test that never calls it has no window, and stack() must not be used
// before then.
class SiteSettingsTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // These values are static and would carry over from one test to the next. The controller
        // takes its first maintenance flag from them, so they have to be empty before it is
        // created.
        Constants::webMaintenance.clear();
        Constants::appAndroidMaintenance.clear();
        Constants::appIosMaintenance.clear();
        Constants::maxEmployeeJobSheetCreate = 0;
        bx::Navigation::setRoutes(AppPages::routes());
    }
    void TearDown() override
    {
        // Pages go first, then the registry with the controller, each followed by a flush for
        // deferred deletions. The routes are cleared last, when no navigator is left to use them.
        host.reset();
        flushDeletes();
        bx::Registry::instance().reset();
        flushDeletes();
        bx::Navigation::clearRoutes();
        Constants::webMaintenance.clear();
        ApiTest::TearDown();
    }

    // One call covers several fetches: tests here fetch twice on the same scripted reply. A later
    // reply for the same path takes over.
    void serve(const ordered_json& web) { server.reply("POST", "site_settings", FakeReply::json(settingsReply(web))); }

    SiteSettingsController* controller()
    {
        // Creates the controller on the first call and returns the registered one afterwards, so
        // its flag and its last fetch time persist through a test.
        return bx::findOrPut<SiteSettingsController>([] { return new SiteSettingsController; }, {}, true);
    }

    // A window whose root navigator shows `route` alone.
    void showAt(const QString& route)
    {
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(1024, 720));
        // The navigation is started and not awaited; settle() runs the events that put the page in
        // place.
        bx::startDetached(host->navigator->offAllNamed(route), QStringLiteral("open ") + route);
        settle();
    }
    void settle()
    {
        QCoreApplication::processEvents();
        // Needed besides processEvents(), which does not carry out deleteLater() when no event
        // loop is running; replaced pages would otherwise linger.
        flushDeletes();
    }
    QStringList stack() const { return host->navigator->routeStack(); }
    // Counts from the start of the test, so the expected numbers below add up from step to step.
    size_t requests() const { return server.requestsTo("/api/site_settings").size(); }

    std::unique_ptr<ScreenHost> host;
};

} // namespace

TEST(SiteSettingsSwitch, OnlyOnTrueAndOneCountAsOnWhateverTheCaseAndBlanks)
{
    // Outer blanks and case are ignored, so "\t1\n" and " ON " are on. The rest must match in
    // full: "o n" keeps its inner blank and "onn" is too long, and "2" shows that not every
    // nonzero number counts.
    const struct {
        const char* value;
        bool on;
    } cases[] = {
        {"on", true}, {" ON ", true}, {"On", true}, {"true", true}, {"TRUE", true}, {"1", true}, {"\t1\n", true},
        {"", false},  {"off", false}, {"0", false}, {"false", false}, {"yes", false}, {"2", false}, {"o n", false}, {"onn", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SiteSettingsController::normalizeMaintenanceValue(QString::fromLatin1(c.value)), c.on) << '"' << c.value << '"';
}

TEST_F(SiteSettingsTest, MaintenanceOnStoresTheSettingsAndOpensTheMaintenanceScreen)
{
    serve(" ON ");
    showAt("/login");
    EXPECT_TRUE(run(controller()->fetchSiteSettings(true)));
    settle();

    const ReceivedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "{}");
    EXPECT_TRUE(controller()->maintenanceActive.peek());
    // Memory and store keep the text just as the server sent it, blanks included. Normalizing
    // happens when the value is read as a switch, not when it is saved.
    EXPECT_EQ(Constants::webMaintenance, " ON ");
    EXPECT_EQ(Constants::appAndroidMaintenance, "off");
    EXPECT_EQ(Constants::appIosMaintenance, "0");
    EXPECT_EQ(Constants::maxEmployeeJobSheetCreate, 25);
    EXPECT_EQ(store().getString(StoreKeys::kWebMaintenance), QStringLiteral(" ON "));
    EXPECT_EQ(store().getInt(StoreKeys::kMaxEmployeeJobSheetCreate), 25);

    // The screen replaces the whole stack, so there is no earlier page to return to.
    ASSERT_EQ(stack(), QStringList{"/under_maintenance"});
    auto* screen = qobject_cast<UnderMaintenanceScreen*>(host->navigator->currentPage());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(host->visible<QLabel>("maintenanceTitle")->text(), "Under Maintenance");
    EXPECT_EQ(host->visible<QLabel>("maintenanceMessage")->text(), "App is under maintenance. Please try again later.");
    EXPECT_EQ(host->visible<QLabel>("maintenanceDetail")->text(),
              "We are performing system upgrades to improve our service performance and security.");
    auto* button = host->visible<NormalButton>("tryAgainButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->props().text, "Try Again");
    EXPECT_LE(host->visible<QWidget>("maintenanceCard")->width(), UnderMaintenanceScreen::kMaxCardWidth);
    EXPECT_FALSE(linesWith("App is under maintenance! Redirecting").isEmpty());

    // A fetch that confirms it leaves the screen as it is.
    run(controller()->fetchSiteSettings(true));
    settle();
    EXPECT_EQ(requests(), 2u);
    // Compares the page object and not just the route, so a screen rebuilt under the same name
    // would fail here.
    EXPECT_EQ(host->navigator->currentPage(), screen);
    EXPECT_EQ(stack(), QStringList{"/under_maintenance"});

    // The back action does not leave it.
    QTest::keyClick(screen, Qt::Key_Escape);
    settle();
    EXPECT_EQ(host->navigator->currentPage(), screen);
}

TEST_F(SiteSettingsTest, MaintenanceOffLeavesTheMaintenanceScreenForTheSplashAndElsewhereChangesNothing)
{
    serve("off");
    showAt("/under_maintenance");
    // The fetch returns the maintenance flag, not whether the request worked, so false is the
    // right answer to a good reply that says "off".
    EXPECT_FALSE(run(controller()->fetchSiteSettings(true)));
    settle();
    EXPECT_EQ(stack(), QStringList{"/"});
    EXPECT_FALSE(linesWith("Maintenance OFF. Resuming app flow via splash route...").isEmpty());

    showAt("/login");
    QWidget* login = host->navigator->currentPage();
    EXPECT_FALSE(run(controller()->fetchSiteSettings(true)));
    settle();
    // The same fetch result leaves other pages alone: the way to the splash is taken from the
    // maintenance screen, and a user at the sign-in keeps the page object with whatever was typed.
    EXPECT_EQ(host->navigator->currentPage(), login);
    EXPECT_EQ(stack(), QStringList{"/login"});
}

TEST_F(SiteSettingsTest, AResumeWithinFiveMinutesSendsNothingWhileAForcedFetchAlwaysDoes)
{
    serve("0");
    showAt("/login");
    SiteSettingsController* c = controller();
    run(c->fetchSiteSettings(false));
    ASSERT_EQ(requests(), 1u);
    // The test clock moves when it is advanced, so exact equality can be expected.
    ASSERT_EQ(c->lastFetchTime, clock.clock.nowMs());

    // Five minutes are 300,000 ms, so 299,000 ms have passed and the log gives the elapsed time as
    // 0:04:59. The log is cleared to make the count of two exact: one line from the resume, one
    // from the direct call.
    clock.clock.advance(SiteSettingsController::kCooldownMs - 1000);
    log.clear();
    c->didChangeAppLifecycleState(Lifecycle::Resumed);
    EXPECT_FALSE(run(c->fetchSiteSettings(false)));
    EXPECT_EQ(linesWith("SiteSettingsController: within cooldown (0:04:59.000000), returning current status.").size(), 2);
    EXPECT_EQ(requests(), 1u);

    // Being forced, it passes the cooldown, and it also restarts it: the next advance is measured
    // from this fetch.
    run(c->fetchSiteSettings(true));
    EXPECT_EQ(requests(), 2u);
    EXPECT_FALSE(linesWith("Fetching /site_settings (forceRefresh: true)...").isEmpty());

    // Other lifecycle changes fetch nothing; a resume after the cooldown does.
    clock.clock.advance(SiteSettingsController::kCooldownMs);
    for (Lifecycle state : {Lifecycle::Inactive, Lifecycle::Hidden, Lifecycle::Paused, Lifecycle::Detached})
        c->didChangeAppLifecycleState(state);
    EXPECT_FALSE(c->isFetching);
    c->didChangeAppLifecycleState(Lifecycle::Resumed);
    // Set before the reply arrives, because the resume starts the fetch without waiting for it.
    // This is also why the four states above can be checked without a wait.
    EXPECT_TRUE(c->isFetching);
    ASSERT_TRUE(waitUntil([&] { return !c->isFetching; }));
    EXPECT_EQ(requests(), 3u);
}

TEST_F(SiteSettingsTest, AFailedFetchStartsTheCooldownAndKeepsTheSwitchesAsTheyWere)
{
    showAt("/login");
    // Puts "on" into memory and into the store, so both can be checked for staying unchanged after
    // each failure.
    run(Constants::saveWebMaintenance(QStringLiteral("on")));
    SiteSettingsController* c = controller();
    ASSERT_TRUE(c->maintenanceActive.peek()); // from memory at registration

    // The first two rows carry a body that says "off". A controller that read the settings without
    // checking the HTTP code and the status would switch maintenance off, and the loop would
    // notice.
    const struct {
        const char* what;
        std::function<void()> script;
    } failures[] = {
        {"HTTP 500", [&] { server.reply("POST", "site_settings", FakeReply::json(settingsReply("off"), 500)); }},
        {"status 0", [&] { server.reply("POST", "site_settings", FakeReply::json(settingsReply("off", 0))); }},
        {"no settings", [&] { server.reply("POST", "site_settings", FakeReply::json(R"({"status":1,"message":"ok"})")); }},
        {"unreadable", [&] { server.reply("POST", "site_settings", FakeReply::json(R"({"status":"1","site_settings":{}})")); }},
        {"no network", [&] { connectivity.setKinds({bx::ConnectionKind::None}); }},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        f.script();
        // Moves the time by one millisecond so that each row must write its own fetch time;
        // otherwise the value of the previous row would pass.
        clock.clock.advance(1);
        // True although the fetch failed: the result is the flag as it stands, and that is still
        // on.
        EXPECT_TRUE(run(c->fetchSiteSettings(true)));
        EXPECT_EQ(c->lastFetchTime, clock.clock.nowMs());
        EXPECT_FALSE(c->isFetching);
        EXPECT_EQ(Constants::webMaintenance, "on");
        // The failed replies contain "off" for this switch, so an empty value shows that no part
        // of them was taken over.
        EXPECT_EQ(Constants::appAndroidMaintenance, "");
        EXPECT_EQ(store().getString(StoreKeys::kWebMaintenance), QStringLiteral("on"));
        // The switch held in memory still counts: the user goes to the maintenance screen.
        settle();
        EXPECT_EQ(stack(), QStringList{"/under_maintenance"});
        // Undoes the last row's loss of network; for the other rows it changes nothing.
        connectivity.setKinds({bx::ConnectionKind::Wifi});
    }
    const size_t sent = requests();
    // A failure starts the cooldown like a success does, so a resume straight after it sends no
    // request.
    c->didChangeAppLifecycleState(Lifecycle::Resumed);
    EXPECT_FALSE(c->isFetching);
    EXPECT_EQ(requests(), sent);
}

TEST_F(SiteSettingsTest, ASecondFetchWhileOneRunsReturnsTheCurrentFlagAtOnce)
{
    showAt("/login");
    // Holds the reply back until it is opened, which keeps the first fetch running for as long as
    // the test needs.
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "site_settings", FakeReply::json(settingsReply("1")).heldBy(gate));
    SiteSettingsController* c = controller();
    bool first = false;
    bool done = false;
    bx::startDetached(awaitInto(c->fetchSiteSettings(true), &first, &done), QStringLiteral("first fetch"));
    // The second call must not come before the request has reached the server, or it would not
    // prove anything about a fetch in progress.
    ASSERT_TRUE(server.waitForRequests(1));
    // False is the flag before the held reply arrives. The first fetch returns true once that
    // reply, "1", has been read.
    EXPECT_FALSE(run(c->fetchSiteSettings(true)));
    EXPECT_FALSE(linesWith("fetch already in progress, skipping duplicate call.").isEmpty());
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(first);
    EXPECT_EQ(requests(), 1u);
}

TEST_F(SiteSettingsTest, TryAgainPressedTwiceSendsOneRequestAndSaysMaintenanceGoesOn)
{
    serve("on");
    showAt("/login");
    run(controller()->fetchSiteSettings(true));
    settle();
    ASSERT_EQ(stack(), QStringList{"/under_maintenance"});
    auto* screen = qobject_cast<UnderMaintenanceScreen*>(host->navigator->currentPage());
    ASSERT_NE(screen, nullptr);

    const auto gate = std::make_shared<ReplyGate>();
    // Scripted after the screen is open, so the check behind the button is the one that hangs
    // while the further presses are made.
    server.reply("POST", "site_settings", FakeReply::json(settingsReply("on")).heldBy(gate));
    auto* button = screen->tryAgainButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_TRUE(screen->isChecking.peek());
    EXPECT_FALSE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Calls the check directly and so gets past the disabled button: the check itself has to turn
    // away a second run, not just the button.
    bx::startDetached(screen->_checkStatus(), QStringLiteral("third press"));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !screen->isChecking.peek(); }));
    EXPECT_EQ(requests(), 2u); // the first fetch and one check
    EXPECT_TRUE(button->isEnabled());
    const std::optional<Toast> toast = host->toast();
    ASSERT_TRUE(toast.has_value());
    EXPECT_TRUE(toast->text.contains("App is under maintenance. Please try again later.")) << toast->text.toStdString();

    // Once maintenance has ended, the check leads to the splash.
    serve("off");
    // Works because the button was enabled again after the first check; the new reply makes this
    // the third request.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList{"/"}; }));
    EXPECT_EQ(requests(), 3u);
}

TEST_F(SiteSettingsTest, RefreshingEssentialApisGoesThroughTheControllerOrABareRequest)
{
    // No controller: a bare request, then the stored values reach memory.
    serve("true");
    run(ApiRefreshHelper::refreshEssentialApis());
    // SetUp() left 0 here, so 25 can come from the reply alone. The wait is for memory to catch up
    // with the store.
    ASSERT_TRUE(waitUntil([&] { return Constants::maxEmployeeJobSheetCreate == 25; }));
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(Constants::webMaintenance, "true");
    EXPECT_FALSE(linesWith("Essential APIs refreshed successfully").isEmpty());

    // The registered controller's cooldown applies.
    showAt("/login");
    SiteSettingsController* c = controller();
    // The new controller reads "true" left in memory by the bare request, so it starts with
    // maintenance on before any fetch of its own.
    EXPECT_TRUE(c->maintenanceActive.peek());
    run(ApiRefreshHelper::refreshEssentialApis());
    // A controller that has not fetched yet has no cooldown to respect, so this refresh is sent.
    // The next one, at the same clock time, is not.
    EXPECT_EQ(requests(), 2u);
    settle();
    EXPECT_EQ(stack(), QStringList{"/under_maintenance"});
    run(ApiRefreshHelper::refreshEssentialApis());
    EXPECT_EQ(requests(), 2u);

    // A failed request is no failure of the refresh.
    clock.clock.advance(SiteSettingsController::kCooldownMs);
    server.reply("POST", "site_settings", FakeReply::dropped());
    EXPECT_NO_THROW(run(ApiRefreshHelper::refreshEssentialApis()));
    // A lower bound, since a dropped request may reach the server more than once.
    EXPECT_GE(requests(), 3u);
}

TEST_F(SiteSettingsTest, TheRouteTableBuildsTheMaintenanceScreenWithoutASignIn)
{
    showAt("/under_maintenance");
    EXPECT_NE(qobject_cast<UnderMaintenanceScreen*>(host->navigator->currentPage()), nullptr);
    EXPECT_EQ(host->navigator->currentPage()->objectName(), "/under_maintenance");
    EXPECT_TRUE(host->navigator->currentPage()->property("wideLayout").toBool());
    EXPECT_TRUE(host->onScreen(host->visible<QWidget>("tryAgainButton")));
    EXPECT_FALSE(saveScreenshot(host.get(), "site_settings/under_maintenance_wide").isEmpty());

    // A narrow window: the card fits inside it, with the narrow padding.
    host = std::make_unique<ScreenHost>(QSize(420, 760));
    showAt("/under_maintenance");
    EXPECT_FALSE(host->navigator->currentPage()->property("wideLayout").toBool());
    QWidget* card = host->visible<QWidget>("maintenanceCard");
    EXPECT_TRUE(host->onScreen(card));
    EXPECT_LT(card->width(), 420);
    EXPECT_TRUE(host->onScreen(host->visible<QWidget>("tryAgainButton")));
    EXPECT_FALSE(saveScreenshot(host.get(), "site_settings/under_maintenance_narrow").isEmpty());
}

TEST_F(SiteSettingsTest, TheApplicationComingBackAfterAPauseFetchesButAFocusChangeDoesNot)
{
    serve("0");
    showAt("/login");
    SiteSettingsController* c = controller();
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    bx::AppLifecycle& lifecycle = bx::AppLifecycle::instance();
    // Sets a known starting state, so the signals below are judged as changes from the foreground.
    lifecycle.report(bx::AppLifecycleState::Resumed);
    // The window's activation and a focus change are no return to the foreground.
    emit app->applicationStateChanged(Qt::ApplicationActive);
    emit app->applicationStateChanged(Qt::ApplicationInactive);
    emit app->applicationStateChanged(Qt::ApplicationActive);
    // The controller has never fetched, so no cooldown can be what keeps it quiet here: the
    // signals themselves must not count as a resume.
    EXPECT_FALSE(c->isFetching);
    lifecycle.report(bx::AppLifecycleState::Paused);
    EXPECT_FALSE(c->isFetching);
    lifecycle.report(bx::AppLifecycleState::Resumed);
    // The same Resumed report as at the start now fetches, because a pause came in between.
    EXPECT_TRUE(c->isFetching);
    ASSERT_TRUE(waitUntil([&] { return !c->isFetching; }));
    EXPECT_EQ(requests(), 1u);
}
