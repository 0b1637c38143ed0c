// The role homes after sign-in: the desktop shell on a wide window with the role's menu and
// the signed-in profile, none below 760 pixels, and the menu rows' taps inside it.

#include "tests/web_shell/web_shell_support.h"

#include "app/pages/app_pages.h"
#include "app/screens/home/job_card_tab.h"
#include "app/screens/home/role_home_page.h"
#include "app/screens/shop/first_screen_shop.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/helper/app_share_helper.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/utils/helper/branch_appbar_dropdown.h"
#include "app/web/widgets/expandable_nav_item.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/web/widgets/web_scaffold.h"
#include "app/web/widgets/web_sidebar.h"
#include "app/web/widgets/web_top_bar.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/report/register_report/register_report_controller.h"
#include "app/widget/screen/account/report/register_report/register_type.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/channel/method_channel.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace web_shell;
using feature_test::ScreenHost;

namespace {

// The share channel's reply, ready at once.
QCoro::Task<QVariant> answered(QVariant value)
{
    // The value is a by-value parameter, so the coroutine frame holds its own copy and the
    // caller's argument may go.
    co_return value;
}

// A register report whose forced reloads are counted; the register pages find it under its tag.
class RefreshableRegister : public RegisterReportController {
public:
    using RegisterReportController::RegisterReportController;
    // Takes the place of the real reload: it only counts and completes without suspending, so the
    // number is up to date as soon as the call returns.
    QCoro::Task<void> forceRefreshOnOpen() override
    {
        ++refreshes;
        co_return;
    }
    int refreshes = 0;
};

// Opens real role homes on top of ShellTest, with the app's full route table and canned profile
// and branch replies. Each test stores a login type first and then builds its host.
class RoleHomeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        bx::Navigation::setRoutes(AppPages::routes());
        // Both replies have to stand before a home opens, because the home asks for them while it
        // loads.
        server.reply("POST", "getprofile", FakeReply::json(feature_test::fixtureText("get_profile.json")));
        server.reply("POST", "branch_list", FakeReply::json(feature_test::fixtureText("branch_list.json")));
    }
    void TearDown() override
    {
        // An empty handler replaces the one a test may have set. That lambda holds a reference to
        // a local list, which is gone by the time TearDown runs.
        bx::MethodChannel::named(QString::fromLatin1(AppShareHelper::kChannel)).setMethodCallHandler({});
        // The widgets go first, then their deferred deletes, then the routes, and the base fixture
        // last, so pages are destroyed while the server and the shared state still exist.
        host.reset();
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        ShellTest::TearDown();
    }

    // The width decides whether the desktop shell or the phone layout is built. Returns the page
    // on top of the host's own navigator, not the one nested in the shell.
    QWidget* openHome(const char* route, int width)
    {
        host = std::make_unique<ScreenHost>(QSize(width, 800));
        host->open(QString::fromLatin1(route));
        settle();
        return host->navigator->currentPage();
    }
    // Handling one event can post another, hence several turns. processEvents does not run
    // deleteLater requests made at this level, so each turn flushes them itself. This does not
    // wait for time to pass; replies that take longer need waitUntil.
    static void settle(int turns = 10)
    {
        for (int i = 0; i < turns; ++i) {
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
    }
    // Null when no visible row has this label, so the same call serves to check that a row is
    // absent.
    WebNavRow* row(const QString& label) const { return host->visible<WebNavRow>(QStringLiteral("navRow:") + label); }
    void click(QWidget* w)
    {
        // ASSERT_TRUE leaves only this helper, so after a missing widget the failure is recorded
        // and the calling test carries on.
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        // Rows may have been rebuilt once this returns, so the tests look a row up again by its
        // label instead of keeping the pointer.
        settle();
    }

    std::unique_ptr<ScreenHost> host;
};

} // namespace

