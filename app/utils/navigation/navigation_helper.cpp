/*
 * Maps the stored login type to a role, asks that role's shell for tab 0, and lets the answer
 * choose the way home. A shell that accepts has the nested and then the root navigator unwound,
 * and the stack is replaced as well if the user was not on a home route. A known role whose shell
 * does not accept goes straight to replacing the stack. An unknown role or an exception ends in
 * the fallback, which tries the shells one after another.
 */
#include "app/utils/navigation/navigation_helper.h"

#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "app/slots/role_shells.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>

#include <exception>

bx::Rx<QString> NavigationHelper::activeNestedRoute;

namespace {

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QVariantMap homeArguments() { return {{QStringLiteral("initialTab"), 0}}; }

// Runs detached, so the caller finishes without waiting for the home route's task.
void replaceStackWithHome(const QString& route)
{
    bx::startDetached(bx::Navigation::offAllNamed(route, homeArguments()), QStringLiteral("open ") + route);
}

// The empty predicate names no page to stop at. A missing navigator, or one with nothing to pop,
// is left alone and gives false.
bool popToFirst(bx::Navigator* navigator)
{
    if (!navigator || !navigator->canPop())
        return false;
    navigator->popUntil(bx::Navigator::RoutePredicate());
    return true;
}

// Whichever shell is registered gets tab 0; off a home route one page closes too.
void fallBack()
{
    // The order matters: the first shell that accepts tab 0 ends the search, and the later ones
    // are not asked.
    static const RoleShell order[] = {RoleShell::UsedVehicleDealer, RoleShell::Shop,     RoleShell::Garage,  RoleShell::GarageEmployee,
                                      RoleShell::ShopEmployee,      RoleShell::Customer, RoleShell::Salesman};
    for (RoleShell role : order) {
        try {
            if (!RoleShells::selectTab(role, 0))
                continue;
            if (!RoleShells::isHomeRoute(bx::Navigation::currentRoute()))
                bx::Navigation::back();
            return;
        } catch (const std::exception& e) {
            // A shell that throws does not end the search; the next role is tried.
            AppLogger::w(QStringLiteral("[navigateToFirstScreenWithIndex0] shell of %1 failed: %2")
                             .arg(RoleShells::homeRoute(role), QString::fromUtf8(e.what())));
        }
    }
    bx::Navigation::back();
}

} // namespace

QCoro::Task<void> NavigationHelper::navigateToFirstScreenWithIndex0()
{
    try {
        const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
        // A missing store or key becomes an empty string, which leaves the role unset and leads to
        // fallBack.
        const QString loginType = store ? store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)).value_or(QString()) : QString();
        const QString current = bx::Navigation::currentRoute();
        // Taken before any unwinding, because the pops below can change the current route. The
        // later choice depends on where the user was at the start.
        const bool onHome = RoleShells::isHomeRoute(current);
        AppLogger::d(QStringLiteral("🔍 [navigateToFirstScreenWithIndex0] CALLED. loginType=%1, currentRoute=%2, onHome=%3")
                         .arg(loginType, current, boolText(onHome)));

        std::optional<RoleShell> role;
        bool handled = false;
        if (!loginType.isEmpty()) {
            role = RoleShells::roleForLoginType(loginType);
            if (role)
                handled = RoleShells::selectTab(*role, 0);
        }
        AppLogger::d(QStringLiteral("🔍 [navigateToFirstScreenWithIndex0] handled=%1, onHome=%2, currentRoute=%3")
                         .arg(boolText(handled), boolText(onHome), current));

        if (handled) {
            // The two unwinds have separate handlers, so a failure in the nested navigator does
            // not keep the root from being unwound.
            try {
                NavigationHelper::activeNestedRoute.set(QString());
                popToFirst(bx::Navigation::navigator(bx::Navigation::NestedId));
            } catch (const std::exception& e) {
                AppLogger::w(QStringLiteral("[navigateToFirstScreenWithIndex0] nested unwind failed: ") + QString::fromUtf8(e.what()));
            }
            try {
                popToFirst(bx::Navigation::root());
            } catch (const std::exception& e) {
                AppLogger::w(QStringLiteral("[navigateToFirstScreenWithIndex0] root unwind failed: ") + QString::fromUtf8(e.what()));
            }
            // The shell already shows tab 0 and the pages above it are gone, so replacing the
            // stack would only rebuild the same home.
            if (onHome)
                co_return;
            const QString home = RoleShells::homeRoute(*role);
            AppLogger::d(QStringLiteral("🔍 [navigateToFirstScreenWithIndex0] Not on a home route: replacing the stack with %1 (loginType=%2)")
                             .arg(home, loginType));
            bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
            replaceStackWithHome(home);
            co_return;
        }
        // The role is known but its shell did not take the tab, so a new home is opened with
        // initialTab 0 instead.
        if (role) {
            replaceStackWithHome(RoleShells::homeRoute(*role));
            co_return;
        }
    } catch (const std::exception& e) {
        AppLogger::w(QStringLiteral("[navigateToFirstScreenWithIndex0] failed, falling back: ") + QString::fromUtf8(e.what()));
    }
    // Reached only without a known role or after a caught exception; the other branches have
    // returned by now.
    fallBack();
}
