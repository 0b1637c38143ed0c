// CustomAddUpdateController through the fake server: the bodies it sends, which replies count
// as success, what the user is told, the home dashboard and employee-list refreshes, and one
// request per press.

#include "app/widget/controller/custom_add_update_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "tests/shared_changes/shared_changes_test_support.h"

#include <QLabel>

#include <functional>

using namespace shared_changes_test;

namespace {

const char* const kAdd = "garage_shop_jobcard_payment_add";
const char* const kUpdate = "garage_shop_jobcard_payment_update";
const char* const kDelete = "garage_shop_jobcard_payment_delete";
const char* const kAssign = "garage_shop_jobcard_assign_employee";
const char* const kOverview = "garage_shop_dashboard_overview";

std::string api(const char* endpoint) { return std::string("/api/") + endpoint; }

using JobCard = GarageShopCustomerEmployeeReminderJobCardListData;

// The innermost braces are one key and value, the next pair makes the object of them, and the
// outer pair is the array's list. The card has one service line and no part lines.
JobCard jobCardWithService(qint64 jobsheetId, qint64 serviceId)
{
    return record<JobCard>({{"id", jobsheetId}, {"jobsheet_service", ordered_json::array({{{"service_id", serviceId}}})}});
}

class CustomAddUpdateControllerTest : public SharedChangeTest {
protected:
    // Gives the body of the latest request only, so earlier ones in the same test do not matter.
    // With nothing sent it gives a null value, which makes the comparison fail instead of calling
    // back() on an empty list.
    ordered_json bodyTo(const char* endpoint) const
    {
        const auto sent = server.requestsTo(api(endpoint));
        return sent.empty() ? ordered_json() : sent.back().json();
    }
    size_t sentTo(const char* endpoint) const { return server.requestsTo(api(endpoint)).size(); }
    // Turns the loop and lets every reply on its way land: a request or toast nobody should
    // cause would have come by then.
    void settle()
    {
        // More than one round is needed because a reply can itself start a request, as the
        // dashboard refresh after a payment does, and that one has to be sent and answered too.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            waitForReplies();
        }
    }

    CustomAddUpdateController controller;
};

// ---- payments ----

TEST_F(CustomAddUpdateControllerTest, APaymentAmountOfZeroOrNothingIsNotSentAndEmptyOptionsAreDropped)
{
    server.reply("POST", kAdd, FakeReply::json(R"({"status":1,"message":"Added"})"));
    server.reply("POST", kUpdate, FakeReply::json(R"({"status":1,"message":"Updated"})"));
    // Both amounts leave payment_amount out of the body entirely, and the payment is still sent.
    // The empty account ids are set options without text, and they are dropped in the same way.
    for (const char* amount : {"0", ""}) {
        SCOPED_TRACE(amount);
        server.clearRequests();
        run(controller.addJobsheetPayment("41", amount, "2024-05-02", "Cash", "Received Payment",
            {.accountId = QString(), .discountAccountId = QString()}));
        EXPECT_EQ(keysOf(bodyTo(kAdd)), (std::vector<std::string>{"jobsheet_id", "payment_by", "payment_date", "payment_type"}));
        run(controller.updateJobsheetPayment("41", amount, "2024-05-02", "7", "UPI", "Received Payment"));
        EXPECT_EQ(keysOf(bodyTo(kUpdate)), (std::vector<std::string>{"jobsheet_id", "payment_id", "payment_by", "payment_date", "payment_type"}));
    }
    // With everything filled in, each value goes out as the text it was given, "1499.75" included,
    // so no rounding or reformatting takes place on the way.
    run(controller.addJobsheetPayment("41", "1499.75", "2024-05-02", "Bank", "Advance Payment",
        {.accountId = QStringLiteral("3"), .discountAccountId = QStringLiteral("9"), .discountAmount = QStringLiteral("50"), .note = QStringLiteral("first")}));
    EXPECT_EQ(bodyTo(kAdd), ordered_json::parse(R"({"jobsheet_id":"41","payment_by":"Bank","payment_amount":"1499.75","payment_date":"2024-05-02",
        "payment_type":"Advance Payment","discount_amount":"50","discount_account_id":"9","account_id":"3","payment_note":"first"})"));
}

