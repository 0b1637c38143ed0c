#pragma once
// The payable or receivable report page ("/payableReport", "/receivableReport"): the parties
// with their opening balance, debit, credit and the amount owed, the report's total, the five
// largest balances as charts, and each party's ledger a click away.

#include "app/models/entity/payable_receivable_report_entity.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/screen/account/report/payable_receivable/payable_receivable_report_controller.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/screen/report/widgets/report_summary_header.h"

#include <QPointer>
#include <QWidget>

class BookReportLayout;
class CardListView;

class PayableReceivableReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit PayableReceivableReportScreen(ReportBalanceType reportType, QWidget* parent = nullptr);

    static QString titleFor(ReportBalanceType type);      // "Payable Report"
    static QString totalLabelFor(ReportBalanceType type); // "Total Payable"
    static QString amountLabelFor(ReportBalanceType type); // "Payable"

    PayableReceivableReportController* controller() const { return m_controller; }
    BookReportLayout* frame() const { return m_frame; }

    QList<WebTableColumn<PayableReceivableReportData>> _getWebColumns();
    GenericAccountMobileCard::Props _buildMobileCard(const PayableReceivableReportData& row);
    // The total card and the two charts of the five largest balances.
    static SummaryHeaderState _buildPayableReceivableCharts(const PayableReceivableReportController& c, bool wide);
    // The party's ledger; a row without an id opens nothing.
    void _viewLedger(const PayableReceivableReportData& row);

private:
    CardListView* buildCards();

    PayableReceivableReportController* m_controller;
    ReportBalanceType m_type;
    BookReportLayout* m_frame = nullptr;
    QObject* m_model = nullptr;
    QPointer<QWidget> m_cardMenu;
};
