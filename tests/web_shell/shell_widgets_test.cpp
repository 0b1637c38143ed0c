// The desktop shell on screen: the scaffold's collapse rule, nested navigator and body, the
// sidebar's selection, groups and brand block, and the top bar.

#include "tests/web_shell/web_shell_support.h"
#include "tests/support/screenshot.h"

#include "app/pages/app_pages.h"
#include "app/web/widgets/expandable_nav_item.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/web/widgets/web_scaffold.h"
#include "app/web/widgets/web_sidebar.h"
#include "app/web/widgets/web_top_bar.h"
#include "app/widget/app_text_style.h"
#include "app/widget/dialog/iframe_pointer_helper.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/package_info/package_info.h"

#include <QChildEvent>
#include <QCursor>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace web_shell;
using feature_test::ScreenHost;
using permissions_test::FakeBranchHolder;

namespace {

// A row that selects a body tab. It has no route, so a tap reports the tab index through
// onItemSelected.
WebNavItem tabRow(const char* label, int tab)
{
    WebNavItem item;
    item.label = QString::fromUtf8(label);
    item.icon = QStringLiteral("assignment");
    item.tabIndex = tab;
    return item;
}

// A row that names a page instead of a tab, so it becomes active through activeNestedRoute.
WebNavItem routeRow(const char* label, const char* route)
{
    WebNavItem item;
    item.label = QString::fromUtf8(label);
    item.route = QString::fromUtf8(route);
    return item;
}

// A header with rows below it. It has no tab and no route of its own, and it starts shut unless
// open is passed.
WebNavItem group(const char* label, QList<WebNavItem> children, bool open = false)
{
    WebNavItem item;
    item.label = QString::fromUtf8(label);
    item.icon = QStringLiteral("home_outlined");
    item.children = std::move(children);
    item.initiallyExpanded = open;
    return item;
}

// The name doubles as the object name, so a test can find the page again in the widget tree.
QWidget* plainPage(const QString& name)
{
    auto* page = new QLabel(name);
    page->setObjectName(name);
    return page;
}

// Builds a scaffold from hand-made props instead of going through a role home, so a test controls
// the menu, the selected tab and the body. What the scaffold reports back ends up in selections
// and newJobCards.
class ShellWidgetsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        bx::Navigation::setRoutes(AppPages::routes());
        storeLoginType("garage");
    }
    void TearDown() override
    {
        // The host goes first, because the scaffold's callbacks point into this fixture and its
        // pages use the routes and state cleared below.
        host.reset();
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        ShellTest::TearDown();
    }

    // A first screen holding one scaffold, on a window `width` wide.
    WebScaffold* open(int width, QList<WebNavItem> items, int selected = 0)
    {
        // The new host is built before the assignment destroys an old one, so a test that already
        // has a host must reset it first if the two may not overlap.
        host = std::make_unique<ScreenHost>(QSize(width, 800));
        // The builder writes to this local by reference, so it has to run before open returns. A
        // null result means that no scaffold was built.
        WebScaffold* built = nullptr;
        host->push(
            [&] {
                auto* page = new QWidget;
                auto* layout = new QVBoxLayout(page);
                // Without margins the scaffold is as wide as the window, so the widths the tests
                // pass in are the ones the collapse rule sees.
                layout->setContentsMargins(0, 0, 0, 0);
                // The items are moved out, so the builder is good for one run only.
                built = new WebScaffold(props(std::move(items), selected), page);
                layout->addWidget(built);
                return page;
            },
            QStringLiteral("/garage"));
        settle();
        return built;
    }

    // Each call creates a new body without a parent. A caller that swaps in another body has to
    // delete this one, as nothing else owns it yet.
    WebScaffold::Props props(QList<WebNavItem> items, int selected)
    {
        WebScaffold::Props p;
        p.selectedIndex = selected;
        // Only records the tab and does not feed it back as selectedIndex, so the active row stays
        // where it is until a test passes new props.
        p.onItemSelected = [this](int tab) { selections.append(tab); };
        p.navItems = std::move(items);
        p.body = plainPage(QStringLiteral("body-1"));
        p.userName = QStringLiteral("Asha Rao");
        p.userRole = QStringLiteral("Admin");
        p.businessName = QStringLiteral("Rao Motors");
        p.branchTypeLabel = QStringLiteral("Service Center");
        p.onNewJobCard = [this] { ++newJobCards; };
        return p;
    }

    // Alternates events and deferred deletes for a number of turns, so that rebuilds posted by one
    // event are finished, and the widgets they replaced are gone, before a test looks.
    static void settle(int turns = 10)
    {
        for (int i = 0; i < turns; ++i) {
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
    }
    // The sidebar's width once its animation has run: the animation runs on wall time, which a
    // loaded machine stretches, so this waits (at most 5 s) for the width it should end at.
    static int settledWidth(WebSidebar* sidebar, int expected)
    {
        // The result is dropped on purpose: the width itself is returned, so a failed comparison
        // prints the number that was reached.
        static_cast<void>(QTest::qWaitFor([&] { return sidebar->width() == expected; }, 5000));
        return sidebar->width();
    }
    // Skips hidden rows of the same name. Where a label occurs twice, as "Employee Report" does in
    // the garage menu, this gives the first visible one and rows() gives both.
    WebNavRow* row(const QString& label) const
    {
        for (auto* r : host->findChildren<WebNavRow*>(QStringLiteral("navRow:") + label))
            if (r->isVisible())
                return r;
        return nullptr;
    }
    QList<WebNavRow*> rows(const QString& label) const { return host->allVisible<WebNavRow>(QStringLiteral("navRow:") + label); }
    ExpandableNavItem* groupNamed(const QString& label) const
    {
        return host->visible<ExpandableNavItem>(QStringLiteral("navGroup:") + label);
    }
    void click(QWidget* w)
    {
        // Returns from this helper only, so the calling test continues after the recorded failure.
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }

    std::unique_ptr<ScreenHost> host;
    // The reported tab indices in order, so a test sees repeated and missing reports as well as
    // the last one.
    QList<int> selections;
    int newJobCards = 0;
};

} // namespace

