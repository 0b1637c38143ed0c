// A new engine's state, the kind of form it derives from the login and the core business,
// the lock rule and the status predicates, and each engine's own item picker.

#include "tests/job_sheet/job_sheet_test_support.h"

using namespace job_sheet_test;

TEST_F(JobSheetTest, ANewEngineStartsAsAnEmptyOpenCardDatedNow)
{
    // Set before the engine is made, because the card takes its date at the start.
    clock.clock.setNow(1'751'000'000'000);
    GenericJobsheetController* c = engine();
    ASSERT_TRUE(c->jobCardDate.peek().has_value());
    EXPECT_EQ(c->jobCardDate.peek()->toMSecsSinceEpoch(), 1'751'000'000'000);
    EXPECT_EQ(c->calculatedInvoiceType().peek(), QStringLiteral("GST"));
    for (bx::Rx<double>* total : {&c->totalTaxableAmount(), &c->totalSgstAmount(), &c->totalCgstAmount(), &c->totalIgstAmount(),
                                  &c->totalAmountWithTax(), &c->finalTotalAmount(), &c->roundOffAmount})
        EXPECT_EQ(total->peek(), 0.0);
    // The date is already filled in, so its field starts as valid.
    EXPECT_TRUE(c->jobCardDateSuccess.peek());
    EXPECT_FALSE(c->shouldDisableFields().peek());
    EXPECT_FALSE(c->isEditMode.peek());
}

TEST_F(JobSheetTest, TheKindOfFormFollowsTheLoginTypeAndTheCoreBusiness)
{
    // One engine serves the whole table: the predicates follow the observables, so setting those
    // is enough and no role has to be stored.
    GenericJobsheetController* none = engine("");
    EXPECT_FALSE(none->isShopUserSync());
    EXPECT_FALSE(none->isGarageUserSync());
    EXPECT_TRUE(none->isCoreBusinessGarageFlow()) << "no login type known: the form is garage-like";
    EXPECT_FALSE(none->isCoreBusinessLaundryFlow());
    EXPECT_FALSE(none->isCoreBusinessProductFlow());

    // Blanks around the text and letter case do not matter, and the employee logins count like
    // their owners. A garage login gives the garage flow whatever the core business, even LAUNDRY;
    // a shop login needs a matching one, so "ELECTRIC SHOP & SERVICE" and an empty text turn on no
    // flow.
    const struct {
        const char* loginType;
        const char* coreBusiness;
        bool shop, garage, garageFlow, laundry, product;
    } cases[] = {
        {"Shop_Employee", "", true, false, false, false, false},
        {"shop", " laundry ", true, false, false, true, false},
        {"shop", "ELECTRIC SHOP & SERVICE", true, false, false, false, false},
        {"shop", "Tyre Shop", true, false, true, false, false},
        {"shop", "mobile repair shop", true, false, false, false, true},
        {"garage", "LAUNDRY", false, true, true, false, false},
        {"GARAGE_EMPLOYEE", "", false, true, true, false, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.loginType) + " / " + t.coreBusiness);
        none->loginType.set(QString::fromLatin1(t.loginType));
        none->coreBusiness.set(QString::fromLatin1(t.coreBusiness));
        EXPECT_EQ(none->isShopUserSync(), t.shop);
        EXPECT_EQ(none->isGarageUserSync(), t.garage);
        EXPECT_EQ(none->isCoreBusinessGarageFlow(), t.garageFlow);
        EXPECT_EQ(none->isCoreBusinessLaundryFlow(), t.laundry);
        EXPECT_EQ(none->isCoreBusinessProductFlow(), t.product);
    }

    // Before the observable copy arrives the cached value decides.
    none->loginType.set(QString());
    // The observable was just emptied and this writes the cached copy alone, so a true result
    // below can come from nowhere else.
    GenericJobsheetTestAccess(*none).setCachedLoginType(QStringLiteral("shop_employee"));
    EXPECT_TRUE(none->isShopUserSync());
}

