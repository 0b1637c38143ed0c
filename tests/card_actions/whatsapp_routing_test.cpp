// The WhatsApp button: the gateway road, the option dialog when the link is not connected, the
// server's answers, the connected cache and status replies, the app choice, vehicle customers.

#include "app/models/entity/whatsapp_send_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/utils/helper/whatsapp_url_helper.h"
#include "tests/card_actions/card_actions_test_support.h"

using namespace card_actions_test;

namespace {

// The dash in the phone is there on purpose. The gateway gets 919876543210 without it, while the
// wa.me link keeps it as 9198765-43210.
const Card kJob{.id = "7", .countryCode = "+91", .phone = "98765-43210"};

// Starts a tap with the shared getters. Without withStatus the status getter is empty, which is
// how a card that has no status calls the helper.
QCoro::Task<> tapJob(const Card& card, const QString& type = QStringLiteral("jobcard"), bool withStatus = false)
{
    // Both branches are converted to Get<Card> so that the conditional has one type. The function
    // passes on the helper's task and does not wait for it, so the caller has to finish it.
    return CardActionHelper::handleWhatsApp<Card>(card, cardCode, cardId, cardPhone, type, withStatus ? CardActionHelper::Get<Card>(cardStatus) : CardActionHelper::Get<Card>());
}

class WhatsAppRoutingTest : public CardActionTest {
protected:
    // The path is the same for tests that store the profile as 12 and as profile_12, because both
    // are asked for under brontivex_profile_12.
    void gatewayReady(const std::string& reply = R"({"ready":true})") { gateway.reply("GET", "status/brontivex_profile_12", FakeReply::json(reply)); }
    // The key send_wp_messge must keep this spelling, since the text to send is read from it. A
    // reply with success 1 but without that text ends the tap silently.
    void serverText(const std::string& reply = R"({"success":1,"send_wp_messge":"Your car is ready"})")
    {
        server.reply("POST", "direct_whatsapp_send_message", FakeReply::json(reply));
    }
};

TEST_F(WhatsAppRoutingTest, ConnectedGatewayDeliversTheServersTextToTheNormalisedNumber)
{
    storeProfile("profile_12");
    gatewayReady();
    serverText();
    gateway.reply("POST", "send", FakeReply::json(R"({"success":true})"));
    finish(tapJob(kJob));

    const auto status = gateway.requestsTo("/api/status/brontivex_profile_12");
    // The size is asserted before the first element is read, so a missing request ends the test
    // instead of indexing an empty list.
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].method, "GET");
    EXPECT_EQ(status[0].queryParam("need_qr"), "0");
    const auto asked = server.requestsTo("/api/direct_whatsapp_send_message");
    ASSERT_EQ(asked.size(), 1u);
    // No status getter was passed, so a jobcard request fills in Unknown instead of leaving the
    // field out.
    EXPECT_EQ(asked[0].json(), ordered_json::parse(R"({"id":"7","type":"jobcard","status":"Unknown"})"));
    const auto sent = gateway.requestsTo("/api/send");
    ASSERT_EQ(sent.size(), 1u);
    // The number is built from the code and phone without plus and dash, and the user id carries
    // the full prefix even though the stored id is shorter.
    EXPECT_EQ(sent[0].json(), ordered_json::parse(R"({"userId":"brontivex_profile_12","to":"919876543210","message":"Your car is ready"})"));
    EXPECT_EQ(lastToast(), "success: WhatsApp message sent successfully");

    // Another type sends no status; the connected moment is trusted without a new status request.
    finish(tapJob(kJob, QStringLiteral("inquiry"), true));
    // The status getter is passed this time, so it is the type inquiry, not a missing getter, that
    // keeps the status out of the body.
    EXPECT_EQ(server.requestsTo("/api/direct_whatsapp_send_message").back().json(), ordered_json::parse(R"({"id":"7","type":"inquiry"})"));
    EXPECT_EQ(gateway.requestsTo("/api/status/brontivex_profile_12").size(), 1u);
}

