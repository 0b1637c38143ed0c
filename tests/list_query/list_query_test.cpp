// One list query against the fake server on the manual clock: the debounce, latest wins
// between first and further pages, the append rule, the has-more rule, the flags after every
// way a load can end, and the date range in the body.

#include "app/controllers/list_query.h"
#include "app/models/entity/lead_list_entity.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bx::test;
using nlohmann::ordered_json;
using Query = ListQuery<LeadListLeads>;

constexpr const char* kEndpoint = "lead_list";

// `count` rows with ids from `firstId`, each named "<prefix> <id>".
std::string page(int count, int firstId, ordered_json extra = ordered_json::object(), const std::string& prefix = "Lead")
{
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", firstId + i}, {"name", prefix + " " + std::to_string(firstId + i)}});
    ordered_json reply = {{"status", 1}, {"leads", rows}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        reply[it.key()] = it.value();
    return reply.dump();
}

// Without arguments the query has no debounce and an empty after-load step. flagsFollowLatest is
// left out, so isLoading here stays up until an overtaken load has ended too.
Query::Config config(int debounceMs = 0, std::function<void()> afterLoad = {})
{
    return {.endpoint = [] { return QString::fromLatin1(kEndpoint); },
            .body =
                [](const Query& q, int p) {
                    ordered_json body = {{"page", p}};
                    // Each filter adds its key only when the query gives a value. That lets the
                    // tests compare whole bodies, where a filter sent without being set would show
                    // up as an extra key.
                    if (const auto s = q.searchOrNone())
                        body["search"] = s->toStdString();
                    if (const auto s = q.statusText())
                        body["status"] = s->toStdString();
                    if (const auto d = q.startDateText())
                        body["start_date"] = d->toStdString();
                    if (const auto d = q.endDateText())
                        body["end_date"] = d->toStdString();
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return LeadListEntity::fromJson(reply).leads.value_or(QList<LeadListLeads>()); },
            .id = [](const LeadListLeads& row) { return row.id; },
            .afterLoad = std::move(afterLoad),
            .debounceMs = debounceMs,
            .errorText = QStringLiteral("Error fetching lead list: ")};
}

class ListQueryTest : public ApiTest {
protected:
    // Can be called again within a test. The old owner is destroyed at the first assignment while
    // the old query still exists, the old query at the second. loadsEnded runs on, so a test that
    // counts sets it to 0 itself.
    void make(int debounceMs = 0)
    {
        owner = std::make_unique<QObject>();
        query = std::make_unique<Query>(owner.get(), config(debounceMs, [this] { ++loadsEnded; }));
    }
    void TearDown() override
    {
        query.reset();
        owner.reset();
        ApiTest::TearDown();
    }
    std::vector<ReceivedRequest> sent() const { return server.requestsTo(std::string("/api/") + kEndpoint); }
    // at() throws for a request that was not sent, so a wrong index fails the test and reads no
    // stray memory.
    ordered_json body(size_t i) const { return sent().at(i).json(); }
    QStringList names() const
    {
        QStringList out;
        for (const auto& row : query->rows.peek())
            out << row.name.value_or(QString());
        return out;
    }
    QList<qint64> ids() const
    {
        QList<qint64> out;
        for (const auto& row : query->rows.peek())
            out << row.id.value_or(-1);
        return out;
    }
    // Gives a request or reply that should not come the time to show itself. There are three
    // rounds because handling one reply may queue further events. The debounce tests count on the
    // manual clock standing still in here.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            waitForReplies();
        }
    }

    std::unique_ptr<QObject> owner;
    std::unique_ptr<Query> query;
    int loadsEnded = 0;
};

TEST_F(ListQueryTest, FiveKeystrokesWithinTheDebounceMakeOneRequestWithTheLastText)
{
    make(500);
    server.reply("POST", kEndpoint, FakeReply::json(page(3, 1)));
    for (const char* text : {"s", "sw", "swi", "swif", "swift"}) {
        query->search(QString::fromLatin1(text));
        // 300 ms is less than the wait of 500 ms, so each keystroke restarts it: 1500 ms pass in
        // the loop and nothing is sent. The last advance already counts towards the final wait.
        clock.clock.advance(300);
    }
    // 300 ms after the last keystroke: still waiting.
    settle();
    EXPECT_EQ(sent().size(), 0u);
    clock.clock.advance(175); // 475 ms, 95 % of the wait
    settle();
    EXPECT_EQ(sent().size(), 0u);
    // 475 + 25 = 500 ms after the last keystroke, the full wait.
    clock.clock.advance(25);
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 1 && !query->isLoading.peek(); }));
    settle();
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_EQ(body(0), ordered_json({{"page", 1}, {"search", "swift"}}));
    EXPECT_EQ(query->rows.peek().size(), 3);
}

