/*
 * Opens and leaves pages on one of two navigators, the root one or the nested one that wide
 * layouts can show beside it. An opening method checks the right for the route name, then uses the
 * nested navigator if the name is in nestedRoutes and that navigator is available.
 * NavigationHelper::activeNestedRoute carries the name of a nested page from toNamed,
 * toNamedFromDashboard and to over to the wide form of popOrGoHome, which clears it. Leaving works
 * from the top down: notices, then dialogs and sheets, then pages, and the home screen when
 * nothing is left to pop.
 */
#include "app/utils/navigation/app_navigation.h"

#include "app/slots/feature_slots.h"
#include "app/utils/helper/employee_helper.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/navigation_helper.h"
#include "app/utils/navigation/route_rights.h"
#include "app/slots/role_shells.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QHash>
#include <QWidget>

#include <exception>

namespace {

using bx::Navigation;

// Bounds the closing loops, so an overlay that does not go away on Back cannot keep them running
// forever.
constexpr int kMaxOverlayBacks = 5;

const QString& fallbackParent()
{
    static const QString garage = QStringLiteral("/garage");
    return garage;
}

bool overlayOpen()
{
    const bx::OverlayTracker& overlays = bx::OverlayTracker::instance();
    return overlays.isDialogOpen() || overlays.isBottomSheetOpen();
}

bool isNested(const QString& route) { return AppNavigation::nestedRoutes().contains(route); }

// Values the caller passed under these three keys are overwritten; its other arguments are kept.
QVariantMap dashboardArguments(QVariantMap arguments, const QString& parent)
{
    arguments.insert(QStringLiteral("from_dashboard"), true);
    arguments.insert(QStringLiteral("show_back_to_list"), true);
    arguments.insert(QStringLiteral("parent_route"), parent);
    return arguments;
}

QString firstNonEmpty(std::initializer_list<QString> texts)
{
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return {};
}

void log(const QString& text) { AppLogger::d(QStringLiteral("[popOrGoHome] ") + text); }

// Tries the nested navigator, then the active nested route, the navigator nearest to the context
// and the root, and stops at the first that applies. Going home is what remains. The result goes
// to the page that is popped.
QCoro::Task<void> popOrGoHomeWide(QWidget* context, QVariant result)
{
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    for (int i = 0; i < kMaxOverlayBacks; ++i) {
        bx::Navigator* root = Navigation::root();
        // Pages on the root navigator count here as well, so up to five overlays and root pages go
        // before the nested navigator is looked at. The root is fetched anew each round, since a
        // Back may have changed it. These Backs carry no result.
        if (!(overlayOpen() || AppDialogHelper::openCount() > 0 || (root && root->canPop())))
            break;
        Navigation::back();
    }
    bx::Navigator* nested = Navigation::navigator(Navigation::NestedId);
    if (nested && nested->canPop()) {
        log(QStringLiteral("popping the nested navigator"));
        nested->back(result);
        co_return;
    }
    // The nested navigator has nothing to pop, yet a nested route is still marked as active. The
    // mark is cleared before going home; otherwise the next call would take this branch again.
    if (!NavigationHelper::activeNestedRoute.peek().isEmpty()) {
        log(QStringLiteral("clearing the active nested route ") + NavigationHelper::activeNestedRoute.peek());
        NavigationHelper::activeNestedRoute.set(QString());
        if (nested)
            nested->popUntil(bx::Navigator::RoutePredicate());
        co_await NavigationHelper::navigateToFirstScreenWithIndex0();
        co_return;
    }
    // A null context skips this step.
    if (bx::Navigator* nearest = context ? bx::Navigator::of(context) : nullptr; nearest && nearest->canPop()) {
        log(QStringLiteral("popping the nearest navigator"));
        nearest->back(result);
        co_return;
    }
    if (bx::Navigator* root = Navigation::root(); root && root->canPop()) {
        Navigation::back(result);
        co_return;
    }
    log(QStringLiteral("nothing to pop: going home"));
    co_await NavigationHelper::navigateToFirstScreenWithIndex0();
}

// Closes overlays, pops at most one page with a Back and ends on the home screen's first tab in
// each branch. Unlike the wide form, the loop here tests for overlays alone, so it does not go on
// to take root pages.
QCoro::Task<void> popOrGoHomeNarrow(QWidget* context, QVariant result)
{
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    for (int i = 0; i < kMaxOverlayBacks && overlayOpen(); ++i)
        Navigation::back();
    if (!RoleShells::isHomeRoute(Navigation::currentRoute())) {
        bx::Navigator* root = Navigation::root();
        // Without a root navigator the one around the context stands in for it.
        if (!root && context)
            root = bx::Navigator::of(context);
        if (root && root->canPop()) {
            log(QStringLiteral("popping one page off ") + root->currentRoute());
            root->back(result);
            co_await NavigationHelper::navigateToFirstScreenWithIndex0();
            co_return;
        }
        // Reached when the navigator says it cannot pop. Unwinding to a home route is tried next,
        // and the current route is then read again to see whether that worked.
        if (root)
            root->popUntil([](const bx::RouteSettings& s) { return RoleShells::isHomeRoute(s.name); });
        if (RoleShells::isHomeRoute(Navigation::currentRoute())) {
            co_await NavigationHelper::navigateToFirstScreenWithIndex0();
            co_return;
        }
    }
    // Reached when the current route was a home route from the start, or when the unwinding above
    // did not lead to one.
    if (bx::Navigator* root = Navigation::root(); root && root->canPop()) {
        Navigation::back(result);
        co_await NavigationHelper::navigateToFirstScreenWithIndex0();
        co_return;
    }
    co_await NavigationHelper::navigateToFirstScreenWithIndex0();
}

// A refused opening gives a task that yields an invalid QVariant. The caller gets a value to
// await, not an exception.
QCoro::Task<QVariant> refused() { co_return QVariant(); }

} // namespace

