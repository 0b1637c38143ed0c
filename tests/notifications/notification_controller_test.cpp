// NotificationController through the fake server: both lists and their counts, the merged
// view, marking one, a view and everything read, and what each failure reports.

#include "app/controllers/notification_list_controller.h"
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

// A list reply; each row is {id, is_read} where a null leaves the key out.
std::string listReply(std::vector<std::pair<ordered_json, ordered_json>> rows, int status = 1)
{
    // Starting from an explicit array matters for an empty `rows`: a default ordered_json would
    // dump as null, while this one dumps as [].
    ordered_json list = ordered_json::array();
    for (const auto& [id, read] : rows) {
        ordered_json row = ordered_json::object();
        // The null test is made on the JSON value, so a row built with nullptr has no "id" key at
        // all, which is a different input from an "id" of null.
        if (!id.is_null())
            row["id"] = id;
        // dump() keeps the JSON form of the id: 12 gives the title Row 12, which a test below
        // looks for in the log, while the text id "7" keeps its quotes inside the title.
        row["title"] = "Row " + (id.is_null() ? std::string("?") : id.dump());
        if (!read.is_null())
            row["is_read"] = read;
        list.push_back(row);
    }
    return ordered_json{{"status", status}, {"message", "ok"}, {"notification", list}}.dump();
}

// Each test scripts the server first, then runs controller tasks to their end and reads the rows,
// requests, toasts and log they left. The controller member is not registered and sends nothing on
// its own; a load happens when load() or a single fetch is run. Only the first test goes through
// the registry.
class NotificationControllerTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // The registry is one instance for the whole process, so it is emptied before each test;
        // otherwise a controller registered by an earlier test could still be found.
        bx::Registry::instance().reset();
    }
    void TearDown() override
    {
        // The registry is emptied and deferred deletes are run while the base fixture still
        // stands, so that whatever is released here goes before ApiTest::TearDown.
        bx::Registry::instance().reset();
        flushDeletes();
        ApiTest::TearDown();
    }

    // These are standing replies: they answer each request to that endpoint until reply() replaces
    // them, whereas a replyOnce() is used up first. Endpoints are named here without the /api/
    // prefix that recorded paths carry.
    void serve(const std::string& user, const std::string& admin)
    {
        server.reply("POST", "user_notification_list", FakeReply::json(user));
        server.reply("POST", "admin_notification_list", FakeReply::json(admin));
    }
    void load() { run(controller.fetchAllNotifications()); }

    // An absent id becomes -1, so a row without one still shows up in the expected list and its
    // position can be checked.
    static QList<qint64> ids(const QList<NotificationItem>& items)
    {
        QList<qint64> out;
        for (const auto& item : items)
            out << item.notification.id.value_or(-1);
        return out;
    }
    // The optional is kept as it is, so that a row without a flag (nullopt) stays distinct from an
    // unread one (0).
    static QList<std::optional<qint64>> readFlags(const QList<NotificationListNotification>& rows)
    {
        QList<std::optional<qint64>> out;
        for (const auto& row : rows)
            out << row.isRead;
        return out;
    }
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            out.push_back(r.path);
        return out;
    }

    // Members are destroyed in reverse order, so the controller goes first, while the recorder's
    // sinks are still installed.
    ToastRecorder toasts;
    NotificationController controller;
};

} // namespace

TEST_F(NotificationControllerTest, ARegisteredControllerLoadsBothListsWithEmptyBodiesAndTheCommonHeaders)
{
    // The sign-in comes before the controller is registered, because registering it starts the
    // requests that must carry this token.
    signIn("tok-1");
    serve(listReply({{1, 0}}), listReply({{2, 0}}));
    auto* registered = bx::put(new NotificationController);
    // The two requests are awaited before the loading flag: the flag alone could still be down
    // because the load had not begun, and the row checks would then read empty lists.
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(waitUntil([&] { return !registered->isLoading.peek(); }));
    EXPECT_EQ(registered->userNotifications.rows.peek().size(), 1);
    EXPECT_EQ(registered->adminNotifications.rows.peek().size(), 1);
    for (const auto& request : server.requests()) {
        SCOPED_TRACE(request.path);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.json(), ordered_json::object());
        EXPECT_EQ(request.header("Authorization"), "Bearer tok-1");
        EXPECT_FALSE(request.header("x-device-id").empty());
        EXPECT_EQ(request.header("x-version"), "2.1.18");
    }
    // Sorted because the two lists are fetched side by side and either request may reach the
    // server first. Comparing the whole vector also shows that no third request was sent.
    std::vector<std::string> got = paths();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"/api/admin_notification_list", "/api/user_notification_list"}));
}