TEST_F(CustomAddUpdateControllerTest, AnUpdateWithoutAJobCardIdIsRefusedBeforeAnythingIsSent)
{
    // An id of blanks counts as missing, so the check is made on the trimmed text. The refusal is
    // told to the user and gives false.
    EXPECT_FALSE(run(controller.updateJobsheetPayment("   ", "100", "2024-05-02", "7", "Cash", "Received Payment")));
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"error: Jobsheet ID is required"}));
}

TEST_F(CustomAddUpdateControllerTest, AnAddAcceptsStatusOneAsTextAndRefreshesTheDashboardWhileAnUpdateDoesNot)
{
    // The home controller has to be registered before the payment is added, because the refresh
    // goes to the registered one. The test further down without it shows the other case.
    auto* home = bx::put(new GarageEmpHomeController);
    home->isFirstLoad.set(false); // past its first load, a refresh of all reloads the first tab
    server.reply("POST", kOverview, FakeReply::json(R"({"status":1,"total_due":1200})"));
    // The text "1" separates the two methods: an add takes it as success and refreshes the
    // dashboard, while an update wants the number 1 and shows the same "Saved" as an error.
    const char* reply = R"({"status":"1","message":"Saved"})";
    server.reply("POST", kAdd, FakeReply::json(reply));
    server.reply("POST", kUpdate, FakeReply::json(reply));

    const auto added = run(controller.addJobsheetPayment("41", "100", "2024-05-02", "Cash", "Received Payment"));
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ((*added)["status"], "1") << "the caller reads the reply as it came";
    ASSERT_TRUE(waitUntil([&] { return sentTo(kOverview) == 2; })) << "the quiet overview load and the refresh of the first tab";
    EXPECT_EQ(sentTo(kOverview), 2u);
    // Waiting for the data and for isLoading to fall lets the loads finish, so the toast check
    // covers them too and none of their work runs into the update's part of the test.
    ASSERT_TRUE(waitUntil([&] { return home->dashboardOverview.peek().has_value() && !home->isLoading.peek(); }));
    EXPECT_TRUE(toasts.toasts.empty()) << "an add tells nothing itself";

    server.clearRequests();
    EXPECT_FALSE(run(controller.updateJobsheetPayment("41", "100", "2024-05-02", "7", "Cash", "Received Payment")));
    settle();
    EXPECT_EQ(sentTo(kOverview), 0u);
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"error: Saved"}));
}

