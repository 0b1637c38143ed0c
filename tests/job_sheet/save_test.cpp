// Creating and updating a job card: what each reply leads to, one save at a time, the payments
// and status changes after an update, and the way back on a narrow window.

#include "tests/job_sheet/job_sheet_test_support.h"

#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/route.h"

#include <QLabel>

using namespace job_sheet_test;
using bx::test::FakeReply;
using feature_test::error;
using feature_test::success;

namespace {

// Runs whole saves against the fake server and checks what each reply leaves behind: the returned
// bool, the toasts or recorded messages, the form, the edit state and the requests that follow.
// Saves with a draft tag work from an almost empty form, while the tests of a user's save first
// fill it with fillGarageForm or fillShopForm so that it passes the checks. A test registers a
// reply before the save it answers, and uses replyOnce where the next save needs a different one.
// Messages collects what the callbacks from recording() receive, in order.
struct Messages {
    std::vector<std::pair<QString, QWidget*>> success, errors;
};

// Scripts the requests that can follow a save, the dashboard refresh and the payments, and leaves
// the create and update replies to each test.
class SaveTest : public JobSheetTest {
protected:
    void SetUp() override
    {
        JobSheetTest::SetUp();
        server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1})"));
        // The id 91 returns in the payment tests: after an accepted payment the controller has to
        // hold it as the id of that entry.
        server.reply("POST", "garage_shop_jobcard_payment_add", FakeReply::json(R"({"status":1,"message":"Added","payment_id":91})"));
        server.reply("POST", "garage_shop_jobcard_payment_update", FakeReply::json(R"({"status":1,"message":""})"));
    }
    void TearDown() override
    {
        // The window goes first, then the routes it navigates by, then the base fixture. Resetting
        // it here also covers a test that a failed ASSERT ended early.
        host.reset();
        bx::Navigation::clearRoutes();
        JobSheetTest::TearDown();
    }

    // A garage form that passes its checks.
    void fillGarageForm(GenericJobsheetController* c)
    {
        c->selectedVehicle().set(vehicle(5, {vehicleCustomer(3, "Asha")}));
        c->meterReadingController->setText(QStringLiteral("12000"));
        c->serviceSelectionController->selectedServices.set({service(1, 1000)});
        c->remarkController->setText(QStringLiteral("brakes"));
    }

    // A shop of a vehicle trade whose form passes its checks.
    void fillShopForm(GenericJobsheetController* c)
    {
        c->coreBusiness.set(QStringLiteral("TYRE SHOP"));
        c->selectedVehicle().set(vehicle(5, {vehicleCustomer(3, "Asha")}));
        // A complaint is enough for the shop's selection rule here, where the garage form above
        // picks a service.
        c->serviceSelectionController->selectedComplaints.set({ComplainListComplaints{.id = 2, .name = QStringLiteral("Puncture")}});
        c->remarkController->setText(QStringLiteral("tyres"));
    }

    // The callbacks keep a reference to messages, so it must stay alive as long as a save can
    // still report through them.
    GenericJobsheetOptions recording(Messages& messages)
    {
        return {.onErrorMessage = [&messages](const QString& m, QWidget* w) { messages.errors.emplace_back(m, w); },
                .onSuccessMessage = [&messages](const QString& m, QWidget* w) { messages.success.emplace_back(m, w); }};
    }

    // The draft tag lets the update run without the form checks. The id is handed on exactly as
    // given, so a test can also pass blanks.
    bool draftUpdate(GenericJobsheetController* c, const char* id = "77")
    {
        return bx::test::run(c->editJobSheet({}, QString(), QString::fromLatin1(id), std::nullopt, {}, {.draftTag = QStringLiteral("draft")}));
    }

    // Bodies of the added payments in the order they reached the server. Changes to an existing
    // payment go to another endpoint and do not show up here.
    std::vector<ordered_json> payments() const
    {
        std::vector<ordered_json> bodies;
        for (const auto& r : server.requestsTo("/api/garage_shop_jobcard_payment_add"))
            bodies.push_back(r.json());
        return bodies;
    }

    // Owned by the fixture rather than by a test, so TearDown can destroy it before the routes are
    // cleared.
    std::unique_ptr<feature_test::ScreenHost> host;
};

} // namespace

