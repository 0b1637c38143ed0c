// The GST report page against the fake server: the net card and the settlement bar, the row
// kinds with their colours and entry lists, the dates and invoice numbers of the cards and the
// table, the filter row against the filter sheet, when the charts show, and a long list.

#include "app/pages/app_pages.h"
#include "app/core/constants.h"
#include "app/core/country/currency_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/filter/filter_section.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/gst_report/gst_report_controller.h"
#include "app/widget/screen/account/report/gst_report/gst_report_screen.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QDateTime>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace gst_report_screen {

using namespace bx::test;
using nlohmann::ordered_json;

// Puts the active currency symbol before an amount the caller has already formatted. A symbol
// longer than one character gets a space after it, as in "Rs 50.00"; a single one does not, as in
// "₹50.00".
QString money(const QString& amount)
{
    const QString symbol = CurrencyHelper::controller()->activeSymbol.peek();
    return symbol + (symbol.size() > 1 ? QStringLiteral(" ") : QString()) + amount;
}

// The amounts add up: 90 + 90 + 0 = 180 tax, and 1000 + 180 = 1180 in total. A null date leaves
// the key out, while "" sends an empty date, so both ways of having no date can be tested. The
// number is passed on as given, even as the text "null".
ordered_json row(int id, const char* type, ordered_json date = "2025-01-10", ordered_json number = "INV-1")
{
    ordered_json r = {{"id", id},
                      {"entry_type", type},
                      {"invoice_number", std::move(number)},
                      {"account_name", "Ravi Motors"},
                      {"gst_number", "29ABCDE1234F1Z5"},
                      {"taxable_amount", 1000},
                      {"cgst_amount", 90},
                      {"sgst_amount", 90},
                      {"igst_amount", 0},
                      {"total_gst", 180},
                      {"total_amount", 1180}};
    if (!date.is_null())
        r["invoice_date"] = std::move(date);
    return r;
}

// The ids count up from the given start, so they show which reply a row came from: rows(2, 100)
// gives 100 and 101.
ordered_json rows(int count, int from = 1)
{
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back(row(from + i, "Sales"));
    return out;
}

// Returns the body as text. The default net follows from the summary: 180 - 120 - 30 = 30. The
// totals are fixed and do not follow the rows passed in, so a test with no rows or other taxes has
// to override them through extra.
std::string reply(ordered_json data, ordered_json extra = ordered_json::object())
{
    ordered_json out = {{"status", 1},
                        {"total_taxable", 1000},
                        {"total_cgst", 90},
                        {"total_sgst", 90},
                        {"total_igst", 0},
                        {"total_gst", 180},
                        {"net_gst_payable", 30},
                        {"summary", {{"sales_gst", 180}, {"purchase_gst", 120}, {"expense_gst", 30}, {"sales_return_gst", 0}, {"purchase_return_gst", 0}}},
                        {"data", std::move(data)}};
    // Assigning by key replaces a default, such as net_gst_payable, and adds what is not there
    // yet, such as total_page.
    for (const auto& [key, value] : extra.items())
        out[key] = value;
    return out.dump();
}

// Fixture for the page tests. It keeps at most one window and empties the shared registry around a
// test, so a report controller does not carry its rows or filters over to the next one.
class GstReportScreenTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // With today fixed at 15 January 2025, "this month" starts on 2025-01-01 and "yesterday"
        // is 2025-01-14.
        clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(10, 0)).toMSecsSinceEpoch());
    }
    void TearDown() override
    {
        // The window goes before the registry because the screen uses the registered controller.
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    std::vector<ReceivedRequest> sent() const { return server.requestsTo("/api/gst_report"); }
    // A long list takes a while to come and be read on a busy machine.
    bool settled(GstReportController* c, int timeoutMs = 5000)
    {
        // Loading a further page has its own flag, so both must be down. The timeout applies to
        // each of the two waits separately, and the whole call can take twice as long.
        return waitForReplies(timeoutMs) && waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek(); }, timeoutMs);
    }
    // The replies have to be set up before this call, as pushing the screen starts the load. The
    // route's name is given because a test reads it back from the navigator. A failed wait is an
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    GstReportScreen* open(QSize size, int timeoutMs = 5000)
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        auto* screen = static_cast<GstReportScreen*>(host->push([] { return new GstReportScreen; }, QStringLiteral("/gstReport")));
        EXPECT_TRUE(settled(screen->controller(), timeoutMs));
        return screen;
    }
    // The strip's last card.
    AccountingStatCard* netCard() const
    {
        const QList<AccountingStatCard*> cards = host->allVisible<AccountingStatCard>(QString());
        // Anything but six visible cards gives null, so a caller can poll this while the strip is
        // still being built.
        return cards.size() == 6 ? cards.last() : nullptr;
    }
    // Asks the list's delegate for the card of a row, so its texts can be read without scrolling
    // to it. The result may be null while the list is changing, which is why the tests check it.
    GenericAccountMobileCard* card(GstReportScreen* screen, int index) const
    {
        return static_cast<GenericAccountMobileCard*>(screen->cards()->cardDelegate()->cardFor(screen->cards()->model()->index(index, 0)));
    }
    std::unique_ptr<feature_test::ScreenHost> host;
};