TEST_F(CustomAddUpdateControllerTest, PaymentChangesSucceedOnlyOnTheNumberOneAndSayWhatTheServerSaid)
{
    // An empty or absent message shows no toast, whether the delete succeeded or not. In the HTTP
    // 500 row the body says status 1 and the call still fails, so the HTTP status outranks the
    // body, and the toast carries the reason phrase.
    const struct {
        const char* what;
        FakeReply reply;
        bool result;
        std::vector<std::string> toasts;
    } cases[] = {
        {"status 1", FakeReply::json(R"({"status":1,"message":"Payment deleted"})"), true, {"success: Payment deleted"}},
        {"success 1, empty message", FakeReply::json(R"({"success":1,"message":""})"), true, {}},
        {"msg when no message", FakeReply::json(R"({"status":1,"msg":"Done"})"), true, {"success: Done"}},
        {"status 0", FakeReply::json(R"({"status":0,"message":"Payment is locked"})"), false, {"error: Payment is locked"}},
        {"status 0 without words", FakeReply::json(R"({"status":0})"), false, {}},
        {"HTTP 500", FakeReply::json(R"({"status":1})", 500), false, {"error: Payment deletion failed: Internal Server Error"}},
        {"not JSON", FakeReply::text("oops"), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toasts.toasts.clear();
        server.reply("POST", kDelete, c.reply);
        EXPECT_EQ(run(controller.deleteJobsheetPayment("41", "7")), c.result);
        // This toast ends with the error's own text, which the test does not fix, so only its
        // beginning is compared and the row's toasts column is not read.
        if (std::string(c.what) == "not JSON") {
            ASSERT_EQ(toasts.toasts.size(), 1u);
            EXPECT_TRUE(toasts.toasts[0].text.startsWith("Something went wrong. Please try again.: "));
        } else {
            EXPECT_EQ(shownToasts(), c.toasts);
        }
    }
    EXPECT_EQ(bodyTo(kDelete), ordered_json::parse(R"({"jobsheet_id":"41","payment_id":"7"})"));
}

TEST_F(CustomAddUpdateControllerTest, WithoutAHomeRegisteredASuccessfulPaymentStillSucceeds)
{
    server.reply("POST", kUpdate, FakeReply::json(R"({"status":1,"message":"Updated"})"));
    // No GarageEmpHomeController is registered here. The update must still give true and show its
    // message, and no overview request may follow.
    EXPECT_TRUE(run(controller.updateJobsheetPayment("41", "100", "2024-05-02", "7", "Cash", "Received Payment")));
    settle();
    EXPECT_EQ(sentTo(kOverview), 0u);
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"success: Updated"}));
}

TEST_F(CustomAddUpdateControllerTest, AFailedAddReturnsNullOrTheReplyAndLogsWithoutAToast)
{
    // A refusal by the server is still a reply: the caller gets it with its message and has to
    // look at the status as well as at has_value(). The two failures below give no value at all.
    server.reply("POST", kAdd, FakeReply::json(R"({"status":0,"message":"Amount too high"})"));
    const auto refused = run(controller.addJobsheetPayment("41", "100", "2024-05-02", "Cash", "Received Payment"));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ((*refused)["message"], "Amount too high");
    EXPECT_EQ(linesWith("Payment addition failed: Amount too high").size(), 1);

    server.reply("POST", kAdd, FakeReply::json("{}", 503));
    EXPECT_FALSE(run(controller.addJobsheetPayment("41", "100", "2024-05-02", "Cash", "Received Payment")).has_value());
    EXPECT_EQ(linesWith("Payment addition failed: Service Unavailable").size(), 1);
    // Without a connection the add ends through its exception path, which logs under another text
    // than a refused or failed reply. As before, no toast is shown: telling the user is left to
    // the caller.
    connectivity.setKinds({bx::ConnectionKind::None});
    EXPECT_FALSE(run(controller.addJobsheetPayment("41", "100", "2024-05-02", "Cash", "Received Payment")).has_value());
    EXPECT_EQ(linesWith("Error during addJobsheetPayment: ").size(), 1);
    EXPECT_TRUE(toasts.toasts.empty());
}

// ---- one press, one request ----

