// The accounting report controllers against the fake server: the bodies each report sends,
// the totals it reads, the last-page rules, what a failure clears, and latest wins between a
// running load and a filter changed meanwhile.

#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/screen/account/report/day_book/day_book_controller.h"
#include "app/widget/screen/account/report/gst_report/gst_report_controller.h"
#include "app/widget/screen/account/report/journal_report/journal_report_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace report_controllers {

using namespace bx::test;
using nlohmann::ordered_json;

// `count` rows with ids from `first`, as the named report sends them.
ordered_json rows(int count, int first, const char* numberKey = "voucher_number")
{
    // rows(2, 50) gives ids 50 and 51 with the numbers "V-50" and "V-51". The key of the number is
    // a parameter because the day book calls it voucher_no.
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"id", first + i}, {numberKey, "V-" + std::to_string(first + i)}});
    return out;
}

// Extra keys go over the defaults and "data" goes in last, so totals and page counts can be added
// freely but the rows are always those passed as data.
std::string reply(ordered_json data, ordered_json extra = ordered_json::object(), int status = 1)
{
    ordered_json out = {{"status", status}, {"message", "ok"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(data);
    return out.dump();
}

// These tests have no screen: they register a controller, let it load, and look at the bodies it
// sent and the values it holds.
class ReportControllerTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // The date presets count from this day, so the expected dates below are fixed texts.
        clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(10, 0)).toMSecsSinceEpoch());
    }
    // Controllers are dropped and their deferred deletes run while the base fixture's server is
    // still up.
    void TearDown() override
    {
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }

    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // at() throws when there is no such request, so a body that was not sent ends the test with an
    // error instead of reading past the end.
    ordered_json body(const std::string& endpoint, size_t i) const { return sent(endpoint).at(i).json(); }
    // Every request to `endpoint` answered and the controller idle.
    template <class C>
    bool settled(C* c)
    {
        // Checks both flags, because a first page and a next page are tracked separately. The
        // flags are read only after the replies are out, as the controller takes them in a little
        // later.
        return waitForReplies() && waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek(); });
    }
    template <class Row>
    static QList<qint64> ids(const QList<Row>& list)
    {
        QList<qint64> out;
        // A row without an id shows up as -1, which no test expects, so it cannot pass unnoticed.
        for (const Row& r : list)
            out << r.id.value_or(-1);
        return out;
    }
};

// ---- cash and bank book ----

TEST_F(ReportControllerTest, CashBookAsksPageOneOnlyAndReadsItsTotalsAsWritten)
{
    struct Case {
        ordered_json total;
        const char* shown;
    };
    // A whole number gets no decimals and a fraction keeps just its own. The null case stands for
    // a reply that has no total_amount key at all, not for a null in it.
    const Case cases[] = {{1500, "1500"}, {1500.5, "1500.5"}, {nullptr, "0"}};
    for (const Case& k : cases) {
        server.clearRequests();
        ordered_json extra = {{"total_receipted", 900}, {"total_payment", 600}};
        if (!k.total.is_null())
            extra["total_amount"] = k.total;
        server.reply("POST", "cash_report", FakeReply::json(reply(rows(2, 1), extra)));
        auto* c = bx::put(new CashBankReportController(QStringLiteral("cash")), QStringLiteral("cash_report"));
        ASSERT_TRUE(settled(c));
        ASSERT_EQ(sent("cash_report").size(), 1u);
        // Page one is the whole body: unlike the day book, the cash book does not start with a
        // date range.
        EXPECT_EQ(body("cash_report", 0), ordered_json({{"page", 1}})) << k.shown;
        EXPECT_EQ(c->totalAmount.peek(), QString::fromLatin1(k.shown));
        EXPECT_EQ(c->totalReceipted.peek(), QStringLiteral("900"));
        EXPECT_FALSE(c->hasMore.peek()) << "no total_page counts as one page";
        EXPECT_EQ(c->items.peek().size(), 2);
        // The next case needs a controller that loads afresh, so the old one is unregistered and
        // its delete carried out before the tag is used again.
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
    }
}

