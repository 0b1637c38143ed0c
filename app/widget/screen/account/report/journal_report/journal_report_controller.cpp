#include "app/widget/screen/account/report/journal_report/journal_report_controller.h"

#include "app/utils/logger_helper.h"

#include <simdjson.h>

namespace {

const bool kJournalRoutes = ReportForceRefreshHelper::registerRoute<JournalReportController>(QStringLiteral("/journalReport"));

} // namespace

JournalReportController::JournalReportController(QObject* parent) : QObject(parent), ReportQuery<JournalReportData>(this, config()) {}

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
            .accepts = report_detail::statusIsOne,
            .errorText = QStringLiteral("Exception fetching journal report data: "),
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    if (further || !report_detail::rootStatusIsOne(reply))
                        return;
                    const JournalReportEntity record = JournalReportEntity::fromJson(reply);
                    totalDebit.set(report_detail::twoDecimalText(record.totalDebit));
                    totalCredit.set(report_detail::twoDecimalText(record.totalCredit));
                },
            .onFailure =
                [this](const ListFailure& failure) {
                    if (failure.kind == ListFailure::Kind::HttpStatus)
                        AppLogger::e(QStringLiteral("Error fetching journal report data: ") + QString::number(failure.statusCode));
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
