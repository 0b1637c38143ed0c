// The work report's controller against the fake server: the body of each way of asking, the
// vehicle read from a list, paging by the rows a page brings, calls during a load joining it
// and the latest filters loaded after it, a refused reply keeping what is shown, and an
// employee login locked to its own id.

#include "tests/work_report/work_report_support.h"

#include "app/core/date_preset_helper.h"
#include "app/utils/helper/report_force_refresh_helper.h"


namespace work_report_controller_test {

using namespace work_report_test;
using Row = GarageShopEmployeeReportData;

class WorkControllerTest : public WorkReportTest {};

// The body is built from the employees handed to makeWork, so the cases differ in those employees
// and make the same choice, "all".
TEST_F(WorkControllerTest, TheBodyResolvesAllEmployeesAndSendsOnlyWhatIsSet)
{
    struct Case {
        const char* what;
        QList<QVariantMap> known;
        std::optional<std::string> employeeId; // none: no key
    };
    // Choosing "all" is sent as the usable ids joined by commas: 4, 7 and a null id give "4,7".
    // When no usable id is left, the key is left out instead of being sent empty.
    const std::vector<Case> cases = {
        {"4, 7 and one without id", {employee(4, "Ravi"), employee(7, "Meena"), employee(QVariant(), "Nobody")}, "4,7"},
        {"empty and \"all\" ids are left out", {employee(QStringLiteral(""), "Blank"), employee(QStringLiteral("all"), "All")}, std::nullopt},
        {"no known employees", {}, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        server.clearRequests();
        auto* c = makeWork(k.known);
        run(c->selectEmployee(QStringLiteral("all"), QStringLiteral("All Employees")));
        ASSERT_EQ(sent(), 1u);
        const ordered_json b = body(0);
        if (k.employeeId)
            EXPECT_EQ(b["employee_id"], *k.employeeId);
        else
            EXPECT_FALSE(b.contains("employee_id"));
        // The controller is removed so that the next case's makeWork starts with its own known
        // employees and no earlier selection.
        bx::remove<GarageShopEmployeeReportController>({}, true);
        settle();
    }

    // Unfiltered, page 1 is the only key; a range, a search and an employee come in the order
    // start, end, employee, search, page.
    server.clearRequests();
    auto* c = makeWork();
    run(c->refreshAllData());
    // The whole body is compared, so an extra key in an unfiltered request fails here too.
    EXPECT_EQ(lastBody(), (ordered_json{{"page", 1}}));
    // The filters are written straight into the query and the load started by selectEmployee picks
    // them up, so one body carries them together.
    c->query.startDate.set(QDate(2025, 3, 1));
    c->query.endDate.set(QDate(2025, 3, 31));
    c->query.searchText.set(QStringLiteral("MH12"));
    run(c->selectEmployee(QStringLiteral("7"), QStringLiteral("Meena")));
    const ordered_json b = lastBody();
    std::vector<std::string> keys;
    // ordered_json keeps keys in the order they were parsed; a plain json object would sort them
    // and the order check would prove nothing.
    for (const auto& [key, value] : b.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"start_date", "end_date", "employee_id", "search", "page"}));
    EXPECT_EQ(b["start_date"], "2025-03-01");
    EXPECT_EQ(b["end_date"], "2025-03-31");
    // The page goes out as a JSON number, while ids and dates are strings.
    EXPECT_TRUE(b["page"].is_number_integer());
}

