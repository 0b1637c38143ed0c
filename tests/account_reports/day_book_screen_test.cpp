// The day book page against the fake server: the summary cards and their figures, the range
// text, the charts, the balance breakdown with its report links and reset, the narrow card and
// the desktop row of a line with their menus, the PDF in place, the filter sheet, the new-entry
// menu, paging at scale, and the screenshots at 1280 and 390.

#include "app/controllers/employee_permission_controller.h"
#include "app/pages/app_pages.h"
#include "app/core/constants.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/filter_section.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/day_book/day_book_controller.h"
#include "app/widget/screen/account/report/day_book/day_book_screen.h"
#include "app/widget/screen/account/report/day_book/day_book_summary.h"
#include "app/widget/screen/account/report/report_action_sheet.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/navigation/navigation.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>

namespace day_book_screen {

using namespace bx::test;
using nlohmann::ordered_json;

// Turns a JSON literal into an item by the way a server reply takes: dumped to text, parsed, then
// read by fromJson. The parser owns the memory behind the parsed element, so it has to live until
// fromJson has returned. Malformed input would make value() throw, which fails the test.
DayBookItem line(const ordered_json& json)
{
    simdjson::dom::parser parser;
    return DayBookItem::fromJson(parser.parse(json.dump()).value());
}

// Takes the same way as line() for a whole report. The result is optional because fromJson may
// yield no report, and DayBookFigures::of accepts that directly.
std::optional<DayBookEntity> report(const ordered_json& json)
{
    simdjson::dom::parser parser;
    return DayBookEntity::fromJson(parser.parse(json.dump()).value());
}

// Builds the reply envelope. The keys of extra go to the top level beside status and message and
// overwrite them if they have the same name; data is set last, so a "data" key in extra would
// lose. Called without extra, the reply has neither a summary nor a total_page.
std::string page(ordered_json data, ordered_json extra = ordered_json::object())
{
    ordered_json out = {{"status", 1}, {"message", "ok"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(data);
    return out.dump();
}

// A catalog with an empty page tree. The test that serves it checks that the viewer opens and
// closes, not what is drawn on a page.
const std::string kPdf = "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";

// A day of the seven kinds with its summary, as the server sends it.
ordered_json summaryReply()
{
    // Several figures are edge cases that the tests below rely on: expenses of 0.125 are a tie
    // when rounded to two decimals, the closing bank balance is negative, the closing balance of
    // 12500.5 is a tie in whole rupees, and debit notes and journals are 0 so that their cards
    // stay away. The figures are not meant to add up: cash 16300 and bank -1500 do not make
    // 12500.5.
    return {{"summary",
             {{"opening_balance", 25000},  {"opening_cash_balance", 15000}, {"opening_bank_balance", 10000}, {"total_debit", 8400.5},
              {"total_credit", 3200},      {"total_receipts", 2500},        {"total_payments", 1200},        {"total_sales", 5900.5},
              {"total_purchases", 2000},   {"total_expenses", 0.125},       {"total_credit_notes", 300},     {"total_debit_notes", 0},
              {"total_journals", 0},       {"closing_cash_in_hand", 16300}, {"closing_bank_balance", -1500}, {"closing_balance", 12500.5}}},
            {"total_page", 1}};
}

ordered_json dayRows()
{
    // The tests address these rows by index, so their order matters. Row 0 has both invoice links,
    // row 1 has its value in "amount" with a credit of 0 and a sub type that differs from its kind
    // by case and a trailing space, row 2 has no links, and row 3 has just the download link and a
    // credit of 250.
    return ordered_json::array(
        {{{"id", 1}, {"voucher_id", 41}, {"voucher_no", "INV-7"}, {"voucher_type", "Sales"}, {"party_name", "Anil"}, {"date", "05-03-2025"}, {"time", "10:15"},
          {"debit_amount", 5900.5}, {"invoice_url", "https://example.com/inv7.pdf"}, {"invoice_download_url", "https://example.com/inv7-d.pdf"}},
         {{"id", 2}, {"voucher_id", 42}, {"voucher_type", "Receipt"}, {"sub_type", "RECEIPT "}, {"particulars", "Cash received"}, {"credit_amount", 0},
          {"amount", 2500}},
         {{"id", 3}, {"voucher_id", 43}, {"voucher_no", "PAY-1"}, {"voucher_type", "Payment"}, {"party_name", "Esha"}, {"debit_amount", 1200}},
         {{"id", 4}, {"voucher_id", 44}, {"voucher_no", "CN-1"}, {"voucher_type", "Credit Note"}, {"sub_type", "with_stock"}, {"debit_amount", 0},
          {"credit_amount", 250}, {"invoice_download_url", "https://example.com/cn1.pdf"}}});
}

// Keeps the order of the cards, so a comparison with a string list checks their order as well as
// their presence.
QStringList titles(const QList<DayBookStatCardSpec>& cards)
{
    QStringList out;
    for (const auto& c : cards)
        out << c.title;
    return out;
}

// Takes the first string of each entry, the text the menu shows, and drops the second.
QStringList labels(const QList<std::pair<QString, QString>>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out << e.first;
    return out;
}

class DayBookScreenTest : public ApiTest {
protected:
    // The registry is shared by the whole process, so it is emptied before a screen registers
    // anything in it. The clock is set to 5 March 2025, 10:00 local time; the "Today (05/03/2025)"
    // text expected in the breakdown dialog comes from this date.
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        clock.clock.setNow(QDateTime(QDate(2025, 3, 5), QTime(10, 0)).toMSecsSinceEpoch());
    }
    // The host goes first, so that the screen is destroyed while the registry, the routes and the
    // server it may use still exist. The clock is then moved on by the dialog lock's release time,
    // so that a dialog left open by one test does not block the next. Pending deletions run before
    // the base class takes its parts down.
    void TearDown() override
    {
        host.reset();
        clock.clock.advance(AppDialogHelper::kLockReleaseMs);
        bx::Registry::instance().reset();
        bx::Navigation::clearRoutes();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    // Returns a fresh copy on each call. The tests therefore note its size before an action and
    // compare with before + 1 afterwards, which also catches a request sent twice.
    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // To be called after a dialog, sheet or menu has closed and before the next one is opened. It
    // takes four rounds because events handled in one round can start a timer that runs out only
    // when the clock moves again in a later one. The deletions come last, so that a later lookup
    // by name cannot find the closed widget.
    void afterClose()
    {
        for (int i = 0; i < 4; ++i) {
            clock.clock.advance(AppDialogHelper::kLockReleaseMs);
            QCoreApplication::processEvents();
        }
        feature_test::flushDeletes();
    }
    // The reply has to be registered before the push, because opening the screen sends the first
    // request. The returned screen belongs to the host and is gone once the host is reset. Checks
    // in here are EXPECT and not ASSERT, since a googletest ASSERT cannot be used in a function
    // that returns a value.
    DayBookScreen* openDayBook(QSize size, ordered_json rows = dayRows(), ordered_json extra = summaryReply())
    {
        server.reply("POST", "day_book_report", FakeReply::json(page(std::move(rows), std::move(extra))));
        host = std::make_unique<feature_test::ScreenHost>(size);
        auto* screen = static_cast<DayBookScreen*>(host->push([] { return new DayBookScreen; }, QStringLiteral("/dayBookReport")));
        // The order of the three waits counts: first the request must have reached the server,
        // then its reply must be delivered, then the controller must have finished with it.
        // Without the first, the other two could pass before anything had been sent.
        EXPECT_TRUE(waitUntil([&] { return !sent("day_book_report").empty(); }));
        EXPECT_TRUE(waitForReplies());
        EXPECT_TRUE(waitUntil([&] { return !screen->controller()->isLoading.peek(); }));
        QCoreApplication::processEvents();
        return screen;
    }
    // Signed in with the routes, so that navigation opens real pages.
    void withRoutes()
    {
        // Has to run before openDayBook, so that the screen finds the session when it opens.
        // TearDown clears the routes again.
        signIn(QStringLiteral("token"));
        run(store().setBool(StoreKeys::kIsLoggedIn, true));
        bx::Navigation::setRoutes(AppPages::routes());
    }
    // Looks a visible widget up by its object name. Pending deletions run first, so a dialog that
    // was closed with a deferred delete counts as gone. Gives null without a host, which lets it
    // serve as a wait condition.
    template <class T>
    T* shown(const QString& name)
    {
        feature_test::flushDeletes();
        return host ? host->visible<T>(name) : nullptr;
    }
    // Null until a test opens a screen. It owns the window and the navigator, and TearDown resets
    // it before everything else.
    std::unique_ptr<feature_test::ScreenHost> host;
};

// ---- the summary ----

TEST(DayBookSummary, TheCardsFollowTheirFiguresAndTheSelectedType)
{
    // One row of the table: a reply, the selected voucher type and the titles expected, in order.
    // The text in "what" is printed on failure to tell the rows apart.
    struct Case {
        const char* what;
        ordered_json reply;
        const char* selected;
        QStringList cards;
    };
    // A reply without a "summary" object: the figures are then read from the reply itself, where
    // sales and receipts have an "_amount" ending. Closing cash equals the closing balance and the
    // bank is 0, so no card for cash in hand is due.
    const ordered_json topLevel = {{"opening_balance", 100}, {"total_sales_amount", 50}, {"total_receipt_amount", 20}, {"closing_balance", 170},
                                   {"closing_cash_in_hand", 170}, {"closing_bank_balance", 0}};
    // These four cards stand in each case below, even when there is no report.
    const QStringList fixed{"Opening Balance", "Total Debit", "Total Credit", "Closing Balance"};
    // A kind's card appears when its figure is not zero or when its type is selected, so "Journal"
    // gets a card at 0 and can be clicked off again. Cash in hand gets one at 80 against a closing
    // balance of 100, and at 100 against 105 with 5 in the bank; at 100 against 100 with an empty
    // bank it would repeat the closing card and is left out.
    const Case cases[] = {
        {"top level only", topLevel, "All", fixed + QStringList{"Total Sales", "Total Receipts"}},
        {"journal selected without journals", topLevel, "Journal", fixed + QStringList{"Total Sales", "Total Receipts", "Total Journals"}},
        {"credit note selected", topLevel, "Credit Note", fixed + QStringList{"Total Sales", "Total Receipts", "Total Credit Notes"}},
        {"closing cash differs", {{"summary", {{"closing_cash_in_hand", 80}, {"closing_balance", 100}}}}, "All", fixed + QStringList{"Closing Cash in Hand"}},
        {"a bank balance", {{"summary", {{"closing_cash_in_hand", 100}, {"closing_bank_balance", 5}, {"closing_balance", 105}}}}, "All",
         fixed + QStringList{"Closing Cash in Hand"}},
        {"cash equals closing", {{"summary", {{"closing_cash_in_hand", 100}, {"closing_bank_balance", 0}, {"closing_balance", 100}}}}, "All", fixed},
        {"no report", ordered_json::object(), "All", fixed},
    };
    for (const Case& k : cases) {
        // An empty object stands for "no report at all": it is passed on as nullopt and is not
        // parsed.
        const DayBookFigures f = DayBookFigures::of(k.reply.empty() ? std::nullopt : report(k.reply));
        EXPECT_EQ(titles(day_book_summary::statCards(f, QString::fromLatin1(k.selected))), k.cards) << k.what;
    }
    const DayBookFigures top = DayBookFigures::of(report(topLevel));
    EXPECT_EQ(top.sales, 50);
    EXPECT_EQ(top.receipts, 20);
    EXPECT_EQ(top.journals, 0) << "the top level has no journals";
    // With "Journal" selected the card is there despite its figure of 0. Its tooltip then offers
    // the way back to all transactions, while the cards not selected offer to filter.
    const auto journal = day_book_summary::statCards(top, QStringLiteral("Journal"));
    const auto card = std::find_if(journal.begin(), journal.end(), [](const auto& c) { return c.title == QStringLiteral("Total Journals"); });
    ASSERT_NE(card, journal.end());
    EXPECT_TRUE(card->selected);
    EXPECT_EQ(card->figure, 0);
    EXPECT_EQ(card->tooltip, QStringLiteral("Click to show all transactions"));
    const auto sales = std::find_if(journal.begin(), journal.end(), [](const auto& c) { return c.title == QStringLiteral("Total Sales"); });
    EXPECT_EQ(sales->tooltip, QStringLiteral("Click to filter Sales transactions"));
    // Credit notes are the one figure set here, so their card follows the four fixed ones and is
    // the last. The title is in the plural, but the tooltip names the voucher type in the
    // singular.
    const auto notes = day_book_summary::statCards(DayBookFigures::of(report({{"summary", {{"total_credit_notes", 3}}}})), QStringLiteral("All"));
    EXPECT_EQ(notes.last().tooltip, QStringLiteral("Click to filter Credit Note transactions"));
}

TEST(DayBookSummary, RangeTextChartsAndAmounts)
{
    using namespace day_book_summary;
    // The text is the range's name with one date in brackets, as day/month/year, whatever the
    // length of the range. An empty name without a date means that no range is set.
    EXPECT_EQ(dateDisplay(QStringLiteral("Last 7 Days"), QDate(2025, 2, 27)), QStringLiteral("Last 7 Days (27/02/2025)"));
    EXPECT_EQ(dateDisplay(QStringLiteral("Custom Range"), QDate(2025, 3, 5)), QStringLiteral("Custom Range (05/03/2025)"));
    EXPECT_EQ(dateDisplay(QString(), std::nullopt), QStringLiteral("All Records"));

    // Expenses of 500 do not bring the charts up, yet a payment of 0.01 does: the test is whether
    // one of the figures that count is above zero, not how large it is.
    DayBookFigures f;
    f.expenses = 500;
    EXPECT_FALSE(chartsShown(f)) << "expenses alone draw no charts";
    f.payments = 0.01;
    EXPECT_TRUE(chartsShown(f));
    f = DayBookFigures::of(report(summaryReply()));
    // The donut has two slices, cash and then bank. A slice cannot have a negative size, so the
    // bank's -1500 becomes 0 here, while the breakdown dialog shows it with its sign.
    const QList<ChartItem> donut = liquidityItems(f);
    ASSERT_EQ(donut.size(), 2);
    EXPECT_EQ(donut[0].value, 16300);
    EXPECT_EQ(donut[1].value, 0) << "a negative bank balance is drawn at 0";
    // The centre shows the closing balance and not the sum of the slices: 12500.5 is rounded up to
    // 12501 in whole rupees, although the slices add up to 16300.
    EXPECT_EQ(liquidityCentre(f), QStringLiteral("₹12501"));
    // Label and colour are joined into one string, so that a single comparison checks the order,
    // the names and the colours. The 300 of credit notes in the sample reply have no bar.
    QStringList bars;
    for (const ChartItem& i : activityItems(f))
        bars << i.label + QLatin1Char('=') + i.color.name();
    EXPECT_EQ(bars, (QStringList{"Sales=#3b82f6", "Purchases=#8b5cf6", "Receipts=#10b981", "Payments=#ef4444", "Expenses=#f59e0b"}));
    // 0.125 can be stored exactly as a double, so it is a true tie between 0.12 and 0.13, and the
    // expected result is the upper one. The next check makes sure that the card's own formatting
    // does not change it again.
    EXPECT_EQ(cardValue(0.125), QStringLiteral("0.13"));
    EXPECT_EQ(AccountingStatCards::statCardValueText(QStringLiteral("Total Expenses"), cardValue(0.125)).endsWith(QStringLiteral("0.13")), true);
}

TEST_F(DayBookScreenTest, TheWidePageShowsTheSummaryChartsAndTableAndItsCardsFilter)
{
    auto* screen = openDayBook({1280, 800});
    ASSERT_TRUE(screen->isDesktopLayout());
    ASSERT_NE(screen->webFrame(), nullptr);
    EXPECT_EQ(screen->webFrame()->cardTitle(), QStringLiteral("Day Book Transactions"));
    // Eleven cards for the sample reply: the four fixed ones, six kinds whose figure is not zero,
    // and cash in hand because 16300 differs from 12500.5. Journals and debit notes are 0 and
    // "All" is selected, so they are missing.
    QStringList shownTitles;
    for (AccountingStatCard* card : screen->statCards())
        shownTitles << card->labelText();
    EXPECT_EQ(shownTitles, (QStringList{"Opening Balance", "Total Debit", "Total Credit", "Closing Balance", "Total Sales", "Total Purchases",
                                        "Total Receipts", "Total Payments", "Total Expenses", "Total Credit Notes", "Closing Cash in Hand"}));
    // Looks the card up anew on each call. A reload may rebuild the cards, so a pointer kept from
    // before a click must not be used after it.
    const auto cardNamed = [screen](const QString& title) -> AccountingStatCard* {
        for (AccountingStatCard* card : screen->statCards())
            if (card->labelText() == title)
                return card;
        return nullptr;
    };
    // Compares the end of the text, which leaves the currency sign in front open.
    EXPECT_TRUE(cardNamed(QStringLiteral("Total Expenses"))->valueText().endsWith(QStringLiteral("0.13"))) << cardNamed(QStringLiteral("Total Expenses"))->valueText().toStdString();
    auto* donut = host->visible<ReportDonutChart>(QStringLiteral("dayBookLiquidityDonut"));
    ASSERT_NE(donut, nullptr);
    EXPECT_EQ(donut->centerValueText(), QStringLiteral("₹12501"));
    auto* bars = host->visible<ReportBarChart>(QStringLiteral("dayBookActivityBars"));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->props().maxBarWidth, 26);
    EXPECT_EQ(bars->props().items.size(), 5);
    auto* charts = host->visible<QWidget>(QStringLiteral("dayBookCharts"));
    ASSERT_NE(charts, nullptr);
    auto* liquidityCard = host->visible<ReportChartCard>(QStringLiteral("dayBookLiquidityChart"));
    auto* activityCard = host->visible<ReportChartCard>(QStringLiteral("dayBookActivityChart"));
    // Equal y positions prove one row; the narrow test checks the opposite. The widths may differ
    // by 2 pixels for the rounding when the row is divided.
    EXPECT_EQ(liquidityCard->y(), activityCard->y()) << "side by side on the desktop";
    EXPECT_NEAR(liquidityCard->width(), activityCard->width(), 2);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/day_book_1280")).size() > 0);

    // A kind's card filters, and again returns to all.
    const size_t before = sent("day_book_report").size();
    // The first click on a kind's card sends one request with its voucher type. The card may be
    // missing for a moment while the page is refreshed, so the wait for the badge tests for null
    // first.
    QTest::mouseClick(cardNamed(QStringLiteral("Total Sales")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == before + 1; }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("day_book_report").back().json().value("voucher_type", ""), "Sales");
    ASSERT_TRUE(waitUntil([&] { return cardNamed(QStringLiteral("Total Sales")) && cardNamed(QStringLiteral("Total Sales"))->showsFilteredBadge(); }));
    // The second click on the same card takes the filter off. "All" is not sent as a value: the
    // voucher_type key is left out of the request.
    QTest::mouseClick(cardNamed(QStringLiteral("Total Sales")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == before + 2; }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(sent("day_book_report").back().json().contains("voucher_type"));
}

// The page is as wide as the shell's content area beside its menu (960 at 1280): the list
// head's document buttons fall back to their icons there and nothing is cut; a wider page
// names them again.
TEST_F(DayBookScreenTest, TheListHeadFitsThePageAtEveryDesktopWidth)
{
    auto* screen = openDayBook({1280, 800});
    QScrollArea* page = screen->webFrame()->scrollView();
    ASSERT_NE(page, nullptr);
    // The content fits when its smallest possible width is no greater than the visible width of
    // the scroll area; otherwise part of the list head would lie outside the view.
    const auto fits = [&] { return page->widget()->minimumSizeHint().width() <= page->viewport()->width(); };
    QCoreApplication::processEvents();
    EXPECT_TRUE(fits());
    EXPECT_EQ(screen->pdfButton()->text(), QStringLiteral("View PDF"));
    EXPECT_TRUE(screen->exportButton()->text().startsWith(QStringLiteral("Export")));
    // The resize takes effect over several layout passes, so the test waits for the labels to
    // vanish and then for the content to fit. The names move into the tooltips, which keeps the
    // icon buttons understandable.
    for (const int width : {960, 800}) {
        host->resize(width, 800);
        ASSERT_TRUE(waitUntil([&] { return screen->pdfButton()->text().isEmpty(); })) << width;
        ASSERT_TRUE(waitUntil(fits)) << width << ": the head is " << page->widget()->minimumSizeHint().width() << " in " << page->viewport()->width();
        EXPECT_EQ(screen->pdfButton()->toolTip(), QStringLiteral("View PDF"));
        EXPECT_EQ(screen->exportButton()->toolTip(), QStringLiteral("Export & Download"));
        EXPECT_TRUE(screen->webFrame()->addButton()->isVisible());
        // The button's rectangle is moved into the viewport's coordinates, since its own position
        // is relative to its parent and could not be compared with the visible width.
        const QRect add = screen->webFrame()->addButton()->rect().translated(screen->webFrame()->addButton()->mapTo(page->viewport(), QPoint()));
        EXPECT_LE(add.right(), page->viewport()->width()) << width << ": \"New Entry\" is cut";
    }
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/day_book_800")).size() > 0);
    // The fallback has to work in both directions: back at 1280 the label returns and the content
    // still fits.
    host->resize(1280, 800);
    ASSERT_TRUE(waitUntil([&] { return screen->pdfButton()->text() == QLatin1String("View PDF"); }));
    EXPECT_TRUE(fits());
}

TEST_F(DayBookScreenTest, AReplyOfZerosShowsNoChartsAndAnEmptySearchSaysSo)
{
    // No lines, but a summary whose only figure is expenses. This separates three things: the
    // charts stay away, the cards still appear, and the list shows its empty state.
    auto* screen = openDayBook({1280, 800}, ordered_json::array(), {{"summary", {{"total_expenses", 500}}}});
    EXPECT_EQ(host->visible<QWidget>(QStringLiteral("dayBookCharts")), nullptr) << "expenses alone draw no charts";
    EXPECT_FALSE(screen->statCards().isEmpty()) << "a report without lines still has its summary";
    EXPECT_EQ(screen->webFrame()->shown(), WebListLayout::Shown::Empty);
    EXPECT_EQ(screen->webFrame()->emptyState()->message(), QStringLiteral("No Day Book entries found"));
    // The clock is moved on by 500 ms so that a search that waits for the typing to pause can go
    // out. The server's reply is as empty as before; the message changes because a search text is
    // now set.
    screen->controller()->search(QStringLiteral("abc"));
    clock.clock.advance(500);
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([&] { return screen->webFrame()->emptyState()->message() == QStringLiteral("No records matching your search"); }));
}

// ---- the breakdown dialog ----

TEST_F(DayBookScreenTest, TheBalanceCardsOpenTheirBreakdownWhoseResetAndReportsAct)
{
    // The routes are needed because the dialog's report button navigates to a real page further
    // down.
    withRoutes();
    auto* screen = openDayBook({1280, 800});
    // A type is selected before the dialog opens, as the reset button is offered only while the
    // list is filtered by one.
    run(screen->controller()->setVoucherType(QStringLiteral("Sales")));
    ASSERT_TRUE(waitForReplies());
    const auto card = [screen](const QString& title) -> AccountingStatCard* {
        for (AccountingStatCard* c : screen->statCards())
            if (c->labelText() == title)
                return c;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return card(QStringLiteral("Opening Balance")) != nullptr; }));
    QTest::mouseClick(card(QStringLiteral("Opening Balance")), Qt::LeftButton);
    // The wait conditions below assign this pointer while they test it, so it refers to the
    // current dialog once a wait has passed. It is stale as soon as that dialog closes and is
    // assigned again for the next one.
    QWidget* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = shown<QWidget>(QStringLiteral("balanceBreakdownDialog"))) != nullptr; }));
    EXPECT_LE(dialog->width(), 440);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("breakdownTitle"))->text(), QStringLiteral("Opening Balance Details"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("breakdownSubtitle"))->text(), QStringLiteral("Today (05/03/2025)"));
    auto* reset = dialog->findChild<QPushButton*>(QStringLiteral("breakdownReset"));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->text(), QStringLiteral("Reset Filter to All (Currently: Sales)"));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/day_book_breakdown_1280")).size() > 0);
    // The dialog has to close first, then exactly one request without a voucher type has to
    // follow. afterClose() comes before the next card is clicked, so that the dialog lock is free
    // again.
    const size_t before = sent("day_book_report").size();
    reset->click();
    ASSERT_TRUE(waitUntil([&] { return shown<QWidget>(QStringLiteral("balanceBreakdownDialog")) == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == before + 1; }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(sent("day_book_report").back().json().contains("voucher_type"));
    afterClose();

    // The closing one: a negative bank balance keeps its sign; no reset while "All".
    ASSERT_TRUE(waitUntil([&] { return card(QStringLiteral("Closing Balance")) != nullptr; }));
    QTest::mouseClick(card(QStringLiteral("Closing Balance")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (dialog = shown<QWidget>(QStringLiteral("balanceBreakdownDialog"))) != nullptr; }));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("breakdownTitle"))->text(), QStringLiteral("Closing Balance Details"));
    // The reset above has set the type back to "All", so there is nothing left to reset and the
    // button is not built at all.
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("breakdownReset")), nullptr);
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("breakdownAmount:Closing Bank Balance"))->text().contains(QStringLiteral("-1500.00")));
    // Escape closes it.
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return shown<QWidget>(QStringLiteral("balanceBreakdownDialog")) == nullptr; }));
    afterClose();

    // "Cash Report" closes it, opens the cash book and reloads its controller once it is back.
    server.reply("POST", "cash_report", FakeReply::json(page(ordered_json::array())));
    // The reply for the cash report is registered before this click, because that page loads as
    // soon as it opens.
    QTest::mouseClick(card(QStringLiteral("Opening Balance")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (dialog = shown<QWidget>(QStringLiteral("balanceBreakdownDialog"))) != nullptr; }));
    dialog->findChild<QPushButton*>(QStringLiteral("breakdownOpen:/cashReport"))->click();
    ASSERT_TRUE(waitUntil([&] { return host->navigator->currentRoute() == QStringLiteral("/cashReport"); }));
    EXPECT_EQ(shown<QWidget>(QStringLiteral("balanceBreakdownDialog")), nullptr);
    ASSERT_TRUE(waitForReplies());
    // The loads are counted once the cash report has settled. How many it takes to open is left
    // open, at least one; what is fixed is that going back adds exactly one more.
    const size_t cashLoads = sent("cash_report").size();
    EXPECT_GE(cashLoads, 1u);
    AppNavigation::back();
    // Deletions run inside the condition, so that the page that was left is really destroyed while
    // the test waits for the reload that follows.
    ASSERT_TRUE(waitUntil([&] {
        feature_test::flushDeletes();
        return sent("cash_report").size() == cashLoads + 1;
    })) << "the cash report's controller reloads after the navigation";
    ASSERT_TRUE(waitForReplies());
}

