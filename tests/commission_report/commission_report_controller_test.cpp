// The commission report's controller against the fake server: the body it sends for each way
// of asking, the paging by the reply's page count, the rows it keeps when a page fails, the
// vehicle of a row read from a list, calls made during a load joining it (the latest filters
// loaded once more after it), and an employee login locked to its own id.

#include "tests/commission_report/commission_report_support.h"

#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/utils/helper/session_cleanup.h"

using namespace commission_report_test;

namespace commission_controller_test {

// Gives these tests their own suite name and adds nothing else. The fake server, make(), run() and
// the counting of requests come from CommissionReportTest.
class CommissionControllerTest : public CommissionReportTest {};

// Without a chosen employee the body lists the known ids joined by commas; entries without an id
// or with an empty one are skipped, and with nobody known the key is absent rather than empty. A
// chosen employee replaces the list and stays for the next page.
TEST_F(CommissionControllerTest, TheBodyCarriesEveryKnownIdTheSearchAsTypedAndAnIntegerPage)
{
    struct Case {
        const char* what;
        QList<QVariantMap> known;
        std::optional<std::string> employeeId; // none: no key
    };
    const std::vector<Case> cases = {
        {"7, 12 and an entry without id", {employee(7, "Ravi"), employee(12, "Meena"), employee(QVariant(), "Nobody")}, "7,12"},
        {"an empty id counts as none", {employee(QStringLiteral(""), "Blank"), employee(QStringLiteral("all"), "All")}, "all"},
        {"no known employees", {}, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Empties the record so that body(0) below is this row's request.
        server.clearRequests();
        auto* c = make(k.known);
        run(c->refreshAllData());
        ASSERT_EQ(sent(), 1u);
        const ordered_json b = body(0);
        // The type is checked apart from the value, because the JSON library holds 1 and 1.0 to be
        // equal and the next line alone would let a decimal page through.
        EXPECT_TRUE(b["page"].is_number_integer());
        EXPECT_EQ(b["page"], 1);
        EXPECT_FALSE(b.contains("start_date"));
        if (k.employeeId)
            EXPECT_EQ(b["employee_id"], *k.employeeId);
        else
            EXPECT_FALSE(b.contains("employee_id"));
        // The known employees are handed over when the controller is made, so each row needs a new
        // one.
        bx::remove<CommissionReportController>({}, true);
        settle();
    }

    auto* c = make();
    server.clearRequests();
    c->updateSearch(QStringLiteral("  "));
    // A new search text is held back for the debounce time; the request goes out once that has
    // passed.
    later(CommissionReportController::kSearchDebounceMs);
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(lastBody()["search"], "  ") << "blanks are sent as they are";

    // A chosen employee wins over the known list; the passed page is the asked one.
    run(c->selectEmployee(QStringLiteral("12"), QStringLiteral("Meena")));
    EXPECT_EQ(lastBody()["employee_id"], "12");
    run(c->loadMoreData());
    EXPECT_EQ(lastBody()["page"], 2);
    EXPECT_EQ(lastBody()["employee_id"], "12");
}

// A forced refresh asks for page 1 without dates, but the chosen preset and its range stay in the
// query. The body and the query are therefore checked apart from each other.
TEST_F(CommissionControllerTest, AForcedRefreshAfterAPresetLoadsPageOneWithoutDatesAndKeepsTheRange)
{
    auto* c = make();
    c->setPresetLast7Days();
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_TRUE(lastBody().contains("start_date"));
    ASSERT_TRUE(lastBody().contains("end_date"));
    // Moves on to page 2 first, so that the return to page 1 can be seen.
    run(c->loadMoreData());
    ASSERT_EQ(c->query.page.peek(), 2);

    server.clearRequests();
    ASSERT_EQ(ReportForceRefreshHelper::controllerForRoute(QStringLiteral("/commissionReport")), static_cast<ForceRefreshOnOpen*>(c));
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/commissionReport")));
    ASSERT_EQ(sent(), 1u) << "the route reaches the registered controller";
    const ordered_json b = body(0);
    EXPECT_EQ(b["page"], 1);
    EXPECT_FALSE(b.contains("start_date"));
    EXPECT_FALSE(b.contains("end_date"));
    EXPECT_EQ(c->query.preset.peek(), QStringLiteral("Last 7 Days"));
    EXPECT_TRUE(c->query.startDate.peek().has_value());
    EXPECT_TRUE(c->query.endDate.peek().has_value());
    EXPECT_EQ(c->query.page.peek(), 1);
    // One page of rows: the refresh replaced the list instead of adding to the pages loaded
    // before.
    EXPECT_EQ(c->query.rows.peek().size(), 10);
}

// The page count of the reply decides whether there is more to load, and the page number moves on
// once a page has arrived, not when it is asked for.
TEST_F(CommissionControllerTest, HasMoreFollowsTheReplysPageCountAndAFailedPageIsAskedAgain)
{
    pageCount->store(3);
    auto* c = make();
    run(c->refreshAllData());
    EXPECT_TRUE(c->query.hasMore.peek()) << "after page 1 of 3";
    run(c->loadMoreData());
    EXPECT_TRUE(c->query.hasMore.peek()) << "after page 2 of 3";
    run(c->loadMoreData());
    EXPECT_FALSE(c->query.hasMore.peek()) << "after page 3 of 3";
    EXPECT_EQ(c->query.rows.peek().size(), 30);
    EXPECT_EQ(c->query.page.peek(), 3);

    // Without total_page there is one page.
    server.replyOnce("POST", kEndpoint, FakeReply::json(R"({"status":1,"data":[{"id":1}]})"));
    run(c->refreshAllData());
    EXPECT_FALSE(c->query.hasMore.peek());

    // Page 2 answered 500: page 1's rows and paging stay, and the next scroll asks page 2 again.
    run(c->refreshAllData());
    ASSERT_EQ(c->query.rows.peek().size(), 10);
    server.replyOnce("POST", kEndpoint, FakeReply::json(R"({"status":0})", 500));
    run(c->loadMoreData());
    EXPECT_EQ(c->query.rows.peek().size(), 10);
    // Had the number gone up with the failed request, the next scroll would ask for page 3 and the
    // rows of page 2 would be missing.
    EXPECT_EQ(c->query.page.peek(), 1);
    EXPECT_TRUE(c->query.hasMore.peek());
    EXPECT_TRUE(c->firstPageLoaded.peek());
    server.clearRequests();
    run(c->loadMoreData());
    EXPECT_EQ(lastBody()["page"], 2);
    // 10 rows kept and 10 from the repeated page 2.
    EXPECT_EQ(c->query.rows.peek().size(), 20);
}

// Five shapes of the same field in one reply. A list gives its first object, while an empty list,
// an empty object and a list starting with a plain number give no vehicle. An odd shape must not
// cost the row itself, hence the check for 5 rows.
TEST_F(CommissionControllerTest, AVehicleSentAsAListIsItsFirstObjectAndAnEmptyOneIsNone)
{
    auto* c = make();
    const std::string reply = R"({"status":1,"total_page":1,"data":[
        {"id":1,"vehicle_info":[{"vehicle_number":"MH12 1"}]},
        {"id":2,"vehicle_info":[]},
        {"id":3,"vehicle_info":{}},
        {"id":4,"vehicle_info":{"vehicle_number":"MH12 4"}},
        {"id":5,"vehicle_info":[7]}]})";
    server.replyOnce("POST", kEndpoint, FakeReply::json(reply));
    run(c->refreshAllData());
    const auto rows = c->query.rows.peek();
    ASSERT_EQ(rows.size(), 5);
    ASSERT_TRUE(rows[0].vehicleInfo);
    EXPECT_EQ(rows[0].vehicleInfo->vehicleNumber, QStringLiteral("MH12 1"));
    EXPECT_FALSE(rows[1].vehicleInfo);
    EXPECT_FALSE(rows[2].vehicleInfo);
    ASSERT_TRUE(rows[3].vehicleInfo);
    EXPECT_EQ(rows[3].vehicleInfo->vehicleNumber, QStringLiteral("MH12 4"));
    EXPECT_FALSE(rows[4].vehicleInfo);
    ASSERT_TRUE(c->reportData.peek());

    // A refused reply (HTTP 200, status 0, no rows) empties the list and is kept.
    server.replyOnce("POST", kEndpoint, FakeReply::json(R"({"status":0,"message":"No data"})"));
    run(c->refreshAllData());
    EXPECT_TRUE(c->query.rows.peek().isEmpty());
    ASSERT_TRUE(c->reportData.peek());
    EXPECT_EQ(c->reportData.peek()->status, 0);
    EXPECT_FALSE(linesWith(QStringLiteral("Commission report data fetched. Count: 0")).isEmpty());
}

