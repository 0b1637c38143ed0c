// The history and activity controllers through the fake server: what they send, how pages
// replace and append, when paging stops, what a failure leaves, and that a reply for an older
// subject never lands in a newer one's list.

#include "app/widget/screen/activity/activity_log.h"
#include "app/widget/screen/history/repair_history.h"
#include "tests/shared_changes/shared_changes_test_support.h"

using namespace shared_changes_test;

namespace {

// Builds a history reply with one completed repair per id. total_page is left out unless given, so
// tests can cover replies with and without it.
std::string historyPage(std::vector<int> ids, std::optional<int> totalPage = {})
{
    ordered_json rows = ordered_json::array();
    for (int id : ids)
        rows.push_back({{"id", id}, {"invoice_number", "INV-" + std::to_string(id)}, {"status", "Completed"}});
    ordered_json out{{"status", 1}, {"repair_history", rows}};
    if (totalPage)
        out["total_page"] = *totalPage;
    return out.dump();
}

// Builds one group per day, each with a single activity. The extra braces around the activity make
// an array holding one object; without them the two pairs would become two array elements.
std::string activityPage(std::vector<std::string> days)
{
    ordered_json data = ordered_json::array();
    for (const std::string& day : days)
        data.push_back({{"date_label", day}, {"activities", ordered_json::array({{{"id", 1}, {"action", "Job Created"}}})}});
    return ordered_json{{"status", 1}, {"data", data}}.dump();
}

// A row without an id shows up as -1, so it fails the comparison instead of being skipped.
QList<qint64> idsOf(const RepairHistoryController& c)
{
    QList<qint64> out;
    for (const auto& r : c.list.rows.peek())
        out << r.id.value_or(-1);
    return out;
}

// A group without a label becomes "?", which keeps it apart from a group the controller itself
// labelled "Unknown Date".
QStringList daysOf(const ActivityController& c)
{
    QStringList out;
    for (const auto& d : c.list.rows.peek())
        out << d.dateLabel.value_or(QStringLiteral("?"));
    return out;
}

// Adds nothing to the base: these tests drive the controllers directly, with no panel on screen.
class PagedPanelControllerTest : public SharedChangeTest {};

TEST_F(PagedPanelControllerTest, AVehicleHistorySendsItsIdAsTextAndPagesUntilAnEmptyPage)
{
    RepairHistoryController* c = RepairHistory::vehicleController();
    // Claims nine pages, so that the empty second page below contradicts it.
    server.replyOnce("POST", "repair_history_list", FakeReply::json(historyPage({1, 2, 3}, 9)));
    run(c->setHistoryIdAndFetch(QStringLiteral("42")));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.lastRequest().path, "/api/repair_history_list");
    // The id travels as the text "42" while the page is a number; the comparison would fail if
    // either changed type.
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"vehicle_id", "42"}, {"page", 1}}));
    EXPECT_EQ(idsOf(*c), (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(c->list.hasMore.peek());

    server.replyOnce("POST", "repair_history_list", FakeReply::json(historyPage({}, 9)));
    run(c->loadMoreData());
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"vehicle_id", "42"}, {"page", 2}}));
    EXPECT_FALSE(c->list.hasMore.peek()) << "an empty page ends the paging whatever total_page says";
    // An empty page still counts as loaded, so the page moves to 2. A failed one leaves it where
    // it was, as a later test shows.
    EXPECT_EQ(c->list.page.peek(), 2);
    EXPECT_EQ(idsOf(*c), (QList<qint64>{1, 2, 3}));
    // With hasMore cleared the call returns before it sends anything.
    run(c->loadMoreData());
    EXPECT_EQ(server.requests().size(), 2u) << "no third request";
}

TEST_F(PagedPanelControllerTest, NoIdSendsNothingAndAnEmptyCustomerIdIsStillAnId)
{
    RepairHistoryController* vehicle = RepairHistory::vehicleController();
    // No vehicle has been chosen yet, so the fetch must stop early and leave the loading flag
    // down, or a panel would show a spinner with no reply to end it.
    run(vehicle->fetchHistoryData());
    EXPECT_EQ(server.requests().size(), 0u);
    EXPECT_FALSE(vehicle->list.isLoading.peek());

    server.reply("POST", "repair_history_list", FakeReply::json(historyPage({5})));
    // For a customer, even an empty id counts as given, so the fetch goes ahead where the vehicle
    // one above did not.
    RepairHistoryController* customer = RepairHistory::customerController(QString());
    run(customer->setHistoryIdAndFetch(QString()));
    ASSERT_EQ(server.requests().size(), 1u);
    // The request helper drops empty values from every body, so the empty id itself does not travel.
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"page", 1}}));
    EXPECT_NE(RepairHistory::customerController(QStringLiteral("9")), customer) << "one controller per customer";
    // The lookup is by id: asking again with the same one returns the same controller, along with
    // its rows.
    EXPECT_EQ(RepairHistory::customerController(QString()), customer);
}

