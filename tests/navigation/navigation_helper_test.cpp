// NavigationHelper::navigateToFirstScreenWithIndex0: the role's shell, the unwinding, the
// replacement of the stack and the fallbacks.

#include "app/utils/navigation/navigation_helper.h"
#include "tests/navigation/navigation_test_support.h"

#include <QPointer>

using namespace nav_test;
using bx::test::run;

namespace {

// Runs navigateToFirstScreenWithIndex0 from different starting points and checks the shell's tab
// and the route stack it leaves. Each test stores a login type or none, registers fake shells,
// builds a stack and then makes the call. The shells start on tab 3 and count their calls, so both
// a switch to tab 0 and a wrongly chosen shell show up. With a known role the stack ends at that
// role's home, and this map is what a newly opened home must receive; without a usable role at
// most one page closes.
QVariantMap homeArgs() { return {{"initialTab", 0}}; }

} // namespace

TEST_F(NavigationTest, OnItsHomeTheShellSelectsTabZeroAndTheNestedNavigatorUnwinds)
{
    loginAs("garage");
    auto* shell = bx::put(new GarageShell);
    showStack(1280, {"/garage"});
    QWidget* home = root()->currentPage();
    // Must follow showStack, which clears `nested`; the nested navigator is a child of the root's
    // current page.
    mountShell();
    bx::startDetached(nested->toNamed("/customerlist"), "nested page");
    bx::startDetached(nested->toNamed("/vehiclelist"), "nested page");
    WebMenuData::activeNestedRoute.set("/vehiclelist");
    // The first page from mountShell plus the two opened here.
    ASSERT_EQ(nested->depth(), 3);

    run(NavigationHelper::navigateToFirstScreenWithIndex0());
    settle();
    EXPECT_EQ(shell->currentIndex.peek(), 0);
    EXPECT_EQ(stack(), QStringList{"/garage"});
    EXPECT_EQ(root()->currentPage(), home); // nothing replaced
    EXPECT_EQ(nested->depth(), 1);
    // Set by hand above, so an empty value shows that the unwinding also cleared the marked menu
    // route.
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), "");
}

TEST_F(NavigationTest, OffItsHomeTheShellSelectsTabZeroAndTheStackIsReplacedByTheHome)
{
    loginAs("garage");
    auto* shell = bx::put(new GarageShell);
    showStack(420, {"/garage", "/customerlist", "/vehiclelist"});
    // A QPointer turns null when its widget is deleted, which tells a new home page from the old
    // one under the same route name.
    QPointer<QWidget> oldHome = root()->findChild<QWidget*>("/garage");
    ASSERT_TRUE(oldHome);
    run(NavigationHelper::navigateToFirstScreenWithIndex0());
    settle();
    EXPECT_EQ(shell->currentIndex.peek(), 0);
    EXPECT_EQ(stack(), QStringList{"/garage"});
    EXPECT_EQ(root()->currentSettings().arguments, QVariant(homeArgs()));
    // settle() has run the deferred deletes, so the old page is really gone and not just off the
    // stack.
    EXPECT_TRUE(oldHome.isNull()); // a new home page
}

