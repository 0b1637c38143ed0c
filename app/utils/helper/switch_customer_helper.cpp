/*
 * Moves the signed-in account to another role: it settles which login type to request, asks the
 * server, works out the resulting role, stores it and opens its home. A refused request or a role
 * without a home returns before anything is stored. Types are lowered before they are compared,
 * since the role checks match exactly.
 */
#include "app/utils/helper/switch_customer_helper.h"

#include "app/api/server_call.h"
#include "app/slots/feature_slots.h"
#include "app/models/entity/login_type_entity.h"
#include "app/core/constants.h"
#include "app/utils/helper/api_refresh_helper.h"
#include "app/utils/helper/failure_text.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/slots/role_shells.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QVariantMap>

#include <stdexcept>

namespace {

// Compares exactly, so the type must already be in lower case. Both spellings of the salesman role
// are listed.
bool isBusinessRole(const QString& type)
{
    static const QStringList roles{"salesman", "salesmen", "garage_employee", "shop_employee", "shop", "garage", "used_vehicle_dealer"};
    return roles.contains(type);
}

bool isCustomerType(const QString& type) { return type == Role::kCustomer || type == Role::kUser; }

// Each step on its own: a failing one does not keep the others from running.
template <typename Step>
void forgetting(Step step)
{
    try {
        step();
    } catch (...) {
    }
}

// Drops the home controllers of both sides and the lookup lists, whichever role is being left; an
// empty slot is skipped. Calls inside one step do depend on each other: a throw from resetState()
// also skips the removal after it.
void forgetPreviousRole()
{
    forgetting([] {
        if (BusinessHomeAccess* home = FeatureSlot<BusinessHomeAccess>::get()) {
            home->resetState();
            home->removeFromRegistry();
        }
    });
    forgetting([] {
        if (CustomerHomeAccess* home = FeatureSlot<CustomerHomeAccess>::get())
            home->removeFromRegistry();
    });
    forgetting([] {
        if (LookupListsAccess* lists = FeatureSlot<LookupListsAccess>::get()) {
            lists->clearAllLists();
            lists->removeFromRegistry();
        }
    });
}

} // namespace

QString SwitchCustomerHelper::homeRouteOf(const QString& loginType)
{
    // The server also answers with these spellings of two roles.
    if (loginType == Role::kUser)
        return RoleShells::homeRouteOfLoginType(QStringLiteral("customer"));
    if (loginType == Role::kSalesmen)
        return RoleShells::homeRouteOfLoginType(QStringLiteral("salesman"));
    return RoleShells::homeRouteOfLoginType(loginType);
}

QCoro::Task<bool> SwitchCustomerHelper::switchToCustomer(QString targetBusinessType)
{
    try {
        auto store = co_await Constants::store();
        // The stored spelling is kept beside the lowered one because it may be sent to the server
        // as it stands.
        const QString current = store->getString(StoreKeys::kSelectedLoginType).value_or(QString());
        const QString currentLower = current.toLower();
        const QString token = store->getString(StoreKeys::kAccessToken).value_or(QString());
        if (token.isEmpty()) {
            ModernToast::showError(QStringLiteral("Authentication required"), nullptr);
            co_return false;
        }
        const QString target = targetBusinessType.toLower();
        // An explicit target wins. Without one, a known business or customer type asks for
        // "customer", and any other type asks for itself. A stored "garage" therefore requests
        // "customer", and so does a stored "customer", for which the way back is read from the
        // reply.
        QString requested;
        if (!target.isEmpty())
            requested = target;
        else if (isBusinessRole(currentLower) || isCustomerType(currentLower))
            requested = QStringLiteral("customer");
        else
            requested = current;

        // No owner: the role switch completes whatever page asked for it.
        const auto reply = co_await serverCall<LoginTypeEntity>(
            nullptr, {.endpoint = QStringLiteral("switch_to_customer"), .body = {{"login_type", requested.toStdString()}}});
        // Thrown on to the catch below, which logs it without a toast; the two refusals after it
        // show a toast and return.
        if (reply.threw())
            throw std::runtime_error(reply.errorText().toStdString());
        if (reply.isHttpError()) {
            ModernToast::showError(QStringLiteral("Failed to switch (%1)").arg(reply.statusCode()), nullptr);
            co_return false;
        }
        if (!reply.ok()) {
            const QString message = reply->message.value_or(QString());
            ModernToast::showError(message.isEmpty() ? QStringLiteral("Failed to switch") : message, nullptr);
            co_return false;
        }
        const LoginTypeEntity& entity = reply.record();

        QString newType = entity.loginType.value_or(QString()).toLower();
        // The reply may leave out the new type. It is then fetched separately, and stays empty
        // when that gives nothing either.
        if (newType.isEmpty()) {
            const auto fetched = co_await LoginTypeHelper::fetchLoginType();
            newType = fetched ? fetched->loginType.value_or(QString()).toLower() : QString();
        }
        const QString previous = entity.previousType.value_or(QString()).toLower();

        // With a target, the server's type wins and the target fills in when there is none.
        // Without one, a customer whose previous type is a business role returns to that role,
        // whatever new type the reply names: previous "garage" with new type "customer" gives
        // "garage". In the remaining cases the new type is used, then the previous one.
        QString role;
        if (!target.isEmpty())
            role = newType.isEmpty() ? target : newType;
        else if (currentLower == Role::kCustomer && isBusinessRole(previous))
            role = previous;
        else
            role = newType.isEmpty() ? previous : newType;
        role = role.trimmed().toLower();
        // Folded into one spelling, so that the customer check below and the stored login type
        // agree.
        if (role == Role::kUser)
            role = QStringLiteral("customer");

        // A role without a home would leave the account in a state no screen serves.
        const QString route = homeRouteOf(role);
        if (route.isEmpty()) {
            AppLogger::e(QStringLiteral("Error switching: no home for the login type \"") + role + QStringLiteral("\""));
            ModernToast::showError(QStringLiteral("Failed to switch"), nullptr);
            co_return false;
        }
        // The flag arrives as text, so it is compared with "true" in any case; it counts only when
        // a previous type is known.
        const bool backMarker = entity.switchToCustomerBtnDisplay.value_or(QString()).toLower() == QLatin1String("true") && !previous.isEmpty();

        co_await Constants::saveSwitchCustomer(role == Role::kCustomer);
        co_await store->setString(StoreKeys::kSelectedLoginType, role);

        co_await ApiRefreshHelper::refreshEssentialApis();
        // Comes before the navigation, so that the new home is not opened with the old role's
        // controllers still registered.
        forgetPreviousRole();

        QVariant arguments;
        // Homes other than the customer's are told to open on their first tab; the customer home
        // gets no arguments.
        if (backMarker && route != QLatin1String("/customer"))
            arguments = QVariantMap{{QStringLiteral("initialTab"), 0}};
        // Not awaited: the result true means that the opening was started.
        bx::startDetached(bx::Navigation::offAllNamed(route, arguments), QStringLiteral("open ") + route);
        co_return true;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error switching: ") + failureText(e));
    }
    co_return false;
}
