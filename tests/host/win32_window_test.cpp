/*
 * Exercises the top-level window class on its own, through a subclass that counts its opening and
 * closing hooks and can refuse to open. The tests follow a window's life: created hidden, handed
 * to the opening hook, shown on request, then closed with the hook called and the widget deleted.
 * A fake colour scheme, passed in by pointer, lets them change the dark preference while a window
 * is open. Tests about ending the application run the real event loop under a time limit.
 */
#include "host/win32_window.h"

#include "host_test_support.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using bx::test::FakeColorScheme;

class TestWindow : public bx::Win32Window {
public:
    explicit TestWindow(FakeColorScheme* scheme) : Win32Window(scheme) {}
    // Closes here rather than leaving it to the base class: once the base destructor runs, the
    // onClosing() override can no longer be reached.
    ~TestWindow() override { close(); }
    int opened = 0;
    int closing = 0;
    bool openResult = true;
    bool windowPresentWhileOpening = false;

protected:
    bool onOpened() override
    {
        ++opened;
        // Records that the hook runs between creation and showing: the widget exists but is not
        // visible yet.
        windowPresentWhileOpening = window() && !window()->isVisible();
        return openResult;
    }
    void onClosing() override { ++closing; }
};

// Gives false both for a light frame and for an unset property, so tests that must tell these
// apart ask isValid() as well.
bool darkFrame(const QWidget* w)
{
    return w->property("bxDarkFrame").toBool();
}

// Runs the application's event loop until it quits or `limitMs` passes; answers whether it quit.
bool loopQuitsWithin(int limitMs)
{
    // Set only by the watchdog, so it tells the timer's quit() from one caused by the window.
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    // The timer is a local and dies on return, so it cannot end a loop started by a later test.
    watchdog.start(limitMs);
    QApplication::exec();
    return !timedOut;
}

TEST(Win32Window, OpensHiddenAtTheOuterGeometryWithTitle)
{
    FakeColorScheme scheme;
    TestWindow w(&scheme);
    ASSERT_TRUE(w.open(QStringLiteral("Brontivex"), QPoint(10, 10), QSize(1280, 720)));
    QWidget* top = w.window();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(w.opened, 1);
    EXPECT_TRUE(w.windowPresentWhileOpening);
    EXPECT_FALSE(top->isVisible());
    EXPECT_EQ(top->windowTitle(), QStringLiteral("Brontivex"));
    // The size is the outer size: the frame is inside 1280 x 720, the client area within it.
    EXPECT_EQ(top->frameGeometry(), QRect(10, 10, 1280, 720));
    // For example, a frame of 2 pixels on every side would leave a client area of 1276 x 716.
    const QMargins frame = top->windowHandle()->frameMargins();
    EXPECT_EQ(w.clientRect(), QRect(QPoint(0, 0), QSize(1280, 720).shrunkBy(frame)));
}

TEST(Win32Window, ShowMaximizedTellsWhetherTheWindowWasVisible)
{
    FakeColorScheme scheme;
    TestWindow w(&scheme);
    EXPECT_FALSE(w.showMaximized()); // no window yet
    ASSERT_TRUE(w.open(QStringLiteral("t"), QPoint(10, 10), QSize(400, 300)));
    // The answer is the state before the call: false here although the window is then shown, true
    // on the next call.
    EXPECT_FALSE(w.showMaximized());
    EXPECT_TRUE(w.window()->isVisible());
    EXPECT_TRUE(w.window()->isMaximized());
    EXPECT_TRUE(w.showMaximized());
}

TEST(Win32Window, FailedOpeningHookFailsOpenAndShowsNothing)
{
    FakeColorScheme scheme;
    TestWindow w(&scheme);
    w.openResult = false;
    EXPECT_FALSE(w.open(QStringLiteral("t"), QPoint(10, 10), QSize(400, 300)));
    // After a refused opening the window object is kept, only never shown.
    ASSERT_NE(w.window(), nullptr);
    EXPECT_FALSE(w.window()->isVisible());
}

