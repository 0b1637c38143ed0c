#include "app/widget/screen/account/report/final_account_report/final_account_report_controller.h"

#include "app/utils/logger_helper.h"
#include "platform/state/async.h"

#include <simdjson.h>

namespace {

const bool kFinalAccountRoutes = [] {
    for (FinalAccountReportType type : finalAccountReportTypes())
        ReportForceRefreshHelper::registerRoute<FinalAccountReportController>(finalAccountReportRoute(type), finalAccountReportEndpoint(type));
    return true;
}();

} // namespace

FinalAccountReportController::FinalAccountReportController(FinalAccountReportType type, QObject* parent)
    : QObject(parent), ReportQuery<FinalAccountGroup>(this, config()), reportType(type)
{
}

ListQuery<FinalAccountGroup>::Config FinalAccountReportController::config()
{
    using Query = ListQuery<FinalAccountGroup>;
    // The lambdas read the report type when they run, after construction.
    return {.endpoint = [this] { return endpoint(); },
            .body =
                [this](const Query& q, int) {
                    // The whole statement at once: no page.
                    nlohmann::ordered_json body = nlohmann::ordered_json::object();
                    if (const auto d = q.startDateText())
                        body["start_date"] = d->toStdString();
                    if (const auto d = q.endDateText())
                        body["end_date"] = d->toStdString();
                    if (const bx::json::AnyValue& id = groupId.peek(); !id.isEmpty() && !id.json().is_null() && !id.text().isEmpty())
                        body["group_id"] = id.json();
                    if (const auto s = q.searchOrNone())
                        body["search"] = s->toStdString();
                    return body;
                },
            // The groups are read beside the reply; the list itself stays empty.
            .rows = [](const simdjson::dom::element&) { return QList<FinalAccountGroup>(); },
            .hasMore = [](const ListEnvelope&, int, qsizetype) { return false; },
            .errorTextNow = [this] { return QStringLiteral("Error fetching ") + title() + QStringLiteral(": "); },
            .onReply =
                [this](const simdjson::dom::element& reply, bool) {
                    reportData.set(FinalAccountReportEntity::fromJson(reply));
                    leftGroups.set(rawLeftGroups());
                    rightGroups.set(rawRightGroups());
                },
            .onFailure =
                [this](const ListFailure& failure) {
                    // The report shown stays.
                    if (failure.kind == ListFailure::Kind::HttpStatus)
                        AppLogger::d(QStringLiteral("Failed to fetch report for ") + title() + QStringLiteral(": ") + QString::number(failure.statusCode));
                }};
}

QList<FinalAccountGroup> FinalAccountReportController::rawLeftGroups() const
{
    const auto& data = reportData.peek();
    if (!data)
        return {};
    const auto& side = reportType == FinalAccountReportType::balanceSheet ? data->liabilities : data->debit;
    return side.value_or(QList<FinalAccountGroup>());
}

QList<FinalAccountGroup> FinalAccountReportController::rawRightGroups() const
{
    const auto& data = reportData.peek();
    if (!data)
        return {};
    const auto& side = reportType == FinalAccountReportType::balanceSheet ? data->assets : data->credit;
    return side.value_or(QList<FinalAccountGroup>());
}

QCoro::Task<void> FinalAccountReportController::fetchReport()
{
    return query.reload();
}

QCoro::Task<void> FinalAccountReportController::clearFilters()
{
    groupId.set(bx::json::AnyValue());
    return query.resetFilters();
}

QCoro::Task<void> FinalAccountReportController::setGroupId(bx::json::AnyValue id)
{
    groupId.set(std::move(id));
    return fetchReport();
}

void FinalAccountReportController::onInit()
{
    bx::startDetached(fetchReport(), QStringLiteral("final account"));
}

void FinalAccountReportController::onClose()
{
    query.reset();
}
