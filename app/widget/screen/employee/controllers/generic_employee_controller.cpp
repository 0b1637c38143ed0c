#include "app/widget/screen/employee/controllers/generic_employee_controller.h"

#include <algorithm>

GenericEmployeeController::GenericEmployeeController(QObject* parent) : QObject(parent) {}

void GenericEmployeeController::setPermissionList(const QList<EmployeePermissionListPermissionList>& groups)
{
    permissionList.set(groups);
    _initializePermissionSelections();
}

void GenericEmployeeController::_initializePermissionSelections()
{
    QList<QList<bool>> flags;
    for (const auto& group : permissionList.peek())
        flags.append(QList<bool>(group.permissionType ? group.permissionType->size() : 0, false));
    permissionTypeSelections.set(flags);
    _updateSelectedPermissionNames();
}

void GenericEmployeeController::_updateSelectedPermissionNames()
{
    QStringList names;
    const auto& groups = permissionList.peek();
    const auto& flags = permissionTypeSelections.peek();
    for (qsizetype g = 0; g < groups.size() && g < flags.size(); ++g) {
        const auto& types = groups[g].permissionType;
        for (qsizetype t = 0; t < flags[g].size(); ++t) {
            if (!flags[g][t] || !groups[g].name || !types || t >= types->size() || !types->at(t).name)
                continue;
            names << *groups[g].name + QStringLiteral(" - ") + *types->at(t).name;
        }
    }
    if (!names.isEmpty()) {
        selectedPermissionNames.set(names);
        permissionError.set(false);
        permissionValid.set(true);
        return;
    }
    if (selectedPermissionNames.peek() == QStringList{QStringLiteral("None")}) {
        permissionError.set(false);
    } else {
        selectedPermissionNames.set({});
        permissionError.set(true);
    }
    permissionValid.set(false);
}

void GenericEmployeeController::togglePermissionTypeSelected(int groupIndex, int typeIndex)
{
    const auto& flags = permissionTypeSelections.peek();
    if (groupIndex < 0 || groupIndex >= permissionList.peek().size() || groupIndex >= flags.size() || typeIndex < 0
        || typeIndex >= flags[groupIndex].size())
        return;
    permissionTypeSelections.update([&](QList<QList<bool>>& all) { all[groupIndex][typeIndex] = !all[groupIndex][typeIndex]; });
    _updateSelectedPermissionNames();
    permissionValid.set(true);
}

void GenericEmployeeController::toggleSelectAllInCategory(int groupIndex)
{
    const auto& flags = permissionTypeSelections.peek();
    if (groupIndex < 0 || groupIndex >= permissionList.peek().size() || groupIndex >= flags.size())
        return;
    const bool allSet = std::all_of(flags[groupIndex].begin(), flags[groupIndex].end(), [](bool f) { return f; });
    permissionTypeSelections.update([&](QList<QList<bool>>& all) { all[groupIndex].fill(!allSet); });
    _updateSelectedPermissionNames();
    permissionValid.set(true);
}

void GenericEmployeeController::selectNonePermissions()
{
    permissionTypeSelections.update([](QList<QList<bool>>& all) {
        for (auto& group : all)
            group.fill(false);
    });
    selectedPermissionNames.set({QStringLiteral("None")});
    permissionError.set(false);
    permissionValid.set(false);
}

int GenericEmployeeController::getSelectedPermissionCount() const
{
    int count = 0;
    for (const auto& group : permissionTypeSelections.peek())
        count += int(std::count(group.begin(), group.end(), true));
    return count;
}
