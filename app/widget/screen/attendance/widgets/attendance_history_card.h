#pragma once
// One check-in and check-out pair of the day's log: both times, "Active" while the pair is
// open, and the duration line.

#include "app/models/entity/attendence_emlpoyee_list_response.h"

#include <QWidget>

class QLabel;

class AttendanceHistoryCard : public QWidget {
    Q_OBJECT
public:
    explicit AttendanceHistoryCard(AttendenceEmlpoyeeListDataCheckInHistory history, QWidget* parent = nullptr);

    QString checkInText() const;
    QString checkOutText() const;
    QString durationText() const;
    // Recomputes the duration of an open pair (the clock moved on).
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AttendenceEmlpoyeeListDataCheckInHistory m_history;
    QLabel* m_in = nullptr;
    QLabel* m_out = nullptr;
    QLabel* m_duration = nullptr;
};
