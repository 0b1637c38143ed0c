/*
 * Loads journal vouchers page by page and keeps the report's two totals beside them as display
 * texts. The configuration tells the shared query how to ask, read and react: the first page's
 * reply sets the totals, later pages leave them alone. The static helpers work from their
 * arguments alone, turning amounts into a difference in whole paise and voucher lines into a short
 * text of account names.
 */
#include "app/widget/screen/account/report/journal_report/journal_report_controller.h"

#include "app/models/json/success_flag.h"
#include "app/core/logger_helper.h"
#include "app/core/round2.h"

#include <cmath>

#include <simdjson.h>

namespace {

const bool kJournalRoutes = ReportForceRefreshHelper::registerRoute<JournalReportController>(QStringLiteral("/journalReport"));

} // namespace

JournalReportController::JournalReportController(QObject* parent) : QObject(parent), ReportQuery<JournalReportData>(this, config()) {}

// Runs while the base class is being built, before the two totals exist, so it may only capture
// `this` in the callbacks and must not read a field itself.
ListQuery<JournalReportData>::Config JournalReportController::config()
{
    using Query = ListQuery<JournalReportData>;
    return {.endpoint = [] { return QStringLiteral("journal_report"); },
            .body =
                [](const Query& q, int page) {
                    nlohmann::ordered_json body = {{"page", page}};
                    report_detail::putSearchAndDates(body, q);
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return JournalReportEntity::fromJson(reply).data.value_or(QList<JournalReportData>()); },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOrTextOne),
            .errorText = QStringLiteral("Exception fetching journal report data: "),
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    // Stricter than `accepts` above: a reply can be accepted for its rows and
                    // still leave both totals as they were. Further pages stop here too.
                    if (further || !bx::json::statusHolds(reply, bx::json::SuccessRule::NumberOne))
                        return;
                    const JournalReportEntity record = JournalReportEntity::fromJson(reply);
                    totalDebit.set(report_detail::twoDecimalText(record.totalDebit));
                    totalCredit.set(report_detail::twoDecimalText(record.totalCredit));
                },
            .onFailure =
                [this](const ListFailure& failure) {
                    if (failure.kind == ListFailure::Kind::HttpStatus)
                        AppLogger::e(QStringLiteral("Error fetching journal report data: ") + QString::number(failure.statusCode));
                    // A failed first page clears the rows and both totals, so no figures of an
                    // earlier load stay under the current filters. A failed further page keeps
                    // what is loaded; in both cases the paging ends.
                    if (!failure.further) {
                        query.rows.set({});
                        totalDebit.set(QStringLiteral("0.00"));
                        totalCredit.set(QStringLiteral("0.00"));
                    }
                    query.hasMore.set(false);
                }};
}

QCoro::Task<void> JournalReportController::fetchReport(bool refresh, bool silent)
{
    if (!refresh)
        return query.loadMore();
    return silent ? query.reloadSilently() : query.reload();
}

QCoro::Task<void> JournalReportController::forceRefreshOnOpen()
{
    return fetchReport(true);
}

void JournalReportController::onClose()
{
    query.reset();
}

JournalReportController::Balance JournalReportController::balanceOf(double debit, double credit)
{
    // Both sides become whole paise before they are compared. llround matters because 0.29 * 100.0
    // is 28.999999999999996, which a plain cast would cut to 28. Debit 1500.50 against credit
    // 1499.996 gives 150050 and 150000, so 50 paise apart.
    const qint64 d = std::llround(bx::round2(debit) * 100.0);
    const qint64 c = std::llround(bx::round2(credit) * 100.0);
    return {.debit = debit, .credit = credit, .differencePaise = d > c ? d - c : c - d};
}

JournalReportController::Balance JournalReportController::balanceOf(const bx::json::AnyValue& debit, const bx::json::AnyValue& credit)
{
    return balanceOf(report_detail::amountOrZero(debit), report_detail::amountOrZero(credit));
}

JournalReportController::Balance JournalReportController::balanceOf(const JournalReportData& voucher)
{
    return balanceOf(voucher.totalDebit, voucher.totalCredit);
}

JournalReportController::Balance JournalReportController::reportBalance() const
{
    // The totals are held as texts and have to be parsed back: "1,250.50" loses its comma and
    // gives 1250.5. A text that is no finite number counts as 0.
    const auto read = [](const QString& text) {
        bool ok = false;
        const double value = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
        return ok && std::isfinite(value) ? value : 0.0;
    };
    return balanceOf(read(totalDebit()), read(totalCredit()));
}

QStringList JournalReportController::accountNames(const JournalReportData& voucher)
{
    QStringList names;
    for (const JournalReportItem& line : voucher.items.value_or(QList<JournalReportItem>())) {
        const QString name = line.accountName.value_or(QString());
        if (!name.trimmed().isEmpty())
            names << name;
    }
    return names;
}

QString JournalReportController::accountsText(const JournalReportData& voucher)
{
    const QStringList names = accountNames(voucher);
    if (names.isEmpty())
        return QStringLiteral("-");
    // Lines are counted, not distinct accounts: Cash, Cash, Sales gives "Cash, Cash +1 more".
    QString text = names.mid(0, 2).join(QStringLiteral(", "));
    if (names.size() > 2)
        text += QStringLiteral(" +") + QString::number(names.size() - 2) + QStringLiteral(" more");
    return text;
}
