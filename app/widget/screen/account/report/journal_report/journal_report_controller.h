#pragma once
// The journal: journal vouchers page by page with the debit and credit totals. Registered
// untagged; its page reloads it each time it opens.

#include "app/models/entity/journal_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QObject>

class JournalReportController : public QObject, public ForceRefreshOnOpen, public ReportQuery<JournalReportData> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Kept with its filters when its page closes; a reopened page reloads page 1.
    static constexpr bool kPermanent = true;

    explicit JournalReportController(QObject* parent = nullptr);

    bx::Rx<QList<JournalReportData>>& reportList = query.rows;
    // Two decimals, "0.00" when absent.
    bx::Rx<QString> totalDebit{QStringLiteral("0.00")};
    bx::Rx<QString> totalCredit{QStringLiteral("0.00")};

    QCoro::Task<void> fetchReport(bool refresh, bool silent = false);
    QCoro::Task<void> forceRefreshOnOpen() override;

private:
    ListQuery<JournalReportData>::Config config();
};
