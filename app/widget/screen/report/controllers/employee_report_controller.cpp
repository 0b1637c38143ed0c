#include "app/widget/screen/report/controllers/employee_report_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

EmployeeReportController::EmployeeReportController(QObject* parent) : QObject(parent) {}

// A later visit to its page reloads a registered instance.
namespace {
const bool kEmployeeReportControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<EmployeeReportController>(QStringLiteral("/employeeReport"), QStringLiteral("employee_report"));
}