TEST_F(ShellWidgetsTest, BelowNineHundredPixelsTheSidebarIsAlwaysCollapsed)
{
    WebScaffold* scaffold = open(800, WebMenuData::getGarageNavItems());
    ASSERT_TRUE(scaffold);
    EXPECT_TRUE(scaffold->sidebar()->isCollapsed());
    // The rail is 64 pixels of content plus the layout's right margin. The margin is read from the
    // layout so that the sum follows it.
    const int rail = 64 + scaffold->sidebar()->layout()->contentsMargins().right();
    EXPECT_EQ(settledWidth(scaffold->sidebar(), rail), rail);
    saveScreenshot(host.get(), QStringLiteral("web_shell/collapsed_rail"));
    // Below 900 pixels the toggle still flips the stored choice, though nothing changes on screen.
    // The second click flips it back, which is why the sidebar opens at 1000 pixels further down.
    click(host->visible(QStringLiteral("sidebarToggle")));
    EXPECT_TRUE(scaffold->isSidebarCollapsed());
    EXPECT_TRUE(scaffold->sidebar()->isCollapsed());
    click(host->visible(QStringLiteral("sidebarToggle")));
    EXPECT_TRUE(scaffold->sidebar()->isCollapsed());

    host->resize(1000, 800);
    settle();
    EXPECT_FALSE(scaffold->sidebar()->isCollapsed());
    // 260 pixels plus the same margin. From here on the local name hides the fixture's open() in
    // this test.
    const int open = 260 + scaffold->sidebar()->layout()->contentsMargins().right();
    EXPECT_EQ(settledWidth(scaffold->sidebar(), open), open);
    // Above the limit one click is enough to collapse it, as the stored choice now counts.
    click(host->visible(QStringLiteral("sidebarToggle")));
    EXPECT_TRUE(scaffold->sidebar()->isCollapsed());
}

TEST_F(ShellWidgetsTest, TheNestedNavigatorKeepsTheActiveRouteOnPushAndPop)
{
    WebScaffold* scaffold = open(1280, WebMenuData::getGarageNavItems());
    bx::Navigator* nested = scaffold->navigator();
    ASSERT_EQ(bx::Navigation::navigator(bx::Navigation::NestedId), nested);
    ASSERT_EQ(nested->depth(), 1);
    // With only the body on the stack, no page is marked.
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QString());

    scaffold->topBar()->openProfileMenu();
    ASSERT_TRUE(scaffold->topBar()->profileMenu());
    scaffold->topBar()->profileMenu()->choose(QStringLiteral("profile"));
    settle();
    EXPECT_EQ(nested->currentRoute(), QStringLiteral("/profile"));
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QStringLiteral("/profile"));
    // The page is told that it was opened from the shell through this argument.
    EXPECT_TRUE(nested->settingsOf(nested->currentPage()).argument(QStringLiteral("from_dashboard")).toBool());

    // A replaced page marks the new one.
    bx::startDetached(nested->offNamed(QStringLiteral("/businessprofile")), "replace");
    settle();
    // The replacement takes the top place, so the stack keeps two entries and /profile is gone
    // from it.
    EXPECT_EQ(nested->routeStack(), (QStringList{"/", "/businessprofile"}));
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QStringLiteral("/businessprofile"));
    // Puts a named page back on top, so the loop below has a mark that a wrong update would
    // overwrite.
    bx::startDetached(nested->offNamed(QStringLiteral("/profile")), "replace back");
    settle();
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QStringLiteral("/profile"));

    // Pages pushed as "/" or without a name must leave the mark alone. After both pushes the stack
    // is four deep.
    for (const char* name : {"/", ""}) {
        bx::startDetached(nested->toPage([] { return plainPage(QStringLiteral("unnamed")); }, QString::fromLatin1(name), {}, false), "push");
        settle();
        EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QStringLiteral("/profile")) << name;
    }
    // Two steps back remove the two unnamed pages and the mark still reads /profile. The third
    // step removes the profile page itself and clears it.
    nested->back();
    nested->back();
    settle();
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QStringLiteral("/profile"));
    nested->back();
    settle();
    EXPECT_EQ(nested->depth(), 1);
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QString());
}

