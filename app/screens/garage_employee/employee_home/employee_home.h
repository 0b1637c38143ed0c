#pragma once
// The garage employee's home (tab 0 of the employee's first screen): the tabbed home titled
// "Employee Dashboard" without the branch selector. Its job card forms are always new ones,
// made with a fresh country initializer and the homes' shared form vehicle controller; the
// employee's "New Job Card" asks for the add-job-card right first.

#include "app/screens/garage/garage_home/garage_home_family.h"

class EmployeeHomeState;
class EmployeePermissionController;

class EmployeeHome : public QWidget {
    Q_OBJECT
public:
    explicit EmployeeHome(QWidget* parent = nullptr);
    ~EmployeeHome() override;

    EmployeeHomeState* state() const { return m_state; }

private:
    EmployeeHomeState* m_state;
};

class EmployeeHomeState : public GarageHomeFamilyState {
    Q_OBJECT
public:
    explicit EmployeeHomeState(EmployeeHome* home);
    ~EmployeeHomeState() override;


    void openNewJobCardForm(std::optional<QString> vehicleId = std::nullopt) override;
    // The employee business's core business: the profile's field, else the first business
    // profile's sub-category; empty when neither has one; none without a profile holder.
    std::optional<QString> _getCoreBusinessValue() const;

protected:
    std::function<void()> newJobCardAction() override;
    EmployeePermissionController* rights() const override { return _permissionController; }
    std::optional<QString> coreBusiness() const override { return _getCoreBusinessValue(); }

private:
    QPointer<EmployeePermissionController> _permissionController;
};
