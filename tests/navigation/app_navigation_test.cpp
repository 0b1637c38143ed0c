// AppNavigation: route rights, the nested navigator of wide windows, dashboard arguments, the
// duplicate guard, back and popOrGoHome.

#include "app/controllers/employee_permission_controller.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "tests/navigation/navigation_test_support.h"

#include <QSet>
#include <nlohmann/json.hpp>

using namespace nav_test;
using bx::test::run;
using nlohmann::ordered_json;

namespace {

// Runs pushes in the background and keeps how each ended, so that a test can look at the stacks
// while a page is still open.
class AppNavigationTest : public NavigationTest {
protected:
    // Starts a push; `result` gets what the page is closed with.
    void push(QCoro::Task<QVariant> task)
    {
        // Only the flag is reset. The result keeps its last value until a page closes, so it
        // should be read together with the flag.
        pushDone = false;
        // The task ends when the pushed page closes, so waiting for it here would never return
        // while the page is open. A refused push ends at once, and the flag is then true after the
        // settle.
        bx::startDetached(awaitInto(std::move(task), &result, &pushDone), QStringLiteral("push"));
        settle();
    }
    // The rights holder of an employee whose server grants `granted` only.
    EmployeePermissionController* employeeGranted(const QStringList& granted)
    {
        loginAs("garage_employee");
        ordered_json types = ordered_json::array();
        for (const QString& name : granted)
            types.push_back({{"name", name.toStdString()}, {"check_sub_permission", true}});
        const ordered_json reply{{"status", 1}, {"permission", ordered_json::array({{{"name", "Customer"}, {"permission_type", types}}})}};
        server.reply("POST", "check_permission", bx::test::FakeReply::json(reply.dump()));
        auto* rights = bx::put(new EmployeePermissionController);
        // Both conditions are needed: before the request goes out the loading flag may be false as
        // well, and the rights would be read too early.
        EXPECT_TRUE(bx::test::waitUntil([&] { return server.requestsTo("/api/check_permission").size() == 1 && !rights->isLoadingPermissions.peek(); }));
        return rights;
    }

    QVariant result;
    bool pushDone = false;
};

} // namespace

TEST_F(AppNavigationTest, AnEmployeeWithoutTheRightIsToldSoAndNothingIsPushed)
{
    showStack(1280, {"/employee"});
    // The employee may add customers but not view them. The route asks for VIEW CUSTOMER, so a
    // related right must not open it.
    employeeGranted({"ADD CUSTOMER", "VIEW VEHICLE"});
    push(AppNavigation::toNamed("/customerlist"));
    EXPECT_TRUE(pushDone);
    // A refusal looks to the caller like a page closed without a result: the task is done and the
    // value is invalid.
    EXPECT_FALSE(result.isValid());
    EXPECT_EQ(stack(), QStringList{"/employee"});
    const std::optional<feature_test::Toast> toast = host->toast();
    ASSERT_TRUE(toast.has_value());
    EXPECT_EQ(toast->kind, feature_test::Toast::Kind::Error);
    EXPECT_EQ(toast->text, "Permission Denied: You do not have permission to view customer. Please contact your administrator.");

    // The same for the other pushes; unguarded routes ask nothing.
    push(AppNavigation::toNamedFromDashboard("/customerlist"));
    // The builder variants are checked by the route name passed with them, so a refusal also
    // covers pages that are not looked up by name.
    push(AppNavigation::to([] { return new QWidget; }, "/customerlist"));
    push(AppNavigation::toFromDashboard([] { return new QWidget; }, "/customerlist"));
    EXPECT_EQ(stack(), QStringList{"/employee"});
    push(AppNavigation::toNamed("/order")); // guarded by no right
    EXPECT_EQ(stack(), (QStringList{"/employee", "/order"}));

    // A granted right opens its route.
    push(AppNavigation::toNamed("/vehiclelist"));
    EXPECT_EQ(stack(), (QStringList{"/employee", "/order", "/vehiclelist"}));
}

TEST_F(AppNavigationTest, AnOwnersRightsHolderOpensEveryRoute)
{
    loginAs("garage");
    auto* rights = bx::put(new EmployeePermissionController);
    // The server has no part in this: the owner's holder has the right without a request, as the
    // empty request list at the end confirms.
    ASSERT_TRUE(bx::test::waitUntil([&] { return rights->hasPermissionName("VIEW CUSTOMER"); }));
    showStack(420, {"/garage"});
    for (const char* route : {"/customerlist", "/reportsDashboard", "/profitLossReport"}) {
        push(AppNavigation::toNamed(route));
        EXPECT_EQ(root()->currentRoute(), route);
    }
    EXPECT_TRUE(server.requestsTo("/api/check_permission").empty());
    EXPECT_FALSE(host->toast().has_value());
}

