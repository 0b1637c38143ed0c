#pragma once
// The employee's customer rights as the customer screens ask them: the login type is read
// once in the background; for a garage or shop employee the rights controller is registered
// and every check first waits for its rights to arrive, then shows the "Permission Denied"
// toast when one is missing (fail closed). Other login types, and a login type that cannot be
// read, are not checked here: the server stays the authority.
//
//   m_rights = new CustomerRights(this);          // starts reading the login type
//   if (!co_await m_rights->allows(this, "EDIT CUSTOMER", "edit customer")) co_return;

#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QPointer>
#include <QString>

class EmployeePermissionController;
class QWidget;

class CustomerRights : public QObject {
    Q_OBJECT
public:
    explicit CustomerRights(QObject* parent = nullptr);
    ~CustomerRights() override;

    bool isEmployee() const { return m_isEmployee; }
    EmployeePermissionController* permissionController() const;
    // The login type is known (and, for an employee, the rights controller registered).
    bool isSetUp() const { return m_setUp.isCompleted(); }
    // The same, observable: set once the set-up is done.
    bx::Rx<bool> ready{false};

    // Waits for the set-up and the rights, then: true for a non-employee; for an employee,
    // whether `right` is held, after the denial toast for `words` when not.
    QCoro::Task<bool> allows(QWidget* context, QString right, QString words);
    // Waits as allows does, without a toast.
    QCoro::Task<bool> holds(QString right);

private:
    QCoro::Task<void> _initializePermissions();
    QCoro::Task<void> waitForRights();

    bool m_isEmployee = false;
    QPointer<EmployeePermissionController> m_rights;
    bx::Completer<bool> m_setUp;
    bx::Completer<bool> m_loaded;
};
