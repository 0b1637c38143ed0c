// GarageAccessController: the access request, push messages turned into a notice, a dialog or
// a local notification, appointment decisions, and the channel that reaches them.

#include "app/accessnotification/garage_access_channel.h"
#include "app/accessnotification/garage_access_controller.h"
#include "app/controllers/site_settings_controller.h"
#include "app/utils/helper/notification_helper.h"
#include "platform/channel/method_channel.h"
#include "tests/business_flows/business_flows_test_support.h"

#include <QAbstractButton>
#include <nlohmann/json.hpp>

using namespace bx::test;
using namespace business_test;
using namespace feature_test;
using namespace role_test;

namespace {

// Writes its calls into a list owned by the test. The helper owns the service itself, so the list
// has to outlive it there.
class RecordingNotifications final : public LocalNotificationService {
public:
    explicit RecordingNotifications(QStringList* shown) : m_shown(shown) {}
    void initialize() override { *m_shown << QStringLiteral("init"); }
    void show(int id, const QString& title, const QString& body, const QString& payload) override
    {
        // Notification ids have to stay within 0 to 999.
        EXPECT_GE(id, 0);
        EXPECT_LT(id, 1000);
        *m_shown << title + QStringLiteral(" | ") + body + QStringLiteral(" | ") + payload;
    }

private:
    QStringList* m_shown;
};

// Runs the controller with a recording notification service, so a test can tell which of the three
// outcomes a message had: notice, dialog or local notification.
class GarageAccessTest : public RoleTest {
protected:
    void SetUp() override
    {
        RoleTest::SetUp();
        NotificationHelper::setLocalNotificationService(std::make_unique<RecordingNotifications>(&notifications));
    }
    void TearDown() override
    {
        // Overlays are closed while the base fixture still stands, so that none carries over into
        // the next test.
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        clock.clock.advance(1000); // lets the dialog launcher's lock run out
        // The recorder points to this fixture's list, so it must be gone before the fixture is
        // destroyed.
        NotificationHelper::setLocalNotificationService(nullptr);
        RoleTest::TearDown();
    }

    void fcm(const QString& title, const QString& body, const QVariantMap& data)
    {
        // The handler is waited for, and then pending events run, so that a dialog or page it
        // started is there when the test looks.
        run(controller.handleFcmMessage(title, body, data));
        QCoreApplication::processEvents();
    }
    // Null both without a navigator and without an open dialog, so tests assert on it before using
    // it.
    QWidget* dialog() const { return navigator ? navigator->window()->findChild<QWidget*>(QStringLiteral("noticeDialog")) : nullptr; }

    QStringList notifications;
    GarageAccessController controller;
};

} // namespace

