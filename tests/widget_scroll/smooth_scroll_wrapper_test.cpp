#include "tests/widget_fields/fields_test_support.h"

#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

using namespace fields_test;

namespace {

// A list of `contentHeight` in a 300 px high view, wrapped, with a load counter.
struct Paged {
    ScrollController controller;
    std::shared_ptr<bx::Rx<bool>> isLoading = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> isLoadingMore = std::make_shared<bx::Rx<bool>>(false);
    int loads = 0;
    QScrollArea* view = nullptr;
    SmoothScrollWrapper* wrapper = nullptr;

    SmoothScrollWrapper* make(Page& p, int contentHeight, bool paging = true)
    {
        view = new QScrollArea;
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget;
        content->setFixedSize(300, contentHeight);
        view->setWidget(content);
        view->setFixedHeight(300);
        SmoothScrollWrapper::Props props{.child = view, .scrollController = &controller, .isLoading = isLoading, .isLoadingMore = isLoadingMore};
        if (paging)
            props.onLoadMore = [this] { ++loads; };
        wrapper = p.add(new SmoothScrollWrapper(std::move(props)));
        return wrapper;
    }
    int offset() const { return view->verticalScrollBar()->value(); }
    int max() const { return view->verticalScrollBar()->maximum(); }
};

// One mouse-wheel notch over the view: down when `notches` is positive.
void wheel(QAbstractScrollArea* view, int notches)
{
    const QPoint at = view->viewport()->rect().center();
    QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &event);
}

} // namespace

TEST_F(FieldsTest, QuickWheelStepsAddUpAndEachAnimationLastsBetween250And450Ms)
{
    Page& p = makePage();
    Paged list;
    SmoothScrollWrapper* w = list.make(p, 3000, false);
    p.showActive();
    ASSERT_EQ(list.max(), 2700);
    list.controller.jumpTo(100);
    for (int step = 1; step <= 3; ++step) {
        wheel(list.view, 1);
        EXPECT_DOUBLE_EQ(w->wheelTarget(), 100 + 160.0 * step);
        EXPECT_TRUE(w->isWheelAnimating());
        EXPECT_GE(w->lastWheelDurationMs(), SmoothScrollWrapper::kMinWheelMs);
        EXPECT_LE(w->lastWheelDurationMs(), SmoothScrollWrapper::kMaxWheelMs);
        advance(40);
    }
    EXPECT_LT(list.offset(), 580) << "the view eases, it does not jump";
    advance(500);
    EXPECT_EQ(list.offset(), 580);
    EXPECT_FALSE(w->isWheelAnimating());

    // After the burst a new one starts where the view stands; the duration follows the distance.
    wheel(list.view, -1);
    EXPECT_DOUBLE_EQ(w->wheelTarget(), 420);
    EXPECT_EQ(w->lastWheelDurationMs(), 256);
    advance(300);
    EXPECT_EQ(list.offset(), 420);
    wheel(list.view, -5);
    EXPECT_EQ(w->lastWheelDurationMs(), 450);
    advance(500);
    EXPECT_EQ(list.offset(), 0);
}

TEST_F(FieldsTest, AWheelStepPastTheEndStopsThereAndPressingOnAsksForTheNextPage)
{
    Page& p = makePage();
    Paged list;
    SmoothScrollWrapper* w = list.make(p, 1000);
    p.showActive();
    list.controller.jumpTo(list.max() - 300);
    EXPECT_EQ(list.loads, 0);
    wheel(list.view, 3);
    EXPECT_DOUBLE_EQ(w->wheelTarget(), list.max());
    advance(500);
    EXPECT_EQ(list.offset(), list.max());
    EXPECT_EQ(list.loads, 1) << "passing within 200 px of the end";

    // Away from the end before the interval is over: nothing is asked when it ends.
    wheel(list.view, -2);
    advance(1200);
    EXPECT_EQ(list.loads, 1);
    // Back at the end by a jump, which asks; then at rest there and no offset change.
    list.controller.jumpTo(list.max());
    EXPECT_EQ(list.loads, 2);
    advance(1300);
    EXPECT_EQ(list.loads, 2) << "a check that asked leaves nothing waiting";
    wheel(list.view, 1);
    EXPECT_EQ(list.loads, 3) << "at the end a downward step runs the check itself";
    wheel(list.view, 1);
    advance(1100);
    wheel(list.view, 1);
    EXPECT_EQ(list.loads, 3) << "not again within 1.2 s";
    advance(100);
    EXPECT_EQ(list.loads, 4) << "the steps held back by the interval are answered when it ends";
    wheel(list.view, 1);
    EXPECT_EQ(list.loads, 4);
    wheel(list.view, -1);
    advance(1199);
    EXPECT_EQ(list.loads, 4) << "an upward step that stays within 200 px is held back by the interval";
    advance(1);
    EXPECT_EQ(list.loads, 5) << "and checked once more when it ends";
    advance(5000);
    EXPECT_EQ(list.loads, 5) << "at rest, no check repeats by itself";
}

