#include "app/utils/navigation/route_permission.h"

#include "app/widget/toast/modern_toast.h"

namespace RoutePermission {

namespace {

Query& query()
{
    static Query current;
    return current;
}

} // namespace

bool allows(const QString& name, QWidget* context)
{
    const Query& q = query();
    if (!q)
        return true;
    return q(name, context).value_or(true);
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
