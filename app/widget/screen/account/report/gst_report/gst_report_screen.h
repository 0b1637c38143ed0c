#pragma once
// The GST report page ("/gstReport").

#include <QWidget>

class GstReportController;
class ReportPageFrame;

class GstReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit GstReportScreen(QWidget* parent = nullptr);

    GstReportController* controller() const { return m_controller; }
    ReportPageFrame* frame() const { return m_frame; }

private:
    GstReportController* m_controller;
    ReportPageFrame* m_frame;
};
