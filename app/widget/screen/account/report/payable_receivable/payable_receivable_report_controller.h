#pragma once
// The payable report (parties the business owes) and the receivable report (parties that owe
// it): one controller class, its kind fixed at construction and registered under
// "payable_report" or "receivable_report", which the desktop's report refresher looks for.
//
//   auto* c = bx::screenController<PayableReceivableReportController>(
//       [] { return new PayableReceivableReportController(ReportBalanceType::receivable); }, "receivable_report");
//   c->search("sha");   // page 1 once typing pauses for 500 ms
//
// One first page at a time: a filter changed while a page loads is applied when it lands, and a
// further page whose first page was overtaken is dropped.

#include "app/models/entity/payable_receivable_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

enum class ReportBalanceType { payable, receivable };

// "ReportBalanceType.payable" or "ReportBalanceType.receivable".
QString reportBalanceTypeText(ReportBalanceType type);

class PayableReceivableReportController : public QObject, public ForceRefreshOnOpen, public ReportQuery<PayableReceivableReportData> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Kept with its filters when its page closes; a reopened page reloads page 1.
    static constexpr bool kPermanent = true;

    explicit PayableReceivableReportController(ReportBalanceType reportType, QObject* parent = nullptr);

    const ReportBalanceType reportType;
    // The parties loaded so far, in reply order.
    bx::Rx<QList<PayableReceivableReportData>>& rows = query.rows;
    // The first page's total with two decimals; "0.00" when absent or after a failed first page.
    bx::Rx<QString> totalAmount{QStringLiteral("0.00")};

    static QString tagFor(ReportBalanceType type);
    static QString routeFor(ReportBalanceType type);
    QString endpoint() const;
    // The amount of a row in this report: `payable_amount` or `receivable_amount`, 0 when absent.
    double amountOf(const PayableReceivableReportData& row) const;

    // `refresh`: page 1 (`silent`: the rows stay shown until the reply); otherwise the next page.
    QCoro::Task<void> fetchReport(bool refresh, bool silent = false);
    QCoro::Task<void> forceRefreshOnOpen() override;

    void onInit();
    // Cancels a pending search and forgets the pages.
    void onClose();

private:
    ListQuery<PayableReceivableReportData>::Config config();
};
