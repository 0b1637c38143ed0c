// The report formatters and cells, the register table's columns, and the report pages built
// offscreen against the fake server: the journal's one load per opening, a day book of 10,000
// rows, the ledger statement's controls and screenshots at both widths.

#include "app/core/country/currency_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_screen.h"
#include "app/widget/screen/account/report/day_book/day_book_controller.h"
#include "app/widget/screen/account/report/day_book/day_book_screen.h"
#include "app/widget/screen/account/report/journal_report/journal_report_screen.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_controller.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"
#include "app/widget/screen/account/report/register_report/register_report_screen.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>

namespace report_pages {

using namespace bx::test;
using nlohmann::ordered_json;

// The JSON is taken by value and moved into the wrapper. Callers that pass a table entry hand over
// a copy, so the entry can still be dumped in a failure message afterwards.
bx::json::AnyValue any(ordered_json value)
{
    return bx::json::AnyValue(std::move(value));
}

// Expected texts are built from the helper's active symbol, so the expectations follow whichever
// currency is active when the test runs.
QString symbol()
{
    return CurrencyHelper::controller()->activeSymbol.peek();
}

// The symbol with the amount, as the business's currency writes it.
QString money(const QString& amount)
{
    // QString::size() counts UTF-16 units, so a one-unit symbol such as ₹ joins the amount
    // directly, while a longer one gets a space: "₹1235" but "Rs 1235".
    return symbol() + (symbol().size() > 1 ? QStringLiteral(" ") : QString()) + amount;
}

TEST(ReportFormatters, FormatCurrencyValueAndFormatEmptyString)
{
    struct Case {
        ordered_json value;
        QString currency;
        QString plain;
    };
    // Null, empty and blank values must give an empty text from both formatters, yet 0 is a real
    // amount and must show. The rows "1,234.50" and " 12 " tell the two apart: the currency form
    // drops the comma and the spaces, the plain form returns the text untouched. 120.5 stays
    // "120.5", so decimals are not padded here.
    const Case cases[] = {
        {nullptr, {}, {}},
        {"", {}, {}},
        {"  ", {}, {}},
        {0, money("0"), "0"},
        {"1,234.50", money("1234.50"), "1,234.50"},
        {120.5, money("120.5"), "120.5"},
        {" 12 ", money("12"), " 12 "},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(formatCurrencyValue(any(k.value)), k.currency) << k.value.dump();
        EXPECT_EQ(formatEmptyString(any(k.value)), k.plain) << k.value.dump();
    }
}

TEST(ReportFormatters, StatCardsRoundToWholeAmountsAndTakeTheirColourFromTheTitle)
{
    // Halves round away from zero on both sides: 1234.5 gives 1235, -1500.5 gives -1501 and 0.5
    // gives 1. "₹ 2,000.49" must first lose its symbol, space and comma before it can round down
    // to 2000.
    const std::pair<const char*, QString> values[] = {{"1234.5", money("1235")}, {"-1500.5", money("-1501")}, {"₹ 2,000.49", money("2000")},
                                                      {"0.5", money("1")},       {"", QString()},            {"-", QString()}};
    // The inputs are decoded as UTF-8 because ₹ takes several bytes; Latin-1 decoding would break
    // it into separate characters.
    for (const auto& [value, shown] : values)
        EXPECT_EQ(ReportStatCard::displayValue(QString::fromUtf8(value)), shown) << value;

    // Several titles share words but not colours, so the matching has to be specific. "Taxable
    // Amount" contains both "Tax" and "Amount" yet is neither the red of "State Tax" nor the
    // indigo of "Bill Amount". The alpha byte is part of each expected value because rgba()
    // includes it.
    const std::pair<const char*, QRgb> titles[] = {
        {"Taxable Amount", 0xFFFF9800}, {"State Tax", 0xFFF44336},    {"Bill Amount", 0xFF3F51B5}, {"Total Debit", 0xFFF44336},
        {"Total Credit", 0xFF4CAF50},   {"Inward Amt", 0xFF10B981},   {"Outward Amt", 0xFFF97316}, {"Closing Balance", 0xFF3B82F6},
        {"Opening", 0xFF3F51B5},        {"Net GST Payable", 0xFF2196F3},
    };
    for (const auto& [title, colour] : titles)
        EXPECT_EQ(ReportStatCard::accentFor(QString::fromLatin1(title)).rgba(), colour) << title;

    // A card bound to a value shows it while it has one and hides for "" and "-".
    auto value = std::make_shared<bx::Rx<QString>>(QStringLiteral("1234.5"));
    // The card has no parent and the test does not show it, so isHidden() can be false only if the
    // card makes itself visible for a value it can display.
    ReportStatCard card(QStringLiteral("Total Amount"), bx::Bound<QString>(value), 140);
    EXPECT_FALSE(card.isHidden());
    EXPECT_EQ(card.valueText(), money("1235"));
    // Only the shared value changes; nothing is called on the card. Its hiding therefore proves
    // that the binding reached it.
    value->set(QStringLiteral("-"));
    EXPECT_TRUE(card.isHidden());
}

TEST(ReportFormatters, BadgesAndCellsTakeTheirColours)
{
    // A minus sign after the currency symbol must still count as negative, and "inward qty" shows
    // that a lower-case word is recognised. An amount without a sign or a known word gets the
    // green of the last pair.
    const std::pair<QString, QRgb> badges[] = {{money("-250"), 0xFFEF4444}, {"Closing", 0xFF4F46E5}, {"Outward", 0xFFF97316},
                                               {"inward qty", 0xFF10B981},  {money("250"), 0xFF166534}};
    for (const auto& [text, colour] : badges)
        EXPECT_EQ(StockBadge(text).color().rgba(), colour) << text.toStdString();
    // Left to itself this text would be red, as the negative amount above is, so indigo can only
    // come from the colour passed in.
    EXPECT_EQ(StockBadge(money("-1"), QColor::fromRgba(0xFF3F51B5)).color().rgba(), 0xFF3F51B5u) << "a given colour wins";
    EXPECT_TRUE(StockBadge(QStringLiteral("-")).isHidden());
    EXPECT_TRUE(StockDataTableCell(QString(), Qt::black).isHidden());
    StockDataTableCell boxed(QStringLiteral("Sales"), QColor::fromRgba(0xFF3F51B5), true, true);
    EXPECT_FALSE(boxed.isHidden());
    EXPECT_TRUE(boxed.isBadge());
    EXPECT_DOUBLE_EQ(StockDataTableCell::kFillAlpha, 0.06);
    EXPECT_DOUBLE_EQ(StockDataTableCell::kBorderAlpha, 0.12);
}

// A chip or pill given the width it asks for shows its whole amount; the amounts of the ledger's
// credit and debit columns were cut to "₹31580...." by a width rounded down.
TEST(ReportFormatters, ChipsAndPillsAtTheirOwnWidthShowTheWholeAmount)
{
    // The samples cover trailing zeros, a Cr or Dr suffix, a minus sign and a literal ₹ that does
    // not depend on the active currency.
    const QString amounts[] = {money("31580.64"), money("0.00"), money("26301.0"), money("1234567.89"), money("90000.00 Cr"), money("411.0 Dr"),
                               QStringLiteral("₹17985.56"), QStringLiteral("₹-123795")};
    for (const QString& text : amounts) {
        // Bold text usually measures differently from regular text, so a width computed with the
        // wrong weight would show up in one of the two passes.
        for (const bool bold : {false, true}) {
            StockDataTableCell chip(text, QColor::fromRgba(0xFF10B981), bold, true);
            // The shown text depends on the current width, so the chip has to be given its hint
            // before the text is read.
            chip.resize(chip.sizeHint());
            EXPECT_EQ(chip.shownText(), text) << text.toStdString() << (bold ? " bold" : "");
            StockBadge pill(text, std::nullopt, bold);
            pill.resize(pill.sizeHint());
            EXPECT_EQ(pill.shownText(), text) << text.toStdString() << (bold ? " bold" : "");
        }
    }
    // Narrower than it asks, a chip still elides rather than overflowing its column.
    StockDataTableCell narrow(money("31580.64"), Qt::black, false, true);
    // Only the width is halved. The last character must then be U+2026, the single ellipsis
    // character, not three full stops.
    narrow.resize(narrow.sizeHint().width() / 2, narrow.sizeHint().height());
    EXPECT_TRUE(narrow.shownText().endsWith(QChar(0x2026))) << narrow.shownText().toStdString();
}

// Builds a row from a JSON literal. The parsed element refers to memory owned by the local parser,
// so the row has to be read out of it before the function returns. Malformed JSON makes value()
// throw, which fails the calling test.
RegisterReportData bill(const char* json)
{
    simdjson::dom::parser parser;
    return RegisterReportData::fromJson(parser.parse(std::string(json)).value());
}

TEST(RegisterTable, NineColumnsWithTheirFlexesCellsAndColours)
{
    // The checks below pick columns by position: 1 is Bill No, 3 GSTIN, 4 Taxable Amt, 7 Int. Tax
    // and 8 Bill Amount. Reordering the columns means updating those indexes as well as the two
    // lists.
    const auto columns = RegisterReportScreen::_buildTableColumns();
    QStringList titles;
    QList<int> flexes;
    for (const auto& column : columns) {
        titles << column.title;
        flexes << column.flex;
        EXPECT_EQ(column.textAlign, Qt::AlignLeft) << column.title.toStdString();
    }
    EXPECT_EQ(titles, (QStringList{"Bill Date", "Bill No", "Customer Name", "GSTIN", "Taxable Amt", "State Tax", "Central Tax", "Int. Tax", "Bill Amount"}));
    EXPECT_EQ(flexes, (QList<int>{12, 12, 20, 14, 12, 12, 12, 12, 12}));

    // The row is chosen to reach the special cases: a negative taxable amount for the red badge,
    // and an empty string and a null for the two kinds of blank cell.
    const RegisterReportData row =
        bill(R"({"bill_date":"15-01-2025","bill_no":"SI-7","party_name":"Anil","party_gstin_no":"","gst_assessable_amount":-1200.5,
                 "state_tax_amount":108,"central_tax_amount":108,"integrated_tax_amount":null,"bill_amount":1416})");
    // The builder returns a widget without a parent here, so the unique_ptr has to delete it. The
    // cast gives null for another widget type, and the ASSERT stops the test before that null is
    // used.
    std::unique_ptr<QWidget> taxable(columns[4].cellBuilder(row));
    auto* badge = qobject_cast<StockBadge*>(taxable.get());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->color().rgba(), 0xFFEF4444u) << "a negative taxable value is red";
    EXPECT_FALSE(badge->isBold());
    std::unique_ptr<QWidget> amount(columns[8].cellBuilder(row));
    auto* billBadge = qobject_cast<StockBadge*>(amount.get());
    ASSERT_NE(billBadge, nullptr);
    EXPECT_EQ(billBadge->color().rgba(), 0xFF3F51B5u);
    EXPECT_TRUE(billBadge->isBold());
    EXPECT_EQ(billBadge->text(), money("1416"));
    std::unique_ptr<QWidget> number(columns[1].cellBuilder(row));
    auto* numberCell = qobject_cast<StockDataTableCell*>(number.get());
    ASSERT_NE(numberCell, nullptr);
    EXPECT_EQ(numberCell->text(), QStringLiteral("SI-7"));
    EXPECT_TRUE(numberCell->isBold());
    EXPECT_EQ(numberCell->color().rgba(), 0xFF1E293Bu);
    // Column 3 holds an empty string and column 7 a null; both must end as a hidden cell, not as a
    // zero or an empty box.
    for (int empty : {3, 7}) {
        std::unique_ptr<QWidget> cell(columns[empty].cellBuilder(row));
        EXPECT_TRUE(cell->isHidden()) << "an empty value leaves cell " << empty << " blank";
    }
}