TEST_F(ListQueryTest, ASearchTypedWhilePageOneLoadsEndsWithTheLatestSearchsRowsOnly)
{
    make();
    auto first = std::make_shared<ReplyGate>();
    // The gate is captured by value, so the handler shares ownership of it. Only the request
    // without the ford search is held; the one for ford is answered at once.
    server.handle("POST", kEndpoint, [=](const ReceivedRequest& request) {
        if (request.json().value("search", "") == "ford")
            return FakeReply::json(page(2, 50, {}, "Ford"));
        return FakeReply::json(page(5, 1)).heldBy(first);
    });
    bx::startDetached(query->reload(), QStringLiteral("first"));
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 1; }));
    // With no debounce the search itself starts a first page; no reload call is needed.
    query->search(QStringLiteral("ford"));
    ASSERT_TRUE(waitUntil([&] { return names() == QStringList{"Ford 50", "Ford 51"}; }));
    EXPECT_TRUE(query->isLoading.peek()) << "the older load still runs";
    first->open();
    ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !query->isLoading.peek(); }));
    settle();
    EXPECT_EQ(names(), (QStringList{"Ford 50", "Ford 51"}));
    EXPECT_EQ(query->page.peek(), 1);
}

TEST_F(ListQueryTest, AFurtherPageWhoseFirstPageWasOvertakenIsDropped)
{
    make();
    server.reply("POST", kEndpoint, FakeReply::json(page(10, 1, {{"total_page", 3}})));
    run(query->reload());
    ASSERT_EQ(query->rows.peek().size(), 10);

    auto gate = std::make_shared<ReplyGate>();
    // Applies to the page 2 request only. The standing reply set further down serves the reload,
    // which can thus end while page 2 is still held.
    server.replyOnce("POST", kEndpoint, FakeReply::json(page(10, 11, {{"total_page", 3}})).heldBy(gate));
    bx::startDetached(query->loadMore(), QStringLiteral("page 2"));
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 2; }));
    EXPECT_TRUE(query->isLoadingMore.peek());
    EXPECT_EQ(body(1)["page"], 2);

    // A new first page (other rows) overtakes the page on its way.
    server.reply("POST", kEndpoint, FakeReply::json(page(4, 100, {{"total_page", 1}})));
    run(query->reload());
    // Opened after the reload has ended, so page 2 meets a list it no longer belongs to: ids 11 to
    // 20 must not follow 100 to 103.
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !query->isLoadingMore.peek(); }));
    settle();
    EXPECT_EQ(ids(), (QList<qint64>{100, 101, 102, 103}));
    EXPECT_EQ(query->page.peek(), 1);
    EXPECT_FALSE(query->hasMore.peek());
}

TEST_F(ListQueryTest, AppendedRowsSkipIdsAlreadyShownAndAPageWhileOneLoadsIsNotAsked)
{
    make();
    server.reply("POST", kEndpoint, FakeReply::json(page(10, 1, {{"total_page", 3}})));
    run(query->reload());
    // The server's rows moved: page 2 starts with three rows shown already.
    auto gate = std::make_shared<ReplyGate>();
    // Ids 8 to 17: 8, 9 and 10 are shown already, so seven rows are added and the list ends at 17.
    // The page still counts as page 2.
    server.replyOnce("POST", kEndpoint, FakeReply::json(page(10, 8, {{"total_page", 3}})).heldBy(gate));
    bx::startDetached(query->loadMore(), QStringLiteral("page 2"));
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 2; }));
    run(query->loadMore()); // refused while page 2 loads
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !query->isLoadingMore.peek() && ApiHelper::requestsInFlight() == 0; }));
    settle();
    EXPECT_EQ(sent().size(), 2u);
    QList<qint64> expected;
    for (qint64 id = 1; id <= 17; ++id)
        expected << id;
    EXPECT_EQ(ids(), expected);
    EXPECT_EQ(query->page.peek(), 2);
}