TEST_F(RoleHomeTest, TheGarageOwnerWorksInsideTheShellAfterSignIn)
{
    // Stored before the home opens, because the menu follows the login type.
    storeLoginType("garage");
    QWidget* home = openHome("/garage", 1280);
    ASSERT_TRUE(home);
    EXPECT_EQ(bx::Navigation::currentRoute(), QStringLiteral("/garage"));
    auto* scaffold = host->visible<WebScaffold>(QStringLiteral("webScaffold"));
    ASSERT_TRUE(scaffold);
    EXPECT_FALSE(scaffold->sidebar()->isCollapsed());
    // The signed-in profile fills the bar and the brand block once it has loaded.
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        auto* avatar = host->visible<QAbstractButton>(QStringLiteral("userAvatar"));
        return avatar && avatar->text() == QStringLiteral("Ravi Kumar");
    })) << [&] {
        // The streamed lambda runs only when the wait fails. It lists the requested paths, whether
        // a profile was loaded, and each avatar button marked (v) for visible or (h) for hidden,
        // which tells a missing reply from a bar that did not update.
        std::string out;
        for (const auto& r : server.requests())
            out += r.path + " ";
        auto* h = bx::findOrNull<ProfileDetailController>();
        out += h && h->profile.peek() ? " profile loaded" : " no profile";
        for (auto* a : host->findChildren<QAbstractButton*>(QStringLiteral("userAvatar")))
            out += " avatar:" + a->text().toStdString() + (a->isVisible() ? "(v)" : "(h)");
        if (h && h->profile.peek())
            out += " username=" + h->profile.peek()->username.value_or(QStringLiteral("<none>")).toStdString();
        return out;
    }();
    // The first letters of both words: "Ravi Kumar" gives "RK".
    EXPECT_EQ(host->visible<QAbstractButton>(QStringLiteral("userAvatar"))->property("initials").toString(), QStringLiteral("RK"));
    // Two branches: the brand block offers the branch drop-down, showing the active branch.
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        auto* selector = host->visible<BranchAppbarDropdown>(QStringLiteral("branchSelector"));
        return selector && selector->shownName() == QStringLiteral("Ravi Motors");
    }));
    // The selector takes the place of the plain name, so the two must not show together.
    EXPECT_FALSE(host->visible(QStringLiteral("brandName")));
    EXPECT_TRUE(host->visible(QStringLiteral("garageHome")));

    // A tab row switches the body; the Report group opens on a tap.
    click(row(QStringLiteral("Dashboard")));
    // The Dashboard row leads to the body named garageMore, while garageHome is the body shown at
    // the start.
    EXPECT_TRUE(host->visible(QStringLiteral("garageMore")));
    // The groups have to be opened from the outside in: the "Cash & Bank" row can be found only
    // once Report is open, and "Cash Report" only once "Cash & Bank" is.
    click(host->visible<ExpandableNavItem>(QStringLiteral("navGroup:Report"))->header());
    ASSERT_TRUE(row(QStringLiteral("Cash & Bank")));
    click(row(QStringLiteral("Cash & Bank")));
    ASSERT_TRUE(row(QStringLiteral("Cash Report")));
    EXPECT_TRUE(host->onScreen(row(QStringLiteral("Employee Report"))));
    const QString shot = saveScreenshot(host.get(), QStringLiteral("web_shell/garage_owner_report_group"));
    EXPECT_FALSE(shot.isEmpty());

    // A report row opens its page in the nested navigator and marks itself.
    click(row(QStringLiteral("Cash Report")));
    // Three things have to agree after the tap: the nested navigator's route, the shared
    // activeNestedRoute and the row's own mark.
    EXPECT_EQ(scaffold->navigator()->currentRoute(), QStringLiteral("/cashReport"));
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QStringLiteral("/cashReport"));
    EXPECT_TRUE(row(QStringLiteral("Cash Report"))->isActive());
    EXPECT_FALSE(row(QStringLiteral("Dashboard"))->isActive());
    // The page opened inside the shell, so the outer navigator still stands on the home.
    EXPECT_EQ(bx::Navigation::currentRoute(), QStringLiteral("/garage"));
    saveScreenshot(host.get(), QStringLiteral("web_shell/garage_owner_cash_report"));

    // Back home: the nested page goes and the tab's row is active again.
    click(row(QStringLiteral("Dashboard")));
    // Depth 1 is the shell's body alone, with no page above it.
    EXPECT_EQ(scaffold->navigator()->depth(), 1);
    EXPECT_TRUE(row(QStringLiteral("Dashboard"))->isActive());
}

TEST_F(RoleHomeTest, BelowSevenHundredSixtyPixelsThereIsNoScaffold)
{
    storeLoginType("garage");
    openHome("/garage", 700);
    // findChild sees hidden widgets too, so this proves that no scaffold was built, not just that
    // none shows.
    EXPECT_FALSE(host->findChild<WebScaffold*>());
    EXPECT_TRUE(host->visible(QStringLiteral("shellBottomBar")));
    // Crossing the limit by a resize alone must bring the shell in, without opening the route
    // again.
    host->resize(1100, 800);
    settle();
    EXPECT_TRUE(host->visible<WebScaffold>(QStringLiteral("webScaffold")));
}

