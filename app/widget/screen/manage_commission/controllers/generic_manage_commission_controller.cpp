#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"

#include "app/api/server_call.h"
#include "app/utils/logger_helper.h"

#include <QCoro/QCoroTask>

GenericManageCommissionController::GenericManageCommissionController(EmployeeLoader loadEmployees, EmployeeReader employees,
                                                                     ServiceSelectionControllerInterface* picker, QObject* parent)
    : QObject(parent), loadEmployees(std::move(loadEmployees)), employees(std::move(employees)), m_picker(picker)
{
}

void GenericManageCommissionController::clearAllSelections()
{
    m_selects.next();
    selectedEmployee.set(std::nullopt);
    existingCommission.set(std::nullopt);
    isEditMode.set(false);
}

QCoro::Task<void> GenericManageCommissionController::selectEmployee(EmployeeListData employee)
{
    selectedEmployee.set(employee);
    existingCommission.set(std::nullopt);
    isEditMode.set(false);
    if (!employee.id)
        co_return;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["employee_id"] = std::to_string(*employee.id);
    const auto reply = co_await serverCall<EmployeeCommissionListEntity>(
        this, {.endpoint = QStringLiteral("garage_shop_employee_commission_list"), .body = std::move(body), .latest = &m_selects, .loading = &m_loads});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching employee commission: ") + reply.errorText());
        co_return;
    }
    if (!reply.ok() || !reply->data)
        co_return;
    // The first row that carries a commission line is the commission on file.
    for (const EmployeeCommissionListData& row : *reply->data) {
        const bool lines = (row.serviceCommission && !row.serviceCommission->isEmpty()) || (row.productCommission && !row.productCommission->isEmpty());
        if (lines) {
            existingCommission.set(row);
            isEditMode.set(true);
            break;
        }
    }
}