TEST_F(FieldsTest, ShortContentLoadsOnceWithinTheIntervalAndNeverWhileLoading)
{
    Page& p = makePage();
    Paged list;
    list.make(p, 100);
    p.showActive();
    ASSERT_EQ(list.max(), 0);
    wheel(list.view, 1);
    EXPECT_EQ(list.loads, 1);
    advance(600);
    wheel(list.view, 1);
    EXPECT_EQ(list.loads, 1);
    list.isLoading->set(true);
    advance(600);
    wheel(list.view, 1);
    EXPECT_EQ(list.loads, 1) << "not while the first page loads, not even when the interval ends";
    list.isLoading->set(false);
    list.isLoadingMore->set(true);
    advance(2000);
    wheel(list.view, 1);
    EXPECT_EQ(list.loads, 1) << "not while a further page loads";
    list.isLoadingMore->set(false);
    EXPECT_EQ(list.loads, 1) << "the rows are laid out first";
    advance(0);
    EXPECT_EQ(list.loads, 2) << "the flags coming down run the check again";
    wheel(list.view, -1);
    advance(1200);
    EXPECT_EQ(list.loads, 2) << "an upward step asks for nothing";
}

TEST_F(FieldsTest, AViewShownOrLaidOutAnewNearItsEndIsCheckedWithoutAScroll)
{
    Page& p = makePage(QSize(800, 900));
    // Out of sight (a tab not shown, a page behind a spinner) while its first page came and
    // the flags went down.
    Paged hidden;
    hidden.make(p, 100);
    hidden.isLoading->set(true);
    hidden.wrapper->hide();
    p.showActive();
    hidden.isLoading->set(false);
    advance(10);
    EXPECT_EQ(hidden.loads, 0) << "a view out of sight asks for nothing";
    hidden.wrapper->show();
    Page::settle();
    EXPECT_EQ(hidden.loads, 0) << "the rows are laid out first";
    advance(0);
    EXPECT_EQ(hidden.loads, 1) << "shown at rest near its end, it asks for the next page";
    advance(5000);
    EXPECT_EQ(hidden.loads, 1) << "once";

    // At rest at the top of long content that then shrinks (rows replaced by fewer): the view
    // is near its end without its offset changing.
    Paged shrinking;
    shrinking.make(p, 2000);
    advance(10);
    Page::settle();
    ASSERT_TRUE(shrinking.view->isVisible());
    ASSERT_GT(shrinking.max(), SmoothScrollWrapper::kLoadMoreDistance);
    EXPECT_EQ(shrinking.loads, 0);
    shrinking.view->widget()->setFixedSize(300, 350);
    Page::settle();
    ASSERT_EQ(shrinking.offset(), 0);
    advance(0);
    EXPECT_EQ(shrinking.loads, 1) << "laid out anew near its end, it asks for the next page";
    // Grown far past the end again: nothing.
    shrinking.view->widget()->setFixedSize(300, 3000);
    Page::settle();
    advance(2000);
    EXPECT_EQ(shrinking.loads, 1);
}

TEST_F(FieldsTest, LoadingMoreGlidesTheViewToItsEnd)
{
    Page& p = makePage();
    Paged list;
    list.make(p, 2000);
    p.showActive();
    list.controller.jumpTo(200);
    list.isLoadingMore->set(true);
    advance(59);
    EXPECT_EQ(list.offset(), 200);
    advance(1);
    advance(150);
    EXPECT_GT(list.offset(), 200);
    EXPECT_LT(list.offset(), list.max());
    advance(200);
    EXPECT_EQ(list.offset(), list.max());
    EXPECT_EQ(list.loads, 0) << "the loading flag holds back the check on the way";
}

TEST_F(FieldsTest, AControllerSharedByTwoViewsOrNotAttachedLeavesTheWrapperInert)
{
    Page& p = makePage();
    Paged list;
    SmoothScrollWrapper* w = list.make(p, 100);
    auto* second = p.add(new QScrollArea);
    list.controller.attach(second);
    p.showActive();
    wheel(list.view, 1);
    EXPECT_EQ(list.loads, 0);
    EXPECT_FALSE(w->isWheelAnimating());
    list.controller.detach(second);
    wheel(list.view, 1);
    EXPECT_EQ(list.loads, 1);

    // A rebuild with another controller moves the listener; the old one no longer counts.
    ScrollController other;
    int otherLoads = 0;
    w->setProps({.scrollController = &other, .onLoadMore = [&otherLoads] { ++otherLoads; }});
    EXPECT_FALSE(list.controller.isAttachedTo(list.view));
    EXPECT_TRUE(other.isAttachedTo(list.view));
    advance(1300);
    wheel(list.view, 1);
    EXPECT_EQ(otherLoads, 1);
    EXPECT_EQ(list.loads, 1);
}