const QStringList& AppNavigation::nestedRoutes()
{
    // Names are compared exactly, letter case included. An opener that uses a name not in this
    // list gets the root navigator, so a renamed route must be changed in both places.
    static const QStringList routes{
        "/customerlist", "/partnerlist", "/vehiclelist", "/employeelist", "/duepaymentlist", "/amcPlanList", "/accountLedger",
        "/personalLedger", "/accountEdit", "/workReport", "/paymentReport", "/employeeReport", "/stockReport", "/payableReport",
        "/receivableReport", "/cashReport", "/bankReport", "/dayBookReport", "/journalReport", "/balanceSheetReport", "/tradingReport",
        "/profitLossReport", "/gstReport", "/gstExpenseEntry", "/expenseEntry", "/salesRegisterReport", "/purchaseRegisterReport",
        "/creditNoteWithStockRegisterReport", "/creditNoteWithoutStockRegisterReport", "/debitNoteWithStockRegisterReport",
        "/debitNoteWithoutStockRegisterReport", "/amcRevenueReport", "/commissionReport", "/accountOption", "/productManage", "/profile",
        "/businessprofile", "/branchlist", "/branchprofile", "/invoiceSetting", "/voucherNumberSetting", "/quickEntry", "/cashEntry",
        "/bankEntry", "/salesEntry", "/estimateSaleEntry", "/purchaseEntry", "/estimatePurchaseEntry", "/creditNoteWithStock",
        "/creditNoteWithoutStock", "/debitNoteWithStock", "/debitNoteWithoutStock", "/journalEntry", "/attendance", "/storebankdetails",
        "/privacy", "/terms", "/contactus", "/referEarn", "/notification", "/multipleLogout", "/manageCommissionList",
        "/generalCommissionList", "/garagereviews",
        // Pages without a named route, pushed under these names by their openers.
        "const AccountGroupListScreen()", "/whatsappIntegration", "const AccountSettingPage()", "const NextServiceReminderForm()",
        "/cart", "/wishlist", "/whatsappWebConnect", "/whatsappChats", "/whatsappMessages", "/whatsappChat", "/whatsappChatDetail",
        "/notificationSetting",
    };
    return routes;
}

const QStringList& AppNavigation::homeRoutes() { return RoleShells::homeRoutes(); }