TEST_F(ReportControllerTest, CashBookPagesUpToItsPageCountAndAFailedNextPageKeepsWhatIsShown)
{
    // Page 1 carries the real total and page 2 a different one, 99, so totals taken from a later
    // page would be seen. Page 3 fails.
    server.handle("POST", "cash_report", [](const ReceivedRequest& r) {
        const int page = r.json().value("page", 0);
        if (page == 3)
            return FakeReply::json(R"({"status":0,"message":"down"})", 500);
        return FakeReply::json(reply(rows(10, page * 100), {{"total_page", 3}, {"total_amount", page == 1 ? 1500 : 99}}));
    });
    auto* c = bx::put(new CashBankReportController(QStringLiteral("cash")), QStringLiteral("cash_report"));
    ASSERT_TRUE(settled(c));
    EXPECT_TRUE(c->hasMore.peek());
    run(c->loadMore());
    EXPECT_EQ(body("cash_report", 1), ordered_json({{"page", 2}}));
    EXPECT_EQ(c->items.peek().size(), 20);
    EXPECT_EQ(c->totalAmount.peek(), QStringLiteral("1500")) << "totals come from the first page only";
    run(c->loadMore());
    EXPECT_EQ(body("cash_report", 2), ordered_json({{"page", 3}}));
    EXPECT_EQ(c->items.peek().size(), 20) << "a failed next page keeps the rows";
    EXPECT_EQ(c->totalAmount.peek(), QStringLiteral("1500"));
    // The failed page also ends the paging, although the report has given a count of three. The
    // loadMore that follows must therefore send nothing.
    EXPECT_FALSE(c->hasMore.peek());
    run(c->loadMore());
    EXPECT_EQ(sent("cash_report").size(), 3u) << "paging stopped";
    // The failure is logged once, with its HTTP code.
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching report data: 500")).size(), 1);
}

TEST_F(ReportControllerTest, CashBookPagesThroughThreeAndStops)
{
    server.handle("POST", "cash_report", [](const ReceivedRequest& r) {
        const int page = r.json().value("page", 0);
        return FakeReply::json(reply(rows(10, page * 100), {{"total_page", 3}}));
    });
    auto* c = bx::put(new CashBankReportController(QStringLiteral("cash")), QStringLiteral("cash_report"));
    ASSERT_TRUE(settled(c));
    run(c->loadMore());
    // This brings page 3 of 3, after which hasMore turns false; three pages of 10 make the 30 rows
    // checked at the end.
    run(c->loadMore());
    EXPECT_FALSE(c->hasMore.peek());
    run(c->loadMore());
    ASSERT_EQ(sent("cash_report").size(), 3u);
    EXPECT_EQ(body("cash_report", 2)["page"], 3);
    EXPECT_EQ(c->items.peek().size(), 30);
}

TEST_F(ReportControllerTest, ARefusedFirstPageEmptiesTheBookAndZeroesItsTotals)
{
    server.replyOnce("POST", "bank_report", FakeReply::json(reply(rows(3, 1), {{"total_amount", 700}, {"total_payment", 200}})));
    auto* c = bx::put(new CashBankReportController(QStringLiteral("bank")), QStringLiteral("bank_report"));
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(c->items.peek().size(), 3);
    // The HTTP status is fine here and only the status in the body refuses, which counts as a
    // failure all the same.
    server.reply("POST", "bank_report", FakeReply::json(R"({"status":0,"message":"No data"})"));
    // Loads again from page one. A failure there clears rows and totals, in contrast to a failed
    // next page, which keeps what is shown.
    run(c->fetchReport(true));
    EXPECT_TRUE(c->items.peek().isEmpty());
    EXPECT_EQ(c->totalAmount.peek(), QStringLiteral("0"));
    EXPECT_EQ(c->totalPayment.peek(), QStringLiteral("0"));
    EXPECT_FALSE(c->hasMore.peek());
}

