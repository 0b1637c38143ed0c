// The home's tabs and refreshes: which load each tab of each role runs the first time it is
// shown, the order tab that is never booked, pull-to-refresh, the refreshes other features
// ask for, the branch change and the reset.

#include "tests/business_home/business_home_test_support.h"

#include "app/widget/controller/custom_list_controller.h"

#include <gtest/gtest.h>

using namespace business_home_test;

namespace {

// Each garage tab has a small number and one that is 100 higher, and one load books both. Tab 103
// sends the request here, so tab 3 finds itself booked and sends nothing.
TEST_F(HomeTest, AGarageHomeLoadsEachTabOnceUnderEitherNumber)
{
    server.reply("POST", kLeads, FakeReply::json(rowsReply("leads", 2)));
    run(home->loadTabDataIfNeeded(103));
    run(home->loadTabDataIfNeeded(3));
    EXPECT_EQ(sentTo(kLeads), 1u);
    EXPECT_TRUE(home->loadedTabs.contains(3) && home->loadedTabs.contains(103));
    EXPECT_TRUE(home->loadingTabs.isEmpty());

    // Tab 99 has no list, yet showing it books it under both numbers. Nothing is sent, which is
    // why the count below is still the single inquiry request.
    run(home->loadTabDataIfNeeded(199));
    EXPECT_TRUE(home->loadedTabs.contains(99) && home->loadedTabs.contains(199));
    run(home->refreshTabData(103));
    settle();
    EXPECT_EQ(server.requestCount(), 1u) << "an unknown tab and a desktop number refresh nothing";

    // Each garage tab's own list.
    const struct {
        int tab;
        const char* endpoint;
    } tabs[] = {{1, kReminders}, {2, kAppointments}, {4, kSalesmen}};
    server.reply("POST", kReminders, FakeReply::json(jobsReply(1)));
    server.reply("POST", kAppointments, FakeReply::json(rowsReply("appointment_lists", 1)));
    server.reply("POST", kSalesmen, FakeReply::json(rowsReply("salesmen", 1)));
    for (const auto& t : tabs) {
        run(home->loadTabDataIfNeeded(t.tab));
        EXPECT_EQ(sentTo(t.endpoint), 1u) << t.tab;
        // A refresh ignores the booking, so each list is asked a second time although its tab is
        // already loaded.
        run(home->refreshTabData(t.tab));
        EXPECT_EQ(sentTo(t.endpoint), 2u) << t.tab;
    }
}

TEST_F(HomeTest, TheDealersFirstTabBringsOnlyTheOverviewAndNoReminders)
{
    setLoginType("used_vehicle_dealer");
    server.reply("POST", kOverview, FakeReply::json(kOverviewReply));
    run(home->loadTabDataIfNeeded(0));
    run(home->loadTabDataIfNeeded(1));
    run(home->loadTabDataIfNeeded(2));
    settle();
    EXPECT_EQ(sentTo(kOverview), 1u);
    // The total covers every endpoint, so it also rules out job cards, which the garage home loads
    // with its first tab, and reminders for tab 1.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(home->loadedTabs.contains(1) && home->loadedTabs.contains(2));
}

// The order tab has a different number per role: 5 for garages, 4 for shops, 3 for shop employees,
// or the same plus 100. What decides about a load is whether the order rows are empty, so
// loadedTabs stays out of it.
TEST_F(HomeTest, TheOrderTabLoadsWhileItsListIsEmptyAndIsNeverBooked)
{
    const struct {
        const char* role;
        int tab;
    } homes[] = {{"garage", 105}, {"garage_employee", 5}, {"shop", 4}, {"shop", 104}, {"shop_employee", 3}};
    for (const auto& h : homes) {
        SCOPED_TRACE(std::string(h.role) + " tab " + std::to_string(h.tab));
        setLoginType(h.role);
        // Orders left by the round before would count as already shown and keep the first request
        // from going out, so each round starts from an empty list.
        home->resetState();
        server.clearRequests();
        server.replyOnce("POST", kOrders, FakeReply::json(R"({"status":1,"orders":[],"total_pages":1})"));
        server.replyOnce("POST", kOrders, FakeReply::json(rowsReply("orders", 2, 1, {{"total_pages", 1}})));
        run(home->loadTabDataIfNeeded(h.tab));
        EXPECT_EQ(bodyTo(kOrders), ordered_json::parse(R"({"page":1,"order_type":"order"})"));
        run(home->loadTabDataIfNeeded(h.tab));
        EXPECT_EQ(sentTo(kOrders), 2u) << "asked again after an empty reply";
        run(home->loadTabDataIfNeeded(h.tab));
        EXPECT_EQ(sentTo(kOrders), 2u) << "not while orders show";
        EXPECT_EQ(home->orders.rows.peek().size(), 2);
        EXPECT_TRUE(home->loadedTabs.isEmpty());
    }

    // The garage home's tab 4 is the access requests.
    setLoginType("garage");
    // Tab 4 means orders for a shop and access requests for a garage, so the role has to be known
    // before a tab number can be matched to a list.
    server.clearRequests();
    server.reply("POST", kSalesmen, FakeReply::json(rowsReply("salesmen", 1)));
    run(home->loadTabDataIfNeeded(4));
    EXPECT_EQ(sentTo(kSalesmen), 1u);
    EXPECT_EQ(sentTo(kOrders), 0u);
}

TEST_F(HomeTest, OrderRequestsJoinChosenStatusesAndARefusalKeepsTheRows)
{
    server.reply("POST", kOrders, FakeReply::json(rowsReply("orders", 10, 1, {{"total_pages", 2}})));
    home->orders.statuses.set({QStringLiteral("Pending"), QStringLiteral("Accept"), QStringLiteral("Reject")});
    // The order request takes its search from the text stored for the job cards, so this value
    // goes out as "search" below.
    home->jobs.searchText.set(QStringLiteral("oil"));
    home->orderType.set(QStringLiteral("my_order"));
    run(home->orders.reload());
    EXPECT_EQ(bodyTo(kOrders), ordered_json::parse(R"({"page":1,"search":"oil","status":"Pending,Accept,Reject","order_type":"my_order"})"));
    EXPECT_TRUE(home->orders.hasMore.peek());

    server.reply("POST", kOrders, FakeReply::json(rowsReply("orders", 3, 11, {{"total_pages", 2}})));
    run(home->orders.loadMore());
    EXPECT_EQ(home->orders.rows.peek().size(), 13);
    EXPECT_EQ(home->orders.page.peek(), 2);
    EXPECT_FALSE(home->orders.hasMore.peek());
    EXPECT_FALSE(home->orders.isLoadingMore.peek());

    server.reply("POST", kOrders, FakeReply::json(R"({"status":0,"message":"Shop closed","orders":[]})"));
    run(home->orders.reload());
    EXPECT_EQ(home->orders.rows.peek().size(), 13);
    EXPECT_EQ(linesWith(QStringLiteral("fetchOrderList returned status 0: Shop closed")).size(), 1);

    home->orders.statuses.set({});
    home->jobs.searchText.set(QString());
    // A status of 0 is a refusal, a missing one is not: the empty list is accepted and replaces
    // the 13 rows. Index 3 below is this fourth request, after the reload, the next page and the
    // refused reload.
    server.reply("POST", kOrders, FakeReply::json(R"({"orders":[]})"));
    run(home->orders.reload());
    EXPECT_EQ(bodyTo(kOrders, 3), ordered_json::parse(R"({"page":1,"order_type":"my_order"})")) << "no status key without a choice";
    EXPECT_TRUE(home->orders.rows.peek().isEmpty()) << "a reply without status is taken as it is";
}

TEST_F(HomeTest, TwoQuickOrderTypeSwitchesEndWithTheSecondTypesOrders)
{
    auto first = std::make_shared<ReplyGate>();
    // Orders of the first type are held and those of the second are answered at once, so the first
    // reply arrives after the switch. Its three rows from 100 on must be dropped, or the list
    // would show one type under the other's name.
    server.handle("POST", kOrders, [&](const ReceivedRequest& r) {
        return r.json()["order_type"] == "order" ? FakeReply::json(rowsReply("orders", 3, 100)).heldBy(first)
                                                 : FakeReply::json(rowsReply("orders", 1, 200));
    });
    QCoro::Task<void> orders = home->orders.reload();
    ASSERT_TRUE(server.waitForRequests(1));
    home->orderType.set(QStringLiteral("my_order"));
    run(home->orders.reload());
    first->open();
    run(std::move(orders));
    ASSERT_EQ(home->orders.rows.peek().size(), 1);
    EXPECT_EQ(home->orders.rows.peek().first().id, 200);
}

TEST_F(HomeTest, ANextOrderPageAskedWhileAnotherKindsFirstPageLoadsIsNotSent)
{
    // Two pages are loaded so that the stored page is 2 when the type changes. A loadMore would
    // then ask for page 3 of a list whose first page is still on its way.
    server.replyOnce("POST", kOrders, FakeReply::json(rowsReply("orders", 10, 1, {{"total_pages", 5}})));
    server.replyOnce("POST", kOrders, FakeReply::json(rowsReply("orders", 10, 11, {{"total_pages", 5}})));
    run(home->orders.reload());
    run(home->orders.loadMore());
    ASSERT_EQ(home->orders.page.peek(), 2);

    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", kOrders, FakeReply::json(rowsReply("orders", 2, 300, {{"total_pages", 1}})).heldBy(gate));
    home->orderType.set(QStringLiteral("my_order"));
    QCoro::Task<void> mine = home->orders.reload();
    ASSERT_TRUE(waitUntil([&] { return sentTo(kOrders) == 3; }));
    // Page 3 of "My Orders" would follow rows it never showed.
    run(home->orders.loadMore());
    gate->open();
    run(std::move(mine));
    EXPECT_EQ(sentTo(kOrders), 3u);
    ASSERT_EQ(home->orders.rows.peek().size(), 2);
    EXPECT_EQ(home->orders.rows.peek().first().id, 300);
    EXPECT_FALSE(home->orders.isLoadingMore.peek());
}

TEST_F(HomeTest, AJobCardChangeRefreshesOverviewAndFirstPageAtOnceAndMarksOtherTabsStale)
{
    home->loadedTabs = {0, 1, 2, 3, 100, 101};
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", kOverview, FakeReply::json(kOverviewReply).heldBy(gate));
    server.reply("POST", kJobs, FakeReply::json(jobsReply(2)).heldBy(gate));
    QCoro::Task<void> running = home->fetchOverviewAndJobs(true);
    ASSERT_TRUE(server.waitForRequests(2));
    // The running load may be answered from data older than the change, so the refresh sends its
    // own pair instead of sharing. Two requests from the load and two from the refresh make four.
    QCoro::Task<void> refresh = home->refreshJobsheetData();
    ASSERT_TRUE(server.waitForRequests(4)) << "never joined to the running load";
    // The bookings are dropped while the replies are still held. A tab that lost its booking loads
    // again when it is next shown; 0 stays because this refresh brings its data.
    EXPECT_EQ(home->loadedTabs, QSet<int>{0});
    gate->open();
    run(std::move(refresh));
    run(std::move(running));
    EXPECT_EQ(bodyTo(kJobs, 1), ordered_json::parse(R"({"page":1})"));

    // Once the first load is over, a refresh of everything reloads the first tab only.
    home->isFirstLoad.set(false);
    home->loadedTabs = {0, 2};
    server.clearRequests();
    run(home->refreshAllData());
    EXPECT_EQ(home->loadedTabs, QSet<int>{0});
    EXPECT_EQ(sentTo(kOverview), 1u);
    EXPECT_EQ(sentTo(kJobs), 1u);
}

TEST_F(HomeTest, ACustomerChangeReloadsTheCustomersThenTheOverview)
{
    CustomListController::findOrCreate();
    server.reply("POST", "customer_list", FakeReply::json(R"({"status":1,"data":[]})"));
    server.reply("POST", kOverview, FakeReply::json(kOverviewReply));
    run(home->refreshCustomerData(QStringLiteral("customer")));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/api/customer_list");
    EXPECT_EQ(requests[0].json()["page"], 1);
    EXPECT_EQ(requests[0].json()["type"], "customer");
    EXPECT_EQ(requests[1].path, "/api/garage_shop_dashboard_overview");

    // Without the lookup controller the failure is logged.
    bx::Registry::instance().reset();
    // The registry lets go of the customer controller, and pending deletions are run so that
    // nothing of it remains. The home is held by the fixture and goes on working, so the missing
    // lookup is met inside its refresh and ends in a log line.
    flushDeletes();
    run(home->refreshCustomerData(QStringLiteral("customer")));
    EXPECT_EQ(linesWith(QStringLiteral("Error refreshing customer data: ")).size(), 1);
}

TEST_F(HomeTest, AResetForgetsEveryListButKeepsFiltersRangesAndOrderType)
{
    server.reply("POST", kJobs, FakeReply::json(jobsReply(2)));
    server.reply("POST", kOrders, FakeReply::json(rowsReply("orders", 2)));
    server.reply("POST", kLeads, FakeReply::json(rowsReply("leads", 2)));
    run(home->jobs.reload());
    run(home->orders.reload());
    run(home->leads.reload());
    home->vehicleList.set({GarageVehicleListData{.id = 1}});
    home->loadedTabs = {0, 100};
    home->isInitialized = true;
    home->isFirstLoad.set(false);
    home->jobs.searchText.set(QStringLiteral("swift"));
    home->jobs.statuses.set({QStringLiteral("Ready")});
    home->jobs.startDate.set(QDate(2026, 12, 1));
    home->orderType.set(QStringLiteral("my_order"));

    // The reset clears what was loaded and keeps what was chosen. Rows and bookings belong to the
    // old data; the search, the statuses, the start date and the order type are choices that go
    // out with the next request.
    home->resetState();
    EXPECT_TRUE(home->jobs.rows.peek().isEmpty());
    EXPECT_TRUE(home->orders.rows.peek().isEmpty());
    EXPECT_TRUE(home->leads.rows.peek().isEmpty());
    EXPECT_TRUE(home->vehicleList.peek().isEmpty());
    EXPECT_TRUE(home->loadedTabs.isEmpty());
    EXPECT_TRUE(home->isFirstLoad.peek());
    EXPECT_FALSE(home->isInitialized);
    EXPECT_EQ(home->jobs.searchText.peek(), "swift");
    EXPECT_EQ(home->jobs.statuses.peek(), QStringList{QStringLiteral("Ready")});
    EXPECT_EQ(home->jobs.startDate.peek(), QDate(2026, 12, 1));
    EXPECT_EQ(home->orderType.peek(), "my_order");

    // The next load sends them again.
    server.clearRequests();
    run(home->fetchOverviewAndJobs(true));
    EXPECT_EQ(bodyTo(kJobs), ordered_json::parse(R"({"search":"swift","page":1,"start_date":"2026-12-01","status":"Ready"})"));
}

TEST_F(HomeTest, ABranchWithoutIdChangesNothingAndTheSlotsReachTheHome)
{
    // A default branch has no id, and the change stops before any request. isChangingBranch must
    // be down again, even though no load ran that could end it.
    run(home->changeBranch(GetBranchListBranchs{}));
    settle();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(home->isChangingBranch.peek());

    BusinessHomeAccess* access = FeatureSlot<BusinessHomeAccess>::get();
    ASSERT_NE(access, nullptr);
    GetBranchListBranchs branch;
    branch.id = 5;
    // Other features reach the home through the slot. The branch written here lands in the
    // controller's own selectedBranch, so both sides work on one value and not on a copy.
    access->selectedBranch().set(branch);
    EXPECT_EQ(home->selectedBranch.peek()->id, 5);
    home->jobs.rows.set(QList<GarageShopCustomerEmployeeReminderJobCardListData>{{}});
    access->resetState();
    EXPECT_TRUE(home->jobs.rows.peek().isEmpty());
    // Destroying the controller empties the slot, so callers have to expect null from get() once
    // the home is gone.
    home.reset();
    EXPECT_EQ(FeatureSlot<BusinessHomeAccess>::get(), nullptr);
}

} // namespace
