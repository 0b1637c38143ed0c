// BackButtonHandler: back to the first tab, the "Exit App" confirmation and its guard.

#include "app/utils/navigation/back_button_handler.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "tests/navigation/navigation_test_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <memory>
#include <QTest>

using namespace nav_test;

namespace {

// Sends back requests through a BackButtonHandler in a real window and checks three things: which
// tab was asked for, whether the exit confirmation opened and whether the application was asked to
// close. A request runs detached, so a test can act while the dialog is still open; its end
// arrives in `done` and its result in `answer`. The close callback is static state of the handler
// class, so set-up swaps in a counter and tear-down puts the old one back. Time is manual: a
// delayed step happens only when the test advances the clock.
class BackButtonTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        // The lambda captures this fixture, so it must not stay installed after the test; the
        // callback it replaces is kept for TearDown.
        previousClose = BackButtonHandler::setCloseApplication([this] { ++closeRequests; });
        showStack(420, {"/garage"});
        // Valid only until the next showStack, which destroys the window and its pages.
        home = root()->currentPage();
    }
    void TearDown() override
    {
        BackButtonHandler::setCloseApplication(previousClose);
        NavigationTest::TearDown();
    }

    // Starts a back request; `done` and `answer` tell how it ended.
    void press(BackButtonHandler& handler, QWidget* context)
    {
        // `answer` is not reset, so it may still hold the previous result. awaitInto writes the
        // answer before `done`, so check `done` first and read `answer` only when it is true.
        done = false;
        bx::startDetached(awaitInto(handler.handleBackButton(context), &answer, &done), QStringLiteral("back"));
        settle();
    }
    CustomLogoutDialog* exitDialog() const { return host->findChild<CustomLogoutDialog*>("exitAppDialog"); }
    // Counts dialogs in the shared tracker, so it also sees ones that are not exit dialogs.
    int dialogsOpen() const { return bx::OverlayTracker::instance().openCount(bx::OverlayKind::Dialog); }
    void click(QWidget* button)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
    }

    BackButtonHandler::CloseRequest previousClose;
    int closeRequests = 0;
    QWidget* home = nullptr;
    bool done = false;
    bool answer = false;
};

} // namespace

TEST_F(BackButtonTest, AShellOffItsFirstTabGoesToTabZeroAndStaysOpen)
{
    auto tab = std::make_shared<bx::Rx<int>>(3);
    QList<int> switched;
    // The empty second argument means there is no tab request to write to, so the handler has to
    // use the callback.
    BackButtonHandler handler(tab, {}, [&](int t) {
        switched << t;
        tab->set(t);
    });
    press(handler, home);
    // The clock was not moved, so this path ends without a settle delay.
    EXPECT_TRUE(done);
    EXPECT_FALSE(answer);
    EXPECT_EQ(switched, QList<int>{0});
    EXPECT_EQ(dialogsOpen(), 0);

    // The handler writes into the same shared value it was built with, so the change shows through
    // `tab`.
    handler.updateCurrentTabIndex(4);
    EXPECT_EQ(tab->peek(), 4);
}

