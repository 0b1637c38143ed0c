/*
 * Condenses a day book report into one flat set of figures and derives from it what the summary
 * block shows: the cards, the range label and the chart data. `DayBookFigures::of` comes first,
 * since it settles which source each figure is read from; the card and chart builders then work on
 * its plain doubles and need no check for missing values. The functions keep no state between
 * calls, so a new report or filter takes effect only when they are called again. A card carries
 * its tap as data (`tap`, `voucherType`), and acting on it is left to the caller.
 */
#include "app/widget/screen/account/report/day_book/day_book_summary.h"

#include "app/core/fixed_text.h"
#include "app/core/country/currency_helper.h"

namespace {

// Presence decides, not size: a summary value of 0 wins over a top-level 500, and the top level is
// read only when the summary has no value. With neither, the result is 0.
double pick(const std::optional<double>& inSummary, const std::optional<double>& atTop)
{
    return inSummary ? *inSummary : atTop.value_or(0);
}

} // namespace

DayBookFigures DayBookFigures::of(const std::optional<DayBookEntity>& report)
{
    DayBookFigures f;
    // Without a report every figure keeps its default of 0, so the four fixed cards still appear,
    // showing zero, while `chartsShown` returns false.
    if (!report)
        return f;
    const DayBookEntity& r = *report;
    // A missing summary block becomes an empty one, so the lines below need no separate branch and
    // fall through to the top-level values.
    const DayBookSummary s = r.summary.value_or(DayBookSummary{});
    f.openingBalance = pick(s.openingBalance, r.openingBalance);
    f.openingCash = pick(s.openingCashBalance, r.openingCashBalance);
    f.openingBank = pick(s.openingBankBalance, r.openingBankBalance);
    f.totalDebit = pick(s.totalDebit, r.totalDebit);
    f.totalCredit = pick(s.totalCredit, r.totalCredit);
    f.receipts = pick(s.totalReceipts, r.totalReceiptAmount);
    f.payments = pick(s.totalPayments, r.totalPaymentAmount);
    f.sales = pick(s.totalSales, r.totalSalesAmount);
    f.purchases = pick(s.totalPurchases, r.totalPurchaseAmount);
    f.expenses = pick(s.totalExpenses, r.totalExpensesAmount);
    // The top level has no totals of notes and journals.
    f.creditNotes = s.totalCreditNotes.value_or(0);
    f.debitNotes = s.totalDebitNotes.value_or(0);
    f.journals = s.totalJournals.value_or(0);
    f.closingCash = pick(s.closingCashInHand, r.closingCashInHand);
    f.closingBank = pick(s.closingBankBalance, r.closingBankBalance);
    f.closingBalance = pick(s.closingBalance, r.closingBalance);
    return f;
}

