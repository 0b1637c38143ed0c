#pragma once
// One final account (the balance sheet, the trading or the profit and loss account) of a
// period: the server's closing statement, its two sides of groups and the filters it was asked
// with. Its page registers it under the report's endpoint name.

#include "app/models/entity/final_account_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QObject>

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

    QString endpoint() const { return finalAccountReportEndpoint(reportType); }
    QString title() const { return finalAccountReportTitle(reportType); }
    // The sides of `reportData` by the report type; empty without one.
    QList<FinalAccountGroup> rawLeftGroups() const;
    QList<FinalAccountGroup> rawRightGroups() const;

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