std::optional<QString> AppNavigation::getPermissionNameForRoute(const QString& route)
{
    // Maps a route to the right it needs. A route that is not listed, such as "/notification",
    // needs none and opens for everyone, so a new page that must be restricted has to be added
    // here.
    static const QHash<QString, QString> names{
        {"/reportsDashboard", "VIEW DASHBOARD"},
        {"/customerlist", "VIEW CUSTOMER"},
        {"/vehiclelist", "VIEW VEHICLE"},
        {"/employeelist", "VIEW EMPLOYEE"},
        {"/duepaymentlist", "DUE PAYMENT"},
        {"/accountLedger", "LEDGER"},
        {"/workReport", "WORK REPORT"},
        {"/paymentReport", "PAYMENT REPORT"},
        {"/employeeReport", "EMPLOYEE REPORT"},
        {"/stockReport", "STOCK REPORT"},
        {"/payableReport", "PAYABLE REPORT"},
        {"/receivableReport", "RECEIVABLE REPORT"},
        {"/cashReport", "CASH REPORT"},
        {"/bankReport", "BANK REPORT"},
        {"/dayBookReport", "DAY BOOK"},
        {"/journalReport", "JOURNAL REPORT"},
        {"/balanceSheetReport", "BALANCE SHEET"},
        {"/tradingReport", "TRADING"},
        {"/profitLossReport", "PROFIT & LOSS"},
        {"/gstReport", "GST REPORT"},
        {"/gstExpenseEntry", "GST EXPENSES"},
        {"/expenseEntry", "EXPENSE ENTRY"},
        {"/salesRegisterReport", "SALES REGISTER"},
        {"/purchaseRegisterReport", "PURCHASE REGISTER"},
        {"/creditNoteWithStockRegisterReport", "CREDIT NOTE WITH STOCK"},
        {"/creditNoteWithoutStockRegisterReport", "CREDIT NOTE WITHOUT STOCK"},
        {"/debitNoteWithStockRegisterReport", "DEBIT NOTE WITH STOCK"},
        {"/debitNoteWithoutStockRegisterReport", "DEBIT NOTE WITHOUT STOCK"},
        {"/amcRevenueReport", "AMC REPORTS"},
        {"/commissionReport", "COMMISSION REPORT"},
        {"/accountOption", "ACCOUNT"},
        {"/productManage", "PRODUCT MANAGE"},
        {"/profile", "PROFILE"},
        {"/businessprofile", "BUSINESS PROFILE"},
        {"/branchlist", "BRANCH LIST"},
        {"/invoiceSetting", "INVOICE SETTING"},
        {"/voucherNumberSetting", "VOUCHER NUMBER SETTING"},
        {"/quickEntry", "QUICK ENTRY"},
        {"/cashEntry", "CASH ENTRY"},
        {"/bankEntry", "BANK ENTRY"},
        {"/salesEntry", "SALES INVOICE"},
        {"/estimateSaleEntry", "ESTIMATE / SALES ORDER"},
        {"/purchaseEntry", "PURCHASE INVOICE"},
        {"/estimatePurchaseEntry", "PURCHASE ORDER"},
        {"/creditNoteWithStock", "CREDIT NOTE WITH STOCK"},
        {"/creditNoteWithoutStock", "CREDIT NOTE WITHOUT STOCK"},
        {"/debitNoteWithStock", "DEBIT NOTE WITH STOCK"},
        {"/debitNoteWithoutStock", "DEBIT NOTE WITHOUT STOCK"},
        {"/journalEntry", "JOURNAL ENTRY"},
        {"/attendance", "ATTENDANCE"},
        {"/storebankdetails", "BANK DETAILS"},
        {"/privacy", "PRIVACY & SECURITY"},
        {"/terms", "TERMS & CONDITIONS"},
        {"/contactus", "CONTACT US"},
        {"/referEarn", "REFER & EARN REWARDS"},
        {"/whatsappIntegration", "WHATSAPP INTEGRATION"},
        {"/whatsappWebConnect", "WHATSAPP CONNECT"},
        {"/whatsappChats", "WHATSAPP CHATS"},
        {"/cart", "ADD TO CART"},
        {"/wishlist", "ADD TO WISHLIST"},
    };
    const auto it = names.constFind(route);
    if (it == names.constEnd())
        return std::nullopt;
    return *it;
}

// Gives true for a route without a listed right. Otherwise the rights holder decides, or the
// stored login while no holder is registered.
bool AppNavigation::checkRoutePermission(const QString& route)
{
    const std::optional<QString> name = getPermissionNameForRoute(route);
    if (!name)
        return true;
    bx::Navigator* root = Navigation::root();
    const RouteRightsAccess* rights = RouteRights::find();
    if (!rights) {
        // Nobody holds the rights yet: an employee is still refused, everyone else is not restricted.
        if (EmployeeHelper::storedLoginAllowsWithoutRights())
            return true;
        // The refusal stands with or without a root navigator; only the notice needs one to appear
        // on.
        if (root)
            ModernToast::showError(EmployeeHelper::permissionDeniedMessage(name->toLower()), root,
                                   {.title = QString::fromLatin1(EmployeeHelper::kPermissionDeniedTitle)});
        return false;
    }
    // With no root there is no widget to pass along, so the name is just looked up.
    if (!root)
        return rights->hasPermissionName(*name);
    return rights->checkPermissionByName(root, *name);
}

bool AppNavigation::_isNestedNavigatorAvailable()
{
    // A lookup that throws counts as no nested navigator, which sends the page to the root one.
    try {
        return Navigation::navigator(Navigation::NestedId) != nullptr;
    } catch (...) {
        return false;
    }
}

bool AppNavigation::_shouldUseNestedNavigator()
{
    bx::Navigator* root = Navigation::root();
    // A narrow layout uses the root navigator even if a nested one exists. Without a root the
    // width cannot be tested, and availability alone decides.
    if (root && !ResponsiveHelper::isWebDesktop(root))
        return false;
    return _isNestedNavigatorAvailable();
}

