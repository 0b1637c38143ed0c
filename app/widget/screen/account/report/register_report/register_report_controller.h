#pragma once
// One register report (sales, purchase or a credit or debit note register): its bills page by
// page with the period's five totals. Its page registers it under RegisterTypes::tag.

#include "app/models/entity/register_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/register_report/register_type.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>

class RegisterReportController : public QObject, public ForceRefreshOnOpen, public ReportQuery<RegisterReportData> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Kept with its filters when its page closes; a reopened page reloads page 1.
    static constexpr bool kPermanent = true;

    explicit RegisterReportController(RegisterType registerType, QObject* parent = nullptr);

    const RegisterType registerType;
    bx::Rx<QList<RegisterReportData>>& reportList = query.rows;
    bx::Rx<bool> isFilterPanelOpen{false};
    bx::Rx<double> totalTaxableAmount{0};
    bx::Rx<double> totalStateTaxAmount{0};
    bx::Rx<double> totalCentralTaxAmount{0};
    bx::Rx<double> totalIntegratedTaxAmount{0};
    bx::Rx<double> totalBillAmount{0};

    static QString formatDate(QDate date);

    // `forceRefresh`: page 1; `loadMore`: the next page, appended.
    QCoro::Task<void> fetchReport(bool forceRefresh = false, bool loadMore = false);
    QCoro::Task<void> forceRefreshOnOpen() override;

    void onInit();
    void onClose();

private:
    ListQuery<RegisterReportData>::Config config();
    void zeroTotals();
};
