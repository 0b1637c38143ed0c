/*
 * Tests the launcher that puts dialogs and bottom sheets over a window and hands back their result
 * through a task. Its open count, lock and pointer counter are reached through static calls, so
 * they carry over from one request to the next. A request is accepted only when nothing is open
 * and the lock after the last close has run out, which is why the tests advance the clock by 100
 * ms between overlays. A captured result stays empty while the overlay is open, and holds an
 * invalid QVariant when it was refused or closed without a value.
 */
#include "feedback_test_support.h"

#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/dialog_card.h"
#include "app/widget/dialog/iframe_pointer_helper.h"
#include "platform/navigation/navigation.h"

#include <QPushButton>
#include <stdexcept>

using namespace feedback_test;

namespace {

// Dialog content with two buttons; counts how often it was built.
struct Content {
    int built = 0;
    AppDialogHelper::Builder builder(const QString& name = QStringLiteral("testDialog"))
    {
        // The closure keeps a pointer to this Content and its own copy of the name, so the Content
        // must exist for as long as the builder can be called. Every call makes a new widget
        // without a parent.
        return [this, name] {
            ++built;
            auto* w = new QWidget;
            w->setObjectName(name);
            auto* row = new QVBoxLayout(w);
            for (const char* b : {"dialogFirst", "dialogSecond"}) {
                auto* button = new QPushButton(QString::fromLatin1(b), w);
                button->setObjectName(QString::fromLatin1(b));
                row->addWidget(button);
            }
            w->setMinimumSize(300, 200);
            return w;
        };
    }
};

class AppDialogHelperTest : public FeedbackTest {
protected:
    // Finds overlay content by name and gives null when it is missing or hidden, so one call can
    // check both that an overlay is open and that none is.
    QWidget* shown(const QString& name = QStringLiteral("testDialog")) const
    {
        flushDeletes(); // closed overlays go on the next turn
        auto* w = window->findChild<QWidget*>(name);
        return w && w->isVisible() ? w : nullptr;
    }
};

} // namespace

TEST_F(AppDialogHelperTest, OneOverlayAtATimeAndARequestWithinTheCoolDownIsRefused)
{
    showWindow();
    Content content;
    auto first = capture(AppDialogHelper::showDialog(content.builder(), window.get()));
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(AppDialogHelper::openCount(), 1);
    EXPECT_TRUE(AppDialogHelper::isLocked());

    QCoro::Task<QVariant> second = AppDialogHelper::showDialog(content.builder(QStringLiteral("second")), window.get());
    EXPECT_TRUE(second.isReady()) << "a refused request completes at once";
    auto secondResult = capture(std::move(second));
    ASSERT_TRUE(secondResult->has_value());
    EXPECT_FALSE((*secondResult)->isValid());
    EXPECT_EQ(content.built, 1) << "nothing is built for a refused request";
    // The label has no parent, so nothing but the launcher can delete it once the request is
    // refused. The QPointer turns null when that has happened.
    QPointer<QWidget> ready = new QLabel(QStringLiteral("ready-made"));
    auto refusedReady = capture(AppDialogHelper::getDialog(ready));
    EXPECT_TRUE(refusedReady->has_value());
    flushDeletes();
    EXPECT_TRUE(ready.isNull()) << "ready-made content of a refused request is not leaked";

    // A button inside the dialog is enough to name it: close finds the overlay around the given
    // widget. The second argument becomes the result of the waiting task.
    ASSERT_TRUE(AppDialogHelper::close(shown()->findChild<QPushButton*>("dialogFirst"), 42));
    EXPECT_EQ(AppDialogHelper::openCount(), 0) << "the count drops at the close, before the lock runs out";
    ASSERT_TRUE(first->has_value());
    EXPECT_EQ(**first, QVariant(42));
    flushDeletes();
    EXPECT_EQ(window->findChild<QWidget*>("testDialog"), nullptr);

    // Only 50 ms after the close the lock still holds, so the request is refused although nothing
    // is open.
    advance(50);
    auto early = capture(AppDialogHelper::showDialog(content.builder(), window.get()));
    ASSERT_TRUE(early->has_value());
    EXPECT_FALSE((*early)->isValid());
    EXPECT_EQ(content.built, 1);
    EXPECT_EQ(AppDialogHelper::openCount(), 0);

    advance(100); // 150 ms after the close
    EXPECT_FALSE(AppDialogHelper::isLocked());
    auto late = capture(AppDialogHelper::showDialog(content.builder(), window.get()));
    // An accepted request is told from a refused one by its task, which is still waiting.
    EXPECT_FALSE(late->has_value());
    EXPECT_NE(shown(), nullptr);
    EXPECT_EQ(content.built, 2);
    EXPECT_EQ(AppDialogHelper::openCount(), 1);
}