// ---- lines ----

TEST_F(DayBookScreenTest, ALinesCardAndRowShowItsTextsColoursAndMenus)
{
    // The first half checks texts and menus on items built straight from JSON; the second looks at
    // the cells of the table on the page.
    auto* screen = openDayBook({1280, 800});
    const DayBookItem sale = line(dayRows()[0]);
    const DayBookItem receipt = line(dayRows()[1]);
    const DayBookItem payment = line(dayRows()[2]);
    const DayBookItem note = line(dayRows()[3]);
    // Two items for the link rules: one with the download link alone and one with no link at all.
    const DayBookItem onlyDownload = line({{"id", 9}, {"voucher_type", "Sales"}, {"invoice_download_url", "https://example.com/d.pdf"}});
    const DayBookItem bare = line({{"id", 9}, {"voucher_type", "Journal"}});

    // In the card's menu, "View PDF" and "Download Invoice" need one of the two links, while
    // sharing needs the invoice link itself. Without links these three entries are gone and the
    // rest keep their order.
    EXPECT_EQ(labels(screen->cardMenuEntries(sale)), (QStringList{"View PDF", "Open Sales", "Share on WhatsApp", "Download Invoice", "Delete Entry",
                                                                  "More Options", "Open Entry", "Delete"}));
    EXPECT_EQ(labels(screen->cardMenuEntries(onlyDownload)),
              (QStringList{"View PDF", "Open Sales", "Download Invoice", "Delete Entry", "More Options", "Open Entry", "Delete"}));
    EXPECT_EQ(labels(screen->cardMenuEntries(bare)), (QStringList{"Open Journal", "Delete Entry", "More Options", "Open Entry", "Delete"}));
    // The row's menu is stricter: with the download link alone it has no "View PDF", although the
    // card's menu still offers it.
    EXPECT_EQ(labels(screen->rowMenuEntries(sale)), (QStringList{"View PDF", "WhatsApp Share", "Download Invoice", "Delete"}));
    EXPECT_EQ(labels(screen->rowMenuEntries(onlyDownload)), (QStringList{"Download Invoice", "Delete"}));

    // The same card is filled three times in a row, as happens when a list reuses its cards. Each
    // fill must therefore set the texts and colours itself and not rely on what the previous line
    // left behind.
    GenericAccountMobileCard card;
    DayBookScreen::fillMobileCard(&card, receipt);
    EXPECT_EQ(card.props().title, QStringLiteral("Cash received")) << "no party: the particulars";
    EXPECT_EQ(card.props().description.value_or(QString()), QStringLiteral("Cash received"));
    EXPECT_EQ(card.props().amountColor->rgba(), 0xFF16A34Au) << "a receipt is green";
    DayBookScreen::fillMobileCard(&card, payment);
    EXPECT_EQ(card.props().amountColor->rgba(), 0xFFF04319u);
    EXPECT_TRUE(card.props().amountText->endsWith(QStringLiteral("1200.00")));
    DayBookScreen::fillMobileCard(&card, sale);
    EXPECT_EQ(card.props().dateText.value_or(QString()), QStringLiteral("05-03-2025 10:15"));
    EXPECT_EQ(card.props().badgeText.value_or(QString()), QStringLiteral("Sales"));
    EXPECT_EQ(card.props().badgeColor->rgba(), sale.voucherColor());

    // Without a voucher number the id stands in with a "#", as in "#42"; without an id either, a
    // dash is shown.
    EXPECT_EQ(DayBookScreen::voucherNoText(line({{"voucher_id", 42}})), QStringLiteral("#42"));
    EXPECT_EQ(DayBookScreen::voucherNoText(line(ordered_json::object())), QStringLiteral("-"));
    // The sub type "RECEIPT " and the kind "Receipt" count as equal, so case and outer blanks are
    // ignored in the comparison. The sub type "with_stock" says something new and is shown as it
    // came.
    EXPECT_EQ(DayBookScreen::subTypeLine(receipt), QString()) << "the same kind again shows no line";
    EXPECT_EQ(DayBookScreen::subTypeLine(note), QStringLiteral("with_stock"));
    // An amount of 0 becomes a dash, so that the debit and credit columns show a number just on
    // the side that was booked.
    EXPECT_EQ(DayBookScreen::amountCellText(note.debitAmount), QStringLiteral("-"));
    EXPECT_TRUE(DayBookScreen::amountCellText(note.creditAmount).endsWith(QStringLiteral("250.00")));
    EXPECT_TRUE(DayBookScreen::amountCellText(0.125).endsWith(QStringLiteral("0.13")));

    // The table's columns and its built cells.
    auto* table = host->visible<WebTableView>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->minimumWidth(), 0);
    // Rows are built as they are needed, so the test waits for row 3, the credit note, before it
    // reads the cells.
    ASSERT_TRUE(waitUntil([&] { return table->builtRow(3) != nullptr; }));
    QStringList texts;
    for (QLabel* l : table->builtRow(3)->findChildren<QLabel*>(QStringLiteral("cellText")))
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("-"))) << texts.join(" | ").toStdString();
    // One and the same label has to show the 250.00 and have the green in its style sheet.
    // Checking the two apart could pass with the colour on some other cell.
    bool greenCredit = false;
    for (QLabel* l : table->builtRow(3)->findChildren<QLabel*>(QStringLiteral("cellText")))
        greenCredit = greenCredit || (l->text().endsWith(QStringLiteral("250.00")) && l->styleSheet().contains(QStringLiteral("#16a34a")));
    EXPECT_TRUE(greenCredit);
}

