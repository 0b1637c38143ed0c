#pragma once
// The journal page ("/journalReport"). It loads its report once each time it opens.

#include <QWidget>

class JournalReportController;
class ReportPageFrame;

class JournalReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit JournalReportScreen(QWidget* parent = nullptr);

    JournalReportController* controller() const { return m_controller; }
    ReportPageFrame* frame() const { return m_frame; }

private:
    JournalReportController* m_controller;
    ReportPageFrame* m_frame;
};
