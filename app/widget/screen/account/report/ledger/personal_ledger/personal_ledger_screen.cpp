#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"

#include "app/pages/app_pages.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

const bool kPersonalLedgerScreen = AppPages::registerScreen(QStringLiteral("/personalLedger"), [](const QVariantMap& values) {
    return new PersonalLedgerScreen(values.value(QStringLiteral("accountId")).toLongLong(), values.value(QStringLiteral("accountName")).toString());
});

bx::Bound<QString> total(PersonalLedgerController* c, bx::Rx<double> PersonalLedgerController::*field)
{
    return bx::Bound<QString>::of(c, [field](PersonalLedgerController* c) { return QString::number((c->*field)(), 'g', 15); });
}

QWidget* amountCell(const bx::json::AnyValue& value, QRgb color)
{
    return new StockDataTableCell(formatCurrencyValue(value), QColor::fromRgba(color), true);
}

} // namespace

PersonalLedgerScreen::PersonalLedgerScreen(qint64 accountId, QString accountName, QWidget* parent) : QWidget(parent)
{
    _controller = bx::findOrPut<PersonalLedgerController>([accountId, accountName] { return new PersonalLedgerController(accountId, accountName); },
                                                          PersonalLedgerController::tagFor(accountId));
    auto* c = _controller;
    m_viewPdf = new ActionIconButton({.icon = IconGlyph::DocumentOutline,
                                      .color = AppColors::color(AppColors::primaryColor),
                                      .onTap = [this] { _handleStatementPdfView(); },
                                      .tooltip = QStringLiteral("View PDF")});
    m_viewPdf->setObjectName(QStringLiteral("viewPdfIcon"));
    using Row = PersonalLedgerData;
    using Column = WebTableColumn<Row>;
    m_frame = makeReportPage<Row>(
        {.title = accountName.isEmpty() ? QStringLiteral("Personal Ledger") : accountName,
         .owner = c,
         .query = &c->query,
         .totals = {{QStringLiteral("Total Debit"), total(c, &PersonalLedgerController::totalDebit)},
                    {QStringLiteral("Total Credit"), total(c, &PersonalLedgerController::totalCredit)},
                    {QStringLiteral("Closing Balance"), total(c, &PersonalLedgerController::closingBalance)}},
         .columns = {Column::text(QStringLiteral("Date"), 10, [](const Row& r) { return r.date.value_or(QString()); }),
                     Column::text(QStringLiteral("Particulars"), 22, [](const Row& r) { return r.displayName(); }),
                     Column::text(QStringLiteral("Voucher Type"), 12, [](const Row& r) { return r.voucherType.value_or(QString()); }),
                     Column::text(QStringLiteral("Voucher No"), 12, [](const Row& r) { return r.voucherNo.value_or(QString()); }),
                     {.title = QStringLiteral("Debit"), .flex = 12, .cellBuilder = [](const Row& r) { return amountCell(r.debit, 0xFFEF4444); }},
                     {.title = QStringLiteral("Credit"), .flex = 12, .cellBuilder = [](const Row& r) { return amountCell(r.credit, 0xFF166534); }},
                     {.title = QStringLiteral("Balance"), .flex = 12, .cellBuilder = [](const Row& r) { return amountCell(r.balance, 0xFF3F51B5); }}},
         .card = [](const Row& r) {
             return ReportCardLines{.title = r.displayName(),
                                    .subtitle = r.voucherType.value_or(QString()) + QStringLiteral("  ·  ") + r.date.value_or(QString()),
                                    .amount = formatCurrencyValue(r.balance),
                                    .note = r.voucherNo.value_or(QString())};
         },
         .sameRow = [](const Row& a, const Row& b) { return a.id == b.id && a.voucherId == b.voucherId; },
         .minWidth = 900,
         .narrowActions = {m_viewPdf}},
        this);
    m_statement = new QPushButton(QStringLiteral("PDF Statement"));
    m_statement->setObjectName(QStringLiteral("pdfStatementButton"));
    m_statement->setCursor(Qt::PointingHandCursor);
    m_statement->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 8px 14px; "
                                              "font-weight: 600; } QPushButton:hover { background: %2; }")
                                   .arg(AppColors::color(AppColors::primaryColor).name(), AppColors::color(AppColors::blue600).name()));
    connect(m_statement, &QPushButton::clicked, this, [this] { _handleStatementPdfView(); });
    m_frame->setToolbar(m_statement);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);

    // The statement is offered only while the ledger has one: the button on wide windows, the
    // app bar's icon on narrow ones.
    const bx::Bound<bool> hasPdf = bx::Bound<bool>::of(c, [](PersonalLedgerController* c) { return !c->pdfUrl().isEmpty(); });
    const auto place = [this, hasPdf] {
        const bool has = hasPdf.peek();
        const bool wide = ResponsiveHelper::isWebDesktop(this);
        m_statement->setVisible(has && wide);
        m_viewPdf->setVisible(has && !wide);
    };
    hasPdf.follow(m_statement, [place](bool) { place(); });
    new WindowWidthWatcher(this, place);
    place();
}

void PersonalLedgerScreen::_handleStatementPdfView()
{
    const QPointer<PersonalLedgerScreen> self(this);
    bx::startDetached(_controller->viewLedgerPdf(
                          [self] {
                              if (self)
                                  self->m_frame->setInlineView(nullptr);
                          },
                          [self](QWidget* viewer) {
                              if (self)
                                  self->m_frame->setInlineView(viewer);
                              else
                                  viewer->deleteLater();
                          }),
                      QStringLiteral("ledger statement"));
}
