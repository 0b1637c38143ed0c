/*
 * Loads one book's vouchers page by page, together with the book's totals, and publishes both as
 * reactive values for a screen to read. config() hands the query its endpoint, request body, row
 * parser and handlers, and fetchReport then chooses between reloading from page 1 and asking for
 * the next page. The rows live in the query, while the totals live here and change only through
 * the reply and failure handlers.
 */
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"

#include "app/models/json/success_flag.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"

#include <simdjson.h>

namespace {

// The tags given here must equal what tagFor builds, such as "cash" giving "cash_report", or a
// lookup by tag would miss the controller.
const bool kCashBankReportRoutes =
    ReportForceRefreshHelper::registerRoute<CashBankReportController>(QStringLiteral("/cashReport"), QStringLiteral("cash_report")) &&
    ReportForceRefreshHelper::registerRoute<CashBankReportController>(QStringLiteral("/bankReport"), QStringLiteral("bank_report"));

} // namespace

// config() runs while the bases are being built, before reportType and the totals exist, so it may
// capture this but must not read those members itself.
CashBankReportController::CashBankReportController(QString type, QObject* parent)
    : QObject(parent), ReportQuery<CashBankReportData>(this, config()), reportType(std::move(type))
{
}

ListQuery<CashBankReportData>::Config CashBankReportController::config()
{
    using Query = ListQuery<CashBankReportData>;
    // The lambdas read the book type when they run, after construction.
    return {.endpoint = [this] { return endpoint(); },
            .body =
                [](const Query& q, int page) {
                    nlohmann::ordered_json body = {{"page", page}};
                    report_detail::putSearchAndDates(body, q);
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return CashBankReportEntity::fromJson(reply).data.value_or(QList<CashBankReportData>()); },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOrTextOne),
            .errorText = QStringLiteral("Exception fetching report data: "),
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    // Later pages leave the totals alone. The status rule here also differs from
                    // the one in accepts, so accepted rows do not by themselves mean new totals.
                    if (further || !bx::json::statusHolds(reply, bx::json::SuccessRule::NumberOne))
                        return;
                    const CashBankReportEntity record = CashBankReportEntity::fromJson(reply);
                    totalAmount.set(report_detail::plainAmountText(record.totalAmount));
                    totalReceipted.set(report_detail::plainAmountText(record.totalReceipted));
                    totalPayment.set(report_detail::plainAmountText(record.totalPayment));
                },
            .onFailure =
                [this](const ListFailure& failure) {
                    if (failure.kind == ListFailure::Kind::HttpStatus)
                        AppLogger::e(QStringLiteral("Error fetching report data: ") + QString::number(failure.statusCode));
                    // Only a failed first page clears the list and totals; a failed later page
                    // keeps what is already shown.
                    if (!failure.further) {
                        query.rows.set({});
                        totalAmount.set(QStringLiteral("0"));
                        totalReceipted.set(QStringLiteral("0"));
                        totalPayment.set(QStringLiteral("0"));
                    }
                    query.hasMore.set(false);
                }};
}

QString CashBankReportController::tagFor(const QString& type)
{
    return type + QStringLiteral("_report");
}

QString CashBankReportController::endpoint() const
{
    return reportType == QLatin1String("cash") ? QStringLiteral("cash_report") : QStringLiteral("bank_report");
}

QCoro::Task<void> CashBankReportController::fetchReport(bool refresh, bool silent)
{
    // silent has no effect on this path.
    if (!refresh)
        return query.loadMore();
    return silent ? query.reloadSilently() : query.reload();
}

QCoro::Task<void> CashBankReportController::forceRefreshOnOpen()
{
    return fetchReport(true);
}

void CashBankReportController::onInit()
{
    bx::startDetached(fetchReport(true), QStringLiteral("cash or bank report"));
}

void CashBankReportController::onClose()
{
    query.reset();
}