TEST_F(PagedPanelControllerTest, AFailedPageKeepsTheListAndPageAndClearsBothFlags)
{
    RepairHistoryController* c = RepairHistory::vehicleController();
    server.replyOnce("POST", "repair_history_list", FakeReply::json(historyPage({1, 2})));
    run(c->setHistoryIdAndFetch(QStringLiteral("7")));
    // Three kinds of failure: an error status with a well-formed body, whose row 9 must not slip
    // in; a body that does not parse; and an object where the list belongs.
    for (const auto& [what, reply] : std::vector<std::pair<const char*, FakeReply>>{
             {"HTTP 500", FakeReply::json(historyPage({9}), 500)},
             {"not JSON", FakeReply::text("oops")},
             {"a list that is no list", FakeReply::json(R"({"repair_history":{"id":9}})")}}) {
        SCOPED_TRACE(what);
        server.replyOnce("POST", "repair_history_list", reply);
        run(c->loadMoreData());
        EXPECT_EQ(idsOf(*c), (QList<qint64>{1, 2}));
        // The page stays at 1, so the next attempt asks for page 2 again instead of skipping it.
        EXPECT_EQ(c->list.page.peek(), 1);
        EXPECT_FALSE(c->list.isLoading.peek());
        // A flag left up would block paging, because a load-more is refused while another one is
        // marked as running.
        EXPECT_FALSE(c->list.isLoadingMore.peek());
    }
    // A status of 0 on HTTP 200 is read like any other reply.
    server.replyOnce("POST", "repair_history_list", FakeReply::json(R"({"status":0,"repair_history":[{"id":4}]})"));
    // A refresh replaces the rows, so 1 and 2 give way to 4 and are not joined by it.
    run(c->refreshAllData());
    EXPECT_EQ(idsOf(*c), (QList<qint64>{4}));
}

TEST_F(PagedPanelControllerTest, TheNextPageRaisesOnlyTheLoadingMoreFlagAndARefreshReplacesSilently)
{
    RepairHistoryController* c = RepairHistory::vehicleController();
    server.replyOnce("POST", "repair_history_list", FakeReply::json(historyPage({1, 2})));
    run(c->setHistoryIdAndFetch(QStringLiteral("7")));

    // Holding the reply keeps the first load-more running while the second one is tried.
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "repair_history_list", FakeReply::json(historyPage({3})).heldBy(gate));
    // Detached, because waiting here for a held reply would never reach the line that opens the
    // gate.
    bx::startDetached(c->loadMoreData(), QStringLiteral("test"));
    ASSERT_TRUE(waitUntil([&] { return c->list.isLoadingMore.peek(); }));
    EXPECT_FALSE(c->list.isLoading.peek());
    // Can be waited for even though the gate is shut: it sees the raised flag and ends without a
    // request.
    run(c->loadMoreData());
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !c->list.isLoadingMore.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(server.requests().size(), 2u) << "a second load-more while one runs sends nothing";
    EXPECT_EQ(idsOf(*c), (QList<qint64>{1, 2, 3}));

    // The first gate is already open, so the refresh needs a new one.
    gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "repair_history_list", FakeReply::json(historyPage({8})).heldBy(gate));
    bx::startDetached(c->refreshAllData(), QStringLiteral("test"));
    // The third request is the refresh, after the first page and one load-more. Waiting for it
    // proves the flag is checked while the refresh is under way.
    ASSERT_TRUE(server.waitForRequests(3));
    EXPECT_FALSE(c->list.isLoading.peek()) << "a refresh shows no full-panel spinner";
    EXPECT_EQ(idsOf(*c), (QList<qint64>{1, 2, 3})) << "the rows stay until page 1 lands";
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return idsOf(*c) == QList<qint64>{8}; }));
    // Lets the refresh finish completely before the test ends.
    ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
}

