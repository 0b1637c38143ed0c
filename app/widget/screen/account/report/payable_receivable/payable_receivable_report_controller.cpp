/*
 * Feeds both balance reports from one class: the report type picks the endpoint, the amount field
 * of a row and the total. config() hands the query closures that build the request, read the rows
 * and react to the outcome; the query keeps the rows and paging state, while this class keeps the
 * total beside them. onInit starts page 1 as a detached task, fetchReport chooses between a reload
 * and the next page, and onClose resets the query.
 */
#include "app/widget/screen/account/report/payable_receivable/payable_receivable_report_controller.h"

#include "app/models/json/success_flag.h"
#include "app/core/logger_helper.h"
#include "app/core/round2.h"
#include "platform/state/async.h"

#include <simdjson.h>

namespace {

// Each route is paired with the tag its controller is registered under, so these texts must stay
// equal to those of routeFor and tagFor. The second registration runs only if the first returns
// true.
const bool kPayableReceivableRoutes =
    ReportForceRefreshHelper::registerRoute<PayableReceivableReportController>(QStringLiteral("/payableReport"), QStringLiteral("payable_report")) &&
    ReportForceRefreshHelper::registerRoute<PayableReceivableReportController>(QStringLiteral("/receivableReport"), QStringLiteral("receivable_report"));

} // namespace

QString reportBalanceTypeText(ReportBalanceType type)
{
    return type == ReportBalanceType::payable ? QStringLiteral("ReportBalanceType.payable") : QStringLiteral("ReportBalanceType.receivable");
}

PayableReceivableReportController::PayableReceivableReportController(ReportBalanceType type, QObject* parent)
    : QObject(parent), ReportQuery<PayableReceivableReportData>(this, config()), reportType(type)
{
}

ListQuery<PayableReceivableReportData>::Config PayableReceivableReportController::config()
{
    using Query = ListQuery<PayableReceivableReportData>;
    // The lambdas read the report type when they run, after construction.
    return {.endpoint = [this] { return endpoint(); },
            .body =
                [](const Query& q, int page) {
                    nlohmann::ordered_json body = {{"page", page}};
                    report_detail::putSearchAndDates(body, q);
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) {
                // A reply without data counts as no rows.
                return PayableReceivableReportEntity::fromJson(reply).data.value_or(QList<PayableReceivableReportData>());
            },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOrTextOne),
            .errorTextNow = [this] { return QStringLiteral("Exception fetching ") + reportBalanceTypeText(reportType) + QStringLiteral(" report data: "); },
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    // Further pages leave the total of page 1 standing. The status test is
                    // narrower than the one for the rows, taking the number 1 and not its text
                    // form.
                    if (further || !bx::json::statusHolds(reply, bx::json::SuccessRule::NumberOne))
                        return;
                    const PayableReceivableReportEntity record = PayableReceivableReportEntity::fromJson(reply);
                    const bx::json::AnyValue& total = reportType == ReportBalanceType::payable ? record.totalPayable : record.totalReceivable;
                    totalAmount.set(report_detail::twoDecimalText(total));
                },
            .onFailure =
                [this](const ListFailure& failure) {
                    if (failure.kind == ListFailure::Kind::HttpStatus)
                        AppLogger::e(QStringLiteral("Error fetching ") + reportBalanceTypeText(reportType) + QStringLiteral(" report data: ") +
                                     QString::number(failure.statusCode));
                    // A failed first page clears rows and total together, so no total stands above
                    // an empty list. A failed further page keeps what is loaded; either failure
                    // ends paging.
                    if (!failure.further) {
                        query.rows.set({});
                        totalAmount.set(QStringLiteral("0.00"));
                    }
                    query.hasMore.set(false);
                }};
}

QString PayableReceivableReportController::tagFor(ReportBalanceType type)
{
    return type == ReportBalanceType::payable ? QStringLiteral("payable_report") : QStringLiteral("receivable_report");
}

QString PayableReceivableReportController::routeFor(ReportBalanceType type)
{
    return type == ReportBalanceType::payable ? QStringLiteral("/payableReport") : QStringLiteral("/receivableReport");
}

QString PayableReceivableReportController::endpoint() const
{
    // The tag doubles as the endpoint, so changing a tag also changes what is requested.
    return tagFor(reportType);
}

double PayableReceivableReportController::amountOf(const PayableReceivableReportData& row) const
{
    return report_detail::amountOrZero(reportType == ReportBalanceType::payable ? row.payableAmount : row.receivableAmount);
}

QCoro::Task<void> PayableReceivableReportController::fetchReport(bool refresh, bool silent)
{
    // silent matters only for a refresh: fetchReport(false, true) loads the next page just like
    // fetchReport(false).
    if (!refresh)
        return query.loadMore();
    return silent ? query.reloadSilently() : query.reload();
}

QCoro::Task<void> PayableReceivableReportController::forceRefreshOnOpen()
{
    return fetchReport(true);
}

void PayableReceivableReportController::onInit()
{
    bx::startDetached(fetchReport(true), QStringLiteral("payable or receivable report"));
}

void PayableReceivableReportController::onClose()
{
    query.reset();
}
