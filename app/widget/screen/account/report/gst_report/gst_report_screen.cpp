#include "app/widget/screen/account/report/gst_report/gst_report_screen.h"

#include "app/pages/app_pages.h"
#include "app/widget/screen/account/report/gst_report/gst_report_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "platform/state/bound.h"

#include <QVBoxLayout>

namespace {

const bool kGstScreen = AppPages::registerScreen(QStringLiteral("/gstReport"), [](const QVariantMap&) { return new GstReportScreen; });

bx::Bound<QString> total(GstReportController* c, bx::Rx<double> GstReportController::*field)
{
    return bx::Bound<QString>::of(c, [field](GstReportController* c) { return QString::number((c->*field)(), 'g', 15); });
}

QWidget* amountCell(const bx::json::AnyValue& value)
{
    return new StockDataTableCell(formatCurrencyValue(value), QColor::fromRgba(0xFF64748B));
}

} // namespace

GstReportScreen::GstReportScreen(QWidget* parent) : QWidget(parent)
{
    m_controller = bx::screenController<GstReportController>(GstReportController::kTag);
    auto* c = m_controller;
    using Row = GstReportData;
    using Column = WebTableColumn<Row>;
    m_frame = makeReportPage<Row>(
        {.title = QStringLiteral("GST Report"),
         .owner = c,
         .query = &c->query,
         .totals = {{QStringLiteral("Taxable Amount"), total(c, &GstReportController::totalTaxable)},
                    {QStringLiteral("CGST"), total(c, &GstReportController::totalCgst)},
                    {QStringLiteral("SGST"), total(c, &GstReportController::totalSgst)},
                    {QStringLiteral("IGST"), total(c, &GstReportController::totalIgst)},
                    {QStringLiteral("Total GST"), total(c, &GstReportController::totalGst)},
                    {QStringLiteral("Net GST Payable"), total(c, &GstReportController::netGstPayable)}},
         .columns = {Column::text(QStringLiteral("Date"), 10, [](const Row& r) { return r.invoiceDate.value_or(QString()); }),
                     Column::text(QStringLiteral("Invoice No"), 10, [](const Row& r) { return r.invoiceNumberDisplay(); }),
                     Column::text(QStringLiteral("Type"), 11, [](const Row& r) { return r.entryType.value_or(QString()); }),
                     Column::text(QStringLiteral("Party"), 15, [](const Row& r) { return r.accountName.value_or(QString()); }),
                     Column::text(QStringLiteral("GSTIN"), 18, [](const Row& r) { return r.gstNumber.value_or(QString()); }),
                     {.title = QStringLiteral("Taxable"), .flex = 11, .cellBuilder = [](const Row& r) { return amountCell(r.taxableAmount); }},
                     {.title = QStringLiteral("CGST"), .flex = 9, .cellBuilder = [](const Row& r) { return amountCell(r.cgstAmount); }},
                     {.title = QStringLiteral("SGST"), .flex = 9, .cellBuilder = [](const Row& r) { return amountCell(r.sgstAmount); }},
                     {.title = QStringLiteral("IGST"), .flex = 9, .cellBuilder = [](const Row& r) { return amountCell(r.igstAmount); }},
                     {.title = QStringLiteral("Total"), .flex = 11, .cellBuilder = [](const Row& r) {
                          return new StockBadge(formatCurrencyValue(r.totalAmount), QColor::fromRgba(0xFF3F51B5), true);
                      }}},
         .card = [](const Row& r) {
             return ReportCardLines{.title = r.accountName.value_or(QString()),
                                    .subtitle = r.invoiceNumberDisplay() + QStringLiteral("  ·  ") + r.invoiceDate.value_or(QString()),
                                    .amount = formatCurrencyValue(r.totalAmount),
                                    .note = QStringLiteral("GST ") + formatCurrencyValue(r.totalGst)};
         },
         .sameRow = [](const Row& a, const Row& b) { return a.id == b.id && a.entryType == b.entryType; },
         .minWidth = 1000},
        this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
}