TEST_F(DayBookScreenTest, ARowPressOpensItsEntryAndTheReportPdfShowsInPlace)
{
    // A row press opens a real page, so the routes are needed; the PDF reply must also stand
    // before the button is pressed.
    withRoutes();
    server.reply("POST", "day_book_pdf", FakeReply::text(kPdf, "application/pdf"));
    auto* screen = openDayBook({1280, 800});
    auto* table = host->visible<WebTableView>(QStringLiteral("reportTable"));
    // Row 2 is the payment PAY-1, whose kind leads to the quick entries.
    ASSERT_TRUE(waitUntil([&] { return table->builtRow(2) != nullptr; }));
    const size_t before = sent("day_book_report").size();
    QTest::mouseClick(table->builtRow(2), Qt::LeftButton, {}, QPoint(40, 20));
    ASSERT_TRUE(waitUntil([&] { return host->navigator->currentRoute() == QStringLiteral("/quickEntry"); })) << "a payment opens the quick entries";
    AppNavigation::back();
    // Coming back has to reload exactly once. The deletions in the condition let the page that was
    // left disappear meanwhile.
    ASSERT_TRUE(waitUntil([&] {
        feature_test::flushDeletes();
        return sent("day_book_report").size() == before + 1;
    })) << "back on the day book, page 1 reloads";
    ASSERT_TRUE(waitForReplies());
    afterClose();

    // The report's PDF does not open as a route: the screen hides its web frame and puts the
    // viewer there as its inline view.
    screen->pdfButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->inlineView() != nullptr && screen->inlineView()->isVisible(); }));
    EXPECT_FALSE(screen->webFrame()->isVisible()) << "the PDF stands in place of the page";
    auto* viewer = qobject_cast<PDFViewerScreen*>(screen->inlineView());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->props().title, QStringLiteral("Day Book Report"));
    // The number of lines is noted before closing, to show that leaving the PDF restores the page
    // with its list.
    const int rows = screen->controller()->items.peek().size();
    // Calls the handler that the viewer was given for closing. The viewer pointer must not be used
    // after this, since the screen has let go of its inline view.
    viewer->props().onCloseWebDesktopForm();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->inlineView(), nullptr);
    EXPECT_TRUE(screen->webFrame()->isVisible()) << "the report is back";
    EXPECT_EQ(screen->controller()->items.peek().size(), rows) << "unchanged";
}