TEST_F(WorkControllerTest, AnEmployeeSendsTheOwnIdAlwaysAndNothingWhileItIsUnknown)
{
    // The sign-in comes before makeWork because isEmployee is asserted right after it, with no
    // wait in between.
    signInAsEmployee(12);
    auto* c = makeWork();
    ASSERT_TRUE(c->isEmployee.peek());
    run(c->clearEmployeeFilter());
    run(c->refreshAllData());
    // Two calls but one request: for an employee, clearing the filter loads nothing and leaves the
    // own id selected.
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(body(0)["employee_id"], "12");
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("12"));
    run(c->loadMoreData());
    run(c->forceRefreshOnOpen());
    ASSERT_EQ(sent(), 3u);
    for (size_t i = 0; i < sent(); ++i)
        EXPECT_EQ(body(i)["employee_id"], "12") << "request " << i;

    // A stored employee login without its id loads nothing rather than everyone's report.
    bx::remove<GarageShopEmployeeReportController>({}, true);
    // The id leaves the store before the new controller is made, so that one meets an employee
    // role without an id.
    run(store().remove(QString::fromLatin1(StoreKeys::kUserId)));
    server.clearRequests();
    auto* blind = makeWork();
    ASSERT_TRUE(blind->isEmployee.peek());
    run(blind->initializeData());
    run(blind->refreshAllData());
    run(blind->selectEmployee(QStringLiteral("all"), QStringLiteral("All Employees")));
    EXPECT_EQ(sent(), 0u);
}

TEST_F(WorkControllerTest, AVehicleSentAsAListIsItsFirstObjectAndAnEmptyOneIsNone)
{
    auto* c = makeWork();
    // replyOnce answers a single request; later requests get the server's usual pages again.
    server.replyOnce("POST", kDelivery, FakeReply::json(R"({"status":1,"data":[
        {"id":1,"vehicle_info":[]},
        {"id":2,"vehicle_info":[{"vehicle_number":"A"},{"vehicle_number":"B"}]},
        {"id":3,"vehicle_info":{}},
        {"id":4,"vehicle_info":{"vehicle_number":"D"}}]})"));
    run(c->refreshAllData());
    const auto rows = c->query.rows.peek();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_FALSE(rows[0].vehicleInfo);
    ASSERT_TRUE(rows[1].vehicleInfo);
    EXPECT_EQ(rows[1].vehicleInfo->vehicleNumber, QStringLiteral("A"));
    // An empty object counts as no vehicle, just as the empty list of row 1 does.
    EXPECT_FALSE(rows[2].vehicleInfo);
    ASSERT_TRUE(rows[3].vehicleInfo);
    EXPECT_EQ(rows[3].vehicleInfo->vehicleNumber, QStringLiteral("D"));
}

TEST_F(WorkControllerTest, PagesAppendUntilOneBringsNoRowsAndAFailedPageIsAskedAgain)
{
    auto* c = makeWork();
    run(c->refreshAllData());
    ASSERT_TRUE(c->reportData.peek());
    EXPECT_EQ(c->reportData.peek()->totalDeleverCount, 25);
    // Page 2 brings one row and another total. A short page does not end the paging: after page 3
    // there are 10 + 1 + 10 = 21 rows and hasMore is still set.
    server.replyOnce("POST", kDelivery, FakeReply::json(R"({"status":1,"total_delever_count":99,"data":[{"id":900}]})"));
    run(c->loadMoreData());
    run(c->loadMoreData());
    EXPECT_EQ(c->query.page.peek(), 3);
    EXPECT_EQ(c->query.rows.peek().size(), 21);
    EXPECT_EQ(c->reportData.peek()->totalDeleverCount, 25) << "a further page keeps page 1's reply";
    EXPECT_TRUE(c->query.hasMore.peek());

    // Page 4 of a three-page report brings nothing: no more is asked until a reload.
    run(c->loadMoreData());
    EXPECT_FALSE(c->query.hasMore.peek());
    server.clearRequests();
    run(c->loadMoreData());
    EXPECT_EQ(sent(), 0u);

    // A failed page 2 keeps page 1 and asks page 2 again.
    run(c->refreshAllData());
    // The reload replaces the 21 rows with page 1's ten and sets paging going again after hasMore
    // had turned off.
    ASSERT_EQ(c->query.rows.peek().size(), 10);
    server.replyOnce("POST", kDelivery, FakeReply::json(R"({"status":0})", 500));
    run(c->loadMoreData());
    // The page number names the last page held, so it stays at 1 after the failure and the next
    // loadMoreData asks for page 2.
    EXPECT_EQ(c->query.page.peek(), 1);
    EXPECT_EQ(c->query.rows.peek().size(), 10);
    EXPECT_TRUE(c->firstPageLoaded.peek());
    run(c->loadMoreData());
    EXPECT_EQ(lastBody()["page"], 2);
    EXPECT_EQ(c->query.rows.peek().size(), 20);
}

