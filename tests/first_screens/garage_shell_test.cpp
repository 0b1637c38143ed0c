// The garage owner's first screen: the index protocol on a wide window, the initial tab, the
// registration gate, the draft when the job card form is left and App Share on a narrow one.

#include "tests/first_screens/first_screens_test_support.h"

#include "app/utils/helper/app_share_helper.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/channel/method_channel.h"

#include <QApplication>
#include <QLayout>

using namespace first_screens_test;

namespace {
// The value is a by-value parameter, so it lives in the coroutine's own frame and not in the
// handler that made the call.
QCoro::Task<QVariant> answered(QVariant value) { co_return value; }
} // namespace

class GarageShellTest : public FirstScreensTest {};

TEST_F(GarageShellTest, OnAWideWindowHomeIsASubTabAndOtherTabsCloseTheHomesForm)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->currentIndex(), 100) << "the initial tab 0 is stored as 100";
    ASSERT_NE(genericHome(), nullptr);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("first_screens/garage_1280")).isEmpty());

    // 101 is Home with sub-tab 1. The switch hangs on a 50 ms delay, so the old sub-tab is still
    // there until the manual clock moves.
    nav(101);
    EXPECT_EQ(genericHome()->state()->currentTabIndex(), 0) << "the sub-tab waits 50 ms";
    later(50);
    EXPECT_EQ(genericHome()->state()->currentTabIndex(), 1);
    EXPECT_FALSE(genericHome()->state()->isWebOverview());

    GarageHomeState* home = garageHome();
    ASSERT_NE(home, nullptr);
    home->openNewJobCardForm();
    settle();
    ASSERT_TRUE(home->isWebFormOpen());
    // 103 is still Home, now sub-tab 3, so neither the form nor the draft count may change.
    nav(103);
    later(50);
    EXPECT_TRUE(home->isWebFormOpen()) << "another home sub-tab keeps the form";
    EXPECT_EQ(genericHome()->state()->currentTabIndex(), 3);
    EXPECT_TRUE(drafts.empty());

    // 4 leaves Home altogether, which is what closes the form and saves the card.
    nav(4);
    EXPECT_EQ(s->currentIndex(), 4);
    EXPECT_FALSE(home->isWebFormOpen()) << "Dashboard closes the form";
    EXPECT_EQ(drafts.size(), 1u) << "with one forced draft save";

    // 199 stays 199 in the shell, unlike 0, which is stored as 100, though both lead to sub-tab 0
    // with the overview.
    nav(199);
    later(50);
    EXPECT_EQ(s->currentIndex(), 199);
    EXPECT_EQ(genericHome()->state()->currentTabIndex(), 0);
    EXPECT_TRUE(genericHome()->state()->isWebOverview()) << "199 shows the overview like 100";
}

TEST_F(GarageShellTest, TheInitialTabIsAWholeNumberAndTwoOpensAFreshJobCard)
{
    // The text "2" must not be converted to the number 2, so the shell starts on Home as if no tab
    // were given.
    GarageFirstScreen* s = open("/garage", 1280, QVariantMap{{QStringLiteral("initialTab"), QStringLiteral("2")}});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->currentIndex(), 100) << "a tab given as text is no tab";

    host.reset();
    settle();
    // The controller is still there after its window is gone. Its index is put back to 0 so that
    // the 2 expected below can come only from the argument.
    bx::findOrNull<FirstScreenGarageController>()->changeIndex(0);
    auto* engine = bx::findOrNull<GenericJobsheetController>();
    ASSERT_NE(engine, nullptr);
    // Leaves a trace of an older card: if the Job Card tab did not start afresh, edit mode would
    // still be on after the second open.
    engine->isEditMode.set(true);
    s = open("/garage", 1280, QVariantMap{{QStringLiteral("initialTab"), 2}});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->currentIndex(), 2);
    EXPECT_EQ(shownScreen(), 2);
    EXPECT_FALSE(s->engine()->isEditMode.peek());
    EXPECT_FALSE(s->engine()->selectedVehicle().peek().has_value());
    ASSERT_NE(s->jobSheetForm(), nullptr) << "the Job Card tab shows the job card form";
}

