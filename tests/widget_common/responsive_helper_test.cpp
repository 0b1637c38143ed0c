/*
 * Checks how the window width decides between desktop and narrow, how wide dialogs and pages may
 * become, and how the container applies that cap. The ladder functions are tested on plain numbers
 * first, then through widgets, where the width is looked up from the window at the time of the
 * call. The last test covers a page that is still being built and has no window, where the width
 * comes from the navigator's window instead. Routes are global state, so that test clears them
 * before and after each round.
 */
#include "app/widget/common/responsive_container.h"
#include "app/widget/common/responsive_helper.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// One window width with the answers expected for it: desktop or not, dialog width and page cap.
struct WidthCase {
    qreal window;
    bool desktop;
    qreal dialog;
    qreal maxScreen;
};

} // namespace

TEST(ResponsiveHelper, BreakpointAndWidthLaddersByWindowWidth)
{
    // Values sit on both sides of every step. Desktop starts at 760 itself, but the width ladders
    // step up only above 768, 1024, 1440 and 1920. A window of 760 to 768 is therefore desktop and
    // still gets the smallest widths, 400 and 600.
    const WidthCase cases[] = {
        {0, false, 400, 600},       {500, false, 400, 600},    {759.9, false, 400, 600}, {760, true, 400, 600},
        {768, true, 400, 600},      {768.5, true, 450, 800},   {769, true, 450, 800},    {1024, true, 450, 800},
        {1025, true, 500, 900},     {1440, true, 500, 900},    {1441, true, 550, 1000},  {1920, true, 550, 1000},
        {1921, true, 600, 1200},    {3840, true, 600, 1200},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(ResponsiveHelper::isWebDesktopForWidth(c.window), c.desktop);
        // Narrow and desktop are exact opposites, so no width may be both or neither.
        EXPECT_NE(ResponsiveHelper::isNarrowForWidth(c.window), ResponsiveHelper::isWebDesktopForWidth(c.window));
        EXPECT_EQ(ResponsiveHelper::getDialogWidthForWidth(c.window), c.dialog);
        EXPECT_EQ(ResponsiveHelper::getMaxScreenWidthForWidth(c.window), c.maxScreen);
    }
}

TEST(ResponsiveHelper, AWidgetIsJudgedByItsWindowReadAfreshOnEveryCall)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* child = new QWidget;
    child->setFixedWidth(200); // its own width must not matter
    layout->addWidget(child);
    window.resize(1100, 500);
    window.show();

    EXPECT_EQ(ResponsiveHelper::windowWidth(child), 1100);
    EXPECT_TRUE(ResponsiveHelper::isWebDesktop(child));
    EXPECT_EQ(ResponsiveHelper::getDialogWidth(child), 500);
    EXPECT_EQ(ResponsiveHelper::getMaxScreenWidth(child), 900);

    // One pixel under the breakpoint. The same child now gets the narrow answers, so no width is
    // remembered from the earlier calls.
    window.resize(759, 500);
    EXPECT_TRUE(ResponsiveHelper::isNarrow(child));
    EXPECT_EQ(ResponsiveHelper::getDialogWidth(child), 400);

    EXPECT_FALSE(ResponsiveHelper::isWebDesktop(nullptr)) << "no window is no desktop";
}

TEST(ResponsiveHelper, ContainerCapsContentCentredAtTheTopOrSpansFullWidth)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* capped = new QWidget;
    auto* full = new QWidget;
    QWidget* cappedFrame = ResponsiveHelper::wrapWithResponsiveContainer(capped, &window, QColor(Qt::white));
    QWidget* fullFrame = ResponsiveHelper::wrapWithResponsiveContainer(full, &window, std::nullopt, true, QMargins(10, 5, 10, 5));
    layout->addWidget(cappedFrame);
    layout->addWidget(fullFrame);
    window.resize(1000, 600);
    window.show();

    EXPECT_EQ(cappedFrame->width(), 1000) << "the frame takes all the width it gets";
    // A 1000 wide window has a cap of 800, and the 200 left over is split into 100 on either side.
    EXPECT_EQ(capped->geometry(), QRect(100, 0, 800, cappedFrame->height())) << "capped at 800 and centred";
    // In full width mode only the padding counts: 1000 - 10 - 10 = 980 wide, and 5 off the height
    // at top and bottom.
    EXPECT_EQ(full->geometry(), QRect(10, 5, 980, fullFrame->height() - 10)) << "full width inside the padding";

    // A wider window raises the cap on the next layout.
    window.resize(1500, 600);
    EXPECT_EQ(capped->geometry().width(), 1000);
    // At 1500 the cap is 1000, so the margin is (1500 - 1000) / 2 = 250.
    EXPECT_EQ(capped->geometry().x(), 250);

    // Narrower than the cap: the content fills the frame.
    window.resize(500, 600);
    EXPECT_EQ(capped->geometry(), QRect(0, 0, 500, cappedFrame->height()));
}

