#pragma once
// One final account (the balance sheet, the trading or the profit and loss account) of a
// period: the server's closing statement, its two sides of groups and the filters it was asked
// with. Its page registers it under the report's endpoint name.

#include "app/models/entity/final_account_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>

#include <optional>

class FinalAccountReportController : public QObject, public ForceRefreshOnOpen, public ReportQuery<FinalAccountGroup> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Kept with its filters when its page closes; a reopened page loads again.
    static constexpr bool kPermanent = true;

    explicit FinalAccountReportController(FinalAccountReportType reportType, QObject* parent = nullptr);

    const FinalAccountReportType reportType;
    // The last reply that came with HTTP 200, whatever its status.
    bx::Rx<std::optional<FinalAccountReportEntity>> reportData;
    bx::Rx<QList<FinalAccountGroup>> leftGroups;
    bx::Rx<QList<FinalAccountGroup>> rightGroups;
    // A group filter, sent as held (a number or a text) when its text is not empty.
    bx::Rx<bx::json::AnyValue> groupId;
    // Off: groups of 0 without a non-zero account are left out (result lines stay).
    bx::Rx<bool> showZeroBalance{false};
    // The keys of the open groups (see groupKey); kept across loads.
    bx::Rx<QSet<QString>> expandedGroups;
    // The side a narrow window shows: 0 left, 1 right.
    bx::Rx<int> selectedSideTab{0};

    QString endpoint() const { return finalAccountReportEndpoint(reportType); }
    QString title() const { return finalAccountReportTitle(reportType); }
    // The sides of `reportData` by the report type; empty without one.
    QList<FinalAccountGroup> rawLeftGroups() const;
    QList<FinalAccountGroup> rawRightGroups() const;
    // The groups shown of a side, in reply order, by the zero-balance rule.
    QList<FinalAccountGroup> filterGroups(const QList<FinalAccountGroup>& groups) const;
    QList<FinalAccountGroup> filteredLeftGroups() const { return filterGroups(leftGroups()); }
    QList<FinalAccountGroup> filteredRightGroups() const { return filterGroups(rightGroups()); }
    // The server's result and balancing lines ("Net Profit", "Closing Stock", "Difference"...).
    static bool isSystemGroup(const QString& name);
    // "left_0_17": the side word, the group's shown position and its id as sent, else its name.
    static QString groupKey(bool left, int position, const FinalAccountGroup& group);
    // The shown groups' amounts added up and rounded to paise.
    static double sideTotal(const QList<FinalAccountGroup>& groups);
    // The ledger an account opens: its id as a whole number of 1 or more; none otherwise.
    static std::optional<qint64> accountLedgerId(const FinalAccountAccount& account);

    void toggleGroupExpanded(const QString& key);
    // Opens exactly the groups shown on both sides.
    void expandAll();
    void collapseAll();
    // Any of the period, the search and the group narrows the report.
    bool hasActiveFilter() const;

    // Completes when the reply has been applied. A filter changed while one runs is sent with
    // one more load when it ends.
    QCoro::Task<void> fetchReport();
    QCoro::Task<void> refreshReport() { return fetchReport(); }
    QCoro::Task<void> forceRefreshOnOpen() override { return fetchReport(); }
    // Forgets the period, the group, the search and the preset, and loads again.
    QCoro::Task<void> clearFilters();
    QCoro::Task<void> setGroupId(bx::json::AnyValue id);

    void onInit();
    void onClose();

private:
    ListQuery<FinalAccountGroup>::Config config();
};
