/*
 * Checks how keyboard focus reaches a wrapped button, activates it and scrolls it into view, and
 * how the focus helpers drop focus or hide the keyboard. Each test builds a FocusPage, moves focus
 * or sends keys, and reads counters or lists that the option callbacks fill. Those callbacks
 * capture locals of the test by reference, so the locals are declared before the page and outlive
 * it. The auto-open guard and the scrolling run on the fixture's manual clock and make no progress
 * until a test advances it.
 */
#include "feedback_test_support.h"

#include "app/widget/focus/keyboard_focus_helper.h"
#include "app/widget/focus/overlay_focus_helper.h"

#include <QPointingDevice>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace feedback_test;

namespace {

// A column of: field, focus stop, field, optionally inside a scroll area with room around.
class FocusPage : public QWidget {
public:
    // With gapAbove 0 the three widgets sit close together. With 900 the stop starts far below the
    // visible part of the 300 high page, which gives the scrolling tests something to do.
    explicit FocusPage(KeyboardFocusHelper::Options options, int gapAbove = 0)
    {
        resize(400, 300);
        auto* outer = new QVBoxLayout(this);
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        before = new QLineEdit;
        before->setObjectName(QStringLiteral("before"));
        column->addWidget(before);
        if (gapAbove) {
            auto* gap = new QWidget;
            gap->setFixedHeight(gapAbove);
            column->addWidget(gap);
        }
        card = new QPushButton(QStringLiteral("Choose service"));
        stop = new KeyboardFocusHelper(card, std::move(options));
        column->addWidget(stop);
        after = new QLineEdit;
        after->setObjectName(QStringLiteral("after"));
        column->addWidget(after);
        // The same room is added below the stop. Without it the scroll range would end too early
        // to bring the stop up to the middle of the area.
        auto* tail = new QWidget;
        tail->setFixedHeight(gapAbove);
        column->addWidget(tail);
        scroll = new QScrollArea;
        // A scroll area takes Tab focus by default, which would put an extra stop into the order
        // the tests check.
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidgetResizable(true);
        scroll->setWidget(body);
        outer->addWidget(scroll);
        show();
        // Focus changes reach a widget only in the active window, so activation is requested and
        // waited for, for at most a second.
        activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(this, 1000);
        // Delivers the posted layout requests now, so positions and scroll ranges are final before
        // a test reads them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    // Returns whichever widget holds focus after one Tab press, or nullptr if none does. Tests
    // compare it with the expected neighbour.
    QWidget* tabFrom(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w, Qt::Key_Tab);
        return QApplication::focusWidget();
    }

    QLineEdit* before;
    QPushButton* card;
    KeyboardFocusHelper* stop;
    QLineEdit* after;
    QScrollArea* scroll;
};

} // namespace

