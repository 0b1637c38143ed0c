/*
 * Drives the app bar in real windows to check when it collapses, how title and actions share the
 * width, and where the back button leads. The layout tests build a page around one bar, resize its
 * window and let events run before they measure. The back tests open pages through a root
 * navigator and click the bar kept under the route's name. Registry, routes, preferences and home
 * handler are process-wide state, so the back fixture clears them when a test ends.
 */
#include "app/core/constants.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/common/custom_app_bar.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/support/fake_secret_store.h"
#include "tests/support/run_task.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using bx::Navigation;
using bx::Navigator;
using bx::Route;
using bx::RouteSettings;

namespace {

// Widgets released with deleteLater() live until their DeferredDelete event is handled. The null
// receiver delivers those events for every object at once.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The bar must exist, so its route has to be opened before the click. ASSERT_NE leaves only this
// helper: after a missing button the calling test still runs on.
void clickBack(CustomAppBar* bar)
{
    QAbstractButton* back = bar->backButton();
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
}

// A page with the bar on top, as screens build it.
struct Page {
    // The bar is a child of this window and dies with it, so a test deletes neither.
    QWidget window;
    CustomAppBar* bar;
    explicit Page(int width, CustomAppBarOptions options = {}, const QString& title = QStringLiteral("Contact Us"))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        bar = customAppBar(&window, title, std::move(options));
        layout->addWidget(bar);
        layout->addStretch();
        window.resize(width, 500);
        // isVisible() is true only under a shown window, so the visibility checks depend on this.
        window.show();
    }
};

} // namespace

// 760 is the first collapsed width: 759 keeps the bar, 760 and 1440 give height 0, and forcing it
// at 760 brings it back.
TEST(CustomAppBar, EmptyOnDesktopWindowsUnlessForced)
{
    struct Case {
        int width;
        bool force;
        bool collapsed;
    };
    for (const Case c : {Case{759, false, false}, Case{760, false, true}, Case{760, true, false}, Case{1440, false, true},
                         Case{400, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << " force " << c.force);
        Page page(c.width, {.forceShowOnWeb = c.force});
        EXPECT_EQ(page.bar->isCollapsed(), c.collapsed);
        EXPECT_EQ(page.bar->height(), c.collapsed ? 0 : CustomAppBar::kHeight);
        // A collapsed bar still has its back button and title; they are hidden, not missing, so
        // both pointers can be used here.
        EXPECT_EQ(page.bar->backButton()->isVisible(), !c.collapsed);
        EXPECT_EQ(page.bar->titleWidget()->isVisible(), !c.collapsed);
    }
}

TEST(CustomAppBar, SwitchesWhenTheWindowCrossesTheBreakpoint)
{
    Page page(759);
    EXPECT_EQ(page.bar->height(), CustomAppBar::kHeight);
    page.window.resize(760, 500);
    // Lets posted resize and layout events run, so the values read next are the settled ones.
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.bar->isCollapsed());
    EXPECT_EQ(page.bar->height(), 0);
    page.window.resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.bar->isCollapsed());
    EXPECT_EQ(page.bar->height(), CustomAppBar::kHeight);
}

// Placement at phone width, then the options that drop the back button or replace the title.
TEST(CustomAppBar, TitleBackButtonAndActions)
{
    auto* action = new QLabel("Save");
    Page page(420, {.actions = {action}});
    auto* title = page.window.findChild<QLabel*>("appBarTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Contact Us");
    EXPECT_EQ(title->font().weight(), QFont::Bold);
    // Half of 420 is 210; the tolerance of 1 absorbs the rounding of an integer centre.
    EXPECT_NEAR(title->geometry().center().x(), 210, 1) << "centred on the bar";
    EXPECT_EQ(page.bar->backButton()->x(), 0);
    EXPECT_EQ(action->parentWidget()->objectName(), "appBarActions");
    // QRect's right edge is left + width - 1, so 1 is added to get the outer edge: 412, which
    // leaves 8 pixels. mapTo is needed because the action sits in a nested container.
    EXPECT_EQ(action->mapTo(page.bar, action->rect().topRight()).x() + 1, 420 - 8) << "actions at the end";

    Page left(420, {.centerTitle = false, .showBackButton = false});
    // Switched off, the button is not built at all, unlike in a collapsed bar.
    EXPECT_EQ(left.bar->backButton(), nullptr);
    EXPECT_EQ(left.bar->titleWidget()->x(), CustomAppBar::kTitleSpacing);

    auto* custom = new QLabel("Custom");
    Page own(420, {.titleWidget = custom});
    EXPECT_EQ(own.bar->titleWidget(), custom);
    // A title widget of the caller's takes the place of the built-in label instead of joining it.
    EXPECT_EQ(own.window.findChild<QLabel*>("appBarTitle"), nullptr);
}