TEST_F(ReportControllerTest, OnlyExactlyCashAsksTheCashBookAndBlanksAreSearchedAsTyped)
{
    server.reply("POST", "bank_report", FakeReply::json(reply(rows(1, 1))));
    // The capital C is deliberate: the kind is compared exactly, so anything but "cash" asks the
    // bank book.
    auto* c = bx::put(new CashBankReportController(QStringLiteral("Cash")), QStringLiteral("Cash_report"));
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(sent("bank_report").size(), 1u);
    EXPECT_EQ(sent("cash_report").size(), 0u);
    c->search(QStringLiteral("   "));
    // The search is sent only after its delay, which passes when the test moves the clock.
    clock.clock.advance(ReportQuery<CashBankReportData>::kSearchDebounceMs);
    ASSERT_TRUE(waitUntil([&] { return sent("bank_report").size() == 2; }));
    ASSERT_TRUE(settled(c));
    // The three blanks go out untrimmed, while the day book drops a blank search altogether.
    EXPECT_EQ(body("bank_report", 1), ordered_json({{"page", 1}, {"search", "   "}}));
}

// ---- day book ----

TEST_F(ReportControllerTest, DayBookOpensOnTodayAndSendsItsFilters)
{
    server.reply("POST", "day_book_report", FakeReply::json(reply(rows(2, 1, "voucher_no"))));
    auto* c = bx::put(new DayBookController, DayBookController::kTag);
    ASSERT_TRUE(settled(c));
    // The opening range is today at both ends and is sent with the very first request.
    EXPECT_EQ(body("day_book_report", 0), ordered_json({{"page", 1}, {"start_date", "2025-01-15"}, {"end_date", "2025-01-15"}}));
    EXPECT_EQ(c->selectedPresetLabel.peek(), QStringLiteral("Today"));

    run(c->setVoucherType(QStringLiteral("Receipt")));
    EXPECT_EQ(body("day_book_report", 1).value("voucher_type", ""), "Receipt");
    run(c->setVoucherType(QStringLiteral("Receipt")));
    EXPECT_EQ(sent("day_book_report").size(), 2u) << "the same type again reloads nothing";
    // Toggling the type that is already chosen switches it off, back to "All", and that change
    // does reload.
    run(c->toggleVoucherType(QStringLiteral("Receipt")));
    EXPECT_EQ(c->selectedVoucherType.peek(), QStringLiteral("All"));
    ASSERT_EQ(sent("day_book_report").size(), 3u);
    EXPECT_FALSE(body("day_book_report", 2).contains("voucher_type")) << "All sends no voucher type";

    c->search(QStringLiteral("   "));
    clock.clock.advance(ReportQuery<DayBookItem>::kSearchDebounceMs);
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == 4; }));
    ASSERT_TRUE(settled(c));
    EXPECT_FALSE(body("day_book_report", 3).contains("search")) << "blanks send no search";
}

TEST_F(ReportControllerTest, AFailedDayBookFirstPageEmptiesItsRecordRowsAndAddresses)
{
    // The first page has rows, a balance and three addresses, so there is something in every field
    // that the failure has to clear.
    server.replyOnce("POST", "day_book_report",
                     FakeReply::json(reply(rows(2, 1, "voucher_no"),
                                           {{"opening_balance", 100}, {"pdf_url", "day_book.pdf"}, {"pdf_download_url", "d.pdf"}, {"excel_url", "x.xlsx"}})));
    auto* c = bx::put(new DayBookController, DayBookController::kTag);
    ASSERT_TRUE(settled(c));
    ASSERT_TRUE(c->dayBookData.peek().has_value());
    EXPECT_EQ(c->pdfUrl.peek(), QStringLiteral("day_book.pdf"));
    // The body is not JSON either, so the load must fail on the code without needing a readable
    // reply.
    server.reply("POST", "day_book_report", FakeReply::json("oops", 502));
    run(c->fetchReport(true));
    EXPECT_FALSE(c->dayBookData.peek().has_value());
    EXPECT_TRUE(c->items.peek().isEmpty());
    EXPECT_TRUE(c->pdfUrl.peek().isEmpty());
    EXPECT_TRUE(c->pdfDownloadUrl.peek().isEmpty());
    EXPECT_TRUE(c->excelUrl.peek().isEmpty());
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Day Book: 502")).size(), 1);
}

