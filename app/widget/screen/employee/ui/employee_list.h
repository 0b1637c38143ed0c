#pragma once
// The employee list screen as the shells show it until the employee pages come.

#include "app/widget/screen/generic/pending_screen.h"

class EmployeeList : public PendingScreen {
public:
    explicit EmployeeList(QWidget* parent = nullptr) : PendingScreen(QStringLiteral("employeeList"), QStringLiteral("Employees"), parent) {}
};