TEST_F(ShellWidgetsTest, SelectingTheSelectedTabPopsEveryNestedPage)
{
    WebScaffold* scaffold = open(1280, WebMenuData::getGarageNavItems(), 1);
    bx::Navigator* nested = scaffold->navigator();
    // Pushed straight onto the navigator, so the depth is 3 with the body: one tap has to remove
    // both pages.
    bx::startDetached(nested->toPage([] { return plainPage(QStringLiteral("a")); }, QStringLiteral("/a"), {}, false), "a");
    bx::startDetached(nested->toPage([] { return plainPage(QStringLiteral("b")); }, QStringLiteral("/b"), {}, false), "b");
    settle();
    ASSERT_EQ(nested->depth(), 3);
    // Marketplace is tab 1, which is already selected, so the tap changes no tab and its visible
    // effect is the return to the body.
    click(row(QStringLiteral("Marketplace")));
    EXPECT_EQ(nested->depth(), 1);
    // The tap is reported all the same, exactly once.
    EXPECT_EQ(selections, QList<int>{1});
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QString());
}

TEST_F(ShellWidgetsTest, ASecondScaffoldWorksWithItsOwnNavigator)
{
    WebScaffold* first = open(1280, WebMenuData::getGarageNavItems());
    // The second scaffold lives on a page that is not pushed, only parented to the host, so both
    // scaffolds exist at the same time.
    auto* page = new QWidget(host.get());
    auto* second = new WebScaffold(props(WebMenuData::getShopNavItems(), 0), page);
    settle();
    // The first scaffold keeps the shared id. The second finds it taken and works with a navigator
    // that is not registered under it.
    EXPECT_TRUE(first->holdsSharedNavigator());
    EXPECT_FALSE(second->holdsSharedNavigator());
    EXPECT_NE(second->navigator(), first->navigator());

    // A push by id has to reach the first scaffold, while the second is reachable only through its
    // own pointer.
    bx::startDetached(bx::Navigation::toPage([] { return plainPage(QStringLiteral("x")); }, QStringLiteral("/x"), {}, bx::Navigation::NestedId), "x");
    bx::startDetached(second->navigator()->toPage([] { return plainPage(QStringLiteral("y")); }, QStringLiteral("/y"), {}, false), "y");
    settle();
    EXPECT_EQ(first->navigator()->routeStack(), (QStringList{"/", "/x"}));
    EXPECT_EQ(second->navigator()->routeStack(), (QStringList{"/", "/y"}));
    // Destroying the scaffold that does not hold the id must leave the first one's registration as
    // it is.
    delete page;
    settle();
    EXPECT_EQ(bx::Navigation::navigator(bx::Navigation::NestedId), first->navigator());
}

TEST_F(ShellWidgetsTest, ANewBodyKeepsThePagesAboveIt)
{
    WebScaffold* scaffold = open(1280, WebMenuData::getGarageNavItems());
    bx::Navigator* nested = scaffold->navigator();
    bx::startDetached(nested->toPage([] { return plainPage(QStringLiteral("report")); }, QStringLiteral("/cashReport"), {}, false), "r");
    settle();
    // A QPointer turns null when its widget is destroyed, so the checks below tell a deleted page
    // from a hidden one.
    QPointer<QWidget> oldBody = host->findChild<QWidget*>(QStringLiteral("body-1"));
    ASSERT_TRUE(oldBody);
    QPointer<QWidget> report = nested->currentPage();

    WebScaffold::Props next = props(WebMenuData::getGarageNavItems(), 4);
    delete next.body; // the one props() made, never shown
    next.body = plainPage(QStringLiteral("body-2"));
    scaffold->setProps(next);
    settle();
    EXPECT_TRUE(report);
    EXPECT_EQ(nested->depth(), 2);
    // The replaced body is deleted even though a page was covering it, and that page and the depth
    // of 2 stay.
    EXPECT_FALSE(oldBody);
    nested->back();
    settle();
    // The new body was put in below the open page, so going back shows it.
    EXPECT_TRUE(host->visible(QStringLiteral("body-2")));
}

