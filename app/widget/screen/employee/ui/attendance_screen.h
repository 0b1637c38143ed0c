#pragma once
// The attendance screen as the employee's shell shows it until the attendance pages come; for
// the user type "employee" it stands for the employee's own check-in and check-out.

#include "app/widget/screen/generic/pending_screen.h"

class AttendanceScreen : public PendingScreen {
public:
    explicit AttendanceScreen(const QString& userType, QWidget* parent = nullptr)
        : PendingScreen(QStringLiteral("attendanceScreen"), QStringLiteral("Attendance"), parent), m_userType(userType)
    {
    }
    QString userType() const { return m_userType; }

private:
    QString m_userType;
};
