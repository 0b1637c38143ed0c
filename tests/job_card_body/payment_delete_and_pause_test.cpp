// Deleting a recorded payment from the bill card, and the page's draft when the application
// is paused, its resume and its teardown.

#include "tests/job_card_page/job_card_page_test_support.h"

#include "app/web/web_shortcut_helper.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QPushButton>

using namespace job_card_page_test;

namespace {

// Each deletion is judged by the requests the fake server received as well as by the dialog. The
// card of withPayment() has no id in its record, so a test that wants the request to go out sets
// the page's selectedJobSheetId itself.
class PaymentDeleteTest : public JobCardPageTest {
protected:
    // A loaded card (its record without an id) with one recorded advance, payment 9.
    void withPayment(GenericJobsheetController* c)
    {
        fillGarageCard(c);
        c->isEditMode.set(true);
        c->jobListDetail().set({JobCardRecord{}});
        JobCardAdvancePayment paid;
        paid.id = 9;
        paid.paymentAmount = 300;
        paid.paymentType = QStringLiteral("Advance Payment");
        paid.paymentBy = QStringLiteral("Cash");
        c->advancePayments().set({paid});
        settle();
    }
    CustomLogoutDialog* deleteDialog() const { return host->visible<CustomLogoutDialog>("deletePaymentDialog"); }
    void askToDelete()
    {
        auto* button = host->visible<QPushButton>("deletePaymentButton");
        // This ends only the helper, so callers check deleteDialog() again before they use it.
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
    }
    size_t reloads() const { return sent("garage_shop_jobcard_list"); }
};

TEST_F(PaymentDeleteTest, WithoutAnyCardIdTheDialogReportsItClosesAndSendsNothing)
{
    auto* c = engine("garage");
    open(c);
    withPayment(c);
    askToDelete();
    ASSERT_NE(deleteDialog(), nullptr);
    // Neither the record nor the page has a card id here, so confirming has to end in the toast
    // before a request is made.
    deleteDialog()->confirmButton()->click();
    settle();
    EXPECT_EQ(deleteDialog(), nullptr);
    const auto toast = host->toast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text, QStringLiteral("Jobsheet ID not found"));
    EXPECT_EQ(sent("garage_shop_jobcard_payment_delete"), 0u);
}