TEST_F(ShellWidgetsTest, TabZeroSelectsTheFirstHomeSubTabAndOpensItsGroup)
{
    // Tab 0 stands for the home as a whole: the row with index 0 is active and so is the one with
    // 100, the first sub-tab, but not 101. The group was built shut, so it opens because of the
    // selection.
    open(1280, {tabRow("Start", 0), group("Home", {tabRow("Job Card", 100), tabRow("Reminder", 101)})}, 0);
    EXPECT_TRUE(row(QStringLiteral("Start"))->isActive());
    EXPECT_TRUE(row(QStringLiteral("Job Card"))->isActive());
    EXPECT_FALSE(row(QStringLiteral("Reminder"))->isActive());
    ASSERT_TRUE(groupNamed(QStringLiteral("Home")));
    EXPECT_TRUE(groupNamed(QStringLiteral("Home"))->isExpanded());
    EXPECT_TRUE(groupNamed(QStringLiteral("Home"))->isHighlighted());
}

TEST_F(ShellWidgetsTest, AnOpenPageMarksItsRowAndNotTheTabs)
{
    open(1280, WebMenuData::getGarageNavItems(), 100);
    EXPECT_TRUE(row(QStringLiteral("Job Card"))->isActive());
    // Sets the shared value without opening a page, which shows that the rows follow this value
    // and not the navigator.
    WebMenuData::activeNestedRoute.set(QStringLiteral("/cart"));
    settle();
    // Tab 100 is still the selected one, but the route's mark takes over while a page is named.
    EXPECT_FALSE(row(QStringLiteral("Job Card"))->isActive());
    EXPECT_TRUE(row(QStringLiteral("My Cart"))->isActive());
    EXPECT_FALSE(groupNamed(QStringLiteral("Home"))->isHighlighted());

    // Both Employee Report rows, in their two groups, open themselves and show active together.
    WebMenuData::activeNestedRoute.set(QStringLiteral("/employeeReport"));
    settle();
    ASSERT_EQ(rows(QStringLiteral("Employee Report")).size(), 2);
    for (WebNavRow* r : rows(QStringLiteral("Employee Report")))
        EXPECT_TRUE(r->isActive());
    EXPECT_TRUE(groupNamed(QStringLiteral("Report"))->isExpanded());
    EXPECT_TRUE(groupNamed(QStringLiteral("Employee"))->isExpanded());
}

TEST_F(ShellWidgetsTest, TheHomeHeaderShutsAndThenOpensOnItsFirstTab)
{
    open(1280, WebMenuData::getGarageNavItems(), 4);
    ExpandableNavItem* home = groupNamed(QStringLiteral("Home"));
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->isExpanded());
    click(home->header());
    // The group is looked up again after each click, as the rows may have been rebuilt and the old
    // pointer may be dead.
    EXPECT_FALSE(groupNamed(QStringLiteral("Home"))->isExpanded());
    // Shutting the group reports no tab. Only the opening below does, with 100, the group's first
    // tab.
    EXPECT_TRUE(selections.isEmpty());
    click(groupNamed(QStringLiteral("Home"))->header());
    EXPECT_TRUE(groupNamed(QStringLiteral("Home"))->isExpanded());
    EXPECT_EQ(selections, QList<int>{100});

    // Opening any other group switches nothing; a group never shuts itself on a rebuild.
    click(groupNamed(QStringLiteral("Report"))->header());
    EXPECT_TRUE(groupNamed(QStringLiteral("Report"))->isExpanded());
    EXPECT_EQ(selections, QList<int>{100});
    // Naming a page makes the sidebar rebuild its rows, and the open state has to survive that.
    WebMenuData::activeNestedRoute.set(QStringLiteral("/profile"));
    settle();
    EXPECT_TRUE(groupNamed(QStringLiteral("Report"))->isExpanded());
}