// ---- pages ----

std::string page(ordered_json data, ordered_json extra = ordered_json::object())
{
    ordered_json out = {{"status", 1}, {"message", "ok"}};
    // Extra keys are written after the defaults, so a caller can override status or message. The
    // data is assigned last and would replace an extra key of the same name.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(data);
    return out.dump();
}

// Holds what the page tests share: a clean registry, a fixed clock and the window host. The host
// is a member so that a test left early by a failed ASSERT still has its pages destroyed in
// TearDown.
class ReportPageTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // Controllers are looked up through global state, so one left by an earlier test could
        // otherwise be found by this one.
        bx::Registry::instance().reset();
        // The time is pinned to 15 January 2025, 10:00 local time, so nothing that reads this
        // clock depends on the day the tests run.
        clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(10, 0)).toMSecsSinceEpoch());
    }
    void TearDown() override
    {
        // The order matters: the screens go first, while their controllers are still registered,
        // then the registry is emptied. Deferred deletes are flushed before the base fixture tears
        // down what those objects may still use.
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    // Takes the bare endpoint name, as server.reply() does, and adds the /api/ prefix under which
    // requests are recorded.
    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }

    std::unique_ptr<feature_test::ScreenHost> host;
};

TEST_F(ReportPageTest, TheJournalPageLoadsOnceEachTimeItOpensAndNotWhenItRepaints)
{
    server.reply("POST", "journal_report", FakeReply::json(page(ordered_json::array({{{"id", 1}, {"voucher_number", "JV-1"}}}), {{"total_debit", 10}})));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    host->push([] { return new JournalReportScreen; }, QStringLiteral("/journalReport"));
    ASSERT_TRUE(waitUntil([&] { return sent("journal_report").size() == 1; }));
    // Waiting for the reply as well as the request lets the first load finish, so the count taken
    // after the repaints is not disturbed by it.
    ASSERT_TRUE(waitForReplies());
    // The widths run from 1280 down to 1240, all in the wide layout, so each pass causes a layout
    // and a paint without switching to cards.
    for (int i = 0; i < 5; ++i) {
        host->resize(1280 - i * 10, 800);
        host->update();
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("journal_report").size(), 1u) << "repainting loads nothing";
    // A second page under another route is a new opening. The count covers both pages, so 2 means
    // exactly one more load.
    host->push([] { return new JournalReportScreen; }, QStringLiteral("/journalReport2"));
    ASSERT_TRUE(waitUntil([&] { return sent("journal_report").size() == 2; }));
}