TEST_F(ReportControllerTest, ASilentDayBookRefreshKeepsTheRowsUntilItsReplyReplacesThem)
{
    server.replyOnce("POST", "day_book_report", FakeReply::json(reply(rows(3, 1, "voucher_no"))));
    auto* c = bx::put(new DayBookController, DayBookController::kTag);
    ASSERT_TRUE(settled(c));
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "day_book_report", FakeReply::json(reply(rows(1, 50, "voucher_no"))).heldBy(gate));
    // The second argument makes the refresh silent. It is started detached because its reply is
    // held, and waiting for it here would never end.
    bx::startDetached(c->fetchReport(true, true), QStringLiteral("silent"));
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == 2 && server.heldAtGate() == 1; }));
    // The old ids are still there and isLoading is false, so a silent refresh shows neither an
    // empty list nor a loading state while it runs.
    EXPECT_EQ(ids(c->items.peek()), (QList<qint64>{1, 2, 3}));
    EXPECT_FALSE(c->isLoading.peek());
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return ids(c->items.peek()) == QList<qint64>{50}; }));
}

// ---- latest wins ----

TEST_F(ReportControllerTest, APresetAndASearchDuringALoadEndInOneMoreLoadWithBoth)
{
    auto first = std::make_shared<ReplyGate>();
    // Tells the loads apart by their body: one without a search is held and would give ids 1 to 4
    // and a total of 4, while one with a search is answered at once with id 900 and a total of 9.
    server.handle("POST", "cash_report", [first](const ReceivedRequest& r) {
        return r.json().contains("search") ? FakeReply::json(reply(rows(1, 900), {{"total_amount", 9}}))
                                           : FakeReply::json(reply(rows(4, 1), {{"total_amount", 4}})).heldBy(first);
    });
    auto* c = bx::put(new CashBankReportController(QStringLiteral("cash")), QStringLiteral("cash_report"));
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // Started detached because the first load is still held at its gate and the preset's load has
    // to wait for it.
    bx::startDetached(c->setPresetLast30Days(), QStringLiteral("preset"));
    c->search(QStringLiteral("ford"));
    clock.clock.advance(ReportQuery<CashBankReportData>::kSearchDebounceMs);
    QCoreApplication::processEvents();
    // Both changes are in by now, the preset and the search whose delay has passed, and neither
    // may send a request of its own yet.
    EXPECT_EQ(sent("cash_report").size(), 1u) << "nothing more is sent while the first load runs";
    first->open();
    ASSERT_TRUE(waitUntil([&] { return ids(c->items.peek()) == QList<qint64>{900}; }));
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(sent("cash_report").size(), 2u);
    // The 30 days include today: 15 January less 29 days is 17 December. One body carries both
    // changes, so they were merged into a single load.
    EXPECT_EQ(body("cash_report", 1), ordered_json({{"page", 1}, {"search", "ford"}, {"start_date", "2024-12-17"}, {"end_date", "2025-01-15"}}));
    EXPECT_EQ(c->totalAmount.peek(), QStringLiteral("9")) << "the older reply never shows";
}

TEST_F(ReportControllerTest, ANextPageThatLandsAfterARefreshStartedIsNotAppended)
{
    auto second = std::make_shared<ReplyGate>();
    // Only page 2 is held, so a refresh can ask for page 1 and finish while the older request is
    // still waiting.
    server.handle("POST", "journal_report", [second](const ReceivedRequest& r) {
        const int page = r.json().value("page", 0);
        if (page == 2)
            return FakeReply::json(reply(rows(10, 200), {{"total_page", 2}})).heldBy(second);
        return FakeReply::json(reply(rows(10, 100), {{"total_page", 2}}));
    });
    auto* c = bx::put(new JournalReportController);
    // The journal does not load when it is registered, so its first page is asked for here.
    run(c->forceRefreshOnOpen());
    bx::startDetached(c->loadMore(), QStringLiteral("page 2"));
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // Starts the list over while page 2 is on its way. From here on the held reply belongs to an
    // earlier list.
    run(c->forceRefreshOnOpen());
    EXPECT_EQ(c->items.peek().size(), 10);
    second->open();
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(c->items.peek().size(), 10) << "the late page 2 is dropped";
    // The late rows would have had ids from 200; the first row is still 100, from the refreshed
    // page.
    EXPECT_EQ(c->items.peek().first().id, 100);
}