TEST_F(WhatsAppRoutingTest, TheServersAnswersEndTheTapWithTheirToasts)
{
    storeProfile("12");
    gatewayReady();
    // The HTTP code is looked at first, then success, then the server's own message, with a
    // general text when there is none. The last row succeeds without a text to send, so no toast
    // appears at all.
    const struct {
        FakeReply reply;
        std::string toast;
    } cases[] = {
        {FakeReply::json("{}", 500), "error: Error sending message. Status code: 500"},
        {FakeReply::json(R"({"success":0})"), "error: Failed to send message"},
        {FakeReply::json(R"({"success":0,"message":"Template missing"})"), "error: Template missing"},
        {FakeReply::json(R"({"success":1})"), "none"},
    };
    for (const auto& c : cases) {
        toasts.toasts.clear();
        // Clears the scripts so that each row is answered by its own reply. The gateway is a
        // separate fake and keeps its ready status.
        server.clearScripts();
        server.reply("POST", "direct_whatsapp_send_message", c.reply);
        finish(tapJob(kJob));
        EXPECT_EQ(lastToast(), c.toast);
    }
    // The gateway was connected in every row, so the lack of a usable text is what kept the sends
    // away.
    EXPECT_TRUE(gateway.requestsTo("/api/send").empty());

    // No phone: nothing at all; no id: the template toast.
    toasts.toasts.clear();
    // Drops the requests of the rows above, otherwise the check for none at the end could not
    // hold.
    server.clearRequests();
    finish(tapJob(Card{.id = "7", .phone = ""}));
    EXPECT_EQ(lastToast(), "none");
    // The phone is present here, so the tap gets past the phone check and stops at the missing id,
    // still before the server is asked.
    finish(tapJob(Card{.phone = "9876543210"}));
    EXPECT_EQ(lastToast(), "error: ID not found for WhatsApp template.");
    EXPECT_TRUE(server.requestsTo("/api/direct_whatsapp_send_message").empty());
}

TEST_F(WhatsAppRoutingTest, NotConnectedOffersTheOptionDialogAndDirectEndsWithoutAnAppOnThisHost)
{
    storeProfile("12");
    gateway.reply("GET", "status/brontivex_profile_12", FakeReply::json(R"({"ready":false})"));
    serverText();
    openWindow(1280);
    // The tap's own task ends while the dialog is still open. Choosing an option then starts the
    // second pass, which is why the click below needs a wait for its toast.
    finish(tapJob(kJob));
    ASSERT_TRUE(waitShown("whatsAppOptionDialog"));
    EXPECT_NE(shown("whatsAppConnectOption"), nullptr);
    // The text is not fetched until the user has chosen a road, so a dialog left alone costs no
    // server request.
    EXPECT_TRUE(server.requestsTo("/api/direct_whatsapp_send_message").empty());

    click("whatsAppDirectOption");
    ASSERT_TRUE(waitUntil([&] { return lastToast() != "none"; }));
    EXPECT_EQ(lastToast(), "error: WhatsApp or WhatsApp Business is not installed on this device");
    EXPECT_EQ(server.requestsTo("/api/direct_whatsapp_send_message").size(), 1u);
    // The gateway was asked again on the second pass and before the send, still not connected:
    // nothing was sent.
    EXPECT_EQ(gateway.requestsTo("/api/status/brontivex_profile_12").size(), 3u);
    EXPECT_TRUE(gateway.requestsTo("/api/send").empty());
}

TEST_F(WhatsAppRoutingTest, ConnectWhatsAppOpensTheGatewayConnectionScreen)
{
    storeProfile("12");
    // A failed status request is treated like a reply that says not ready, so the same dialog
    // appears.
    gateway.reply("GET", "status/brontivex_profile_12", FakeReply::json("{}", 503));
    // Registers a bare page under the connection route, so the test can see the navigation without
    // building the real screen.
    bx::Navigation::addRoute(bx::Route{QStringLiteral("/whatsappWebConnect"), [](const bx::RouteSettings&) {
                                           auto* page = new QWidget;
                                           page->setObjectName(QStringLiteral("connectPage"));
                                           return page;
                                       }});
    openWindow(390);
    finish(tapJob(kJob));
    ASSERT_TRUE(waitShown("whatsAppOptionDialog"));
    click("whatsAppConnectOption");
    EXPECT_TRUE(waitUntil([] { return bx::Navigation::currentRoute() == QLatin1String("/whatsappWebConnect"); }));
    EXPECT_TRUE(server.requestsTo("/api/direct_whatsapp_send_message").empty());
}

