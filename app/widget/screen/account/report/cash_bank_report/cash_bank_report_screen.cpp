#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_screen.h"

#include "app/pages/app_pages.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/screen/account/report/report_action_sheet.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QPointer>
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

QString invoiceOf(const CashBankReportData& row)
{
    return row.invoiceUrl.value_or(QString()).trimmed();
}

} // namespace

CashBankReportScreen::CashBankReportScreen(QString reportType, QString title, QWidget* parent) : QWidget(parent), m_title(title)
{
    const QPointer<CashBankReportScreen> self(this);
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
                      }},
                     {.title = QStringLiteral("Invoice"), .flex = 7, .textAlign = Qt::AlignCenter, .cellBuilder = [self](const Row& r) -> QWidget* {
                          const QString url = invoiceOf(r);
                          if (url.isEmpty())
                              return new QWidget;
                          auto* view = new ActionIconButton({.icon = IconGlyph::DocumentOutline,
                                                             .color = QColor::fromRgba(0xFFD32F2F),
                                                             .onTap = [self, url] {
                                                                 if (self)
                                                                     self->_handlePdfView(url);
                                                             },
                                                             .tooltip = QStringLiteral("View PDF")});
                          view->setObjectName(QStringLiteral("rowPdfButton"));
                          return view;
                      }}},
         .card = [](const Row& r) {
             return ReportCardLines{.title = partyOf(r), .subtitle = r.voucherNumber.value_or(QString()) + QStringLiteral("  ·  ") + r.voucherDate.value_or(QString()),
                                    .amount = formatCurrencyValue(r.amount), .note = r.paymentReceiptType.value_or(QString())};
         },
         .sameRow = [](const Row& a, const Row& b) { return a.id == b.id; },
         .onRowTap =
             [self](const Row& r) {
                 if (self)
                     self->tapped(r);
             },
         .minWidth = 900},
        this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
}

PdfRecord CashBankReportScreen::shareRecordFor(const CashBankReportData& row)
{
    const auto& account = row.oppositeAccountDetail;
    return PdfRecord{.countryCode = account ? account->countryCode.value_or(QString()) : QString(),
                     .invoiceNumber = row.voucherNumber,
                     .pdfUrl = row.invoiceUrl,
                     .phoneNumber = account ? account->mobile.value_or(QString()) : QString(),
                     .customerName = account ? account->name : std::nullopt};
}

QList<ReportAction> CashBankReportScreen::actionsFor(const CashBankReportData& row)
{
    const QPointer<CashBankReportScreen> self(this);
    const QString url = invoiceOf(row);
    const PdfRecord record = shareRecordFor(row);
    return {{.key = QStringLiteral("view"),
             .label = QStringLiteral("View PDF"),
             .icon = QStringLiteral("picture_as_pdf"),
             .color = QColor::fromRgba(0xFFD32F2F),
             .onTap = [self, url] {
                 if (self)
                     self->_handlePdfView(url);
             }},
            {.key = QStringLiteral("whatsapp"),
             .label = QStringLiteral("Share via WhatsApp"),
             .icon = QStringLiteral("share"),
             .color = QColor::fromRgba(0xFF15803D),
             .onTap = [record] { bx::startDetached(CardActionHelper::handlePdfShareWhatsApp(record), QStringLiteral("cash book share")); }}};
}

void CashBankReportScreen::tapped(const CashBankReportData& row)
{
    if (invoiceOf(row).isEmpty())
        return;
    // The table shows the invoice in place; the narrow cards offer the sheet.
    if (ResponsiveHelper::isWebDesktop(this))
        _handlePdfView(invoiceOf(row));
    else
        _showActionMenu(row);
}

void CashBankReportScreen::_showActionMenu(const CashBankReportData& row)
{
    if (invoiceOf(row).isEmpty())
        return;
    bx::startDetached(ReportActionSheet::show(this, {.title = row.voucherNumber.value_or(QStringLiteral("Invoice")),
                                                     .subtitle = partyOf(row),
                                                     .actions = actionsFor(row)}),
                      QStringLiteral("cash book actions"));
}

void CashBankReportScreen::_handlePdfView(const QString& url)
{
    const QPointer<CashBankReportScreen> self(this);
    bx::startDetached(CardActionHelper::handlePdfViewSimple(
                          url, QStringLiteral("Invoice"), std::nullopt, m_title,
                          [self](QWidget* viewer) {
                              if (self)
                                  self->m_frame->setInlineView(viewer);
                              else
                                  viewer->deleteLater();
                          },
                          [self] {
                              if (self)
                                  self->m_frame->setInlineView(nullptr);
                          }),
                      QStringLiteral("cash book invoice"));
}