// ---- narrow ----

TEST_F(DayBookScreenTest, TheNarrowListHeadsWithTheSummaryAndKeepsRoomForTheFloatingButton)
{
    auto* screen = openDayBook({390, 800});
    ASSERT_FALSE(screen->isDesktopLayout());
    auto* list = screen->mobileList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // The extra space at the end lets the last card scroll clear of the floating button.
    EXPECT_EQ(list->props().bottomPadding, DayBookScreen::kMobileListEndSpace);
    ASSERT_NE(list->headWidget(), nullptr);
    EXPECT_NE(list->headWidget()->findChild<AccountingStatCards*>(QStringLiteral("dayBookStatCards")), nullptr) << "the summary heads the list";
    EXPECT_FALSE(screen->mobileEmptyState()->isVisible());
    EXPECT_EQ(list->model()->rowCount(), 4);
    // The first row has to start below the head. visualRect is relative to the viewport and moves
    // with scrolling, so the scroll value is taken off the head's height as well: unscrolled, with
    // a head 300 high, the row's top must be greater than 299.
    EXPECT_GT(list->visualRect(list->model()->index(0, 0)).top(), list->headWidget()->height() - 1 - list->verticalScrollBar()->value());
    auto* charts = host->visible<QWidget>(QStringLiteral("dayBookCharts"));
    ASSERT_NE(charts, nullptr);
    auto* liquidityCard = host->visible<ReportChartCard>(QStringLiteral("dayBookLiquidityChart"));
    auto* activityCard = host->visible<ReportChartCard>(QStringLiteral("dayBookActivityChart"));
    EXPECT_GT(activityCard->y(), liquidityCard->y()) << "one above the other";
    EXPECT_TRUE(screen->pdfIcon()->isVisible());
    EXPECT_EQ(screen->optionsButton()->toolTip(), QStringLiteral("Options"));
    EXPECT_TRUE(screen->newEntryButton()->isVisible());
    // Filters by visibility and name prefix, because other chips may exist in the window. The
    // comparison with kVoucherTypes checks the order too.
    QStringList chips;
    for (auto* chip : host->findChildren<FilterChip*>())
        if (chip->isVisible() && chip->objectName().startsWith(QStringLiteral("typeChip:")))
            chips << chip->option();
    EXPECT_EQ(chips, DayBookScreen::kVoucherTypes);
    // The head's cards strip and the line cards have their height (both were drawn empty).
    auto* strip = list->headWidget()->findChild<AccountingStatCards*>(QStringLiteral("dayBookStatCards"));
    // The height is settled by a later layout pass, so this waits for it instead of reading it
    // straight after the screen has opened.
    ASSERT_TRUE(waitUntil([&] { return strip->isVisible() && strip->height() >= 60; })) << "the strip is " << strip->height() << " high";
    // The last card can lie below the visible part, and its rectangle stays empty until it has
    // been laid out. Scrolling to the end brings it into view.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    ASSERT_TRUE(waitUntil([&] { return !list->cardRect(3).isEmpty(); }));
    EXPECT_GE(list->cardRect(3).height(), 60) << "a line's card";
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/day_book_cards_390")).size() > 0);
    list->verticalScrollBar()->setValue(0);
    {
        // The delegate draws the lines from a card widget, and cardFor returns that widget filled
        // for the given row. It need not be visible on the screen itself, so the labels are tested
        // with isVisibleTo the card.
        auto* drawn = qobject_cast<GenericAccountMobileCard*>(list->cardDelegate()->cardFor(list->model()->index(0, 0)));
        ASSERT_NE(drawn, nullptr);
        QStringList texts;
        for (QLabel* l : drawn->findChildren<QLabel*>())
            if (l->isVisibleTo(drawn) && !l->text().isEmpty())
                texts << l->text();
        EXPECT_GE(texts.size(), 3) << texts.join(" | ").toStdString();
    }
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/day_book_390")).size() > 0);

    // The card's menu button opens the accounting rows' action menu with the card's entries;
    // "More Options" opens the line's action sheet.
    {
        // Sends the list's own signal for a press on the menu button of row 0, so the path from
        // the signal to the menu is tested without depending on the button's position.
        emit list->cardChildClicked(0, QStringLiteral("menu"));
        QMenu* menu = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QMenu* m : host->findChildren<QMenu*>(QStringLiteral("genericActionMenuPopup")))
                if (m->isVisible())
                    menu = m;
            return menu != nullptr;
        })) << "no action menu";
        QStringList shownLabels;
        QAction* more = nullptr;
        for (QAction* a : menu->actions()) {
            shownLabels << a->text();
            if (a->text() == QLatin1String("More Options"))
                more = a;
        }
        // The popup must show the same entries, in the same order, as cardMenuEntries gives. The
        // first line is the sale with both links, which has the full set of 8.
        EXPECT_EQ(shownLabels, labels(screen->cardMenuEntries(screen->controller()->items.peek().first())));
        EXPECT_EQ(shownLabels.size(), 8) << shownLabels.join(", ").toStdString();
        // Opened at the card's right edge, where its button is, it opens towards the inside.
        QMenu* atEdge = screen->openCardMenu(screen->controller()->items.peek().first(),
                                             list->viewport()->mapToGlobal(QPoint(list->viewport()->width() - 4, 40)));
        ASSERT_TRUE(waitUntil([&] { return atEdge->isVisible(); }));
        // Both rectangles are in screen coordinates, since the menu and the host are windows of
        // their own. Asked to open 4 pixels from the right edge, the menu has to extend to the
        // left.
        EXPECT_LE(atEdge->geometry().right(), host->geometry().right()) << "the menu runs out of the window";
        atEdge->close();
        EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/day_book_card_menu_390")).size() > 0);
        ASSERT_NE(more, nullptr);
        more->trigger();
        ASSERT_TRUE(waitUntil([&] { return host->visible<ReportActionSheet>(QStringLiteral("reportActionSheet")) != nullptr; }))
            << "More Options opens the sheet";
        // Searches for popups whether visible or not, so a menu that was merely hidden and not
        // deleted would fail here.
        ASSERT_TRUE(waitUntil([&] { return host->findChildren<QMenu*>(QStringLiteral("genericActionMenuPopup")).isEmpty(); })) << "the menu is gone";
        bx::Navigation::back();
        ASSERT_TRUE(waitUntil([&] { return host->visible<ReportActionSheet>(QStringLiteral("reportActionSheet")) == nullptr; }));
        afterClose();
    }

    // A chip filters; the chosen chip again changes nothing.
    const size_t before = sent("day_book_report").size();
    // The chip is clicked twice. After the second click the clock, the events and the replies all
    // get their turn before counting, so a needless request would have had time to show up.
    host->findChild<FilterChip*>(QStringLiteral("typeChip:Purchase"))->click();
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == before + 1; }));
    ASSERT_TRUE(waitForReplies());
    host->findChild<FilterChip*>(QStringLiteral("typeChip:Purchase"))->click();
    clock.clock.advance(100);
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("day_book_report").size(), before + 1);
}