// Calls that arrive during a load join it. If the filters are still the same when it ends, nothing
// follows; if they have changed, one more request goes out with the latest ones, and both callers
// finish after that.
TEST_F(CommissionControllerTest, CallsDuringALoadJoinItAndTheLatestFiltersLoadOnceAfterIt)
{
    auto* c = make();
    // A preset applying its range twice in one turn sends one request.
    c->setPresetToday();
    // The preset above has already started a load for the same range, so this second call has to
    // be merged and must not cause another request.
    bx::startDetached(c->applyDateFilter(), QStringLiteral("second apply"));
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(sent(), 1u);
    EXPECT_FALSE(linesWith(QStringLiteral("fetchReportData already in progress, merging request.")).isEmpty());

    // Employee 12 chosen while page 1 loads: nothing more goes out until it ends, then one
    // request for 12 whose rows and name stay.
    server.clearRequests();
    auto gate = std::make_shared<ReplyGate>();
    // The answer to page 1, held until the gate opens, keeps the first load running while the
    // employee is chosen.
    server.replyOnce("POST", kEndpoint, FakeReply::json(reportReply(ordered_json{{"page", 1}})).heldBy(gate));
    bool refreshed = false;
    // The controller and the flag are parameters because a coroutine keeps those in its frame;
    // captures would be lost with the temporary lambda.
    bx::startDetached([](CommissionReportController* ctrl, bool* done) -> QCoro::Task<void> {
        co_await ctrl->refreshAllData();
        *done = true;
    }(c, &refreshed),
                      QStringLiteral("refresh"));
    ASSERT_TRUE(server.waitForRequests(1));
    bool chosen = false;
    bx::startDetached([](CommissionReportController* ctrl, bool* done) -> QCoro::Task<void> {
        co_await ctrl->selectEmployee(QStringLiteral("12"), QStringLiteral("Meena"));
        *done = true;
    }(c, &chosen),
                      QStringLiteral("choose"));
    settle();
    EXPECT_EQ(sent(), 1u) << "no second request in flight";
    // The choice is visible at once, although its load still has to wait.
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("12"));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return chosen && refreshed; }));
    ASSERT_EQ(sent(), 2u);
    // The first body was built before the choice and carries both known ids, the second one just
    // 12.
    EXPECT_EQ(body(0)["employee_id"], "7,12");
    EXPECT_EQ(body(1)["employee_id"], "12");
    ASSERT_FALSE(c->query.rows.peek().isEmpty());
    // Id 1200 marks the fixture's rows for employee 12, so rows left over from the held reply
    // would show up here.
    EXPECT_EQ(c->query.rows.peek().first().id, 1200) << "the rows are 12's";
    EXPECT_EQ(c->selectedEmployeeName.peek(), QStringLiteral("Meena"));
    EXPECT_FALSE(c->isFetching());
}