TEST_F(RoleHomeTest, TheDealerShowsItsOwnHeadAndSharesUnderItsName)
{
    storeLoginType("used_vehicle_dealer");
    // The brand shows the name while the branches are on their way; two branches put the branch
    // selector in its place, so the list waits until the head is read.
    auto branches = std::make_shared<ReplyGate>();
    // Registered after the reply from SetUp and before the home opens. The test and the reply
    // share the gate, and the list is held back until open() is called on it.
    server.reply("POST", "branch_list", FakeReply::json(feature_test::fixtureText("branch_list.json")).heldBy(branches));
    openHome("/usedVehicleDealer", 1280);
    ASSERT_TRUE(host->visible<WebScaffold>(QStringLiteral("webScaffold")));
    EXPECT_FALSE(host->visible(QStringLiteral("newJobCardButton")));
    // "User" is the text the bar falls back to when it has no name to show.
    EXPECT_EQ(host->visible<QAbstractButton>(QStringLiteral("userAvatar"))->text(), QStringLiteral("User"));
    QLabel* brand = host->visible<QLabel>(QStringLiteral("brandName"));
    ASSERT_TRUE(brand);
    EXPECT_EQ(brand->toolTip(), QStringLiteral("Brontivex"));
    // Opened only after the brand label has been read, since the selector may replace that label
    // from here on.
    branches->open();
    // The dealer's menu comes with the login type; "My Cart" is checked once it stands.
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        return row(QStringLiteral("Home")) != nullptr;
    }));
    EXPECT_FALSE(row(QStringLiteral("My Cart")));
    EXPECT_TRUE(row(QStringLiteral("Home"))->isActive());

    // The handler appends the text of each share to this list and answers at once with an empty
    // value, so the caller is not left waiting. The list therefore counts the shares as well.
    QStringList shared;
    bx::MethodChannel::named(QString::fromLatin1(AppShareHelper::kChannel))
        .setMethodCallHandler([&shared](const QString&, const QVariantMap& arguments) {
            shared << arguments.value(QStringLiteral("text")).toString();
            return answered(QVariant());
        });
    click(row(QStringLiteral("App Share")));
    ASSERT_EQ(shared.size(), 1);
    EXPECT_TRUE(shared[0].contains(QStringLiteral("Used Vehicle Dealer")));
    EXPECT_TRUE(shared[0].contains(QStringLiteral("Download the app: ")));

    // The owners' App Share names no business.
    const QList<WebNavItem> owner = WebMenuData::getGarageNavItems();
    const WebNavItem* ownerShare = findRow(owner, QStringLiteral("App Share"));
    ownerShare->onTap();
    settle();
    // The same handler is still set, so the dealer's text stays at index 0 and the owner's is at
    // index 1.
    ASSERT_EQ(shared.size(), 2);
    EXPECT_FALSE(shared[1].contains(QStringLiteral("Used Vehicle Dealer")));
    EXPECT_TRUE(shared[1].startsWith(QStringLiteral("Run your business with Brontivex.")));
}

