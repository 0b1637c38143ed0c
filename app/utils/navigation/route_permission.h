#pragma once
// The employee rights as the route checks ask them: one seam between the navigation and the
// holder of the signed-in employee's rights.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace RoutePermission {

// Whether the right `name` lets the user open its route. Without a holder of rights registered
// every route is allowed, except to a business employee (stored login type "garage_employee" or
// "shop_employee"), whose rights are then not known. With a `context` a denial shows the
// "Permission Denied" toast there; without one the question is silent.
bool allows(const QString& name, QWidget* context);

// The holder's answer: none when no holder is registered. Replaceable (returns the previous).
using Query = std::function<std::optional<bool>(const QString& name, QWidget* context)>;
Query setQuery(Query query);

// "You do not have permission to " + action + ". Please contact your administrator." under
// "Permission Denied".
void showDenied(const QString& action, QWidget* context);
QString deniedText(const QString& action);

} // namespace RoutePermission
