#include "app/widget/screen/account/report/journal_report/journal_report_screen.h"

#include "app/pages/app_pages.h"
#include "app/widget/screen/account/report/journal_report/journal_report_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QVBoxLayout>

namespace {

const bool kJournalScreen = AppPages::registerScreen(QStringLiteral("/journalReport"), [](const QVariantMap&) { return new JournalReportScreen; });

QString accountsOf(const JournalReportData& row)
{
    QStringList names;
    for (const JournalReportItem& item : row.items.value_or(QList<JournalReportItem>())) {
        const QString name = item.accountName.value_or(item.accountDetail ? item.accountDetail->name.value_or(QString()) : QString());
        if (!name.isEmpty())
            names << name;
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

JournalReportScreen::JournalReportScreen(QWidget* parent) : QWidget(parent)
{
    m_controller = bx::screenController<JournalReportController>();
    auto* c = m_controller;
    using Row = JournalReportData;
    using Column = WebTableColumn<Row>;
    m_frame = makeReportPage<Row>(
        {.title = QStringLiteral("Journal Report"),
         .owner = c,
         .query = &c->query,
         .totals = {{QStringLiteral("Total Debit"), {c, c->totalDebit}}, {QStringLiteral("Total Credit"), {c, c->totalCredit}}},
         .columns = {Column::text(QStringLiteral("Date"), 10, [](const Row& r) { return r.voucherDate.value_or(QString()); }),
                     Column::text(QStringLiteral("Voucher No"), 12, [](const Row& r) { return r.voucherNumber.value_or(QString()); }),
                     Column::text(QStringLiteral("Accounts"), 24, accountsOf),
                     Column::text(QStringLiteral("Remark"), 14, [](const Row& r) { return r.remark.value_or(QString()); }),
                     {.title = QStringLiteral("Debit"), .flex = 12, .cellBuilder = [](const Row& r) {
                          return new StockDataTableCell(formatCurrencyValue(r.totalDebit), QColor::fromRgba(0xFFEF4444), true);
                      }},
                     {.title = QStringLiteral("Credit"), .flex = 12, .cellBuilder = [](const Row& r) {
                          return new StockDataTableCell(formatCurrencyValue(r.totalCredit), QColor::fromRgba(0xFF166534), true);
                      }}},
         .card = [](const Row& r) {
             return ReportCardLines{.title = accountsOf(r),
                                    .subtitle = r.voucherNumber.value_or(QString()) + QStringLiteral("  ·  ") + r.voucherDate.value_or(QString()),
                                    .amount = formatCurrencyValue(r.totalDebit), .note = r.remark.value_or(QString())};
         },
         .sameRow = [](const Row& a, const Row& b) { return a.id == b.id; },
         .minWidth = 900},
        this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    // Once per opening: this page is built once each time it opens, and repaints load nothing.
    bx::startDetached(c->forceRefreshOnOpen(), QStringLiteral("journal report"));
}
