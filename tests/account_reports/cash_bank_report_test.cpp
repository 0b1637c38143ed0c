// The cash and bank book against the fake server: the bodies of each book, what a failure
// leaves, the cells and cards of a voucher, the totals and charts, the empty texts of both
// layouts, latest wins for a preset chosen during a load, and ten thousand vouchers.

#include "app/web/widgets/generic_web_table.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_screen.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QDateTime>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>

namespace cash_bank_report {

using namespace bx::test;
using nlohmann::ordered_json;

// Builds the server's envelope. The `extra` keys, such as total_page and the totals, go to the top
// level beside `data`, and one named "status" or "message" would replace the default. Status 0
// makes a refusal that still travels as a normal HTTP answer.
std::string reply(ordered_json data, ordered_json extra = ordered_json::object(), int status = 1)
{
    ordered_json out = {{"status", status}, {"message", "ok"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(data);
    return out.dump();
}

// Ids run from `first` to first + count - 1, and kinds alternate, starting with Receipt. Amounts
// follow the position and not the id, so each batch starts at 100. Party names repeat over four
// values: vouchers(3, 1) gives "Party 1", "Party 2" and "Party 3". The rows have no cheque and no
// invoice.
ordered_json vouchers(int count, int first, const char* party = "Party")
{
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"id", first + i},
                       {"voucher_number", "CR-" + std::to_string(first + i)},
                       {"voucher_date", "2025-01-15"},
                       {"payment_receipt_type", i % 2 ? "Payment" : "Receipt"},
                       {"amount", 100 + i},
                       {"opposite_account_detail", {{"name", std::string(party) + " " + std::to_string((first + i) % 4)}}},
                       {"cash_bank_account_detail", {{"name", "Cash in Hand"}}}});
    return out;
}

// Reads one voucher through the same fromJson that takes simdjson elements. Those elements live in
// the local parser, so the returned row has to hold its own data.
CashBankReportData row(const ordered_json& json)
{
    simdjson::dom::parser parser;
    return CashBankReportData::fromJson(parser.parse(json.dump()).value());
}

// Each test gets an empty registry and a clock standing at 10 March 2024, 10:00. Tests of the
// controller alone put it into the registry themselves; tests of the screen go through open(),
// which also waits for the first page.
class CashBankReportTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // Drops controllers left by an earlier test; the tests reuse tags such as "cash_report",
        // and a leftover would bring its old rows along.
        bx::Registry::instance().reset();
        // The presets count from this moment, which makes the dates in the request bodies
        // predictable.
        clock.clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(10, 0)).toMSecsSinceEpoch());
    }
    // Takes things down from the outside in: first the screen, then the controllers it shows, then
    // the deletions still pending, and last the base with its server and clock. Another order
    // could leave a widget looking at a controller that is gone.
    void TearDown() override
    {
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // at() throws when there is no such request, so a missing one fails the test instead of
    // reading past the end.
    ordered_json body(const std::string& endpoint, size_t i) const { return sent(endpoint).at(i).json(); }
    template <class C>
    bool settled(C* c)
    {
        // An answered request is not yet a finished load: the controller still has to take in the
        // rows. So both loading flags must drop after the replies are through.
        return waitForReplies() && waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek(); });
    }
    // Shows the screen in a host window of the given size, which decides between the table and the
    // card layout, and returns once the first page is in. The reply for the book's endpoint must
    // be set up before the call, because the load starts without being asked for.
    CashBankReportScreen* open(QSize size, const QString& title = QStringLiteral("Bank Report"), const QString& type = QStringLiteral("bank"))
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        auto* screen = static_cast<CashBankReportScreen*>(
            host->push([title, type] { return new CashBankReportScreen(title, type); }, type == QLatin1String("cash") ? QStringLiteral("/cashReport") : QStringLiteral("/bankReport")));
        EXPECT_TRUE(settled(screen->controller()));
        QCoreApplication::processEvents();
        return screen;
    }
    // Gives null when the frame's header is of another class.
    BookReportHeader* header(CashBankReportScreen* screen) { return qobject_cast<BookReportHeader*>(screen->frame()->header()); }

    // Owns the window and is emptied first in TearDown.
    std::unique_ptr<feature_test::ScreenHost> host;
};

