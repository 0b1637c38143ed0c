// The customer master's route and an employee's rights: what the first frame asks, the search
// debounce, the rights that stop a row, an add, an edit and a delete, and a login type that
// cannot be read.

#include "tests/customer_screens/customer_screens_support.h"

#include "app/widget/screen/customer/ui/customer_rights.h"
#include "platform/state/async.h"

#include <QCoroTask>

using namespace customer_screens;

namespace customer_route_test {

// Drives the customer list against a fake server and compares the requests it receives with the
// rows, forms and toasts on screen. A test first prepares the login type, rights and replies it
// needs, because opening the list already sends requests. It then acts through the list's
// callbacks or the screen's handlers and lets pending work settle before counting. Where the
// moment between question and answer matters, a ReplyGate holds the reply back. The fixture adds
// nothing of its own: server, host and the helpers are inherited.
class CustomerRouteTest : public CustomerScreensTest {};

TEST_F(CustomerRouteTest, AnOwnerOpeningTheRouteAsksPageOneOnceAndTheSettingsButNoRights)
{
    storeLoginType("garage");
    CustomerList* s = openList(1280, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/customerlist"));
    // Asserted rather than expected, because the next line reads request 0.
    ASSERT_EQ(sent("customer_list"), 1u);
    const ordered_json first = body("customer_list", 0);
    EXPECT_EQ(first.value("page", 0), 1);
    EXPECT_EQ(first.value("type", ""), "customer");
    EXPECT_FALSE(first.contains("search"));
    EXPECT_EQ(sent("profile_setting_list"), 1u);
    EXPECT_EQ(sent("check_permission"), 0u);
    EXPECT_EQ(s->list()->model()->rowCount(), 3);

    // Coming back to the route with rows loads nothing again.
    host->push([] { return new QWidget; }, QStringLiteral("/other"));
    settle();
    host->navigator->back();
    settle();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/customerlist"));
    EXPECT_EQ(sent("customer_list"), 1u);
}

TEST_F(CustomerRouteTest, AFirstFrameDuringARunningFirstLoadAsksNoSecond)
{
    // The held reply keeps the first load running while the screen is built.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "customer_list", FakeReply::json(customerRows(2)).heldBy(gate));
    GenericCustomerController* c = customers();
    bx::startDetached(c->customers.reload(), QStringLiteral("someone else's load"));
    // The load's request must be out before the list exists. Otherwise the single request counted
    // below could be the list's own.
    ASSERT_TRUE(server.waitForRequests(1));
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    host->push([] { return new CustomerList; }, QStringLiteral("/customerlist"));
    settle();
    // That no request was sent shows only after a wait, so a second load gets 100 ms to appear.
    later(100);
    EXPECT_EQ(sent("customer_list"), 1u) << "the list waits for the load that runs";
    gate->open();
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(sent("customer_list"), 1u);
    // The two rows come from the load the list did not start, so it shows a result it only waited
    // for.
    EXPECT_EQ(screen()->list()->model()->rowCount(), 2);
}

TEST_F(CustomerRouteTest, ATextExtendedWithinTheWaitSearchesOnceForTheLongerText)
{
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    server.clearRequests();
    // "98" comes at 0 ms and "9812" at 300 ms. The check at 600 ms would catch a timer that the
    // second text did not restart, as that would have fired at 500 ms. At 850 ms, 550 ms after the
    // last text, the one search is out.
    s->list()->args().onSearchChanged(QStringLiteral("98"));
    later(300);
    s->list()->args().onSearchChanged(QStringLiteral("9812"));
    later(300);
    EXPECT_EQ(sent("customer_list"), 0u) << "not before 500 ms after the last keystroke";
    later(250);
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(sent("customer_list"), 1u);
    EXPECT_EQ(lastBody("customer_list").value("search", ""), "9812");
    EXPECT_EQ(lastBody("customer_list").value("page", 0), 1);
}

TEST_F(CustomerRouteTest, TheEmployeeWithoutTheEditRightIsStoppedAtTheRow)
{
    employeeRights({"VIEW CUSTOMER", "ADD CUSTOMER"});
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(sent("check_permission"), 1u);
    s->list()->tapRow(0);
    settle();
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->kind, feature_test::Toast::Kind::Error);
    EXPECT_EQ(toast()->text, denial("edit customer"));
    EXPECT_EQ(s->inlineCustomerForm(), nullptr) << "no form opens";

    // The add right is held: the add form opens.
    closeToasts();
    // Same screen and same rights as the refused tap, so that refusal came from the missing edit
    // right and not from being an employee.
    bx::startDetached(s->_handleAddCustomer(), QStringLiteral("add"));
    settle();
    EXPECT_NE(s->inlineCustomerForm(), nullptr);
}

TEST_F(CustomerRouteTest, AnAddBeforeTheRightsArriveWaitsForThemAndIsThenChecked)
{
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        auto gate = std::make_shared<ReplyGate>();
        employeeRights(granted ? QStringList{"ADD CUSTOMER"} : QStringList{}, gate);
        CustomerList* s = openList(1280);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(server.waitForRequests(1));
        bx::startDetached(s->_handleAddCustomer(), QStringLiteral("early add"));
        // Lets the add run as far as it can. No form and no toast afterwards means it is waiting,
        // neither granted nor refused.
        settle();
        EXPECT_EQ(s->inlineCustomerForm(), nullptr) << "nothing is decided before the rights";
        EXPECT_FALSE(toast());
        gate->open();
        ASSERT_TRUE(waitUntil([&] { return !s->rights()->permissionController()->isLoadingPermissions.peek(); }));
        settle();
        if (granted) {
            EXPECT_NE(s->inlineCustomerForm(), nullptr);
        } else {
            EXPECT_EQ(s->inlineCustomerForm(), nullptr);
            ASSERT_TRUE(toast());
            EXPECT_EQ(toast()->text, denial("add customers"));
        }
        closeToasts();
        // Takes everything down so the second pass starts with new controllers that ask for the
        // rights again. The screen and its deferred deletes go before the registry, so no widget
        // is left using a controller the registry drops.
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
        server.clearRequests();
    }
}