TEST_F(WhatsAppRoutingTest, ACachedConnectionIsTrustedForUnderFiveWholeMinutes)
{
    gatewayReady();
    // One call stores the time under three spellings of the id, as the loop checks, so a lookup
    // finds it with or without the prefixes.
    DirectWhatsappWebSendHelper::setConnected(QStringLiteral("profile_12"));
    for (const QString& key : {QStringLiteral("profile_12"), QStringLiteral("12"), QStringLiteral("brontivex_profile_12")})
        EXPECT_TRUE(DirectWhatsappWebSendHelper::_lastConnectedCheckTime().contains(key)) << key.toStdString();
    // 4 minutes and 59 seconds are 299000 ms, still four whole minutes, so the cache answers. The
    // further second below makes 300000 ms, which is five whole minutes, and the gateway is asked
    // again.
    clock.clock.advance(4 * 60'000 + 59'000);
    EXPECT_TRUE(run(DirectWhatsappWebSendHelper::isProfileConnected(QStringLiteral("profile_12"))));
    EXPECT_TRUE(gateway.requestsTo("/api/status/brontivex_profile_12").empty());
    clock.clock.advance(1'000);
    EXPECT_TRUE(run(DirectWhatsappWebSendHelper::isProfileConnected(QStringLiteral("profile_12"))));
    EXPECT_EQ(gateway.requestsTo("/api/status/brontivex_profile_12").size(), 1u);
}

TEST_F(WhatsAppRoutingTest, StatusRepliesCountAsConnectedInTheirOrder)
{
    // ready, connection_status or a textual status can each settle it alone. A status of true or 1
    // that comes with a message also needs ready or connected in that message, whatever the case.
    // The row with status 0 shows that the message alone is not enough.
    const struct {
        const char* reply;
        bool connected;
    } cases[] = {
        {R"({"ready":true})", true},
        {R"({"ready":1})", true},
        {R"({"ready":"true"})", true},
        {R"({"connection_status":"authenticated"})", true},
        {R"({"connection_status":"CONNECTED"})", true},
        {R"({"status":"1"})", true},
        {R"({"status":"connected"})", true},
        {R"({"status":true,"message":"Client is READY"})", true},
        {R"({"status":1,"message":"connected to phone"})", true},
        {R"({"status":true,"message":"waiting for scan"})", false},
        {R"({"status":0,"message":"connected"})", false},
        {R"({"ready":false})", false},
        {R"([true])", false},
    };
    for (const auto& c : cases) {
        bool connected = false;
        // The array row cannot be decoded into the entity and throws. The flag was set to false
        // beforehand, so the exception leaves the expected answer in place.
        try {
            connected = bx::json::decodeReply<WhatsAppGatewayStatus>(std::string_view(c.reply)).isConnected();
        } catch (const std::exception&) {
            // Not a JSON object: not connected.
        }
        EXPECT_EQ(connected, c.connected) << c.reply;
    }
    // A reply that is no JSON object, or no 200, counts as disconnected and is not cached.
    gateway.reply("GET", "status/brontivex_profile_9", FakeReply::json("[1]"));
    // Uses a profile that no earlier step has marked as connected, so the answer comes from the
    // reply and not from the cache.
    EXPECT_FALSE(run(DirectWhatsappWebSendHelper::isProfileConnected(QStringLiteral("brontivex_profile_9"))));
    EXPECT_FALSE(DirectWhatsappWebSendHelper::_lastConnectedCheckTime().contains(QStringLiteral("9")));
}

TEST_F(WhatsAppRoutingTest, AFailedGatewaySendForgetsTheConnectionSoTheNextTapAsksAgain)
{
    storeProfile("profile_12");
    gatewayReady();
    serverText();
    // The gateway says it is ready but refuses the send, so the cached connection has proved wrong
    // and has to be dropped.
    gateway.reply("POST", "send", FakeReply::json("{}", 500));
    finish(tapJob(kJob));
    EXPECT_EQ(gateway.requestsTo("/api/send").size(), 1u);
    // All three spellings must go. One left behind would let a lookup under it go on trusting the
    // broken connection.
    for (const QString& key : {QStringLiteral("profile_12"), QStringLiteral("12"), QStringLiteral("brontivex_profile_12")})
        EXPECT_FALSE(DirectWhatsappWebSendHelper::_lastConnectedCheckTime().contains(key)) << key.toStdString();
    // It went on to the app, which this host lacks.
    EXPECT_EQ(lastToast(), "error: WhatsApp or WhatsApp Business is not installed on this device");
    finish(tapJob(kJob));
    // One status request per tap makes 2. Had the cache survived the failed send, the second tap
    // would have asked nothing and the count would be 1.
    EXPECT_EQ(gateway.requestsTo("/api/status/brontivex_profile_12").size(), 2u);
}

TEST_F(WhatsAppRoutingTest, PhonesAreNormalisedForTheGatewayWithTheBusinessCallingCode)
{
    // Everything but digits is removed first. Ten digits then get the business calling code in
    // front: (987) 654-3210 becomes 919876543210. The longer numbers here stay as they are, so the
    // British one does not gain a 91.
    const struct {
        const char* phone;
        const char* expected;
    } cases[] = {
        {"+91 98765-43210", "919876543210"}, {"(987) 654-3210", "919876543210"}, {"[98765]43210", "919876543210"},
        {"0919876543210", "0919876543210"}, {"+44 20 7946 0958", "442079460958"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DirectWhatsappWebSendHelper::_normalizePhone(QString::fromLatin1(c.phone), DirectWhatsappWebSendHelper::businessCallingCode()).toStdString(),
                  c.expected);
    // The calling code is read from the store, so changing it there changes the next result: 971
    // goes before the ten digits 5012345678, without its plus.
    run(store().setString(QString::fromLatin1(StoreKeys::kCountryCode), QStringLiteral("+971")));
    EXPECT_EQ(DirectWhatsappWebSendHelper::_normalizePhone(QStringLiteral("5012345678"), DirectWhatsappWebSendHelper::businessCallingCode()),
              QStringLiteral("9715012345678"));
    // One prefix is removed per call, and only at the very start. The doubled prefix therefore
    // still leaves profile_3, and the id with a leading blank is returned unchanged.
    EXPECT_EQ(DirectWhatsappWebSendHelper::_cleanProfileId(QStringLiteral("brontivex_profile_profile_3")), QStringLiteral("profile_3"));
    EXPECT_EQ(DirectWhatsappWebSendHelper::_cleanProfileId(QStringLiteral("profile_3")), QStringLiteral("3"));
    EXPECT_EQ(DirectWhatsappWebSendHelper::_cleanProfileId(QStringLiteral(" profile_3")), QStringLiteral(" profile_3"));
}

TEST_F(WhatsAppRoutingTest, OneInstalledAppOpensTheLinkTwoAskAndCancelSendsNothing)
{
    storeProfile("12");
    gatewayReady(R"({"ready":false})");
    serverText();
    // The channel's lambda captures this list by reference, so assigning new apps further down
    // changes what the same channel answers.
    QStringList apps{QStringLiteral("whatsapp")};
    FakeChannel share("com.bx.brontivex/whatsapp_share", [&](const QString& method, const QVariantMap&) -> QVariant {
        if (method == QLatin1String("getInstalledWhatsAppApps"))
            return QVariant(apps);
        if (method == QLatin1String("canLaunchWhatsAppUrl"))
            return true;
        return {};
    });
    openWindow(1280);
    Card card = kJob;
    // The last argument is true, so the tap goes on to the app without the option dialog although
    // the gateway is not ready. It can therefore be run to its end here.
    finish(CardActionHelper::handleWhatsApp<Card>(card, cardCode, cardId, cardPhone, QStringLiteral("jobcard"), {}, true));
    // A single app takes three calls: list the apps, ask whether the link can be launched, launch
    // it. The launch is thus the call at index 2.
    ASSERT_EQ(share.calls.size(), 3u);
    EXPECT_EQ(share.calls[2].method, "launchWhatsAppUrl");
    EXPECT_EQ(share.calls[2].arguments.value("packageName").toString(), "com.whatsapp");
    // The app link joins code and phone without removing the dash, unlike the number that goes to
    // the gateway.
    EXPECT_EQ(share.calls[2].arguments.value("url").toString(), "https://wa.me/9198765-43210?text=Your%20car%20is%20ready");
    EXPECT_EQ(shown("whatsAppSelectionDialog"), nullptr);

    apps = {QStringLiteral("whatsapp"), QStringLiteral("w4b")};
    share.calls.clear();
    releaseDialogLock();
    // With two apps the tap waits for the user's choice, so it is started detached. Running it to
    // the end here would block before the click could happen.
    bx::startDetached(CardActionHelper::handleWhatsApp<Card>(card, cardCode, cardId, cardPhone, QStringLiteral("jobcard"), {}, true), QStringLiteral("tap"));
    ASSERT_TRUE(waitShown("whatsAppSelectionDialog"));
    // The rows are numbered from zero, so this is the second app.
    EXPECT_NE(shown("whatsAppApp1"), nullptr);
    click("whatsAppSelectionCancel");
    ASSERT_TRUE(waitUntil([&] { return shown("whatsAppSelectionDialog") == nullptr; }));
    // Lets running requests and queued events finish first, so that a launch arriving late would
    // still be counted below.
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    QCoreApplication::processEvents();
    ASSERT_EQ(share.calls.size(), 1u);
    EXPECT_EQ(share.calls[0].method, "getInstalledWhatsAppApps");
}

TEST_F(WhatsAppRoutingTest, AFailedLaunchReachesTheButtonAsAnErrorToast)
{
    storeProfile("12");
    gatewayReady(R"({"ready":false})");
    serverText();
    FakeChannel share("com.bx.brontivex/whatsapp_share", [](const QString& method, const QVariantMap&) -> QVariant {
        if (method == QLatin1String("getInstalledWhatsAppApps"))
            return QVariantList{QStringLiteral("whatsapp")};
        // The channel refuses the link, so the general launcher is tried next. It is set to refuse
        // as well, and only then does the tap fail with an error.
        if (method == QLatin1String("canLaunchWhatsAppUrl"))
            return false;
        return {};
    });
    launcher.answer = false;
    // Called directly, the helper lets the LaunchError through. The toast comes from
    // runFromButton, so code that starts the tap in another way has to handle the error itself.
    EXPECT_THROW(finish(CardActionHelper::handleWhatsApp<Card>(kJob, cardCode, cardId, cardPhone, QStringLiteral("jobcard"), {}, true)), LaunchError);
    // The same tap started from a button shows it.
    finish(CardActionHelper::runFromButton(CardActionHelper::handleWhatsApp<Card>(kJob, cardCode, cardId, cardPhone, QStringLiteral("jobcard"), {}, true),
                                           QStringLiteral("WhatsApp")));
    EXPECT_EQ(lastToast(), "error: Could not open WhatsApp: Could not launch WhatsApp URL. WhatsApp may not be installed.");
    ASSERT_FALSE(launcher.opened.isEmpty());
    EXPECT_EQ(launcher.opened.last().host(), "wa.me");
}

TEST_F(WhatsAppRoutingTest, AVehicleWithTwoCustomersAsksWhichOneAndSkipsTheOptionDialog)
{
    storeProfile("12");
    gatewayReady(R"({"ready":false})");
    serverText();
    GarageVehicleListData vehicle;
    vehicle.id = 31;
    vehicle.customerInfo = QList<VehicleCustomerInfo>{{.id = 1, .username = "Ravi", .countryCode = "+91", .phoneno = "9000000001"},
                                                      {.id = 2, .username = "Asha", .countryCode = "+44", .phoneno = "7700900123"}};
    // The vehicle supplies only its id. Its code and phone getters return nothing, because both
    // values come from the chosen customer, so an empty phone must not end the tap before the
    // sheet is shown.
    const auto vid = [](const GarageVehicleListData& v) { return std::optional(QString::number(*v.id)); };
    const auto none = [](const GarageVehicleListData&) { return std::optional<QString>(); };
    openWindow(390);
    // Started detached because the tap waits for a customer to be picked.
    bx::startDetached(CardActionHelper::handleWhatsApp<GarageVehicleListData>(vehicle, none, vid, none, QStringLiteral("inquiry")), QStringLiteral("tap"));
    ASSERT_TRUE(waitShown("customerSelectionSheet"));
    EXPECT_EQ(shown<QLabel>("customerSelectionTitle")->text(), "Select Customer for WhatsApp");
    // The rows count from zero, so this picks the second customer, the one with the +44 code.
    click("customerRow1");
    ASSERT_TRUE(waitUntil([&] { return lastToast() != "none"; }));
    EXPECT_EQ(shown("whatsAppOptionDialog"), nullptr);
    EXPECT_EQ(server.requestsTo("/api/direct_whatsapp_send_message").size(), 1u);
    EXPECT_EQ(lastToast(), "error: WhatsApp or WhatsApp Business is not installed on this device");

    // Closing the sheet sends nothing; the call sheet does nothing either.
    server.clearRequests();
    releaseDialogLock();
    // The first pass opens the WhatsApp sheet and the second the call sheet. Both are dismissed
    // without a choice, and the lock is released after each so that the next sheet can open.
    for (int i = 0; i < 2; ++i) {
        if (i == 0)
            bx::startDetached(CardActionHelper::handleWhatsApp<GarageVehicleListData>(vehicle, none, vid, none, QStringLiteral("inquiry")), QStringLiteral("tap"));
        else
            bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handleCall<GarageVehicleListData>(vehicle, none), QStringLiteral("call")),
                              QStringLiteral("call"));
        ASSERT_TRUE(waitShown("customerSelectionSheet"));
        if (i == 1)
            EXPECT_EQ(shown<QLabel>("customerSelectionTitle")->text(), "Select Customer to Call");
        AppDialogHelper::maybePop();
        ASSERT_TRUE(waitUntil([&] { return shown("customerSelectionSheet") == nullptr; }));
        releaseDialogLock();
    }
    EXPECT_TRUE(server.requestsTo("/api/direct_whatsapp_send_message").empty());
    // The launcher list is checked too, because a call that went on after the dismissal would show
    // up there and not on the server.
    EXPECT_TRUE(launcher.opened.isEmpty());
}

} // namespace