// ---- the rules ----

TEST(GstReportRules, EachKindHasItsLabelColourAndEntryList)
{
    // A kind may be missing altogether, which is not the same input as an empty text; both are
    // covered.
    struct Case {
        std::optional<QString> type;
        const char* label;
        QRgb color;
        const char* route; // none for ""
    };
    // Several raw spellings lead to one look: "expense" and "GST Expense" are both "GST Expenses",
    // and a debit note and "purchase_return" are both a purchase return. An unknown kind keeps its
    // own text in grey and has no list to open. An empty or missing one shows "-".
    const Case cases[] = {
        {QStringLiteral("Sales"), "Sales Invoice", 0xFF0D9488, "/salesEntry"},
        {QStringLiteral("sales_invoice"), "Sales Invoice", 0xFF0D9488, "/salesEntry"},
        {QStringLiteral("Purchase"), "Purchase Invoice", 0xFF7C3AED, "/purchaseEntry"},
        {QStringLiteral("GST Expense"), "GST Expenses", 0xFFD97706, "/gstExpenseEntry"},
        {QStringLiteral("expense"), "GST Expenses", 0xFFD97706, "/gstExpenseEntry"},
        {QStringLiteral("Credit Note"), "Sales Return", 0xFF16A34A, "/creditNoteWithStock"},
        {QStringLiteral("purchase_return"), "Purchase Return", 0xFFF04319, "/debitNoteWithStock"},
        {QStringLiteral("Debit Note"), "Purchase Return", 0xFFF04319, "/debitNoteWithStock"},
        {QStringLiteral("Stock Transfer"), "Stock Transfer", 0xFF6B7280, ""},
        {QStringLiteral(""), "-", 0xFF6B7280, ""},
        {std::nullopt, "-", 0xFF6B7280, ""},
    };
    for (const Case& k : cases) {
        const auto look = GstReportScreen::typeLook(k.type);
        const QString name = k.type.value_or(QStringLiteral("(missing)"));
        EXPECT_EQ(look.label, QString::fromLatin1(k.label)) << name.toStdString();
        EXPECT_EQ(look.color, QColor::fromRgba(k.color)) << name.toStdString();
        // No route becomes an empty string here, and a null QString compares equal to "", so the
        // cases can write "" for none.
        const auto route = GstReportScreen::sourceRoute(k.type);
        EXPECT_EQ(route.value_or(QString()), QString::fromLatin1(k.route)) << name.toStdString();
    }
}

TEST(GstReportRules, TheNetCardFollowsTheSignAndShowsTwoDecimals)
{
    struct Case {
        double net;
        const char* title;
        QRgb color;
        const char* amount;
    };
    // The sign goes into the title and colour and not into the amount: -50 shows as a credit of
    // "50.00". Zero has a title and colour of its own, neither credit nor payable.
    const Case cases[] = {{-50, "GST Credit", 0xFF16A34A, "50.00"}, {0, "Net GST", 0xFF0284C7, "0.00"}, {1234.565, "Net GST Payable", 0xFFF04319, "1234.57"}};
    for (const Case& k : cases) {
        const auto card = GstReportScreen::netCard(k.net);
        EXPECT_EQ(card.title, QString::fromLatin1(k.title)) << k.net;
        EXPECT_EQ(card.color, QColor::fromRgba(k.color)) << k.net;
        EXPECT_EQ(GstReportScreen::money(card.value), money(QString::fromLatin1(k.amount))) << k.net;
    }
    // In binary 0.1 + 0.2 is slightly more than 0.3. Two fixed decimals keep that remainder off
    // the page.
    EXPECT_EQ(GstReportScreen::money(0.1 + 0.2), money(QStringLiteral("0.30")));
}

