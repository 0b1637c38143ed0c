// MultipleLogoutController through the fake server: the device list, this machine's entry,
// ending another device's session and what each failure does.

#include "app/api/device_info.h"
#include "app/controllers/multiple_logout_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <future>

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

// Runs the device list controller against canned server replies and checks its list, its busy
// flags, its log lines and its toasts. Rows are built with device(), wrapped by devicesReply() and
// set on the server before the controller is called, since a call sends its request straight away.
// One test registers a controller and watches it load by itself; the others call the fixture's own
// controller directly. Gated replies let two calls overlap, to check that a second logout is
// dropped and that an older list cannot replace a newer one.
std::string devicesReply(std::vector<ordered_json> rows, int status = 1)
{
    ordered_json data = ordered_json::array();
    for (auto& row : rows)
        data.push_back(row);
    return ordered_json{{"status", status}, {"message", "ok"}, {"data", data}}.dump();
}

// Builds one row of the list reply. Without a deviceId the key is left out altogether, not sent as
// null or empty, because the controller falls back to names only when no row of the reply carries
// an id.
ordered_json device(int id, const char* name, const char* deviceId = nullptr)
{
    ordered_json row{{"id", id}, {"user_id", 7}, {"device_name", name}, {"last_active", "2024-05-02 10:15:00"}};
    if (deviceId)
        row["device_id"] = deviceId;
    return row;
}

// The registry is emptied before and after each test, so a controller registered by one test is
// not found by the next. Deferred deletes are flushed while the base fixture is still up, before
// its own TearDown.
class MultipleLogoutControllerTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
    }
    void TearDown() override
    {
        bx::Registry::instance().reset();
        flushDeletes();
        ApiTest::TearDown();
    }

    // The ids in list order. An entry without an id shows as -1 instead of being skipped, so the
    // length still equals the number of entries.
    QList<qint64> shownIds() const
    {
        QList<qint64> out;
        for (const auto& d : controller.devices.peek())
            out << d.id.value_or(-1);
        return out;
    }
    // One answer per entry, in list order. The answer for an entry depends on the whole list,
    // since a single id anywhere turns off matching by name, so a fetch has to come first.
    QList<bool> current() const
    {
        QList<bool> out;
        for (const auto& d : controller.devices.peek())
            out << controller.isCurrentDevice(d);
        return out;
    }

    // Declared before the controller, so the recorder exists first and is destroyed after it.
    ToastRecorder toasts;
    MultipleLogoutController controller;
};

} // namespace

TEST_F(MultipleLogoutControllerTest, ARegisteredControllerLoadsTheListAndThisMachinesDetails)
{
    // The sign-in comes first because registering the controller sends the list request, which
    // must already carry the token.
    signIn("tok-9");
    server.reply("POST", "login_multiple_device_list", FakeReply::json(fixture("login_device_list.json").toStdString()));
    auto* registered = bx::put(new MultipleLogoutController);
    // The list and this machine's details are two separate results, so the wait covers both.
    ASSERT_TRUE(waitUntil([&] { return registered->devices.peek().size() == 3 && !registered->currentDeviceId.peek().isEmpty(); }));
    EXPECT_FALSE(registered->isLoading.peek());
    const ReceivedRequest request = server.lastRequest();
    EXPECT_EQ(request.path, "/api/login_multiple_device_list");
    EXPECT_EQ(request.json(), ordered_json::object());
    EXPECT_EQ(request.header("Authorization"), "Bearer tok-9");
    // The expected name and id come from the same helper, as they differ from one machine to the
    // next.
    const DeviceDetails details = run(DeviceInfoHelper::getDeviceDetails());
    EXPECT_EQ(registered->currentDeviceName.peek(), details.value("model"));
    EXPECT_EQ(registered->currentDeviceId.peek(), details.value("device_id"));
    // Requests carry the same id that marks this machine in the list, which is what lets a
    // returned device_id match.
    EXPECT_EQ(QString::fromStdString(request.header("x-device-id")), details.value("device_id"));
}