TEST_F(PaymentDeleteTest, ADeletionSendsOnceThenReloadsTheCardARefusalDoesNotReload)
{
    server.reply("POST", "garage_shop_jobcard_list", FakeReply::json(R"({"status":1,"data":[{"id":57,"status":"In Process"}]})"));
    // The gate holds back the reply, so the first deletion is certain to be still running when the
    // second click arrives.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "garage_shop_jobcard_payment_delete", FakeReply::json(R"({"status":1,"message":"Payment deleted"})").heldBy(gate));
    auto* c = engine("garage");
    open(c);
    withPayment(c);
    page->selectedJobSheetId->set(QStringLiteral("57"));
    settle();
    askToDelete();
    ASSERT_NE(deleteDialog(), nullptr);
    deleteDialog()->confirmButton()->click();
    deleteDialog()->confirmButton()->click(); // while the first runs
    ASSERT_TRUE(server.waitForRequests(1));
    settle();
    // Counted while the gate is still closed: the second click must not have sent a request of its
    // own.
    EXPECT_EQ(sent("garage_shop_jobcard_payment_delete"), 1u);
    gate->open();
    // Both conditions are needed, because the dialog may be gone while the reload is still under
    // way; the counts below are final only when nothing is in flight.
    ASSERT_TRUE(bx::test::waitUntil([&] { return deleteDialog() == nullptr && ApiHelper::requestsInFlight() == 0; }));
    settle();
    const ordered_json body = lastBody("garage_shop_jobcard_payment_delete");
    // The card id can only come from the page's selection, as the record has none. Both ids go out
    // as strings, "57" and "9".
    EXPECT_EQ(body["jobsheet_id"], "57");
    EXPECT_EQ(body["payment_id"], "9");
    ASSERT_EQ(reloads(), 1u);
    EXPECT_EQ(lastBody("garage_shop_jobcard_list")["jobsheet_id"], "57");

    // Refused: the dialog closes and the card is not loaded again.
    server.reply("POST", "garage_shop_jobcard_payment_delete", FakeReply::json(R"({"status":0,"message":"Payment not found."})"));
    // The reload has brought in the server's card, so the recorded payment is put back to have
    // something to delete.
    withPayment(c);
    pass(200); // one dialog at a time: none within 100 ms after the last closed
    askToDelete();
    ASSERT_NE(deleteDialog(), nullptr);
    deleteDialog()->confirmButton()->click();
    ASSERT_TRUE(bx::test::waitUntil([&] { return deleteDialog() == nullptr && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(sent("garage_shop_jobcard_payment_delete"), 2u);
    // The count is still that of the first deletion: a reply with status 0 closes the dialog but
    // asks for no new list.
    EXPECT_EQ(reloads(), 1u);
}

TEST_F(PaymentDeleteTest, CancelSendsNothingAndALockedCardOffersNoDeletion)
{
    auto* c = engine("garage");
    open(c);
    withPayment(c);
    page->selectedJobSheetId->set(QStringLiteral("57"));
    settle();
    askToDelete();
    ASSERT_NE(deleteDialog(), nullptr);
    deleteDialog()->cancelButton()->click();
    settle();
    EXPECT_EQ(deleteDialog(), nullptr);
    EXPECT_EQ(sent("garage_shop_jobcard_payment_delete"), 0u);

    c->jobStatus.set(QStringLiteral("Delivered"));
    settle();
    ASSERT_TRUE(c->shouldDisableFields().peek());
    // A locked card may hide the button or leave it without effect; both are accepted as long as
    // no dialog opens and nothing is sent.
    if (auto* button = host->visible<QPushButton>("deletePaymentButton")) {
        button->click();
        settle();
    }
    EXPECT_EQ(deleteDialog(), nullptr);
    EXPECT_EQ(sent("garage_shop_jobcard_payment_delete"), 0u);
}

TEST_F(PaymentDeleteTest, AnEmployeeWithoutTheEditRightIsRefusedBeforeAnything)
{
    server.reply("POST", "employee_permission_list", FakeReply::json(rights({"VIEW JOB CARD"})));
    auto* c = engine("garage_employee");
    open(c);
    withPayment(c);
    page->selectedJobSheetId->set(QStringLiteral("57"));
    settle();
    // The method is called directly and not through the button, so the refusal has to come from
    // the method itself.
    bx::test::run(form()->_showDeleteDialog(QStringLiteral("9")));
    settle();
    EXPECT_EQ(deleteDialog(), nullptr);
    const auto toast = host->toast();
    ASSERT_TRUE(toast);
    EXPECT_NE(toast->text.indexOf(QStringLiteral("permission")), -1) << toast->text.toStdString();
    EXPECT_EQ(sent("garage_shop_jobcard_payment_delete"), 0u);
}

// ---- pause, resume and teardown ----

class PauseTest : public JobCardPageTest {
protected:
    void pause() { bx::AppLifecycle::instance().report(bx::AppLifecycleState::Paused); settle(); }
    void resume() { bx::AppLifecycle::instance().report(bx::AppLifecycleState::Resumed); settle(); }
    void SetUp() override
    {
        JobCardPageTest::SetUp();
        // The lifecycle object is shared by the whole process, so each test starts from Resumed
        // and TearDown returns to it; a test that ended paused would pass its state on to the
        // next.
        bx::AppLifecycle::instance().report(bx::AppLifecycleState::Resumed);
    }
    void TearDown() override
    {
        bx::AppLifecycle::instance().report(bx::AppLifecycleState::Resumed);
        JobCardPageTest::TearDown();
    }
    void waitForSaves()
    {
        // The request can be over before the page has finished its own save, so the saving flag
        // has to fall as well.
        ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0 && !page->controller()->isSavingDraft.peek(); }));
    }
};