// Runs the same checks for both books; only the type differs, and it decides the endpoint.
TEST_F(CashBankReportTest, EachBookAsksItsOwnEndpointWithPageOneAloneAndNoPageCountEndsPaging)
{
    for (const char* type : {"cash", "bank"}) {
        const std::string endpoint = std::string(type) + "_report";
        server.reply("POST", endpoint, FakeReply::json(reply(vouchers(3, 1))));
        // Putting the controller is enough to start the first load; no fetch is called here, yet
        // one request is expected.
        auto* c = bx::put(new CashBankReportController(QString::fromLatin1(type)), CashBankReportController::tagFor(QString::fromLatin1(type)));
        ASSERT_TRUE(settled(c)) << type;
        ASSERT_EQ(sent(endpoint).size(), 1u) << type;
        // Compares the whole body, so an empty date or search key sent along would fail the test.
        EXPECT_EQ(body(endpoint, 0), ordered_json({{"page", 1}})) << type;
        EXPECT_EQ(c->items.peek().size(), 3) << type;
        EXPECT_FALSE(c->hasMore.peek()) << type << ": no total_page counts as one page";
        // With hasMore false this must end without a request; the count after it stays at 1.
        run(c->loadMore());
        EXPECT_EQ(sent(endpoint).size(), 1u) << type;
    }
}

// The two kinds of failure differ in what they leave: a failed further page keeps rows and totals,
// while a failed reload from page one clears them.
TEST_F(CashBankReportTest, AFailedFirstPageEmptiesTheBookAndAFailedSecondPageKeepsIt)
{
    // replyOnce answers a single request, so each load below needs its own answer lined up before
    // it starts.
    server.replyOnce("POST", "bank_report", FakeReply::json(reply(vouchers(10, 1), {{"total_page", 3}, {"total_amount", 55}, {"total_receipted", 50}, {"total_payment", 5}})));
    auto* c = bx::put(new CashBankReportController(QStringLiteral("bank")), QStringLiteral("bank_report"));
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(c->items.peek().size(), 10);
    EXPECT_EQ(c->totalAmount.peek(), QStringLiteral("55"));

    server.replyOnce("POST", "bank_report", FakeReply::json("{}", 500));
    run(c->loadMore());
    EXPECT_EQ(c->items.peek().size(), 10) << "a failed page 2 keeps the rows";
    EXPECT_EQ(c->totalAmount.peek(), QStringLiteral("55"));
    // Paging stops after the failure although the first page announced three pages.
    EXPECT_FALSE(c->hasMore.peek());

    // Covers an HTTP error and a refusal with status 0. The refusal carries two rows, which must
    // not reach the book.
    for (const auto& failure : {FakeReply::json("{}", 500), FakeReply::json(reply(vouchers(2, 1), {}, 0))}) {
        // Fills the book again before each failure, as there would otherwise be nothing to empty.
        server.replyOnce("POST", "bank_report", FakeReply::json(reply(vouchers(10, 1), {{"total_page", 3}, {"total_amount", 55}})));
        run(c->fetchReport(true));
        ASSERT_EQ(c->items.peek().size(), 10);
        server.replyOnce("POST", "bank_report", failure);
        run(c->fetchReport(true));
        EXPECT_TRUE(c->items.peek().isEmpty());
        // The totals fall back to the text "0", not to an empty text.
        EXPECT_EQ(c->totalAmount.peek(), QStringLiteral("0"));
        EXPECT_EQ(c->totalReceipted.peek(), QStringLiteral("0"));
        EXPECT_EQ(c->totalPayment.peek(), QStringLiteral("0"));
        EXPECT_FALSE(c->hasMore.peek());
    }
}

// Sets a range first and then clears it, so that the third request can be compared with the
// second.
TEST_F(CashBankReportTest, ClearingTheRangeReloadsWithoutDatesAndForgetsThePreset)
{
    server.reply("POST", "cash_report", FakeReply::json(reply(vouchers(2, 1))));
    auto* c = bx::put(new CashBankReportController(QStringLiteral("cash")), QStringLiteral("cash_report"));
    ASSERT_TRUE(settled(c));
    run(c->setPresetLast7Days());
    // Today counts as one of the seven days: 10 March back to 4 March.
    EXPECT_EQ(body("cash_report", 1), ordered_json({{"page", 1}, {"start_date", "2024-03-04"}, {"end_date", "2024-03-10"}}));
    run(c->clearDateFilter());
    ASSERT_EQ(sent("cash_report").size(), 3u);
    // The date keys are gone altogether, not sent empty.
    EXPECT_EQ(body("cash_report", 2), ordered_json({{"page", 1}}));
    EXPECT_EQ(c->selectedPresetLabel.peek(), QString());
    EXPECT_FALSE(c->startDate.peek().has_value());
}