TEST_F(AppNavigationTest, WithoutAHolderOfRightsOnlyEmployeesAreRefused)
{
    const struct {
        const char* loginType;
        // No holder of rights is registered in this test, so the login type alone decides. An
        // empty type passes, and "Shop_Employee" is refused despite its capitals.
        bool opens;
    } cases[] = {{"garage", true}, {"shop", true}, {"customer", true}, {"", true}, {"garage_employee", false}, {"Shop_Employee", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loginType);
        loginAs(c.loginType);
        // A new stack for each case, so that a page opened in the previous round does not count as
        // the current route.
        showStack(420, {"/garage"});
        push(AppNavigation::toNamed("/customerlist"));
        EXPECT_EQ(root()->currentRoute(), c.opens ? "/customerlist" : "/garage");
        const std::optional<feature_test::Toast> toast = host->toast();
        EXPECT_EQ(toast.has_value(), !c.opens);
        if (toast) {
            EXPECT_EQ(toast->text, "Permission Denied: " + EmployeePermissionController::deniedMessage("view customer"));
        }
        // Unguarded routes open for everyone.
        push(AppNavigation::toNamed("/order"));
        EXPECT_EQ(root()->currentRoute(), "/order");
    }
}

TEST_F(AppNavigationTest, RoutesMapToTheirRightsExactly)
{
    // The lookup compares the whole string. Another case, a slash at the end or a blank in front
    // gives no right at all, and such a route is then treated as unguarded. Two routes may share
    // one right, as the two credit note routes do.
    const struct {
        const char* route;
        std::optional<QString> name;
    } cases[] = {
        {"/customerlist", "VIEW CUSTOMER"},
        {"/reportsDashboard", "VIEW DASHBOARD"},
        {"/creditNoteWithStock", "CREDIT NOTE WITH STOCK"},
        {"/creditNoteWithStockRegisterReport", "CREDIT NOTE WITH STOCK"},
        {"/profitLossReport", "PROFIT & LOSS"},
        {"/estimateSaleEntry", "ESTIMATE / SALES ORDER"},
        {"/wishlist", "ADD TO WISHLIST"},
        {"/customerList", std::nullopt},
        {"/customerlist/", std::nullopt},
        {" /customerlist", std::nullopt},
        {"/garage", std::nullopt},
        {"/personalLedger", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppNavigation::getPermissionNameForRoute(c.route), c.name) << c.route;

    const QStringList& nested = AppNavigation::nestedRoutes();
    EXPECT_EQ(nested.size(), 76);
    // A set drops repeated names, so equal sizes mean that the list has no duplicates.
    EXPECT_EQ(QSet<QString>(nested.begin(), nested.end()).size(), nested.size());
    // The list also holds entries that are not paths. They are matched as they stand, so their
    // spelling has to be kept.
    for (const char* name : {"const AccountGroupListScreen()", "const AccountSettingPage()", "const NextServiceReminderForm()"})
        EXPECT_TRUE(nested.contains(name)) << name;
    EXPECT_FALSE(nested.contains("/reportsDashboard"));
    EXPECT_TRUE(nested.contains("/profile"));
}

TEST_F(AppNavigationTest, AShellRouteOpensInTheNestedNavigatorFrom760PixelsOnly)
{
    // 759: the root navigator, the active nested route unchanged.
    showStack(759, {"/garage"});
    mountShell();
    push(AppNavigation::toNamed("/customerlist"));
    EXPECT_EQ(stack(), (QStringList{"/garage", "/customerlist"}));
    // A depth of 1 is the first page of the shell alone, so nothing was added to the nested
    // navigator.
    EXPECT_EQ(nested->depth(), 1);
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), "");

    // 760: the nested navigator, which becomes the active nested route.
    showStack(760, {"/garage"});
    mountShell();
    push(AppNavigation::toNamed("/customerlist"));
    EXPECT_EQ(stack(), QStringList{"/garage"});
    EXPECT_EQ(nested->routeStack(), (QStringList{"/", "/customerlist"}));
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), "/customerlist");

    // The page already shown in the nested navigator stacks a second time.
    push(AppNavigation::toNamed("/customerlist"));
    // The nested navigator accepts the same route twice, whereas on the root the current route is
    // not pushed again.
    EXPECT_EQ(nested->routeStack(), (QStringList{"/", "/customerlist", "/customerlist"}));

    // Routes outside the shell's set go to the root navigator.
    push(AppNavigation::toNamed("/reportsDashboard"));
    // Being wide is not enough. The route must also be in the nested list, and this one is not.
    EXPECT_EQ(stack(), (QStringList{"/garage", "/reportsDashboard"}));
}

