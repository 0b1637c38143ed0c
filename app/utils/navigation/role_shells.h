#pragma once
// The role homes and their shells' tab controllers as the navigation reaches them. Each role
// shell plugs in its controller type once (from its controller's onInit, say); the navigation
// then selects a tab on the registered instance without knowing the shell's types.
//
//   RoleShells::plugController<FirstScreenGarageController>(RoleShell::Garage);
//   RoleShells::selectTab(RoleShell::Garage, 0);   // false: no such controller registered

#include "platform/state/registry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

enum class RoleShell { Shop, UsedVehicleDealer, Garage, GarageEmployee, ShopEmployee, Customer, Salesman };

namespace RoleShells {

// The seven home routes: "/garage", "/usedVehicleDealer", "/shop", "/employee",
// "/shopEmployee", "/customer", "/salesmen".
const QStringList& homeRoutes();
bool isHomeRoute(const QString& route);

// The role's home route.
QString homeRoute(RoleShell role);
// The role of a stored login type ("garage_employee", any letter case); none for others.
std::optional<RoleShell> roleForLoginType(const QString& loginType);

// Selects `tab` on the role's registered shell controller; false when none is registered or
// none is plugged. A failure of the controller reaches the caller.
using TabSelector = std::function<bool(int tab)>;
void plug(RoleShell role, TabSelector selector);
bool selectTab(RoleShell role, int tab);
// Forgets every plugged selector (tests).
void reset();

template<typename Controller>
void plugController(RoleShell role)
{
    plug(role, [](int tab) {
        Controller* controller = bx::findOrNull<Controller>();
        if (!controller)
            return false;
        controller->changeIndex(tab);
        return true;
    });
}

} // namespace RoleShells