TEST_F(SaveTest, ADraftCreateOfAGarageCardEntersEditModeQuietly)
{
    // The id in this reply is what moves the form into edit mode: the number 57 becomes
    // selectedJobsheetId as text.
    server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1,"garage_jobsheet":{"id":57}})"));
    // A home that has had its first load: only the save's refresh reaches the server.
    auto* home = new GarageEmpHomeController;
    home->isInitialized = true;
    bx::put(home);
    Messages messages;
    GenericJobsheetController* c = engine("garage", recording(messages));
    // No vehicle, reading or service is set, so this form is far from complete; the save succeeds
    // because it is a draft.
    c->remarkController->setText(QStringLiteral("brakes"));

    EXPECT_TRUE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt, {}, {.draftTag = QStringLiteral("draft")})));
    EXPECT_EQ(c->selectedJobsheetId().peek(), QStringLiteral("57"));
    EXPECT_TRUE(c->isEditMode.peek());
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("brakes")) << "a draft resets nothing";
    EXPECT_TRUE(messages.success.empty());
    EXPECT_TRUE(toasts.toasts.empty());
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_FALSE(linesWith(QStringLiteral("updated selectedJobsheetId: 57 and set isEditMode: true")).isEmpty());
    EXPECT_EQ(sent("garage_shop_dashboard_overview"), 1u) << "the home refreshes";
}

TEST_F(SaveTest, AUserCreateResetsTheFormAndANarrowWindowGoesBackToTheFirstScreen)
{
    // The reply has neither message nor id. The success text therefore has to be the built-in
    // Jobsheet Created.
    server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1})"));
    // Both home routes exist, so ending on /shop shows that the login's own home was chosen and
    // not simply the one available.
    bx::Navigation::addRoute(bx::Route{QStringLiteral("/shop"), [](const bx::RouteSettings&) { return new QLabel(QStringLiteral("home")); }});
    bx::Navigation::addRoute(bx::Route{QStringLiteral("/garage"), [](const bx::RouteSettings&) { return new QLabel(QStringLiteral("home")); }});
    // The width limit is 760: at 600 the save must leave the form for the home screen, at 1280 the
    // form stays open on /jobcard.
    for (const int width : {600, 1280}) {
        SCOPED_TRACE(width);
        host = std::make_unique<feature_test::ScreenHost>(QSize(width, 760));
        host->push([] { return new QLabel(QStringLiteral("form")); }, QStringLiteral("/jobcard"));
        Messages messages;
        GenericJobsheetController* c = engine("shop", recording(messages));
        fillShopForm(c);

        // Without a draft tag the form checks run, hence the filled form. The context gives the
        // save the window in which to navigate.
        EXPECT_TRUE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt, {}, {.context = host.get()})));
        ASSERT_EQ(messages.success.size(), 1u);
        EXPECT_EQ(messages.success[0].first, QStringLiteral("Jobsheet Created"));
        EXPECT_TRUE(c->remarkController->text().isEmpty()) << "all fields reset";
        EXPECT_FALSE(c->isEditMode.peek()) << "a shop create keeps no id";
        // Lets queued events run first, so that the route read below is the one after the
        // navigation.
        QCoreApplication::processEvents();
        EXPECT_EQ(bx::Navigation::currentRoute(), width < 760 ? QStringLiteral("/shop") : QStringLiteral("/jobcard"));
        // Destroyed before the next round, because make_unique would otherwise build the second
        // window while the first still exists.
        host.reset();
    }
}

TEST_F(SaveTest, AFailedCreateKeepsTheFormAndSaysWhy)
{
    GenericJobsheetController* c = engine();
    // Filled once for four failing saves in a row. That works only because a failure leaves the
    // form as it was; a reset would make the next save stop at the form checks.
    fillGarageForm(c);
    // An HTTP error without a message is reported with the reason phrase of its status code, here
    // Internal Server Error.
    server.replyOnce("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":0})", 500));
    EXPECT_FALSE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt)));
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("brakes"));
    EXPECT_FALSE(c->isLoading.peek());

    // HTTP succeeds but the body's status is 0, so the server's own message is shown unchanged.
    server.replyOnce("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":0,"message":"Vehicle is blocked"})"));
    EXPECT_FALSE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt)));

    // A success code with a body that is not JSON gives the general text, so no HTML reaches the
    // user.
    server.replyOnce("POST", "garage_shop_jobcard_create", FakeReply::text("<html>busy</html>", "text/html"));
    EXPECT_FALSE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt)));

    server.replyOnce("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":"1"})"));
    EXPECT_FALSE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt))) << "a status that is no number is no success";

    // Compares the whole list, so each failed save must give exactly one toast and in this order.
    EXPECT_EQ(toasts.toasts, (std::vector<feature_test::Toast>{error("Jobsheet creation failed: Internal Server Error"), error("Vehicle is blocked"),
                                                               error("Something went wrong. Please try again."),
                                                               error("Something went wrong. Please try again.")}));
    EXPECT_FALSE(c->isEditMode.peek());
}