TEST_F(CustomAddUpdateControllerTest, EveryChangeRefusesASecondCallWhileTheFirstRuns)
{
    using Start = std::function<QCoro::Task<void>(CustomAddUpdateController&)>;
    // Turns a task of any result type into a Task<void>, so that all the methods fit one table.
    // The task is taken by value and so lives in the coroutine's own frame until it is done. The
    // lambda captures nothing, so the running coroutine does not depend on the lambda object
    // either.
    const auto ignore = [](auto task) -> QCoro::Task<void> { co_await std::move(task); };
    const struct {
        const char* endpoint;
        Start start;
    } cases[] = {
        {kAdd, [&](auto& c) { return ignore(c.addJobsheetPayment("41", "100", "2024-05-02", "Cash", "Received Payment")); }},
        {kUpdate, [&](auto& c) { return ignore(c.updateJobsheetPayment("41", "100", "2024-05-02", "7", "Cash", "Received Payment")); }},
        {kDelete, [&](auto& c) { return ignore(c.deleteJobsheetPayment("41", "7")); }},
        {kAssign, [](auto& c) { return c.assignEmployee("41", "3", std::nullopt); }},
        {"order_create", [&](auto& c) { return ignore(c.createOrder(ordered_json::array(), "5", "100")); }},
        {"order_status_update", [&](auto& c) { return ignore(c.updateOrderStatus("8", "accepted")); }},
        {"product_delete", [&](auto& c) { return ignore(c.deleteProductService(4, false)); }},
        {"user_image_delete", [&](auto& c) { return ignore(c.deleteUserImage(2)); }},
        {"business_image_delete", [&](auto& c) { return ignore(c.deleteBusinessImage(2)); }},
        {"garage_shop_jobcard_delete", [&](auto& c) { return ignore(c.deleteJobsheet(41)); }},
        {"employee_status_update", [](auto& c) { return c.statusUpdateEmployee(3, "inactive"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        // The gate holds back the reply, which keeps the first call running for as long as the
        // test needs. Without it the reply could land before the second call is made, and nothing
        // would be proved.
        auto gate = std::make_shared<ReplyGate>();
        server.reply("POST", c.endpoint, FakeReply::json(R"({"status":1,"success":1})").heldBy(gate));
        // A QCoro task starts running as soon as it is called, so the request goes out here
        // although nothing awaits it yet. The task is kept in order to be awaited after the gate
        // opens.
        QCoro::Task<void> first = c.start(controller);
        ASSERT_TRUE(waitUntil([&] { return sentTo(c.endpoint) == 1; }));
        // This call has to end while the gate is still shut. If it sent a request of its own, it
        // would wait for the held reply.
        run(c.start(controller));
        settle();
        EXPECT_EQ(sentTo(c.endpoint), 1u);
        gate->open();
        run(std::move(first));
        // The refusal lasts only as long as the first call. The gate is open by now, so this reply
        // comes at once, and the total of two is the first press and this one.
        run(c.start(controller));
        EXPECT_EQ(sentTo(c.endpoint), 2u) << "a press after the reply is sent";
        EXPECT_FALSE(controller.isLoading.peek());
    }
}

// ---- assignment ----

TEST_F(CustomAddUpdateControllerTest, AssignmentSendsTheUsableEmployeeIdsOnly)
{
    server.reply("POST", kAssign, FakeReply::json(R"({"status":1,"garage_jobsheet":{"id":41,"assigned_employee_id":"3,5"}})"));
    // A given employee list takes the place of the id text, even when none of its ids can be used:
    // in the second row "9" is not sent, and employee_id is left out of the body. Entries without
    // an id or with 0 are skipped, so 3, unset, 0 and 5 become "3,5". The text counts when no list
    // is given.
    const struct {
        const char* what;
        QString idText;
        std::optional<QList<EmployeeListData>> employees;
        ordered_json body;
    } cases[] = {
        {"ids of the list", "9", QList<EmployeeListData>{employee(3), employee(std::nullopt), employee(0), employee(5)},
         {{"jobsheet_id", "41"}, {"employee_id", "3,5"}}},
        {"none usable", "9", QList<EmployeeListData>{employee(std::nullopt), employee(0)}, {{"jobsheet_id", "41"}}},
        {"the id text, trimmed", " 7,8 ", std::nullopt, {{"jobsheet_id", "41"}, {"employee_id", "7,8"}}},
        {"blank text, empty list", "   ", QList<EmployeeListData>{}, {{"jobsheet_id", "41"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run(controller.assignEmployee("41", c.idText, c.employees));
        EXPECT_EQ(bodyTo(kAssign), c.body);
    }
    // Every row above succeeded, yet one card is held: a new assignment replaces the last one and
    // is not added to it.
    ASSERT_EQ(controller.assignedJobsheetList.peek().size(), 1);
    EXPECT_EQ(controller.assignedJobsheetList.peek()[0].id, 41);
    EXPECT_EQ(sentTo("service_list") + sentTo("product_list"), 0u) << "no job card, no commission data";
}

TEST_F(CustomAddUpdateControllerTest, AssignmentFailsOnAnyStatusButOneAndKeepsTheLastAssignment)
{
    // The card is read from shop_jobsheet just as from garage_jobsheet. It becomes the assignment
    // that the failures below must leave alone.
    server.reply("POST", kAssign, FakeReply::json(R"({"status":"1","shop_jobsheet":{"id":41}})"));
    run(controller.assignEmployee("41", "3", std::nullopt));
    ASSERT_EQ(controller.assignedJobsheetList.peek().size(), 1) << "\"1\" as text is success";
    // The failing replies that bring a card give it id 99, so a card stored by mistake would show
    // up in place of 41. A missing status is a failure as well. The server's message is shown
    // where there is one, the general text otherwise.
    const struct {
        const char* what;
        FakeReply reply;
        const char* toast;
    } cases[] = {
        {"status 0 as text", FakeReply::json(R"({"status":"0","garage_jobsheet":{"id":99}})"), "Something went wrong. Please try again."},
        {"status 0 with words", FakeReply::json(R"({"status":0,"message":"Employee is on leave"})"), "Employee is on leave"},
        {"no status", FakeReply::json(R"({"garage_jobsheet":{"id":99}})"), "Something went wrong. Please try again."},
        {"HTTP 500", FakeReply::json(R"({"status":1,"garage_jobsheet":{"id":99}})", 500), "Something went wrong. Please try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toasts.toasts.clear();
        server.reply("POST", kAssign, c.reply);
        run(controller.assignEmployee("41", "3", std::nullopt));
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{std::string("error: ") + c.toast}));
        ASSERT_EQ(controller.assignedJobsheetList.peek().size(), 1);
        EXPECT_EQ(controller.assignedJobsheetList.peek()[0].id, 41);
        EXPECT_FALSE(controller.isLoading.peek());
    }
    // Without a connection the error is logged with the exception's text.
    connectivity.setKinds({bx::ConnectionKind::None});
    run(controller.assignEmployee("41", "3", std::nullopt));
    EXPECT_EQ(linesWith("Error assigning employee: Exception: No Internet Connection").size(), 1);
}

TEST_F(CustomAddUpdateControllerTest, OnAShopRouteTheCommissionComesFromTheShopJobCard)
{
    // The routes are shared by the whole process, so they are cleared before and after to keep
    // this test's route away from the others.
    bx::Navigation::clearRoutes();
    bx::Navigation::addRoute(bx::Route{"/shopEmployee", [](const bx::RouteSettings&) { return new QLabel("shop"); }});
    auto* root = new bx::Navigator(bx::Navigation::RootId);
    // The route has to be the current one before assignEmployee is called, since it decides which
    // of the two job cards is used.
    root->toNamed("/shopEmployee");
    server.reply("POST", "service_list", FakeReply::json(R"({"status":1,"vehicle_service":[
        {"id":11,"employee_commission":[{"employee_id":3,"commission":" 120 "}]}]})"));
    server.reply("POST", kAssign, FakeReply::json(R"({"status":1})"));

    // The cards differ only in their service, 22 for the garage and 11 for the shop, so the
    // service id in the body shows which one was read.
    run(controller.assignEmployee("41", "", QList<EmployeeListData>{employee(3)},
        {.garageJobsheet = jobCardWithService(41, 22), .shopJobsheet = jobCardWithService(41, 11)}));
    const ordered_json body = bodyTo(kAssign);
    // The key employee_service_commisson is what goes over the wire with this spelling, so it must
    // not be corrected on one side only. No key for products is sent, because the card has no
    // parts.
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"jobsheet_id", "employee_id", "employee_service_commisson"}));
    // The commissions are a JSON text inside the JSON body and have to be parsed a second time. "
    // 120 " is sent trimmed, and the tick is "0" because the card's service line names no
    // employees.
    EXPECT_EQ(ordered_json::parse(body["employee_service_commisson"].get<std::string>()),
        ordered_json::parse(R"([{"employee_id":"3","service_id":"11","commission":"120","is_check":"0"}])"));
    EXPECT_EQ(bodyTo("service_list"), ordered_json::parse(R"({"page":1,"employee_id":"3"})"));
    EXPECT_EQ(sentTo("product_list"), 0u) << "the card has no part lines";
    EXPECT_TRUE(controller.assignedJobsheetList.peek().isEmpty()) << "a reply without a job card leaves none";

    // The navigator goes first and its deferred deletes are run, so nothing still stands on the
    // route when the routes are cleared.
    delete root;
    flushDeletes();
    bx::Navigation::clearRoutes();
}

// ---- orders, deletes ----

TEST_F(CustomAddUpdateControllerTest, OrdersSendTheCallersItemsAndSucceedOnOneOrTrue)
{
    // An empty shop id or order id gives false before a request is made. isLoading must not be
    // left on by this early return.
    EXPECT_FALSE(run(controller.createOrder(ordered_json::array(), "", "100")));
    EXPECT_FALSE(run(controller.updateOrderStatus("", "accepted")));
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(controller.isLoading.peek());

    const ordered_json items = ordered_json::parse(R"([{"product_id":4,"quantity":2,"price":"99.50","total_price":"199.00"}])");
    // Orders read the status differently from payments and assignments: true and the text "true"
    // count as success, but the text "1" does not. Both methods are run with each reply to show
    // that they share the rule.
    for (const auto& [reply, ok] : std::vector<std::pair<const char*, bool>>{
             {R"({"status":1})", true}, {R"({"status":true})", true}, {R"({"status":"true"})", true},
             {R"({"status":"1"})", false}, {R"({"status":0,"message":"Out of stock"})", false}}) {
        SCOPED_TRACE(reply);
        server.reply("POST", "order_create", FakeReply::json(reply));
        server.reply("POST", "order_status_update", FakeReply::json(reply));
        EXPECT_EQ(run(controller.createOrder(items, "5", "199.00")), ok);
        EXPECT_EQ(run(controller.updateOrderStatus("8", "accepted")), ok);
    }
    // The items and the total are passed through as they came. Prices stay text, so "99.50" keeps
    // its last zero.
    EXPECT_EQ(bodyTo("order_create"), (ordered_json{{"shop_id", "5"}, {"total_amount", "199.00"}, {"order_items", items}}));
    EXPECT_EQ(linesWith("updateOrderStatus error: Out of stock").size(), 1);
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(CustomAddUpdateControllerTest, AProductOrServiceDeleteHandsTheReplyToTheCaller)
{
    // The second argument picks both the endpoint and the key of the id: true sends service_id to
    // service_delete, false sends product_id to product_delete. A refusal with status 0 is still
    // returned, so the caller has to read the status.
    server.reply("POST", "service_delete", FakeReply::json(R"({"status":0,"message":"Service is used"})"));
    const auto reply = run(controller.deleteProductService(12, true));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["message"], "Service is used");
    EXPECT_EQ(bodyTo("service_delete"), (ordered_json{{"service_id", 12}}));
    // An HTTP error gives no value, unlike the refusal above, and it shows no toast either.
    server.reply("POST", "product_delete", FakeReply::json("{}", 500));
    EXPECT_FALSE(run(controller.deleteProductService(4, false)).has_value());
    EXPECT_EQ(bodyTo("product_delete"), (ordered_json{{"product_id", 4}}));
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(CustomAddUpdateControllerTest, AnImageDeleteSucceedsOnlyWhenSuccessIsOne)
{
    // Here success is the key that counts, and status 1 alone is a failure. The number may be
    // written 1.0. Without a message from the server a fixed text is shown, and after an HTTP
    // error the reason phrase is added to it.
    const struct {
        const char* what;
        FakeReply reply;
        bool result;
        const char* toast;
    } cases[] = {
        {"success 1", FakeReply::json(R"({"success":1})"), true, "success: Image deleted successfully"},
        {"success 1.0 with words", FakeReply::json(R"({"success":1.0,"message":"Photo removed"})"), true, "success: Photo removed"},
        {"status 1 only", FakeReply::json(R"({"status":1})"), false, "error: Failed to delete image"},
        {"success 0", FakeReply::json(R"({"success":0,"message":"Not yours"})"), false, "error: Not yours"},
        {"HTTP 404", FakeReply::json("{}", 404), false, "error: Failed to delete image: Not Found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toasts.toasts.clear();
        server.reply("POST", "user_image_delete", c.reply);
        server.reply("POST", "business_image_delete", c.reply);
        EXPECT_EQ(run(controller.deleteUserImage(6)), c.result);
        EXPECT_EQ(run(controller.deleteBusinessImage(6)), c.result);
        // The same toast is expected twice, once from each of the two deletes, which share their
        // rules and their words.
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{c.toast, c.toast}));
    }
    EXPECT_EQ(bodyTo("business_image_delete"), (ordered_json{{"image_id", 6}}));
    // The text "1" is not read as a failure answer but stops the decoding, so the call gives false
    // through the error path and writes a log line.
    server.reply("POST", "business_image_delete", FakeReply::json(R"({"success":"1"})"));
    EXPECT_FALSE(run(controller.deleteBusinessImage(6)));
    EXPECT_EQ(linesWith("Error deleting business image: ").size(), 1) << "a success that is no number does not decode";
}

TEST_F(CustomAddUpdateControllerTest, ACustomersJobCardDeleteIsADraftDelete)
{
    server.reply("POST", "customer_job_draft_delete", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "garage_shop_jobcard_delete", FakeReply::json(R"({"status":0})"));
    // The login type is read at the time of the call: the same controller changes its endpoint and
    // the key of the id as soon as the type changes. A customer's delete sends job_draft_id, the
    // garage's sends jobsheet_id.
    setLoginType("Customer");
    EXPECT_TRUE(run(controller.deleteJobsheet(41)));
    EXPECT_EQ(bodyTo("customer_job_draft_delete"), (ordered_json{{"job_draft_id", 41}}));
    setLoginType("garage");
    EXPECT_FALSE(run(controller.deleteJobsheet(41)));
    EXPECT_EQ(bodyTo("garage_shop_jobcard_delete"), (ordered_json{{"jobsheet_id", 41}}));
    EXPECT_EQ(shownToasts(), (std::vector<std::string>{"success: Jobsheet deleted successfully", "error: Failed to delete jobsheet"}));
}

// ---- employee status ----

TEST_F(CustomAddUpdateControllerTest, AnEmployeeStatusChangeReloadsTheEmployeeListWhateverTheAnswer)
{
    // The shared employee list reloads its first page from the server after every answer.
    server.reply("POST", "garage_shop_employee_list", FakeReply::json(R"({"status":1,"data":[]})"));
    // Counts every list request since the start of the test, so the cases below compare with the
    // count taken just before their own call.
    const auto reloads = [&] { return int(server.requestsTo("garage_shop_employee_list").size()); };
    // The list controller has to be registered first. The status change does not create one, as
    // the last part of this test shows.
    CustomListController* lists = CustomListController::findOrCreate();
    // A reload still running is shared by the next one, which then sends nothing of its own.
    const auto reloadDone = [&] { return !lists->isEmployeeLoading.peek(); };

    server.reply("POST", "employee_status_update", FakeReply::json(R"({"status":1,"employee":{"id":3,"employee_status":"inactive"}})"));
    run(controller.statusUpdateEmployee(3, "inactive"));
    EXPECT_EQ(bodyTo("employee_status_update"), (ordered_json{{"employee_id", 3}, {"status", "inactive"}}));
    ASSERT_EQ(controller.employeeStatusList.peek().size(), 1);
    EXPECT_EQ(controller.employeeStatusList.peek()[0].employeeStatus, "inactive");
    // Waits for the request and for the end of the load. Going on after the request alone would
    // let the next reload join this one, and its count would not rise.
    ASSERT_TRUE(waitUntil([&] { return reloads() == 1 && reloadDone(); }));
    EXPECT_TRUE(toasts.toasts.empty());

    // The first failing reply carries an employee marked active, although its status is 0. It must
    // not replace the inactive one kept from the success before.
    const struct {
        const char* what;
        FakeReply reply;
        const char* toast;
    } failures[] = {
        {"status 0", FakeReply::json(R"({"status":0,"employee":{"id":3,"employee_status":"active"}})"), "error: Something went wrong. Please try again."},
        {"status 0 with words", FakeReply::json(R"({"status":0,"message":"Owner cannot be blocked"})"), "error: Owner cannot be blocked"},
        {"HTTP 500", FakeReply::json("{}", 500), "error: Something went wrong. Please try again."},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.what);
        toasts.toasts.clear();
        const int before = reloads();
        server.reply("POST", "employee_status_update", c.reply);
        run(controller.statusUpdateEmployee(3, "active"));
        EXPECT_EQ(shownToasts(), (std::vector<std::string>{c.toast}));
        EXPECT_EQ(controller.employeeStatusList.peek()[0].employeeStatus, "inactive") << "the last change stays";
        // The reload is also due after a refusal or an HTTP error, so the list shows the server's
        // state again and not the change that failed.
        EXPECT_TRUE(waitUntil([&] { return reloads() == before + 1 && reloadDone(); }));
    }

    // With the list controller gone, the change itself still goes through and the missing reload
    // is only logged.
    bx::remove<CustomListController>({}, true);
    server.reply("POST", "employee_status_update", FakeReply::json(R"({"status":1})"));
    run(controller.statusUpdateEmployee(3, "active"));
    EXPECT_EQ(linesWith("Error updating employee status: CustomListController is not registered").size(), 1);
    // A success replaces the kept change even when it brings no employee, so the list becomes
    // empty. A failure leaves it as it was.
    EXPECT_TRUE(controller.employeeStatusList.peek().isEmpty()) << "a success without an employee leaves none";
}

