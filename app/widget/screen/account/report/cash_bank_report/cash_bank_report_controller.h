#pragma once
// The cash book and the bank book: one controller class, its book fixed at construction. Its
// page registers it under "cash_report" or "bank_report", which the desktop's report refresher
// looks for when the page opens again.

#include "app/models/entity/cash_bank_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QObject>

class CashBankReportController : public QObject, public ForceRefreshOnOpen, public ReportQuery<CashBankReportData> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Kept with its filters when its page closes; a reopened page reloads page 1.
    static constexpr bool kPermanent = true;

    // "cash" asks the cash book; any other text the bank book.
    explicit CashBankReportController(QString reportType, QObject* parent = nullptr);

    const QString reportType;
    // The vouchers loaded so far, in reply order.
    bx::Rx<QList<CashBankReportData>>& items = query.rows;
    // The first page's totals as the server wrote them, "0" when absent.
    bx::Rx<QString> totalAmount{QStringLiteral("0")};
    bx::Rx<QString> totalReceipted{QStringLiteral("0")};
    bx::Rx<QString> totalPayment{QStringLiteral("0")};

    QString endpoint() const;
    // `refresh`: page 1 (`silent`: the rows stay shown until the reply); otherwise the next page.
    QCoro::Task<void> fetchReport(bool refresh, bool silent = false);
    QCoro::Task<void> forceRefreshOnOpen() override;

    void onInit();
    // Cancels a pending search and forgets the pages.
    void onClose();

    // The tag its page registers it under.
    static QString tagFor(const QString& reportType);

private:
    ListQuery<CashBankReportData>::Config config();
};