// Not a coroutine itself: the right is checked and the active route is set during the call, before
// the returned task is awaited. A given id replaces the navigator chosen here.
QCoro::Task<QVariant> AppNavigation::toNamed(const QString& route, const QVariant& arguments, std::optional<int> id)
{
    if (!checkRoutePermission(route))
        return refused();
    if (isNested(route) && _shouldUseNestedNavigator()) {
        NavigationHelper::activeNestedRoute.set(route);
        return Navigation::toNamed(route, arguments, id.value_or(Navigation::NestedId));
    }
    return Navigation::toNamed(route, arguments, id.value_or(Navigation::RootId));
}

QCoro::Task<QVariant> AppNavigation::toNamedFromDashboard(const QString& route, const QVariantMap& arguments)
{
    if (!checkRoutePermission(route))
        return refused();
    // Built before the active nested route is changed below; afterwards the page would name itself
    // as its parent. Opening "/vehiclelist" while "/customerlist" is active gives the parent
    // "/customerlist". With no active route the current one is used, and "/garage" if that is
    // empty too.
    const QVariantMap withBackToList =
        dashboardArguments(arguments, firstNonEmpty({NavigationHelper::activeNestedRoute.peek(), Navigation::currentRoute(), fallbackParent()}));
    if (isNested(route) && _shouldUseNestedNavigator()) {
        NavigationHelper::activeNestedRoute.set(route);
        return Navigation::toNamed(route, withBackToList, Navigation::NestedId);
    }
    return Navigation::toNamed(route, withBackToList, Navigation::RootId);
}

QCoro::Task<QVariant> AppNavigation::to(PageBuilder page, const QString& routeName, std::optional<int> id)
{
    // A page without a name has no right to look up. It is not in the nested list either, so it
    // goes to the root navigator unless an id is given.
    if (!routeName.isEmpty() && !checkRoutePermission(routeName))
        return refused();
    if (isNested(routeName) && _shouldUseNestedNavigator()) {
        NavigationHelper::activeNestedRoute.set(routeName);
        return Navigation::toPage(std::move(page), routeName, {}, id.value_or(Navigation::NestedId));
    }
    return Navigation::toPage(std::move(page), routeName, {}, id.value_or(Navigation::RootId));
}

QCoro::Task<QVariant> AppNavigation::toFromDashboard(PageBuilder page, const QString& routeName)
{
    if (!checkRoutePermission(routeName))
        return refused();
    // The parent is the current route, or "/garage" when that is empty; the active nested route is
    // not consulted here.
    const QVariantMap arguments = dashboardArguments({}, firstNonEmpty({Navigation::currentRoute(), fallbackParent()}));
    const int target = isNested(routeName) && _shouldUseNestedNavigator() ? Navigation::NestedId : Navigation::RootId;
    return Navigation::toPage(std::move(page), routeName, arguments, target);
}

void AppNavigation::back(const QVariant& result)
{
    // A notice is no page to leave: it goes, and the Back goes on to the page under it (a
    // form that says why it could not load is left at the first press).
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    // An open dialog or sheet takes this Back and its result, and the page beneath stays.
    // AppDialogHelper keeps its own count, so both are asked.
    if (overlayOpen() || AppDialogHelper::openCount() > 0) {
        Navigation::back(result);
        return;
    }
    bx::Navigator* root = Navigation::root();
    const bool nested = _shouldUseNestedNavigator();
    // A page on the root navigator is left before those on the nested one.
    if (nested && root && root->canPop()) {
        Navigation::back(result);
        return;
    }
    if (root && !root->canPop()) {
        // back() is no coroutine and cannot await, so the work runs detached and may still be
        // going on when this returns. In a wide layout this is also the way to the nested pages,
        // since popOrGoHome looks there once the root has nothing to pop.
        bx::startDetached(popOrGoHome(root, result), QStringLiteral("popOrGoHome"));
        return;
    }
    // With a root present, one of the two tests above has already returned, so this serves a
    // nested navigator without a root.
    if (nested) {
        Navigation::back(result, Navigation::NestedId);
        return;
    }
    Navigation::back(result);
}

QCoro::Task<void> AppNavigation::popOrGoHome(QWidget* context, QVariant result)
{
    const QVariant value = result;
    log(QStringLiteral("currentRoute=") + Navigation::currentRoute());
    try {
        // Without a context the root navigator decides which layout applies.
        if (ResponsiveHelper::isWebDesktop(context ? context : Navigation::root()))
            co_await popOrGoHomeWide(context, value);
        else
            co_await popOrGoHomeNarrow(context, value);
        co_return;
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("🔍 [popOrGoHome] Exception caught: %1\n%2").arg(QString::fromUtf8(e.what()), QStringLiteral("(no stack trace)")));
    }
    // A second try block, because C++ does not allow co_await inside a handler. It is reached only
    // after the first attempt threw a std::exception. An error here is dropped, so that it does
    // not travel on into the detached task that back() starts.
    try {
        co_await NavigationHelper::navigateToFirstScreenWithIndex0();
    } catch (...) {
    }
}