TEST_F(SaveTest, AnUpdateNeedsItsIdAndADraftUpdateOfAShopCardReportsItsOutcome)
{
    GenericJobsheetController* c = engine("shop");
    // An id made of blanks counts as none: the save is refused with a toast before a request goes
    // out.
    EXPECT_FALSE(draftUpdate(c, "  "));
    EXPECT_EQ(sent("garage_shop_jobcard_update"), 0u);

    // Unlike the quiet garage draft create, a shop's draft update reports back. A reply without a
    // message gives the built-in text, and one with a message, as in the next save, is shown as
    // sent.
    server.replyOnce("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1})"));
    EXPECT_TRUE(draftUpdate(c));
    server.replyOnce("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1,"message":"Card 77 saved"})"));
    EXPECT_TRUE(draftUpdate(c));
    server.replyOnce("POST", "garage_shop_jobcard_update", FakeReply::json("{}", 503));
    EXPECT_FALSE(draftUpdate(c));
    EXPECT_EQ(toasts.toasts, (std::vector<feature_test::Toast>{error("Job Sheet ID is required to update the job sheet."), success("Jobsheet Updated"),
                                                               success("Card 77 saved"), error("Jobsheet update failed: Service Unavailable")}));
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(SaveTest, OneSaveAtATime)
{
    // Holds back the reply so that the first save is still waiting while two more are tried.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1})").heldBy(gate));
    GenericJobsheetController* c = engine();
    fillGarageForm(c);
    bool first = false;
    // The coroutine takes its inputs as parameters, not captures. Parameters are copied into the
    // coroutine frame, while captures live in the lambda object, which is gone once this statement
    // ends. The flag it points to must outlive the task.
    bx::startDetached([](GenericJobsheetController* c, bool* done) -> QCoro::Task<void> {
        *done = co_await c->editJobSheet({}, QString(), QStringLiteral("77"), std::nullopt);
    }(c, &first), QStringLiteral("first save"));
    // The other saves may start only when the first is known to be under way, which its request at
    // the server proves.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(c->isLoading.peek());
    // A draft gets no way round the lock, and neither does a create while an update is running.
    EXPECT_FALSE(bx::test::run(c->editJobSheet({}, QString(), QStringLiteral("77"), std::nullopt, {}, {.draftTag = QStringLiteral("draft")})));
    EXPECT_FALSE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt)));
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return first; }));
    // The refused saves are dropped, not queued: after the first has finished there is still one
    // update and no create.
    EXPECT_EQ(sent("garage_shop_jobcard_update"), 1u);
    EXPECT_EQ(sent("garage_shop_jobcard_create"), 0u);
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(SaveTest, ASaveTheServerNeverAnswersTimesOutAndTheNextPressSendsAgain)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // A one-time reply, so the second press further down is not held by the same gate.
    server.replyOnce("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1})").heldBy(gate));
    Messages messages;
    GenericJobsheetController* c = engine("garage", recording(messages));
    fillGarageForm(c);
    // An optional tells three states apart: still running, failed and saved. A plain bool would
    // look the same for the first two.
    std::optional<bool> first;
    bx::startDetached([](GenericJobsheetController* c, std::optional<bool>* done) -> QCoro::Task<void> {
        *done = co_await c->addJobSheet({}, QString(), std::nullopt);
    }(c, &first), QStringLiteral("held save"));
    ASSERT_TRUE(server.waitForRequests(1));
    // The clock is moved only once the upload is waiting for its answer, so that the whole advance
    // counts towards that wait.
    ASSERT_TRUE(bx::test::waitUntil([] { return ApiHelper::uploadsAwaitingAnswer() == 1; }));
    EXPECT_TRUE(c->isLoading.peek());

    // Multiplying before dividing matters in integer arithmetic, where 95 / 100 alone is 0. A
    // limit of 60000, for example, gives steps of 57000 and 3000.
    clock.clock.advance(ApiHelper::kRequestTimeoutMs * 95 / 100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(first.has_value()) << "not before 95 % of the limit";
    clock.clock.advance(ApiHelper::kRequestTimeoutMs * 5 / 100);
    ASSERT_TRUE(bx::test::waitUntil([&] { return first.has_value(); }));
    EXPECT_FALSE(*first);
    ASSERT_EQ(messages.errors.size(), 1u);
    // The save's "Error: " and the helper's exception, whose text form names it.
    EXPECT_TRUE(messages.errors[0].first.startsWith(QStringLiteral("Error: ")) && messages.errors[0].first.endsWith(QStringLiteral("Request Timed Out")))
        << messages.errors[0].first.toStdString();
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("brakes")) << "the form keeps what was typed";
    EXPECT_EQ(c->meterReadingController->text(), QStringLiteral("12000"));

    server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1,"garage_jobsheet":{"id":58}})"));
    EXPECT_TRUE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt)));
    EXPECT_EQ(sent("garage_shop_jobcard_create"), 2u) << "the second press sends a new request";
    // Releases the held reply at the end, so no request is left waiting while the fixture shuts
    // down.
    gate->open();
}

