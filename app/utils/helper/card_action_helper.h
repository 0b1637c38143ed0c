#pragma once
// The card actions that list cards share.

#include "app/models/entity/employee_list_entity.h"

#include <functional>
#include <optional>

class CardActionHelper {
public:
    // The employee a card shows as assigned: none when the id is absent or below 1, otherwise a
    // record with only the id and the trimmed name (no name when it is blank).
    static std::optional<EmployeeListData> getSelectedEmployee(std::optional<qint64> id, const std::optional<QString>& name);

    template<typename Item>
    static std::optional<EmployeeListData> getSelectedEmployee(const Item& item,
                                                               const std::function<std::optional<qint64>(const Item&)>& getAssignedEmployeeId,
                                                               const std::function<std::optional<QString>(const Item&)>& getAssignedEmployeeName)
    {
        return getSelectedEmployee(getAssignedEmployeeId(item), getAssignedEmployeeName(item));
    }
};