// Takes an employee login through each way of loading and expects its own id in each body.
// Choosing another employee or clearing the filter has no effect and sends nothing.
TEST_F(CommissionControllerTest, AnEmployeeLoginIsLockedToItsOwnId)
{
    signInAsEmployee(5);
    auto* c = make();
    ASSERT_TRUE(c->isEmployee.peek());
    run(c->initializeData());
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("5"));
    run(c->refreshAllData());
    run(c->forceRefreshOnOpen());
    c->updateSearch(QStringLiteral("abc"));
    later(CommissionReportController::kSearchDebounceMs);
    ASSERT_TRUE(waitForReplies());
    settle();
    run(c->loadMoreData());
    // One request each for the first load, the refresh, the forced refresh, the search and the
    // next page.
    ASSERT_EQ(sent(), 5u);
    for (size_t i = 0; i < sent(); ++i)
        EXPECT_EQ(body(i)["employee_id"], "5") << "request " << i;

    server.clearRequests();
    run(c->selectEmployee(QStringLiteral("12"), QStringLiteral("Meena")));
    run(c->clearEmployeeFilter());
    EXPECT_EQ(sent(), 0u);
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("5"));
}

// A load asked for straight after the controller is made has to wait for the login type. Employee
// 7 is in the known list, so a load that ran too early would send 7 instead of the login's own id
// 5.
TEST_F(CommissionControllerTest, NoLoadRunsBeforeTheLoginTypeIsKnown)
{
    signInAsEmployee(5);
    employees = {employee(7, "Ravi")};
    // Registered directly rather than through make(), so that the refresh is the first thing asked
    // of it.
    auto* c = bx::put(new CommissionReportController([this] { return employees; }));
    // Asked at once, the load waits for the login type and then sends the own id.
    run(c->refreshAllData());
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(body(0)["employee_id"], "5");
}

// The registered controller keeps its rows between visits, and signing out removes it. After that
// the route must find nothing, rather than a pointer to the deleted controller; c must not be used
// past that point either.
TEST_F(CommissionControllerTest, TheControllerStaysBetweenVisitsButGoesAtSignOut)
{
    auto* c = make();
    run(c->refreshAllData());
    ASSERT_EQ(c->query.rows.peek().size(), 10);
    EXPECT_EQ(bx::findOrNull<CommissionReportController>(), c) << "kept with its rows";
    SessionCleanup::clearControllers(SessionCleanup::Reason::SignOut);
    settle();
    EXPECT_EQ(bx::findOrNull<CommissionReportController>(), nullptr);
    EXPECT_EQ(ReportForceRefreshHelper::controllerForRoute(QStringLiteral("/commissionReport")), nullptr);
}

} // namespace commission_controller_test
