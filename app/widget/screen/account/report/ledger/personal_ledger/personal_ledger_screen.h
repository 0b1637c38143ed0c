#pragma once
// One party's ledger page ("/personalLedger"), with its statement PDF.

#include <QWidget>

class PersonalLedgerController;
class ReportPageFrame;
class QPushButton;
class ActionIconButton;

class PersonalLedgerScreen : public QWidget {
    Q_OBJECT
public:
    PersonalLedgerScreen(qint64 accountId, QString accountName, QWidget* parent = nullptr);

    PersonalLedgerController* controller() const { return _controller; }
    ReportPageFrame* frame() const { return m_frame; }
    QPushButton* statementButton() const { return m_statement; }
    ActionIconButton* viewPdfIcon() const { return m_viewPdf; }

    // Opens the statement: in place on a wide window, until the viewer closes.
    void _handleStatementPdfView();

private:
    PersonalLedgerController* _controller;
    ReportPageFrame* m_frame;
    QPushButton* m_statement;
    ActionIconButton* m_viewPdf;
};
