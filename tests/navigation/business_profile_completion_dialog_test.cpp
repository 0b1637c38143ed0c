// The business profile completion dialog and the skip road that leads to the home's first tab.

#include "app/widget/common/normal_button.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/profile/ui/business_profile_completion_dialog.h"
#include "tests/navigation/navigation_test_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QTest>

using namespace nav_test;
using bx::test::run;

namespace {

// Opens the completion dialog over the business profile page and checks what each button runs,
// when it runs and what cannot close the dialog. The two callbacks log their name and note whether
// the tracker still counted a dialog as open at that moment, which shows that closing comes before
// the action. The last test leaves the dialog out and follows the skip road itself: the stored
// mark, a settle delay on the manual clock, then the shell's tab and the replaced stack.
class CompletionDialogTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        showStack(1280, {"/garage", "/businessprofile"});
    }
    void open()
    {
        closed = false;
        auto dialogShown = BusinessProfileCompletionDialog::show(
            root(),
            [this] {
                actions << "add";
                // Has to be read inside the action: after the click the dialog is gone in either
                // order, so a later look would prove nothing.
                dialogOpenDuringAction = bx::OverlayTracker::instance().isDialogOpen();
            },
            [this] {
                actions << "skip";
                dialogOpenDuringAction = bx::OverlayTracker::instance().isDialogOpen();
            });
        // Runs detached because the task ends only when the dialog closes; `closed` records that
        // moment.
        bx::startDetached(awaitDone(std::move(dialogShown), &closed), "completion dialog");
        settle();
    }
    BusinessProfileCompletionDialog* dialog() const { return host->findChild<BusinessProfileCompletionDialog*>("businessProfileCompletionDialog"); }
    void click(QWidget* button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
    }

    // A list and not a flag, so that a second run or the wrong action also fails the comparison.
    QStringList actions;
    bool closed = false;
    // Starts as true, so false proves that an action ran and found no dialog open.
    bool dialogOpenDuringAction = true;
};

} // namespace

TEST_F(CompletionDialogTest, ShowsTheChoiceAndSkipClosesItBeforeItsActionRuns)
{
    open();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->findChild<QLabel*>("dialogTitle")->text(), "Complete Business Profile");
    EXPECT_EQ(dialog()->findChild<QLabel*>("dialogMessage")->text(),
              "Required details saved. You can add full business profile now or skip it.");
    EXPECT_EQ(dialog()->addFullProfileButton()->props().text, "Add Full Business Profile");
    EXPECT_EQ(dialog()->skipButton()->props().text, "Skip");
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), "navigation/business_profile_completion_dialog").isEmpty());

    // Neither the back action nor a tap beside it closes it.
    EXPECT_TRUE(AppDialogHelper::maybePop());
    settle();
    // maybePop answered true although nothing closed: the back was taken by the dialog, and the
    // caller must not handle it again.
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(bx::OverlayTracker::instance().isDialogOpen());
    EXPECT_FALSE(closed);

    click(dialog()->skipButton());
    // Exactly one entry: the skip ran once and the add action not at all.
    EXPECT_EQ(actions, QStringList{"skip"});
    EXPECT_FALSE(dialogOpenDuringAction);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(bx::OverlayTracker::instance().isDialogOpen());
}

TEST_F(CompletionDialogTest, AddFullProfileRunsItsOwnActionOnce)
{
    open();
    click(dialog()->addFullProfileButton());
    EXPECT_EQ(actions, QStringList{"add"});
    EXPECT_FALSE(dialogOpenDuringAction);
    EXPECT_TRUE(closed);
}

TEST_F(CompletionDialogTest, AButtonOfADialogOnNoNavigatorStillRunsItsAction)
{
    int skips = 0;
    // Built directly instead of through show(), so there is no route to close and no result to
    // deliver; the button must still reach its action.
    BusinessProfileCompletionDialog loose([] {}, [&] { ++skips; });
    loose.resize(400, 400);
    loose.show();
    QTest::mouseClick(loose.skipButton(), Qt::LeftButton, {}, loose.skipButton()->rect().center());
    // No settle came before this, so the action has to run within the click itself.
    EXPECT_EQ(skips, 1);
}

TEST_F(CompletionDialogTest, SkipStoresItsMarkUnderTheProfileIdAndGoesToTheHomesFirstTab)
{
    // The first id wins when both are given, the second is used when the first is missing, and
    // with neither the key has no suffix: (88, 7) gives 88, (none, 7) gives 7.
    EXPECT_EQ(BusinessProfileCompletionDialog::skippedKeyFor(88, 7), "business_profile_completion_dialog_skipped_88");
    EXPECT_EQ(BusinessProfileCompletionDialog::skippedKeyFor({}, 7), "business_profile_completion_dialog_skipped_7");
    EXPECT_EQ(BusinessProfileCompletionDialog::skippedKeyFor({}, {}), "business_profile_completion_dialog_skipped");

    loginAs("garage");
    // A fake shell starts on tab 3, so finding it on 0 at the end shows that the skip moved it.
    auto* shell = bx::put(new GarageShell);
    bool done = false;
    // The profile page under the dialog keeps timers of its own; the settle is the one more.
    settle();
    // The baseline for the wait below: a count above it means that the skip has started its own
    // delay.
    const int pageTimers = clock.clock.pendingTimers();
    bx::startDetached(awaitDone(BusinessProfileCompletionDialog::skipAndGoHome(88, 7), &done), "skip");
    // Waits for the real store write, which the manual clock does not drive.
    ASSERT_TRUE(bx::test::waitUntil([&] { return store().getBool("business_profile_completion_dialog_skipped_88") == std::optional<bool>(true); }));
    // Only the key of the first id is written, not one for each id.
    EXPECT_FALSE(store().getBool("business_profile_completion_dialog_skipped_7").has_value());
    ASSERT_TRUE(bx::test::waitUntil([&] { return clock.clock.pendingTimers() > pageTimers; })); // the settle
    EXPECT_FALSE(done);
    // While the delay runs, the mark is already stored but the stack is untouched.
    EXPECT_EQ(stack(), (QStringList{"/garage", "/businessprofile"}));
    clock.clock.advance(BusinessProfileCompletionDialog::kSkipSettleMs);
    settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(shell->currentIndex.peek(), 0);
    // The profile page is gone too: the stack was replaced, with nothing left to go back to.
    EXPECT_EQ(stack(), QStringList{"/garage"});
    // The new home is also told its tab in the route arguments, besides the shell being switched.
    EXPECT_EQ(root()->currentSettings().arguments, QVariant(QVariantMap{{"initialTab", 0}}));
}