TEST_F(AppNavigationTest, WithoutAShellNestedRoutesOpenOnTheRootAtAnyWidth)
{
    // The window is wide and the route is a nested one, but no shell is mounted, so there is no
    // inner navigator to take it. The record of the active nested route stays empty as well.
    showStack(1600, {"/login"});
    push(AppNavigation::toNamed("/privacy"));
    EXPECT_EQ(stack(), (QStringList{"/login", "/privacy"}));
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), "");
    push(AppNavigation::to([] { return new QWidget; }, "/terms"));
    EXPECT_EQ(stack(), (QStringList{"/login", "/privacy", "/terms"}));
}

TEST_F(AppNavigationTest, TheCurrentRoutePushesNothingAndYieldsNothing)
{
    showStack(420, {"/garage", "/customerlist"});
    push(AppNavigation::toNamed("/customerlist"));
    // The guard ends the task at once without a value, so a caller that waits for the page goes
    // on.
    EXPECT_TRUE(pushDone);
    EXPECT_FALSE(result.isValid());
    EXPECT_EQ(stack(), (QStringList{"/garage", "/customerlist"}));

    // A navigator id with no navigator mounted: nothing either.
    push(AppNavigation::toNamed("/vehiclelist", {}, 7));
    // An unknown navigator id neither falls back to the root nor leaves the caller waiting.
    EXPECT_TRUE(pushDone);
    EXPECT_EQ(stack(), (QStringList{"/garage", "/customerlist"}));
}

TEST_F(AppNavigationTest, DashboardPushesCarryTheBackToListArguments)
{
    showStack(420, {"/garage"});
    // Has its own parent_route to show which value wins: the current route replaces it, while an
    // unrelated key such as tab is passed on.
    const QVariantMap given{{"parent_route", "/mine"}, {"tab", 2}};
    push(AppNavigation::toNamedFromDashboard("/customerlist", given));
    EXPECT_EQ(root()->currentSettings().arguments,
              QVariant(QVariantMap{{"parent_route", "/garage"}, {"tab", 2}, {"from_dashboard", true}, {"show_back_to_list", true}}));
    // The additions are made to a copy; the caller's map is unchanged.
    EXPECT_EQ(given.value("parent_route"), "/mine");

    // The active nested route comes first.
    WebMenuData::activeNestedRoute.set("/cashReport");
    push(AppNavigation::toNamedFromDashboard("/vehiclelist"));
    // The page on top of the root is /customerlist, so this value can only come from the recorded
    // nested route.
    EXPECT_EQ(root()->currentSettings().argument("parent_route"), "/cashReport");

    // The page pushes take the current route; neither reads the active nested route.
    push(AppNavigation::toFromDashboard([] { return new QWidget; }, "/journalReport"));
    // The record still says /cashReport, but this kind of push uses the page on top, which is now
    // /vehiclelist.
    EXPECT_EQ(root()->currentSettings().argument("parent_route"), "/vehiclelist");
    EXPECT_EQ(root()->currentSettings().argument("from_dashboard"), true);
    EXPECT_EQ(root()->currentSettings().argument("show_back_to_list"), true);
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), "/cashReport");
}

TEST_F(AppNavigationTest, WithNoCurrentRouteAndNoActiveNestedRouteTheParentIsTheGarage)
{
    showStack(760, {"/garage"});
    mountShell();
    // A page with no name at the root: its current route is empty.
    bx::startDetached(root()->toPage([] { return new QWidget; }), "unnamed");
    settle();
    // With both sources empty, the fixed fallback is the one value left for the parent.
    ASSERT_EQ(bx::Navigation::currentRoute(), "");
    push(AppNavigation::toNamedFromDashboard("/customerlist"));
    EXPECT_EQ(nested->currentSettings().argument("parent_route"), "/garage");
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), "/customerlist");
    push(AppNavigation::toFromDashboard([] { return new QWidget; }, "/notification"));
    // The push before has recorded /customerlist, yet the parent is still the garage: this variant
    // reads the current route, which is empty, and skips the record.
    EXPECT_EQ(nested->currentSettings().argument("parent_route"), "/garage");
}