TEST_F(NotificationControllerTest, UnreadMeansIsReadExactlyZeroAndEachViewCountsItsOwnList)
{
    // Unread: 0 and "0"; not unread: 1, absent, true, 2, "x".
    serve(listReply({{1, 0}, {2, "0"}, {3, 1}, {4, nullptr}, {5, true}}), listReply({{6, 0}, {7, 2}, {8, "x"}}));
    // Ids 1 and 2 are unread in the user list and id 6 in the admin list, so the counts are 2, 1
    // and 2 + 1 = 3.
    load();
    EXPECT_EQ(controller.unreadUserCount(), 2);
    EXPECT_EQ(controller.unreadAdminCount(), 1);
    EXPECT_EQ(controller.unreadAllCount(), 3);
    // Tabs 1 and 2 show one list each. Any other index tried here, 3 and -1 included, gives the
    // merged view: 3 unread among 5 + 3 = 8 rows.
    const struct {
        int tab;
        int unread;
        qsizetype rows;
    } views[] = {{0, 3, 8}, {1, 2, 5}, {2, 1, 3}, {3, 3, 8}, {-1, 3, 8}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.tab);
        controller.changeTab(v.tab);
        // An index outside the three views is stored as given; it is the lookup of rows and counts
        // that falls back to the merged view, not changeTab.
        EXPECT_EQ(controller.selectedTab.peek(), v.tab);
        EXPECT_EQ(controller.getCurrentTabUnreadCount(), v.unread);
        EXPECT_EQ(controller.getCurrentTabNotifications().size(), v.rows);
    }
}

TEST_F(NotificationControllerTest, AllMergesBothListsByIdHighestFirstAndKeepsWhereEachRowCameFrom)
{
    serve(listReply({{5, 0}, {nullptr, 0}, {30, 1}, {12, 0}}), listReply({{12, 1}, {40, 0}, {"7", 0}}));
    load();
    const QList<NotificationItem> all = controller.allNotificationList();
    // The text id "7" is decoded to the number 7 and sorts between 12 and 5. The row without an id
    // goes last, shown as -1 by ids().
    EXPECT_EQ(ids(all), (QList<qint64>{40, 30, 12, 12, 7, 5, -1}));
    QList<bool> admin;
    for (const auto& item : all)
        admin << item.isAdmin;
    // The two rows of id 12 come one from each list.
    EXPECT_EQ(admin.mid(0, 2), (QList<bool>{true, false}));
    // The order between two rows of equal id is left open: the check asks only that they come from
    // different lists.
    EXPECT_NE(admin[2], admin[3]);
    // The tail is id 7 from the admin list, then id 5 and the row without an id from the user
    // list.
    EXPECT_EQ(admin.mid(4), (QList<bool>{true, false, false}));
    controller.changeTab(2);
    EXPECT_EQ(ids(controller.getCurrentTabNotifications()), (QList<qint64>{12, 40, 7})) << "a single list keeps reply order";
}