TEST_F(GarageShellTest, AnUnfinishedRegistrationKeepsDashboardUntilTheProfileIsDone)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    nav(4);
    ASSERT_EQ(s->currentIndex(), 4);
    auto* home = GarageEmpHomeController::findOrCreate();
    // Any step below 4 is unfinished. It is set only after the shell has opened and reached
    // Dashboard, so the gate is tested on the tap alone.
    home->registrationStep = 3;
    nav(0);
    EXPECT_EQ(s->currentIndex(), 4) << "Home waits for the profile";
    // Looks through all widgets of the application, not just the window's children, so the result
    // does not depend on the dialog's parent. Visibility is checked because a closed dialog may
    // still await deletion.
    const auto dialogShown = [] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("profileCompletionDialog") && w->isVisible())
                return true;
        return false;
    };
    EXPECT_TRUE(waitUntil([&] { settle(1); return dialogShown(); })) << "the profile-completion dialog opened";
    // The dialog is closed before the gate is tried again, so it does not stay over the shell for
    // the taps below.
    bx::OverlayTracker::instance().closeTop();
    settle();

    home->registrationStep = std::nullopt;
    nav(0);
    EXPECT_EQ(s->currentIndex(), 100) << "a step not loaded lets Home through";
    // The same step that held Home back is set again, so only the index differs: 4 lies beyond the
    // held tabs 0 to 3.
    home->registrationStep = 3;
    nav(4);
    EXPECT_EQ(s->currentIndex(), 4) << "Dashboard is never held";
}

TEST_F(GarageShellTest, LeavingTheJobCardSavesOneDraftWithTheFormsImages)
{
    GarageFirstScreen* s = open("/garage", 390);
    ASSERT_NE(s, nullptr);
    // On a narrow window the initial tab stays 0; only the wide one stores it as 100.
    EXPECT_EQ(s->currentIndex(), 0);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("first_screens/garage_390")).isEmpty());
    nav(2);
    ASSERT_EQ(s->currentIndex(), 2);
    ASSERT_NE(s->jobSheetForm(), nullptr);
    nav(4);
    EXPECT_EQ(s->currentIndex(), 4);
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_TRUE(drafts[0]) << "the form's images go with it";

    nav(2);
    // Drops the draft from the first leaving, so the count below belongs to the back key alone.
    drafts.clear();
    // Going back saves the card and then switches to tab 0, and leaving tab 2 is itself a reason
    // to save; the two must add up to one draft.
    run(s->handleBackKey());
    settle();
    EXPECT_EQ(s->currentIndex(), 0);
    EXPECT_EQ(drafts.size(), 1u) << "the back key saves once, not again when its switch leaves the tab";

    // Without the form the save goes without images.
    const DraftSaveOptions none = JobCardDraft::optionsFrom(nullptr);
    EXPECT_FALSE(none.imageStatuses.has_value());
    EXPECT_FALSE(none.imageFiles.has_value());
}

TEST_F(GarageShellTest, OnANarrowWindowAppShareSharesAndStaysOnTheTab)
{
    QStringList shared;
    // Stands in for the platform's share sheet: it keeps the text of each call and answers with an
    // empty value.
    bx::MethodChannel::named(QString::fromLatin1(AppShareHelper::kChannel)).setMethodCallHandler([&shared](const QString&, const QVariantMap& arguments) {
        shared << arguments.value(QStringLiteral("text")).toString();
        return answered(QVariant());
    });
    GarageFirstScreen* s = open("/garage", 390);
    ASSERT_NE(s, nullptr);
    // The share text carries the business name, so the replies must be in before the name is read;
    // otherwise it could change between the reading and the tap.
    ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
    settle();
    const QString business = s->_getBusinessName();
    nav(3);
    EXPECT_EQ(s->currentIndex(), 0);
    ASSERT_EQ(shared.size(), 1);
    EXPECT_TRUE(shared[0].contains(business)) << shared[0].toStdString();
    // With the profile controller removed there is no profile to read from, so both getters must
    // give their fallback names.
    bx::remove<ProfileDetailController>({}, true);
    settle();
    EXPECT_EQ(s->_getBusinessName(), QStringLiteral("Brontivex"));
    EXPECT_EQ(s->_getUserName(), QStringLiteral("User"));
    // The handler refers to the local list, so it is taken off before the list goes out of scope.
    bx::MethodChannel::named(QString::fromLatin1(AppShareHelper::kChannel)).setMethodCallHandler({});
}

