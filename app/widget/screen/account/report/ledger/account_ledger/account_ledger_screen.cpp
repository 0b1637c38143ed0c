#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_screen.h"

#include "app/pages/app_pages.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QVBoxLayout>

namespace {

const bool kAccountLedgerScreen = AppPages::registerScreen(QStringLiteral("/accountLedger"), [](const QVariantMap&) { return new AccountLedgerScreen; });

bx::Bound<QString> total(AccountLedgerController* c, bx::Rx<double> AccountLedgerController::*field)
{
    return bx::Bound<QString>::of(c, [field](AccountLedgerController* c) { return QString::number((c->*field)(), 'g', 15); });
}

QWidget* amountCell(const bx::json::AnyValue& value, QRgb color)
{
    return new StockDataTableCell(formatCurrencyValue(value), QColor::fromRgba(color), true);
}

} // namespace

AccountLedgerScreen::AccountLedgerScreen(QWidget* parent) : QWidget(parent)
{
    _controller = bx::screenController<AccountLedgerController>();
    auto* c = _controller;
    using Row = AccountLedgerData;
    using Column = WebTableColumn<Row>;
    const auto open = [](const Row& r) {
        if (!r.id)
            return;
        const QVariantMap args{{QStringLiteral("accountId"), *r.id}, {QStringLiteral("accountName"), r.displayAccountName()}};
        bx::startDetached(AppNavigation::toNamed(QStringLiteral("/personalLedger"), args), QStringLiteral("open personal ledger"));
    };
    m_frame = makeReportPage<Row>(
        {.title = QStringLiteral("Ledger"),
         .owner = c,
         .query = &c->query,
         .totals = {{QStringLiteral("Opening"), total(c, &AccountLedgerController::totalOpening)},
                    {QStringLiteral("Debit"), total(c, &AccountLedgerController::totalDebit)},
                    {QStringLiteral("Credit"), total(c, &AccountLedgerController::totalCredit)},
                    {QStringLiteral("Closing"), total(c, &AccountLedgerController::totalClosing)}},
         .columns = {Column::text(QStringLiteral("Account"), 22, [](const Row& r) { return r.displayAccountName(); }),
                     Column::text(QStringLiteral("Group"), 14, [](const Row& r) { return r.group.value_or(QString()); }),
                     Column::text(QStringLiteral("City"), 12, [](const Row& r) { return r.city.value_or(QString()); }),
                     Column::text(QStringLiteral("Opening"), 12, [](const Row& r) { return r.displayOpening(formatCurrencyValue); }),
                     {.title = QStringLiteral("Debit"), .flex = 12, .cellBuilder = [](const Row& r) { return amountCell(r.debit, 0xFFEF4444); }},
                     {.title = QStringLiteral("Credit"), .flex = 12, .cellBuilder = [](const Row& r) { return amountCell(r.credit, 0xFF166534); }},
                     Column::text(QStringLiteral("Closing"), 12, [](const Row& r) { return r.displayClosing(formatCurrencyValue); })},
         .card = [](const Row& r) {
             return ReportCardLines{.title = r.displayAccountName(),
                                    .subtitle = r.group.value_or(QString()),
                                    .amount = r.displayClosing(formatCurrencyValue),
                                    .note = r.city.value_or(QString())};
         },
         .sameRow = [](const Row& a, const Row& b) { return a.id == b.id; },
         .onRowTap = open,
         .onLoadMore =
             [alive = QPointer<AccountLedgerController>(c)] {
                 if (alive)
                     bx::startDetached(alive->fetchLedgerReport(false), QStringLiteral("account ledger next page"));
             },
         .minWidth = 900},
        this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
}
