#include "app/widget/screen/customer/ui/customer_rights.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/ids/roles.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QWidget>

CustomerRights::CustomerRights(QObject* parent) : QObject(parent)
{
    // The screen going takes the rights controller with it, which ends its load: a check still
    // waiting must not resume into the screen's teardown.
    if (parent) {
        connect(parent, &QObject::destroyed, this, [this] {
            m_setUp.abandon();
            m_loaded.abandon();
        });
    }
    bx::startDetached(_initializePermissions(), QStringLiteral("customer rights"));
}

CustomerRights::~CustomerRights()
{
    // Whoever still waits unwinds with this object's end.
    m_setUp.abandon();
    m_loaded.abandon();
}

EmployeePermissionController* CustomerRights::permissionController() const { return m_rights; }

QCoro::Task<void> CustomerRights::_initializePermissions()
{
    const QPointer<CustomerRights> self(this);
    const std::optional<QString> type = co_await LoginTypeHelper::getLoginType();
    if (!self)
        co_return;
    if (Role::isEmployee(type.value_or(QString()))) {
        m_isEmployee = true;
        const bool existed = bx::isRegistered<EmployeePermissionController>();
        m_rights = bx::screenController<EmployeePermissionController>();
        // A controller made now loads its rights on its own start; one already there has them,
        // unless its load still runs.
        if (existed && !m_rights->isLoadingPermissions.peek()) {
            m_loaded.complete(true);
        } else {
            bx::ever(m_rights->isLoadingPermissions, [this](bool loading) {
                if (!loading)
                    m_loaded.complete(true);
            }, this);
        }
    } else {
        m_loaded.complete(true);
    }
    ready.set(true);
    m_setUp.complete(true);
}

QCoro::Task<void> CustomerRights::waitForRights()
{
    co_await bx::ownedBy(this, m_setUp.future());
    if (m_isEmployee)
        co_await bx::ownedBy(this, m_loaded.future());
}

QCoro::Task<bool> CustomerRights::allows(QWidget* context, QString right, QString words)
{
    const QPointer<QWidget> screen(context);
    co_await waitForRights();
    if (!m_isEmployee)
        co_return true;
    // Fail closed: an employee whose rights controller went is denied.
    if (!m_rights) {
        ModernToast::showError(EmployeePermissionController::deniedMessage(words), screen.data(),
                               {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
        co_return false;
    }
    co_return m_rights->checkPermission(screen.data(), m_rights->hasPermissionName(right), words);
}

QCoro::Task<bool> CustomerRights::holds(QString right)
{
    co_await waitForRights();
    if (!m_isEmployee)
        co_return true;
    co_return m_rights && m_rights->hasPermissionName(right);
}