TEST_F(NotificationControllerTest, AListIsReplacedByEveryDecodedReplyWhateverItsStatus)
{
    serve(listReply({{1, 0}, {2, 0}}), listReply({{3, 0}}));
    load();
    ASSERT_EQ(controller.userNotifications.rows.peek().size(), 2);
    // What counts is whether the reply could be decoded. Status 0 still replaces the two rows by
    // one, and a missing key empties the list. An HTTP error, a body that is not JSON and an
    // object where the array belongs keep the two rows, and of these three the HTTP error leaves
    // no log line.
    const struct {
        const char* what;
        FakeReply reply;
        qsizetype rowsAfter;
        const char* logged;
    } cases[] = {
        {"status 0 with rows", FakeReply::json(listReply({{9, 0}}, 0)), 1, nullptr},
        {"HTTP 500", FakeReply::json(listReply({{9, 0}}), 500), 2, nullptr},
        {"not JSON", FakeReply::text("<html>busy</html>"), 2, "Error fetching User Notification List: "},
        {"a refused value", FakeReply::json(R"({"status":1,"notification":{"id":1}})"), 2, "Error fetching User Notification List: "},
        {"status 1 without the key", FakeReply::json(R"({"status":1,"message":"none"})"), 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the line counts below belong to this fetch alone.
        log.clear();
        server.reply("POST", "user_notification_list", c.reply);
        run(controller.fetchUserNotificationList());
        EXPECT_EQ(controller.userNotifications.rows.peek().size(), c.rowsAfter);
        EXPECT_EQ(controller.adminNotifications.rows.peek().size(), 1) << "the other list is untouched";
        // A null `logged` stands for no error line at all; otherwise there must be exactly one,
        // and the next check makes sure that it names the user list.
        EXPECT_EQ(linesWith(QStringLiteral("Error fetching")).size(), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_EQ(linesWith(QString::fromLatin1(c.logged)).size(), 1);
        }
        // The flag must come down after a failed fetch too, or the screen would stay in its
        // loading state.
        EXPECT_FALSE(controller.isLoading.peek());
        // Put the two rows back for the next case.
        server.reply("POST", "user_notification_list", FakeReply::json(listReply({{1, 0}, {2, 0}})));
        // Without this reload a case that shrinks the list would spoil the next one: after the
        // status 0 case the list has one row, and the HTTP 500 case expects to keep two.
        run(controller.fetchUserNotificationList());
    }
    // The recorder is not cleared inside the loop, so this covers all five cases and the reloads
    // between them.
    EXPECT_TRUE(toasts.toasts.empty()) << "list failures show nothing";
}

TEST_F(NotificationControllerTest, AReplyOfAnOvertakenFetchIsDroppedAndLoadingStaysUpUntilTheLastFetchEnds)
{
    serve(listReply({}), listReply({}));
    // The first user fetch is held on the server until the second has been answered.
    const auto gate = std::make_shared<ReplyGate>();
    // The one-time reply goes to whichever request arrives first, and the gate holds it back; the
    // standing reply set next is for the second fetch.
    server.replyOnce("POST", "user_notification_list", FakeReply::json(listReply({{1, 0}})).heldBy(gate));
    server.reply("POST", "user_notification_list", FakeReply::json(listReply({{2, 0}, {3, 0}})));
    bx::startDetached(controller.fetchUserNotificationList(), QStringLiteral("first"));
    // The first request must have reached the server before the second fetch starts, or the second
    // could take the held reply and the roles would be swapped.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(controller.isLoading.peek());
    bx::startDetached(controller.fetchUserNotificationList(), QStringLiteral("second"));
    ASSERT_TRUE(waitUntil([&] { return controller.userNotifications.rows.peek().size() == 2; }));
    // Loading follows all running fetches, not the latest one: the second has delivered its two
    // rows, but the flag stays up because the first is still held.
    EXPECT_TRUE(controller.isLoading.peek()) << "the first fetch still runs";
    gate->open();
    // Once the flag is down the first fetch has ended, so its reply has been handled. Checking the
    // rows any earlier would pass without testing that the reply is dropped.
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading.peek(); }));
    // The merged view lists ids from the highest, hence 3 before 2. Had the late reply been
    // applied, the single id 1 would be here.
    EXPECT_EQ(ids(controller.getCurrentTabNotifications()), (QList<qint64>{3, 2})) << "the older reply is dropped";
}

