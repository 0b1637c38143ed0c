/*
 * Serves the register types from one controller class, with endpoint, route and tag looked up in
 * RegisterTypes. config() supplies the query's closures, which build the request from the filters,
 * parse the bills and copy the five totals of page 1 into fields of this class. Date presets write
 * the label and both dates into the query and then reload. Rows and paging live in the query; the
 * totals live here and are zeroed when a first page fails.
 */
#include "app/widget/screen/account/report/register_report/register_report_controller.h"

#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"

#include <simdjson.h>

namespace {

// The loop runs during static initialisation; the returned true only gives the constant a value
// and does not report whether the registrations succeeded.
const bool kRegisterRoutes = [] {
    for (RegisterType type : RegisterTypes::all())
        ReportForceRefreshHelper::registerRoute<RegisterReportController>(RegisterTypes::route(type), RegisterTypes::tag(type));
    return true;
}();

} // namespace

RegisterReportController::RegisterReportController(RegisterType type, QObject* parent)
    : QObject(parent), ReportQuery<RegisterReportData>(this, config()), reportType(type)
{
}

QString RegisterReportController::formatDate(QDate date)
{
    return DatePresetHelper::formatDate(date);
}

ListQuery<RegisterReportData>::Config RegisterReportController::config()
{
    using Query = ListQuery<RegisterReportData>;
    // config() runs while the base classes are being constructed, before reportType is set, so the
    // endpoint is looked up through this at request time and the type must not be read here
    // directly.
    return {.endpoint = [this] { return RegisterTypes::endpoint(reportType); },
            .body =
                [](const Query& q, int page) {
                    nlohmann::ordered_json body = {{"page", page}};
                    // Filters that are not set leave their key out of the body instead of sending
                    // an empty value.
                    if (const auto s = q.searchOrNone())
                        body["search"] = s->toStdString();
                    if (const auto d = q.startDate.peek())
                        body["start_date"] = formatDate(*d).toStdString();
                    if (const auto d = q.endDate.peek())
                        body["end_date"] = formatDate(*d).toStdString();
                    return body;
                },
            .rows =
                [](const simdjson::dom::element& reply) { return RegisterReportEntity::fromJson(reply).data.value_or(QList<RegisterReportData>()); },
            // Paging ends with the first page that brings no bill.
            .hasMore = [](const ListEnvelope&, int, qsizetype count) { return count > 0; },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOrTextOne),
            .errorText = QStringLiteral("Error fetching register report: "),
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    // Totals are read from page 1 alone, so loading more bills leaves them
                    // standing.
                    if (further || !bx::json::statusHolds(reply, bx::json::SuccessRule::NumberOne))
                        return;
                    const RegisterReportEntity record = RegisterReportEntity::fromJson(reply);
                    totalTaxableAmount.set(report_detail::amountOrZero(record.totalTaxableAmount));
                    totalStateTaxAmount.set(report_detail::amountOrZero(record.totalStateTaxAmount));
                    totalCentralTaxAmount.set(report_detail::amountOrZero(record.totalCentralTaxAmount));
                    totalIntegratedTaxAmount.set(report_detail::amountOrZero(record.totalIntegratedTaxAmount));
                    totalBillAmount.set(report_detail::amountOrZero(record.totalBillAmount));
                },
            .onFailure =
                [this](const ListFailure& failure) {
                    // An empty register never shows the totals of an earlier one, whatever failed.
                    if (!failure.further) {
                        query.rows.set({});
                        zeroTotals();
                    }
                    // A failure that threw leaves hasMore as it was; the other kinds end paging.
                    if (failure.kind != ListFailure::Kind::Threw)
                        query.hasMore.set(false);
                }};
}

void RegisterReportController::zeroTotals()
{
    // These are the same five totals onReply fills; one added there needs a line here too, or it
    // would survive a failed first page.
    totalTaxableAmount.set(0);
    totalStateTaxAmount.set(0);
    totalCentralTaxAmount.set(0);
    totalIntegratedTaxAmount.set(0);
    totalBillAmount.set(0);
}

QCoro::Task<void> RegisterReportController::fetchReport(bool forceRefresh, bool loadMore)
{
    // Only loadMore without forceRefresh asks for the next page. fetchReport(false, false) and
    // fetchReport(true, true) both reload.
    if (loadMore && !forceRefresh)
        return query.loadMore();
    return query.reload();
}

QCoro::Task<void> RegisterReportController::forceRefreshOnOpen()
{
    return fetchReport(true);
}

// Turns a label into its first and last day, or nothing for an unknown label. With today 15 March
// 2024, last7Days gives 8 to 15 March and last30Days 14 February to 15 March.
std::optional<std::pair<QDate, QDate>> RegisterReportController::presetRange(const QString& label, QDate today)
{
    if (label == DatePresets::today)
        return std::pair{today, today};
    if (label == DatePresets::yesterday)
        return std::pair{today.addDays(-1), today.addDays(-1)};
    if (label == DatePresets::last7Days)
        return std::pair{today.addDays(-7), today};
    if (label == DatePresets::last30Days)
        return std::pair{today.addDays(-30), today};
    if (label == DatePresets::thisMonth)
        return std::pair{QDate(today.year(), today.month(), 1), today};
    if (label == DatePresets::lastMonth) {
        // Starting from the 1st makes the step back land on a 1st, also across a year: 15 January
        // 2024 gives 1 December 2023, and adding 31 - 1 days gives 31 December.
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
        return std::pair{first, first.addDays(first.daysInMonth() - 1)};
    }
    return std::nullopt;
}

QCoro::Task<void> RegisterReportController::applyPreset(const QString& label)
{
    const auto range = presetRange(label, DatePresetHelper::currentDate());
    if (!range)
        return bx::finishedTask();
    // Label and dates are set before the reload, since the request body reads the dates when it is
    // built.
    query.preset.set(label);
    query.startDate.set(range->first);
    query.endDate.set(range->second);
    return fetchReport(true);
}

QCoro::Task<void> RegisterReportController::setPresetToday() { return applyPreset(DatePresets::today); }
QCoro::Task<void> RegisterReportController::setPresetYesterday() { return applyPreset(DatePresets::yesterday); }
QCoro::Task<void> RegisterReportController::setPresetLast7Days() { return applyPreset(DatePresets::last7Days); }
QCoro::Task<void> RegisterReportController::setPresetLast30Days() { return applyPreset(DatePresets::last30Days); }
QCoro::Task<void> RegisterReportController::setPresetThisMonth() { return applyPreset(DatePresets::thisMonth); }
QCoro::Task<void> RegisterReportController::setPresetLastMonth() { return applyPreset(DatePresets::lastMonth); }

QCoro::Task<void> RegisterReportController::setPreset(QString label)
{
    return applyPreset(label);
}

void RegisterReportController::onInit()
{
    bx::startDetached(fetchReport(true), QStringLiteral("register report"));
}

void RegisterReportController::onClose()
{
    query.reset();
}
