// The controller's customer list: the page bodies, paging and appending, the debounced search
// and the date presets.

#include "tests/customer_party/customer_party_test_support.h"

#include <QDateTime>

using namespace customer_party_test;

namespace {

// Builds one page of the list as the server sends it. total_page travels beside the rows, and the
// controller compares it with the page it asked for to decide whether more can be loaded.
std::string pageReply(std::initializer_list<int> ids, int totalPage)
{
    // Made an array from the start, so that a page without ids is written as [] and not as null.
    ordered_json rows = ordered_json::array();
    for (const int id : ids)
        rows.push_back({{"id", id}, {"username", "Customer " + std::to_string(id)}});
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}, {"total_page", totalPage}}.dump();
}

QList<qint64> idsOf(const QList<CustomerListData>& rows)
{
    QList<qint64> ids;
    // A row without an id becomes -1 instead of being skipped, so it shows up as a mismatch in the
    // comparison and does not quietly shorten the list.
    for (const CustomerListData& row : rows)
        ids.append(row.id.value_or(-1));
    return ids;
}

} // namespace

// The list object keeps its rows, page number and hasMore flag between calls. reload replaces the
// rows with page 1, and loadMore asks for the page after the current one and appends it.
TEST_F(CustomerPartyTest, TheCustomerListLoadsPageOneThenAppendsPageTwoUntilTheLastPage)
{
    // One-time replies are used up in order: the first request gets page 1 of 2, the second page 2
    // of 2. A third request has no page prepared for it.
    server.replyOnce("POST", "/api/customer_list", FakeReply::json(pageReply({1, 2}, 2)));
    server.replyOnce("POST", "/api/customer_list", FakeReply::json(pageReply({3}, 2)));
    auto* c = make();
    c->listType.set(QStringLiteral("account_customer"));
    c->customers.filter(QStringLiteral("city")).set({QStringLiteral("Surat")});

    bx::test::run(c->customers.reload());
    ASSERT_EQ(sent("customer_list"), 1u);
    // Two ordered_json objects are equal only if their keys also stand in the same order, so this
    // fixes the order page, type, filter. The filter holds a list of cities, and one city is sent
    // as plain text.
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"page", 1}, {"type", "account_customer"}, {"city", "Surat"}}));
    EXPECT_EQ(idsOf(c->customers.rows.peek()), (QList<qint64>{1, 2}));
    EXPECT_EQ(c->customers.page.peek(), 1);
    EXPECT_TRUE(c->customers.hasMore.peek());

    bx::test::run(c->customers.loadMore());
    ASSERT_EQ(sent("customer_list"), 2u);
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"page", 2}, {"type", "account_customer"}, {"city", "Surat"}}));
    EXPECT_EQ(idsOf(c->customers.rows.peek()), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(c->customers.page.peek(), 2);
    EXPECT_FALSE(c->customers.hasMore.peek());
    EXPECT_FALSE(c->customers.isLoadingMore.peek());

    // Page 2 of 2 was the last: no further request.
    bx::test::run(c->customers.loadMore());
    EXPECT_EQ(sent("customer_list"), 2u);
}

TEST_F(CustomerPartyTest, TypingASearchSendsOneRequestHalfASecondAfterTheLastKey)
{
    server.reply("POST", "/api/customer_list", FakeReply::json(pageReply({7}, 1)));
    auto* c = make();
    // Stands for a list scrolled to its end. A new search must undo both values at once, before
    // the pause is over, or the search could start at page 3 or refuse to load further pages.
    c->customers.page.set(3);
    c->customers.hasMore.set(false);

    c->customers.search(QStringLiteral("Ra"));
    EXPECT_EQ(c->customers.page.peek(), 1);
    EXPECT_TRUE(c->customers.hasMore.peek());
    clock.clock.advance(300);
    c->customers.search(QStringLiteral("Ravi"));
    // The second text came at 300 ms and restarts the half second, so the request is due at 800.
    // This step stops at 799, after the first text's own time has passed.
    clock.clock.advance(499);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("customer_list"), 0u);
    clock.clock.advance(1);
    // The request is counted before its reply is handled, so the wait also covers isLoading;
    // reading the rows on the count alone could find the old ones.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("customer_list") == 1 && !c->customers.isLoading.peek(); }));
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"search", "Ravi"}, {"page", 1}, {"type", "customer"}}));
    EXPECT_EQ(idsOf(c->customers.rows.peek()), (QList<qint64>{7}));

    // An emptied search loads page 1 without a query.
    c->customers.search(QString());
    // Clearing the text takes the same pause as typing, and the search key then disappears from
    // the body.
    clock.clock.advance(500);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("customer_list") == 2; }));
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"page", 1}, {"type", "customer"}}));
    ASSERT_TRUE(waitForReplies());
}

