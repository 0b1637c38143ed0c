#pragma once
// The cash book or bank book page ("/cashReport", "/bankReport"): receipts and payments of one
// account kind with their three totals and two charts; a voucher with an invoice PDF can show
// it (in place on a wide window) and share it on WhatsApp.

#include "app/models/entity/cash_bank_report_entity.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class BookReportLayout;
class CashBankReportController;
struct BookHeaderState;
struct PdfRecord;
struct ReportAction;

class CashBankReportScreen : public QWidget {
    Q_OBJECT
public:
    // `reportType` "cash" or "bank".
    explicit CashBankReportScreen(QString title, QString reportType, QWidget* parent = nullptr);

    CashBankReportController* controller() const { return m_controller; }
    BookReportLayout* frame() const { return m_frame; }
    const QString& title() const { return m_title; }

    // Red-orange for a type that holds "payment" in any case, else green.
    static QColor kindColor(const CashBankReportData& row);
    // The party's name, or "".
    static QString partyName(const CashBankReportData& row);
    // "123 (2024-01-05)", "123", or "-".
    static QString chequeText(const CashBankReportData& row);
    // The least width of the "Cheque/DD" column: a dated cheque is never cut.
    static int chequeColumnWidth();
    // What the WhatsApp share reads of a row: the opposite account's mobile and country code
    // ("" when absent), the voucher number and the account's name.
    static PdfRecord shareRecordFor(const CashBankReportData& row);
    // The totals cards and the charts as the controller stands.
    static BookHeaderState _buildCashBankCharts(const CashBankReportController& c);

    // The narrow card of a row.
    GenericAccountMobileCard::Props _buildMobileCard(const CashBankReportData& row);
    QList<WebTableColumn<CashBankReportData>> _getWebColumns();
    // The row's actions menu; nullptr for a voucher without an invoice.
    QWidget* _buildActions(const CashBankReportData& row);
    // "View PDF" then "Share via WhatsApp".
    QList<ReportAction> actionsFor(const CashBankReportData& row);
    // The sheet of a row with an invoice PDF; nothing for any other row.
    void _showActionMenu(const CashBankReportData& row);
    void _handlePdfView(const QString& url);

private:
    QWidget* buildCards();

    CashBankReportController* m_controller;
    BookReportLayout* m_frame = nullptr;
    QString m_title;
    class QObject* m_model = nullptr;
    QPointer<QWidget> m_cardMenu;
};