TEST_F(ListQueryTest, HasMoreFollowsTotalPage)
{
    struct Case {
        ordered_json extra;
        int pages; // first page plus this many more
        std::vector<bool> hasMore;
    };
    const std::vector<Case> cases = {
        {{{"total_page", 3}}, 3, {true, true, false}},
        {{{"total_page", 1}}, 1, {false}},
        {ordered_json::object(), 1, {false}}, // no count: one page
        {{{"total_pages", 2}}, 2, {true, false}},
    };
    for (const Case& c : cases) {
        make();
        server.reply("POST", kEndpoint, FakeReply::json(page(10, 1, c.extra)));
        run(query->reload());
        std::vector<bool> seen{query->hasMore.peek()};
        for (int i = 1; i < c.pages; ++i) {
            // The standing reply is replaced before each load, so every page brings new ids; for i
            // = 1 the rows start at 1 + 10 * 1 = 11.
            server.reply("POST", kEndpoint, FakeReply::json(page(10, 1 + 10 * i, c.extra)));
            run(query->loadMore());
            seen.push_back(query->hasMore.peek());
        }
        EXPECT_EQ(seen, c.hasMore) << c.extra.dump();
        // No page is asked past the last one.
        const size_t before = sent().size();
        run(query->loadMore());
        EXPECT_EQ(sent().size(), before) << c.extra.dump();
        server.clearRequests();
    }

    // A count that is no whole number: the rows that came are shown, the paging stays as it
    // was, so the page is asked again (and its rows are not shown twice).
    make();
    server.reply("POST", kEndpoint, FakeReply::json(page(10, 1, {{"total_page", 3}})));
    run(query->reload());
    // 2.5 is refused as a page count. Rows 11 to 20 are shown, which makes 20, but page stays 1
    // and hasMore keeps the true of the first reply.
    server.reply("POST", kEndpoint, FakeReply::json(page(10, 11, {{"total_pages", 2.5}})));
    run(query->loadMore());
    EXPECT_EQ(query->rows.peek().size(), 20);
    EXPECT_TRUE(query->hasMore.peek());
    EXPECT_EQ(query->page.peek(), 1);
    // With page still 1, loadMore asks for page 2 again. Its ids 11 to 20 are known, so the list
    // stays at 20 rows while page moves to 2.
    server.reply("POST", kEndpoint, FakeReply::json(page(10, 11, {{"total_page", 3}})));
    run(query->loadMore());
    EXPECT_EQ(body(sent().size() - 1)["page"], 2);
    EXPECT_EQ(query->rows.peek().size(), 20);
    EXPECT_EQ(query->page.peek(), 2);
    EXPECT_FALSE(linesWith(QStringLiteral("Error fetching lead list: ")).isEmpty());
}

TEST_F(ListQueryTest, LoadingAndLoadingMoreComeDownAfterAFailureAnExceptionAndAnOwnerDestroyedInFlight)
{
    struct Case {
        const char* what;
        FakeReply reply;
    };
    // The failures come at different stages: an error status, a body that does not parse, valid
    // JSON whose id is an object where a number is wanted, and a reply that is dropped.
    const std::vector<Case> cases = {
        {"HTTP 500", FakeReply::json(R"({"status":0,"message":"down"})", 500)},
        {"not JSON", FakeReply::text("<html>oops</html>")},
        {"refused row", FakeReply::json(R"({"status":1,"leads":[{"id":{"x":1}}],"total_page":3})")},
        {"dropped", FakeReply::dropped()},
    };
    for (const Case& c : cases) {
        make();
        server.reply("POST", kEndpoint, FakeReply::json(page(10, 1, {{"total_page", 3}})));
        run(query->reload());
        server.reply("POST", kEndpoint, c.reply);
        // Set back after the good first load, so the failing reload and the failing loadMore
        // together give 2.
        loadsEnded = 0;
        run(query->reload());
        EXPECT_FALSE(query->isLoading.peek()) << c.what;
        EXPECT_EQ(query->rows.peek().size(), 10) << c.what << ": the rows shown stay";
        // This still runs although the reload failed: hasMore keeps the true of the first reply,
        // which was page 1 of 3.
        run(query->loadMore());
        EXPECT_FALSE(query->isLoadingMore.peek()) << c.what;
        EXPECT_EQ(loadsEnded, 2) << c.what << ": the after-load step runs after a failure too";
        EXPECT_EQ(query->page.peek(), 1) << c.what << ": the page that failed is asked again next time";
    }

    // The owner goes while a first page and a further page are on their way.
    for (const bool further : {false, true}) {
        make();
        server.reply("POST", kEndpoint, FakeReply::json(page(10, 1, {{"total_page", 3}})));
        run(query->reload());
        auto gate = std::make_shared<ReplyGate>();
        server.reply("POST", kEndpoint, FakeReply::json(page(10, 11, {{"total_page", 3}})).heldBy(gate));
        // Requests pile up over the rounds, so the new one is counted from this value.
        const size_t before = sent().size();
        bx::startDetached(further ? query->loadMore() : query->reload(), QStringLiteral("held"));
        ASSERT_TRUE(waitUntil([&] { return sent().size() == before + 1; }));
        EXPECT_TRUE(further ? query->isLoadingMore.peek() : query->isLoading.peek());
        loadsEnded = 0;
        // Only the owner goes; the query object stays, which is why its flags and rows can still
        // be read below.
        owner.reset();
        // The gate is still closed here: the flags must come down because the owner went, not
        // because a reply came.
        settle();
        EXPECT_EQ(loadsEnded, 0) << further << ": no after-load step for a gone owner";
        EXPECT_FALSE(query->isLoading.peek()) << further;
        EXPECT_FALSE(query->isLoadingMore.peek()) << further;
        EXPECT_EQ(query->rows.peek().size(), 10) << further;
        gate->open();
        settle();
        EXPECT_EQ(query->rows.peek().size(), 10) << further << ": nothing resumes for a gone owner";
        query.reset();
    }
}

