// The employee report's controller against the fake server: paging by rows and page count,
// what a failed page gives back, the request bodies for owners and employees, latest wins
// for a preset chosen during a load, and the employee list of the filter.

#include "app/core/constants.h"
#include "app/widget/screen/report/controllers/employee_report_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace employee_report_controller {

using namespace bx::test;
using nlohmann::ordered_json;

// Ids run upward from first, so a second page made with first = 11 follows ten rows made with
// first = 1 without a repeated id; employees(3, 11) gives 11, 12 and 13.
ordered_json employees(int count, int first)
{
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"employee_id", first + i}, {"employee_name", "Employee " + std::to_string(first + i)}, {"present_days", 20},
                       {"total_collection", 1500.5}});
    return out;
}

// Only the head count and the collection vary, since those are the two totals a test compares; the
// other six values are fixed.
ordered_json summary(int employeesCount, double collection)
{
    return {{"total_employee", employeesCount}, {"present", 3}, {"absent", 1}, {"total_job", 9}, {"completed_job", 6},
            {"pending_job", 3}, {"total_collection", collection}, {"total_commission", 120.0}};
}

// Each key of extra lands at the top level of the reply, beside status and not inside data, which
// is where total_page and summary are read from. Status is a JSON value, so a caller can pass 0
// for a refused reply.
std::string page(ordered_json rows, ordered_json extra = ordered_json::object(), ordered_json status = 1)
{
    ordered_json out = {{"status", status}, {"message", "ok"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    // The rows are written last, so they win over a "data" key that came in through extra.
    out["data"] = std::move(rows);
    return out.dump();
}

// Each test scripts the fake server first and then creates the controller, because the controller
// loads the employee list and page 1 by itself on start-up.
class EmployeeReportControllerTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // The presets count from this date: with 10 March 2024 as today, the last seven days start
        // on 4 March.
        clock.clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(10, 0)).toMSecsSinceEpoch());
        // This is a standing reply, while replyOnce answers a single request and goes first. The
        // two entries carry their id and name under different keys, one id as a number and one as
        // text.
        server.reply("POST", "attendance_employee_list",
                     FakeReply::json(R"({"status":1,"data":[{"id":4,"name":"Ravi"},{"user_id":"7","username":"Meena"}]})"));
    }
    // The registry is emptied and pending deletions are run before the base fixture goes down, so
    // that no controller outlives the server and the store it works with.
    void TearDown() override
    {
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    // Call this before make(): the very first report request already depends on the login type and
    // the stored id. An empty ownId leaves the stored id as it is.
    void signInAsEmployee(std::optional<qint64> ownId)
    {
        run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage_employee")));
        if (ownId)
            run(store().setInt(QString::fromLatin1(StoreKeys::kUserId), *ownId));
    }
    // Returns once the start-up load is over, so the replies for that load must be scripted before
    // the call. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    EmployeeReportController* make()
    {
        auto* c = bx::put(new EmployeeReportController, EmployeeReportController::kTag);
        EXPECT_TRUE(waitUntil([c] { return c->isInitialized; }));
        EXPECT_TRUE(settled(c));
        return c;
    }
    // Page 1 and further pages have separate loading flags, so both must be down before rows and
    // paging values are compared.
    bool settled(EmployeeReportController* c)
    {
        return waitForReplies() && waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek(); });
    }
    // Requests are looked up by their full path, while scripted replies are given the bare
    // endpoint name; the prefix is added here.
    std::vector<ReceivedRequest> sent(const std::string& endpoint = "employee_report") const { return server.requestsTo("/api/" + endpoint); }
    // Needs at least one report request: back() on an empty list is undefined.
    ordered_json lastBody() const { return sent().back().json(); }
};

