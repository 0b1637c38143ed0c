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

    // The vouchers loaded so far, in reply order.
    bx::Rx<QList<JournalReportData>>& items = query.rows;
    // Two decimals, "0.00" when absent.
    bx::Rx<QString> totalDebit{QStringLiteral("0.00")};
    bx::Rx<QString> totalCredit{QStringLiteral("0.00")};

    QCoro::Task<void> fetchReport(bool refresh, bool silent = false);
    QCoro::Task<void> forceRefreshOnOpen() override;
    // Cancels a pending search and forgets the pages.
    void onClose();

    // A voucher's debit and credit and what sets them apart, compared in whole paise: 2.00
    // against 2.01 is off by one paisa, 100.00 against 100.004 balances.
    struct Balance {
        double debit = 0;
        double credit = 0;
        qint64 differencePaise = 0; // |debit - credit| in paise
        bool balanced() const { return differencePaise == 0; }
        double difference() const { return double(differencePaise) / 100.0; }
    };
    static Balance balanceOf(const bx::json::AnyValue& debit, const bx::json::AnyValue& credit);
    static Balance balanceOf(double debit, double credit);
    static Balance balanceOf(const JournalReportData& voucher);
    // The report's: the two totals as the page shows them.
    Balance reportBalance() const;
    // The named lines' accounts in order, blanks left out.
    static QStringList accountNames(const JournalReportData& voucher);
    // "A, B +2 more"; "-" when no line is named.
    static QString accountsText(const JournalReportData& voucher);

private:
    ListQuery<JournalReportData>::Config config();
};