TEST_F(CustomerPartyTest, APresetSendsItsWholeDaysAndClearingItSendsNone)
{
    // 9 July 2025, mid-morning local time.
    clock.clock.setNow(QDateTime(QDate(2025, 7, 9), QTime(10, 30)).toMSecsSinceEpoch());
    server.reply("POST", "/api/customer_list", FakeReply::json(pageReply({1}, 1)));
    auto* c = make();

    struct Case {
        const char* label;
        const char* start;
        const char* end;
    };
    // Both ends are included: seven days ending on 9 July start on the 3rd, as 9 - 6 = 3.
    // "Yesterday" has the same start and end, and "Last Month" covers the whole of June whatever
    // today's date.
    for (const Case& one : {Case{"Last 7 Days", "2025-07-03", "2025-07-09"}, Case{"Yesterday", "2025-07-08", "2025-07-08"},
                            Case{"Last Month", "2025-06-01", "2025-06-30"}}) {
        SCOPED_TRACE(one.label);
        // Here on the list itself, choosing a preset also loads page 1. The controller's own
        // preset methods, tried further down, leave the loading to applyDateFilter.
        bx::test::run(c->customers.setPreset(QString::fromLatin1(one.label)));
        EXPECT_EQ(c->customers.preset.peek(), QString::fromLatin1(one.label));
        EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"page", 1}, {"type", "customer"}, {"start_date", one.start}, {"end_date", one.end}}));
    }

    const size_t before = sent("customer_list");
    // Clearing reloads once, and the dates, the label and both body keys go together; a label left
    // behind would name a range that is no longer applied.
    bx::test::run(c->customers.clearRange());
    EXPECT_EQ(sent("customer_list"), before + 1);
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"page", 1}, {"type", "customer"}}));
    EXPECT_TRUE(c->customers.preset.peek().isEmpty());
    EXPECT_FALSE(c->customers.startDate.peek().has_value());
}

TEST_F(CustomerPartyTest, TheListScreensSearchWaitsHalfASecondAndTheSameTextWhileItsPageLoadsSendsNothing)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // The held reply keeps page 1 loading for as long as the test needs, which is the state in
    // which a repeated text must be ignored.
    server.replyOnce("POST", "/api/customer_list", FakeReply::json(pageReply({7}, 1)).heldBy(gate));
    server.reply("POST", "/api/customer_list", FakeReply::json(pageReply({8}, 1)));
    auto* c = make();

    c->updateSearchCustomer(QStringLiteral("ab"));
    clock.clock.advance(499);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("customer_list"), 0u);
    clock.clock.advance(1);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"search", "ab"}, {"page", 1}, {"type", "customer"}}));
    ASSERT_TRUE(c->customers.isLoading.peek());

    // The same text while its first page is on the way: nothing more.
    c->updateSearchCustomer(QStringLiteral("ab"));
    // 600 ms is past the pause, so a second request would have gone out by now. It is the page
    // still loading for the same text that stops it.
    clock.clock.advance(600);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("customer_list"), 1u);
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return !c->customers.isLoading.peek(); }));
    EXPECT_EQ(idsOf(c->customers.rows.peek()), (QList<qint64>{7}));

    // Emptied: page 1 without a search.
    c->updateSearchCustomer(QString());
    clock.clock.advance(500);
    // Counts the requests since the test began: the one for "ab" and this one. The ignored repeat
    // would have made it three.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"page", 1}, {"type", "customer"}}));
    ASSERT_TRUE(waitForReplies());
}