TEST_F(EmployeeReportControllerTest, PagingFollowsTheRowsAndThePageCountAndAFailedFurtherPageIsAskedAgain)
{
    struct Case {
        const char* name;
        std::string first;
        std::optional<FakeReply> second; // none: no further page is asked
        bool hasMore;
        int currentPage;
        int rows;
        bool asksPageTwoAgain;
    };
    // Without total_page a page of ten rows means there may be more and nine rows end the list;
    // with total_page 3, page 2 still leaves one to ask. A 500 or an unreadable body leaves page 1
    // and hasMore standing, so the page can be asked again. An empty page or status 0 ends the
    // paging but keeps the ten rows.
    const std::vector<Case> cases{
        {"ten rows, no page count", page(employees(10, 1)), std::nullopt, true, 1, 10, false},
        {"nine rows, no page count", page(employees(9, 1)), std::nullopt, false, 1, 9, false},
        {"ten rows of three pages, then ten", page(employees(10, 1), {{"total_page", 3}}), FakeReply::json(page(employees(10, 11), {{"total_page", 3}})), true, 2, 20, false},
        {"an empty second page", page(employees(10, 1)), FakeReply::json(page(ordered_json::array())), false, 1, 10, false},
        {"a second page answered 500", page(employees(10, 1)), FakeReply::json("{}", 500), true, 1, 10, true},
        {"a second page that does not decode", page(employees(10, 1)), FakeReply::json("not json"), true, 1, 10, true},
        {"a second page with status 0", page(employees(10, 1)), FakeReply::json(page(employees(10, 11), {}, 0)), false, 1, 10, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Every case needs a new controller, no replies left over from the case before, and an
        // empty request log, since sent() is read by position below.
        bx::Registry::instance().reset();
        server.clearScripts();
        server.clearRequests();
        // clearScripts also removed the employee list reply of SetUp, so it is scripted again
        // before make() asks for it.
        server.reply("POST", "attendance_employee_list", FakeReply::json(R"({"status":1,"data":[]})"));
        // One-time replies are used up in order: this one answers page 1 during make(), the next
        // one answers loadMore().
        server.replyOnce("POST", "employee_report", FakeReply::json(k.first));
        if (k.second)
            server.replyOnce("POST", "employee_report", *k.second);
        auto* c = make();
        if (k.second) {
            run(c->loadMore());
            ASSERT_TRUE(settled(c));
            EXPECT_EQ(sent().at(1).json().at("page"), 2);
        }
        EXPECT_EQ(c->hasMore.peek(), k.hasMore);
        EXPECT_EQ(c->currentPage.peek(), k.currentPage);
        EXPECT_EQ(c->rows.peek().size(), k.rows);
        // currentPage stayed at 1 after the failure, so the next loadMore() asks for page 2 once
        // more. Its three rows bring the list to 10 + 3 = 13, and fewer than ten rows end the
        // paging.
        if (k.asksPageTwoAgain) {
            server.replyOnce("POST", "employee_report", FakeReply::json(page(employees(3, 11))));
            run(c->loadMore());
            ASSERT_TRUE(settled(c));
            ASSERT_EQ(sent().size(), 3u);
            EXPECT_EQ(lastBody().at("page"), 2) << "the same page is asked again";
            EXPECT_EQ(c->rows.peek().size(), 13);
            EXPECT_FALSE(c->hasMore.peek());
        }
    }
}

TEST_F(EmployeeReportControllerTest, AFirstPageWithoutASummaryKeepsTheTotalsAndAFailedStatusEmptiesTheRowsButNotThem)
{
    server.replyOnce("POST", "employee_report", FakeReply::json(page(employees(2, 1), {{"summary", summary(2, 800)}})));
    auto* c = make();
    ASSERT_TRUE(c->summary.peek().has_value());
    EXPECT_EQ(c->summary.peek()->totalCollection, 800.0);

    server.replyOnce("POST", "employee_report", FakeReply::json(page(employees(1, 5))));
    run(c->refreshReport());
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(c->rows.peek().size(), 1);
    ASSERT_TRUE(c->summary.peek().has_value()) << "a first page without a summary keeps the last one";
    EXPECT_EQ(c->summary.peek()->totalEmployee, 2);

    // The reply does hold a row, so an empty list afterwards comes from status 0 and not from
    // empty data.
    server.replyOnce("POST", "employee_report", FakeReply::json(page(employees(1, 5), {}, 0)));
    run(c->refreshReport());
    ASSERT_TRUE(settled(c));
    EXPECT_TRUE(c->rows.peek().isEmpty());
    EXPECT_FALSE(c->hasMore.peek());
    EXPECT_TRUE(c->summary.peek().has_value());

    // An HTTP failure is told apart from a refused status by its log line, which must appear
    // exactly once.
    server.replyOnce("POST", "employee_report", FakeReply::json("{}", 503));
    run(c->refreshReport());
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(linesWith(QStringLiteral("Employee Report API error status: 503")).size(), 1);
}

TEST_F(EmployeeReportControllerTest, AnOwnersBodyCarriesOnlyTheFiltersThatAreSet)
{
    server.reply("POST", "employee_report", FakeReply::json(page(employees(2, 1))));
    auto* c = make();
    // The whole body is compared, so a filter key sent with an empty value would fail the test as
    // well.
    EXPECT_EQ(sent().at(0).json(), ordered_json({{"page", 1}}));

    c->selectedEmployeeId.set(QStringLiteral("7"));
    // typeValueFor turns the label shown to the user into the value that is sent: "Work" becomes
    // "work", and "All" becomes empty text.
    c->selectedType.set(EmployeeReportController::typeValueFor(QStringLiteral("Work")));
    // The search triggers the reload, which also picks up the employee and type set just before.
    // Blanks are cut off only in the request.
    c->onSearchChanged(QStringLiteral("  ravi "));
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(lastBody(), ordered_json({{"page", 1}, {"search", "ravi"}, {"employee_id", "7"}, {"type", "work"}}));
    EXPECT_EQ(c->searchText.peek(), QStringLiteral("  ravi ")) << "the text stays as typed";

    // "All Employees" has the empty id, "All" the empty type; blanks are no search.
    c->selectedEmployeeId.set(QString());
    c->selectedType.set(EmployeeReportController::typeValueFor(QStringLiteral("All")));
    c->onSearchChanged(QStringLiteral("   "));
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(lastBody(), ordered_json({{"page", 1}}));

    // Both ends count: 4 March up to and including 10 March is seven days.
    c->setPresetLast7Days();
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(lastBody(), ordered_json({{"page", 1}, {"start_date", "2024-03-04"}, {"end_date", "2024-03-10"}}));
    EXPECT_EQ(c->selectedPresetLabel.peek(), QStringLiteral("Last 7 Days"));
    c->clearFilters();
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(lastBody(), ordered_json({{"page", 1}}));
    EXPECT_EQ(c->selectedTypeLabels.peek(), QStringList{QStringLiteral("All")});
}

TEST_F(EmployeeReportControllerTest, AnEmployeeAlwaysSendsTheirOwnIdAndOneWithoutAnIdSendsNothing)
{
    // The id is stored as a number but sent as text, "42".
    signInAsEmployee(42);
    server.reply("POST", "employee_report", FakeReply::json(page(employees(1, 42))));
    auto* c = make();
    EXPECT_TRUE(c->isEmployeeUser.peek());
    EXPECT_TRUE(sent("attendance_employee_list").empty()) << "an employee gets no employee list";
    EXPECT_EQ(sent().at(0).json(), ordered_json({{"page", 1}, {"employee_id", "42"}}));

    // For an employee the id in the request does not come from this selection: 7 is set here, yet
    // 42 is sent, and clearFilters() leaves the 7 in place.
    c->selectedEmployeeId.set(QStringLiteral("7"));
    c->clearFilters();
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(lastBody(), ordered_json({{"page", 1}, {"employee_id", "42"}})) << "also after Reset";
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("7"));

    // The login type stays garage_employee while the id is removed. A new controller is needed to
    // start up without the id, and the cleared log makes the count below cover that controller
    // alone.
    bx::Registry::instance().reset();
    server.clearRequests();
    run(store().remove(QString::fromLatin1(StoreKeys::kUserId)));
    auto* unknown = make();
    // Search, preset and refresh are all tried, as each of them would otherwise cause a request.
    // Start-up must still finish, or make() would run into its wait.
    unknown->onSearchChanged(QStringLiteral("x"));
    unknown->setPresetToday();
    run(unknown->refreshReport());
    ASSERT_TRUE(settled(unknown));
    EXPECT_TRUE(sent().empty()) << "no request without the employee's own id";
    EXPECT_TRUE(unknown->rows.peek().isEmpty());
    EXPECT_TRUE(unknown->isInitialized);
}

