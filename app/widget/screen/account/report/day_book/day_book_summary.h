#pragma once
// The day book's summary block, shared by both layouts: the figures of the last first page
// (the `summary` block first, else the top level, else 0), the summary cards they give, the
// text naming the range, and the liquidity and activity charts.

#include "app/models/entity/day_book_entity.h"
#include "app/widget/screen/report/charts/report_charts.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct DayBookFigures {
    double openingBalance = 0;
    double openingCash = 0;
    double openingBank = 0;
    double totalDebit = 0;
    double totalCredit = 0;
    double receipts = 0;
    double payments = 0;
    double sales = 0;
    double purchases = 0;
    double expenses = 0;
    double creditNotes = 0;
    double debitNotes = 0;
    double journals = 0;
    double closingCash = 0;
    double closingBank = 0;
    double closingBalance = 0;

    static DayBookFigures of(const std::optional<DayBookEntity>& report);
};

// What a summary card does when tapped.
enum class DayBookCardTap { None, OpeningBreakdown, ClosingBreakdown, ToggleType, CashReport };

struct DayBookStatCardSpec {
    QString title;
    double figure = 0;
    QRgb color = 0;
    QString icon;
    DayBookCardTap tap = DayBookCardTap::None;
    QString voucherType{}; // the type a per-kind card filters by
    bool selected = false;
    QString tooltip{};
};

namespace day_book_summary {

// The cards in their order: the four balances and totals always, a per-kind card when its
// figure is above 0 or its type is the selected one, the closing cash by its own rule.
QList<DayBookStatCardSpec> statCards(const DayBookFigures& figures, const QString& selectedType);
// The value a card is handed: the figure with two decimals ("0.13" for 0.125).
QString cardValue(double figure);
// An amount with two decimals after the business's currency.
QString money(double amount);
// "Last 7 Days (27/02/2025)": the label and the start date; "All Records" without a label.
QString dateDisplay(const QString& presetLabel, const std::optional<QDate>& start);
// No charts while closing balance, sales, purchases, receipts and payments are all 0.
bool chartsShown(const DayBookFigures& figures);
// Cash in hand and bank balance, a negative one drawn as 0.
QList<ChartItem> liquidityItems(const DayBookFigures& figures);
// "₹" and the closing balance as a whole number.
QString liquidityCentre(const DayBookFigures& figures);
// Sales, purchases, receipts, payments and expenses.
QList<ChartItem> activityItems(const DayBookFigures& figures);

inline constexpr int kChartHeight = 250;
inline constexpr double kChartPadding = 18;
inline constexpr double kMaxBarWidth = 26;
inline constexpr int kBreakdownMaxWidth = 440;

} // namespace day_book_summary