// ---- journal ----

TEST_F(ReportControllerTest, JournalTotalsHaveTwoDecimalsRoundedHalfAwayFromZero)
{
    struct Case {
        ordered_json debit;
        const char* shown;
    };
    // One controller serves all cases, since each forced refresh reads the totals anew.
    auto* c = bx::put(new JournalReportController);
    // 0.125 is exact in binary, so it is a true tie: away from zero gives 0.13, where rounding to
    // even would give 0.12. A total sent as text, "1499.5", is read as a number, and a total that
    // is left out shows 0.00.
    for (const Case& k : {Case{1500, "1500.00"}, Case{0.125, "0.13"}, Case{"1499.5", "1499.50"}, Case{nullptr, "0.00"}}) {
        ordered_json extra = {{"total_credit", 10}};
        if (!k.debit.is_null())
            extra["total_debit"] = k.debit;
        server.reply("POST", "journal_report", FakeReply::json(reply(rows(1, 1), extra)));
        run(c->forceRefreshOnOpen());
        EXPECT_EQ(c->totalDebit.peek(), QString::fromLatin1(k.shown)) << k.debit.dump();
        EXPECT_EQ(c->totalCredit.peek(), QStringLiteral("10.00"));
    }
    // The last case left totalCredit at 10.00 and one row, so the cleared list below is a result
    // of this failure.
    server.reply("POST", "journal_report", FakeReply::json("{}", 500));
    run(c->forceRefreshOnOpen());
    EXPECT_EQ(c->totalDebit.peek(), QStringLiteral("0.00"));
    EXPECT_TRUE(c->items.peek().isEmpty());
}

TEST_F(ReportControllerTest, TheDesktopRefresherReloadsReportsRegisteredUnderTheirTags)
{
    server.reply("POST", "journal_report", FakeReply::json(reply(rows(1, 1))));
    server.reply("POST", "cash_report", FakeReply::json(reply(rows(1, 1))));
    server.reply("POST", "gst_report", FakeReply::json(reply(rows(1, 1))));
    // Without a registered controller the refresher has nothing to reload, and it must neither
    // fail nor create one.
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/journalReport")));
    EXPECT_EQ(sent("journal_report").size(), 0u) << "nothing registered yet";
    bx::put(new JournalReportController);
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/journalReport")));
    EXPECT_EQ(sent("journal_report").size(), 1u) << "the journal has no start of its own: one load, the refresher's";

    auto* cash = bx::put(new CashBankReportController(QStringLiteral("cash")), QStringLiteral("cash_report"));
    // The cash book loads on its own when registered. That load has to end first, so that the
    // second request counted below is the refresher's.
    ASSERT_TRUE(settled(cash));
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/cashReport")));
    EXPECT_EQ(sent("cash_report").size(), 2u);
    // The bank book shares its class with the cash book, but only the cash tag is registered, so
    // the lookup by tag finds none.
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/bankReport")));
    EXPECT_EQ(sent("bank_report").size(), 0u);
    auto* gst = bx::put(new GstReportController, GstReportController::kTag);
    ASSERT_TRUE(settled(gst));
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/gstReport")));
    EXPECT_EQ(sent("gst_report").size(), 2u);
}

// ---- GST ----

