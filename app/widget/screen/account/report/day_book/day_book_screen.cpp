#include "app/widget/screen/account/report/day_book/day_book_screen.h"

#include "app/pages/app_pages.h"
#include "app/widget/screen/account/report/day_book/day_book_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "platform/state/bound.h"

#include <QVBoxLayout>

namespace {

const bool kDayBookScreen = AppPages::registerScreen(QStringLiteral("/dayBookReport"), [](const QVariantMap&) { return new DayBookScreen; });

// An amount as currency, written as short as it reads (2737, not 2737.0); empty when absent.
QString moneyOf(std::optional<double> amount)
{
    return amount ? formatCurrencyValue(bx::json::AnyValue(nlohmann::ordered_json(QString::number(*amount, 'g', 15).toStdString()))) : QString();
}

// A summary figure of the last first page, "0" without one.
bx::Bound<QString> figure(DayBookController* c, std::optional<double> DayBookEntity::*field)
{
    return bx::Bound<QString>::of(c, [field](DayBookController* c) {
        const auto& data = c->reportData();
        return data && (*data).*field ? QString::number(*((*data).*field), 'g', 15) : QStringLiteral("0");
    });
}

} // namespace

DayBookScreen::DayBookScreen(QWidget* parent) : QWidget(parent)
{
    m_controller = bx::screenController<DayBookController>(DayBookController::kTag);
    auto* c = m_controller;
    using Row = DayBookItem;
    using Column = WebTableColumn<Row>;
    const auto coloured = [](const Row& r, std::optional<double> amount) -> QWidget* {
        return new StockDataTableCell(moneyOf(amount), QColor::fromRgba(r.voucherColor()), true);
    };
    m_frame = makeReportPage<Row>(
        {.title = QStringLiteral("Day Book"),
         .owner = c,
         .query = &c->query,
         .totals = {{QStringLiteral("Opening Balance"), figure(c, &DayBookEntity::openingBalance)},
                    {QStringLiteral("Total Debit"), figure(c, &DayBookEntity::totalDebit)},
                    {QStringLiteral("Total Credit"), figure(c, &DayBookEntity::totalCredit)},
                    {QStringLiteral("Closing Balance"), figure(c, &DayBookEntity::closingBalance)}},
         .columns = {Column::text(QStringLiteral("Date"), 10, [](const Row& r) { return r.date.value_or(QString()); }),
                     Column::text(QStringLiteral("Voucher No"), 12, [](const Row& r) { return r.voucherNo.value_or(QString()); }),
                     {.title = QStringLiteral("Type"), .flex = 12, .cellBuilder = [](const Row& r) {
                          return new StockDataTableCell(r.voucherType.value_or(QString()), QColor::fromRgba(r.voucherColor()), true, true);
                      }},
                     Column::text(QStringLiteral("Party"), 20, [](const Row& r) { return r.partyName.value_or(QString()); }),
                     {.title = QStringLiteral("Debit"), .flex = 12, .cellBuilder = [coloured](const Row& r) { return coloured(r, r.debitAmount); }},
                     {.title = QStringLiteral("Credit"), .flex = 12, .cellBuilder = [coloured](const Row& r) { return coloured(r, r.creditAmount); }}},
         .card = [](const Row& r) {
             const std::optional<double> amount = r.amount ? r.amount : (r.debitAmount ? r.debitAmount : r.creditAmount);
             return ReportCardLines{.title = r.partyName.value_or(r.particulars.value_or(QString())),
                                    .subtitle = r.voucherNo.value_or(QString()) + QStringLiteral("  ·  ") + r.date.value_or(QString()),
                                    .amount = moneyOf(amount),
                                    .note = r.voucherType.value_or(QString())};
         },
         .sameRow = [](const Row& a, const Row& b) { return a.id == b.id && a.voucherId == b.voucherId; },
         .minWidth = 900},
        this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
}
