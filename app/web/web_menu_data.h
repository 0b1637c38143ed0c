#pragma once
// The desktop shell's menus: the row type, one builder per business role, the route open in the
// shell's nested navigator, and the filter the sidebar runs over a menu on every draw (branch,
// accounting settings and, for employees, rights).
//
//   const QList<WebNavItem> rows = WebMenuData::filterNavItemsForEmployee(WebMenuData::getGarageNavItems());
//   if (WebMenuData::activeNestedRoute() == "/cashReport") ...   // tracked inside obx

#include "platform/state/rx.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One sidebar row; set when built and never changed. A row with children is a group.
struct WebNavItem {
    // A Material icon name ("home_outlined"); see MaterialIcons.
    std::optional<QString> icon;
    // An image resource drawn at 18 x 18 instead of the icon.
    std::optional<QString> assetIcon;
    std::optional<QString> label;
    // Below 100 a bottom-bar tab of the role's first screen; 100 + n the home tab's sub-tab n.
    std::optional<int> tabIndex;
    std::function<void()> onTap;
    bool isDivider = false;
    // The page the row opens; the row shows active while that page is open.
    std::optional<QString> route;
    QList<WebNavItem> children;
    bool initiallyExpanded = false;

    bool isGroup() const { return !children.isEmpty(); }
    static WebNavItem divider()
    {
        WebNavItem item;
        item.isDivider = true;
        return item;
    }
};

class WebMenuData {
public:
    // The route on top of the shell's nested navigator (NavigationHelper keeps it).
    static bx::Rx<QString>& activeNestedRoute;

    // Each builds a new, unfiltered list of top-level rows, after making sure a business home
    // controller is registered (permanently when it has to create one).
    static QList<WebNavItem> getGarageNavItems();
    static QList<WebNavItem> getEmployeeNavItems();
    static QList<WebNavItem> getShopNavItems();
    // The information dialog of a setting that cannot be configured here.
    static void showSettingInfo(const QString& title, const QString& message);
    static QList<WebNavItem> getShopEmployeeNavItems();
    static QList<WebNavItem> getUsedVehicleDealerNavItems();

    // The rows the current branch, the accounting settings and the signed-in employee's rights
    // allow, without empty groups and stray dividers. Reads observables: call it inside obx.
    static QList<WebNavItem> filterNavItemsForEmployee(const QList<WebNavItem>& items);

    // The employee right a menu label stands for (trimmed, any case), or none.
    static std::optional<QString> _mapLabelToPermission(const QString& label);

    // Whether the signed-in login type, as stored, is one of the employee types. Rights then
    // fail closed: rows whose right is not granted (or not loaded yet) are hidden.
    static bool isEmployeeMode();

    // The label the menus of any role give the row that opens `route`; empty when no row does.
    // Pure: builds the rows without registering anything.
    static QString titleOfRoute(const QString& route);
};
