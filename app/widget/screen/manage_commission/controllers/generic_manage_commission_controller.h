#pragma once
// The employee commission form's state as far as the employee master needs it: the chosen
// employee and the commission already on file for them (`garage_shop_employee_commission_list`
// by `employee_id`), with the flag that says one was found. The commission items themselves
// come from the item picker it is given.

#include "app/models/entity/employee_commission_list_entity.h"
#include "app/models/entity/employee_list_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>

#include <functional>
#include <optional>

class ServiceSelectionControllerInterface;

class GenericManageCommissionController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;

    using EmployeeLoader = std::function<QCoro::Task<void>()>;
    using EmployeeReader = std::function<QList<EmployeeListData>()>;

    GenericManageCommissionController(EmployeeLoader loadEmployees, EmployeeReader employees, ServiceSelectionControllerInterface* picker,
                                      QObject* parent = nullptr);

    const EmployeeLoader loadEmployees;
    const EmployeeReader employees;
    ServiceSelectionControllerInterface* picker() const { return m_picker; }

    bx::Rx<std::optional<EmployeeListData>> selectedEmployee;
    // The commission on file for the chosen employee, when there is one.
    bx::Rx<std::optional<EmployeeCommissionListData>> existingCommission;
    bx::Rx<bool> isEditMode{false};
    bx::Rx<bool> isLoading{false};

    // Forgets the employee and the commission found for them.
    void clearAllSelections();
    // Chooses the employee and, when they have an id, loads their commission.
    QCoro::Task<void> selectEmployee(EmployeeListData employee);

private:
    ServiceSelectionControllerInterface* m_picker;
    bx::LoadingCount m_loads{isLoading};
    bx::Latest m_selects;
};