TEST_F(PagedPanelControllerTest, AnotherVehicleEmptiesTheListAtOnceAndDropsTheFirstVehiclesLatePages)
{
    RepairHistoryController* c = RepairHistory::vehicleController();
    // The ids tell whose page a row came from: A's page n gives 100 + n, so page 1 gives 101, and
    // B gives 200.
    server.handle("POST", "repair_history_list", [](const ReceivedRequest& r) {
        const ordered_json body = r.json();
        const bool a = body["vehicle_id"] == "A";
        return FakeReply::json(historyPage(a ? std::vector<int>{100 + int(body["page"])} : std::vector<int>{200}));
    });
    run(c->setHistoryIdAndFetch(QStringLiteral("A")));
    ASSERT_EQ(idsOf(*c), (QList<qint64>{101}));

    // A's next page is on its way when B opens; B's first page is held too.
    auto gateA = std::make_shared<ReplyGate>();
    auto gateB = std::make_shared<ReplyGate>();
    // Takes over from the handler above and gives each vehicle its own gate, so the test chooses
    // which reply lands first.
    server.handle("POST", "repair_history_list", [gateA, gateB](const ReceivedRequest& r) {
        const bool a = r.json()["vehicle_id"] == "A";
        return FakeReply::json(historyPage(a ? std::vector<int>{102} : std::vector<int>{200})).heldBy(a ? gateA : gateB);
    });
    bx::startDetached(c->loadMoreData(), QStringLiteral("A page 2"));
    // A's second page must have reached the server before B opens, or there would be no late reply
    // to drop.
    ASSERT_TRUE(server.waitForRequests(2));
    bx::startDetached(c->setHistoryIdAndFetch(QStringLiteral("B")), QStringLiteral("B"));
    ASSERT_TRUE(server.waitForRequests(3));
    // The rows are cleared when the subject changes, not when its first page arrives.
    EXPECT_TRUE(c->list.rows.peek().isEmpty()) << "none of A's rows while B loads";
    gateA->open();
    // Two requests were in flight; one left means A's reply has been dealt with while B's is still
    // held. Checking sooner would pass even if A's rows were about to land.
    ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 1; }));
    EXPECT_TRUE(c->list.rows.peek().isEmpty()) << "A's late page is dropped";
    gateB->open();
    ASSERT_TRUE(waitUntil([&] { return !c->list.isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(idsOf(*c), (QList<qint64>{200}));
}

TEST_F(PagedPanelControllerTest, TheActivityBodyCarriesTheGivenIdsAndAnAccessRequestNamesItsRequest)
{
    // Without an endpoint the controller uses the default one, garage_shop_activity_list.
    ActivityController* c = ActivityLog::controllerFor(std::nullopt);
    server.reply("POST", "garage_shop_activity_list", FakeReply::json(activityPage({"2026-12-01"})));
    // For this action modal the activity id goes out under the key salesmen_access_id.
    run(c->setActivityParamsAndFetch({.activityId = QStringLiteral("7"), .actionModal = QStringLiteral("salesmen_access")}));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"action_modal", "salesmen_access"}, {"salesmen_access_id", "7"}, {"page", 1}}));

    // New params replace the old ones as a whole: the access id of the first call is gone from
    // this body.
    run(c->setActivityParamsAndFetch({.actionModal = QStringLiteral("job_sheet"), .jobsheetId = QStringLiteral("12")}));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"action_modal", "job_sheet"}, {"jobsheet_id", "12"}, {"page", 1}}));

    const QStringList held = daysOf(*c);
    // The modal names a kind of record but not which one, so with no id there is nothing to ask
    // for.
    run(c->setActivityParamsAndFetch({.actionModal = QStringLiteral("job_sheet")}));
    EXPECT_EQ(server.requests().size(), 2u) << "an action modal alone sends nothing";

    EXPECT_EQ(ActivityLog::controllerFor(QStringLiteral("salesman_user_history")), ActivityLog::controllerFor(QStringLiteral("salesman_user_history")));
    // A different endpoint has its own controller, so the salesman list and the default list do
    // not share rows.
    EXPECT_NE(ActivityLog::controllerFor(QStringLiteral("salesman_user_history")), c);
    EXPECT_EQ(ActivityLog::controllerFor(std::nullopt), c) << "every default-endpoint panel shares one controller";
    Q_UNUSED(held);
}