TEST_F(DayBookScreenTest, TheNarrowEmptyStateNamesTheFilterAndTheSheetResetsInOneRequest)
{
    // Neither lines nor a summary, so the empty state takes the place of the list.
    auto* screen = openDayBook({390, 800}, ordered_json::array(), ordered_json::object());
    auto* empty = screen->mobileEmptyState();
    ASSERT_TRUE(waitUntil([&] { return empty->isVisible(); }));
    EXPECT_EQ(empty->message(), QStringLiteral("No records matching your search or date filter")) << "today's range is a filter";

    // The sheet: Sales and Apply, then Reset.
    screen->_showFilterSheet();
    GenericFilterSheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = host->findChild<GenericFilterSheet*>()) != nullptr && sheet->isVisible(); }));
    EXPECT_EQ(sheet->props().title, QStringLiteral("Filter Day Book"));
    // The chip is searched inside the sheet, because the page behind it has a "Sales" chip of its
    // own.
    FilterChip* salesChip = nullptr;
    for (auto* chip : sheet->findChildren<FilterChip*>())
        if (chip->option() == QStringLiteral("Sales"))
            salesChip = chip;
    ASSERT_NE(salesChip, nullptr);
    // Choosing a chip in the sheet is just a draft. The count is taken after this click, and the
    // one request that follows belongs to Apply.
    salesChip->click();
    QCoreApplication::processEvents();
    const size_t before = sent("day_book_report").size();
    sheet->applyButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == before + 1; }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("day_book_report").back().json().value("voucher_type", ""), "Sales");
    afterClose();

    screen->_showFilterSheet();
    // Deletions run before each lookup; otherwise findChild could return the first sheet, which is
    // closed but not yet deleted.
    ASSERT_TRUE(waitUntil([&] {
        feature_test::flushDeletes();
        return (sheet = host->findChild<GenericFilterSheet*>()) != nullptr && sheet->isVisible();
    }));
    sheet->resetButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == before + 2; }));
    ASSERT_TRUE(waitForReplies());
    // Reset clears several filters at once, and each of them could start a load of its own. One
    // more second on the clock gives a second request the time to appear before the count is
    // checked.
    clock.clock.advance(1000);
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("day_book_report").size(), before + 2) << "Reset is one request";
    // Compares the whole body: with the page number as its one key, the voucher type and the
    // initial date range of today are both gone. That is also why the empty message no longer
    // speaks of a filter.
    EXPECT_EQ(sent("day_book_report").back().json(), ordered_json({{"page", 1}}));
    ASSERT_TRUE(waitUntil([&] { return empty->message() == QStringLiteral("No Day Book entries found"); }));
}

