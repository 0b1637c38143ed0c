/*
 * Connects the generic permissions sheet to one employee controller: the sheet reads counts and
 * selection states through callbacks and sends changes back as calls on the controller.
 */
#include "app/widget/bottomsheets/employee/employee_permissions_bottom_sheet.h"

#include "app/widget/bottomsheets/employee/generic_employee_permissions_bottom_sheet.h"
#include "app/widget/screen/employee/controllers/generic_employee_controller.h"

#include <QPointer>

bool EmployeePermissionsBottomSheet::isAllSelected(const GenericEmployeeController* controller, int category)
{
    return controller->isCategoryFullySelected(category);
}

void EmployeePermissionsBottomSheet::show(QWidget* context, GenericEmployeeController* controller)
{
    // The sheet may outlive the form's controller: every callback checks it is still there.
    QPointer<GenericEmployeeController> c(controller);
    // Once the controller is gone, the count reads 0, no category reads as selected and changes do
    // nothing. The two brace pairs dereference controller right away, though, so it must not be
    // null when show is called.
    GenericEmployeePermissionsBottomSheet::show(
        context, [c] { return c ? c->getSelectedPermissionCount() : 0; }, [c](int i) { return c && isAllSelected(c, i); },
        [c] {
            if (c)
                c->selectNonePermissions();
        },
        {controller, controller->permissionList}, {controller, controller->permissionTypeSelections},
        [c](int i, int j) {
            if (c)
                c->togglePermissionTypeSelected(i, j);
        },
        [c](int i) {
            if (c)
                c->toggleSelectAllInCategory(i);
        });
}
