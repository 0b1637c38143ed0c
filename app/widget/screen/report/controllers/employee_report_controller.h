#pragma once
// The state of the employee report, registered under the tag "employee_report".

#include "platform/state/registry.h"

#include <QObject>

class EmployeeReportController : public QObject {
    Q_OBJECT
public:
    static constexpr int kSessionEndStep = 125;

    explicit EmployeeReportController(QObject* parent = nullptr);

    void onSessionEnd(bx::SessionEndReason) { bx::remove<EmployeeReportController>(QStringLiteral("employee_report"), true); }
};