TEST_F(ReportControllerTest, GstSendsTheCodeOfTheChosenKind)
{
    server.reply("POST", "gst_report", FakeReply::json(reply(rows(1, 1))));
    auto* c = bx::put(new GstReportController, GstReportController::kTag);
    ASSERT_TRUE(settled(c));
    // The kind is always part of this body, with "all" written out, whereas the day book leaves
    // its "All" away.
    EXPECT_EQ(body("gst_report", 0), ordered_json({{"page", 1}, {"type", "all"}}));
    // The chosen name is trimmed, put in lower case and joined with underscores: "Sales Return"
    // becomes sales_return. "GST Expenses" has a code of its own, and blanks mean all kinds.
    const std::pair<const char*, const char*> cases[] = {{"GST Expenses", "expense"}, {" journal ", "journal"}, {"Sales Return", "sales_return"},
                                                         {"   ", "all"}, {"purchase", "purchase"}};
    // Starts at 1 because request 0 was the opening load. Each case differs from the one before
    // it, so each one sends a request.
    size_t i = 1;
    for (const auto& [chosen, code] : cases) {
        run(c->applyTypeFilter(QString::fromLatin1(chosen)));
        EXPECT_EQ(body("gst_report", i++)["type"], code) << chosen;
    }
    // One line for the opening load and one for each of the five filters.
    EXPECT_EQ(linesWith(QStringLiteral("Fetching GST Report page 1 with body: ")).size(), 6);
}

TEST_F(ReportControllerTest, GstWithoutAPageCountPagesWhileAPageComesFull)
{
    // The replies have no total_page. Ten rows count as a full page and lead to a second request;
    // nine mean the end. The cash book differs here: without a count it takes the report to have
    // one page.
    for (const auto& [count, more] : {std::pair{10, true}, std::pair{9, false}}) {
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        server.clearRequests();
        server.reply("POST", "gst_report", FakeReply::json(reply(rows(count, 1))));
        auto* c = bx::put(new GstReportController, GstReportController::kTag);
        ASSERT_TRUE(settled(c));
        EXPECT_EQ(c->hasMore.peek(), more) << count;
        run(c->loadMore());
        EXPECT_EQ(sent("gst_report").size(), more ? 2u : 1u) << count;
    }
}

TEST_F(ReportControllerTest, GstTotalsAndSummaryComeFromTheFirstPageAndAFailureZeroesThem)
{
    // Shared with the handler, which the server may run at a later time; atomic, so it can be
    // switched while the server is answering.
    auto refusing = std::make_shared<std::atomic<bool>>(false);
    server.handle("POST", "gst_report", [refusing](const ReceivedRequest& r) {
        // The refusal carries a total_taxable of 5 on purpose: the total must go to 0 and not pick
        // up that value.
        if (*refusing)
            return FakeReply::json(R"({"status":0,"message":"none","total_taxable":5})");
        // Page 2 sends 1 for each figure, so a total or summary overwritten by the second page
        // would differ from the expected 1000.5, 90 and 45.
        const int page = r.json().value("page", 0);
        return FakeReply::json(reply(rows(10, page * 100),
                                     {{"total_page", 2}, {"total_taxable", page == 1 ? 1000.5 : 1}, {"net_gst_payable", page == 1 ? 90 : 1},
                                      {"summary", {{"sales_gst", page == 1 ? 45 : 1}}}}));
    });
    auto* c = bx::put(new GstReportController, GstReportController::kTag);
    ASSERT_TRUE(settled(c));
    run(c->loadMore());
    EXPECT_EQ(c->reportList.peek().size(), 20);
    EXPECT_DOUBLE_EQ(c->totalTaxable.peek(), 1000.5);
    EXPECT_DOUBLE_EQ(c->netGstPayable.peek(), 90);
    ASSERT_TRUE(c->summary.peek().has_value());
    EXPECT_DOUBLE_EQ(c->summary.peek()->salesGst.number(), 45);

    *refusing = true;
    run(c->fetchReport(true));
    EXPECT_TRUE(c->reportList.peek().isEmpty());
    EXPECT_DOUBLE_EQ(c->totalTaxable.peek(), 0);
    EXPECT_DOUBLE_EQ(c->netGstPayable.peek(), 0);
    EXPECT_FALSE(c->summary.peek().has_value());
    ASSERT_TRUE(c->reportData.peek().has_value()) << "an HTTP 200 reply is the report data whatever its status";
    // Rows, totals and summary are cleared by the refusal, but the reply itself is kept, so its
    // status and message can still be read.
    EXPECT_EQ(c->reportData.peek()->status, 0);
    EXPECT_EQ(c->reportData.peek()->message, QStringLiteral("none"));
}

} // namespace report_controllers
