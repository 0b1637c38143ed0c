#pragma once
// The named-route layer: the route table, navigators by id, and shortcuts that act on a
// navigator (the root one unless an id is given).
//
//   bx::Navigation::setRoutes(AppPages::routes());
//   auto* root = new bx::Navigator(bx::Navigation::RootId, window);
//   root->toNamed("/");
//   bx::Navigation::toNamed("/customerlist", QVariantMap{{"from_dashboard", true}});
//   if (bx::Navigation::currentRoute() == "/login") ...   // tracked by obx
//
// A requested name matches a route of the same name, with or without one trailing '/'.
// Unknown names open nothing and are logged.

#include "platform/navigation/route.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <functional>

class QWidget;

namespace bx {

template<typename T>
class Rx;
class Navigator;

class Navigation {
public:
    static constexpr int RootId = 0;
    static constexpr int NestedId = 1; // the desktop shell's navigator

    // The route table, set once at start (later entries of the same name replace earlier ones).
    static void setRoutes(const QList<Route>& routes);
    static void addRoute(const Route& route);
    static void clearRoutes();
    // The route for a requested name (no query string); nullptr when none.
    static const Route* findRoute(const QString& name);

    // The navigator registered under `id`, or nullptr.
    static Navigator* navigator(int id = RootId);
    static Navigator* root() { return navigator(RootId); }

    // Shortcuts on navigator `id`; with no navigator there they log and yield an empty result.
    static QCoro::Task<QVariant> toNamed(const QString& location, const QVariant& arguments = {}, int id = RootId, bool preventDuplicates = true);
    static QCoro::Task<QVariant> offNamed(const QString& location, const QVariant& arguments = {}, int id = RootId, bool preventDuplicates = true);
    static QCoro::Task<QVariant> offAllNamed(const QString& location, const QVariant& arguments = {}, int id = RootId,
                                             std::function<bool(const RouteSettings&)> keepUntil = {});
    static QCoro::Task<QVariant> toPage(std::function<QWidget*()> builder, const QString& routeName = {}, const QVariant& arguments = {},
                                        int id = RootId, bool preventDuplicates = true);
    static void popUntil(const QString& routeName, int id = RootId);

    // The plain back: a showing toast is closed and nothing else; otherwise, on the root
    // navigator, an open dialog or bottom sheet is closed with `result`; otherwise navigator
    // `id` pops with `result` when it can. Returns whether anything closed.
    static bool back(const QVariant& result = {}, int id = RootId);

    // The root navigator's current route (tracked when read inside obx), previous route and
    // the current page's arguments and parameters. While a page is being built (its binding,
    // its builder, the onInit of controllers they register), arguments() and parameters()
    // are that page's.
    static QString currentRoute();
    static const Rx<QString>& currentRouteRx();
    static QString previousRoute();
    static RouteSettings currentSettings();
    static QVariant arguments();
    static QMap<QString, QString> parameters();
    // The window of the navigator building a page now (null outside a build): a page under
    // construction has no window of its own yet and is laid out for that one.
    static QWidget* buildWindow();

private:
    friend class Navigator;
    static void attach(int id, Navigator* navigator);
    static void detach(Navigator* navigator);
    static void rootChanged(Navigator* navigator);
    static void beginBuild(const RouteSettings& settings, QWidget* window);
    static void endBuild();
};

} // namespace bx