// ---- the page ----

TEST_F(GstReportScreenTest, ACreditShowsAsGstCreditAndTheSettlementBarReadsNetCredit)
{
    // The -50 replaces the default net of 30; the other totals and the summary stay as reply() has
    // them.
    server.reply("POST", "gst_report", FakeReply::json(reply(rows(3), {{"net_gst_payable", -50}})));
    auto* screen = open(QSize(1280, 800));
    ASSERT_TRUE(screen->isDesktopLayout());
    ASSERT_TRUE(waitUntil([&] { return netCard() != nullptr; }));
    EXPECT_EQ(netCard()->props().label, QStringLiteral("GST Credit"));
    EXPECT_EQ(netCard()->props().value, money(QStringLiteral("50.00")));
    EXPECT_EQ(netCard()->props().color, QColor::fromRgba(0xFF16A34A));
    auto* bars = host->visible<ReportBarChart>(QStringLiteral("gstFlowChart"));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->props().items.size(), 4);
    // The fourth bar carries the settlement. Its label tells the direction and its value is 50,
    // not -50, so the bar is drawn upwards like the others.
    EXPECT_EQ(bars->props().items[3].label, QStringLiteral("Net Credit"));
    EXPECT_EQ(bars->props().items[3].value, 50);
    EXPECT_EQ(bars->props().items[0].label, QStringLiteral("Sales (Output)"));
    EXPECT_EQ(bars->props().items[0].value, 180);
    auto* donut = host->visible<ReportDonutChart>(QStringLiteral("gstComponentsChart"));
    ASSERT_NE(donut, nullptr);
    EXPECT_EQ(donut->props().centerTitle, QStringLiteral("Total GST"));
    // The donut's centre shows the tax without decimals and with a literal "₹", while the net card
    // above uses two decimals and the active symbol.
    EXPECT_EQ(donut->props().centerValue, QStringLiteral("₹180"));
    EXPECT_EQ(host->allVisible(QStringLiteral("gstSummaryBadge")).size(), 5);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/gst_report_1280")).size() > 0);

    server.reply("POST", "gst_report", FakeReply::json(reply(rows(3), {{"net_gst_payable", 0}})));
    run(screen->controller()->fetchReport(true));
    // Waits for the new label, because the card of the first load would satisfy a plain check for
    // its presence.
    ASSERT_TRUE(waitUntil([&] { return netCard() && netCard()->props().label == QStringLiteral("Net GST"); }));
    EXPECT_EQ(netCard()->props().color, QColor::fromRgba(0xFF0284C7));
    // At zero the two places differ: the card says "Net GST" while the bar falls back to "Net
    // Payable".
    EXPECT_EQ(host->visible<ReportBarChart>(QStringLiteral("gstFlowChart"))->props().items[3].label, QStringLiteral("Net Payable"));
}