TEST_F(EmployeeReportControllerTest, APresetChosenWhilePageOneLoadsEndsWithThatPresetsRows)
{
    auto gate = std::make_shared<ReplyGate>();
    // The held reply belongs to page 1 of the start-up load; whatever is asked later gets the
    // standing reply with ids 50 and 51.
    server.replyOnce("POST", "employee_report", FakeReply::json(page(employees(10, 1))).heldBy(gate));
    server.reply("POST", "employee_report", FakeReply::json(page(employees(2, 50))));
    // make() cannot be used here: it waits for isInitialized, which does not come while page 1 is
    // held back.
    auto* c = bx::put(new EmployeeReportController, EmployeeReportController::kTag);
    ASSERT_TRUE(server.waitForRequests(2)); // the employee list, then page 1
    ASSERT_TRUE(waitUntil([this] { return sent().size() == 1; }));

    // The start-up load still runs: reopening sends nothing, a preset is kept for later.
    run(c->forceRefreshOnOpen());
    c->setPresetToday();
    EXPECT_EQ(sent().size(), 1u);
    gate->open();
    ASSERT_TRUE(waitUntil([c] { return c->isInitialized; }));
    ASSERT_TRUE(settled(c));
    // One request follows the start-up load, for the preset. Its two rows replace the ten of page
    // 1, so the first id is 50 and not 1.
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(lastBody(), ordered_json({{"page", 1}, {"start_date", "2024-03-10"}, {"end_date", "2024-03-10"}}));
    ASSERT_EQ(c->rows.peek().size(), 2);
    EXPECT_EQ(c->rows.peek().front().employeeId, QStringLiteral("50"));

    // Once started, reopening reloads page 1.
    run(c->forceRefreshOnOpen());
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(sent().size(), 3u);
}