TEST_F(GarageAccessTest, TheAccessRequestIsSentAndItsFailureOnlyLogged)
{
    signIn("tok-g");
    // A refusal with status 0 comes first; like the lost connection below, it must not show a
    // toast.
    server.reply("POST", "send_request_garage", FakeReply::json(R"({"status":0})"));
    run(controller.sendGarageAccessRequest("44"));
    EXPECT_EQ(server.lastRequest().json(), nlohmann::ordered_json({{"garage_user_id", "44"}}));
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer tok-g");
    EXPECT_FALSE(controller.isLoading.peek());

    connectivity.setKinds({bx::ConnectionKind::None});
    // The exception has to be caught inside the controller: the call ends normally, and the
    // loading flag is cleared on this path too.
    run(controller.sendGarageAccessRequest("44"));
    EXPECT_FALSE(controller.isLoading.peek());
    EXPECT_EQ(linesWith("Error sending garage access request: Exception: No Internet Connection").size(), 1);
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(GarageAccessTest, ACustomersAppointmentAnswerShowsANoticeAndOpensTheAppointments)
{
    showRoute("/garage");
    // No customer home is registered at this point, so the wanted tab has to travel in the route's
    // arguments.
    fcm("Appointment accepted", "See you at 10", {{"login_type", "customer"}, {"appointment_id", "91"}});
    const auto shown = windowToasts(navigator.get());
    ASSERT_EQ(shown.size(), 1u);
    // The notice joins title and body with a colon.
    EXPECT_EQ(shown.front(), (Toast{Toast::Kind::Info, QStringLiteral("Appointment accepted: See you at 10")}));
    // The page opens after the handler has returned, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return currentRoute() == "/customer"; }));
    EXPECT_EQ(navigator->routeStack(), QStringList{"/customer"});
    EXPECT_EQ(navigator->currentSettings().argumentMap(), (QVariantMap{{"initialTab", 0}, {"subTab", 2}}));

    // With the customer home registered it is asked for the tab; on its route nothing opens.
    FakeCustomerHome home;
    // The id is a number here and was a string above; both forms have to be understood.
    fcm("Appointment rejected", "Sorry", {{"login_type", "customer"}, {"appointment_id", 92}});
    // The same tab index 2 that went along as "subTab" before is now set directly on the
    // registered home.
    EXPECT_EQ(home.tab.peek(), 2);
    EXPECT_EQ(navigator->routeStack(), QStringList{"/customer"});

    // A reminder title neither accepts nor rejects: only the notice.
    home.tab.set(std::nullopt);
    // Away from "/customer" again, so that an unwanted navigation would change the route.
    showRoute("/garage");
    fcm("Appointment tomorrow", "Reminder", {{"login_type", "customer"}, {"appointment_id", 93}});
    EXPECT_EQ(currentRoute(), QStringLiteral("/garage"));
    EXPECT_FALSE(home.tab.peek());
}

TEST_F(GarageAccessTest, OtherAppointmentAndAccessMessagesShowADialog)
{
    showRoute("/garage");
    FakeCustomerHome home;
    // Without the customer login type the same appointment id leads to a dialog.
    fcm("New booking", "Ravi booked a service", {{"appointment_id", "91"}});
    QWidget* shown = dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild<QLabel*>("noticeTitle")->text(), QStringLiteral("New booking"));
    EXPECT_EQ(shown->findChild<QLabel*>("noticeBody")->text(), QStringLiteral("Ravi booked a service"));
    // The tab must not be asked for before the dialog is confirmed.
    EXPECT_FALSE(home.tab.peek());
    shown->findChild<QAbstractButton*>("noticeOk")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(home.tab.peek(), 2) << "OK opens the appointments";
    // The launcher's lock has to run out before a second dialog can open, and the first one has to
    // be deleted so that the lookup does not find it again.
    clock.clock.advance(200);
    flushDeletes();

    fcm("Access granted", "You can now manage Asha Motors", {{"access_id", 5}});
    shown = dialog();
    ASSERT_NE(shown, nullptr);
    // Clears the 2 left by the first dialog, which would otherwise hide whether this one sets the
    // tab.
    home.tab.set(std::nullopt);
    shown->findChild<QAbstractButton*>("noticeOk")->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(home.tab.peek()) << "an access message opens nothing";
    EXPECT_TRUE(notifications.isEmpty());
}

TEST_F(GarageAccessTest, AnyOtherMessageBecomesALocalNotification)
{
    // The access id is present but null, so this does not count as an access message. The data has
    // a title but no body, so the default text is shown and not "Half price".
    fcm("Offer", "Half price", {{"access_id", QVariant()}, {"title", "Offer"}, {"kind", "promo"}});
    // Two entries: the initialisation and the notification itself.
    ASSERT_EQ(notifications.size(), 2);
    EXPECT_EQ(notifications[0], QStringLiteral("init"));
    EXPECT_TRUE(notifications[1].startsWith(QStringLiteral("Offer | You have a new notification | {")));
    EXPECT_TRUE(notifications[1].contains(QStringLiteral("\"kind\":\"promo\"")));
    fcm("x", "y", {});
    // The second message adds one entry and no further "init": 2 + 1 = 3.
    EXPECT_EQ(notifications.size(), 3) << "initialised once";
}

