#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_screen.h"

#include "app/pages/app_pages.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "platform/state/registry.h"

#include <QVBoxLayout>

namespace {

QWidget* open(const QVariantMap& values, const QString& type, const QString& title)
{
    return new CashBankReportScreen(values.value(QStringLiteral("book"), type).toString(), values.value(QStringLiteral("title"), title).toString());
}

const bool kCashBankScreens =
    AppPages::registerScreen(QStringLiteral("/cashReport"), [](const QVariantMap& v) { return open(v, QStringLiteral("cash"), QStringLiteral("Cash Report")); }) &&
    AppPages::registerScreen(QStringLiteral("/bankReport"), [](const QVariantMap& v) { return open(v, QStringLiteral("bank"), QStringLiteral("Bank Report")); });

QString partyOf(const CashBankReportData& row)
{
    return row.oppositeAccountDetail ? row.oppositeAccountDetail->name.value_or(QString()) : QString();
}

} // namespace

CashBankReportScreen::CashBankReportScreen(QString reportType, QString title, QWidget* parent) : QWidget(parent)
{
    const QString tag = CashBankReportController::tagFor(reportType);
    // A controller of an earlier visit stays, with its filters.
    m_controller = bx::findOrPut<CashBankReportController>([reportType] { return new CashBankReportController(reportType); }, tag);
    auto* c = m_controller;
    using Row = CashBankReportData;
    using Column = WebTableColumn<Row>;
    m_frame = makeReportPage<Row>(
        {.title = title,
         .owner = c,
         .query = &c->query,
         .totals = {{QStringLiteral("Total Amount"), {c, c->totalAmount}},
                    {QStringLiteral("Total Receipted"), {c, c->totalReceipted}},
                    {QStringLiteral("Total Payment"), {c, c->totalPayment}}},
         .columns = {Column::text(QStringLiteral("Date"), 10, [](const Row& r) { return r.voucherDate.value_or(QString()); }),
                     Column::text(QStringLiteral("Voucher No"), 12, [](const Row& r) { return r.voucherNumber.value_or(QString()); }),
                     Column::text(QStringLiteral("Account"), 20, partyOf),
                     Column::text(QStringLiteral("Type"), 10, [](const Row& r) { return r.paymentReceiptType.value_or(QString()); }),
                     Column::text(QStringLiteral("Remark"), 16, [](const Row& r) { return r.remark.value_or(QString()); }),
                     {.title = QStringLiteral("Amount"), .flex = 12, .cellBuilder = [](const Row& r) {
                          return new StockBadge(formatCurrencyValue(r.amount), QColor::fromRgba(0xFF3F51B5), true);
                      }}},
         .card = [](const Row& r) {
             return ReportCardLines{.title = partyOf(r), .subtitle = r.voucherNumber.value_or(QString()) + QStringLiteral("  ·  ") + r.voucherDate.value_or(QString()),
                                    .amount = formatCurrencyValue(r.amount), .note = r.paymentReceiptType.value_or(QString())};
         },
         .sameRow = [](const Row& a, const Row& b) { return a.id == b.id; },
         .minWidth = 900},
        this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
}