TEST_F(NotificationControllerTest, ATapMarksTheRowInTheListItCameFromEvenWhenTheOtherListHasItsId)
{
    serve(listReply({{12, 0}, {13, 1}, {14, nullptr}}), listReply({{12, 0}}));
    load();
    // Drops the two list requests of load(), so that the counts below are of marks alone.
    server.clearRequests();
    server.reply("POST", "mark_notification_read", FakeReply::json(R"({"status":1,"message":"done"})"));

    // Looks the row up anew on each call and returns a copy, so the item passed to the controller
    // carries the flag as it is at that moment. If nothing matches, the result is a default item,
    // and the checks on the request body would fail.
    const auto rowOf = [&](bool admin) {
        for (const NotificationItem& item : controller.allNotificationList())
            if (item.isAdmin == admin && item.notification.id == 12)
                return item;
        return NotificationItem{};
    };
    run(controller.handleNotificationTap(rowOf(false)));
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.lastRequest().path, "/api/mark_notification_read");
    // The id is sent as text although the row holds a number, and the type says which list it
    // belongs to; with id 12 in both lists nothing else tells the server which is meant.
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"notification_id", "12"}, {"type", "user"}}));
    EXPECT_EQ(readFlags(controller.userNotifications.rows.peek()), (QList<std::optional<qint64>>{1, 1, std::nullopt}));
    EXPECT_EQ(readFlags(controller.adminNotifications.rows.peek()), (QList<std::optional<qint64>>{0})) << "the admin row stays unread";
    EXPECT_EQ(linesWith(QStringLiteral("NotificationController: Notification 12 marked as read")).size(), 1);
    EXPECT_EQ(linesWith(QStringLiteral("NotificationController: Notification tapped - Row 12")).size(), 1);

    // A read row and a row without a read flag send nothing.
    for (const auto& row : controller.userNotifications.rows.peek())
        run(controller.handleNotificationTap({row, false}));
    // The user flags are now 1, 1 and absent, so none of the three taps is for an unread row and
    // the count stays at the first mark.
    EXPECT_EQ(server.requestCount(), 1u);

    run(controller.handleNotificationTap(rowOf(true)));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"notification_id", "12"}, {"type", "admin"}}));
    EXPECT_EQ(readFlags(controller.adminNotifications.rows.peek()), (QList<std::optional<qint64>>{1}));
    EXPECT_TRUE(toasts.toasts.empty()) << "a mark that worked shows nothing";
}

TEST_F(NotificationControllerTest, ASecondTapWhileTheMarkIsOnItsWaySendsNothing)
{
    serve(listReply({{5, 0}}), listReply({}));
    load();
    server.clearRequests();
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "mark_notification_read", FakeReply::json(R"({"status":1})").heldBy(gate));
    // This copy is taken while the row is unread and stays so. The second tap therefore can't be
    // refused because of a read flag; it is refused because a mark is running.
    const NotificationItem row = controller.getCurrentTabNotifications().at(0);
    bx::startDetached(controller.handleNotificationTap(row), QStringLiteral("first tap"));
    // Checked with no wait in between: the flag is up as soon as startDetached returns, which is
    // what lets it stop a tap that follows at once.
    EXPECT_TRUE(controller.isMarkingRead.peek());
    // This run must finish while the gate is still closed. If the tap sent a request of its own,
    // it would wait on the same held reply.
    run(controller.handleNotificationTap(row));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !controller.isMarkingRead.peek(); }));
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(controller.unreadUserCount(), 0);
}