// One bar goes through widths 390, 700, 326, 240 and 700, so every state is checked on leaving as
// well as on entering. The stages build on each other and must keep their order.
TEST(CustomAppBar, ALongTitleBesideWideActionsPutsTheActionsInARowUnderIt)
{
    // As wide as the item picker's GST switch, "Add Bulk" and menu at phone width.
    auto* action = new QWidget;
    action->setFixedSize(200, 32);
    Page page(390, {.actions = {action}}, QStringLiteral("Select Services & Spare Parts"));
    QCoreApplication::processEvents();
    auto* title = page.window.findChild<ElidedLabel*>("appBarTitle");
    ASSERT_NE(title, nullptr);
    // shownText() is what is drawn after eliding, so it tells a whole title from a cut one.
    EXPECT_EQ(title->shownText(), "Select Services & Spare Parts") << "the whole title is drawn";
    EXPECT_GE(title->width(), title->sizeHint().width());
    EXPECT_TRUE(page.bar->actionsBelowTitle());
    EXPECT_EQ(page.bar->width(), 390) << "the bar keeps to the window";
    EXPECT_EQ(page.bar->height(), CustomAppBar::kHeight + CustomAppBar::kActionsRowHeight);
    const QRect actionRect(action->mapTo(page.bar, QPoint(0, 0)), action->size());
    EXPECT_GE(actionRect.top(), title->geometry().bottom()) << "the actions sit under the title";
    EXPECT_TRUE(page.bar->rect().contains(actionRect)) << "the actions are whole inside the bar";
    EXPECT_EQ(actionRect.right() + 1, 390 - 8) << "still at the end";

    // With room for both, they share the one row again.
    page.window.resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.bar->actionsBelowTitle());
    EXPECT_EQ(page.bar->height(), CustomAppBar::kHeight);
    EXPECT_LE(title->geometry().right(), action->mapTo(page.bar, QPoint(0, 0)).x()) << "the title stops before the actions";
    // The action is 32 high, so this offset centres it vertically in the single row.
    EXPECT_EQ(action->mapTo(page.bar, QPoint(0, 0)).y(), (CustomAppBar::kHeight - 32) / 2);
    // A copy, since the title's own font changes as the bar narrows.
    const QFont full = title->font();

    // A dialog narrowed with its window: the title takes the smaller size and is still whole.
    page.window.resize(326, 500);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.bar->actionsBelowTitle());
    EXPECT_LT(title->font().pointSizeF(), full.pointSizeF()) << "the title keeps its full size and is cut";
    EXPECT_EQ(title->shownText(), "Select Services & Spare Parts");
    EXPECT_TRUE(title->toolTip().isEmpty());

    // Narrower still, it ends in an ellipsis and tells the whole title in its tooltip.
    page.window.resize(240, 500);
    QCoreApplication::processEvents();
    EXPECT_TRUE(title->shownText().endsWith(QChar(0x2026))) << title->shownText().toStdString();
    EXPECT_EQ(title->toolTip(), "Select Services & Spare Parts");
    EXPECT_LE(page.bar->width(), 240) << "the title holds the window wide";

    page.window.resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(title->font(), full) << "the full size comes back with the room";
    EXPECT_TRUE(title->toolTip().isEmpty());
}

