/*
 * Keeps the route table, the navigators by id and the root navigator's current route in one static
 * State, and forwards navigation calls to the navigator registered under the given id. A navigator
 * attaches itself when constructed and detaches when destroyed. After a change of its stack the
 * root one calls rootChanged(), which publishes its route and settings here. While a page is
 * built, beginBuild() and endBuild() bracket the work, so that arguments() and parameters() answer
 * for that page.
 */
#include "platform/navigation/navigation.h"

#include "platform/log.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/rx.h"

#include <QHash>
#include <QPointer>

namespace bx {

namespace {

struct State {
    QHash<QString, Route> routes;
    // Not owned: an entry turns null when its navigator dies.
    QHash<int, QPointer<Navigator>> navigators;
    Rx<QString> currentRoute;
    QString previousRoute;
    RouteSettings currentSettings;
    QList<RouteSettings> building; // pages being built, innermost last
    QList<QPointer<QWidget>> buildWindows; // the window each is built for
};

State& state()
{
    static State s;
    return s;
}

// A task that finishes with an invalid QVariant, so a caller can await the shortcuts even when no
// navigator is there.
QCoro::Task<QVariant> nothing() { co_return QVariant(); }

Navigator* navigatorOrLog(int id)
{
    Navigator* n = Navigation::navigator(id);
    if (!n)
        log(LogLevel::Warning, QStringLiteral("Navigation: no navigator with id %1").arg(id));
    return n;
}

} // namespace

void Navigation::setRoutes(const QList<Route>& routes)
{
    state().routes.clear();
    for (const Route& r : routes)
        addRoute(r);
}

// The name is the key, so a second route of the same name overwrites the first.
void Navigation::addRoute(const Route& route) { state().routes.insert(route.name, route); }

void Navigation::clearRoutes() { state().routes.clear(); }

const Route* Navigation::findRoute(const QString& name)
{
    auto& routes = state().routes;
    auto it = routes.constFind(name);
    // "/customerlist/" is looked up again as "/customerlist"; the size check keeps "/" from
    // becoming an empty name.
    if (it == routes.constEnd() && name.size() > 1 && name.endsWith(QLatin1Char('/')))
        it = routes.constFind(name.chopped(1));
    // The pointer leads into the table and holds only until the table changes; copy the route
    // before running code that may add or clear routes.
    return it == routes.constEnd() ? nullptr : &it.value();
}

Navigator* Navigation::navigator(int id) { return state().navigators.value(id).data(); }

QCoro::Task<QVariant> Navigation::toNamed(const QString& location, const QVariant& arguments, int id, bool preventDuplicates)
{
    Navigator* n = navigatorOrLog(id);
    return n ? n->toNamed(location, arguments, preventDuplicates) : nothing();
}

QCoro::Task<QVariant> Navigation::offNamed(const QString& location, const QVariant& arguments, int id, bool preventDuplicates)
{
    Navigator* n = navigatorOrLog(id);
    return n ? n->offNamed(location, arguments, preventDuplicates) : nothing();
}

QCoro::Task<QVariant> Navigation::offAllNamed(const QString& location, const QVariant& arguments, int id,
                                              std::function<bool(const RouteSettings&)> keepUntil)
{
    Navigator* n = navigatorOrLog(id);
    return n ? n->offAllNamed(location, arguments, std::move(keepUntil)) : nothing();
}

QCoro::Task<QVariant> Navigation::toPage(std::function<QWidget*()> builder, const QString& routeName, const QVariant& arguments, int id,
                                         bool preventDuplicates)
{
    Navigator* n = navigatorOrLog(id);
    return n ? n->toPage(std::move(builder), routeName, arguments, preventDuplicates) : nothing();
}

void Navigation::popUntil(const QString& routeName, int id)
{
    if (Navigator* n = navigatorOrLog(id))
        n->popUntil(routeName);
}

bool Navigation::back(const QVariant& result, int id)
{
    OverlayTracker& overlays = OverlayTracker::instance();
    // A closed toast uses up this back, whichever navigator it was meant for.
    if (overlays.closeTopToast())
        return true;
    // Dialogs and sheets sit over the root navigator, so only its back closes them.
    if (id == RootId && overlays.closeTop(result))
        return true;
    // Looked up without the warning: a missing navigator simply means that nothing closed.
    Navigator* n = navigator(id);
    return n && n->back(result);
}

QString Navigation::currentRoute() { return state().currentRoute.value(); }

const Rx<QString>& Navigation::currentRouteRx() { return state().currentRoute; }

QString Navigation::previousRoute() { return state().previousRoute; }

RouteSettings Navigation::currentSettings() { return state().currentSettings; }

QVariant Navigation::arguments()
{
    const State& s = state();
    // Builds can nest when building one page opens another, so the innermost one answers.
    return s.building.isEmpty() ? s.currentSettings.arguments : s.building.last().arguments;
}

QMap<QString, QString> Navigation::parameters()
{
    const State& s = state();
    return s.building.isEmpty() ? s.currentSettings.parameters : s.building.last().parameters;
}

void Navigation::beginBuild(const RouteSettings& settings, QWidget* window)
{
    // The two lists grow and shrink together, and endBuild() must follow each beginBuild(), since
    // removeLast() needs a non-empty list.
    state().building.append(settings);
    state().buildWindows.append(window);
}

QWidget* Navigation::buildWindow() { return state().buildWindows.isEmpty() ? nullptr : state().buildWindows.last().data(); }

void Navigation::endBuild()
{
    state().building.removeLast();
    state().buildWindows.removeLast();
}

void Navigation::attach(int id, Navigator* navigator)
{
    State& s = state();
    if (Navigator* old = s.navigators.value(id).data(); old && old != navigator)
        log(LogLevel::Debug, QStringLiteral("Navigation: navigator %1 replaced").arg(id));
    // The newest navigator takes the id. When the replaced one is destroyed later, detach() no
    // longer finds it under this id and leaves the new entry alone.
    s.navigators.insert(id, navigator);
    if (id == RootId)
        rootChanged(navigator);
}

void Navigation::detach(Navigator* navigator)
{
    State& s = state();
    for (auto it = s.navigators.begin(); it != s.navigators.end();) {
        if (it.value() == navigator || it.value().isNull()) {
            // Worked out before the erase, which invalidates the iterator.
            const bool wasRoot = it.key() == RootId && it.value() == navigator;
            it = s.navigators.erase(it);
            if (wasRoot) {
                s.previousRoute = s.currentRoute.peek();
                s.currentSettings = {};
                // Set last, as in rootChanged(), so reactions to the empty route already see the
                // cleared settings.
                s.currentRoute.set(QString());
            }
        } else {
            ++it;
        }
    }
}

void Navigation::rootChanged(Navigator* navigator)
{
    State& s = state();
    s.previousRoute = navigator->previousRoute();
    s.currentSettings = navigator->currentSettings();
    // Last: reactions to the route read the settings above.
    s.currentRoute.set(navigator->currentRoute());
}

} // namespace bx