// ---- new entry ----

TEST_F(DayBookScreenTest, TheDesktopDialogListsSevenTilesAndItsCloseOpensNothing)
{
    withRoutes();
    auto* screen = openDayBook({1280, 800});
    screen->webFrame()->addButton()->click();
    QWidget* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = shown<QWidget>(QStringLiteral("newEntryDialog"))) != nullptr; }));
    EXPECT_LE(dialog->width(), DayBookScreen::kNewEntryDialogMaxWidth);
    // Collects the tiles by their "entry:" prefix, which leaves out other buttons such as the
    // close button. The part after the prefix is the route that a tile opens.
    QStringList tiles;
    for (auto* tile : dialog->findChildren<QAbstractButton*>())
        if (tile->objectName().startsWith(QStringLiteral("entry:"))) {
            tiles << tile->text();
            EXPECT_EQ(tile->width(), DayBookScreen::kNewEntryTileWidth);
        }
    EXPECT_EQ(tiles, (QStringList{"Quick Receipt / Payment", "Sales Entry", "Purchase Entry", "Expense Entry", "Journal Entry", "Credit Note", "Debit Note"}));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("newEntryTitle"))->text(), QStringLiteral("Add New Transaction"));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/day_book_new_entry_1280")).size() > 0);
    // Requests and route are noted before closing, and compared only after late timers, events and
    // replies have had their turn.
    const size_t before = sent("day_book_report").size();
    const QString route = host->navigator->currentRoute();
    dialog->findChild<QAbstractButton*>(QStringLiteral("newEntryClose"))->click();
    ASSERT_TRUE(waitUntil([&] { return shown<QWidget>(QStringLiteral("newEntryDialog")) == nullptr; }));
    afterClose();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(host->navigator->currentRoute(), route) << "nothing opens";
    EXPECT_EQ(sent("day_book_report").size(), before) << "nothing reloads";

    // A tile opens its route; coming back reloads page 1 with the current filters.
    run(screen->controller()->setVoucherType(QStringLiteral("Purchase")));
    ASSERT_TRUE(waitForReplies());
    screen->_openNewEntryMenu();
    ASSERT_TRUE(waitUntil([&] { return (dialog = shown<QWidget>(QStringLiteral("newEntryDialog"))) != nullptr; }));
    // Counted after the filter's own request. The count must stay the same while the entry page is
    // open and rise by one on the way back, with page 1 and "Purchase" in the body.
    const size_t loads = sent("day_book_report").size();
    dialog->findChild<QAbstractButton*>(QStringLiteral("entry:/journalEntry"))->click();
    ASSERT_TRUE(waitUntil([&] { return host->navigator->currentRoute() == QStringLiteral("/journalEntry"); }));
    EXPECT_EQ(sent("day_book_report").size(), loads);
    ASSERT_TRUE(waitForReplies());
    AppNavigation::back();
    ASSERT_TRUE(waitUntil([&] {
        feature_test::flushDeletes();
        return sent("day_book_report").size() == loads + 1;
    }));
    EXPECT_EQ(sent("day_book_report").back().json().value("voucher_type", ""), "Purchase");
    EXPECT_EQ(sent("day_book_report").back().json().value("page", 0), 1);
    ASSERT_TRUE(waitForReplies());
}