TEST_F(SaveTest, AGarageUpdatePostsThePaymentsItsStatusCalls)
{
    server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1})"));
    GenericJobsheetController* c = engine();
    // Written in lower case, yet id 8 must still reach the discount payment: the account name is
    // matched without regard to case.
    c->customerController->cashBankAccounts.set({CustomerListData{.id = 8, .username = QStringLiteral("discount")}});
    // Received payment, discount and advance are all filled in at once, so the status alone
    // decides which of them are posted.
    c->receivedPaymentAmountController.set(QStringLiteral("500"));
    c->receivedPaymentAccountName.set(QStringLiteral("Cash"));
    c->receivedPaymentAccountId.set(2);
    c->discountAmountController.set(QStringLiteral("20"));
    c->advancePaymentAmountController.set(QStringLiteral("300"));
    c->advancePaymentAccountName.set(QStringLiteral("Bank"));

    c->jobStatus.set(QStringLiteral("Delivered"));
    ASSERT_TRUE(draftUpdate(c));
    auto bodies = payments();
    // Delivered calls for the received payment and then the discount. The advance of 300 stays in
    // the form and is not posted.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]["payment_type"], "Received Payment");
    EXPECT_EQ(bodies[0]["payment_amount"], "500");
    EXPECT_EQ(bodies[0]["payment_by"], "Cash");
    EXPECT_EQ(bodies[0]["account_id"], "2");
    EXPECT_EQ(bodies[1]["payment_type"], "Discount");
    EXPECT_EQ(bodies[1]["discount_amount"], "20");
    EXPECT_EQ(bodies[1]["discount_account_id"], "8");
    // The discount has an amount key of its own, so it cannot be mistaken for money received.
    EXPECT_FALSE(bodies[1].contains("payment_amount"));
    EXPECT_EQ(c->receivedPaymentId.peek(), QStringLiteral("91"));

    // Without this, payments() would also return the two bodies of the first update.
    server.clearRequests();
    // Back at Created the choice is reversed: the advance goes out, while the 500 and the 20 are
    // still filled in but not posted.
    c->jobStatus.set(QStringLiteral("Created"));
    ASSERT_TRUE(draftUpdate(c));
    bodies = payments();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["payment_type"], "Advance Payment");
    EXPECT_EQ(bodies[0]["payment_amount"], "300");
    EXPECT_EQ(c->advancePaymentId.peek(), QStringLiteral("91"));
}

TEST_F(SaveTest, AShopUpdateUpdatesItsDiscountEntryAndPostsWholeAmounts)
{
    server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1})"));
    GenericJobsheetController* c = engine("shop");
    // Sent as 250: a whole amount loses its decimal part.
    c->advancePaymentAmountController.set(QStringLiteral("250.0"));
    c->advancePaymentAccountName.set(QStringLiteral("Cash"));
    c->discountAmountController.set(QStringLiteral("15"));
    // A known payment id turns the discount into a change of entry 64. Posting it as new would add
    // a second discount to the card.
    c->discountPaymentId.set(QStringLiteral("64"));
    ASSERT_TRUE(draftUpdate(c));
    const auto bodies = payments();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["payment_type"], "Advance Payment");
    EXPECT_EQ(bodies[0]["payment_amount"], "250");
    const auto updates = server.requestsTo("/api/garage_shop_jobcard_payment_update");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].json()["payment_id"], "64");
    EXPECT_EQ(updates[0].json()["discount_amount"], "15");
    EXPECT_EQ(updates[0].json()["payment_by"], "Discount");
}

