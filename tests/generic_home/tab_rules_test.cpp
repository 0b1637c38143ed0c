// The home's tab selection, desktop view index, loads and reloads, and branch resolution.

#include "tests/generic_home/generic_home_test_support.h"

#include "app/controllers/used_vehicle_dealer_access.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/controller/user/generic_user_home_controller.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "platform/state/async.h"

#include <QStackedWidget>

using namespace generic_home_test;

namespace {

// Six tabs give the valid indexes 0 to 5, so the tests can use 6, 7 and 9 as indexes beyond the
// end. The states stand beside the tabs to keep both for the whole test.
struct SixTabs {
    TabState s[6];
    QList<HomeTabPtr> tabs;
    SixTabs()
    {
        for (auto& t : s)
            tabs.append(makeTab(t));
    }
};

// The dealer's controller as the home reaches it.
class FakeDealer final : public QObject, public UsedVehicleDealerAccess {
public:
    int listings = 0;
    int fetches = 0;
    int sellBuyListingCount() const override { return listings; }
    // Leaves three listings behind, so a later look at the count finds vehicles and has no reason
    // to fetch again. The counter shows whether that holds.
    QCoro::Task<void> fetchSellBuyVehiclesList(int, QString, bool, bool) override
    {
        ++fetches;
        listings = 3;
        co_return;
    }
    // Ties the registration to the object's life. When the dealer goes out of scope, the home no
    // longer finds one.
    FeatureSlot<UsedVehicleDealerAccess>::Registration slot{this};
};

// A business home whose tab reload fails.
class FailingHome final : public GarageEmpHomeController {
public:
    int refreshes = 0;
    // The co_return after the throw is never reached, but it makes this a coroutine. The error
    // therefore comes out where the task is awaited, not at the call.
    QCoro::Task<void> refreshTabData(int) override
    {
        ++refreshes;
        throw std::runtime_error("reload failed");
        co_return;
    }
};

// The gate is passed by value, so the waiting coroutine holds its own share and the completer
// lives as long as the wait.
QCoro::Task<void> waitFor(std::shared_ptr<bx::Completer<bool>> gate) { co_await gate->future(); }

// The flag is set only after the awaited refresh returns, so it tells whether the caller is still
// being kept waiting.
QCoro::Task<void> refreshAndMark(GenericHomeState* state, bool* done)
{
    co_await state->refreshCurrentTab();
    *done = true;
}

} // namespace

TEST_F(GenericHomeTest, TheInitialTabAndTabRequestsFollowTheNotifiers)
{
    SixTabs six;
    auto current = std::make_shared<bx::Rx<int>>(7);
    auto request = std::make_shared<bx::Rx<int>>(-1);
    GenericHome* home = showHome({.tabs = six.tabs, .currentTabNotifier = current, .tabChangeRequestNotifier = request}, {390, 800});
    GenericHomeState* state = home->state();
    // 7 is beyond six tabs: the home starts on tab 0 and says so.
    EXPECT_EQ(state->currentTabIndex(), 0);
    EXPECT_EQ(current->peek(), 0);
    EXPECT_EQ(request->peek(), 0);
    EXPECT_EQ(GenericHomeState::activeInstance(), state);

    // -1 stands for no request and must leave the tab alone.
    request->set(-1);
    flush();
    EXPECT_EQ(state->currentTabIndex(), 0);
    EXPECT_EQ(current->peek(), 0);

    // A request of the tab shown moves nothing and publishes it again.
    state->changeTab(2);
    // Puts the published tab out of step on purpose. Without it the notifier would hold 2 already
    // and the repeated publishing could not be seen.
    current->set(99);
    request->set(2);
    flush();
    EXPECT_EQ(state->currentTabIndex(), 2);
    EXPECT_EQ(current->peek(), 2);

    // Opened first so that the tab change has a panel to close.
    state->isFilterPanelOpen.set(true);
    request->set(3);
    flush();
    EXPECT_EQ(state->currentTabIndex(), 3);
    EXPECT_EQ(current->peek(), 3);
    EXPECT_FALSE(state->isFilterPanelOpen.peek());
    EXPECT_EQ(static_cast<QStackedWidget*>(home->tabPage(3)->parentWidget())->currentIndex(), 3);

    // 6 is the first index past the end. A request like that is ignored and the home stays on tab
    // 3, unlike a bad start index, which leads to tab 0.
    request->set(6);
    flush();
    EXPECT_EQ(state->currentTabIndex(), 3);
}