TEST_F(BackButtonTest, ASharedHomeIsAskedForTabZeroEvenWhenItsRequestAlreadyHoldsZero)
{
    // The shown tab and the requested tab are separate values here: tab 2 is showing while the
    // request still holds 0 from earlier.
    auto current = std::make_shared<bx::Rx<int>>(2);
    auto request = std::make_shared<bx::Rx<int>>(0);
    QList<int> heard;
    auto listener = request->listen([&] { heard << request->peek(); });
    BackButtonHandler handler(current, request, [](int) { ADD_FAILURE() << "no callback with a tab request"; });

    press(handler, home);
    // Asking for 0 when the request already holds 0 would be no change, so the handler goes
    // through -1 first and listeners hear -1, then 0.
    EXPECT_EQ(heard, (QList<int>{-1, 0}));
    EXPECT_FALSE(done); // the home is given 50 ms to switch
    // One millisecond short of the delay the request must still be pending; the next single
    // millisecond ends it.
    clock.clock.advance(BackButtonHandler::kSettleMs - 1);
    EXPECT_FALSE(done);
    clock.clock.advance(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(answer);

    heard.clear();
    request->set(5);
    // Setting 5 was heard as well, so the list is emptied again to leave only what the handler
    // sends.
    heard.clear();
    press(handler, home);
    clock.clock.advance(BackButtonHandler::kSettleMs);
    // From 5 to 0 is a real change, so the step through -1 is left out.
    EXPECT_EQ(heard, QList<int>{0});
    // The listener writes into a local list, so it is switched off before the locals go.
    listener->active = false;
}

TEST_F(BackButtonTest, AtTabZeroTheExitConfirmationDecides)
{
    auto tab = std::make_shared<bx::Rx<int>>(0);
    BackButtonHandler handler(tab, {}, [](int) {});

    // Cancel: back to the home, the application stays.
    press(handler, home);
    ASSERT_NE(exitDialog(), nullptr);
    EXPECT_TRUE(BackButtonHandler::isShowingExitDialog());
    QStringList texts;
    for (QLabel* label : exitDialog()->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Exit App"));
    EXPECT_TRUE(texts.contains("Are you sure you want to exit the app?"));
    EXPECT_EQ(exitDialog()->confirmButton()->text(), "Exit");
    EXPECT_EQ(exitDialog()->cancelButton()->text(), "Cancel");
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), "navigation/exit_app_dialog").isEmpty());

    // A second back while it shows opens nothing.
    bool secondDone = false;
    // Starts as true, so the false expected below can only have been written by the second
    // request.
    bool second = true;
    // Uses its own flags instead of press(), which would reset `done` while the first request is
    // still waiting for its dialog.
    bx::startDetached(awaitInto(handler.handleBackButton(home), &second, &secondDone), "second back");
    settle();
    EXPECT_TRUE(secondDone);
    EXPECT_FALSE(second);
    EXPECT_EQ(dialogsOpen(), 1);

    click(exitDialog()->cancelButton());
    // The first request was pending all along and ends only now, with the button's answer.
    EXPECT_TRUE(done);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(BackButtonHandler::isShowingExitDialog());
    EXPECT_EQ(closeRequests, 0);

    // A tap outside: no value, no exit.
    clock.clock.advance(200);
    press(handler, home);
    ASSERT_EQ(dialogsOpen(), 1);
    // Closes the dialog through the tracker without pressing a button, so the handler gets no
    // value and must take that as "stay".
    bx::OverlayTracker::instance().closeTop();
    settle();
    EXPECT_TRUE(done);
    EXPECT_FALSE(answer);
    EXPECT_EQ(closeRequests, 0);

    // Exit: the application is asked to close.
    clock.clock.advance(200);
    press(handler, home);
    click(exitDialog()->confirmButton());
    EXPECT_TRUE(done);
    EXPECT_TRUE(answer);
    // Still 1 after three dialogs: neither the cancel nor the close without a value added to the
    // count.
    EXPECT_EQ(closeRequests, 1);
    EXPECT_FALSE(BackButtonHandler::isShowingExitDialog());
}

TEST_F(BackButtonTest, WhileAnotherDialogShowsNoConfirmationOpens)
{
    auto tab = std::make_shared<bx::Rx<int>>(0);
    BackButtonHandler handler(tab, {}, [](int) {});
    auto* other = new QWidget;
    // The handler has to notice this plain widget through the tracker, as its own exit flag is not
    // set.
    const auto id = bx::OverlayTracker::instance().open(bx::OverlayKind::Dialog, other);
    press(handler, home);
    EXPECT_TRUE(done);
    EXPECT_FALSE(answer);
    EXPECT_EQ(exitDialog(), nullptr);
    EXPECT_FALSE(BackButtonHandler::isShowingExitDialog());
    // The tracker is shared by the whole process; an entry left open would hold back dialogs in
    // later tests.
    bx::OverlayTracker::instance().close(id);
}

TEST_F(BackButtonTest, AHandlerOfACoveredRouteDoesNothing)
{
    auto tab = std::make_shared<bx::Rx<int>>(3);
    int calls = 0;
    BackButtonHandler handler(tab, {}, [&](int) { ++calls; });
    bx::startDetached(root()->toNamed("/customerlist"), "cover the home");
    settle();
    // `home` is still in the stack but no longer on top, so the request must end before it reads
    // the tab.
    press(handler, home);
    EXPECT_TRUE(done);
    EXPECT_FALSE(answer);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tab->peek(), 3);

    // Tab 3 would have led to a tab switch and tab 0 to the confirmation; both are tried, as they
    // are different branches.
    tab->set(0);
    press(handler, home);
    EXPECT_EQ(dialogsOpen(), 0);
}

TEST_F(BackButtonTest, ByDefaultExitClosesTheRootNavigatorsWindow)
{
    BackButtonHandler::setCloseApplication({}); // the default
    auto tab = std::make_shared<bx::Rx<int>>(0);
    BackButtonHandler handler(tab, {}, [](int) {});
    // Makes the hidden window at the end meaningful: it was visible before Exit.
    ASSERT_TRUE(host->isVisible());
    press(handler, home);
    click(exitDialog()->confirmButton());
    EXPECT_TRUE(answer);
    EXPECT_FALSE(host->isVisible());
    // The fixture's counter was taken out above, so the close went through the default and not
    // through the callback.
    EXPECT_EQ(closeRequests, 0);
}
