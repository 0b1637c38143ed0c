#include "app/widget/screen/report/controllers/employee_report_controller.h"

EmployeeReportController::EmployeeReportController(QObject* parent) : QObject(parent) {}