TEST_F(ShellWidgetsTest, TheCollapsedRailShowsGroupIconsOnlyAndTheirTapsStillWork)
{
    WebScaffold* scaffold = open(800, {group("Home", {tabRow("Job Card", 100)}), group("More", {routeRow("Cash Report", "/cashReport")})}, 4);
    ASSERT_TRUE(scaffold->sidebar()->isCollapsed());
    ExpandableNavItem* home = groupNamed(QStringLiteral("Home"));
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->header()->props().collapsed);
    // A collapsed group has no child area at all, so its rows cannot be found either before or
    // after the click.
    EXPECT_EQ(home->childArea(), nullptr);
    EXPECT_FALSE(row(QStringLiteral("Job Card")));
    click(home->header());
    // The tap still flips the open state and reports tab 100, although the rail has no room to
    // show the rows.
    EXPECT_TRUE(groupNamed(QStringLiteral("Home"))->isExpanded());
    EXPECT_EQ(selections, QList<int>{100});
    EXPECT_FALSE(row(QStringLiteral("Job Card")));
}

TEST_F(ShellWidgetsTest, TheBrandKindFollowsTheBranchLabel)
{
    // The words are looked for inside the label, so extra text such as a town does not matter.
    // "Garage and Shop" counts as retail, and a label without a known word, such as "Salesman", is
    // a plain business.
    const QList<std::pair<const char*, WebSidebar::BrandKind>> table{
        {"Retail Location \u2022 Pune", WebSidebar::BrandKind::Retail}, {"Service Center", WebSidebar::BrandKind::Service},
        {"Main Branch", WebSidebar::BrandKind::Business},               {"Salesman", WebSidebar::BrandKind::Business},
        {"Personal", WebSidebar::BrandKind::Business},                  {"Garage and Shop", WebSidebar::BrandKind::Retail},
    };
    for (const auto& [label, kind] : table)
        EXPECT_EQ(WebSidebar::brandFor(QString::fromUtf8(label)).kind, kind) << label;
    // The colours are written as alpha, red, green, blue. Capital and small letters both match,
    // and a null label gets a colour of its own instead of none.
    EXPECT_EQ(WebSidebar::brandFor(QStringLiteral("Retail")).color, QColor::fromRgba(0xFF7C3AED));
    EXPECT_EQ(WebSidebar::brandFor(QStringLiteral("service")).color, QColor::fromRgba(0xFFEA580C));
    EXPECT_EQ(WebSidebar::brandFor(QString()).color, QColor::fromRgba(0xFF30328F));
}

TEST_F(ShellWidgetsTest, TheBrandBlockShowsTheSelectorFromTwoBranches)
{
    // The scaffold reads its branches from this holder, so it has to exist before the host is
    // built.
    FakeBranchHolder branches;
    branches.branches.set({permissions_test::branch(1, "main")});
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    // Made outside the builder and handed over in the props. It must stay hidden while there is
    // only one branch.
    auto* selector = new QLabel(QStringLiteral("Branch choice"));
    selector->setObjectName(QStringLiteral("branchChoice"));
    WebScaffold* scaffold = nullptr;
    host->push([&] {
        WebScaffold::Props p = props(WebMenuData::getGarageNavItems(), 0);
        p.branchSelector = selector;
        scaffold = new WebScaffold(p);
        return scaffold;
    });
    settle();
    EXPECT_EQ(host->visible<QLabel>(QStringLiteral("brandName"))->toolTip(), QStringLiteral("Rao Motors"));
    EXPECT_EQ(host->visible<QLabel>(QStringLiteral("brandLabel"))->toolTip(), QStringLiteral("Service Center"));
    EXPECT_FALSE(host->visible(QStringLiteral("branchChoice")));

    // The second branch alone brings the selector in: the sidebar follows the holder without new
    // props.
    branches.branches.set({permissions_test::branch(1, "main"), permissions_test::branch(2, "sub_branch")});
    settle();
    EXPECT_TRUE(host->visible(QStringLiteral("branchChoice")));
    EXPECT_FALSE(host->visible(QStringLiteral("brandName")));

    // A collapsed sidebar has room for neither the name nor the selector and keeps just the tile.
    click(host->visible(QStringLiteral("sidebarToggle")));
    EXPECT_FALSE(host->visible(QStringLiteral("branchChoice")));
    EXPECT_FALSE(host->visible(QStringLiteral("brandName")));
    EXPECT_TRUE(host->visible(QStringLiteral("brandTile")));
    // The holder is a local and is destroyed before TearDown runs, so the widgets that read it
    // have to go here.
    host.reset();
    settle();
}

