/*
 * Loads the GST report page by page through a shared list query and publishes rows, totals and
 * summary as observable fields. config() supplies the query's hooks: one builds the request body
 * from the current filters, others pick out the rows, decide whether another page follows and
 * handle replies and failures. The public methods change a filter if needed and then hand over to
 * the query, so a filter has to be set before the fetch starts. Totals and summary come from the
 * first page, while rows build up over later pages.
 */
#include "app/widget/screen/account/report/gst_report/gst_report_controller.h"

#include "app/models/json/success_flag.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"

#include <simdjson.h>

#include <nlohmann/json.hpp>

namespace {

const bool kGstRoutes = ReportForceRefreshHelper::registerRoute<GstReportController>(QStringLiteral("/gstReport"), GstReportController::kTag);

} // namespace

// config() runs while the base classes are being built, before the Rx fields of this class exist.
// Its lambdas may capture `this`, but config() itself must not read a field.
GstReportController::GstReportController(QObject* parent) : QObject(parent), ReportQuery<GstReportData>(this, config()) {}

// Matching is exact and case-sensitive after trimming: " Sales Invoice " gives "sales", while
// "sales invoice" matches no entry and is sent as it stands.
QString GstReportController::typeCode(const QString& chosen)
{
    const QString text = chosen.trimmed();
    if (text.isEmpty())
        return QStringLiteral("all");
    static const QList<std::pair<QString, QString>> map{
        {QStringLiteral("All"), QStringLiteral("all")},
        {QStringLiteral("all"), QStringLiteral("all")},
        {QStringLiteral("Sales Invoice"), QStringLiteral("sales")},
        {QStringLiteral("sales"), QStringLiteral("sales")},
        {QStringLiteral("Purchase Invoice"), QStringLiteral("purchase")},
        {QStringLiteral("purchase"), QStringLiteral("purchase")},
        {QStringLiteral("GST Expenses"), QStringLiteral("expense")},
        {QStringLiteral("expense"), QStringLiteral("expense")},
        {QStringLiteral("Sales Return"), QStringLiteral("sales_return")},
        {QStringLiteral("sales_return"), QStringLiteral("sales_return")},
        {QStringLiteral("Purchase Return"), QStringLiteral("purchase_return")},
        {QStringLiteral("purchase_return"), QStringLiteral("purchase_return")},
    };
    for (const auto& [label, code] : map) {
        if (label == text)
            return code;
    }
    return text;
}

ListQuery<GstReportData>::Config GstReportController::config()
{
    using Query = ListQuery<GstReportData>;
    return {.endpoint = [] { return QStringLiteral("gst_report"); },
            .body =
                [this](const Query& q, int page) {
                    // Dates and search are left out of the body when they have no value, whereas
                    // `type` is sent with every request, as "all" when no kind is chosen.
                    nlohmann::ordered_json body = {{"page", page}};
                    if (const auto d = q.startDateText())
                        body["start_date"] = d->toStdString();
                    if (const auto d = q.endDateText())
                        body["end_date"] = d->toStdString();
                    if (const QString s = q.searchText.peek().trimmed(); !s.isEmpty())
                        body["search"] = s.toStdString();
                    body["type"] = typeCode(selectedType.peek()).toStdString();
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return GstReportEntity::fromJson(reply).data.value_or(QList<GstReportData>()); },
            // A page count of at least 1 decides; without one, a full page may have a next one.
            .hasMore =
                [](const ListEnvelope& reply, int page, qsizetype count) {
                    // The count may arrive as a number or as text; text that is not a number
                    // converts to 0 and so falls through to the row count. With "3", page 2 has a
                    // next page and page 3 has none; with 0, 10 rows promise another page and 9 do
                    // not.
                    const double total = reply.totalPage.isNumber() ? reply.totalPage.number() : reply.totalPage.text().toDouble();
                    if (!reply.totalPage.isEmpty() && total >= 1)
                        return page < total;
                    return count >= kPageSize;
                },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOrTextOne),
            .errorText = QStringLiteral("Exception fetching GST report: "),
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    GstReportEntity record = GstReportEntity::fromJson(reply);
                    // The status is tested again because a reply with another status also reaches
                    // this hook. Such a reply, or a later page, leaves the totals as they were.
                    if (!further && record.status == 1) {
                        totalTaxable.set(report_detail::amountOrZero(record.totalTaxable));
                        totalCgst.set(report_detail::amountOrZero(record.totalCgst));
                        totalSgst.set(report_detail::amountOrZero(record.totalSgst));
                        totalIgst.set(report_detail::amountOrZero(record.totalIgst));
                        totalGst.set(report_detail::amountOrZero(record.totalGst));
                        netGstPayable.set(report_detail::amountOrZero(record.netGstPayable));
                        summary.set(record.summary);
                    }
                    // Moving the record has to come last, since the totals and summary above are
                    // read from it.
                    reportData.set(std::move(record));
                },
            .onFailure =
                [this](const ListFailure& failure) {
                    if (failure.kind == ListFailure::Kind::HttpStatus)
                        AppLogger::e(QStringLiteral("Error fetching GST report: ") + QString::number(failure.statusCode));
                    // A failed first page empties the list and totals; a failed later page keeps
                    // what is already loaded. Either way, no further page is offered afterwards.
                    if (!failure.further) {
                        query.rows.set({});
                        _resetTotals();
                    }
                    query.hasMore.set(false);
                },
            .beforeSend =
                [](int page, const nlohmann::ordered_json& body) {
                    AppLogger::d(QStringLiteral("Fetching GST Report page ") + QString::number(page) + QStringLiteral(" with body: ") +
                                 QString::fromStdString(body.dump()));
                }};
}

// The summary becomes nullopt rather than an empty record, and `reportData` keeps its last value.
void GstReportController::_resetTotals()
{
    totalTaxable.set(0);
    totalCgst.set(0);
    totalSgst.set(0);
    totalIgst.set(0);
    totalGst.set(0);
    netGstPayable.set(0);
    summary.set(std::nullopt);
}

QCoro::Task<void> GstReportController::fetchReport(bool forceRefresh, bool loadMore)
{
    // `forceRefresh` wins when both flags are set, and with neither set the list also reloads.
    if (loadMore && !forceRefresh)
        return query.loadMore();
    return query.reload();
}

QCoro::Task<void> GstReportController::forceRefreshOnOpen()
{
    return fetchReport(true);
}

QCoro::Task<void> GstReportController::applyTypeFilter(QString type)
{
    // The choice is stored as given; typeCode() translates it when the body is built.
    selectedType.set(std::move(type));
    return fetchReport(true);
}

QCoro::Task<void> GstReportController::clearFilters()
{
    // The kind is held here, outside the query, so it is cleared separately and before the reload
    // that reads it.
    selectedType.set(QString());
    return query.resetFilters();
}

void GstReportController::onInit()
{
    bx::startDetached(fetchReport(true), QStringLiteral("GST report"));
}

void GstReportController::onClose()
{
    query.reset();
}
