#pragma once
// The one way every commission screen, and the employee master's "Add Commission", gets the
// employee commission controller and the item picker it drives: both registered permanently,
// without a tag, and belonging to the session; the instances the registry holds come back.

#include <QString>

#include <optional>

class CustomListController;
class GenericManageCommissionController;
class ServiceSelectionControllerInterface;

struct CommissionControllers {
    ServiceSelectionControllerInterface* picker = nullptr;
    GenericManageCommissionController* controller = nullptr;
};

// `employeeListType`: the list type the controller's employee reload asks for ("jobcard_list"
// on the commission screens, none on the employee screens); `lists`: the shared lookup lists,
// the registered ones when not given. The first registration decides both.
CommissionControllers registerCommissionControllers(std::optional<QString> employeeListType = std::nullopt, CustomListController* lists = nullptr);
