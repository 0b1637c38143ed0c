// The list, form and split page frames: which state the list card shows, its titles, its add
// and refresh controls, how its registration mixes the screen's, the page's and its own
// actions; the form frame's arrangements by width and embedding; the split frame's widths;
// the page header's crumbs and back link.

#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/web/widgets/web_split_layout.h"
#include "app/widget/common/back_to_list_button.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/web/widgets/web_page_header.h"
#include "app/web/widgets/web_panel.h"
#include "app/web/web_menu_data.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "tests/web_kit/web_kit_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Shown = WebListLayout::Shown;

// Drives the list, form and split frames and the page header, checking what they show and which
// actions they register as shortcuts. A reactive value made here is shared between test and frame,
// so setting it afterwards must change a frame that already exists. Tests about titles or
// registration build frames on the stack without showing them, while those about visibility, size
// or input show them in the fixture's window. The shortcut helper and the active route outlive a
// test, so pages registered by hand are taken out again and the route is emptied at the end.
template<typename T>
std::shared_ptr<bx::Rx<T>> rx(T v)
{
    return std::make_shared<bx::Rx<T>>(std::move(v));
}

class ListFrameTest : public webkit::KitTest {};

TEST_F(ListFrameTest, TheCardShowsLoadingOnlyForAnEmptyListAndTheRightEmptyText)
{
    auto loading = rx(false), empty = rx(false);
    auto query = rx(QString());
    auto* frame = new WebListLayout({.title = "Customers", .searchQuery = query, .isLoading = loading, .isEmpty = empty,
                                     .emptyTitle = "No Data Found", .emptySearchMessage = "No records matching your search",
                                     .child = new QLabel("rows")});
    show(frame, {1280, 720});
    struct Case {
        bool loading, empty;
        QString query;
        Shown shown;
        QString message;
    };
    // Rows win over loading: with loading true and empty false the content stays, so loading again
    // does not blank the card. Once the list is empty, loading comes before the empty text, and a
    // non-empty query such as "ram" swaps in the search message.
    const QList<Case> cases = {
        {false, false, "", Shown::Content, ""},
        {true, false, "", Shown::Content, ""},
        {true, true, "", Shown::Loading, ""},
        {false, true, "", Shown::Empty, "No Data Found"},
        {false, true, "ram", Shown::Empty, "No records matching your search"},
    };
    // One frame goes through all the cases, so the changes between states are tested too, such as
    // Loading giving way to Empty from the third case to the fourth.
    for (const Case& c : cases) {
        loading->set(c.loading);
        empty->set(c.empty);
        query->set(c.query);
        settle();
        SCOPED_TRACE(QStringLiteral("loading %1 empty %2 query '%3'").arg(c.loading).arg(c.empty).arg(c.query).toStdString());
        EXPECT_EQ(frame->shown(), c.shown);
        // Together with the next two checks this proves that exactly one of the three parts is
        // visible in each state.
        EXPECT_EQ(frame->loadingIndicator()->isVisible(), c.shown == Shown::Loading);
        EXPECT_EQ(frame->emptyState()->isVisible(), c.shown == Shown::Empty);
        EXPECT_EQ(frame->scrollView()->isVisible(), c.shown == Shown::Content);
        if (c.shown == Shown::Empty)
            EXPECT_EQ(frame->emptyState()->message(), c.message);
    }
}

TEST_F(ListFrameTest, TheCardTitleFallsBackFromListTitleToPageTitleToTitle)
{
    struct Case {
        QString listTitle, pageTitle, expected;
    };
    // The card takes the first non-empty of list title, page title and title. The header passes
    // over the list title: in the first case the card reads "Day Book Transactions" and the header
    // "Day Book". The crumb comes from the plain title in all three cases.
    for (const Case& c : QList<Case>{{"Day Book Transactions", "Day Book", "Day Book Transactions"},
                                     {"", "Day Book", "Day Book"},
                                     {"", "", "Books"}}) {
        WebListLayout frame({.title = "Books", .listTitle = c.listTitle, .pageTitle = c.pageTitle});
        EXPECT_EQ(frame.cardTitle(), c.expected);
        EXPECT_EQ(frame.pageHeader()->titleLabel()->text(), c.pageTitle.isEmpty() ? "Books" : c.pageTitle);
        ASSERT_EQ(frame.pageHeader()->crumbLabels().size(), 1) << "without breadcrumbs the title is the only one";
        EXPECT_EQ(frame.pageHeader()->crumbLabels().front()->text(), "Books");
    }
}

