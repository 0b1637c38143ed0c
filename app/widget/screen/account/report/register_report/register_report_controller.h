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

    explicit RegisterReportController(RegisterType reportType, QObject* parent = nullptr);

    const RegisterType reportType;
    // The bills loaded so far, in reply order.
    bx::Rx<QList<RegisterReportData>>& items = query.rows;
    // The desktop's filter panel beside the table.
    bx::Rx<bool> showFilterPanel{false};
    bx::Rx<double> totalTaxableAmount{0};
    bx::Rx<double> totalStateTaxAmount{0};
    bx::Rx<double> totalCentralTaxAmount{0};
    bx::Rx<double> totalIntegratedTaxAmount{0};
    bx::Rx<double> totalBillAmount{0};

    static QString formatDate(QDate date);

    // `forceRefresh`: page 1; `loadMore`: the next page, appended.
    QCoro::Task<void> fetchReport(bool forceRefresh = false, bool loadMore = false);
    QCoro::Task<void> forceRefreshOnOpen() override;

    // The registers' own presets, on calendar days counted back from today: "Last 7 Days" is
    // today and the seven before, "This Month" the first of the month to today. Each stores the
    // label first, then the range, and reloads page 1.
    QCoro::Task<void> setPresetToday();
    QCoro::Task<void> setPresetYesterday();
    QCoro::Task<void> setPresetLast7Days();
    QCoro::Task<void> setPresetLast30Days();
    QCoro::Task<void> setPresetThisMonth();
    QCoro::Task<void> setPresetLastMonth();
    // One of the six by its label; any other label does nothing.
    QCoro::Task<void> setPreset(QString label);
    // The range of a preset label on `today`; none for another label.
    static std::optional<std::pair<QDate, QDate>> presetRange(const QString& label, QDate today);

    void onInit();
    // Cancels a pending search and forgets the pages.
    void onClose();

private:
    ListQuery<RegisterReportData>::Config config();
    void zeroTotals();
    QCoro::Task<void> applyPreset(const QString& label);
};