TEST_F(NotificationControllerTest, AMarkThatFailsLeavesTheRowAndSaysWhy)
{
    serve(listReply({{5, 0}}), listReply({}));
    load();
    // The toast depends on how far the reply got. A decoded reply shows its own message, or a
    // fixed text if it has none; an HTTP error asks to try again; a body that can't be decoded
    // reads as a network error. The text status "1" is not taken for 1, so its message is shown as
    // an error.
    const struct {
        const char* what;
        FakeReply reply;
        Toast toast;
    } cases[] = {
        {"status 0 with a message", FakeReply::json(R"({"status":0,"message":"Notification not found"})"), error("Notification not found")},
        {"status 0 without one", FakeReply::json(R"({"status":0})"), error("Failed to mark notification as read")},
        {"status as text", FakeReply::json(R"({"status":"1","message":"ok?"})"), error("ok?")},
        {"HTTP 500", FakeReply::json(R"({"status":1})", 500), error("Failed to mark notification as read. Please try again.")},
        {"not JSON", FakeReply::text("oops"), error("Network error. Please check your connection.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toasts.toasts.clear();
        server.reply("POST", "mark_notification_read", c.reply);
        run(controller.markAsRead(5, false));
        EXPECT_EQ(toasts.toasts, std::vector<Toast>{c.toast});
        // The row is still unread after each failure, which also gives the next case the same
        // starting point.
        EXPECT_EQ(controller.unreadUserCount(), 1);
        EXPECT_FALSE(controller.isMarkingRead.peek());
    }
    // With no connection the toast is the same as for an undecodable body, so the log line is what
    // tells the two apart.
    connectivity.setKinds({bx::ConnectionKind::None});
    toasts.toasts.clear();
    log.clear();
    run(controller.markAsRead(5, false));
    EXPECT_EQ(toasts.toasts, std::vector<Toast>{error("Network error. Please check your connection.")});
    EXPECT_EQ(linesWith(QStringLiteral("Error marking notification as read: Exception: No Internet Connection")).size(), 1);
}

TEST_F(NotificationControllerTest, MarkAllOnTheAllViewSendsOneRequestAndMarksEveryRow)
{
    serve(listReply({{1, 0}, {2, nullptr}}), listReply({{3, 0}, {4, 1}}));
    load();
    server.clearRequests();
    server.reply("POST", "mark_all_notifications_read", FakeReply::json(R"({"status":1,"message":"ok"})"));
    // The selected tab is still 0 here, and for that view the controller uses the single mark-all
    // request instead of going row by row.
    run(controller.markCurrentTabAsRead());
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.lastRequest().path, "/api/mark_all_notifications_read");
    EXPECT_EQ(server.lastRequest().json(), ordered_json::object());
    // Row 2 had no flag and did not count as unread, yet it becomes 1 as well: a mark-all sets the
    // flag on all rows, whatever they held.
    EXPECT_EQ(readFlags(controller.userNotifications.rows.peek()), (QList<std::optional<qint64>>{1, 1})) << "also the row without a flag";
    EXPECT_EQ(readFlags(controller.adminNotifications.rows.peek()), (QList<std::optional<qint64>>{1, 1}));
    EXPECT_EQ(toasts.toasts, std::vector<Toast>{success("All notifications marked as read")});
    EXPECT_EQ(linesWith(QStringLiteral("NotificationController: All notifications marked as read")).size(), 1);
    EXPECT_FALSE(controller.isMarkingRead.peek());
}

TEST_F(NotificationControllerTest, MarkAllThatFailsChangesNoRow)
{
    serve(listReply({{1, 0}}), listReply({{3, 0}}));
    load();
    // An empty message counts as none and gives way to the fixed text. For the 502 the HTTP status
    // decides, and the text is the one that asks to try again.
    const struct {
        const char* what;
        FakeReply reply;
        Toast toast;
    } cases[] = {
        {"status 0", FakeReply::json(R"({"status":0,"message":"Try later"})"), error("Try later")},
        {"status 0 without message", FakeReply::json(R"({"status":0,"message":""})"), error("Failed to mark all notifications as read")},
        {"HTTP 502", FakeReply::json("{}", 502), error("Failed to mark all notifications as read. Please try again.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toasts.toasts.clear();
        server.reply("POST", "mark_all_notifications_read", c.reply);
        run(controller.markAllAsRead());
        EXPECT_EQ(toasts.toasts, std::vector<Toast>{c.toast});
        // One unread row in each list, so 2 means that neither list was touched.
        EXPECT_EQ(controller.unreadAllCount(), 2);
    }
    connectivity.setKinds({bx::ConnectionKind::None});
    toasts.toasts.clear();
    run(controller.markAllAsRead());
    EXPECT_EQ(toasts.toasts, std::vector<Toast>{error("Network error. Please check your connection.")});
    // The log is not cleared in this test, so a count of 1 also says that the status 0 and 502
    // cases above wrote no such line.
    EXPECT_EQ(linesWith(QStringLiteral("Error marking all notifications as read: ")).size(), 1);
    EXPECT_EQ(controller.unreadAllCount(), 2);
}

TEST_F(NotificationControllerTest, AViewWithoutUnreadRowsSendsNothing)
{
    serve(listReply({{1, 1}, {2, nullptr}}), listReply({{3, 0}}));
    load();
    server.clearRequests();
    controller.changeTab(1);
    run(controller.markCurrentTabAsRead());
    EXPECT_EQ(server.requestCount(), 0u);
    // The user view has one read row and one without a flag, and neither counts as unread. The
    // notice is a success toast, and the unread admin row plays no part.
    EXPECT_EQ(toasts.toasts, std::vector<Toast>{success("No unread notifications in this tab")});
    EXPECT_EQ(controller.unreadAdminCount(), 1);
}

TEST_F(NotificationControllerTest, AViewIsMarkedRowByRowAndClaimsSuccessOnlyWhenEveryMarkWorked)
{
    serve(listReply({}), listReply({{8, 0}, {6, 1}, {nullptr, 0}, {4, 0}}));
    load();
    // On a single-list view the controller has no bulk request to send, so the same call now marks
    // row by row.
    controller.changeTab(2);

    // Every mark works: one request per unread row, in list order, an absent id as "0".
    server.clearRequests();
    server.reply("POST", "mark_notification_read", FakeReply::json(R"({"status":1})"));
    run(controller.markCurrentTabAsRead());
    std::vector<ordered_json> bodies;
    for (const auto& r : server.requests())
        bodies.push_back(r.json());
    // Row 6 is skipped because it is read already. The other three keep the reply order 8, none,
    // 4, not the sorted order of the merged view.
    EXPECT_EQ(bodies, (std::vector<ordered_json>{{{"notification_id", "8"}, {"type", "admin"}},
                                                 {{"notification_id", "0"}, {"type", "admin"}},
                                                 {{"notification_id", "4"}, {"type", "admin"}}}));
    EXPECT_EQ(toasts.toasts, std::vector<Toast>{success("All notifications in this tab marked as read")});
    // The row without an id matches nothing locally.
    EXPECT_EQ(readFlags(controller.adminNotifications.rows.peek()), (QList<std::optional<qint64>>{1, 1, 0, 1}));

    // The first of two marks fails: its toast stays the last word, the second row is marked.
    server.reply("POST", "admin_notification_list", FakeReply::json(listReply({{8, 0}, {4, 0}})));
    // Fetching the admin list again replaces the rows marked above, which leaves 8 and 4 both
    // unread for the second half.
    run(controller.fetchAdminNotificationList());
    server.clearRequests();
    toasts.toasts.clear();
    // The one-time refusal meets the first mark, that of row 8; the mark of row 4 then gets the
    // standing reply with status 1.
    server.replyOnce("POST", "mark_notification_read", FakeReply::json(R"({"status":0,"message":"Locked"})"));
    run(controller.markCurrentTabAsRead());
    // Two requests show that the loop goes on after a failed mark.
    EXPECT_EQ(server.requestCount(), 2u);
    // One toast alone: the refused mark reports its own message, and the closing success toast is
    // left out because not all marks worked.
    EXPECT_EQ(toasts.toasts, std::vector<Toast>{error("Locked")});
    EXPECT_EQ(readFlags(controller.adminNotifications.rows.peek()), (QList<std::optional<qint64>>{0, 1}));
    EXPECT_FALSE(controller.isMarkingRead.peek());
}

TEST_F(NotificationControllerTest, ASecondMarkAllWhileOneRunsIsRefused)
{
    serve(listReply({{1, 0}}), listReply({}));
    load();
    server.clearRequests();
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "mark_all_notifications_read", FakeReply::json(R"({"status":1})").heldBy(gate));
    bx::startDetached(controller.markCurrentTabAsRead(), QStringLiteral("first"));
    // Both calls have to return while the first reply is held. They cover the direct entry and the
    // one through the current tab, which the running mark must block alike.
    run(controller.markAllAsRead());
    run(controller.markCurrentTabAsRead());
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !controller.isMarkingRead.peek(); }));
    EXPECT_EQ(server.requestCount(), 1u);
    // The single toast belongs to the first call; a refused call shows nothing.
    EXPECT_EQ(toasts.toasts, std::vector<Toast>{success("All notifications marked as read")});
}