TEST_F(DayBookScreenTest, AnEmployeeWithoutTheRightIsRefusedAndTheDayBookReloadsAtOnce)
{
    withRoutes();
    // The login type is stored before the screen opens, so the session is already that of an
    // employee when the permission is checked. No rights are granted to it in this test.
    run(store().setString(QString::fromLatin1(StoreKeys::kSelectedLoginType), QStringLiteral("garage_employee")));
    auto* screen = openDayBook({390, 800});
    screen->_openNewEntryMenu();
    QWidget* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = shown<QWidget>(QStringLiteral("newEntrySheet"))) != nullptr; }));
    // The sheet's height is limited to a share of the 800 pixel window; the extra pixel allows for
    // rounding.
    EXPECT_LE(sheet->height(), int(800 * DayBookScreen::kNewEntrySheetHeightShare) + 1);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("newEntryTitle"))->text(), QStringLiteral("Add Daily Transaction"));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/day_book_new_entry_390")).size() > 0);
    // A refused entry returns straight away without a page being opened, and the day book then
    // reloads just as it does after a finished one. So one request is expected here although the
    // route stays the same.
    const size_t before = sent("day_book_report").size();
    const QString route = host->navigator->currentRoute();
    sheet->findChild<QAbstractButton*>(QStringLiteral("entry:/salesEntry"))->click();
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == before + 1; })) << "the day book reloads at once";
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(host->navigator->currentRoute(), route) << "nothing opens";
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_TRUE(host->toast()->text.contains(QStringLiteral("SALES INVOICE"), Qt::CaseInsensitive)) << host->toast()->text.toStdString();

    // Nor may it delete a line: nothing is asked or sent.
    afterClose();
    // Refused before the question is put: neither the dialog nor a delete request may appear,
    // although this line has valid ids.
    screen->_confirmAndDelete(line(dayRows()[0]));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown<QWidget>(QStringLiteral("deleteEntryDialog")), nullptr);
    EXPECT_TRUE(sent("account_entry_delete").empty());
}