TEST_F(AppDialogHelperTest, ADialogRequestedOverAnOpenSheetIsRefusedAndTheSheetStillDeliversItsResult)
{
    showWindow();
    Content content;
    auto sheet = capture(AppDialogHelper::showModalBottomSheet(content.builder(QStringLiteral("sheet")), window.get(),
                                                               {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true}));
    ASSERT_NE(shown("sheet"), nullptr);
    EXPECT_TRUE(bx::OverlayTracker::instance().isBottomSheetOpen());
    auto dialog = capture(AppDialogHelper::showDialog(content.builder(), window.get()));
    ASSERT_TRUE(dialog->has_value());
    EXPECT_FALSE((*dialog)->isValid());
    EXPECT_EQ(shown(), nullptr);

    // A sheet sits at the bottom, as wide as the window.
    const QRect box = shown("sheet")->geometry();
    EXPECT_EQ(box.width(), window->width());
    // QRect::bottom is top + height - 1, so a sheet that touches the lower edge ends at height -
    // 1.
    EXPECT_EQ(box.bottom(), window->height() - 1);

    ASSERT_TRUE(AppDialogHelper::close(shown("sheet"), QStringLiteral("India")));
    ASSERT_TRUE(sheet->has_value());
    EXPECT_EQ(**sheet, QVariant(QStringLiteral("India")));
    advance(100);

    // Without scroll control a tall sheet takes at most 9/16 of the window.
    struct TallList : QWidget {
        QSize sizeHint() const override { return QSize(300, 700); }
    };
    auto tall = capture(AppDialogHelper::showModalBottomSheet([] {
        auto* w = new TallList;
        w->setObjectName(QStringLiteral("tallSheet"));
        return w;
    }, window.get()));
    ASSERT_NE(shown("tallSheet"), nullptr);
    // In an 800 px window the limit is 800 * 9 / 16 = 450.
    EXPECT_EQ(shown("tallSheet")->height(), 800 * 9 / 16);
}

