#pragma once
// The way screens open routes and pages that must respect the employee route rights or the
// desktop shell, and the way they go back. Every forward push checks the route's right first; on
// windows at least 760 px wide the shell's pages open in its nested navigator (id 1); pushes
// from a dashboard tell the page to show a back-to-list control; going back from the top of a
// stack leads home instead of leaving an empty screen.
//
//   const QVariant saved = co_await AppNavigation::toNamed("/accountEdit", QVariantMap{{"isCashBankEntry", true}});
//   if (saved.toBool()) reload();
//   ... in the form: AppNavigation::back(true);
//
// Each push yields the value the page is closed with; an empty value when it was refused (right
// denied, duplicate of the current route, no navigator under the id) or closed without one.

#include <QCoro/QCoroFwd>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

class AppNavigation {
public:
    using PageBuilder = std::function<QWidget*()>;

    static QCoro::Task<QVariant> toNamed(const QString& route, const QVariant& arguments = {}, std::optional<int> id = {});
    // Adds from_dashboard, show_back_to_list and parent_route to a copy of `arguments`.
    static QCoro::Task<QVariant> toNamedFromDashboard(const QString& route, const QVariantMap& arguments = {});
    // A page that is no named route; checked only when `routeName` is given.
    static QCoro::Task<QVariant> to(PageBuilder page, const QString& routeName = {}, std::optional<int> id = {});
    static QCoro::Task<QVariant> toFromDashboard(PageBuilder page, const QString& routeName);

    // Closes the top overlay, else the top page; from the first page of a stack, goes home.
    static void back(const QVariant& result = {});
    // Unwinds to the page below or, when there is none, to the first tab of the role's home.
    // `context` decides the wide or narrow rules by its window's width. Never fails.
    static QCoro::Task<void> popOrGoHome(QWidget* context, QVariant result = {});

    // True when the route may be opened; a denied route has shown "Permission Denied".
    static bool checkRoutePermission(const QString& route);
    // The employee right that guards `route` (compared exactly), or none.
    static std::optional<QString> getPermissionNameForRoute(const QString& route);

    // The routes that open in the nested navigator on wide windows, in their order.
    static const QStringList& nestedRoutes();
    // The seven role homes, in their order.
    static const QStringList& homeRoutes();

    static bool _shouldUseNestedNavigator();
    static bool _isNestedNavigatorAvailable();
};
