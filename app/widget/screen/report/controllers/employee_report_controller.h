#pragma once
// The state of the employee report, registered under the tag "employee_report": one row per
// employee with attendance, jobs, collection, commission and deliveries over a period, the
// period's totals, the filters and the paging (one ListQuery).
//
//   auto* c = bx::screenController<EmployeeReportController>();   // via the route's binding
//   c->onSearchChanged("ravi");                                    // page 1 at once
//   c->setPresetLast7Days();                                       // the range, then page 1
//
// An employee login is locked to its own id: it never loads the employee list, sends its own id
// on every request, and sends nothing while that id is unknown. One first page runs at a time;
// a filter changed meanwhile is loaded when that page lands.

#include "app/controllers/list_query.h"
#include "app/models/entity/employee_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "platform/state/registry.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class EmployeeReportController : public QObject, public ForceRefreshOnOpen {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Kept with its filters when its page closes; a reopened page reloads page 1.
    static constexpr bool kPermanent = true;
    static constexpr int kSessionEndStep = 125;
    static inline const QString kTag = QStringLiteral("employee_report");
    static inline const QString kAllEmployees = QStringLiteral("All Employees");
    static constexpr int kPageSize = 10;

    explicit EmployeeReportController(QObject* parent = nullptr);
    ~EmployeeReportController() override;

    // The type filter's labels in order, and the value each sends ("" for "All").
    static QStringList typeLabels();
    static QString typeValueFor(const QString& label);
    // The label whose value is `value`, else "All".
    static QString typeLabelFor(const QString& value);

    ListQuery<EmployeeReportData> query;
    bx::Rx<bool>& isLoading = query.isLoading;
    bx::Rx<bool>& isLoadingMore = query.isLoadingMore;
    bx::Rx<int>& currentPage = query.page; // the page last shown
    bx::Rx<bool>& hasMore = query.hasMore;
    bx::Rx<QList<EmployeeReportData>>& rows = query.rows;
    bx::Rx<QString>& searchText = query.searchText;
    bx::Rx<std::optional<QDate>>& startDate = query.startDate;
    bx::Rx<std::optional<QDate>>& endDate = query.endDate;
    bx::Rx<QString>& selectedPresetLabel = query.preset;

    bx::Rx<std::optional<EmployeeReportSummary>> summary;
    bx::Rx<QString> selectedEmployeeId;
    bx::Rx<QString> selectedType;
    bx::Rx<bool> showFilterPanel{false};
    bx::Rx<QStringList> selectedEmployeeNames;
    bx::Rx<QStringList> selectedTypeLabels{QStringList{QStringLiteral("All")}};
    // Each with "id" and "name"; the first is "All Employees" with an empty id.
    bx::Rx<QList<QVariantMap>> employeeDropdownList;
    bx::Rx<bool> isEmployeeUser{false};
    bx::Rx<QString> employeeProfileId;
    // The first load after creation has ended, however it ended.
    bool isInitialized = false;

    void onInit();
    void onSessionEnd(bx::SessionEndReason) { bx::remove<EmployeeReportController>(kTag, true); }

    QCoro::Task<void> _checkEmployeeRoleAndInit();
    QCoro::Task<void> fetchReport(bool forceRefresh = false, bool loadMore = false);
    QCoro::Task<void> fetchEmployeeDropdownList();
    QCoro::Task<void> loadMore();
    void onSearchChanged(const QString& text);
    void setPresetToday();
    void setPresetYesterday();
    void setPresetLast7Days();
    void setPresetLast30Days();
    void setPresetThisMonth();
    void setPresetLastMonth();
    void setCustomRange(QDate start, QDate end);
    // A preset by its label; any other label changes nothing.
    void setPreset(const QString& label);
    void clearDateFilter();
    void clearFilters();
    QCoro::Task<void> refreshReport();
    QCoro::Task<void> forceRefreshOnOpen() override;

    // The body of page `page` as it would be sent now.
    nlohmann::ordered_json bodyFor(int page) const;
    // Whether a load may be sent now: the login type is known, and an employee's own id too.
    bool canLoad() const;

private:
    ListQuery<EmployeeReportData>::Config config();

    bool m_roleKnown = false;
    bool m_emptyFurtherPage = false;
};