TEST_F(GstReportScreenTest, DatesAndInvoiceNumbersOfTheCardsAndTheTable)
{
    // Three rows for three states: no date key with the text "null" as number, an empty date with
    // a blank number, and a complete row to compare with.
    ordered_json data = ordered_json::array({row(1, "Credit Note", nullptr, "null"), row(2, "Stock Transfer", "", "  "), row(3, "Sales", "2025-01-03", "S-9")});
    server.reply("POST", "gst_report", FakeReply::json(reply(data)));
    // At 390 pixels the page shows the mobile cards in place of the table.
    auto* screen = open(QSize(390, 800));
    ASSERT_FALSE(screen->isDesktopLayout());
    GenericAccountMobileCard* first = card(screen, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->props().typeLabel, QStringLiteral("Sales Return"));
    EXPECT_EQ(first->props().typeColor, QColor::fromRgba(0xFF16A34A));
    EXPECT_FALSE(first->props().dateText.has_value()) << "no date without a range";
    EXPECT_FALSE(first->props().numberText.has_value()) << "\"null\" is no number";
    EXPECT_EQ(first->props().subtitle, QStringLiteral("GST No: 29ABCDE1234F1Z5"));
    // The amounts in the description drop their decimals when whole, so 1000 and not 1000.00. A
    // zero tax is written out as well.
    EXPECT_EQ(first->props().description, QStringLiteral("Taxable: ") + money(QStringLiteral("1000")) + QStringLiteral(" | CGST: ") + money(QStringLiteral("90")) +
                                              QStringLiteral(" | SGST: ") + money(QStringLiteral("90")) + QStringLiteral(" | IGST: ") + money(QStringLiteral("0")));
    EXPECT_EQ(card(screen, 1)->props().typeLabel, QStringLiteral("Stock Transfer"));
    EXPECT_EQ(card(screen, 1)->props().typeColor, QColor::fromRgba(0xFF6B7280));
    EXPECT_EQ(card(screen, 2)->props().dateText, QStringLiteral("2025-01-03"));
    EXPECT_EQ(card(screen, 2)->props().numberText, QStringLiteral("S-9"));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/gst_report_390")).size() > 0);

    // With a range the rows without a date show its start.
    run(screen->controller()->setPresetThisMonth());
    ASSERT_TRUE(settled(screen->controller()));
    // The card is checked for null within the wait because the list is being reloaded. The first
    // row gets the range's start, 1 January, in place of its missing date.
    ASSERT_TRUE(waitUntil([&] { return card(screen, 0) && card(screen, 0)->props().dateText == QStringLiteral("2025-01-01"); }));
    EXPECT_EQ(card(screen, 1)->props().dateText, QStringLiteral("2025-01-01")) << "an empty date counts as none";
    // Copies the row, so it stays valid whatever happens to the controller's list afterwards.
    const GstReportData noNumber = screen->controller()->reportList.peek()[0];
    EXPECT_EQ(noNumber.invoiceNumberDisplay(), QStringLiteral("-")) << "the table's number cell";
    // Without a range there is nothing to fall back on, and the result is no date rather than an
    // empty text.
    EXPECT_EQ(GstReportScreen::rowDate(noNumber, std::nullopt), std::nullopt);
}

TEST_F(GstReportScreenTest, ASourceViewOpensTheEntryListOfItsKindAndAnUnknownKindNothing)
{
    server.reply("POST", "gst_report", FakeReply::json(reply(ordered_json::array({row(1, "Credit Note"), row(2, "Stock Transfer")}))));
    signIn(QStringLiteral("token"));
    run(store().setBool(StoreKeys::kIsLoggedIn, true));
    bx::Navigation::setRoutes(AppPages::routes());
    // Clears the global routes even when an ASSERT leaves the test early.
    const auto routes = qScopeGuard([] { bx::Navigation::clearRoutes(); });
    auto* screen = open(QSize(1280, 800));
    const QList<GstReportData> list = screen->controller()->reportList.peek();
    ASSERT_EQ(list.size(), 2);
    // The unknown kind is tried first, while the report is still the current route. After the
    // other tap the route has changed and this check would say nothing.
    screen->_onSourceViewTap(list[1]);
    // Runs the queue once, so a navigation started by the tap would have had its chance to show.
    QCoreApplication::processEvents();
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/gstReport")) << "a kind without an entry list opens nothing";
    screen->_onSourceViewTap(list[0]);
    ASSERT_TRUE(waitUntil([&] { return host->navigator->currentRoute() == QStringLiteral("/creditNoteWithStock"); }));
    // Lets replies that are still on their way arrive before the fixture is torn down.
    waitForReplies();
}

