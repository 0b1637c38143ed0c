#include "app/utils/navigation/route_permission.h"

#include "app/utils/constants.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/store/key_value_store.h"

#include <exception>

namespace RoutePermission {

namespace {

Query& query()
{
    static Query current;
    return current;
}

// The stored login type is a business employee's. A store that cannot be read counts as one:
// rights fail closed.
bool storedEmployee()
{
    const std::shared_ptr<bx::KeyValueStore> store = Constants::prefs;
    if (!store)
        return false;
    try {
        const QString type = store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)).value_or(QString()).toLower();
        return type == QLatin1String("garage_employee") || type == QLatin1String("shop_employee");
    } catch (const std::exception&) {
        return true;
    }
}

} // namespace

bool allows(const QString& name, QWidget* context)
{
    const Query& q = query();
    if (const std::optional<bool> answer = q ? q(name, context) : std::nullopt)
        return *answer;
    // No holder of rights registered: owners, customers and the others keep every right, while
    // an employee whose rights are not loaded is denied.
    if (!storedEmployee())
        return true;
    if (context)
        showDenied(name.toLower(), context);
    return false;
}

Query setQuery(Query next)
{
    Query previous = std::move(query());
    query() = std::move(next);
    return previous;
}

QString deniedText(const QString& action)
{
    return QStringLiteral("You do not have permission to ") + action + QStringLiteral(". Please contact your administrator.");
}

void showDenied(const QString& action, QWidget* context)
{
    ModernToast::showError(deniedText(action), context, {.title = QStringLiteral("Permission Denied")});
}

} // namespace RoutePermission