TEST_F(ShellWidgetsTest, InitialsTakeTheFirstLettersOfTwoWords)
{
    // Only the first two words count, so "asha kumari rao" gives "AK" and not "AR". Runs of spaces
    // and tabs separate words, and a blank, null or absent name gives "U".
    const QList<std::pair<std::optional<QString>, QString>> table{
        {QStringLiteral("asha kumari rao"), QStringLiteral("AK")}, {QStringLiteral("ravi"), QStringLiteral("R")},
        {QStringLiteral("   "), QStringLiteral("U")},              {QString(), QStringLiteral("U")},
        {std::nullopt, QStringLiteral("U")},                       {QStringLiteral("  mira\t  shah "), QStringLiteral("MS")},
    };
    for (const auto& [name, initials] : table)
        EXPECT_EQ(WebTopBar::_getInitials(name), initials) << name.value_or(QStringLiteral("<none>")).toStdString();
}

TEST_F(ShellWidgetsTest, TheDealersBarHasNoJobCardButtonNoNameAndADeadBell)
{
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    WebTopBar* bar = nullptr;
    host->push([&] {
        // Only the toggle callback is set. Without a job card callback the button is left out, and
        // without a name the bar falls back to "User" and "U".
        bar = new WebTopBar({.onToggleSidebar = [] {}});
        return bar;
    });
    settle();
    EXPECT_FALSE(host->visible(QStringLiteral("newJobCardButton")));
    auto* avatar = host->visible<QAbstractButton>(QStringLiteral("userAvatar"));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->text(), QStringLiteral("User"));
    EXPECT_EQ(avatar->property("initials").toString(), QStringLiteral("U"));
    click(host->visible(QStringLiteral("notificationBell")));
    // The dot is still there after the click, so the tap has not marked anything as read.
    EXPECT_TRUE(host->visible<WebTopBarIconButton>(QStringLiteral("notificationBell"))->hasDot());

    // The count is shared by the whole process, so the test compares with its value here instead
    // of with zero.
    const int overlays = IframePointerHelper::disableCount();
    click(avatar);
    ASSERT_TRUE(bar->profileMenu());
    EXPECT_EQ(IframePointerHelper::disableCount(), overlays + 1);
    EXPECT_EQ(bar->profileMenu()->findChild<QLabel*>(QStringLiteral("profileMenuName"))->text(), QStringLiteral("User"));
    EXPECT_EQ(bar->profileMenu()->findChild<QLabel*>(QStringLiteral("profileMenuRole"))->text(), QStringLiteral("Admin"));
    EXPECT_EQ(bar->profileMenu()->values(), (QStringList{"profile", "business_profile", "download_app", "logout"}));
    // Escape must close the menu and also give back the overlay it took, or the count would stay
    // one too high.
    QTest::keyClick(bar->profileMenu(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(bar->profileMenu());
    EXPECT_EQ(IframePointerHelper::disableCount(), overlays);
}

TEST_F(ShellWidgetsTest, TheOwnersBarRunsItsButtons)
{
    open(1280, WebMenuData::getGarageNavItems());
    auto* newJobCard = host->visible<QAbstractButton>(QStringLiteral("newJobCardButton"));
    ASSERT_TRUE(newJobCard);
    EXPECT_EQ(newJobCard->toolTip(), QStringLiteral("New Job Card (Ctrl+Insert)"));
    click(newJobCard);
    EXPECT_EQ(newJobCards, 1);
    // The keyboard has to trigger the same action as the mouse, so the count goes from 1 to 2. It
    // is read without a settle, since the key press runs the callback directly.
    newJobCard->setFocus();
    QTest::keyClick(newJobCard, Qt::Key_Return);
    EXPECT_EQ(newJobCards, 2);

    // Kept so that the trip into fullscreen and back can be checked against the exact size and
    // window state before it.
    const QSize before = host->size();
    const Qt::WindowStates states = host->windowState();
    auto* fullscreen = host->visible<WebTopBarIconButton>(QStringLiteral("fullscreenButton"));
    // The same pointer is used across both clicks, so the button has to change its icon and
    // tooltip in place and not be replaced.
    click(fullscreen);
    EXPECT_EQ(fullscreen->toolTip(), QStringLiteral("Exit Fullscreen"));
    EXPECT_EQ(fullscreen->icon(), QStringLiteral("fullscreen_exit"));
    click(fullscreen);
    EXPECT_EQ(fullscreen->toolTip(), QStringLiteral("Fullscreen"));
    EXPECT_EQ(host->size(), before);
    EXPECT_EQ(host->windowState(), states);
}

TEST_F(ShellWidgetsTest, TheReportsButtonShowsOnlyOnTheMainBranch)
{
    // The branches not loaded yet: the button shows.
    FakeBranchHolder branches;
    open(1280, WebMenuData::getGarageNavItems());
    EXPECT_TRUE(host->visible(QStringLiteral("reportsDashboardButton")));
    // Changing the active branch alone hides the button, and the main branch brings it back,
    // without new props or a new page.
    branches.active.set(subBranch());
    settle();
    EXPECT_FALSE(host->visible(QStringLiteral("reportsDashboardButton")));
    branches.active.set(permissions_test::branch(1, "main"));
    settle();
    EXPECT_TRUE(host->visible(QStringLiteral("reportsDashboardButton")));
    // The widgets go before the local branch holder they read from.
    host.reset();
    settle();
}

TEST_F(ShellWidgetsTest, TheVersionLineNamesTheBuildsVersion)
{
    // This value is shared by the process, so it is set before the scaffold is built and changed
    // again at the end of the test.
    bx::PackageInfo::setCurrent({QStringLiteral("3.4.5"), QStringLiteral("99")});
    EXPECT_EQ(WebTopBar::versionText(), QStringLiteral("3.4.5"));
    WebScaffold* scaffold = open(1280, WebMenuData::getGarageNavItems());
    const int overlays = IframePointerHelper::disableCount();
    scaffold->topBar()->openProfileMenu();
    WebProfileMenu* menu = scaffold->topBar()->profileMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("versionText"))->text(), QStringLiteral("Version 3.4.5"));
    EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("profileMenuName"))->text(), QStringLiteral("Asha Rao"));
    // The bar shows the whole name, not an elided one.
    auto* avatar = host->visible<QAbstractButton>(QStringLiteral("userAvatar"));
    const QFontMetrics metrics(textStyleW600(Qt::black, 14).font());
    // The fixed parts add up to 84 pixels and the text is measured in the bar's own font. If the
    // name took 60 pixels, the button would have to be wider than 144.
    EXPECT_GT(avatar->width(), 8 + 36 + 10 + metrics.horizontalAdvance(QStringLiteral("Asha Rao")) + 6 + 16 + 8);
    // A choice gives the overlay back before its action runs.
    menu->choose(QStringLiteral("business_profile"));
    settle();
    EXPECT_EQ(IframePointerHelper::disableCount(), overlays);
    EXPECT_EQ(scaffold->navigator()->currentRoute(), QStringLiteral("/businessprofile"));
    // Package info outlasts the test, so the values used above are not left behind for the tests
    // that follow.
    bx::PackageInfo::setCurrent({QStringLiteral("2.1.18"), QStringLiteral("57")});
}