TEST_F(GenericHomeTest, ATabLoadGoesToTheCustomerHomeBeforeTheBusinessHome)
{
    server.reply("POST", "garage_shop_jobcard_reminder_list", FakeReply::json(R"({"status":1,"data":[]})"));
    server.reply("POST", "customer_reminder_jobsheet_list", FakeReply::json(R"({"status":1,"data":[]})"));
    auto* business = bx::put(new GarageEmpHomeController);
    auto* user = bx::put(new GenericUserHomeController);
    SixTabs six;
    GenericHome* home = showHome({.tabs = six.tabs}, {390, 800});
    flush();
    // Read before the tab change, so it tells only about the load at start-up, which must have
    // passed the business home by as well.
    const bool businessHadTab0 = business->loadingTabs.contains(0) || business->loadedTabs.contains(0);
    home->state()->changeTab(3);
    flush();
    // A load may be running or done by now, depending on the replies, so either counts as having
    // gone to the customer home.
    EXPECT_TRUE(user->loadingTabs.contains(3) || user->loadedTabs.peek().contains(3));
    EXPECT_FALSE(business->loadingTabs.contains(3) || business->loadedTabs.contains(3));
    EXPECT_FALSE(businessHadTab0);
}

TEST_F(GenericHomeTest, OnTheDesktopTheOverviewShowsOnlyWhenAskedFor)
{
    SixTabs six;
    GenericHome* home = showHome({.tabs = six.tabs}, {1280, 800});
    GenericHomeState* state = home->state();
    ASSERT_TRUE(home->isWideLayout());
    state->changeTab(0, true);
    EXPECT_TRUE(state->isWebOverview());
    state->changeTab(2);
    // The inner index is one above the tab index: tab 2 is at 3 and tab 0 at 1. This keeps tab 0
    // apart from the overview, although both have tab index 0.
    EXPECT_EQ(state->innerIndex(), 3);
    state->changeTab(0);
    EXPECT_FALSE(state->isWebOverview());
    EXPECT_EQ(state->innerIndex(), 1);
    state->changeTab(2);
    state->changeTab(0, true);
    EXPECT_TRUE(state->isWebOverview());
    // Index 9 does not exist, so the call changes nothing.
    state->changeTab(9);
    EXPECT_EQ(state->currentTabIndex(), 0);

    // The overview belongs to the wide layout, so narrowing the window has to end it.
    resizeTo({700, 800});
    EXPECT_FALSE(home->isWideLayout());
    EXPECT_FALSE(state->isWebOverview());
}

TEST_F(GenericHomeTest, TheReloadGoesToTheDealersRefreshOrFallsBackToIt)
{
    SixTabs six;
    int refreshes = 0;
    // This is no coroutine, so the count goes up as soon as the callback is called, even if nobody
    // awaits the task.
    const auto onRefresh = [&refreshes]() -> QCoro::Task<void> {
        ++refreshes;
        return bx::finishedTask();
    };
    {
        FakeDealer dealer;
        GenericHome* home = showHome({.tabs = six.tabs, .onRefresh = onRefresh}, {390, 800});
        for (int tab : {0, 3, 5})
            run(home->state()->_actualRefresh(tab));
        EXPECT_EQ(refreshes, 3);

        // Tab 1 loads the vehicles once: the second visit finds them.
        server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(R"({"status":1,"data":[{"id":4,"vehicle_number":"MH12AB1234"}]})"));
        home->state()->changeTab(1);
        // Waits for the request to have been made and answered. An idle moment alone could also
        // come before it was sent.
        ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && server.requestsTo("/api/garage_shop_vehicle_list").size() == 1; }));
        flush();
        home->state()->changeTab(0);
        home->state()->changeTab(1);
        flush();
        EXPECT_EQ(server.requestsTo("/api/garage_shop_vehicle_list").size(), 1u);
        EXPECT_EQ(dealer.fetches, 1); // tab 0 at start-up, with no listings
        // The home is destroyed while the dealer is still registered, so it never outlives the
        // object it calls.
        window.reset();
        flush();
    }

    refreshes = 0;
    // Registered under the base type, because that is the type the home looks up.
    auto* failing = bx::put<GarageEmpHomeController>(new FailingHome);
    GenericHome* home = showHome({.tabs = six.tabs, .onRefresh = onRefresh}, {390, 800});
    // The failed reload must not end the refresh: the home tries the controller once and then
    // calls onRefresh once.
    run(home->state()->_actualRefresh(2));
    EXPECT_EQ(static_cast<FailingHome*>(failing)->refreshes, 1);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(GenericHomeTest, RefreshCurrentTabCompletesWithTheReloadWhileTheStripShows)
{
    SixTabs six;
    auto gate = std::make_shared<bx::Completer<bool>>();
    int refreshes = 0;
    GenericHome* home = showHome({.tabs = six.tabs,
                                  .onRefresh = [gate, &refreshes]() -> QCoro::Task<void> {
                                      ++refreshes;
                                      return waitFor(gate);
                                  }},
                                 {390, 800});
    bool done = false;
    // Started without waiting, since the reload cannot end before the gate is opened further down.
    bx::startDetached(refreshAndMark(home->state(), &done), QStringLiteral("refresh"));
    flush();
    auto* indicator = home->state()->refreshKeys.value(0).data();
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(done);
    EXPECT_TRUE(indicator->isRefreshing());
    EXPECT_TRUE(indicator->busyStrip()->isVisible());
    // F5 while it runs joins it: one reload.
    press(Qt::Key_F5);
    EXPECT_EQ(refreshes, 1);
    gate->complete(true);
    flush();
    EXPECT_TRUE(done);
    EXPECT_FALSE(indicator->busyStrip()->isVisible());
    EXPECT_EQ(refreshes, 1);
}