TEST_F(ReportPageTest, TenThousandDayBookRowsBuildOnlyTheRowsInView)
{
    ordered_json rows = ordered_json::array();
    for (int i = 1; i <= 10000; ++i)
        rows.push_back({{"id", i}, {"voucher_no", "V-" + std::to_string(i)}, {"voucher_type", "Sales"}, {"party_name", "Party " + std::to_string(i)},
                        {"debit_amount", i}});
    server.reply("POST", "day_book_report", FakeReply::json(page(rows)));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    auto* screen = static_cast<DayBookScreen*>(host->push([] { return new DayBookScreen; }, QStringLiteral("/dayBookReport")));
    // The wait has a larger limit than the others because 10,000 rows must be parsed and stored
    // first.
    ASSERT_TRUE(waitUntil([&] { return screen->controller()->items.peek().size() == 10000; }, 20000));
    auto* table = screen->findChild<WebTableView*>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return table->builtRowCount() > 0; }));
    // The limit is generous for an 800 px high window, yet far below 10,000, so building every row
    // would fail it.
    EXPECT_LT(table->builtRowCount(), 80);
    QScrollBar* bar = screen->webFrame()->scrollView()->verticalScrollBar();
    // A range above 100,000 for 10,000 rows is over 10 px a row, so the full height is reserved
    // although fewer than 80 row widgets exist.
    ASSERT_TRUE(waitUntil([bar] { return bar->maximum() > 100000; })) << "the page scrolls the whole table";
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    // The first row built, by number.
    const auto firstBuilt = [table] {
        // Scans from the top, so it returns the lowest built index, or -1 while no row is built.
        for (int i = 0; i < 10000; ++i)
            if (table->builtRow(i))
                return i;
        return -1;
    };
    // Half the scroll range should land near row 5000. The wide band leaves room for the other
    // content on the page, and the wait allows for rows built after the scroll event.
    ASSERT_TRUE(waitUntil([&] { return firstBuilt() > 2000 && firstBuilt() < 8000; })) << "the rows scrolled to are built: " << firstBuilt();
    // Still under the limit after the jump, so new rows replace the old ones instead of adding to
    // them.
    EXPECT_LT(table->builtRowCount(), 80);
    EXPECT_EQ(table->builtRow(0), nullptr) << "rows scrolled away are dropped";

    // At 390 px the page changes to cards, and the card model must offer all the rows already
    // loaded.
    host->resize(390, 800);
    QCoreApplication::processEvents();
    auto* cards = host->visible<CardListView>(QStringLiteral("reportCards"));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->model()->rowCount(), 10000);
}