TEST_F(FeedbackTest, AStopThatIsDisabledOrHasNoActionIsSkippedByTabAndDrawnUnfocused)
{
    struct Case {
        const char* what;
        KeyboardFocusHelper::Options options;
    };
    // One entry is added each time the builder runs, so the list shows both how often the stop was
    // drawn and in which state.
    std::vector<bool> drawn;
    auto builder = [&drawn](QWidget*, bool focused) { drawn.push_back(focused); };
    const std::vector<Case> cases{
        {"disabled", {.onActivate = [] {}, .disabled = true, .builder = builder}},
        {"no action", {.builder = builder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is shared by the cases, so it is emptied before the page is built, as building
        // it already draws once.
        drawn.clear();
        FocusPage page(c.options);
        EXPECT_FALSE(page.stop->isFocusStop());
        EXPECT_EQ(page.tabFrom(page.before), page.after);
        // A single unfocused entry means that Tab passing by did not cause even a brief focused
        // drawing.
        EXPECT_EQ(drawn, (std::vector<bool>{false}));
        EXPECT_EQ(page.card->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(FeedbackTest, AStopIsOneTabStopThatEnterAndSpaceActivate)
{
    int activated = 0;
    std::vector<bool> drawn;
    FocusPage page({.onActivate = [&] { ++activated; }, .builder = [&](QWidget*, bool focused) { drawn.push_back(focused); }});
    EXPECT_EQ(page.tabFrom(page.before), page.stop);
    // The first entry comes from building the page, the second from focus arriving.
    EXPECT_EQ(drawn, (std::vector<bool>{false, true}));
    EXPECT_EQ(page.card->focusPolicy(), Qt::NoFocus) << "nothing inside takes focus itself";

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int activates;
    };
    // Enter on the number pad arrives as a key of its own with the keypad modifier, so it is
    // tested beside Return. The letter A is the counterexample that must not activate.
    for (const Key k : std::vector<Key>{{Qt::Key_Return, {}, 1}, {Qt::Key_Enter, Qt::KeypadModifier, 1}, {Qt::Key_Space, {}, 1}, {Qt::Key_A, {}, 0}}) {
        activated = 0;
        QTest::keyClick(page.stop, k.key, k.modifiers);
        EXPECT_EQ(activated, k.activates) << k.key;
    }
    EXPECT_TRUE(page.before->text().isEmpty() && page.after->text().isEmpty()) << "Space types no blank";
    QTest::keyClick(page.stop, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page.after);
    EXPECT_EQ(drawn.back(), false);
}

TEST_F(FeedbackTest, AutoOpenRunsOnceAndFocusComingBackFromThePickerDoesNotReopenIt)
{
    showWindow(); // the picker opens over this window
    int opened = 0;
    // Receives the picker's result from inside the action, so the result is still held after the
    // callback returns.
    std::shared_ptr<std::optional<QVariant>> picker;
    FocusPage page({.onActivate = [&] {
                        ++opened;
                        picker = capture(AppDialogHelper::showDialog([] { return new QPushButton(QStringLiteral("Oil change")); }, window.get()));
                    },
                    .autoOpenOnFocus = true});
    page.activateWindow();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&page, 1000);

    // Focus arriving by Tab runs the action right away, with no clock step needed.
    page.tabFrom(page.before);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(page.stop->isOpening());
    advance(1500); // the picker stays open 1.5 s; the guard waits with it
    EXPECT_TRUE(page.stop->isOpening());
    // The page is a separate top-level window and the sample page has no push button, so the only
    // match under this window is the picker.
    AppDialogHelper::close(window->findChild<QPushButton*>());
    page.activateWindow();
    page.stop->setFocus(Qt::OtherFocusReason); // focus returns to the card
    page.before->setFocus();
    // Even Tab focus, which would normally open the picker, is ignored here: the picker is closed,
    // but the guard has not yet had its next step to notice.
    page.stop->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(opened, 1) << "not again while the guard holds";

    // The guard looks again every 100 ms. This step is the first one after the picker closed, so
    // it ends the guard.
    advance(100);
    EXPECT_FALSE(page.stop->isOpening());
    advance(100); // the launcher's lock runs out too
    page.before->setFocus();
    page.stop->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(opened, 2);
}

TEST_F(FeedbackTest, TheAutoOpenGuardEndsAfterTwentyMoreStepsAndAfterAFailure)
{
    showWindow();
    int opened = 0;
    bool fail = false;
    FocusPage page({.onActivate = [&] {
                        ++opened;
                        if (fail)
                            throw std::runtime_error("picker failed");
                        // The returned pointer is dropped on purpose. The coroutine behind capture
                        // holds its own copy, so the dialog's result still has somewhere to go.
                        capture(AppDialogHelper::showDialog([] { return new QLabel(QStringLiteral("never closed")); }, window.get()));
                    },
                    .autoOpenOnFocus = true});
    page.tabFrom(page.before);
    EXPECT_EQ(opened, 1);
    // This is the last moment the guard holds: the first 100 ms plus 19 steps of 100 ms make 2000,
    // one step short of the limit.
    advance(2000);
    EXPECT_TRUE(page.stop->isOpening());
    advance(100); // 100 ms + 20 × 100 ms
    EXPECT_FALSE(page.stop->isOpening());
    // The guard gave up while the dialog was still open, so the dialog is closed here and the
    // launcher's lock runs out before the second attempt.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
    advance(100);

    fail = true;
    // The action throws this time. The exception must not escape through the focus change, and the
    // guard has to be down again without any clock step.
    page.tabFrom(page.before);
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(page.stop->isOpening()) << "a failing action clears the guard";
}

TEST_F(FeedbackTest, AfterTouchInputFocusDoesNotAutoOpen)
{
    int opened = 0;
    FocusPage page({.onActivate = [&] { ++opened; }, .autoOpenOnFocus = true});
    // Static, so the process creates the touch device once even if the test is repeated.
    static QPointingDevice* touchScreen = QTest::createTouchDevice();
    // The temporary sequence sends its event when it is destroyed at the end of the statement, so
    // press and release arrive as two separate events.
    QTest::touchEvent(&page, touchScreen).press(0, QPoint(10, 10));
    QTest::touchEvent(&page, touchScreen).release(0, QPoint(10, 10));
    ASSERT_TRUE(KeyboardFocusHelper::lastInputWasTouch());
    page.stop->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(opened, 0);

    QTest::keyClick(page.before, Qt::Key_A); // back to the keyboard
    EXPECT_FALSE(KeyboardFocusHelper::lastInputWasTouch());
    // The stop still has focus from the touch part. Focus has to leave it first, because setting
    // focus on the focused widget does nothing.
    page.before->setFocus();
    page.stop->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(opened, 1);
}

TEST_F(FeedbackTest, FocusArrivingScrollsTheStopIntoTheMiddleOfItsArea)
{
    FocusPage page({.onActivate = [] {}}, 900);
    QScrollBar* bar = page.scroll->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    page.stop->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bar->value(), 0) << "after the current frame";
    advance(KeyboardFocusHelper::kRevealDurationMs);
    const int viewport = page.scroll->viewport()->height();
    const int top = page.stop->mapTo(page.scroll->viewport(), QPoint(0, 0)).y();
    // Compares the middle of the stop with the middle of the viewport. In a viewport 280 high, a
    // stop 40 high belongs at top 120, as 120 + 20 = 140. Two pixels are allowed for rounding.
    EXPECT_NEAR(top + page.stop->height() / 2.0, viewport / 2.0, 2);
}

TEST_F(FeedbackTest, ScrollToRevealMovesOnlyAsFarAsTheBottomEdgeNeeds)
{
    FocusPage page({.onActivate = [] {}}, 900);
    QScrollBar* bar = page.scroll->verticalScrollBar();
    OverlayFocusHelper::scrollToReveal(page.before); // already in view
    advance(400);
    EXPECT_EQ(bar->value(), 0);

    OverlayFocusHelper::scrollToReveal(page.stop);
    advance(OverlayFocusHelper::kRevealDurationMs / 2);
    const int halfway = bar->value();
    EXPECT_GT(halfway, 0);
    advance(OverlayFocusHelper::kRevealDurationMs / 2);
    // The mapped point is the edge just below the stop's last row. If it equals the viewport
    // height, the stop touches the bottom exactly and the area did not scroll further than needed.
    const int bottom = page.stop->mapTo(page.scroll->viewport(), QPoint(0, page.stop->height())).y();
    EXPECT_EQ(bottom, page.scroll->viewport()->height());
    EXPECT_GT(halfway, bar->value() / 2) << "ease-out: most of the way in the first half";
}

TEST_F(FeedbackTest, UnfocusAndKeyboardHelpers)
{
    FocusPage page({.onActivate = [] {}});
    // Nothing focused: nothing changes, nothing fails.
    if (QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "");
    OverlayFocusHelper::dismissKeyboardAndUnfocus(&page);
    KeyboardDismissHelper::dismiss(&page);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    page.after->setFocus();
    QTest::keyClicks(page.after, QStringLiteral("KA01"));
    // The cursor goes into the middle of the four characters, so a reset to the start or the end
    // would show as 0 or 4 instead of 2.
    page.after->setCursorPosition(2);
    OverlayFocusHelper::hideKeyboardOnly();
    EXPECT_TRUE(page.after->hasFocus()) << "the focus and the cursor stay";
    EXPECT_EQ(page.after->cursorPosition(), 2);
    EXPECT_FALSE(QGuiApplication::inputMethod()->isVisible());

    // The card passed in is not the widget with focus. The call has to clear focus from the field
    // elsewhere on the same page.
    OverlayFocusHelper::dismissKeyboardAndUnfocus(page.card);
    EXPECT_FALSE(page.after->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    page.before->setFocus();
    KeyboardDismissHelper::dismiss(page.stop);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(page.before->text(), QString());
}