TEST_F(WorkControllerTest, ARefusedReplyKeepsTheRowsAndTheTotalsShownAndIsLogged)
{
    auto* c = makeWork();
    run(c->refreshAllData());
    ASSERT_EQ(c->query.rows.peek().size(), 10);
    // Both refusals arrive as ordinary JSON with status 0. The second also has an empty data list,
    // which must not be read as a report without rows: the status decides.
    for (const char* reply : {R"({"status":0,"message":"Server busy"})", R"({"status":0,"message":"Server busy","data":[]})"}) {
        SCOPED_TRACE(reply);
        server.replyOnce("POST", kDelivery, FakeReply::json(reply));
        run(c->refreshAllData());
        EXPECT_EQ(c->query.rows.peek().size(), 10);
        ASSERT_TRUE(c->reportData.peek());
        // Status 1 shows that reportData is still the earlier reply and not the refused one.
        EXPECT_EQ(c->reportData.peek()->status, 1);
        EXPECT_TRUE(c->firstPageLoaded.peek());
    }
    EXPECT_FALSE(linesWith(QStringLiteral("Server busy")).isEmpty());

    // Text that does not parse is logged under a different prefix from a refusal, but keeps the
    // rows in the same way.
    server.replyOnce("POST", kDelivery, FakeReply::json("not json"));
    run(c->refreshAllData());
    EXPECT_EQ(c->query.rows.peek().size(), 10);
    EXPECT_FALSE(linesWith(QStringLiteral("Error fetching report data: ")).isEmpty());
}

TEST_F(WorkControllerTest, TwoQuickChoicesKeepOneRequestInFlightAndEndWithTheSecondsRows)
{
    auto* c = makeWork();
    // The gate holds the first reply back, so the second choice surely falls within a running
    // load.
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", kDelivery, FakeReply::json(workReply(ordered_json{{"page", 1}, {"employee_id", "4"}})).heldBy(gate));
    int done = 0;
    // The coroutine takes its inputs as parameters, which are copied into its frame. The id is a
    // QString by value because the temporaries passed below are gone before the co_await resumes.
    const auto choose = [](GarageShopEmployeeReportController* ctrl, QString id, int* count) -> QCoro::Task<void> {
        co_await ctrl->selectEmployee(id, QStringLiteral("Someone"));
        ++*count;
    };
    bx::startDetached(choose(c, QStringLiteral("4"), &done), QStringLiteral("first"));
    bx::startDetached(choose(c, QStringLiteral("7"), &done), QStringLiteral("second"));
    ASSERT_TRUE(server.waitForRequests(1));
    settle();
    EXPECT_EQ(sent(), 1u) << "the second joins the first";
    EXPECT_EQ(done, 0);
    // The selection changes at once although the running request still carries employee 4; that
    // difference is what makes a second load necessary.
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("7"));
    EXPECT_FALSE(linesWith(QStringLiteral("fetchReportData already in progress, merging request.")).isEmpty());
    gate->open();
    // Opening the gate lets the first load end and a follow-up run with the latest filters; both
    // callers then finish, with two requests sent in total.
    ASSERT_TRUE(waitUntil([&] { return done == 2; }));
    ASSERT_EQ(sent(), 2u);
    EXPECT_EQ(body(0)["employee_id"], "4");
    EXPECT_EQ(body(1)["employee_id"], "7");
    EXPECT_EQ(c->query.rows.peek().first().id, 700) << "the rows are the second employee's";
    EXPECT_FALSE(c->isFetching());

    // A preset applied twice in one turn sends one request.
    server.clearRequests();
    // setPresetToday starts a load itself and the second apply joins it. Since the filters did not
    // change meanwhile, no follow-up load is needed.
    c->setPresetToday();
    bx::startDetached(c->applyDateFilter(), QStringLiteral("second apply"));
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(sent(), 1u);
}

