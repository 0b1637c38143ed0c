#pragma once
// The cash book or bank book page ("/cashReport", "/bankReport"); a voucher with an invoice
// PDF can show it in place and share it on WhatsApp.

#include "app/models/entity/cash_bank_report_entity.h"

#include <QWidget>

class CashBankReportController;
class ReportPageFrame;
struct PdfRecord;
struct ReportAction;

class CashBankReportScreen : public QWidget {
    Q_OBJECT
public:
    // `reportType` "cash" or "bank".
    explicit CashBankReportScreen(QString reportType, QString title, QWidget* parent = nullptr);

    CashBankReportController* controller() const { return m_controller; }
    ReportPageFrame* frame() const { return m_frame; }
    const QString& title() const { return m_title; }

    // What the WhatsApp share reads of a row: the opposite account's mobile and country code
    // ("" when absent), the voucher number and the account's name.
    static PdfRecord shareRecordFor(const CashBankReportData& row);
    // "View PDF" then "Share via WhatsApp".
    QList<ReportAction> actionsFor(const CashBankReportData& row);
    // The sheet of a row with an invoice PDF; nothing for any other row.
    void _showActionMenu(const CashBankReportData& row);
    void _handlePdfView(const QString& url);

private:
    void tapped(const CashBankReportData& row);

    CashBankReportController* m_controller;
    ReportPageFrame* m_frame;
    QString m_title;
};