TEST(ResponsiveHelper, ContainerPaddingAppliesInsideTheCap)
{
    auto* child = new QWidget;
    ResponsiveContainer frame(child, std::nullopt, false, QMargins(16, 8, 16, 8));
    // Takes the frame size and the window width as arguments, so the geometry can be checked
    // without showing anything. The cap of 800 is centred at x = 100, then the padding moves the
    // child to 116 and leaves 800 - 32 = 768 by 300 - 16 = 284.
    EXPECT_EQ(frame.childGeometry(QSize(1000, 300), 1000), QRect(116, 8, 768, 284));
    // Here the cap is 600, so x is 50 + 16 = 66 and the width is 600 - 32 = 568.
    EXPECT_EQ(frame.childGeometry(QSize(700, 300), 700), QRect(66, 8, 568, 284)) << "600 cap below 768";
}

TEST(ResponsiveHelper, ContentThatGrowsInsideAScrollAreaKeepsItsRowsWhole)
{
    QScrollArea scroll;
    // Lets the scroll area resize the wrapped frame. The frame must then report its content's
    // height correctly, or the rows would be squeezed into the 200 pixel view.
    scroll.setWidgetResizable(true);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    QList<QWidget*> rows;
    for (int i = 0; i < 4; ++i) {
        auto* row = new QWidget;
        row->setMinimumHeight(40);
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        rows << row;
        column->addWidget(row);
    }
    auto* late = new QWidget;
    late->setFixedHeight(300);
    // A hidden widget takes no room in a layout, so the page starts with only the four rows.
    late->hide();
    column->insertWidget(0, late);
    scroll.setWidget(ResponsiveHelper::wrapWithResponsiveContainer(body, &scroll));
    scroll.resize(500, 200);
    scroll.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(rows.last()->height(), 40);

    // Shown later, as the job card's vehicle list is once a vehicle is picked.
    late->show();
    // Showing the widget queues a layout request that has to climb from the body through the frame
    // to the scroll area. One pass may queue the next, so several are run.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    for (QWidget* row : rows)
        EXPECT_EQ(row->height(), 40) << "no row squeezed";
    // 300 for the late widget and 4 * 40 for the rows make 460. Margins and spacing come on top,
    // hence at least.
    EXPECT_GE(body->height(), 300 + 4 * 40);
    EXPECT_TRUE(scroll.verticalScrollBar()->maximum() > 0) << "the scroll area learns the taller content";
}

TEST(ResponsiveHelper, APageTheNavigatorBuildsIsJudgedByTheNavigatorsWindowBeforeItHasOne)
{
    // The -1 stands for a builder that never ran, so a route that was not built cannot pass the
    // width check.
    struct Seen {
        qreal width = -1;
        bool desktop = false;
    };
    for (const auto& [windowWidth, desktop] : {std::pair{1280, true}, std::pair{390, false}}) {
        SCOPED_TRACE(windowWidth);
        Seen seen;
        bx::Navigation::clearRoutes();
        bx::Navigation::addRoute(bx::Route{"/", [](const bx::RouteSettings&) { return new QWidget; }});
        // The builder measures its page before returning it, while the page has no parent, and
        // stores the result in seen for the checks after navigation.
        bx::Navigation::addRoute(bx::Route{"/home", [&seen](const bx::RouteSettings&) {
                                               auto* page = new QWidget; // no window of its own yet
                                               seen = {ResponsiveHelper::windowWidth(page), ResponsiveHelper::isWebDesktop(page)};
                                               return page;
                                           }});
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* navigator = new bx::Navigator(bx::Navigation::RootId);
        layout->addWidget(navigator);
        // The window gets its size before the first navigation, because the builder reads that
        // width during the toNamed call.
        window.resize(windowWidth, 700);
        window.show();
        navigator->toNamed("/");
        navigator->toNamed("/home");

        EXPECT_EQ(seen.width, windowWidth);
        EXPECT_EQ(seen.desktop, desktop);
        // Outside a build a widget of its own is judged by itself.
        QWidget alone;
        alone.resize(1000, 300);
        EXPECT_EQ(ResponsiveHelper::windowWidth(&alone), 1000);
        // The navigator goes first, then pending deferred deletes are carried out by hand, as no
        // event loop runs here to do it. Leftover pages are thus gone before the routes are
        // cleared and the next round begins.
        delete navigator;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bx::Navigation::clearRoutes();
    }
}