TEST_F(CustomerRouteTest, WithTheLoginTypeUnreadableNothingIsCheckedAndTheServerDecides)
{
    // No stored login type: the screen checks nothing; the server refuses the delete.
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->rights()->isEmployee());
    // Answers the confirmation with yes, so the delete goes on without a dialog.
    GenericCustomerController::setConfirm([](QString, QString) -> QCoro::Task<bool> { co_return true; });
    server.reply("POST", "customer_delete", FakeReply::json(R"({"status":0,"message":"You do not have permission to delete customers."})"));
    // Drops the requests of the opening. The wait below then means the delete, and the list count
    // of 0 means no reload.
    server.clearRequests();
    s->list()->deleteRow(0);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(sent("check_permission"), 0u);
    // The id has to be sent as text: value() with a text default throws if the field holds a
    // number.
    EXPECT_EQ(lastBody("customer_delete").value("customer_id", ""), "1");
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->text, QStringLiteral("You do not have permission to delete customers."));
    EXPECT_EQ(sent("customer_list"), 0u) << "a refused delete reloads nothing";

    closeToasts();
    s->list()->tapRow(1);
    settle();
    EXPECT_NE(s->inlineCustomerForm(), nullptr) << "an edit opens without a check";
}

TEST_F(CustomerRouteTest, AnEmployeeWithoutTheDeleteRightSendsNoDelete)
{
    employeeRights({"EDIT CUSTOMER"});
    CustomerList* s = openList(1280);
    ASSERT_TRUE(waitForReplies());
    settle();
    // With the confirmation answered yes, the missing right is what stops the delete.
    GenericCustomerController::setConfirm([](QString, QString) -> QCoro::Task<bool> { co_return true; });
    s->list()->deleteRow(0);
    settle();
    EXPECT_EQ(sent("customer_delete"), 0u);
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->text, denial("delete customer"));
}

} // namespace customer_route_test
