// The business home's dashboard overview: what a load sends, when it shows as loading, and
// that the newest load wins.

#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "tests/shared_changes/shared_changes_test_support.h"

using namespace shared_changes_test;

namespace {

// Each test queues canned replies on the fake server, starts a load and compares the controller's
// state with what the replies said. A reply held by a gate keeps its request open, so the state
// midway can be read before the gate opens and the task is run to its end.
class GarageEmpHomeControllerTest : public SharedChangeTest {
protected:
    GarageEmpHomeController home;
};

TEST_F(GarageEmpHomeControllerTest, AQuietLoadShowsAsLoadingOnlyWhileNoOverviewIsShown)
{
    // The order matters: the first pass leaves an overview in the controller, which is the state
    // the second pass starts from.
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "overview shown" : "nothing shown yet");
        auto gate = std::make_shared<ReplyGate>();
        server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1,"order_counts":{"Pending":1200}})").heldBy(gate));
        QCoro::Task<void> load = home.fetchDashboardOverview(true);
        ASSERT_TRUE(waitUntil([&] { return server.requestCount() > 0; }));
        // Expected true on the first pass and false on the second, though both loads are equally
        // unfinished here.
        EXPECT_EQ(home.isLoading.peek(), !loaded);
        gate->open();
        run(std::move(load));
        EXPECT_FALSE(home.isLoading.peek());
        EXPECT_EQ(home.dashboardOverview.peek()->orderCounts->pending, 1200);
        server.clearRequests();
    }
    run(home.fetchDashboardOverview(false, QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")));
    EXPECT_EQ(server.lastRequest().json(), ordered_json::parse(R"({"start_date":"2024-05-01","end_date":"2024-05-31"})"));
}

TEST_F(GarageEmpHomeControllerTest, TheNewestLoadWinsAndAFailureKeepsTheOverview)
{
    auto older = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1,"order_counts":{"Pending":1}})").heldBy(older));
    server.replyOnce("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1,"order_counts":{"Pending":2}})"));
    QCoro::Task<void> first = home.fetchDashboardOverview(false);
    // The first request has to reach the server before the second load starts, so that it takes
    // the held reply with 1 and the second takes the one with 2.
    ASSERT_TRUE(server.waitForRequests(1));
    run(home.fetchDashboardOverview(false));
    older->open();
    run(std::move(first));
    EXPECT_EQ(home.dashboardOverview.peek()->orderCounts->pending, 2);
    // The body has no counts, so a pending value still at 2 shows the failed reply was not
    // applied.
    server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json("{}", 500));
    run(home.fetchDashboardOverview(false));
    EXPECT_EQ(home.dashboardOverview.peek()->orderCounts->pending, 2);
}

} // namespace