// Four routes whose pages each carry one bar, under a root navigator 420 wide, where the bar is
// not collapsed.
class AppBarBackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bx::Registry::instance().reset();
        Navigation::clearRoutes();
        for (const char* name : {"/list", "/detail", "/garage", "/employee"}) {
            // The name is captured by value because the loop variable moves on. The options are
            // read when a page is built, so a test sets them before toNamed().
            Navigation::addRoute(Route{name, [this, name](const RouteSettings&) {
                                           auto* page = new QWidget;
                                           auto* layout = new QVBoxLayout(page);
                                           bars[name] = customAppBar(page, name, options);
                                           layout->addWidget(bars[name]);
                                           return page;
                                       }});
        }
        root = new Navigator(Navigation::RootId);
        root->resize(420, 600);
        root->show();
    }
    void TearDown() override
    {
        // Pages go first, while the registry, routes and preferences they may use still exist.
        delete root;
        flushDeletes();
        bx::Registry::instance().reset();
        Navigation::clearRoutes();
        Constants::prefs.reset();
        // The handler may hold references to a finished test's locals, so it must not outlive that
        // test.
        CustomAppBar::setGoHomeHandler({});
    }
    // Opens a store in the temporary folder and saves the login type that picks the role home.
    // Call it before the click that needs it.
    void useStoredLoginType(const QString& type)
    {
        ASSERT_TRUE(dir.isValid());
        Constants::prefs = bx::test::run(bx::KeyValueStore::open(dir.path(), std::make_shared<bx::FakeSecretStore>()));
        bx::test::run(Constants::prefs->setString(StoreKeys::kSelectedLoginType, type));
    }

    Navigator* root = nullptr;
    // Each entry turns null when its bar is deleted, so a popped page leaves no dangling pointer.
    QMap<QString, QPointer<CustomAppBar>> bars;
    CustomAppBarOptions options;
    QTemporaryDir dir;
};

TEST_F(AppBarBackTest, BackPopsTheNearestNavigator)
{
    root->toNamed("/list");
    root->toNamed("/detail");
    clickBack(bars["/detail"]);
    EXPECT_EQ(root->routeStack(), QStringList{"/list"});
}

// With one page there is nothing to pop, so the stored login type decides: garage_employee leads
// to /employee.
TEST_F(AppBarBackTest, BackOnTheFirstPageGoesToTheRoleHome)
{
    useStoredLoginType("garage_employee");
    root->toNamed("/list");
    clickBack(bars["/list"]);
    // The home replaces the stack; a plain push would have left /list beneath it.
    EXPECT_EQ(root->routeStack(), QStringList{"/employee"});

    // Already home: nothing to leave to.
    clickBack(bars["/employee"]);
    EXPECT_EQ(root->routeStack(), QStringList{"/employee"});
}

// No login type is stored here: the handler alone gets the click, with the bar as its context, and
// the stack stays because this handler does not navigate.
TEST_F(AppBarBackTest, AnInstalledHomeHandlerTakesOverTheFallback)
{
    QWidget* askedBy = nullptr;
    CustomAppBar::setGoHomeHandler([&](QWidget* context) { askedBy = context; });
    root->toNamed("/list");
    clickBack(bars["/list"]);
    EXPECT_EQ(askedBy, bars["/list"].data());
    EXPECT_EQ(root->routeStack(), QStringList{"/list"});
}

// Two pages are open so that a pop would be possible; the unchanged stack then proves that the
// callback ran instead.
TEST_F(AppBarBackTest, OwnBackActionReplacesEverythingElse)
{
    int own = 0;
    // Set before the pages open, since each bar gets its options when it is built.
    options.onBackPressed = [&] { ++own; };
    root->toNamed("/list");
    root->toNamed("/detail");
    clickBack(bars["/detail"]);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(root->routeStack(), (QStringList{"/list", "/detail"})) << "nothing popped";
}

// The match is exact in case: "garage" has a home, while "Garage" and an empty type give an empty
// route.
TEST(CustomAppBarRoles, HomeRouteOfEachLoginType)
{
    const std::pair<const char*, const char*> homes[] = {
        {"garage", "/garage"},       {"garage_employee", "/employee"},   {"shop", "/shop"},
        {"shop_employee", "/shopEmployee"}, {"customer", "/customer"}, {"salesman", "/salesmen"},
        {"used_vehicle_dealer", "/usedVehicleDealer"}, {"Garage", ""}, {"", ""},
    };
    for (const auto& [type, home] : homes)
        EXPECT_EQ(CustomAppBar::roleHomeRoute(type), home) << type;
}