// Without a registered home the decision is posted to the server; with one, the home gets it and
// no request is made.
TEST_F(GarageAccessTest, AppointmentDecisionsGoToTheHomeOrStraightToTheServer)
{
    server.reply("POST", "garage_shop_book_appointment_status_update", FakeReply::json(R"({"status":1})"));
    // Of the three actions tried, "accepted" becomes "Accept", while both the empty one and
    // "rejected" become "Reject".
    for (const auto& [action, status] : {std::pair{"accepted", "Accept"}, std::pair{"", "Reject"}, std::pair{"rejected", "Reject"}}) {
        run(controller.handleAppointmentResult(action, "77"));
        EXPECT_EQ(server.lastRequest().json(), nlohmann::ordered_json({{"appointment_id", "77"}, {"status", status}})) << action;
    }
    FakeBusinessHome home;
    // Drops the three requests from the loop, so that the count below speaks for this call alone.
    server.clearRequests();
    run(controller.handleAppointmentResult("accepted", "78"));
    EXPECT_EQ(home.appointmentUpdates, QStringList{"78 Accept"});
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(GarageAccessTest, AnAcceptedAccessOpensTheBusinessOnlyWhenThatPageExists)
{
    showRoute("/salesmen");
    // The route does not exist yet, so an accepted access leaves the page as it is and writes a
    // log line.
    run(controller.handleNativeResult("accepted", {{"garage_user_id", 44}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(currentRoute(), QStringLiteral("/salesmen"));
    EXPECT_EQ(linesWith("no route /garage_dashboard").size(), 1);

    bx::Navigation::addRoute(bx::Route{"/garage_dashboard", [](const bx::RouteSettings&) { return new QLabel("dashboard"); }});
    // The route exists now, so staying on "/salesmen" comes from the refusal and not from a
    // missing page.
    run(controller.handleNativeResult("rejected", {{"garage_user_id", 44}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(currentRoute(), QStringLiteral("/salesmen"));
    run(controller.handleNativeResult("accepted", {{"garage_user_id", 44}}));
    ASSERT_TRUE(waitUntil([&] { return currentRoute() == "/garage_dashboard"; }));
    // The id keeps its numeric type on the way into the route's arguments.
    EXPECT_EQ(navigator->currentSettings().argument("garage_user_id"), 44);
}

TEST_F(GarageAccessTest, TheChannelReachesTheControllerAndForcesASiteSettingsFetchAfterAPush)
{
    server.reply("POST", "site_settings", FakeReply::json(R"({"status":1,"site_settings":{"web_maintenance":"off"}})"));
    // The channel works on the fixture's controller through a pointer, so it is uninstalled at the
    // end, before that controller is destroyed.
    GarageAccessChannel::install(&controller);
    // Goes in through the channel's name, as the platform side does, and so covers the path from
    // the call to the notification.
    run(bx::MethodChannel::named("garage_access").invokeMethod("fcm_message", {{"title", "Hi"}, {"body", "There"}}));
    EXPECT_EQ(notifications.size(), 2);
    EXPECT_TRUE(notifications[1].startsWith(QStringLiteral("Hi | There | ")));
    // The settings fetch can still be running when the channel call returns, so the request is
    // waited for.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requestsTo("/api/site_settings").size(), 1u);

    // With the settings controller registered, a push forces its fetch even within the cooldown.
    auto* settings = bx::put(new SiteSettingsController, {}, true);
    // The second request, made so that the cooldown is running when the next push arrives. That
    // push adds the third; a fetch held back by the cooldown would leave the count at 2.
    run(settings->fetchSiteSettings(true));
    run(bx::MethodChannel::named("garage_access").invokeMethod("fcm_message", {{"title", "Again"}}));
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/site_settings").size() == 3u; }));
    // The forced fetch ends before the test does: a reply still in flight when the program
    // ends leaves the client's connection objects unfreed.
    ASSERT_TRUE(waitUntil([&] { return !settings->isFetching; }));
    GarageAccessChannel::uninstall();
}
