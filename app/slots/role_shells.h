#pragma once
// The role homes and their shells' tab controllers as the navigation reaches them. Each role's
// shell controller implements RoleShellAccess of its role and fills that slot while it is
// registered, so the navigation selects a tab without knowing the shell's type.
//
//   class FirstScreenGarageController : public QObject, public RoleShellAccess<RoleShell::Garage> {
//       FeatureSlot<RoleShellAccess<RoleShell::Garage>>::Registration m_slot{this};
//   public:
//       void changeIndex(int index) override;
//   };
//   RoleShells::selectTab(RoleShell::Garage, 0);   // false: no garage shell registered

#include "app/slots/feature_slots.h"

#include <QString>
#include <QStringList>
#include <optional>

enum class RoleShell { Shop, UsedVehicleDealer, Garage, GarageEmployee, ShopEmployee, Customer, Salesman };

// The shell controller of one role.
template <RoleShell R>
class RoleShellAccess {
public:
    // Selects the shell's tab `index`.
    virtual void changeIndex(int index) = 0;

protected:
    ~RoleShellAccess() = default;
};

namespace RoleShells {

// The seven home routes: "/garage", "/usedVehicleDealer", "/shop", "/employee",
// "/shopEmployee", "/customer", "/salesmen".
const QStringList& homeRoutes();
bool isHomeRoute(const QString& route);

// The role's home route.
QString homeRoute(RoleShell role);
// The role of a stored login type ("garage_employee", any letter case); none for others.
std::optional<RoleShell> roleForLoginType(const QString& loginType);
// The home route of a stored login type as written ("garage" → "/garage"); empty for others,
// "Garage" included.
QString homeRouteOfLoginType(const QString& loginType);

// Selects `tab` on the role's registered shell controller; false when none is registered. A
// failure of the controller reaches the caller.
bool selectTab(RoleShell role, int tab);

} // namespace RoleShells
