#pragma once
// The cash book or bank book page ("/cashReport", "/bankReport").

#include <QWidget>

class CashBankReportController;
class ReportPageFrame;

class CashBankReportScreen : public QWidget {
    Q_OBJECT
public:
    // `reportType` "cash" or "bank".
    explicit CashBankReportScreen(QString reportType, QString title, QWidget* parent = nullptr);

    CashBankReportController* controller() const { return m_controller; }
    ReportPageFrame* frame() const { return m_frame; }

private:
    CashBankReportController* m_controller;
    ReportPageFrame* m_frame;
};