TEST_F(ShellWidgetsTest, RowsAreReachableByKeyboard)
{
    open(1280, WebMenuData::getGarageNavItems(), 100);
    WebNavRow* marketplace = row(QStringLiteral("Marketplace"));
    ASSERT_TRUE(marketplace);
    // The row takes focus from the Tab key but not from a mouse click.
    EXPECT_EQ(marketplace->focusPolicy(), Qt::TabFocus);
    marketplace->setFocus();
    QTest::keyClick(marketplace, Qt::Key_Return);
    settle();
    EXPECT_EQ(selections, QList<int>{1});
    // Compared by object name and not by pointer, because focus has to stay on this row even if
    // the list was rebuilt in between.
    EXPECT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QStringLiteral("navRow:Marketplace"));
}

// Counts the row lists the sidebar's scroll area is given.
class RowListCounter final : public QObject {
public:
    // Raised once for each new row list, so it shows how many rebuilds a series of changes has
    // cost.
    int built = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // QScrollArea::setWidget moves the list into the viewport, which sends this event to the
        // viewport. The name is already set by then, which is how the list is told from other
        // children.
        if (e->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(e)->child()->objectName() == QLatin1String("sidebarRows"))
            ++built;
        // Only watches: the event goes on to the viewport as usual.
        return false;
    }
};