TEST_F(MultipleLogoutControllerTest, TheListIsReplacedOnlyByAReplyWithStatusOneThatDecodesWhole)
{
    // Two known rows to start from. A failure that cleared the list would leave none, and one that
    // took the refused reply would show id 9.
    server.reply("POST", "login_multiple_device_list", FakeReply::json(devicesReply({device(1, "A"), device(2, "B")})));
    run(controller.fetchDeviceList());
    ASSERT_EQ(shownIds(), (QList<qint64>{1, 2}));
    // The HTTP 500 body is a valid list with status 1, so the HTTP code alone refuses it. A
    // refusal that still decodes leaves no log line, while a body that cannot be decoded leaves
    // exactly one.
    const struct {
        const char* what;
        FakeReply reply;
        bool logged;
    } cases[] = {
        {"status 0", FakeReply::json(devicesReply({device(9, "Z")}, 0)), false},
        {"HTTP 500", FakeReply::json(devicesReply({device(9, "Z")}), 500), false},
        {"status as text", FakeReply::json(R"({"status":"1","data":[]})"), true},
        {"status as decimal", FakeReply::json(R"({"status":1.0,"data":[]})"), true},
        {"data as object", FakeReply::json(R"({"status":1,"data":{"id":9}})"), true},
        {"not JSON", FakeReply::text("gateway timeout"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        server.reply("POST", "login_multiple_device_list", c.reply);
        run(controller.fetchDeviceList());
        EXPECT_EQ(shownIds(), (QList<qint64>{1, 2}));
        EXPECT_EQ(linesWith(QStringLiteral("Error fetching device list: ")).size(), c.logged ? 1 : 0);
        EXPECT_FALSE(controller.isLoading.peek());
    }
    connectivity.setKinds({bx::ConnectionKind::None});
    run(controller.fetchDeviceList());
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching device list: Exception: No Internet Connection")).size(), 1);
    EXPECT_TRUE(toasts.toasts.empty()) << "list failures show nothing";

    // The connection has to come back first, or the next fetch would fail like the one before and
    // keep the old rows.
    connectivity.setKinds({bx::ConnectionKind::Wifi});
    server.reply("POST", "login_multiple_device_list", FakeReply::json(R"({"status":1})"));
    run(controller.fetchDeviceList());
    // Unlike the failures above, this reply has status 1 and decodes, so its defaulted empty list
    // does replace the two rows.
    EXPECT_TRUE(controller.devices.peek().isEmpty()) << "a reply without data is an empty list";
}

TEST_F(MultipleLogoutControllerTest, ThisMachineIsTheEntryWithItsDeviceIdAndByNameOnlyWhenTheReplyHasNoIds)
{
    // Name and id are set by hand, so the cases do not depend on the machine that runs the test.
    controller.currentDeviceName.set(QStringLiteral("Windows PC"));
    controller.currentDeviceId.set(QStringLiteral("desktop_1700000000000_4242"));
    // In the first case two rows share our name and only the one ending in 4242 has our id, which
    // gives false, true, false. In the second, row 2 has our name and no id, but the id on row 1
    // already rules out names, so nothing matches. Without ids the name must be equal to the
    // letter: "windows pc" and a trailing space both miss.
    const struct {
        const char* what;
        std::vector<ordered_json> rows;
        QList<bool> current;
    } cases[] = {
        {"ids: only the matching id", {device(1, "Windows PC", "desktop_1_1000"), device(2, "Windows PC", "desktop_1700000000000_4242"), device(3, "iPhone")},
         {false, true, false}},
        {"ids, none of them ours", {device(1, "Windows PC", "desktop_1_1000"), device(2, "Windows PC")}, {false, false}},
        {"no ids: by exact name", {device(1, "Windows PC"), device(2, "windows pc"), device(3, "Windows PC ")}, {true, false, false}},
        {"no ids: every entry of the name", {device(1, "Windows PC"), device(2, "Windows PC")}, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.reply("POST", "login_multiple_device_list", FakeReply::json(devicesReply(c.rows)));
        run(controller.fetchDeviceList());
        EXPECT_EQ(current(), c.current);
    }
    // While the name is not known yet, an entry without a name counts as this machine.
    controller.currentDeviceName.set(QString());
    server.reply("POST", "login_multiple_device_list", FakeReply::json(R"({"status":1,"data":[{"id":1},{"id":2,"device_name":"Mac"}]})"));
    run(controller.fetchDeviceList());
    // The missing device_name decodes to empty text, which equals the empty current name; "Mac"
    // does not.
    EXPECT_EQ(current(), (QList<bool>{true, false}));
}

TEST_F(MultipleLogoutControllerTest, LogoutSendsTheSessionIdReloadsOnStatusOneAndToastsTheServersWords)
{
    server.reply("POST", "login_multiple_device_list", FakeReply::json(devicesReply({device(501, "A"), device(502, "B")})));
    run(controller.fetchDeviceList());
    server.clearRequests();
    server.reply("POST", "logout_device", FakeReply::json(R"({"status":1,"message":"Device logged out successfully"})"));
    // The shorter list is set before the logout, because the reload follows without another call
    // from the test.
    server.reply("POST", "login_multiple_device_list", FakeReply::json(devicesReply({device(501, "A")})));
    run(controller.logoutDevice(502));
    // At least one, not exactly one: the reload may already have arrived. The logout is still the
    // first request.
    ASSERT_GE(server.requestCount(), 1u);
    EXPECT_EQ(server.requests().front().path, "/api/logout_device");
    EXPECT_EQ(server.requests().front().json(), (ordered_json{{"session_id", 502}}));
    // Checked apart from the comparison above, because JSON numbers compare by value and 502.0
    // would equal 502.
    EXPECT_TRUE(server.requests().front().json()["session_id"].is_number_integer());
    // The logout call may return before the reload is done, so the new list is waited for.
    ASSERT_TRUE(waitUntil([&] { return shownIds() == QList<qint64>{501}; })) << "the list is reloaded";
    EXPECT_EQ(server.requestsTo("/api/login_multiple_device_list").size(), 1u);
    EXPECT_EQ(toasts.toasts, std::vector<Toast>{success("Success: Device logged out successfully")});
    EXPECT_FALSE(controller.isLoading.peek());
    EXPECT_FALSE(controller.isLoggingOut.peek());
}

TEST_F(MultipleLogoutControllerTest, ALogoutThatFailsChangesNothing)
{
    server.reply("POST", "login_multiple_device_list", FakeReply::json(devicesReply({device(501, "A"), device(502, "B")})));
    run(controller.fetchDeviceList());
    // Only a reply that decodes with another status than 1 shows the server's words. The HTTP 500
    // and the status sent as text show no toast, and only the latter is logged.
    const struct {
        const char* what;
        FakeReply reply;
        std::vector<Toast> toasts;
        bool logged;
    } cases[] = {
        {"status 0", FakeReply::json(R"({"status":0,"message":"Session not found"})"), {error("Error: Session not found")}, false},
        {"HTTP 500", FakeReply::json(R"({"status":1,"message":"?"})", 500), {}, false},
        {"status as text", FakeReply::json(R"({"status":"1","message":"ok"})"), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toasts.toasts.clear();
        log.clear();
        server.clearRequests();
        server.reply("POST", "logout_device", c.reply);
        run(controller.logoutDevice(502));
        // Gives a reload that was started by mistake the chance to go out before the requests are
        // counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(toasts.toasts, c.toasts);
        EXPECT_EQ(server.requestsTo("/api/login_multiple_device_list").size(), 0u) << "no reload";
        EXPECT_EQ(shownIds(), (QList<qint64>{501, 502}));
        EXPECT_EQ(linesWith(QStringLiteral("Error logging out device: ")).size(), c.logged ? 1 : 0);
        EXPECT_FALSE(controller.isLoading.peek());
    }
}

TEST_F(MultipleLogoutControllerTest, OnePressOneRequestWhileALogoutIsOnItsWay)
{
    const auto gate = std::make_shared<ReplyGate>();
    // Status 0 means no reload follows, so the requests here are logouts only.
    server.reply("POST", "logout_device", FakeReply::json(R"({"status":0,"message":"no"})").heldBy(gate));
    bx::startDetached(controller.logoutDevice(5), QStringLiteral("first"));
    // No events have run since the start, so the flag is raised before the logout first waits.
    // That leaves no gap for a second press.
    EXPECT_TRUE(controller.isLoggingOut.peek());
    // Both calls return while the gate is still shut, so they are dropped and not queued. Session
    // 6 is dropped too: the lock covers the controller, not a single session.
    run(controller.logoutDevice(5));
    run(controller.logoutDevice(6));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoggingOut.peek(); }));
    EXPECT_EQ(server.requestsTo("/api/logout_device").size(), 1u);
    // Once handled, the next press goes out.
    server.reply("POST", "logout_device", FakeReply::json(R"({"status":0,"message":"no"})"));
    run(controller.logoutDevice(6));
    // The count is cumulative: the first logout and this one, with the two dropped presses missing
    // from it.
    EXPECT_EQ(server.requestsTo("/api/logout_device").size(), 2u);
}

TEST_F(MultipleLogoutControllerTest, TheLatestDeviceListWins)
{
    // The first list is held on the server until the second has been answered.
    const auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "login_multiple_device_list", FakeReply::json(devicesReply({device(1, "old")})).heldBy(gate));
    server.reply("POST", "login_multiple_device_list", FakeReply::json(devicesReply({device(2, "new"), device(3, "new")})));
    bx::startDetached(controller.fetchDeviceList(), QStringLiteral("first"));
    // The first fetch must have taken the held one-time reply before the second starts. Otherwise
    // the second could take it and the order would be reversed.
    ASSERT_TRUE(server.waitForRequests(1));
    bx::startDetached(controller.fetchDeviceList(), QStringLiteral("second"));
    ASSERT_TRUE(waitUntil([&] { return controller.devices.peek().size() == 2; }));
    // The newer list is already shown, but loading lasts until the older request has ended too.
    EXPECT_TRUE(controller.isLoading.peek());
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading.peek(); }));
    // The old reply has arrived by now. Had it been applied, the ids would be {1}.
    EXPECT_EQ(shownIds(), (QList<qint64>{2, 3}));
}
