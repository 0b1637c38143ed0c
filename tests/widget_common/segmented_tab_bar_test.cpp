/*
 * Checks a segmented tab bar against the reactive index it shares with its owner. Setting the
 * index moves the checked tab, and a click moves the index and an attached page stack, unless an
 * onTap callback is given, which then gets the click alone. The bars are created on the heap and
 * placed in a Host window, because widths, scrolling and mouse clicks need a widget that is laid
 * out and shown. The layout tests compare tab widths when the tabs share the track and when they
 * scroll.
 */
#include "app/widget/common/custom_segmented_tab_bar.h"
#include "platform/state/rx.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Adding the control to the layout makes the window its parent, so a bar created with new is
// deleted together with its Host at the end of the test. The stretch takes the spare height of the
// 200 high window, which leaves the bar at its own height.
struct Host {
    explicit Host(QWidget* control, int width = 400)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(control);
        layout->addStretch();
        window.resize(width, 200);
        window.show();
    }
    QWidget window;
};

// ASSERT_NE returns only from this helper, so after a missing tab the calling test still goes on
// with its next line.
void clickTab(CustomSegmentedTabBar* bar, int index)
{
    QAbstractButton* tab = bar->tabButton(index);
    ASSERT_NE(tab, nullptr);
    QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
}

// The stack comes back without a parent, so the test that asks for it has to delete it. The two
// labels belong to the stack and go with it.
QStackedWidget* twoPages()
{
    auto* pages = new QStackedWidget;
    pages->addWidget(new QLabel("Products"));
    pages->addWidget(new QLabel("Services"));
    return pages;
}

} // namespace

TEST(CustomSegmentedTabBar, SelectionFollowsTheIndexBothWays)
{
    auto index = std::make_shared<bx::Rx<int>>(0);
    auto* bar = new CustomSegmentedTabBar({.tabs = {"Products", "Services"}, .selectedIndex = index});
    Host host(bar);
    EXPECT_EQ(bar->shownIndex(), 0);
    EXPECT_TRUE(bar->tabButton(0)->isChecked());

    index->set(1); // moved by the controller
    EXPECT_EQ(bar->shownIndex(), 1);
    EXPECT_FALSE(bar->tabButton(0)->isChecked());
    EXPECT_TRUE(bar->tabButton(1)->isChecked());

    clickTab(bar, 0); // moved by the user
    EXPECT_EQ(index->peek(), 0);
    EXPECT_EQ(bar->shownIndex(), 0);

    // An ordinary checkable button switches off on a second click, so this guards the selected tab
    // against ending up unchecked.
    clickTab(bar, 0);
    EXPECT_TRUE(bar->tabButton(0)->isChecked()) << "tapping the selected tab keeps it selected";

    // Two tabs give the valid indices 0 and 1. An index past them is not clamped to the last tab
    // but clears the selection.
    index->set(7);
    EXPECT_EQ(bar->shownIndex(), -1) << "an index without a tab selects none";
}

TEST(CustomSegmentedTabBar, WithOnTapOnlyTheCallbackRuns)
{
    auto index = std::make_shared<bx::Rx<int>>(0);
    QStackedWidget* pages = twoPages();
    std::vector<int> tapped;
    // The callback holds tapped by reference. That works because tapped is declared before host
    // and so outlives the bar inside it.
    auto* bar = new CustomSegmentedTabBar({.tabController = pages,
                                           .tabs = {"All", "User (3)", "Admin (99+)"},
                                           .selectedIndex = index,
                                           .onTap = [&](int i) { tapped.push_back(i); }});
    Host host(bar);
    clickTab(bar, 2);
    EXPECT_EQ(tapped, std::vector<int>{2});
    EXPECT_EQ(index->peek(), 0) << "the caller moves the index";
    EXPECT_EQ(pages->currentIndex(), 0) << "and the pages";
    EXPECT_EQ(bar->shownIndex(), 0);
    delete pages;
}