TEST_F(RoleHomeTest, OnlyTheGarageNoteRegistersAskForARefresh)
{
    storeLoginType("shop");
    openHome("/shop", 1280);
    auto* noteRegister = new RefreshableRegister(RegisterType::creditNoteWithoutStock);
    // Filed under the base type and the register's tag, which is how the page finds it. It is put
    // before the tap, so the page uses this counting controller.
    bx::put<RegisterReportController>(noteRegister, RegisterTypes::tag(RegisterType::creditNoteWithoutStock));
    auto* salesRegister = new RefreshableRegister(RegisterType::sales);
    bx::put<RegisterReportController>(salesRegister, RegisterTypes::tag(RegisterType::sales));
    auto* notes = new RefreshableCreditNote;
    // The note route can reload this controller as well as the register's, so both get a counter.
    bx::put<CreditNoteController>(notes, QStringLiteral("credit_without_stock"));

    const QList<WebNavItem> shop = WebMenuData::getShopNavItems();
    // The pointers found here reach into the nested children of the list above, which must stay
    // alive and unchanged while they are used.
    const WebNavItem* shopRegisters = findRow(findRow(shop, QStringLiteral("Report"))->children, QStringLiteral("Register"));
    const WebNavItem* shopNote = findRow(shopRegisters->children, QStringLiteral("Credit Note Without Stock"));
    shopNote->onTap();
    settle();
    auto* nested = bx::Navigation::navigator(bx::Navigation::NestedId);
    ASSERT_TRUE(nested);
    // The page did open, so the zero counts below mean that the shop's tap asks for no reload, not
    // that the tap did nothing.
    EXPECT_EQ(nested->currentRoute(), QStringLiteral("/creditNoteWithoutStockRegisterReport"));
    EXPECT_EQ(noteRegister->refreshes, 0);
    EXPECT_EQ(notes->refreshes, 0);

    const QList<WebNavItem> garage = WebMenuData::getGarageNavItems();
    const WebNavItem* garageRegisters = findRow(findRow(garage, QStringLiteral("Report"))->children, QStringLiteral("Register"));
    findRow(garageRegisters->children, QStringLiteral("Credit Note Without Stock"))->onTap();
    settle();
    // The garage row with the same label opens the same register and reloads both the register and
    // the note controller, once each.
    EXPECT_EQ(noteRegister->refreshes, 1);
    EXPECT_EQ(notes->refreshes, 1);
    findRow(garageRegisters->children, QStringLiteral("Sales Register"))->onTap();
    settle();
    // The garage's sales row reloads its own register and leaves both note counts at 1.
    EXPECT_EQ(salesRegister->refreshes, 1);
    EXPECT_EQ(noteRegister->refreshes, 1);
    EXPECT_EQ(notes->refreshes, 1);
}

TEST_F(RoleHomeTest, AShopEmployeesNoteRegisterIsCheckedForItsRight)
{
    // The shop's "Credit Note Without Stock" register goes through the route right like its sisters.
    employeeWith({"PROFILE"}, "shop_employee");
    // No home is opened here. A bare host with a nested navigator is enough to give the taps a
    // place to push a page.
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    auto* nested = new bx::Navigator(bx::Navigation::NestedId, host.get());
    // The base page brings the depth to 1, so a tap that got through would raise it to 2.
    bx::startDetached(nested->toPage([] { return new QLabel(QStringLiteral("body")); }, QStringLiteral("/"), {}, false), "body");
    settle();
    const QList<WebNavItem> shop = WebMenuData::getShopNavItems();
    const WebNavItem* registers = findRow(findRow(shop, QStringLiteral("Report"))->children, QStringLiteral("Register"));
    // Skips the first two registers and tries the rest, so the loop depends on the order of the
    // menu's rows.
    for (const WebNavItem& note : registers->children.mid(2)) {
        note.onTap();
        settle();
        // The employee holds only the PROFILE right, so each tap must leave the base page alone on
        // the stack.
        EXPECT_EQ(nested->depth(), 1) << note.label->toStdString();
    }
}

// The shop's "New Job Card" over a page open in the nested navigator closes the page and shows
// the Job Card tab; the pop rebuilds the scaffold's props while the press runs (ASan).
TEST_F(RoleHomeTest, TheShopsNewJobCardClosesAnOpenPageAndShowsTheJobCardTab)
{
    storeLoginType("shop");
    openHome("/shop", 1280);
    bx::Navigator* nested = bx::Navigation::navigator(bx::Navigation::NestedId);
    ASSERT_NE(nested, nullptr);
    // The task is started without being awaited, so the page is there only after the turns that
    // follow.
    bx::startDetached(AppNavigation::toNamedFromDashboard(QStringLiteral("/contactus")), QStringLiteral("open /contactus"));
    settle(20);
    ASSERT_TRUE(nested->canPop());
    auto* button = host->visible<QAbstractButton>(QStringLiteral("newJobCardButton"));
    ASSERT_TRUE(button);
    click(button);
    EXPECT_FALSE(nested->canPop()) << "the page closed";
    // The home must still be the outer page, since only the nested page was to close. The cast
    // gives null if any other page is on top.
    auto* shop = qobject_cast<FirstScreenShop*>(host->navigator->currentPage());
    ASSERT_NE(shop, nullptr);
    settle(20);
    EXPECT_EQ(shop->currentIndex(), 100) << "the home's job card sub-tab";
}