TEST_F(AppDialogHelperTest, AFailedShowReachesTheCallerAndLeavesTheLauncherAsAfterAClose)
{
    showWindow();
    Content content;
    // The counter is shared and need not start at 0, so the test compares with the value found
    // here.
    const int disabledBefore = IframePointerHelper::disableCount();
    struct Case {
        const char* what;
        std::function<QCoro::Task<QVariant>()> request;
    };
    // The show can fail in three places: without a window to sit on, inside the builder, and after
    // a builder that returns null. The last one goes through the sheet call, so both kinds of
    // overlay are covered.
    const std::vector<Case> cases{
        {"no window", [&] { return AppDialogHelper::showDialog(content.builder(), nullptr); }},
        {"builder throws", [&] { return AppDialogHelper::showDialog([]() -> QWidget* { throw std::runtime_error("no layout"); }, window.get()); }},
        {"no content", [&] { return AppDialogHelper::showModalBottomSheet([]() -> QWidget* { return nullptr; }, window.get()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made outside EXPECT_THROW on purpose: the request itself must return a task, and the
        // exception may come out only when that task is run.
        QCoro::Task<QVariant> task = c.request();
        EXPECT_THROW(bx::test::run(std::move(task)), std::runtime_error);
        // The open count and the pointer counter must be back at once, while the lock stays for
        // its usual time. A count left at 1 would block later requests.
        EXPECT_EQ(AppDialogHelper::openCount(), 0);
        EXPECT_EQ(IframePointerHelper::disableCount(), disabledBefore);
        EXPECT_TRUE(AppDialogHelper::isLocked());
        advance(100);
        EXPECT_FALSE(AppDialogHelper::isLocked()) << "the lock runs out as after a normal close";
    }
    // After three failures in a row a normal request must still open its dialog.
    auto accepted = capture(AppDialogHelper::showDialog(content.builder(), window.get()));
    EXPECT_NE(shown(), nullptr);
}

TEST_F(AppDialogHelperTest, PointerCounterMovesAroundDialogsButNotAroundGetBottomSheet)
{
    showWindow();
    const int before = IframePointerHelper::disableCount();
    Content content;
    auto dialog = capture(AppDialogHelper::showDialog(content.builder(), window.get()));
    // An open dialog holds exactly one disable, which its close gives back.
    EXPECT_EQ(IframePointerHelper::disableCount(), before + 1);
    bx::Navigation::back(); // the back action closes the open dialog
    EXPECT_TRUE(dialog->has_value());
    EXPECT_EQ(IframePointerHelper::disableCount(), before);
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    advance(100);

    // getBottomSheet takes a finished widget instead of a builder, so the builder is called here.
    // It counts as an open overlay but leaves the pointer counter alone.
    auto sheet = capture(AppDialogHelper::getBottomSheet(content.builder(QStringLiteral("sheet"))()));
    ASSERT_NE(shown("sheet"), nullptr) << "getBottomSheet opens over the root navigator's window";
    EXPECT_EQ(AppDialogHelper::openCount(), 1);
    EXPECT_EQ(IframePointerHelper::disableCount(), before);
    AppDialogHelper::close(shown("sheet"));
    EXPECT_EQ(IframePointerHelper::disableCount(), before);

    // Brings the counter to 0 first, whatever it was, so that the extra call after the loop tests
    // the lower limit.
    while (IframePointerHelper::disableCount() > 0)
        IframePointerHelper::enablePointerEvents();
    IframePointerHelper::enablePointerEvents();
    EXPECT_EQ(IframePointerHelper::disableCount(), 0) << "never below 0";
}

TEST_F(AppDialogHelperTest, BarrierTapEscapeAndBackBlockedContent)
{
    showWindow();
    Content content;
    auto dismissible = capture(AppDialogHelper::showDialog(content.builder(), window.get()));
    QWidget* barrier = window->findChild<QWidget*>("dialogBarrier");
    ASSERT_NE(barrier, nullptr);
    QTest::mouseClick(shown(), Qt::LeftButton, {}, QPoint(5, 5)); // inside the content: stays
    EXPECT_FALSE(dismissible->has_value());
    // The point is in the corner of the barrier, away from the centred content.
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(dismissible->has_value());
    EXPECT_FALSE((*dismissible)->isValid()) << "a barrier tap closes with no value";
    advance(100);

    // This call is not dismissible by default, unlike showDialog, so the same click on the barrier
    // must leave it open.
    auto kept = capture(AppDialogHelper::getDialogWithContext(window.get(), content.builder()));
    // Looked up again, because the barrier found before belonged to the dialog that has closed.
    barrier = window->findChild<QWidget*>("dialogBarrier");
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(kept->has_value()) << "barrierDismissible false";
    QTest::keyClick(shown()->findChild<QPushButton*>("dialogFirst"), Qt::Key_Escape);
    ASSERT_TRUE(kept->has_value()) << "Escape is the back action";
    advance(100);

    // The block is set inside the builder, on the content itself, so it is in force before the
    // dialog can receive a key. The false argument turns off the barrier tap as well.
    auto blocked = capture(AppDialogHelper::showDialog([&] {
        QWidget* w = content.builder()();
        AppDialogHelper::setBackBlocked(w);
        return w;
    }, window.get(), false));
    QTest::keyClick(shown()->findChild<QPushButton*>("dialogFirst"), Qt::Key_Escape);
    // True means that the back action was handled, not that something closed; a caller must not go
    // on to leave the page.
    EXPECT_TRUE(AppDialogHelper::maybePop()) << "the back action is used up";
    EXPECT_FALSE(blocked->has_value());
    EXPECT_NE(shown(), nullptr);
    // The block covers the back action only. An explicit close still ends the dialog and delivers
    // its value.
    AppDialogHelper::close(shown(), true);
    EXPECT_EQ(**blocked, QVariant(true));
    EXPECT_FALSE(AppDialogHelper::maybePop()) << "nothing open";
}

TEST_F(AppDialogHelperTest, TabStaysInsideTheDialogAndFocusComesBackAfterIt)
{
    showWindow();
    auto* field = window->findChild<QLineEdit*>();
    field->setFocus();
    // Without this the last check of the test would prove nothing, since focus can only come back
    // to a field that had it.
    ASSERT_TRUE(field->hasFocus());
    Content content;
    auto dialog = capture(AppDialogHelper::showDialog(content.builder(), window.get()));
    auto* first = shown()->findChild<QPushButton*>("dialogFirst");
    auto* second = shown()->findChild<QPushButton*>("dialogSecond");
    EXPECT_TRUE(first->hasFocus()) << "the dialog takes the focus";
    std::vector<QWidget*> visited;
    // Four Tabs over two buttons go round twice. The key is sent to the current focus widget each
    // time, because keyClick delivers to the widget it is given. From the first button Backtab
    // then wraps to the second.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, (std::vector<QWidget*>{second, first, second, first}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), second);
    AppDialogHelper::close(first);
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(AppDialogHelperTest, BackdropIsBlackAt54PercentAndTheDialogIsCentredAtItsWidth)
{
    showWindow(QSize(1280, 800));
    // The top byte is the alpha: 0x8A is 138, and 138 / 255 is about 0.54.
    EXPECT_EQ(AppDialogHelper::kBarrierColor, 0x8A000000u);
    auto dialog = capture(AppDialogHelper::showDialog([] { return new DialogCard; }, window.get()));
    auto* card = window->findChild<DialogCard*>("dialogCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width(), 500);
    EXPECT_EQ(card->geometry().center().x(), window->rect().center().x());

    // Over the light page background: 0xF7F6F2 under black at 138/255.
    const QImage frame = window->grab().toImage();
    // Pixel (4, 4) is outside the centred card, so it shows the page through the backdrop.
    const QColor corner = frame.pixelColor(4, 4);
    // Black at 138/255 leaves 117/255, about 0.459, of the page colour: red 247 becomes about 113,
    // green 246 about 113 and blue 242 about 111. The tolerance of 2 absorbs rounding in the
    // blend.
    const double keep = 1.0 - 138.0 / 255.0;
    EXPECT_NEAR(corner.red(), 0xF7 * keep, 2);
    EXPECT_NEAR(corner.green(), 0xF6 * keep, 2);
    EXPECT_NEAR(corner.blue(), 0xF2 * keep, 2);

    // The open card must follow the resize without being shown again: 390 - 80 = 310, below its
    // usual 500.
    window->resize(390, 700); // narrower than the dialog: it keeps 40 px from each side
    EXPECT_EQ(card->width(), 390 - 80);
}