TEST_F(ShellWidgetsTest, ChangesInOneTurnRebuildTheRowsOnceWithTheLastOfThem)
{
    const QList<WebNavItem> items{tabRow("Start", 0), tabRow("Reports", 1), routeRow("My Cart", "/cart")};
    WebScaffold* scaffold = open(1280, items, 0);
    // The same body is passed again with each new set of props, so the scaffold must keep it. The
    // pointer would turn null if it were deleted.
    QPointer<QWidget> body = host->findChild<QWidget*>(QStringLiteral("body-1"));
    ASSERT_TRUE(body);
    const auto propsFor = [&](QList<WebNavItem> menu, int selected) {
        WebScaffold::Props next = props(std::move(menu), selected);
        delete next.body; // the one props() made, never shown
        next.body = body;
        return next;
    };
    auto* scroll = host->visible<QScrollArea>(QStringLiteral("sidebarScroll"));
    ASSERT_TRUE(scroll);
    RowListCounter counter;
    // Installed after the first list was built, so the count starts at 0 and covers only the
    // changes below.
    scroll->viewport()->installEventFilter(&counter);
    ASSERT_TRUE(row(QStringLiteral("Start"))->isActive());

    // The props change three times in one turn, and an open page is named in between.
    for (int selected : {1, 0, 1})
        scaffold->setProps(propsFor(items, selected));
    // Joins the three changes of props in the same turn, so both kinds of change have to end in
    // one shared rebuild.
    WebMenuData::activeNestedRoute.set(QStringLiteral("/cart"));
    // Nothing may be rebuilt before the event loop runs, as the rebuild is put off to the end of
    // the turn.
    EXPECT_EQ(counter.built, 0) << "the rows were rebuilt inside the turn";
    settle();
    EXPECT_EQ(counter.built, 1);
    EXPECT_FALSE(row(QStringLiteral("Start"))->isActive());
    EXPECT_TRUE(row(QStringLiteral("My Cart"))->isActive()) << "the rows show the open page";

    // The rebuilt rows still follow what they read.
    WebMenuData::activeNestedRoute.set(QString());
    settle();
    // Clearing the route costs one more rebuild. With no page named, the tab from the last of the
    // three props shows, which is 1 and not 0.
    EXPECT_EQ(counter.built, 2);
    EXPECT_FALSE(row(QStringLiteral("My Cart"))->isActive());
    EXPECT_FALSE(row(QStringLiteral("Start"))->isActive());
    EXPECT_TRUE(row(QStringLiteral("Reports"))->isActive()) << "the rows show the last props";
    // A longer menu and a new tab together cost a single rebuild, and the added row is there and
    // active after it.
    scaffold->setProps(propsFor(items + QList<WebNavItem>{tabRow("Staff", 3)}, 3));
    settle();
    EXPECT_EQ(counter.built, 3);
    ASSERT_TRUE(row(QStringLiteral("Staff")));
    EXPECT_TRUE(row(QStringLiteral("Staff"))->isActive());
    // Four sets of props carried this same body, and none of them may have deleted it.
    EXPECT_TRUE(body) << "the body stays";
}

TEST_F(ShellWidgetsTest, AWheelScrollMovesTheHoverLookToTheRowNowUnderThePointer)
{
    // A short window, so the garage menu scrolls.
    host.reset();
    open(1280, WebMenuData::getGarageNavItems(), 100);
    host->resize(1280, 420);
    settle();
    auto* scroll = host->visible<QScrollArea>(QStringLiteral("sidebarScroll"));
    ASSERT_TRUE(scroll);
    // The scroll further down moves by 80 pixels. With a shorter range the bar would stop early
    // and the row could stay under the pointer.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 80) << "the menu does not scroll at this height";
    WebNavRow* marketplace = row(QStringLiteral("Marketplace"));
    ASSERT_TRUE(marketplace);
    ASSERT_FALSE(marketplace->isActive());
    // Taken in screen coordinates before the scroll, because the row moves afterwards while the
    // pointer stays.
    const QPoint pointer = marketplace->mapToGlobal(marketplace->rect().center());
    // The real cursor is placed as well as the move event sent, so a later question about where
    // the pointer is gives the same spot.
    QCursor::setPos(pointer);
    QTest::mouseMove(marketplace, marketplace->rect().center());
    settle();
    ASSERT_TRUE(marketplace->isHovered());

    // The wheel scrolls the rows up under the still pointer.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + 80);
    settle();
    EXPECT_FALSE(marketplace->isHovered()) << "the scrolled-away row keeps its hover look";
    WebNavRow* under = nullptr;
    // Finds the row by geometry: the remembered point is mapped into each visible row, without
    // relying on the hover state under test.
    for (WebNavRow* r : host->findChildren<WebNavRow*>())
        if (r->isVisible() && r->rect().contains(r->mapFromGlobal(pointer)))
            under = r;
    ASSERT_TRUE(under);
    // The row that arrives may be the selected one, and for that the active look is accepted in
    // place of the hover look.
    EXPECT_TRUE(under->isHovered() || under->isActive()) << under->objectName().toStdString() << " is under the pointer";
    int hovered = 0;
    // Adds 1 for each visible hovered row. The sum has to be 1 if the row under the pointer is
    // hovered and 0 otherwise, so no second row keeps the look.
    for (WebNavRow* r : host->findChildren<WebNavRow*>())
        hovered += r->isVisible() && r->isHovered();
    EXPECT_EQ(hovered, under->isHovered() ? 1 : 0);
}
