/*
 * Checks how the shared overlay tracker closes what it holds: the newest dialog or sheet first,
 * toasts through a call of their own, and each awaited result handed to the coroutine waiting for
 * it. The fixture works on one process-wide instance, so an overlay left open by one test would
 * count in the next. Results land in an optional, which tells a wait that has not ended from one
 * that ended with an invalid QVariant.
 */
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using bx::OverlayKind;
using bx::OverlayTracker;

namespace {

// Writes through `out` when the await ends, so the optional has to outlive the detached coroutine.
QCoro::Task<> store(QCoro::Task<QVariant> task, std::optional<QVariant>* out)
{
    *out = co_await task;
}

class OverlayTrackerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (auto kind : {OverlayKind::Dialog, OverlayKind::BottomSheet, OverlayKind::Toast})
            overlays.closeAll(kind);
        // No event loop runs between tests, so deletes that closing has only posted are delivered
        // by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    OverlayTracker& overlays = OverlayTracker::instance();
};

} // namespace

TEST_F(OverlayTrackerTest, CloseTopClosesTheNewestDialogOrSheetAndLeavesToasts)
{
    QPointer<QWidget> dialog = new QLabel("dialog");
    QPointer<QWidget> sheet = new QLabel("sheet");
    const auto dialogId = overlays.open(OverlayKind::Dialog, dialog);
    const auto sheetId = overlays.open(OverlayKind::BottomSheet, sheet);
    overlays.open(OverlayKind::Toast, new QLabel("toast"));
    std::optional<QVariant> sheetResult, dialogResult;
    // Both waits start while their overlays are open, so the closes below are what resumes them.
    bx::startDetached(store(overlays.result(sheetId), &sheetResult), "sheet");
    bx::startDetached(store(overlays.result(dialogId), &dialogResult), "dialog");
    EXPECT_EQ(overlays.openCount(), 3);
    EXPECT_TRUE(overlays.isDialogOpen() && overlays.isBottomSheetOpen() && overlays.isToastOpen());

    EXPECT_TRUE(overlays.closeTop(QStringLiteral("Cash")));
    EXPECT_FALSE(overlays.isBottomSheetOpen());
    EXPECT_TRUE(overlays.isDialogOpen());
    EXPECT_EQ(sheetResult, QVariant("Cash"));
    EXPECT_FALSE(sheet->isVisible());

    // Closed without a result, the dialog still ends its wait, with an invalid QVariant. The toast
    // is then the one overlay left, and closeTop returns false rather than take it.
    EXPECT_TRUE(overlays.closeTop());
    ASSERT_TRUE(dialogResult.has_value());
    EXPECT_FALSE(dialogResult->isValid());
    EXPECT_FALSE(overlays.closeTop());
    EXPECT_EQ(overlays.openCount(), 1);
    EXPECT_TRUE(overlays.closeTopToast());
    EXPECT_EQ(overlays.openCount(), 0);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull() && sheet.isNull());
}

TEST_F(OverlayTrackerTest, ACloserOfItsOwnGetsTheResultAndADestroyedOverlayDropsOut)
{
    // Lives on the stack, so nothing may delete it: the closer passed to open takes over what
    // happens to the widget.
    QLabel kept("kept open by its closer");
    std::vector<QVariant> closedWith;
    const auto id = overlays.open(OverlayKind::Dialog, &kept, [&](QWidget* w, const QVariant& r) {
        EXPECT_EQ(w, &kept);
        EXPECT_FALSE(OverlayTracker::instance().isDialogOpen()) << "closed before the closer runs";
        closedWith.push_back(r);
    });
    EXPECT_TRUE(overlays.close(&kept, 5));
    EXPECT_FALSE(overlays.close(id)) << "already closed";
    EXPECT_EQ(closedWith, (std::vector<QVariant>{5}));

    auto* doomed = new QLabel("sheet");
    const auto sheetId = overlays.open(OverlayKind::BottomSheet, doomed);
    std::optional<QVariant> result;
    bx::startDetached(store(overlays.result(sheetId), &result), "sheet");
    // Deleted behind the tracker's back: the id stops being open and the waiter resumes within the
    // delete, with no event processing in between.
    delete doomed;
    EXPECT_FALSE(overlays.isOpen(sheetId));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isValid());
}