// Feeds single vouchers straight to the functions that build cells and cards, so that no rows have
// to be loaded for it.
TEST_F(CashBankReportTest, CellsTakeTheKindColourTitlesChequesAndActionsOfTheirVoucher)
{
    struct Case {
        ordered_json json;
        QRgb colour;
        const char* title;
        // No value means that the card has no subtitle at all, while "-" is a subtitle that marks
        // a missing account.
        std::optional<QString> subtitle;
        const char* cheque;
        bool actions;
    };
    const ordered_json cash = {{"name", "Main Bank"}};
    // The first voucher has everything. The second writes "payment" in lower case and still gets
    // the payment colour, and its cheque without a date shows the number alone. The third has no
    // opposite party, so the account moves up into the title; its empty cheque number and invoice
    // link count as missing. The fourth has no kind and is coloured like a receipt.
    const Case cases[] = {
        {{{"payment_receipt_type", "Payment"}, {"opposite_account_detail", {{"name", "Anil"}}}, {"cash_bank_account_detail", cash},
          {"check_dd_number", "123"}, {"check_dd_date", "2024-01-05"}, {"invoice_url", "https://x/1.pdf"}},
         0xFFF04319, "Anil", QStringLiteral("Main Bank"), "123 (2024-01-05)", true},
        {{{"payment_receipt_type", "payment"}, {"opposite_account_detail", {{"name", "Anil"}}}, {"check_dd_number", "123"}},
         0xFFF04319, "Anil", QStringLiteral("-"), "123", false},
        {{{"payment_receipt_type", "Receipt"}, {"cash_bank_account_detail", cash}, {"check_dd_number", ""}, {"invoice_url", ""}},
         0xFF16A34A, "Main Bank", std::nullopt, "-", false},
        {{{"cash_bank_account_detail", cash}}, 0xFF16A34A, "Main Bank", std::nullopt, "-", false},
    };
    server.reply("POST", "bank_report", FakeReply::json(reply(ordered_json::array())));
    // The book is empty on purpose; the screen is only needed because the card and action builders
    // are its members.
    auto* screen = open({1280, 800});
    for (const Case& k : cases) {
        const CashBankReportData r = row(k.json);
        const auto props = screen->_buildMobileCard(r);
        EXPECT_EQ(CashBankReportScreen::kindColor(r).rgba(), k.colour) << k.json.dump();
        EXPECT_EQ(props.badgeColor->rgba(), k.colour);
        EXPECT_EQ(props.amountColor->rgba(), k.colour);
        // The badge shows the kind as it was sent, including its case, and "-" when there is none.
        EXPECT_EQ(props.badgeText, k.json.contains("payment_receipt_type") ? QString::fromStdString(k.json.at("payment_receipt_type").get<std::string>()) : QStringLiteral("-"));
        EXPECT_EQ(props.title, QString::fromLatin1(k.title)) << k.json.dump();
        EXPECT_EQ(props.subtitle, k.subtitle) << k.json.dump();
        EXPECT_EQ(CashBankReportScreen::chequeText(r), QString::fromLatin1(k.cheque));
        EXPECT_EQ(bool(props.onView), k.actions) << "the card's menu only with an invoice";
        QWidget* actions = screen->_buildActions(r);
        EXPECT_EQ(actions != nullptr, k.actions) << "the row's actions only with an invoice";
        // The widget was built without a parent here, so the test has to delete it; deleting null
        // does nothing.
        delete actions;
    }
    const QStringList cashTitles = [&] {
        QStringList out;
        for (const auto& column : screen->_getWebColumns())
            out << column.title;
        return out;
    }();
    EXPECT_EQ(cashTitles, (QStringList{"Date", "Voucher No", "Type", "Bank Account", "Party", "Cheque/DD", "Remark", "Amount", "Actions"}));
}