TEST_F(NavigationTest, ALoginTypeWithoutItsShellReplacesTheStackByItsHome)
{
    // The mixed case in some types is deliberate: they must match their role in any spelling of
    // upper and lower case.
    const struct {
        const char* loginType;
        const char* home;
    } cases[] = {
        {"GARAGE_Employee", "/employee"}, {"customer", "/customer"},  {"shop_employee", "/shopEmployee"},
        {"salesman", "/salesmen"},        {"Used_Vehicle_Dealer", "/usedVehicleDealer"}, {"shop", "/shop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loginType);
        loginAs(c.loginType);
        // Built anew for each case, with a bottom page that is none of the expected homes, so a
        // plain unwinding could not pass.
        showStack(420, {"/garage", "/customerlist"});
        run(NavigationHelper::navigateToFirstScreenWithIndex0());
        settle();
        EXPECT_EQ(stack(), QStringList{c.home});
        EXPECT_EQ(root()->currentSettings().arguments, QVariant(homeArgs()));
    }
}

TEST_F(NavigationTest, ACaseVariantOfTheEmployeeLoginTypeReachesTheEmployeeShell)
{
    loginAs("Garage_EMPLOYEE");
    auto* employee = bx::put(new EmployeeShell);
    // Registered as a decoy: if the type were not matched, the garage shell could be called
    // instead.
    auto* garage = bx::put(new GarageShell);
    showStack(420, {"/employee"});
    run(NavigationHelper::navigateToFirstScreenWithIndex0());
    EXPECT_EQ(employee->currentIndex.peek(), 0);
    EXPECT_EQ(garage->calls, 0);
    EXPECT_EQ(stack(), QStringList{"/employee"});
}

TEST_F(NavigationTest, WithoutALoginTypeTheFirstRegisteredShellSelectsTabZeroAndOnePageCloses)
{
    auto* shop = bx::put(new ShopShell);
    auto* garage = bx::put(new GarageShell);
    showStack(420, {"/shop", "/customerlist", "/vehiclelist"});
    run(NavigationHelper::navigateToFirstScreenWithIndex0());
    EXPECT_EQ(shop->currentIndex.peek(), 0);
    EXPECT_EQ(garage->calls, 0);
    // Three pages become two: without a role the call goes back a single page and does not unwind
    // to the home.
    EXPECT_EQ(stack(), (QStringList{"/shop", "/customerlist"}));

    // On a home route nothing closes.
    showStack(420, {"/customerlist", "/shop"});
    run(NavigationHelper::navigateToFirstScreenWithIndex0());
    // The top page is itself a home route, so the one step back is left out, even with another
    // page below it.
    EXPECT_EQ(stack(), (QStringList{"/customerlist", "/shop"}));

    // The dealer's shell comes first; one that fails hands over to the next.
    auto* dealer = bx::put(new DealerShell);
    // Registered last but asked first, so the order is fixed by role and not by the time of
    // registration.
    dealer->fail = true;
    // The runs above left the shop on 0; another value is needed to see that it is switched again.
    shop->currentIndex.set(2);
    run(NavigationHelper::navigateToFirstScreenWithIndex0());
    // The fake counts before it throws, so a failed attempt shows as one call.
    EXPECT_EQ(dealer->calls, 1);
    EXPECT_EQ(shop->currentIndex.peek(), 0);
}

TEST_F(NavigationTest, WithoutALoginTypeOrAShellExactlyOnePlainBack)
{
    // An empty type and one with no shell or home of its own end the same way: one page back.
    for (const char* loginType : {"", "admin"}) {
        SCOPED_TRACE(loginType);
        loginAs(loginType);
        showStack(420, {"/garage", "/customerlist", "/vehiclelist"});
        run(NavigationHelper::navigateToFirstScreenWithIndex0());
        EXPECT_EQ(stack(), (QStringList{"/garage", "/customerlist"}));
    }
}

TEST_F(NavigationTest, AFailingShellOfTheStoredRoleFallsBackToTheOthers)
{
    loginAs("garage");
    auto* garage = bx::put(new GarageShell);
    auto* customer = bx::put(new CustomerShell);
    garage->fail = true;
    showStack(420, {"/customer", "/vehiclelist"});
    run(NavigationHelper::navigateToFirstScreenWithIndex0());
    // The garage shell fails in the main path and again in the fallback; the customer's takes it.
    EXPECT_EQ(garage->calls, 2);
    // From 3 to 0: the exception of the garage shell did not stop the search.
    EXPECT_EQ(customer->currentIndex.peek(), 0);
    // One page closed, from two to one. The garage home was not put in its place, so the failed
    // main path left the stack alone.
    EXPECT_EQ(stack(), QStringList{"/customer"});
}