TEST_F(ListFrameTest, TheAddButtonNeedsBothLabelAndActionAndNamesItsShortcut)
{
    // Counts across two frames: one call through the second frame's registration, then a click and
    // Ctrl+Insert on the third frame, which makes the 3 expected at the end.
    int added = 0;
    {
        WebListLayout onlyLabel({.title = "Parties", .addLabel = "Add Party"});
        EXPECT_EQ(onlyLabel.addButton(), nullptr);
        // The label is registered even though no button is built, so the configuration can't be
        // used to tell whether the button exists.
        EXPECT_EQ(WebShortcutHelper::instance().configOf(&onlyLabel)->addLabel, "Add Party");
    }
    {
        WebListLayout onlyAction({.title = "Parties", .onAdd = [&] { ++added; }});
        EXPECT_EQ(onlyAction.addButton(), nullptr);
        WebShortcutHelper::instance().configOf(&onlyAction)->onAdd();
        EXPECT_EQ(added, 1);
    }
    auto* frame = new WebListLayout({.title = "Parties", .addLabel = "Add Party", .onAdd = [&] { ++added; }});
    show(frame, {1280, 720});
    ASSERT_NE(frame->addButton(), nullptr);
    EXPECT_EQ(frame->addButton()->toolTip(), "Add Party\nShortcut: Ctrl+Ins");
    EXPECT_EQ(frame->addButton()->text(), "Add Party");
    EXPECT_EQ(frame->addButton()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(frame->addButton(), Qt::LeftButton);
    press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(added, 3);
    // This frame was given no query and no search callback, yet it still has the field, with the
    // standard width and hint.
    EXPECT_EQ(frame->searchField()->width(), WebListLayout::kSearchWidth);
    EXPECT_EQ(frame->searchField()->input()->placeholderText(), "Search...");
}

TEST_F(ListFrameTest, TheScreensOwnConfigurationWinsAndIsLoadingMoreIsTheFrames)
{
    QList<QString> ran;
    // Sets add and refresh but no back, so the frame's own back should fill that gap. Loading more
    // is set to true here against the frame's false, to show which side decides it.
    WebShortcutConfig screen = WebShortcutHelper::defaultConfig().copyWith(
        {.onAdd = [&] { ran << "screen add"; }, .onRefresh = [&] { ran << "screen refresh"; }, .isLoadingMore = true});
    screen.hasMore = true;
    auto loadingMore = rx(false);
    WebListLayout frame({.title = "Stock", .onBack = [&] { ran << "frame back"; }, .addLabel = "Add",
                         .onAdd = [&] { ran << "frame add"; }, .isLoadingMore = loadingMore,
                         .onRefresh = [&] { ran << "frame refresh"; }, .shortcutConfig = screen});
    // A copy of the registration as it is now; it does not follow later changes, so the last check
    // asks the helper again.
    auto config = *WebShortcutHelper::instance().configOf(&frame);
    config.onAdd();
    config.onRefresh();
    config.onBack();
    EXPECT_EQ(ran, (QList<QString>{"screen add", "screen refresh", "frame back"}));
    EXPECT_FALSE(config.isLoadingMore);
    EXPECT_TRUE(config.hasMore);
    EXPECT_TRUE(config.isListPage);
    EXPECT_TRUE(config.searchFocusNode == frame.searchFocus());
    loadingMore->set(true);
    // Read straight after the set with no settling between, so the frame has to register again
    // within the set itself.
    EXPECT_TRUE(WebShortcutHelper::instance().configOf(&frame)->isLoadingMore) << "the frame registers again when it changes";
}

TEST_F(ListFrameTest, WithoutItsOwnConfigurationTheFrameFillsOnlyWhatThePageBeneathLeavesEmpty)
{
    QList<QString> ran;
    // Serves only as the key for a registration; the helper needs no real page widget for it.
    QObject page;
    // Must be registered before the frame is built, so that it lies beneath the frame when the
    // frame looks for what is already there.
    WebShortcutHelper::instance().registerConfig(
        &page, WebShortcutHelper::defaultConfig().copyWith({.onAdd = [&] { ran << "page add"; }, .onOpenDateFilter = [&] { ran << "page date"; }}));
    {
        WebListLayout frame({.title = "Stock", .addLabel = "Add", .onAdd = [&] { ran << "frame add"; },
                             .onRefresh = [&] { ran << "frame refresh"; }});
        // Add exists on both sides and the page's runs; refresh exists only on the frame, so the
        // frame's fills in. The date filter shows that a page action the frame knows nothing of
        // still gets through.
        const auto active = *WebShortcutHelper::instance().activeConfig();
        active.onAdd();
        active.onOpenDateFilter();
        active.onRefresh();
        EXPECT_EQ(ran, (QList<QString>{"page add", "page date", "frame refresh"}));
    }
    // The callbacks refer to the local list and the helper lives on after the test, so the
    // registration has to go before the list does.
    WebShortcutHelper::instance().unregister(&page);
}

TEST_F(ListFrameTest, SearchTextFollowsTheControllerAndRefreshRunsFromButtonAndF5)
{
    auto query = rx(QStringLiteral("old"));
    QStringList typed;
    int refreshed = 0;
    auto* frame = new WebListLayout({.title = "Customers", .searchQuery = query,
                                     .onSearchChanged = [&](const QString& q) { typed << q; },
                                     .onRefresh = [&] { ++refreshed; }});
    show(frame, {1280, 720});
    // The query held "old" before the frame was built, so the field must start from the current
    // value and not wait for a change.
    EXPECT_EQ(frame->searchField()->input()->text(), "old");
    query->set("");
    EXPECT_EQ(frame->searchText(), "");
    EXPECT_EQ(frame->searchField()->input()->text(), "") << "a search the controller resets clears the field";
    // S moves the focus into the search field, which the next line checks before any text is
    // typed.
    press(Qt::Key_S);
    EXPECT_TRUE(frame->searchField()->input()->hasFocus());
    QTest::keyClicks(frame->searchField()->input(), "ab");
    // Asks only that the callback ran, leaving open how many calls two keystrokes cause.
    EXPECT_FALSE(typed.isEmpty());
    ASSERT_NE(frame->refreshButton(), nullptr);
    QTest::mouseClick(frame->refreshButton(), Qt::LeftButton);
    press(Qt::Key_F5);
    // One refresh from the click and one from F5, so both lead to the same action exactly once.
    EXPECT_EQ(refreshed, 2);
}

class FormFrameTest : public webkit::KitTest {
protected:
    // Hands the bar back through the pointer because each case checks its visibility and position.
    // The 750 limit lies between the tested widths of 700 and 1280, so it can take effect only at
    // the wider one.
    WebFormLayout* form(bool embedded, QString title, QWidget** bar)
    {
        *bar = new QLabel("Save bar");
        return new WebFormLayout({.child = new QLabel("form"), .maxWidth = 750, .isEmbedded = embedded,
                                  .bottomBar = *bar, .title = std::move(title)});
    }
};

TEST_F(FormFrameTest, TheBottomBarAndHeaderFollowWidthTitleAndEmbedding)
{
    struct Case {
        bool embedded;
        QString title;
        int width;
        bool header, bar, limited;
    };
    // Width comes first: a narrow embedded form drops both header and bar, while a narrow
    // standalone one keeps its bar. When wide, an embedded form without a title drops both as
    // well, yet its body is still limited to 750.
    const QList<Case> cases = {
        {true, "Invoice Settings", 1280, true, true, true},
        {true, "", 1280, false, false, true},
        {true, "Invoice Settings", 700, false, false, false},
        {false, "Invoice Settings", 1280, true, true, true},
        {false, "Invoice Settings", 700, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("embedded %1 title '%2' width %3").arg(c.embedded).arg(c.title).arg(c.width).toStdString());
        QWidget* bar = nullptr;
        WebFormLayout* frame = form(c.embedded, c.title, &bar);
        show(frame, {c.width, 700});
        settle();
        // The header may be null as well as hidden, and both count as not shown.
        EXPECT_EQ(frame->pageHeader() && frame->pageHeader()->isVisible(), c.header);
        EXPECT_EQ(bar->isVisible(), c.bar);
        if (c.bar)
            EXPECT_EQ(bar->geometry().bottom(), frame->rect().bottom()) << "at the foot";
        QWidget* child = frame->body()->findChild<QLabel*>();
        EXPECT_EQ(child->width(), c.limited ? 750 : frame->width());
        // The limited form is centred: in a body 1280 wide it starts at (1280 - 750) / 2 = 265.
        if (c.limited)
            EXPECT_EQ(child->x(), (frame->body()->width() - 750) / 2);
    }
}

TEST_F(FormFrameTest, CrossingTheBreakpointKeepsTheForm)
{
    auto* input = new QLineEdit;
    auto* frame = new WebFormLayout({.child = input, .title = "Branch"});
    show(frame, {1280, 700});
    // Focus and text are set before the resizing, so finding both afterwards proves the same input
    // was carried over and not built anew. A rebuilt form would lose what the user had typed.
    input->setFocus();
    QTest::keyClicks(input, "Main");
    // Goes below the breakpoint and back, as either direction could drop the input or its focus.
    window->resize(700, 700);
    settle(5);
    EXPECT_FALSE(frame->isWideArrangement());
    window->resize(1280, 700);
    settle(5);
    EXPECT_TRUE(frame->isWideArrangement());
    EXPECT_EQ(input->text(), "Main");
    EXPECT_TRUE(input->hasFocus());
}

TEST_F(FormFrameTest, TheFormRegistersAsAFormPageKeepingTheBackBeneath)
{
    QList<QString> ran;
    QObject page;
    // Registered first, so the form frame finds a back action beneath it and must leave that one
    // in place.
    WebShortcutHelper::instance().registerConfig(&page, WebShortcutHelper::defaultConfig().copyWith({.onBack = [&] { ran << "page back"; }}));
    {
        WebFormLayout frame({.child = new QLabel, .onBack = [&] { ran << "form back"; }});
        const auto active = *WebShortcutHelper::instance().activeConfig();
        EXPECT_TRUE(active.isFormPage);
        active.onBack();
    }
    // The page has to be gone before the second frame is built; otherwise its back would win again
    // and the form's own would not be reached.
    WebShortcutHelper::instance().unregister(&page);
    {
        WebFormLayout frame({.child = new QLabel, .onBack = [&] { ran << "form back"; }});
        WebShortcutHelper::instance().activeConfig()->onBack();
    }
    EXPECT_EQ(ran, (QList<QString>{"page back", "form back"}));
}

class SplitFrameTest : public webkit::KitTest {};

TEST_F(SplitFrameTest, TheContentTakesWhatTheSidePanelLeaves)
{
    auto* content = new QLabel("content");
    auto* frame = new WebSplitLayout({.title = "Notifications", .breadcrumbs = {"Dashboard", "Notifications"}, .content = content});
    show(frame, {1200, 700});
    EXPECT_EQ(frame->sideCard(), nullptr);
    EXPECT_EQ(content->width(), 1200);

    // A new label, since the first one already sits inside the first frame.
    auto* content2 = new QLabel("content");
    auto* split = new WebSplitLayout({.title = "Settings", .sidePanel = new QLabel("menu"), .content = content2});
    show(split, {1200, 700});
    ASSERT_NE(split->sideCard(), nullptr);
    EXPECT_EQ(split->sideCard()->width(), 280);
    // The side card has a fixed 280 and there is no gap beside it, so the content gets 920 of the
    // 1200.
    EXPECT_EQ(content2->width(), 1200 - 280);
}

class PageHeaderTest : public webkit::KitTest {};

TEST_F(PageHeaderTest, EveryCrumbButTheLastRunsTheCrumbActionAndBackShowsWithItsAction)
{
    int crumbs = 0, backs = 0;
    auto* header = new WebPageHeader({.title = "Reviews & Ratings", .breadcrumbs = {"Home", "Others", "Reviews & Ratings"},
                                      .onBack = [&] { ++backs; }, .onBreadcrumbTap = [&] { ++crumbs; }});
    show(header, {900, 120});
    const auto labels = header->crumbLabels();
    ASSERT_EQ(labels.size(), 3);
    // Clicks all three crumbs, the last included; the count of 2 shows that the current page's own
    // crumb does nothing.
    for (QLabel* label : labels)
        QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(crumbs, 2);
    ASSERT_NE(header->backButton(), nullptr);
    QTest::mouseClick(header->backButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);

    auto* bare = new WebPageHeader({.breadcrumbs = {}});
    show(bare, {900, 120});
    EXPECT_EQ(bare->backButton(), nullptr) << "no back link without an action or dashboard arguments";
    // With neither a title nor crumbs there is no title label at all, so callers have to expect
    // null here.
    EXPECT_EQ(bare->titleLabel(), nullptr);
}

TEST_F(PageHeaderTest, APageOpenedFromADashboardGoesBackAndMarksItsParentRoute)
{
    auto* navigator = new bx::Navigator(bx::Navigation::RootId);
    show(navigator, {1280, 700});
    // Starts from a route other than the parent route used below, so that a change made by the
    // back link can be seen.
    WebMenuData::activeNestedRoute.set("/jobCards");
    // Opens a page and returns the header its builder made. The builder writes to a local variable
    // by reference, so it has to run during the settling, before this returns; if it has not, the
    // result is null.
    auto open = [&](const QVariant& arguments, std::function<void()> onBack) {
        WebPageHeader* header = nullptr;
        bx::startDetached(navigator->toPage([&header, onBack] { return header = new WebPageHeader({.title = "Cash Report", .onBack = onBack}); },
                                            QStringLiteral("/cashReport"), arguments, false),
                          QStringLiteral("open page"));
        settle();
        return header;
    };
    // Gives the navigator a first page, so that the pages opened later have something to go back
    // to.
    bx::startDetached(navigator->toPage([] { return new QLabel("home"); }, QStringLiteral("/home")), QStringLiteral("home"));
    settle();

    WebPageHeader* plain = open({}, {});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->backButton(), nullptr);

    const QVariantMap fromDashboard{{"from_dashboard", true}, {"show_back_to_list", true}, {"parent_route", "/dashboardReports"}};
    WebPageHeader* marked = open(fromDashboard, {});
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(marked->backButton(), nullptr);
    // Taken after the page is open, so going back must leave exactly one page fewer.
    const int depth = navigator->depth();
    QTest::mouseClick(marked->backButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(navigator->depth(), depth - 1);
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), "/dashboardReports");

    // The previous click left the parent route here, so it is set back; otherwise an unchanged
    // route could not be told from one written again.
    WebMenuData::activeNestedRoute.set("/jobCards");
    int own = 0;
    WebPageHeader* withOwn = open(fromDashboard, [&] { ++own; });
    QTest::mouseClick(withOwn->backButton(), Qt::LeftButton);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), "/jobCards") << "the page's own action leaves the sidebar alone";

    // A parent route alone does not bring the link: with the flag false and no action of its own,
    // the header has none.
    WebPageHeader* notShown = open(QVariantMap{{"show_back_to_list", false}, {"parent_route", "/x"}}, {});
    EXPECT_EQ(notShown->backButton(), nullptr);
    // The window goes first, so that emptying the route does not reach pages still on show. The
    // route is shared and would otherwise carry over into the next test.
    window.reset();
    WebMenuData::activeNestedRoute.set("");
}

} // namespace