TEST_F(GarageShellTest, ATapOnTheSelectedItemScrollsThenRefreshesWithin300ms)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    // The number of list requests tells the two actions apart: a refresh sends a new one, a scroll
    // sends none.
    const auto lists = [&] { return server.requestsTo("/api/garage_shop_jobcard_list").size(); };
    // Home's first list load follows the profile's reply; on a slow machine it may not have
    // started when nothing is in flight yet.
    ASSERT_TRUE(waitUntil([&] { settle(1); return lists() > 0 && ApiHelper::requestsInFlight() == 0; }));
    const std::size_t before = lists();
    nav(100);
    ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(lists(), before) << "one tap scrolls only";
    // Waiting for replies does not move the manual clock, so the second tap comes exactly 100 ms
    // after the first, well inside the 300 ms.
    later(100);
    nav(100);
    ASSERT_TRUE(waitUntil([&] { settle(1); return lists() > before && ApiHelper::requestsInFlight() == 0; })) << "the second tap refreshes";
    const std::size_t refreshed = lists();
    // This tap is also 100 ms after the last one, but the refresh used up the pair, so it counts
    // as a first tap.
    later(100);
    nav(100);
    settle();
    EXPECT_EQ(lists(), refreshed) << "a third tap scrolls again";
    // The first tap switches from Home to Dashboard; the second falls on the item now selected and
    // must leave the tab as it is.
    nav(4);
    later(50);
    nav(4);
    EXPECT_EQ(s->currentIndex(), 4);
}

TEST_F(GarageShellTest, ANarrowWindowOnAHomeSubTabShowsHome)
{
    GarageFirstScreen* s = open("/garage", 390);
    ASSERT_NE(s, nullptr);
    // A sub-tab index chosen on a wide window, kept by the controller.
    s->shellController()->changeIndex(103);
    settle();
    EXPECT_EQ(s->scaffold(), nullptr);
    EXPECT_EQ(shownScreen(), 0) << "Home shows";
    ASSERT_NE(s->bottomBar(), nullptr);
    QWidget* homeSlot = s->bottomBar()->findChild<QWidget*>(QStringLiteral("barSlot:Home"));
    ASSERT_NE(homeSlot, nullptr);
    EXPECT_TRUE(homeSlot->property("selected").toBool()) << "with its slot selected";
}

// The window opens narrow and grows wide, as the program starts; the Job Card and Reminder tabs
// share one form slot, so the form must land in the page that shows.
TEST_F(GarageShellTest, TheNewJobCardFormShowsInTheShownTabAndFollowsItToATabSharingTheSlot)
{
    GarageFirstScreen* s = open("/garage", 640);
    ASSERT_NE(s, nullptr);
    // Crossing to the wide layout after opening makes the shell rebuild around a home that is
    // already there, the case in which the form could land in a page that is not shown.
    host->resize(1280, 720);
    settle(30);
    GarageHomeState* home = garageHome();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(genericHome()->state()->currentTabIndex(), 0);
    home->openNewJobCardForm();
    settle(30);
    // A guarded pointer turns null if the form is deleted, so the comparison after the tab change
    // proves that the same form moved and was not rebuilt.
    QPointer<QWidget> form = home->jobsheetSlot()->peek();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible()) << "the form shows on the Job Card tab";
    EXPECT_TRUE(genericHome()->tabPage(0)->isAncestorOf(form));

    // Goes straight to the home's state, past the shell's 50 ms delay, so no clock step is needed.
    genericHome()->state()->changeTab(1, false);
    settle(30);
    ASSERT_EQ(home->jobsheetSlot()->peek(), form);
    EXPECT_TRUE(form->isVisible()) << "the Reminder tab shows the same form";
    EXPECT_TRUE(genericHome()->tabPage(1)->isAncestorOf(form));
}