TEST_F(JobSheetTest, ADeliveredGarageCardIsLockedUntilItIsReopened)
{
    GenericJobsheetController* garage = engine("garage");
    garage->jobStatus.set(QStringLiteral("DELIVERED"));
    // Read straight after the status changes, without turning the event loop, so the lock must
    // follow its inputs at once.
    EXPECT_TRUE(garage->shouldDisableFields().peek());
    garage->reopenDeliveredOnSave.set(true);
    EXPECT_FALSE(garage->shouldDisableFields().peek()) << "reopening unlocks at once";
    // Taken back first; otherwise the flag itself would keep the card unlocked and hide what
    // "Closed Job" does.
    garage->reopenDeliveredOnSave.set(false);
    garage->jobStatus.set(QStringLiteral("Closed Job"));
    EXPECT_FALSE(garage->shouldDisableFields().peek()) << "only Delivered locks a garage card";

    // A shop has the opposite rule: "Closed Job" locks and "Delivered" does not, with a flag of
    // its own to unlock.
    GenericJobsheetController* shop = engine("shop");
    shop->jobStatus.set(QStringLiteral("Delivered"));
    EXPECT_FALSE(shop->shouldDisableFields().peek());
    shop->jobStatus.set(QStringLiteral("Closed Job"));
    EXPECT_TRUE(shop->shouldDisableFields().peek());
    shop->reworkClosedJobOnSave.set(true);
    EXPECT_FALSE(shop->shouldDisableFields().peek());
}

TEST_F(JobSheetTest, StatusPredicatesIgnoreLetterCase)
{
    GenericJobsheetController* c = engine();
    // Three texts count as ready: the pickup text, "job done" and "ready". The two ready
    // predicates must agree on each row.
    const struct {
        const char* status;
        bool ready, delivered, closed;
    } cases[] = {{"Awaiting Customer Pickup", true, false, false}, {"In Progress", false, false, false}, {"job done", true, false, false},
                 {"READY", true, false, false},                    {"delivered", false, true, false},    {"Closed Job", false, false, true}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.status);
        c->jobStatus.set(QString::fromLatin1(t.status));
        EXPECT_EQ(c->isReadyStatus(), t.ready);
        EXPECT_EQ(c->isReadyForDeliveryStatusShop(), t.ready);
        EXPECT_EQ(c->isDeliveredStatus(), t.delivered);
        EXPECT_EQ(c->isCloseJobStatus(), t.closed);
    }
}

TEST_F(JobSheetTest, EachEngineHasItsOwnItemPicker)
{
    GenericJobsheetController* first = engine();
    GenericJobsheetController* second = engine();
    // Stops the test if both engines share a picker, as the checks below would then say nothing.
    ASSERT_NE(first->serviceSelectionController, second->serviceSelectionController);
    first->serviceSelectionController->selectedServices.set({service(7, 100)});
    EXPECT_EQ(first->serviceSelectionController->selectedServices.peek().size(), 1);
    EXPECT_TRUE(second->serviceSelectionController->selectedServices.peek().isEmpty());
    // A selection made in the shared lists through one engine is therefore seen by the others.
    EXPECT_EQ(first->customListController, second->customListController) << "the lookup lists are shared";
}

TEST_F(JobSheetTest, ClosingMarksTheEngineDisposedAndEmptiesTheCustomerForm)
{
    GenericJobsheetController* c = engine("shop");
    c->mobile().setText(QStringLiteral("9876543210"));
    // Called directly, without removing the engine from the registry, so its fields can still be
    // read afterwards.
    c->onClose();
    EXPECT_TRUE(c->mobile().text().isEmpty());
    // The text is matched word for word, so rewording the message in the engine breaks this check.
    EXPECT_FALSE(linesWith(QStringLiteral("GenericJobsheetController.onClose() called, setting _isDisposed to true")).isEmpty());
    // A closed engine leaves the received amount alone when the payment status changes.
    c->receivedPaymentAmountController.set(QStringLiteral("300"));
    c->paymentReceiveOrPending().set(QStringLiteral("pending"));
    EXPECT_EQ(c->receivedPaymentAmountController.peek(), QStringLiteral("300"));
}
