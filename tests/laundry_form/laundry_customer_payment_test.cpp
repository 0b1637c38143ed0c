/*
 * Opens the customer page from a shown laundry form, closes it again and checks that the looked-up
 * customer reaches both the job sheet engine and its customer picker. The payment tests then press
 * a recorded payment's delete button, answer the confirm dialog and count the requests sent.
 * Replies are registered on the fake server before the action that needs them, state is set on the
 * engine, and the form is built around that engine. Results are read back from the engine, the
 * picker's text controllers or the server's request log.
 */
#include "tests/laundry_form/laundry_form_test_support.h"

#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/screen/customer/ui/customer_form.h"
#include "app/widget/screen/jobsheet/garage/generic/laundry_customer_selection_card.h"
#include "platform/navigation/navigation.h"

#include <QPushButton>

namespace laundry_test {
namespace {

FakeReply customers(const char* name)
{
    return FakeReply::json(ordered_json{{"status", 1},
                                        {"data", ordered_json::array({{{"id", 805}, {"username", name}, {"phoneno", "9876500001"},
                                                                       {"email", "asha@example.com"}}})},
                                        {"total_page", 1}}
                               .dump());
}

// Runs the customer action; `done` is set once it has answered.
void startAction(GenericJobsheetController* c, QWidget* context, std::optional<QString> id, std::optional<QString> query,
                 std::shared_ptr<bool> done)
{
    // The values go in as coroutine parameters, which are copied into the coroutine's frame;
    // lambda captures would die with the temporary closure at the end of this statement, while the
    // action is still waiting. A QPointer turns null if the engine or the form is deleted in the
    // meantime.
    bx::startDetached(
        [](QPointer<GenericJobsheetController> c, QPointer<QWidget> w, std::optional<QString> id, std::optional<QString> query,
           std::shared_ptr<bool> done) -> QCoro::Task<void> {
            co_await LaundryCustomerSelectionCard::openCustomerForm(c, w, id, query);
            *done = true;
        }(c, context, id, query, done),
        QStringLiteral("customer action"));
}

TEST_F(LaundryFormTest, AddingFromThePrefilledPhoneSelectsTheSavedCustomerOnceTheLookupAnswers)
{
    auto* c = laundryEngine();
    LaundryJobsheetForm* form = shownForm(c, 390);
    // SetUp answers customer_list with an empty list; this reply supplies the customer the lookup
    // has to find.
    server.reply("POST", "customer_list", customers("Asha Rao"));
    auto done = std::make_shared<bool>(false);
    startAction(c, form, std::nullopt, QStringLiteral("9876500001"), done);
    ASSERT_TRUE(bx::test::waitUntil([&] { return host->findChild<CustomerForm*>() != nullptr; }));
    settle();
    // The form's own lookup of the number it was opened with has answered.
    ASSERT_TRUE(bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
    // Counted once the opening lookup is over, so `before + 1` below stands for the single lookup
    // that follows the closing.
    const size_t before = sent("customer_list");
    // Nothing is typed or submitted: closing the page with true stands for a finished save.
    bx::Navigation::back(true);
    passUntil([&] { return *done; });
    ASSERT_TRUE(*done) << "form still shown: " << (host->visible<CustomerForm>(QString()) != nullptr) << ", lookups: " << sent("customer_list");
    EXPECT_EQ(sent("customer_list"), before + 1);
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    EXPECT_EQ(c->selectedCustomer.peek()->id, std::optional<qint64>(805));
    // The engine and its picker hold the customer separately, so both are checked, along with the
    // texts and success marks the user sees.
    CustomerSelectionController* picker = c->customerSelectionController;
    EXPECT_EQ(picker->selectedCustomer.peek()->id, std::optional<qint64>(805));
    EXPECT_EQ(picker->mobile->text(), QStringLiteral("9876500001"));
    EXPECT_EQ(picker->ownerName->text(), QStringLiteral("Asha Rao"));
    EXPECT_TRUE(picker->mobileSuccess.peek());
    EXPECT_TRUE(picker->ownerNameSuccess.peek());
}

TEST_F(LaundryFormTest, EditingTheChosenCustomerShowsTheNewNameAfterThePageCloses)
{
    auto* c = laundryEngine();
    CustomerListData chosen;
    chosen.id = 805;
    chosen.username = QStringLiteral("Asha");
    chosen.phoneno = QStringLiteral("9876500001");
    // The customer is put into the engine and the picker before the form is built, so the form
    // starts with him chosen.
    c->selectedCustomer.set(chosen);
    c->customerSelectionController->selectedCustomer.set(chosen);
    LaundryJobsheetForm* form = shownForm(c, 390);
    // The id stays 805 and just the name differs, so the new name can have come from this lookup
    // alone.
    server.reply("POST", "customer_list", customers("Asha Rao-Kulkarni"));
    auto done = std::make_shared<bool>(false);
    startAction(c, form, QStringLiteral("805"), std::nullopt, done);
    ASSERT_TRUE(bx::test::waitUntil([&] { return host->findChild<CustomerForm*>() != nullptr; }));
    settle();
    bx::Navigation::back(true);
    passUntil([&] { return *done; });
    ASSERT_TRUE(*done) << "form still shown: " << (host->visible<CustomerForm>(QString()) != nullptr) << ", lookups: " << sent("customer_list");
    EXPECT_EQ(c->selectedCustomer.peek()->username, std::optional<QString>(QStringLiteral("Asha Rao-Kulkarni")));
    EXPECT_EQ(c->customerSelectionController->ownerName->text(), QStringLiteral("Asha Rao-Kulkarni"));
}

TEST_F(LaundryFormTest, ARecordedPaymentsDeleteAsksAndSendsTheDeletion)
{
    server.reply("POST", "garage_shop_jobcard_payment_delete", FakeReply::json(R"({"status":1,"message":"Payment deleted"})"));
    server.reply("POST", "garage_shop_jobcard_list", FakeReply::json(R"({"status":1,"data":[{"id":800,"status":"In Process"}]})"));
    auto* c = laundryEngine();
    c->isEditMode.set(true);
    c->garmentItems.set({line(QStringLiteral("Shirt"), 3, QStringLiteral("40"))});
    c->jobListDetail().set({JobCardRecord{}});
    JobCardAdvancePayment paid;
    paid.id = 9;
    paid.paymentAmount = 100;
    paid.paymentType = QStringLiteral("Advance Payment");
    paid.paymentBy = QStringLiteral("Cash");
    c->advancePayments().set({paid});
    LaundryJobsheetFormArgs args;
    // The sheet id reaches the form through this observable; the deletion must carry the same 800.
    // The controller is left out because shownForm fills it in.
    args.observedJobSheetId = std::make_shared<bx::Rx<std::optional<QString>>>(QStringLiteral("800"));
    shownForm(c, 1280, args);
    auto* button = host->visible<QPushButton>(QStringLiteral("deletePaymentButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    settle();
    auto* dialog = host->visible<CustomLogoutDialog>(QStringLiteral("deletePaymentDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->confirmButton()->click();
    // The dialog must be gone before settle() waits for requests, otherwise the count could be
    // taken before the confirmation has run its course.
    ASSERT_TRUE(bx::test::waitUntil([&] { return host->visible<CustomLogoutDialog>(QStringLiteral("deletePaymentDialog")) == nullptr; }));
    settle();
    ASSERT_EQ(sent("garage_shop_jobcard_payment_delete"), 1u);
    const auto body = ordered_json::parse(server.requestsTo("/api/garage_shop_jobcard_payment_delete").back().body);
    // Both ids travel as JSON strings: the payment's integer 9 must arrive as "9", and a JSON
    // number 9 would not compare equal.
    EXPECT_EQ(body["jobsheet_id"], "800");
    EXPECT_EQ(body["payment_id"], "9");
}

TEST_F(LaundryFormTest, ALockedCardOffersNoPaymentDeletion)
{
    auto* c = laundryEngine();
    c->isEditMode.set(true);
    c->jobStatus.set(QStringLiteral("Closed Job"));
    c->garmentItems.set({line(QStringLiteral("Shirt"), 3, QStringLiteral("40"))});
    JobCardAdvancePayment paid;
    paid.id = 9;
    paid.paymentAmount = 100;
    c->advancePayments().set({paid});
    shownForm(c, 1280);
    // A locked card may hide the button or leave it without effect; either is accepted, as long as
    // no dialog opens and no deletion is sent.
    if (auto* button = host->visible<QPushButton>(QStringLiteral("deletePaymentButton"))) {
        button->click();
        settle();
    }
    EXPECT_EQ(host->visible<CustomLogoutDialog>(QStringLiteral("deletePaymentDialog")), nullptr);
    EXPECT_EQ(sent("garage_shop_jobcard_payment_delete"), 0u);
}

} // namespace
} // namespace laundry_test
