#include "app/utils/helper/card_action_helper.h"

std::optional<EmployeeListData> CardActionHelper::getSelectedEmployee(std::optional<qint64> id, const std::optional<QString>& name)
{
    if (!id || *id < 1)
        return std::nullopt;
    EmployeeListData employee;
    employee.id = *id;
    const QString trimmed = name.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        employee.username = trimmed;
    return employee;
}