TEST_F(PagedPanelControllerTest, OrderBOpenedAfterJobCardANeverShowsAsDays)
{
    ActivityController* c = ActivityLog::controllerFor(std::nullopt);
    auto gateB = std::make_shared<ReplyGate>();
    // Job card A is answered at once, while order B gets an HTTP 500 held at the gate. B therefore
    // brings no rows of its own that could hide A's leftovers.
    server.handle("POST", "garage_shop_activity_list", [gateB](const ReceivedRequest& r) {
        const ordered_json body = r.json();
        if (body.contains("jobsheet_id"))
            return FakeReply::json(activityPage({"A-day"}));
        return FakeReply::json(R"({"status":0,"message":"nope"})", 500).heldBy(gateB);
    });
    // A must really have filled the shared controller first; otherwise the empty checks below
    // would prove nothing.
    run(c->setActivityParamsAndFetch({.actionModal = QStringLiteral("job_sheet"), .jobsheetId = QStringLiteral("1")}));
    ASSERT_EQ(daysOf(*c), QStringList{QStringLiteral("A-day")});
    bx::startDetached(c->setActivityParamsAndFetch({.actionModal = QStringLiteral("order"), .orderId = QStringLiteral("2")}), QStringLiteral("B"));
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_TRUE(c->list.rows.peek().isEmpty()) << "B's panel shows none of A's groups while B loads";
    gateB->open();
    // Waits until the failure has been handled, because an error path that restored the earlier
    // rows would only show after that.
    ASSERT_TRUE(waitUntil([&] { return !c->list.isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_TRUE(c->list.rows.peek().isEmpty()) << "nor after B failed";
}

TEST_F(PagedPanelControllerTest, SalesmanVisitsBecomeDayGroupsInReplyOrder)
{
    ActivityController* c = ActivityLog::controllerFor(QStringLiteral("salesman_user_history"));
    // Visits 1 and 3 share a day although visit 2 stands between them. Visit 2 has an empty date
    // and visit 4 has none, so neither can be given a day. One remark is a number.
    server.reply("POST", "salesman_user_history", FakeReply::json(quoted(R"({"status":1,"total_page":3,"salesman_activities":[
        {"id":1,"callstatus":"Interested","remark":"Demo","sales_man_name":"Rahul","visited_date":"2026-12-08 11:00:00"},
        {"id":2,"callstatus":"Callback","remark":5,"sales_man_name":"Rahul","visited_date":""},
        {"id":3,"callstatus":"Busy","sales_man_name":"Rahul","visited_date":"2026-12-08 16:30:00"},
        {"id":4,"callstatus":"Lost","sales_man_name":"Rahul"}]})")));
    run(c->setActivityParamsAndFetch({.profileId = QStringLiteral("5")}));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"profile_id", "5"}, {"page", 1}}));
    // Groups follow the first appearance of their day, so "Unknown Date", started by visit 2,
    // comes second.
    ASSERT_EQ(daysOf(*c), (QStringList{QStringLiteral("2026-12-08"), QStringLiteral("Unknown Date")}));
    const auto& day = *c->list.rows.peek().at(0).activities;
    ASSERT_EQ(day.size(), 2);
    EXPECT_EQ(day.at(0).id, 1);
    EXPECT_EQ(day.at(1).id, 3);
    // Visits carry no login type, so "Salesman" is filled in. The call status becomes the action,
    // the remark the description and sales_man_name the user name.
    EXPECT_EQ(day.at(0).loginType, QStringLiteral("Salesman"));
    EXPECT_EQ(day.at(0).action, QStringLiteral("Interested"));
    EXPECT_EQ(day.at(0).description, QStringLiteral("Demo"));
    EXPECT_EQ(day.at(0).userInfo->username, QStringLiteral("Rahul"));
    // The entry keeps the full date and time; only the group label is cut to the day.
    EXPECT_EQ(day.at(0).createdDate, QStringLiteral("2026-12-08 11:00:00"));
    // The numeric remark 5 is read as text instead of being dropped.
    EXPECT_EQ(c->list.rows.peek().at(1).activities->at(0).description, QStringLiteral("5"));
    // The reply has no message, so this one is supplied when the visits are turned into groups,
    // while total_page is carried over unchanged.
    EXPECT_EQ(c->response.peek()->message, QStringLiteral("Success"));
    EXPECT_EQ(c->response.peek()->totalPage, 3);

    // A null list on a refresh counts as an empty page: it clears the groups already shown and
    // ends the paging.
    server.reply("POST", "salesman_user_history", FakeReply::json(R"({"status":1,"salesman_activities":null})"));
    run(c->refreshAllData());
    EXPECT_TRUE(c->list.rows.peek().isEmpty());
    EXPECT_FALSE(c->list.hasMore.peek()) << "no visits stop the paging";
}

} // namespace
