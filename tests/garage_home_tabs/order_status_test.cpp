// The Order tab's status change and order kinds: a row shows the picked status only once the
// server took it, and "My Orders" reloads page 1 of the business's own orders.

#include "tests/business_home/business_home_test_support.h"

#include "app/widget/cards/home_records/order_type_tabs_widget.h"

#include <QPushButton>

using namespace business_home_test;

namespace {

// Starts each test with one loaded order, number 3 with status "Delivered", and an empty request
// log.
class OrderTabTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        server.reply("POST", kOrders, FakeReply::json(R"({"status":1,"total_pages":1,"orders":[{"id":3,"status":"Delivered","name":"Brake Pads"}]})"));
        run(home->orders.reload());
        // A fatal failure here keeps the test body from running, which is what lets statusOf read
        // row 0 without checking for an empty list.
        ASSERT_EQ(home->orders.rows.peek().size(), 1);
        server.clearRequests();
    }
    QString statusOf() const { return home->orders.rows.peek()[0].status.value_or(QString()); }
};

TEST_F(OrderTabTest, AnOrderShowsThePickedStatusOnlyOnceTheServerTookIt)
{
    // Success needs both a good HTTP status and a true status value: a 500 fails even with status
    // 1 in its body, and the text "true" counts as well as a number would.
    const struct {
        const char* what;
        FakeReply reply;
        bool done;
        const char* status;
        const char* toast;
    } cases[] = {
        {"HTTP 500", FakeReply::json(R"({"status":1})", 500), false, "Delivered", "error: Failed to update status"},
        {"status 0", FakeReply::json(R"({"status":0,"message":"Locked"})"), false, "Delivered", "error: Failed to update status"},
        {"no connection", FakeReply::dropped(), false, "Delivered", "error: Failed to update status"},
        {"status true", FakeReply::json(R"({"status":"true"})"), true, "Returned", "success: Status updated successfully"},
    };
    // The row is not reset between cases. The accepted change comes last because it turns
    // "Delivered" into "Returned", and a failing case after it would no longer find the old
    // status.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        toasts.toasts.clear();
        server.clearRequests();
        server.reply("POST", "order_status_update", k.reply);
        EXPECT_EQ(run(home->changeOrderStatus(QStringLiteral("3"), QStringLiteral("Returned"))), k.done);
        EXPECT_EQ(statusOf(), k.status);
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{k.toast}));
        EXPECT_EQ(bodyTo("order_status_update"), ordered_json::parse(R"({"order_id":"3","status":"Returned"})"));
    }
}

TEST_F(OrderTabTest, MyOrdersReloadsPageOneWithTheSameSearchAndStatusesAndTheShownKindDoesNothing)
{
    // The search text is held by the jobs list, yet the orders request below carries it, so the
    // tabs share one search.
    home->jobs.searchText.set(QStringLiteral("brake"));
    home->orders.statuses.set({QStringLiteral("Pending"), QStringLiteral("Accept")});
    int changes = 0;
    // The tabs write the picked kind into the home's orderType, and onChanged then starts the
    // reload, which therefore already sends the new kind.
    OrderTypeTabsWidget tabs({.orderType = {home.get(), home->orderType}, .onChanged = [&](const QString&) {
                                  ++changes;
                                  bx::startDetached(home->orders.reload(), QStringLiteral("order kind"));
                              }});
    EXPECT_TRUE(tabs.segment(OrderTypeTabsWidget::kOrder)->isChecked());
    tabs.choose(OrderTypeTabsWidget::kOrder);
    EXPECT_EQ(changes, 0) << "the shown kind does nothing";

    tabs.segment(OrderTypeTabsWidget::kMyOrder)->click();
    ASSERT_TRUE(server.waitForRequests(1));
    // The reload runs detached, so the test waits for it to finish before checking and before the
    // fixture is taken down.
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(home->orderType.peek(), "my_order");
    EXPECT_TRUE(tabs.segment(OrderTypeTabsWidget::kMyOrder)->isChecked());
    EXPECT_FALSE(tabs.segment(OrderTypeTabsWidget::kOrder)->isChecked());
    EXPECT_EQ(bodyTo(kOrders), ordered_json::parse(R"({"page":1,"search":"brake","status":"Pending,Accept","order_type":"my_order"})"));
}

} // namespace
