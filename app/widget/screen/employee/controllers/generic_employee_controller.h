#pragma once
// The employee form's permission choice: the groups a business can grant, one flag per
// permission type of each group, and what the form shows as the choice. The permission sheet
// drives it through the toggles.

#include "app/models/entity/employee_permission_list_entity.h"
#include "platform/state/rx.h"

#include <QObject>

class GenericEmployeeController : public QObject {
    Q_OBJECT
public:
    explicit GenericEmployeeController(QObject* parent = nullptr);

    bx::Rx<QList<EmployeePermissionListPermissionList>> permissionList;
    // One list per group in the order of permissionList, one flag per type of that group.
    bx::Rx<QList<QList<bool>>> permissionTypeSelections;
    // "Group - Type" for every set flag, or exactly "None" when no permission is granted on
    // purpose, or empty while nothing is chosen.
    bx::Rx<QStringList> selectedPermissionNames;
    bx::Rx<bool> permissionError{false};
    bx::Rx<bool> permissionValid{false};

    // Replaces the groups; every flag starts clear.
    void setPermissionList(const QList<EmployeePermissionListPermissionList>& groups);

    // Index out of range: nothing.
    void togglePermissionTypeSelected(int groupIndex, int typeIndex);
    // A fully selected group is cleared, any other fully selected.
    void toggleSelectAllInCategory(int groupIndex);
    void selectNonePermissions();
    int getSelectedPermissionCount() const;

private:
    void _initializePermissionSelections();
    void _updateSelectedPermissionNames();
};
