#pragma once
// The day book page ("/dayBookReport").

#include <QWidget>

class DayBookController;
class ReportPageFrame;

class DayBookScreen : public QWidget {
    Q_OBJECT
public:
    explicit DayBookScreen(QWidget* parent = nullptr);

    DayBookController* controller() const { return m_controller; }
    ReportPageFrame* frame() const { return m_frame; }

private:
    DayBookController* m_controller;
    ReportPageFrame* m_frame;
};