TEST_F(ListQueryTest, APresetSendsItsDatesAndClearRangeSendsNone)
{
    make();
    server.reply("POST", kEndpoint, FakeReply::json(page(2, 1)));
    // Today is 5 March 2024 on the manual clock, at noon local time. Last 7 Days counts today as
    // one of the seven: 5 March back to 28 February, with 29 February in between since 2024 is a
    // leap year.
    clock.clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(12, 0)).toMSecsSinceEpoch());
    // Search text and statuses are set on the fields directly, not through search(), and start no
    // load; the preset makes the first request.
    query->searchText.set(QStringLiteral("ra"));
    query->statuses.set({QStringLiteral("Pending"), QStringLiteral("Done")});
    run(query->setPreset(QStringLiteral("Last 7 Days")));
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(body(0), ordered_json({{"page", 1}, {"search", "ra"}, {"status", "Pending,Done"}, {"start_date", "2024-02-28"}, {"end_date", "2024-03-05"}}));
    EXPECT_EQ(query->preset.peek(), QStringLiteral("Last 7 Days"));

    run(query->setRange(QDate(2024, 1, 10), QDate(2024, 1, 20)));
    EXPECT_EQ(body(1)["start_date"], "2024-01-10");
    EXPECT_EQ(body(1)["end_date"], "2024-01-20");
    EXPECT_EQ(query->preset.peek(), QStringLiteral("Custom Range"));

    // Drops the dates and the preset but keeps search and statuses, and loads again.
    run(query->clearRange());
    ASSERT_EQ(sent().size(), 3u);
    EXPECT_EQ(body(2), ordered_json({{"page", 1}, {"search", "ra"}, {"status", "Pending,Done"}}));
    EXPECT_TRUE(query->preset.peek().isEmpty());
    // Nothing to clear: nothing sent.
    run(query->clearRange());
    settle();
    EXPECT_EQ(sent().size(), 3u);
}

} // namespace

TEST_F(ListQueryTest, AnEmptySearchAfterAnEmptyOneLoadsOnlyWhereTheListAsksForIt)
{
    server.reply("POST", kEndpoint, FakeReply::json(page(2, 1)));
    for (const bool loads : {false, true}) {
        SCOPED_TRACE(loads ? "emptySearchLoads" : "default");
        const size_t before = sent().size();
        // The config is changed before it is moved into the query, which make() has no way to do,
        // so the objects are built by hand. The old query goes before its owner is replaced.
        Query::Config c = config(500);
        c.emptySearchLoads = loads;
        query.reset();
        owner = std::make_unique<QObject>();
        query = std::make_unique<Query>(owner.get(), std::move(c));
        // Two emptied searches within the wait, as a view's first frame and its return to the top.
        query->search(QString());
        clock.clock.advance(200);
        query->search(QString());
        // 200 + 499 = 699 ms after the first search but 499 ms after the second, which restarted
        // the wait. One more millisecond makes 500.
        clock.clock.advance(499);
        settle();
        EXPECT_EQ(sent().size(), before) << "still within the wait";
        clock.clock.advance(1);
        settle();
        // By default an empty search that follows an empty one sends nothing; with
        // emptySearchLoads the two searches together make one request.
        ASSERT_EQ(sent().size(), before + (loads ? 1u : 0u));
        if (loads) {
            ASSERT_TRUE(waitUntil([&] { return !query->isLoading.peek(); }));
            EXPECT_EQ(body(before), ordered_json({{"page", 1}})) << "an empty search is not sent";
            EXPECT_EQ(query->rows.peek().size(), 2);
        }
    }
}