TEST_F(EmployeeReportControllerTest, ALateFurtherPageAfterAReloadIsDropped)
{
    // Ten rows leave hasMore true, so that there is a page 2 to ask for.
    server.replyOnce("POST", "employee_report", FakeReply::json(page(employees(10, 1))));
    auto* c = make();
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "employee_report", FakeReply::json(page(employees(10, 11))).heldBy(gate));
    server.replyOnce("POST", "employee_report", FakeReply::json(page(employees(3, 80))));
    // Started detached because its reply is held: the test has to go on while page 2 is still
    // under way.
    bx::startDetached(c->loadMore(), QStringLiteral("test"));
    // Waiting for each request in turn fixes which reply it takes: page 2 gets the held one, the
    // search gets the three rows.
    ASSERT_TRUE(waitUntil([this] { return sent().size() == 2; }));
    c->onSearchChanged(QStringLiteral("new"));
    ASSERT_TRUE(waitUntil([this] { return sent().size() == 3; }));
    ASSERT_TRUE(waitUntil([c] { return !c->isLoading.peek(); }));
    // Opened only after the reload has finished, so page 2 really comes late. Had it been
    // appended, the list would hold 3 + 10 = 13 rows.
    gate->open();
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(c->rows.peek().size(), 3);
    EXPECT_EQ(c->rows.peek().front().employeeId, QStringLiteral("80"));
}

TEST_F(EmployeeReportControllerTest, TheEmployeeListSkipsEntriesWithoutAnIdAndNamesTheNamelessEmployee)
{
    // Of the six entries three remain: ids 4, 9 and 7, found under id, employee_id and user_id.
    // The missing id, the empty id and the bare number 5 are dropped. With "All Employees" in
    // front the list has four entries.
    server.reply("POST", "attendance_employee_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":4,"name":"Ravi"},{"name":"No id"},{"id":""},{"employee_id":9},{"user_id":"7","username":"Meena"},5]})"));
    server.reply("POST", "employee_report", FakeReply::json(page(employees(1, 1))));
    auto* c = make();
    const QList<QVariantMap> list = c->employeeDropdownList.peek();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].value("id").toString(), QString());
    EXPECT_EQ(list[0].value("name").toString(), QStringLiteral("All Employees"));
    EXPECT_EQ(list[1].value("id").toString(), QStringLiteral("4"));
    EXPECT_EQ(list[2].value("id").toString(), QStringLiteral("9"));
    EXPECT_EQ(list[2].value("name").toString(), QStringLiteral("Employee"));
    EXPECT_EQ(list[3].value("name").toString(), QStringLiteral("Meena"));

    // A status sent as text, data that is an object and a status of 0 each leave the list from
    // before untouched, not emptied.
    for (const char* reply : {R"({"status":"1","data":[{"id":1,"name":"A"}]})", R"({"status":1,"data":{"id":1}})", R"({"status":0,"data":[]})"}) {
        server.replyOnce("POST", "attendance_employee_list", FakeReply::json(reply));
        run(c->fetchEmployeeDropdownList());
        EXPECT_EQ(c->employeeDropdownList.peek(), list) << reply;
    }
}

} // namespace employee_report_controller