TEST_F(CustomerPartyTest, LoadingMoreSendsNothingWithoutMoreOrWhileAPageLoadsAndAFailedPageStillLowersTheFlag)
{
    server.replyOnce("POST", "/api/customer_list", FakeReply::json(pageReply({1, 2}, 1)));
    auto* c = make();
    // With no range chosen, applyDateFilter serves as a plain reload of page 1.
    bx::test::run(c->applyDateFilter());
    ASSERT_FALSE(c->customers.hasMore.peek());
    bx::test::run(c->loadMoreCustomers());
    EXPECT_EQ(sent("customer_list"), 1u) << "page 1 of 1 was the last";

    server.replyOnce("POST", "/api/customer_list", FakeReply::json(pageReply({1, 2}, 3)));
    bx::test::run(c->applyDateFilter());
    ASSERT_TRUE(c->customers.hasMore.peek());
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "/api/customer_list", FakeReply::json(R"({"status":0,"message":"boom"})", 500).heldBy(gate));
    // Started without waiting, because its reply is held: running it to the end here would never
    // return, and the second press has to happen while it is pending.
    bx::startDetached(c->loadMoreCustomers(), QStringLiteral("page 2"));
    // The third request overall: two reloads of page 1 came before it, and the press in between
    // sent nothing.
    ASSERT_TRUE(server.waitForRequests(3));
    EXPECT_EQ(lastBody("customer_list")["page"], 2);
    ASSERT_TRUE(c->customers.isLoadingMore.peek());
    // A second press while page 2 loads.
    bx::test::run(c->loadMoreCustomers());
    EXPECT_EQ(sent("customer_list"), 3u);
    gate->open();
    // A failed page must lower the flag just as a good one does, or no later press could ever load
    // again.
    ASSERT_TRUE(bx::test::waitUntil([&] { return !c->customers.isLoadingMore.peek(); }));
    EXPECT_EQ(idsOf(c->customers.rows.peek()), (QList<qint64>{1, 2})) << "the rows stay";
}

TEST_F(CustomerPartyTest, ThePresetsOnTheFifteenthOfJanuarySendWholeDaysOnlyOnceApplied)
{
    // Mid-January makes the ranges cross a year: thirty days with the 15th included reach back 29
    // days to 17 December 2024, and last month is December of that year.
    clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(18, 45)).toMSecsSinceEpoch());
    server.reply("POST", "/api/customer_list", FakeReply::json(pageReply({1}, 1)));
    auto* c = make();

    struct Case {
        const char* label;
        std::function<void(GenericCustomerController*)> choose;
        const char* start;
        const char* end;
    };
    // "This Month" runs to the 31st, past today, so it is the whole calendar month and not the
    // days so far.
    const std::vector<Case> cases{
        {"Today", [](auto* c) { c->setPresetToday(); }, "2025-01-15", "2025-01-15"},
        {"Yesterday", [](auto* c) { c->setPresetYesterday(); }, "2025-01-14", "2025-01-14"},
        {"Last 7 Days", [](auto* c) { c->setPresetLast7Days(); }, "2025-01-09", "2025-01-15"},
        {"Last 30 Days", [](auto* c) { c->setPresetLast30Days(); }, "2024-12-17", "2025-01-15"},
        {"This Month", [](auto* c) { c->setPresetThisMonth(); }, "2025-01-01", "2025-01-31"},
        {"Last Month", [](auto* c) { c->setPresetLastMonth(); }, "2024-12-01", "2024-12-31"},
        {"Custom Range", [](auto* c) { c->setCustomRange(QDate(2024, 11, 3), QDate(2024, 11, 9)); }, "2024-11-03", "2024-11-09"},
    };
    // All cases share one controller, so each choice has to replace both dates of the one before.
    for (const Case& one : cases) {
        SCOPED_TRACE(one.label);
        const size_t before = sent("customer_list");
        one.choose(c);
        EXPECT_EQ(c->customers.preset.peek(), QString::fromUtf8(one.label));
        // Gives the event loop a turn, so that a request started by the preset would be counted
        // here.
        QCoreApplication::processEvents();
        EXPECT_EQ(sent("customer_list"), before) << "a preset alone sends nothing";
        bx::test::run(c->applyDateFilter());
        ASSERT_EQ(sent("customer_list"), before + 1);
        EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"page", 1}, {"type", "customer"}, {"start_date", one.start}, {"end_date", one.end}}));
    }

    bx::test::run(c->clearDateFilter());
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"page", 1}, {"type", "customer"}}));
    EXPECT_TRUE(c->customers.preset.peek().isEmpty());
    // Without a range it still reloads page 1.
    const size_t before = sent("customer_list");
    bx::test::run(c->clearDateFilter());
    EXPECT_EQ(sent("customer_list"), before + 1);
}