TEST(Win32Window, FollowsTheColorSchemeAndKeepsFramesWhenUnknown)
{
    FakeColorScheme scheme;
    scheme.set(true);
    TestWindow w(&scheme);
    ASSERT_TRUE(w.open(QStringLiteral("t"), QPoint(10, 10), QSize(400, 300)));
    QWidget* top = w.window();
    EXPECT_TRUE(darkFrame(top)); // dark from the start

    scheme.set(false);
    EXPECT_FALSE(darkFrame(top));
    // Light is stored as an explicit false, not by removing the property.
    EXPECT_TRUE(top->property("bxDarkFrame").isValid());

    scheme.set(true);
    EXPECT_TRUE(darkFrame(top));
    scheme.set(std::nullopt); // unreadable: the frame keeps what it had
    EXPECT_TRUE(darkFrame(top));

    // A window opened while the preference is unknown is left unmarked.
    TestWindow plain(&scheme);
    ASSERT_TRUE(plain.open(QStringLiteral("t"), QPoint(10, 10), QSize(400, 300)));
    EXPECT_FALSE(plain.window()->property("bxDarkFrame").isValid());
}

TEST(Win32Window, ChildFillsTheClientAreaAndTakesFocusOnActivation)
{
    FakeColorScheme scheme;
    TestWindow w(&scheme);
    ASSERT_TRUE(w.open(QStringLiteral("t"), QPoint(10, 10), QSize(640, 480)));
    // Created without a parent on purpose: embedChild() has to make it a child of the window.
    auto* child = new QLineEdit;
    auto* other = new QLineEdit(w.window());
    w.embedChild(child);
    EXPECT_EQ(child->parentWidget(), w.window());
    EXPECT_EQ(child->geometry(), w.clientRect());

    w.window()->show();
    w.window()->resize(900, 500);
    // The child follows the new size only once the resize event has been delivered.
    QApplication::processEvents();
    EXPECT_EQ(child->geometry(), QRect(0, 0, 900, 500));

    other->setFocus();
    ASSERT_EQ(w.window()->focusWidget(), other);
    // Sent by hand, so the result does not depend on the platform activating the window.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.window(), &activate);
    EXPECT_EQ(w.window()->focusWidget(), child);
}

TEST(Win32Window, ClosingEndsTheEventLoopOnlyWhenAsked)
{
    FakeColorScheme scheme;
    for (const bool quit : {true, false}) {
        TestWindow w(&scheme);
        ASSERT_TRUE(w.open(QStringLiteral("t"), QPoint(10, 10), QSize(400, 300)));
        w.setQuitWhenClosed(quit);
        w.showMaximized();
        // Counted as a difference, so only the closing below matters, whatever happened during
        // opening.
        const int closingBefore = w.closing;
        QPointer<QWidget> top = w.window();
        // Queued, so the close happens once the loop is running; quit() before exec() would have
        // no effect. With the widget as context, the call is dropped if the widget goes first.
        QTimer::singleShot(0, top, &QWidget::close);
        // When quitting is not asked for, the loop runs on until the watchdog ends it after 300 ms
        // and the answer is false.
        EXPECT_EQ(loopQuitsWithin(300), quit) << "quit when closed " << quit;
        EXPECT_EQ(w.closing, closingBefore + 1);
        EXPECT_EQ(w.window(), nullptr);
        // The window pointer is already null, but the widget itself waits for its deferred delete,
        // which is delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(top.isNull());
    }
}

TEST(Win32Window, OpeningAgainDestroysTheFirstWindow)
{
    FakeColorScheme scheme;
    TestWindow w(&scheme);
    ASSERT_TRUE(w.open(QStringLiteral("first"), QPoint(10, 10), QSize(400, 300)));
    QPointer<QWidget> first = w.window();
    const int closingBefore = w.closing;
    ASSERT_TRUE(w.open(QStringLiteral("second"), QPoint(10, 10), QSize(400, 300)));
    // No loop has run since the second open(), so the first widget must have been deleted within
    // that call, not merely scheduled for it.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(w.closing, closingBefore + 1);
    EXPECT_EQ(w.opened, 2);
    EXPECT_EQ(w.window()->windowTitle(), QStringLiteral("second"));
}

} // namespace