// The cheque number and date together make a long cell, and this test keeps the column wide enough
// for both at 1280 pixels.
TEST_F(CashBankReportTest, ADatedChequeIsShownWholeInTheDesktopTable)
{
    ordered_json rows = ordered_json::array({{{"id", 1}, {"amount", 100}, {"payment_receipt_type", "Receipt"}, {"check_dd_number", "480118"},
                                              {"check_dd_date", "10-12-2026"}, {"opposite_account_detail", {{"name", "Chetan Rao"}}}}});
    server.reply("POST", "bank_report", FakeReply::json(reply(rows, {{"total_amount", 100}, {"total_receipted", 100}, {"total_payment", 0}})));
    auto* screen = open({1280, 800});
    const QString whole = QStringLiteral("480118 (10-12-2026)");
    ElidedLabel* cell = nullptr;
    // Finds the cell by its tooltip, which holds the full text even when the label is cut, and
    // waits because the table builds its rows after the load.
    ASSERT_TRUE(waitUntil([&] {
        for (auto* label : screen->findChildren<ElidedLabel*>())
            if (label->toolTip() == whole && label->isVisible())
                cell = label;
        return cell != nullptr;
    }));
    // shownText() is what remains after eliding to the label's width, so equality means that
    // nothing was cut.
    EXPECT_EQ(cell->shownText(), whole) << "cut to " << cell->width() << " px";
}

// The first two names differ only by a leading blank and are added up as 100 + 50 = 150. The
// fourth voucher names no party and gets no bar, although its 999 is part of the total 100 + 50 +
// 70 + 999 = 1219.
TEST_F(CashBankReportTest, PartiesThatDifferByOuterBlanksShareABarAndTheBankCardIsNamedInCapitals)
{
    ordered_json rows = ordered_json::array({{{"id", 1}, {"amount", 100}, {"opposite_account_detail", {{"name", " ACME"}}}},
                                             {{"id", 2}, {"amount", 50}, {"opposite_account_detail", {{"name", "ACME"}}}},
                                             {{"id", 3}, {"amount", 70}, {"opposite_account_detail", {{"name", "Ravi"}}}},
                                             {{"id", 4}, {"amount", 999}}});
    // total_amount is sent as text and the other totals as numbers; both forms have to be read.
    server.reply("POST", "bank_report", FakeReply::json(reply(rows, {{"total_amount", "1219"}, {"total_receipted", 1219}, {"total_payment", 0}})));
    auto* screen = open({1280, 800});
    BookReportHeader* h = header(screen);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->donutCard()->titleText(), QStringLiteral("BANK Flow Overview"));
    EXPECT_EQ(h->donut()->centerValueText(), QStringLiteral("₹1219"));
    const QList<ChartItem> bars = h->bars()->props().items;
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0].label, QStringLiteral("ACME"));
    EXPECT_EQ(bars[0].value, 150);
    // The two bars have different colours, the first blue and the second indigo.
    EXPECT_EQ(bars[0].color.rgba(), 0xFF3B82F6u);
    EXPECT_EQ(bars[1].label, QStringLiteral("Ravi"));
    EXPECT_EQ(bars[1].color.rgba(), 0xFF6366F1u);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/bank_book_1280")).size() > 0);
    host->resize(390, 800);
    QCoreApplication::processEvents();
    // At 390 pixels the screen changes to cards, so the second picture waits until that list is
    // visible.
    ASSERT_TRUE(waitUntil([&] { return host->visible<CardListView>(QStringLiteral("reportCards")) != nullptr; }));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/bank_book_390")).size() > 0);
}