TEST_F(SaveTest, APaymentTheServerRefusesIsNamedAndTheUpdateStaysSaved)
{
    server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1})"));
    // The replies are used in the order given: the received payment is refused with a message, the
    // discount meets a server error without one.
    server.replyOnce("POST", "garage_shop_jobcard_payment_add", FakeReply::json(R"({"status":0,"message":"Account closed"})"));
    server.replyOnce("POST", "garage_shop_jobcard_payment_add", FakeReply::json("{}", 500));
    GenericJobsheetController* c = engine();
    c->jobStatus.set(QStringLiteral("Ready"));
    c->receivedPaymentAmountController.set(QStringLiteral("500"));
    c->receivedPaymentAccountName.set(QStringLiteral("Cash"));
    c->discountAmountController.set(QStringLiteral("20"));
    // True despite both failures, because the card itself was saved before the payments were
    // tried.
    EXPECT_TRUE(draftUpdate(c));
    // Each toast names the payment concerned. The server's reason is added where there is one;
    // otherwise the user is asked to add the payment again.
    EXPECT_EQ(toasts.toasts, (std::vector<feature_test::Toast>{error("Received Payment was not saved: Account closed"),
                                                               error("Discount was not saved. Please add it again.")}));
    // No id is kept for a refused payment, so the form does not treat it as an existing entry.
    EXPECT_TRUE(c->receivedPaymentId.peek().isEmpty());
}

TEST_F(SaveTest, AnUpdateMovesTheStatusThroughTheCallback)
{
    server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1})"));
    std::vector<std::pair<QString, QString>> calls;
    // Records the call and returns a finished task, so a save that awaits the callback goes
    // straight on.
    GenericJobsheetOptions options{.onStatusUpdate = [&calls](QString id, QString status) {
        calls.emplace_back(id, status);
        return bx::finishedTask();
    }};
    // The stored flag carries the card id in its name. It is set up front so the test can see the
    // save remove it.
    const QString key = QStringLiteral("delivered_edited_77");
    bx::test::run(store().setBool(key, true));

    GenericJobsheetController* garage = engine("garage", options);
    garage->jobStatus.set(QStringLiteral("Delivered"));
    // With both requests set, the order counts: first Delivered, then Created. The last one stays
    // as the card's status, and both flags are cleared so the next save does not repeat them.
    garage->markDeliveredOnSave.set(true);
    garage->reopenDeliveredOnSave.set(true);
    ASSERT_TRUE(draftUpdate(garage));
    EXPECT_EQ(calls, (std::vector<std::pair<QString, QString>>{{"77", "Delivered"}, {"77", "Created"}}));
    EXPECT_EQ(garage->jobStatus.peek(), QStringLiteral("Created"));
    EXPECT_FALSE(garage->markDeliveredOnSave.peek());
    EXPECT_FALSE(garage->reopenDeliveredOnSave.peek());
    EXPECT_FALSE(store().containsKey(key));

    calls.clear();
    GenericJobsheetController* shop = engine("shop", options);
    shop->jobStatus.set(QStringLiteral("Ready"));
    shop->closeJobOnSave.set(true);
    ASSERT_TRUE(draftUpdate(shop));
    EXPECT_EQ(calls, (std::vector<std::pair<QString, QString>>{{"77", "Closed Job"}}));
    EXPECT_EQ(shop->jobStatus.peek(), QStringLiteral("Closed Job"));
    EXPECT_FALSE(shop->closeJobOnSave.peek());

    // Without a callback nothing carries out the change: the update still succeeds, the status
    // stays Ready and the close request remains set.
    GenericJobsheetController* without = engine("shop");
    without->jobStatus.set(QStringLiteral("Ready"));
    without->closeJobOnSave.set(true);
    ASSERT_TRUE(draftUpdate(without));
    EXPECT_EQ(without->jobStatus.peek(), QStringLiteral("Ready"));
    EXPECT_TRUE(without->closeJobOnSave.peek());
}