TEST(CustomSegmentedTabBar, WithoutOnTapATapMovesControllerAndIndex)
{
    auto index = std::make_shared<bx::Rx<int>>(0);
    QStackedWidget* pages = twoPages();
    auto* bar = new CustomSegmentedTabBar({.tabController = pages, .tabs = {"Products", "Services"}, .selectedIndex = index});
    Host host(bar);
    clickTab(bar, 1);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(index->peek(), 1);
    delete pages;

    // Starting at 1 makes the click on tab 0 a real change of the index.
    auto alone = std::make_shared<bx::Rx<int>>(1);
    auto* plain = new CustomSegmentedTabBar({.tabs = {"Products", "Services"}, .selectedIndex = alone});
    Host other(plain);
    clickTab(plain, 0);
    EXPECT_EQ(alone->peek(), 0) << "no controller: the index alone moves";
}

TEST(CustomSegmentedTabBar, SharedWidthIsEqualWhateverTheTexts)
{
    auto index = std::make_shared<bx::Rx<int>>(0);
    auto* bar = new CustomSegmentedTabBar({.tabs = {"A", "A much longer tab label than the others", "Mid"},
                                           .selectedIndex = index,
                                           .height = 36,
                                           .radius = 8,
                                           .trackInsets = {16, 8, 16, 8}});
    Host host(bar, 400);
    // The height of 36 does not include the insets: 8 above and 8 below are added, 52 in all.
    EXPECT_EQ(bar->height(), 36 + 16);
    const int w0 = bar->tabButton(0)->width();
    for (int i = 1; i < bar->tabCount(); ++i)
        EXPECT_NEAR(bar->tabButton(i)->width(), w0, 1);
    // The insets take 16 on each side, so 368 is left for three tabs, about 122.7 each. Widths are
    // whole pixels, hence the tolerance of 1 between tabs and 2 for the sum: 3 * 122 = 366.
    EXPECT_NEAR(w0 * 3, 400 - 32, 2) << "the tabs share the track";
    EXPECT_EQ(bar->scrollArea(), nullptr);
}

TEST(CustomSegmentedTabBar, ScrollableTabsKeepTheirOwnWidthAndScroll)
{
    auto index = std::make_shared<bx::Rx<int>>(0);
    QStringList labels;
    for (int i = 0; i < 8; ++i)
        labels << QStringLiteral("Category %1").arg(i + 1);
    auto* bar = new CustomSegmentedTabBar({.tabs = labels, .selectedIndex = index, .trackInsets = {16, 8, 16, 8}, .isScrollable = true});
    Host host(bar, 320);
    ASSERT_NE(bar->scrollArea(), nullptr);
    QScrollBar* sideways = bar->scrollArea()->horizontalScrollBar();
    // Without this overflow the scroll position could not leave 0, and the check after
    // index->set(7) would fail for the wrong reason.
    EXPECT_GT(sideways->maximum(), 0) << "more tabs than fit";
    for (int i = 0; i < bar->tabCount(); ++i)
        EXPECT_GT(bar->tabButton(i)->width(), 2 * CustomSegmentedTabBar::kScrollableTabPadding);

    index->set(7);
    EXPECT_GT(sideways->value(), 0) << "the selected tab is scrolled into view";

    QTest::mouseClick(bar->tabButton(7), Qt::LeftButton, {}, bar->tabButton(7)->rect().center());
    EXPECT_EQ(index->peek(), 7);
}

TEST(CustomSegmentedTabBar, NewTextsKeepTheSelectionByIndex)
{
    auto index = std::make_shared<bx::Rx<int>>(1);
    auto* bar = new CustomSegmentedTabBar({.tabs = {"All", "User", "Admin"}, .selectedIndex = index});
    Host host(bar);
    // Only the texts change while the index still holds 1, so the middle tab has to come out
    // checked. The click afterwards shows that the tabs still write to the index.
    bar->setTabs({"All (2)", "User (1)", "Admin"});
    EXPECT_EQ(bar->tabButton(0)->text(), "All (2)");
    EXPECT_TRUE(bar->tabButton(1)->isChecked());
    clickTab(bar, 2);
    EXPECT_EQ(index->peek(), 2);
}