TEST_F(ReportPageTest, TheStatementControlsShowOnlyWhileTheLedgerHasAStatement)
{
    // This answer serves only the first load and has no pdf_url. The reply set later, which has
    // one, serves the second load.
    server.replyOnce("POST", "personal_ledger_report", FakeReply::json(page(ordered_json::array())));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    auto* screen = static_cast<PersonalLedgerScreen*>(host->push([] { return new PersonalLedgerScreen(12, QStringLiteral("Anil")); }, QStringLiteral("/personalLedger")));
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([&] { return !screen->controller()->isLoading.peek(); }));
    EXPECT_FALSE(screen->statementButton()->isVisible());
    // The controller is registered under the account id as text, so ledgers of different accounts
    // do not share one.
    EXPECT_EQ(bx::findOrNull<PersonalLedgerController>(QStringLiteral("12")), screen->controller());

    server.reply("POST", "personal_ledger_report", FakeReply::json(page(ordered_json::array(), {{"pdf_url", "personal_ledger_pdf?account_id=12"}})));
    server.reply("GET", "personal_ledger_pdf", FakeReply::text("%PDF-1.4\n%%EOF\n", "application/pdf"));
    // The fetch is run to completion here, so the button can be checked straight away without a
    // wait.
    run(screen->controller()->fetchPersonalLedger());
    EXPECT_TRUE(screen->statementButton()->isVisible());
    EXPECT_FALSE(screen->viewPdfIcon()->isVisible());
    screen->statementButton()->click();
    // The inline view can still be null just after the click, so the pointer is tested before its
    // visibility.
    ASSERT_TRUE(waitUntil([&] { return screen->frame()->inlineView() != nullptr && screen->frame()->inlineView()->isVisible(); }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/personal_ledger_statement_1280")).size() > 0);

    // The two controls swap at the narrow width: the labelled button gives way to the icon, whose
    // tooltip carries the wording.
    host->resize(390, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->statementButton()->isVisible());
    EXPECT_TRUE(screen->viewPdfIcon()->isVisible());
    EXPECT_EQ(screen->viewPdfIcon()->props().tooltip, QStringLiteral("View PDF"));
}

TEST_F(ReportPageTest, TheCashReportAtBothWidths)
{
    ordered_json rows = ordered_json::array();
    // The amounts run from 1010.5 to 1105 and add up to 10577.5, which differs from the total of
    // 11577.5 sent below. The cards can therefore show the expected total only by using the
    // server's figure, not by summing the rows.
    for (int i = 1; i <= 10; ++i)
        rows.push_back({{"id", i}, {"voucher_number", "CR-" + std::to_string(i)}, {"voucher_date", "15-01-2025"}, {"payment_receipt_type", "Receipt"},
                        {"amount", 1000 + i * 10.5}, {"opposite_account_detail", {{"name", "Party " + std::to_string(i)}}}});
    server.reply("POST", "cash_report",
                 FakeReply::json(page(rows, {{"total_page", 2}, {"total_amount", 11577.5}, {"total_receipted", 9000}, {"total_payment", 2577.5}})));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    auto* screen = static_cast<CashBankReportScreen*>(
        host->push([] { return new CashBankReportScreen(QStringLiteral("Cash Report"), QStringLiteral("cash")); }, QStringLiteral("/cashReport")));
    ASSERT_TRUE(waitForReplies());
    // The reply announces two pages, so exactly ten items means that only the first has been
    // loaded.
    ASSERT_TRUE(waitUntil([&] { return screen->controller()->items.peek().size() == 10; }));
    // The lookup tag is "cash_report", the endpoint's name, not the "cash" passed to the screen.
    EXPECT_EQ(bx::findOrNull<CashBankReportController>(QStringLiteral("cash_report")), screen->controller());
    QStringList values;
    // Hidden cards are skipped, and the comparison depends on the order of the children. Unlike
    // the report stat cards, these keep the fraction: 2577.5 becomes 2577.50, while 9000 stays
    // whole.
    for (auto* card : screen->findChildren<AccountingStatCard*>())
        if (card->isVisible())
            values << card->labelText() + QStringLiteral(" ") + card->valueText();
    EXPECT_EQ(values, (QStringList{QStringLiteral("Total Receipted ") + money("9000"), QStringLiteral("Total Payment ") + money("2577.50"),
                                   QStringLiteral("Total Amount ") + money("11577.50")}));
    EXPECT_NE(host->visible<WebTableView>(QStringLiteral("reportTable")), nullptr);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/cash_report_1280")).size() > 0);

    host->resize(390, 800);
    QCoreApplication::processEvents();
    // The lookup returns null for a table that is not visible, which is how the switch to cards is
    // detected.
    EXPECT_EQ(host->visible<WebTableView>(QStringLiteral("reportTable")), nullptr);
    auto* cards = host->visible<CardListView>(QStringLiteral("reportCards"));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->model()->rowCount(), 10);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/cash_report_390")).size() > 0);
    // Going back to the wide size checks that the switch works in both directions on the same
    // page.
    host->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_NE(host->visible<WebTableView>(QStringLiteral("reportTable")), nullptr) << "back across 760 px";
}

} // namespace report_pages