TEST_F(GstReportScreenTest, TheRowsDateClearKeepsTheSearchAndKindAndTheSheetsClearsEverything)
{
    server.reply("POST", "gst_report", FakeReply::json(reply(rows(2))));
    auto* screen = open(QSize(1280, 800));
    GstReportController* c = screen->controller();

    // The sheet: "GST Expenses" applied sends "expense"; nothing chosen sends "all".
    screen->_showFilterSheet();
    GenericFilterSheet* sheet = nullptr;
    // The lambda also stores the sheet it finds. Being visible is part of the condition, as the
    // sheet is clicked next.
    ASSERT_TRUE(waitUntil([&] { return (sheet = host->findChild<GenericFilterSheet*>()) != nullptr && sheet->isVisible(); }));
    EXPECT_EQ(sheet->props().title, QStringLiteral("Filter GST Report"));
    FilterChip* expenses = nullptr;
    // The chips are found by their option text, so the test does not depend on their order in the
    // sheet.
    for (FilterChip* chip : sheet->findChildren<FilterChip*>())
        if (chip->option() == QStringLiteral("GST Expenses"))
            expenses = chip;
    ASSERT_NE(expenses, nullptr);
    QTest::mouseClick(expenses, Qt::LeftButton);
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return c->selectedType.peek() == QStringLiteral("GST Expenses"); }));
    ASSERT_TRUE(settled(c));
    // The controller keeps the label "GST Expenses" as its choice, and the request carries the
    // server's word for it.
    EXPECT_EQ(sent().back().json()["type"].get<std::string>(), "expense");
    feature_test::flushDeletes();

    c->onSearchChanged(QStringLiteral("ravi"));
    // Lets the search's waiting time pass on the fake clock, so the request goes out without a
    // real delay.
    clock.clock.advance(500);
    ASSERT_TRUE(settled(c));
    run(c->setPresetToday());
    ASSERT_TRUE(settled(c));
    EXPECT_TRUE(screen->desktopFilterRow()->props().isFilterActive.value());
    // Calls the handler that the screen gave to the row, which is what a click on its clear button
    // would lead to.
    screen->desktopFilterRow()->props().onClearDateFilter();
    ASSERT_TRUE(settled(c));
    // The dates of "today" are gone and the page is back at 1. A leftover start or end date would
    // fail the comparison, since it covers the whole body.
    EXPECT_EQ(sent().back().json(), ordered_json({{"page", 1}, {"search", "ravi"}, {"type", "expense"}})) << "the row's clear keeps the search and the kind";
    EXPECT_TRUE(screen->desktopFilterRow()->props().isFilterActive.value()) << "a kind is chosen";

    // Inside the sheet, clearing the date clears everything.
    run(c->setPresetToday());
    ASSERT_TRUE(settled(c));
    screen->_showFilterSheet();
    // An earlier sheet may still exist as a hidden child, so the search picks the visible one and
    // replaces the old pointer.
    ASSERT_TRUE(waitUntil([&] {
        for (GenericFilterSheet* s : host->findChildren<GenericFilterSheet*>())
            if (s->isVisible())
                return (sheet = s) != nullptr;
        return false;
    }));
    // The same named handler as on the row, but the sheet was given another function: this one
    // resets search and kind too, and "all" is sent for no kind.
    sheet->props().onClearDateFilter();
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(sent().back().json(), ordered_json({{"page", 1}, {"type", "all"}}));
    EXPECT_TRUE(c->searchText.peek().isEmpty());
    EXPECT_TRUE(c->selectedType.peek().isEmpty());
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(sent().back().json()["type"].get<std::string>(), "all") << "Apply with \"All\" chosen";
}

TEST_F(GstReportScreenTest, ChartsWaitForTaxOrRowsAndTheEmptyTextsFollowTheFilters)
{
    // Only the tax totals are set to zero. The taxable total of 1000 and the summary stay in the
    // reply, so the check below also shows that these do not bring the charts up.
    server.reply("POST", "gst_report",
                 FakeReply::json(reply(ordered_json::array(), {{"total_cgst", 0}, {"total_sgst", 0}, {"total_igst", 0}, {"total_gst", 0}})));
    auto* screen = open(QSize(1280, 800));
    EXPECT_EQ(host->visible(QStringLiteral("gstCharts")), nullptr) << "no tax and no rows: no charts";
    EXPECT_EQ(screen->webLayout()->shown(), WebListLayout::Shown::Empty);
    EXPECT_EQ(screen->webLayout()->emptyState()->message(), QStringLiteral("No GST Report Data Found"));
    // The same empty report with another layout: narrow and wide have their own texts.
    host->resize(390, 800);
    ASSERT_TRUE(waitUntil([&] { return !screen->isDesktopLayout(); }));
    EXPECT_EQ(screen->narrowEmptyState()->message(), QStringLiteral("No GST Data Found"));
    // With a kind chosen the list is empty because of a filter, and the message changes to say so.
    run(screen->controller()->applyTypeFilter(QStringLiteral("Sales Invoice")));
    ASSERT_TRUE(settled(screen->controller()));
    EXPECT_EQ(screen->narrowEmptyState()->message(), QStringLiteral("No Data found"));

    // A row that exists but has no amounts. The charts now have to appear because of the row
    // alone, as the totals are zero again.
    ordered_json zero = row(1, "Sales");
    for (const char* key : {"taxable_amount", "cgst_amount", "sgst_amount", "igst_amount", "total_gst", "total_amount"})
        zero[key] = 0;
    server.reply("POST", "gst_report",
                 FakeReply::json(reply(ordered_json::array({zero}), {{"total_cgst", 0}, {"total_sgst", 0}, {"total_igst", 0}, {"total_gst", 0}})));
    run(screen->controller()->fetchReport(true));
    ASSERT_TRUE(waitUntil([&] { return host->visible(QStringLiteral("gstCharts")) != nullptr; })) << "rows with zero totals show the charts";
    EXPECT_FALSE(screen->narrowEmptyState()->isVisible());
}

