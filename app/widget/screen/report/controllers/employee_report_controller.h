#pragma once
// The state of the employee report, registered under the tag "employee_report".

#include <QObject>

class EmployeeReportController : public QObject {
    Q_OBJECT
public:
    explicit EmployeeReportController(QObject* parent = nullptr);
};
