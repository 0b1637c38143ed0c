/*
 * Translates between login types, roles and home routes, and carries a tab choice to the shell of
 * a role. A login type first becomes a RoleShell through one exact-match table, and a switch then
 * turns the role into its route. Tab selection looks up the role's slot at the moment of the call,
 * so its answer depends on which controller is registered just then. The route list and the role
 * table are built on first use and never change afterwards.
 */
#include "app/slots/role_shells.h"

#include <QHash>

namespace RoleShells {

namespace {

// Each role has a slot type of its own, so the role must be known at compile time; selectTab's
// switch turns the runtime value into this argument.
template <RoleShell R>
bool select(int tab)
{
    RoleShellAccess<R>* shell = FeatureSlot<RoleShellAccess<R>>::get();
    if (!shell)
        return false;
    shell->changeIndex(tab);
    return true;
}

} // namespace

const QStringList& homeRoutes()
{
    static const QStringList routes{
        QStringLiteral("/garage"),   QStringLiteral("/usedVehicleDealer"), QStringLiteral("/shop"),    QStringLiteral("/employee"),
        QStringLiteral("/shopEmployee"), QStringLiteral("/customer"),      QStringLiteral("/salesmen"),
    };
    return routes;
}

bool isHomeRoute(const QString& route) { return homeRoutes().contains(route); }

QString homeRoute(RoleShell role)
{
    switch (role) {
    case RoleShell::Shop:
        return QStringLiteral("/shop");
    case RoleShell::UsedVehicleDealer:
        return QStringLiteral("/usedVehicleDealer");
    case RoleShell::Garage:
        return QStringLiteral("/garage");
    case RoleShell::GarageEmployee:
        return QStringLiteral("/employee");
    case RoleShell::ShopEmployee:
        return QStringLiteral("/shopEmployee");
    case RoleShell::Customer:
        return QStringLiteral("/customer");
    case RoleShell::Salesman:
        return QStringLiteral("/salesmen");
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers that
    // check switches can point out a newly added role.
    return {};
}

std::optional<RoleShell> roleOfExactLoginType(const QString& loginType)
{
    static const QHash<QString, RoleShell> roles{
        {QStringLiteral("shop"), RoleShell::Shop},
        {QStringLiteral("used_vehicle_dealer"), RoleShell::UsedVehicleDealer},
        {QStringLiteral("garage"), RoleShell::Garage},
        {QStringLiteral("garage_employee"), RoleShell::GarageEmployee},
        {QStringLiteral("shop_employee"), RoleShell::ShopEmployee},
        {QStringLiteral("customer"), RoleShell::Customer},
        {QStringLiteral("salesman"), RoleShell::Salesman},
    };
    const auto it = roles.constFind(loginType);
    if (it == roles.constEnd())
        return std::nullopt;
    return *it;
}

// Only letter case is forgiven: "Garage_Employee" finds its role, while the same text with a space
// around it does not.
std::optional<RoleShell> roleForLoginType(const QString& loginType) { return roleOfExactLoginType(loginType.toLower()); }

QString homeRouteOfLoginType(const QString& loginType)
{
    const std::optional<RoleShell> role = roleOfExactLoginType(loginType);
    return role ? homeRoute(*role) : QString();
}

bool selectTab(RoleShell role, int tab)
{
    switch (role) {
    case RoleShell::Shop:
        return select<RoleShell::Shop>(tab);
    case RoleShell::UsedVehicleDealer:
        return select<RoleShell::UsedVehicleDealer>(tab);
    case RoleShell::Garage:
        return select<RoleShell::Garage>(tab);
    case RoleShell::GarageEmployee:
        return select<RoleShell::GarageEmployee>(tab);
    case RoleShell::ShopEmployee:
        return select<RoleShell::ShopEmployee>(tab);
    case RoleShell::Customer:
        return select<RoleShell::Customer>(tab);
    case RoleShell::Salesman:
        return select<RoleShell::Salesman>(tab);
    }
    return false;
}

} // namespace RoleShells