TEST_F(GstReportScreenTest, APresetChosenDuringALoadEndsWithThatRangesRows)
{
    auto gate = std::make_shared<ReplyGate>();
    // The load without a range is held at the gate and has five rows from id 1. The one with a
    // range is answered at once with two rows from id 100. Count and id therefore tell the two
    // replies apart.
    server.handle("POST", "gst_report", [gate](const ReceivedRequest& r) {
        const bool ranged = r.json().contains("start_date");
        const std::string body = reply(rows(ranged ? 2 : 5, ranged ? 100 : 1));
        return ranged ? FakeReply::json(body) : FakeReply::json(body).heldBy(gate);
    });
    // Works on the controller alone, without a page; registering it starts the first load.
    auto* c = bx::put(new GstReportController, GstReportController::kTag);
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // Started detached so that the test can go on while the first reply is still held.
    bx::startDetached(c->setPresetYesterday(), QStringLiteral("preset"));
    // Gives a second request the chance to leave before the count is taken, so that 1 means it is
    // waiting for the first load to end.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent().size(), 1u) << "one first page at a time";
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return c->reportList.peek().size() == 2; }));
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1].json()["start_date"].get<std::string>(), "2025-01-14");
    EXPECT_EQ(c->reportList.peek()[0].id.number(), 100) << "the first reply never showed";
}

TEST_F(GstReportScreenTest, TenThousandRowsScrollAndAPageAppendsOnlyItsRows)
{
    // Page 1 has ten thousand rows and any other page has ten, with ids from 20001 so that they do
    // not overlap. The total of two pages makes page 2 the last.
    server.handle("POST", "gst_report", [](const ReceivedRequest& r) {
        const int page = r.json().value("page", 1);
        return FakeReply::json(page == 1 ? reply(rows(10000), {{"total_page", 2}}) : reply(rows(10, 20001), {{"total_page", 2}}));
    });
    auto* screen = open(QSize(1280, 800), 120000);
    GstReportController* c = screen->controller();
    ASSERT_EQ(c->reportList.peek().size(), 10000);
    QCoreApplication::processEvents();
    // The table builds widgets for the rows near the visible part and not for the whole list. The
    // bound of 60 is loose but far below 10000, and it has to hold after scrolling to the middle
    // as well.
    EXPECT_LT(screen->table()->builtRowCount(), 60);
    QScrollBar* bar = screen->webLayout()->scrollView()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    EXPECT_LT(screen->table()->builtRowCount(), 60);

    // The spies are attached after the first load, so they record what loading the second page
    // does to the model and nothing else.
    QSignalSpy inserted(screen->cards()->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(screen->cards()->model(), &QAbstractItemModel::modelReset);
    run(c->loadMore());
    ASSERT_TRUE(settled(c, 120000));
    ASSERT_EQ(c->reportList.peek().size(), 10010);
    // A reset would make the views rebuild everything and lose their place. The new page has to
    // come as one insertion at the end.
    EXPECT_EQ(reset.size(), 0);
    ASSERT_EQ(inserted.size(), 1);
    // The arguments of rowsInserted are the parent, the first row and the last row, both
    // inclusive: 10000 to 10009 are the ten new rows.
    EXPECT_EQ(inserted[0][1].toInt(), 10000);
    EXPECT_EQ(inserted[0][2].toInt(), 10009);
    EXPECT_FALSE(c->hasMore.peek());

    host->resize(390, 800);
    ASSERT_TRUE(waitUntil([&] { return !screen->isDesktopLayout(); }, 60000));
    auto* cards = screen->cards();
    cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    // The counter is reset after the scrolling, and repaint() paints at once instead of queuing.
    // The count is therefore that of a single pass: above zero, as something was drawn, and below
    // 30, as rows out of view were not.
    cards->cardDelegate()->resetPaintCount();
    cards->viewport()->repaint();
    EXPECT_GT(cards->cardDelegate()->paintCount(), 0);
    EXPECT_LT(cards->cardDelegate()->paintCount(), 30);
}

} // namespace gst_report_screen
