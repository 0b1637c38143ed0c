#pragma once
// What the accounting report controllers share: one list query per report with the names the
// report screens read, the filter operations that end in a reload, and the readers of the
// reply's amounts.
//
//   class CashBankReportController : public QObject, public ForceRefreshOnOpen, public ReportQuery<CashBankReportData> {
//       ...
//       bx::Rx<QList<CashBankReportData>>& reportList = query.rows;
//   };
//
// Every report loads one first page at a time: a filter changed while a page loads is applied
// when that load lands (its reply is then dropped and page 1 asked again), never lost.

#include "app/controllers/list_query.h"
#include "app/models/json/any_value.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

namespace report_detail {
// The number an amount reads as: a JSON number, or a text that reads as one (commas and blanks
// dropped); none otherwise.
std::optional<double> amountOf(const bx::json::AnyValue& value);
// The amount's own text ("1500", "1500.5"), or "0" when there is none.
QString plainAmountText(const bx::json::AnyValue& value);
// The amount with two decimals, halves away from zero ("0.13" for 0.125), or "0.00".
QString twoDecimalText(const bx::json::AnyValue& value);
// The amount, or 0.
double amountOrZero(const bx::json::AnyValue& value);
// `search`, `start_date`, `end_date` into `body`, each only when the query holds it.
template <class Row>
void putSearchAndDates(nlohmann::ordered_json& body, const ListQuery<Row>& q)
{
    if (const auto s = q.searchOrNone())
        body["search"] = s->toStdString();
    if (const auto d = q.startDateText())
        body["start_date"] = d->toStdString();
    if (const auto d = q.endDateText())
        body["end_date"] = d->toStdString();
}
} // namespace report_detail

template <class Row>
class ReportQuery {
public:
    static constexpr int kSearchDebounceMs = 500;

    ReportQuery(QObject* owner, typename ListQuery<Row>::Config config) : query(owner, withDefaults(std::move(config))) {}

    ListQuery<Row> query;
    // The names the report screens read, on the query's own fields.
    bx::Rx<bool>& isLoading = query.isLoading;
    bx::Rx<bool>& isLoadingMore = query.isLoadingMore;
    bx::Rx<bool>& hasMore = query.hasMore;
    bx::Rx<int>& currentPage = query.page; // the page last shown
    bx::Rx<std::optional<QDate>>& startDate = query.startDate;
    bx::Rx<std::optional<QDate>>& endDate = query.endDate;
    bx::Rx<QString>& selectedPresetLabel = query.preset;
    bx::Rx<QString>& searchText = query.searchText;

    // The search box: page 1 again once typing pauses for kSearchDebounceMs.
    void search(const QString& text) { query.search(text); }
    void onSearchChanged(const QString& text) { query.search(text); }
    QCoro::Task<void> setPresetToday() { return query.setPreset(DatePresets::today); }
    QCoro::Task<void> setPresetYesterday() { return query.setPreset(DatePresets::yesterday); }
    QCoro::Task<void> setPresetLast7Days() { return query.setPreset(DatePresets::last7Days); }
    QCoro::Task<void> setPresetLast30Days() { return query.setPreset(DatePresets::last30Days); }
    QCoro::Task<void> setPresetThisMonth() { return query.setPreset(DatePresets::thisMonth); }
    QCoro::Task<void> setPresetLastMonth() { return query.setPreset(DatePresets::lastMonth); }
    // A preset by its menu label ("Custom Range" keeps the stored range).
    QCoro::Task<void> setPreset(QString label) { return query.setPreset(std::move(label)); }
    QCoro::Task<void> setCustomRange(QDate start, QDate end) { return query.setRange(start, end); }
    QCoro::Task<void> clearDateFilter() { return query.clearRange(); }
    QCoro::Task<void> refreshList() { return query.reload(); }
    // The next page when there is one and no page loads.
    QCoro::Task<void> loadMore() { return query.loadMore(); }

protected:
    static typename ListQuery<Row>::Config withDefaults(typename ListQuery<Row>::Config config)
    {
        config.oneAtATime = true;
        config.clearAlwaysReloads = true;
        if (config.debounceMs == 0)
            config.debounceMs = kSearchDebounceMs;
        return config;
    }
};