TEST_F(AppNavigationTest, BackClosesAnOpenDialogWithTheResult)
{
    showStack(420, {"/garage", "/customerlist"});
    bool closed = false;
    QVariant answer;
    bx::startDetached(awaitInto(AppDialogHelper::showDialog([] { return new QWidget; }, root()), &answer, &closed), "dialog");
    settle();
    // The dialog has to be open before back is called, or back would close the page under it.
    ASSERT_EQ(AppDialogHelper::openCount(), 1);
    AppNavigation::back(true);
    settle();
    EXPECT_TRUE(closed);
    EXPECT_EQ(answer, QVariant(true));
    // One call closes one thing. The dialog is gone and the pages below are untouched.
    EXPECT_EQ(stack(), (QStringList{"/garage", "/customerlist"}));

    // Then a page, with its result.
    push(AppNavigation::toNamed("/vehiclelist"));
    AppNavigation::back(false);
    settle();
    EXPECT_TRUE(pushDone);
    // With no dialog open the same call closes the top page, and the value reaches the code that
    // pushed it.
    EXPECT_EQ(result, QVariant(false));
}

TEST_F(AppNavigationTest, AFormInTheNestedNavigatorDeliversItsResultThroughBack)
{
    showStack(1280, {"/garage"});
    mountShell();
    push(AppNavigation::toNamed("/accountEdit", QVariantMap{{"isCashBankEntry", true}}));
    ASSERT_EQ(nested->currentRoute(), "/accountEdit");
    // Back is given no navigator, yet it closes the page in the nested one, and the stack there
    // returns to its first page.
    AppNavigation::back(true);
    settle();
    EXPECT_TRUE(pushDone);
    EXPECT_EQ(result, QVariant(true));
    EXPECT_EQ(nested->routeStack(), QStringList{"/"});
}

TEST_F(AppNavigationTest, NarrowPopOrGoHomeFromThreeLevelsUpEndsOnTheHomesFirstTab)
{
    loginAs("garage");
    auto* shell = bx::put(new GarageShell);
    showStack(420, {"/garage", "/customerlist", "/vehiclelist", "/order"});
    // Leaves all three pages above the home in one call, not just the top one.
    run(AppNavigation::popOrGoHome(root()->currentPage()));
    settle();
    EXPECT_EQ(stack(), QStringList{"/garage"});
    EXPECT_EQ(shell->currentIndex.peek(), 0);

    // From the first page of the stack, back goes home too.
    shell->currentIndex.set(2);
    // The shell was moved to tab 2 just before, so finding it at 0 afterwards proves that going
    // home chose the tab.
    showStack(420, {"/customerlist"});
    AppNavigation::back();
    // Back returns nothing to wait on, so the stack is polled until the home route has replaced
    // the only page.
    ASSERT_TRUE(bx::test::waitUntil([&] { return stack() == QStringList{"/garage"}; }));
    settle();
    EXPECT_EQ(shell->currentIndex.peek(), 0);
}

TEST_F(AppNavigationTest, WidePopOrGoHomePopsTheNestedPageOrClearsTheRecordAndGoesHome)
{
    loginAs("garage");
    auto* shell = bx::put(new GarageShell);
    showStack(1280, {"/garage"});
    mountShell();
    push(AppNavigation::toNamed("/customerlist"));
    push(AppNavigation::toNamed("/vehiclelist"));
    // The first page of the shell and the two pushed ones.
    ASSERT_EQ(nested->depth(), 3);

    run(AppNavigation::popOrGoHome(root(), 5));
    settle();
    EXPECT_EQ(nested->routeStack(), (QStringList{"/", "/customerlist"}));
    // Both pushes write to the same variable, but the first page is still open, so the 5 comes
    // from the second.
    EXPECT_EQ(result, QVariant(5));
    // A nested page was there to pop, so the shell was not asked to change its tab.
    EXPECT_EQ(shell->calls, 0);

    // At its first page with a route still recorded: the record goes, the home shows tab 0.
    nested->back();
    // Set by hand to build the case of a record that is left over while the nested navigator is
    // already at its first page.
    WebMenuData::activeNestedRoute.set("/customerlist");
    run(AppNavigation::popOrGoHome(root()));
    settle();
    // With nothing to pop, the stale record is cleared. Otherwise a later dashboard push would
    // name it as the parent.
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), "");
    EXPECT_EQ(shell->currentIndex.peek(), 0);
    EXPECT_EQ(stack(), QStringList{"/garage"});
}