// Goes through three states on one screen: an empty book, a search without result in both layouts,
// and rows whose totals are zero. The last shows that rows alone are enough to bring the header
// back.
TEST_F(CashBankReportTest, EmptyBooksHideTotalsAndChartsAndSayWhy)
{
    // No rows and every total "0": neither cards nor charts, "No Data Found".
    server.reply("POST", "cash_report", FakeReply::json(reply(ordered_json::array(), {{"total_amount", 0}, {"total_receipted", 0}, {"total_payment", 0}})));
    auto* screen = open({390, 800}, QStringLiteral("Cash Report"), QStringLiteral("cash"));
    // isHidden() asks for the header's own hidden state, which does not depend on whether its
    // parents are on screen.
    EXPECT_TRUE(header(screen)->isHidden());
    EXPECT_TRUE(screen->frame()->emptyShown());
    EXPECT_EQ(screen->frame()->emptyText(), QStringLiteral("No Data Found"));

    // A search without result: "No Data found" narrow, "No records matching your search" wide.
    screen->controller()->search(QStringLiteral("zzz"));
    // The search is only sent after the debounce time, so the clock has to be moved before a
    // second request can be expected.
    clock.clock.advance(ReportQuery<CashBankReportData>::kSearchDebounceMs);
    ASSERT_TRUE(waitUntil([&] { return sent("cash_report").size() == 2; }));
    ASSERT_TRUE(settled(screen->controller()));
    EXPECT_EQ(screen->frame()->emptyText(), QStringLiteral("No Data found"));
    EXPECT_TRUE(header(screen)->isHidden());
    host->resize(1280, 800);
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitUntil([&] { return screen->frame()->isDesktop(); }));
    EXPECT_EQ(screen->frame()->emptyText(), QStringLiteral("No records matching your search"));
    EXPECT_TRUE(screen->frame()->emptyShown());
    EXPECT_EQ(sent("cash_report").size(), 2u) << "crossing 760 pixels asks nothing";

    // Rows whose totals are all "0" still show the three cards and both charts.
    server.reply("POST", "cash_report", FakeReply::json(reply(vouchers(2, 1), {{"total_amount", 0}, {"total_receipted", 0}, {"total_payment", 0}})));
    // Reloads from page one with the new reply; the header must come back on the same screen.
    run(screen->controller()->fetchReport(true));
    QCoreApplication::processEvents();
    BookReportHeader* h = header(screen);
    EXPECT_FALSE(h->isHidden());
    EXPECT_TRUE(h->state().statsShown);
    EXPECT_TRUE(h->state().chartsShown);
    QStringList titles;
    for (auto* card : h->findChildren<AccountingStatCard*>())
        titles << card->labelText();
    EXPECT_EQ(titles, (QStringList{"Total Receipted", "Total Payment", "Total Amount"}));
}