TEST_F(PauseTest, APauseSavesANewChangedCardAsADraftOnceWithinFiveSeconds)
{
    auto* c = engine("garage");
    open(c);
    fillGarageCard(c);
    pause();
    ASSERT_TRUE(server.waitForRequests(1));
    waitForSaves();
    ASSERT_EQ(sent("garage_shop_jobcard_create"), 1u);
    EXPECT_EQ(field(server.requestsTo("/api/garage_shop_jobcard_create").back(), "draft_tag"), "draft");
    EXPECT_EQ(dialog(), nullptr);

    // Within 5 s a second pause saves nothing, even with a change; a focus change never does.
    resume();
    // The changed remark gives the second pause something to save, so only the five-second limit
    // can hold it back.
    c->remarkController->setText(QStringLiteral("brakes and clutch"));
    pass(1000);
    pause();
    waitForSaves();
    EXPECT_EQ(saves(), 1u);
    resume();
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // The signals of a mere focus change are emitted by hand; they must not be taken for a pause.
    emit app->applicationStateChanged(Qt::ApplicationInactive);
    emit app->applicationStateChanged(Qt::ApplicationActive);
    // Six seconds lead past the five-second limit, so a save that was only put off would be
    // counted too.
    pass(6000);
    EXPECT_EQ(saves(), 1u);
}

TEST_F(PauseTest, APauseSavesNothingWhilePickingOnADeliveredCardWithoutVehicleOrOnALiveCard)
{
    auto* c = engine("garage");
    open(c);
    fillGarageCard(c);
    c->isTakingPhoto.set(true);
    pause();
    resume();
    // Each condition is undone before the next one is set, so every pause is held back by one
    // reason alone. The zero is checked once, after the last of them.
    c->isTakingPhoto.set(false);

    c->jobStatus.set(QStringLiteral("Delivered"));
    pause();
    resume();
    c->jobStatus.set(QString());

    c->selectedVehicle().set(std::nullopt);
    pause();
    resume();
    fillGarageCard(c);

    // A saved card that is no draft keeps its edits in the form.
    c->isEditMode.set(true);
    // An id together with an empty draft tag makes this a live card; its changed remark must stay
    // in the form and not be sent.
    JobCardRecord live;
    live.id = 9;
    live.draftTag = QString();
    c->jobListDetail().set({live});
    c->selectedJobsheetId().set(QStringLiteral("9"));
    c->remarkController->setText(QStringLiteral("changed"));
    pause();
    settle();
    EXPECT_EQ(saves(), 0u);
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("changed"));

    // The same card loaded as a draft is saved.
    resume();
    // Only the tag differs from the pause before. The card already has an id, so the draft goes
    // out as an update and not as a new card.
    live.draftTag = QStringLiteral("draft");
    c->jobListDetail().set({live});
    pause();
    ASSERT_TRUE(bx::test::waitUntil([&] { return saves() == 1u; }));
    waitForSaves();
    EXPECT_EQ(sent("garage_shop_jobcard_update"), 1u);
}

TEST_F(PauseTest, AResumeReadsTheLoginTypeAgainAndAfterTeardownAPauseSavesNothing)
{
    auto* c = engine("garage");
    open(c);
    ASSERT_EQ(c->loginType.peek(), QStringLiteral("garage"));
    EXPECT_EQ(host->visible<QWidget>(QStringLiteral("customerSection")), nullptr);
    pause();
    // The role changes while the application is paused, so the page can learn of it only when the
    // resume reads the login again.
    setRole("shop");
    resume();
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->loginType.peek() == QStringLiteral("shop"); }));
    settle();
    EXPECT_NE(host->visible<QWidget>(QStringLiteral("customerSection")), nullptr) << "the page is built for the new login";
    setRole("garage");
    resume();

    // Torn down: no shortcuts and no draft on a pause.
    c->loginType.set(QStringLiteral("garage"));
    // The card is filled so that a pause would have a draft to save; without it the zero at the
    // end would prove nothing about dispose().
    fillGarageCard(c);
    ASSERT_TRUE(WebShortcutHelper::instance().isRegistered(page));
    page->dispose();
    EXPECT_FALSE(WebShortcutHelper::instance().isRegistered(page));
    pause();
    EXPECT_EQ(saves(), 0u);
}

} // namespace