namespace day_book_summary {

QList<DayBookStatCardSpec> statCards(const DayBookFigures& f, const QString& selectedType)
{
    // Designated initialisers must follow the declaration order of `DayBookStatCardSpec`, so
    // reordering its fields breaks these lists. The debit and credit cards set no `tap` and stay
    // at `None`.
    QList<DayBookStatCardSpec> cards{
        {.title = QStringLiteral("Opening Balance"), .figure = f.openingBalance, .color = 0xFF3E3C98, .icon = QStringLiteral("account_balance_wallet_outlined"),
         .tap = DayBookCardTap::OpeningBreakdown, .tooltip = QStringLiteral("Click to view Opening Balance breakdown")},
        {.title = QStringLiteral("Total Debit"), .figure = f.totalDebit, .color = 0xFFF04319, .icon = QStringLiteral("trending_up"),
         .tooltip = QStringLiteral("Total Debit of all transactions")},
        {.title = QStringLiteral("Total Credit"), .figure = f.totalCredit, .color = 0xFF16A34A, .icon = QStringLiteral("trending_down"),
         .tooltip = QStringLiteral("Total Credit of all transactions")},
        {.title = QStringLiteral("Closing Balance"), .figure = f.closingBalance, .color = 0xFF5E35B1, .icon = QStringLiteral("account_balance"),
         .tap = DayBookCardTap::ClosingBreakdown, .tooltip = QStringLiteral("Click to view Closing Balance breakdown")}};
    // `type` is both compared with the selected filter and handed back in `voucherType`, so its
    // spelling must match `DayBookScreen::kVoucherTypes`; `title` is display text only.
    struct Kind {
        const char* title;
        double figure;
        QRgb color;
        const char* icon;
        const char* type;
    };
    const Kind kinds[] = {{"Total Sales", f.sales, 0xFF1976D2, "point_of_sale_rounded", "Sales"},
                          {"Total Purchases", f.purchases, 0xFF303F9F, "shopping_cart", "Purchase"},
                          {"Total Receipts", f.receipts, 0xFF16A34A, "call_received_rounded", "Receipt"},
                          {"Total Payments", f.payments, 0xFFF04319, "call_made_rounded", "Payment"},
                          {"Total Expenses", f.expenses, 0xFFD32F2F, "money_off_rounded", "Expense"},
                          {"Total Credit Notes", f.creditNotes, 0xFF0284C7, "assignment_return", "Credit Note"},
                          {"Total Debit Notes", f.debitNotes, 0xFFE11D48, "assignment_returned", "Debit Note"},
                          {"Total Journals", f.journals, 0xFFD97706, "book_rounded", "Journal"}};
    for (const Kind& k : kinds) {
        const QString type = QString::fromLatin1(k.type);
        // The match is exact and case-sensitive. "All" equals none of the kinds, so under it only
        // kinds with a figure above 0 get a card.
        const bool selected = selectedType == type;
        // A filter never hides its own card.
        if (k.figure <= 0 && !selected)
            continue;
        cards.append({.title = QString::fromLatin1(k.title),
                      .figure = k.figure,
                      .color = k.color,
                      .icon = QString::fromLatin1(k.icon),
                      .tap = DayBookCardTap::ToggleType,
                      .voucherType = type,
                      .selected = selected,
                      .tooltip = selected ? QStringLiteral("Click to show all transactions")
                                          : QStringLiteral("Click to filter ") + type + QStringLiteral(" transactions")});
    }
    // Cash gets its own card only when it tells more than the closing balance does. With bank 0,
    // cash 500 and balance 500 it is left out; with bank 200, cash 500 and balance 700 it is
    // added. An overdrawn bank of -100 with cash 500 and balance 400 also adds it, through the
    // second test.
    if (f.closingBank > 0 || (f.closingCash > 0 && f.closingCash != f.closingBalance))
        cards.append({.title = QStringLiteral("Closing Cash in Hand"), .figure = f.closingCash, .color = 0xFF00796B, .icon = QStringLiteral("payments"),
                      .tap = DayBookCardTap::CashReport, .tooltip = QStringLiteral("Click to open Cash Report")});
    return cards;
}

QString cardValue(double figure)
{
    return bx::fixedText(figure, 2);
}

QString money(double amount)
{
    return CurrencyHelper::formatAmountWithCurrency(bx::fixedText(amount, 2));
}

QString dateDisplay(const QString& presetLabel, const std::optional<QDate>& start)
{
    if (presetLabel.isEmpty())
        return QStringLiteral("All Records");
    // Without a start date the brackets remain, empty. In the format, capital MM is the month;
    // lower-case mm would mean minutes.
    return presetLabel + QStringLiteral(" (") + (start ? start->toString(QStringLiteral("dd/MM/yyyy")) : QString()) + QLatin1Char(')');
}

bool chartsShown(const DayBookFigures& f)
{
    // A negative closing balance counts as something to show. Expenses are not tested, so a period
    // whose only figure is expenses of 500 gets no charts.
    return !(f.closingBalance == 0 && f.sales == 0 && f.purchases == 0 && f.receipts == 0 && f.payments == 0);
}

QList<ChartItem> liquidityItems(const DayBookFigures& f)
{
    // The clamp affects only the drawn shares, not the centre text: cash 500, bank -200 and
    // closing balance 300 draw as 500 and 0 around a centre of 300. The literal must be `0.0`, as
    // `std::max` needs both arguments of one type.
    return {{.label = QStringLiteral("Cash in Hand"), .value = std::max(0.0, f.closingCash), .color = QColor::fromRgba(0xFF10B981)},
            {.label = QStringLiteral("Bank Balance"), .value = std::max(0.0, f.closingBank), .color = QColor::fromRgba(0xFF3B82F6)}};
}

QString liquidityCentre(const DayBookFigures& f)
{
    return QStringLiteral("₹") + bx::fixedText(f.closingBalance, 0);
}

QList<ChartItem> activityItems(const DayBookFigures& f)
{
    // These values are passed on unclamped, unlike the liquidity ones. `fromRgba` reads the top
    // byte as alpha, so each colour needs its leading FF to be opaque.
    return {{.label = QStringLiteral("Sales"), .value = f.sales, .color = QColor::fromRgba(0xFF3B82F6)},
            {.label = QStringLiteral("Purchases"), .value = f.purchases, .color = QColor::fromRgba(0xFF8B5CF6)},
            {.label = QStringLiteral("Receipts"), .value = f.receipts, .color = QColor::fromRgba(0xFF10B981)},
            {.label = QStringLiteral("Payments"), .value = f.payments, .color = QColor::fromRgba(0xFFEF4444)},
            {.label = QStringLiteral("Expenses"), .value = f.expenses, .color = QColor::fromRgba(0xFFF59E0B)}};
}

} // namespace day_book_summary