// ---- lifetime ----

TEST_F(CustomAddUpdateControllerTest, AChangeStillRunningWhenItsControllerIsRemovedEndsWithoutTouchingIt)
{
    // The held reply has status 0, which would show an error toast if the assignment went on after
    // its controller was removed. An empty toast list at the end is therefore the proof that it
    // did not.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", kAssign, FakeReply::json(R"({"status":0})").heldBy(gate));
    // This test uses a registered controller and not the fixture's own member, because the
    // clean-up works on the registry. The pointer must not be used after that clean-up.
    auto* registered = CustomAddUpdateController::findOrCreate(true);
    // Started detached, because run() would wait for the held reply and the controller could not
    // be removed in between.
    bx::startDetached(registered->assignEmployee("41", "3", std::nullopt), "assign");
    // The request has to be on its way before the removal, otherwise there would be nothing to
    // abort.
    ASSERT_TRUE(waitUntil([&] { return sentTo(kAssign) == 1; }));
    bx::Registry::instance().removeSessionScoped();
    EXPECT_FALSE(bx::isRegistered<CustomAddUpdateController>()) << "the session clean-up removes it, permanent or not";
    EXPECT_TRUE(server.waitForClosedByClient(1)) << "its request is aborted";
    // The gate opens only after the removal, so the reply is too late for the controller. Running
    // the deferred deletes and then settling gives a leftover continuation the chance to show
    // itself before the toasts are checked.
    gate->open();
    flushDeletes();
    settle();
    EXPECT_TRUE(toasts.toasts.empty());
}

} // namespace
