/*
 * Hands out the item picker and the employee commission controller as a pair, building the
 * controller around the picker and the employee lists when the registry has none yet.
 */
#include "app/widget/screen/manage_commission/controllers/commission_registration.h"

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/manage_commission/controllers/commission_rules.h"
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QPointer>

CommissionControllers registerCommissionControllers(std::optional<QString> employeeListType, CustomListController* lists)
{
    ServiceSelectionControllerInterface* picker = commission::registeredPicker();
    if (auto* found = bx::findOrNull<GenericManageCommissionController>())
        return {picker, found};
    // Both closures watch the lists through a QPointer: once that controller is destroyed, a
    // reload finishes at once and the employees read as an empty list, with no access to a dead
    // object.
    const QPointer<CustomListController> shared(lists ? lists : bx::screenController<CustomListController>());
    auto* made = new GenericManageCommissionController(
        [shared, employeeListType]() -> QCoro::Task<void> {
            return shared ? shared->fetchEmployeeList({.listType = employeeListType}) : bx::finishedTask();
        },
        [shared] { return shared ? shared->employeeList.value() : QList<EmployeeListData>(); }, picker);
    return {picker, bx::put<GenericManageCommissionController>(made, {}, true)};
}