TEST_F(WorkControllerTest, AForcedRefreshAfterThisMonthSendsTheMonthsDates)
{
    auto* c = makeWork();
    c->setPresetThisMonth();
    ASSERT_TRUE(waitForReplies());
    settle();
    server.clearRequests();
    // The cast converts to the base pointer the lookup returns, so both sides compare the same
    // base subobject.
    ASSERT_EQ(ReportForceRefreshHelper::controllerForRoute(QStringLiteral("/workReport")), static_cast<ForceRefreshOnOpen*>(c));
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/workReport")));
    ASSERT_EQ(sent(), 1u);
    QDate start;
    QDate end;
    // The helper hands the dates to its callback before it returns. Computing them here keeps the
    // test independent of the month it runs in.
    DatePresetHelper::setThisMonth([&](QDate s, QDate e, const QString&) {
        start = s;
        end = e;
    });
    EXPECT_EQ(body(0)["start_date"], start.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(body(0)["end_date"], end.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(c->query.preset.peek(), QStringLiteral("This Month"));
}

TEST_F(WorkControllerTest, TheSearchWaitsForAPauseAndAClearedBoxBringsUnsearchedRowsBack)
{
    auto* c = makeWork();
    run(c->refreshAllData());
    server.clearRequests();
    // "ab" then cleared within the pause over unsearched rows: nothing.
    c->updateSearch(QStringLiteral("a"));
    c->updateSearch(QStringLiteral("ab"));
    // What counts is the text when the pause ends: it is empty again and matches the search behind
    // the rows shown, so no load is due.
    c->updateSearch(QString());
    later(GarageShopEmployeeReportController::kSearchDebounceMs);
    EXPECT_EQ(sent(), 0u);

    c->updateSearch(QStringLiteral("ab"));
    // One millisecond short of the pause nothing may go out; the following later(1) completes it.
    later(GarageShopEmployeeReportController::kSearchDebounceMs - 1);
    EXPECT_EQ(sent(), 0u);
    later(1);
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(body(0)["search"], "ab");

    // Cleared while the rows found for "ab" show: the unsearched rows load again.
    c->updateSearch(QString());
    later(GarageShopEmployeeReportController::kSearchDebounceMs);
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_EQ(sent(), 2u);
    // An empty search drops the key instead of sending an empty string.
    EXPECT_FALSE(body(1).contains("search"));
}

TEST_F(WorkControllerTest, TheFirstLoadHappensOnceAndASilentOneKeepsTheSpinnerFlagOff)
{
    auto* c = makeWork();
    run(c->initializeData());
    // The second call finds rows already held and returns without a request.
    run(c->initializeData());
    EXPECT_EQ(sent(), 1u) << "rows held: nothing more";

    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", kDelivery, FakeReply::json(workReply(ordered_json{{"page", 1}})).heldBy(gate));
    bx::startDetached(c->refreshAllData(true), QStringLiteral("silent"));
    // The first request came from initializeData, so the held silent refresh is the second.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_FALSE(c->query.isLoading.peek());
    // Even a silent refresh clears firstPageLoaded until its page lands, so this flag tells about
    // the wait while isLoading stays off.
    EXPECT_FALSE(c->firstPageLoaded.peek());
    gate->open();
    ASSERT_TRUE(waitUntil([c] { return c->firstPageLoaded.peek(); }));
}

} // namespace work_report_controller_test