// Holds back page two, so that many scroll events fall into the time when it is still loading.
TEST_F(CashBankReportTest, FastScrollingNearTheEndAsksTheNextPageOnceAndTheSpinnerShowsUntilItComes)
{
    auto gate = std::make_shared<ReplyGate>();
    server.handle("POST", "cash_report", [gate](const ReceivedRequest& r) {
        const int page = r.json().value("page", 1);
        // Ids start at page x 100: page one has 100 to 109 and page two 200 to 209, so no id
        // appears twice.
        auto answer = FakeReply::json(reply(vouchers(10, page * 100), {{"total_page", 3}}));
        return page == 2 ? answer.heldBy(gate) : answer;
    });
    auto* screen = open({390, 800}, QStringLiteral("Cash Report"), QStringLiteral("cash"));
    auto* cards = host->visible<CardListView>(QStringLiteral("reportCards"));
    ASSERT_NE(cards, nullptr);
    QScrollBar* bar = cards->verticalScrollBar();
    // Waits until there is something to scroll, or until the next page has already been asked for.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1 || bar->maximum() > 0; }));
    // Moves away from the end and back again, so the bar reports a new position again and again;
    // each report is a chance to ask for the page twice.
    for (int i = 0; i < 10; ++i) {
        bar->setValue(bar->maximum() - i);
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // The first page and one further page make 2.
    EXPECT_EQ(sent("cash_report").size(), 2u) << "one further page in flight";
    EXPECT_TRUE(screen->frame()->narrowLoadingMore()->isVisible());
    gate->open();
    // At least 20 and not exactly 20, because the list still stands at its end and may go on to
    // page three by itself.
    ASSERT_TRUE(waitUntil([&] { return screen->controller()->items.peek().size() >= 20; }));
    ASSERT_TRUE(settled(screen->controller()));
    EXPECT_FALSE(screen->frame()->narrowLoadingMore()->isVisible());
}

// The answer for today is held while the second preset is chosen, so the older load ends after the
// newer choice was made. The rows, the dates and the label must all belong to the newer one.
TEST_F(CashBankReportTest, APresetChosenWhileTodayLoadsEndsWithItsOwnRows)
{
    auto gate = std::make_shared<ReplyGate>();
    server.handle("POST", "cash_report", [gate](const ReceivedRequest& r) {
        // The first load sends no start date and falls to the default "", so only the request for
        // today is held.
        const bool today = r.json().value("start_date", "") == "2024-03-10";
        return today ? FakeReply::json(reply(vouchers(1, 1))).heldBy(gate) : FakeReply::json(reply(vouchers(2, 700)));
    });
    auto* c = bx::put(new CashBankReportController(QStringLiteral("cash")), QStringLiteral("cash_report"));
    ASSERT_TRUE(settled(c));
    // Started without waiting for it; run() would wait for an answer that the gate holds back.
    bx::startDetached(c->setPresetToday(), QStringLiteral("today"));
    // Makes sure that today's request is really under way before the next preset is chosen, or the
    // two would not overlap.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    bx::startDetached(c->setPresetLast7Days(), QStringLiteral("last 7 days"));
    gate->open();
    // Three requests: the first load, today and the last seven days.
    ASSERT_TRUE(waitUntil([&] { return sent("cash_report").size() == 3; }));
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(body("cash_report", 2).value("start_date", ""), "2024-03-04");
    ASSERT_EQ(c->items.peek().size(), 2);
    // Ids from 700 mark the rows of the second preset; today's only row would have id 1.
    EXPECT_EQ(c->items.peek()[0].id, 700);
    EXPECT_EQ(c->selectedPresetLabel.peek(), QStringLiteral("Last 7 Days"));
}

// Checks that the work follows what is visible and not the size of the book, first in the table,
// then in the cards, and at last for an added page.
TEST_F(CashBankReportTest, TenThousandBankVouchersScrollInTheTableAndTheListAndAPageInsertsOnlyItsRows)
{
    server.replyOnce("POST", "bank_report", FakeReply::json(reply(vouchers(10000, 1), {{"total_page", 2}})));
    server.replyOnce("POST", "bank_report", FakeReply::json(reply(vouchers(10, 20001), {{"total_page", 2}})));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    // Pushes the screen directly instead of through open(), because 10000 rows get a longer wait
    // of 20 seconds below.
    auto* screen = static_cast<CashBankReportScreen*>(
        host->push([] { return new CashBankReportScreen(QStringLiteral("Bank Report"), QStringLiteral("bank")); }, QStringLiteral("/bankReport")));
    ASSERT_TRUE(waitUntil([&] { return screen->controller()->items.peek().size() == 10000; }, 20000));
    auto* table = host->visible<WebTableView>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return table->builtRowCount() > 0; }));
    // The table builds widgets only for part of its rows; 80 is a generous bound next to 10000.
    EXPECT_LT(table->builtRowCount(), 80);
    QScrollBar* page = screen->frame()->wideScroll()->verticalScrollBar();
    // The scroll bar belongs to the page around the table, so the table has to follow an outer
    // scroll position. 10000 rows over more than 100000 pixels are more than 10 pixels each.
    ASSERT_TRUE(waitUntil([page] { return page->maximum() > 100000; }));
    page->setValue(page->maximum() / 2);
    QCoreApplication::processEvents();
    EXPECT_LT(table->builtRowCount(), 80);

    host->resize(390, 800);
    QCoreApplication::processEvents();
    auto* cards = host->visible<CardListView>(QStringLiteral("reportCards"));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->model()->rowCount(), 10000);
    // The spies are set after the change of layout, so they only see what the next page does to
    // the model.
    QSignalSpy inserted(cards->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(cards->model(), &QAbstractItemModel::modelReset);
    run(screen->controller()->loadMore());
    ASSERT_EQ(screen->controller()->items.peek().size(), 10010);
    ASSERT_EQ(inserted.size(), 1);
    // rowsInserted passes parent, first and last row: 10000 to 10009 are the ten new rows, both
    // ends included.
    EXPECT_EQ(inserted[0][1].toInt(), 10000);
    EXPECT_EQ(inserted[0][2].toInt(), 10009);
    // A model reset would make the view drop its scroll position and lay out all rows again.
    EXPECT_EQ(reset.size(), 0);
    cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    // The count stays below the number of rows, so jumping to the middle did not paint every card
    // on the way.
    EXPECT_LT(cards->cardDelegate()->paintCount(), 10000);
}

} // namespace cash_bank_report