TEST_F(DayBookScreenTest, TheDeleteQuestionNamesTheVoucherAndALineWithoutIdsIsRefused)
{
    auto* screen = openDayBook({1280, 800});
    // Both ids are 0, so there is nothing the server could delete. The voucher number "X-1" does
    // not help, and the line is refused with a message instead of a question.
    screen->_confirmAndDelete(line({{"id", 0}, {"voucher_id", 0}, {"voucher_no", "X-1"}}));
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_EQ(host->toast()->text, QStringLiteral("Invalid voucher ID"));
    EXPECT_EQ(shown<QWidget>(QStringLiteral("deleteEntryDialog")), nullptr);
    // Clears the way for the second attempt, which does open a dialog.
    afterClose();
    screen->_confirmAndDelete(line(dayRows()[0]));
    QWidget* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = shown<QWidget>(QStringLiteral("deleteEntryDialog"))) != nullptr; }));
    QStringList texts;
    for (auto* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    // The question quotes the voucher number so that the user can see which line is meant.
    EXPECT_TRUE(texts.contains(QStringLiteral("Are you sure you want to delete \"INV-7\"? This action cannot be undone."))) << texts.join(" | ").toStdString();
}

// ---- scale ----

TEST_F(DayBookScreenTest, TenThousandLinesArriveInPagesAndEachPageInsertsOnlyItsRows)
{
    // Pages of 1000 lines, 10 pages.
    const auto pageOf = [](int number) {
        // Numbers the lines through all the pages: page 2 starts at (2 - 1) * 1000 + 1 = 1001 and
        // page 10 ends at 10000. Each reply states 10 pages in total, which is what tells the
        // controller when to stop.
        ordered_json rows = ordered_json::array();
        for (int i = 1; i <= 1000; ++i) {
            const int id = (number - 1) * 1000 + i;
            rows.push_back({{"id", id}, {"voucher_id", id}, {"voucher_no", "V-" + std::to_string(id)}, {"voucher_type", "Sales"}, {"debit_amount", id}});
        }
        return page(rows, {{"total_page", 10}});
    };
    // The reply depends on the page asked for, so openDayBook with its one fixed reply cannot be
    // used. The lambda is captured by value, because the handler outlives this statement.
    server.handle("POST", "day_book_report", [pageOf](const ReceivedRequest& r) { return FakeReply::json(pageOf(r.json().value("page", 1))); });
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    auto* screen = static_cast<DayBookScreen*>(host->push([] { return new DayBookScreen; }, QStringLiteral("/dayBookReport")));
    ASSERT_TRUE(waitUntil([&] { return !screen->controller()->items.peek().isEmpty() && !screen->controller()->isLoading.peek(); }));
    auto* c = screen->controller();
    ASSERT_EQ(c->items.peek().size(), 1000);
    // The model belongs to the narrow list, but it is filled on the desktop too, so the insertions
    // can be watched here.
    auto* model = screen->mobileList()->model();
    // The counters start after page 1 has arrived, so they cover pages 2 to 10 alone.
    int inserted = 0;
    int resets = 0;
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
    QObject::connect(model, &QAbstractItemModel::modelReset, model, [&] { ++resets; });
    QScrollBar* bar = screen->webFrame()->scrollView()->verticalScrollBar();
    // The bar is pushed to its end again on each poll, because its maximum grows when rows are
    // added and the old end is then no longer the bottom. The size and the loading flag are tested
    // together, so that the next page is not requested while one is still on its way.
    for (int n = 2; n <= 10; ++n) {
        ASSERT_TRUE(waitUntil([&] {
            bar->setValue(bar->maximum());
            return c->items.peek().size() == n * 1000 && !c->isLoadingMore.peek();
        }, 20000)) << "page " << n;
    }
    // Nine further pages of 1000 lines. A reset, or inserting earlier rows again, would change one
    // of the two counts and would cost the view its scroll position.
    EXPECT_EQ(inserted, 9000);
    EXPECT_EQ(resets, 0);
    EXPECT_FALSE(c->hasMore.peek());
    auto* table = host->visible<WebTableView>(QStringLiteral("reportTable"));
    // The number of row widgets has to depend on the height of the window and not on the 10000
    // lines in the model.
    EXPECT_LT(table->builtRowCount(), 80) << "only the rows in sight are built";

    // Going to the narrow layout uses the lines already loaded: the list shows all 10000 without
    // starting again at page 1.
    host->resize(390, 800);
    QCoreApplication::processEvents();
    auto* cards = screen->mobileList();
    ASSERT_TRUE(cards->isVisible());
    cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(cards->model()->rowCount(), 10000);
}

TEST_F(DayBookScreenTest, APageThatHardlyScrollsNeverLoadsMore)
{
    // Four lines in a window 2400 high, while the server claims five pages. More could be loaded,
    // but there is hardly anything to scroll.
    auto* screen = openDayBook({1280, 2400}, dayRows(), {{"total_page", 5}});
    auto* c = screen->controller();
    EXPECT_TRUE(c->hasMore.peek());
    QScrollBar* bar = screen->webFrame()->scrollView()->verticalScrollBar();
    // The precondition of this test: with a scroll range of 50 or less, being at the bottom does
    // not mean that the user has scrolled there.
    ASSERT_LE(bar->maximum(), 50) << "the page fits";
    bar->setValue(bar->maximum());
    // Called directly, because setValue sends no signal when the value does not change, as with a
    // maximum of 0, and the handler would then not be tested.
    screen->_onWebScroll();
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitForReplies());
    // Still the one request from opening the screen. Without the limit, such a page would load one
    // page after another by itself.
    EXPECT_EQ(sent("day_book_report").size(), 1u);
}

} // namespace day_book_screen