namespace {

// %1 is filled with the active flag of branch 12 in each case. Branch 17 has no flag and belongs
// to 12, so it can be chosen only through the saved id.
const char* kBranches = R"({"status":1,"branchs":[
    {"id":12,"business_name":"Main Works","is_active":"%1","main_branch_id":0},
    {"id":17,"business_name":"City Branch","is_active":null,"main_branch_id":12}]})";

} // namespace

TEST_F(GenericHomeTest, TheActiveBranchIsChosenByItsFlagTheSavedIdOrTheMainBranch)
{
    const struct {
        const char* saved;
        const char* activeFlagOf12;
        qint64 chosen;
    } cases[] = {
        {"17", "0", 17},        // (b) the saved id
        {"17", "Yes", 12},      // (a) the active flag wins over the saved id
        {"undefined", "0", 12}, // (c) the main branch
        {"", "no", 12},
    };
    SixTabs six;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        server.reply("POST", "branch_list", FakeReply::json(QString::fromLatin1(kBranches).arg(QString::fromLatin1(c.activeFlagOf12)).toStdString()));
        auto* business = bx::put(new GarageEmpHomeController);
        // The saved id has to be in the store before the home is shown, since the home reads it
        // while resolving the branch.
        run(store().setString(QStringLiteral("selected_branch_id"), QString::fromLatin1(c.saved)));
        GenericHome* home = showHome({.tabs = six.tabs, .showBranchSelector = true}, {390, 800});
        ASSERT_TRUE(waitUntil([&] { return business->currentBranch.peek().has_value(); }));
        EXPECT_EQ(business->currentBranch.peek()->id, c.chosen);
        EXPECT_EQ(business->selectedBranch.peek()->id, c.chosen);
        EXPECT_EQ(home->state()->branchController->selectedBranch.peek()->id, c.chosen);
        // The choice is written back, so an unusable id such as "undefined" is replaced by "12".
        EXPECT_EQ(store().getString(QStringLiteral("selected_branch_id")), QString::number(c.chosen));
        EXPECT_EQ(business->branchProfileController, home->state()->branchController.data());
        EXPECT_FALSE(linesWith(QStringLiteral("✅ [GenericHome] Active branch resolved: \"")).isEmpty());
        window.reset();
        flush();
        // Empties the registry after the home is gone, so the next case starts with new
        // controllers and no branch left from this one.
        bx::Registry::instance().reset();
        flush();
    }

    // Without a business home the home resolves nothing (the branch holder keeps its own rule).
    const auto resolvedBefore = linesWith(QStringLiteral("[GenericHome] Active branch resolved")).size();
    server.reply("POST", "branch_list", FakeReply::json(QString::fromLatin1(kBranches).arg(QStringLiteral("0")).toStdString()));
    run(store().setString(QStringLiteral("selected_branch_id"), QStringLiteral("17")));
    GenericHome* home = showHome({.tabs = six.tabs, .showBranchSelector = true}, {390, 800});
    // The list of two shows that the branches have arrived. Only then does the missing log line
    // mean that the home chose not to resolve.
    ASSERT_TRUE(waitUntil([&] { return home->state()->branchController && home->state()->branchController->branchList.peek().size() == 2; }));
    flush();
    EXPECT_EQ(bx::findOrNull<GarageEmpHomeController>(), nullptr);
    EXPECT_EQ(linesWith(QStringLiteral("[GenericHome] Active branch resolved")).size(), resolvedBefore);
    EXPECT_EQ(store().getString(QStringLiteral("selected_branch_id")), QStringLiteral("17"));
}
