// GST per line, the totals and their publication after the current step, the round-off and
// final total, the amounts paid and due, and the payment helpers.

#include "tests/job_sheet/job_sheet_test_support.h"

using namespace job_sheet_test;
using bx::test::FakeReply;

namespace {

// Compares the amounts of one line in the order taxable, CGST, SGST, IGST, total. The percentages
// are left to the caller, and a mismatch does not stop the test, so all differing amounts are
// reported together.
void expectGst(const JobsheetItemGst& gst, double taxable, double cgst, double sgst, double igst, double total)
{
    EXPECT_DOUBLE_EQ(gst.taxable_amount, taxable);
    EXPECT_DOUBLE_EQ(gst.cgst_amount, cgst);
    EXPECT_DOUBLE_EQ(gst.sgst_amount, sgst);
    EXPECT_DOUBLE_EQ(gst.igst_amount, igst);
    EXPECT_DOUBLE_EQ(gst.total_amount, total);
}

} // namespace

// Drives the per-line calculation directly, without the picker or the published totals. The
// customer's state decides between a CGST and SGST split and a single IGST amount, and turning GST
// off overrides both.
TEST_F(JobSheetTest, EachLineIsTaxedAsGstOrIgstByTheCustomersState)
{
    gstOn();
    GenericJobsheetController* c = engine();
    GenericJobsheetTestAccess access(*c);
    c->selectedCustomer.set(customer(1, "gujarat"));

    // The flag false means the price excludes tax: 18% of 1000 is 180, halved into 90 and 90, for
    // a total of 1180.
    JobsheetItemGst gst = access.itemGst(QStringLiteral("18%"), false, 1000);
    expectGst(gst, 1000, 90, 90, 0, 1180);
    EXPECT_EQ(gst.cgst_percentage, 9);
    EXPECT_EQ(gst.sgst_percentage, 9);
    EXPECT_EQ(gst.igst_percentage, 0);
    EXPECT_EQ(gst.gst_tax, 18);

    // With tax included, the taxable part is worked back: 1180 / 1.18 = 1000, leaving 180 to
    // split. The rate is given without its percent sign here and must read the same.
    expectGst(access.itemGst(QStringLiteral("18"), true, 1180), 1000, 90, 90, 0, 1180);

    // Only the customer changes on the same controller, so the invoice type must be worked out
    // afresh and not kept from the first customer.
    c->selectedCustomer.set(customer(2, "Maharashtra"));
    EXPECT_EQ(c->calculatedInvoiceType().peek(), QStringLiteral("IGST"));
    gst = access.itemGst(QStringLiteral("18%"), false, 1000);
    expectGst(gst, 1000, 0, 0, 180, 1180);
    EXPECT_EQ(gst.igst_percentage, 18);
    EXPECT_EQ(gst.cgst_percentage, 0);

    // A rate that is unreadable, zero or blank means no tax, so the amount passes through
    // unchanged whether or not it is said to include tax.
    for (const char* rate : {"abc", "0", ""}) {
        SCOPED_TRACE(rate);
        expectGst(access.itemGst(QString::fromLatin1(rate), false, 1000), 1000, 0, 0, 0, 1000);
        expectGst(access.itemGst(QString::fromLatin1(rate), true, 1000), 1000, 0, 0, 0, 1000);
    }

    // The setting is switched under a live controller, and the next calculation must follow it. An
    // inclusive 1180 then stays 1180 as the taxable amount and is not divided by 1.18.
    gstOn(false);
    EXPECT_EQ(c->resolvedGstOption(), QStringLiteral("Without GST"));
    expectGst(access.itemGst(QStringLiteral("18"), true, 1180), 1180, 0, 0, 0, 1180);
    expectGst(access.itemGst(QStringLiteral("18"), false, 1180), 1180, 0, 0, 0, 1180);
}

TEST_F(JobSheetTest, TotalsAreSummedAtOnceAndPublishedAfterTheCurrentStep)
{
    gstOn();
    GenericJobsheetController* c = engine();
    c->selectedCustomer.set(customer(1));
    // Lets work queued by the customer change finish, so the totals seen next come from the lines.
    turnEventLoop();
    GenericServiceSelectionController& picker = *c->serviceSelectionController;
    // The arguments are id, price, rate and quantity. Quantities of 0 and -2 count as 1, so these
    // lines come to 1000, 100 and 50 before tax.
    picker.selectedServices.set({service(1, 500, "18", "2"), service(2, 100, "0", "0"), service(3, 50, "0", "-2")});
    picker.bumpRefresh();
    EXPECT_EQ(c->totalAmountWithTax().peek(), 0.0) << "the old totals in the step that changed the lines";
    turnEventLoop();
    // 500 x 2 at 18 % excluding GST, then 100 and 50 counted once each.
    EXPECT_DOUBLE_EQ(c->totalTaxableAmount().peek(), 1150);
    EXPECT_DOUBLE_EQ(c->totalCgstAmount().peek(), 90);
    EXPECT_DOUBLE_EQ(c->totalSgstAmount().peek(), 90);
    EXPECT_DOUBLE_EQ(c->totalAmountWithTax().peek(), 1330);
    EXPECT_DOUBLE_EQ(c->finalTotalAmount().peek(), 1330);
    EXPECT_EQ(c->totalsUpdatedAt.peek(), clock.clock.nowMs());

    // A typed price wins over the line's own; an AMC-covered service adds nothing.
    auto covered = service(4, 999, "18");
    covered.isAmcService = QStringLiteral("1");
    // Appending in place keeps the three earlier lines, so the next total shows the difference
    // made by the covered service and the typed price together.
    picker.selectedServices.update([&](auto& lines) { lines.append(covered); });
    picker.getPriceController(2, QString())->setText(QStringLiteral("200"));
    picker.bumpRefresh();
    turnEventLoop();
    // Service 2 rises from 100 to 200, taking 1330 to 1430. The covered line's 999 must not
    // appear.
    EXPECT_DOUBLE_EQ(c->totalAmountWithTax().peek(), 1430);

    // Spare parts take their quantity from the picker.
    picker.selectedServices.set({});
    // The services were emptied first, so the total comes from the part alone: 3 x 250 = 750.
    picker.selectedVehicleProducts.set({part(9, 250, "0")});
    picker.getVehicleProductQuantityController(9)->set(3);
    picker.bumpRefresh();
    turnEventLoop();
    EXPECT_DOUBLE_EQ(c->totalAmountWithTax().peek(), 750);
    EXPECT_DOUBLE_EQ(c->computedTotal(), 750);
    // The padded text reads as 50, and the displayed total is right without a turn of the event
    // loop because it takes in the transport amount when asked: 750 + 50 = 800.
    c->transportationAmountController.set(QStringLiteral(" 50 "));
    EXPECT_DOUBLE_EQ(c->computedTotal(), 800) << "transport is part of the displayed total";
}

// Garment prices already include tax, so they are summed first and the tax is taken out of the sum
// once: 236 / 1.18 = 200, with the remaining 36 split into 18 and 18.
TEST_F(JobSheetTest, LaundryGarmentsAreTaxedAsOneBlockIncludingGst)
{
    gstOn();
    GenericJobsheetController* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("LAUNDRY"));
    c->selectedCustomer.set(customer(1));
    const auto line = [](const char* name, qint64 quantity, double price, bool selected) {
        auto g = std::make_shared<LaundryGarmentItem>(QStringLiteral("k"), QString(), QString(), QString::fromLatin1(name), quantity, price,
                                                      [] {});
        g->isSelected.set(selected);
        return g;
    };
    // Only the shirts and the saree count: 2 x 68 + 100 = 236. The nameless line, the unselected
    // coat and the cap priced at 0 show what adds nothing.
    c->garmentItems.set({line("Shirt", 2, 68, true), line("Saree", 1, 100, true), line("", 1, 500, true), line("Coat", 1, 900, false),
                         line("Cap", 1, 0, true)});
    EXPECT_DOUBLE_EQ(c->garmentItemsTotalSum(), 236);
    // The garments are set without a picker refresh, so the test asks for the recalculation itself
    // and then turns the loop to have the totals published.
    GenericJobsheetTestAccess(*c).recalculateTotals();
    turnEventLoop();
    EXPECT_DOUBLE_EQ(c->totalTaxableAmount().peek(), 200);
    EXPECT_DOUBLE_EQ(c->totalCgstAmount().peek(), 18);
    EXPECT_DOUBLE_EQ(c->totalSgstAmount().peek(), 18);
    EXPECT_DOUBLE_EQ(c->totalAmountWithTax().peek(), 236);
    EXPECT_DOUBLE_EQ(c->computedTotal(), 236);
}

// The GST option normally follows the settings, but in edit mode tax found on the loaded card
// wins, so that saving an old card again does not drop its tax.
TEST_F(JobSheetTest, AnEditedCardSavedWithTaxKeepsItsTaxWhenTheSettingsAreOff)
{
    gstOn(false);
    GenericJobsheetController* c = engine();
    EXPECT_EQ(c->resolvedGstOption(), QStringLiteral("Without GST"));
    JobCardRecord card;
    card.totalCgstAmount = 9;
    card.totalSgstAmount = 9;
    c->jobListDetail().set({card});
    EXPECT_EQ(c->resolvedGstOption(), QStringLiteral("Without GST")) << "a new card follows the settings";
    c->isEditMode.set(true);
    EXPECT_EQ(c->resolvedGstOption(), QStringLiteral("With GST"));

    // This card has no totals set and carries its tax on a part line alone, which must be enough
    // for the card to count as taxed.
    JobCardRecord lineTaxed;
    GarageShopCustomerEmployeeReminderJobCardListDataJobsheetProduct taxedPart;
    taxedPart.gstTax = 18;
    lineTaxed.jobsheetProduct = QList{taxedPart};
    c->jobListDetail().set({lineTaxed});
    EXPECT_EQ(c->resolvedGstOption(), QStringLiteral("With GST"));
}

TEST_F(JobSheetTest, RoundOffAppliesToAReadyCardWithRoundOffOn)
{
    GenericJobsheetController* c = engine();
    // Puts a wanted bill total in place through one untaxed service and waits for it to be
    // published. A total of 0 empties the list instead of adding a free line.
    const auto publish = [&](double total) {
        c->serviceSelectionController->selectedServices.set(total > 0 ? QList{service(1, total, "0")} : QList<ServiceListVehicleService>());
        c->serviceSelectionController->bumpRefresh();
        turnEventLoop();
    };
    // Rounding goes to the nearest whole amount, with a half going up: 1234.56 gives 1235 and
    // +0.44, 1234.40 gives 1234 and -0.40. It needs both the switch and a finished status; each of
    // the last two rows lacks one of them.
    const struct {
        const char* status;
        bool roundOff;
        double total, finalTotal, roundOffAmount;
    } cases[] = {
        {"Ready", true, 1234.56, 1235, 0.44},  {"Job Done", true, 1234.40, 1234, -0.40}, {"Awaiting Customer Pickup", true, 1234.50, 1235, 0.50},
        {"In Progress", true, 1234.56, 1234.56, 0}, {"Ready", false, 1234.56, 1234.56, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.status) + " " + std::to_string(t.total));
        // Status and switch are set before the total is published, so the calculation that follows
        // already sees them.
        c->jobStatus.set(QString::fromLatin1(t.status));
        c->isCheckRoundOff.set(t.roundOff);
        publish(t.total);
        EXPECT_DOUBLE_EQ(c->finalTotalAmount().peek(), t.finalTotal);
        // 1235 - 1234.56 is not exactly 0.44 in binary, so a tiny difference is allowed here.
        // After the explicit recalculation the value must match exactly.
        EXPECT_NEAR(c->roundOffAmount.peek(), t.roundOffAmount, 1e-9);
        c->recalculateRoundOff();
        EXPECT_EQ(c->roundOffAmount.peek(), t.roundOffAmount) << "exactly, once rounded to cents";
    }

    c->jobStatus.set(QStringLiteral("Ready"));
    c->isCheckRoundOff.set(false);
    publish(500);
    // 500 - 600 would be -100; the final total stops at 0.
    c->discountAmountController.set(QStringLiteral("600"));
    c->recalculateRoundOff();
    EXPECT_EQ(c->finalTotalAmount().peek(), 0.0);

    // The discount of 600 is still typed while the bill is empty, and neither a negative total nor
    // a round-off may result.
    publish(0);
    c->recalculateRoundOff();
    EXPECT_EQ(c->finalTotalAmount().peek(), 0.0);
    EXPECT_EQ(c->roundOffAmount.peek(), 0.0);
    c->discountAmountController.set(QString());
    // A card without lines can still be billed for transport, so an empty bill must not force the
    // final total to 0.
    c->transportationAmountController.set(QStringLiteral("50"));
    c->recalculateRoundOff();
    EXPECT_EQ(c->finalTotalAmount().peek(), 50.0);

    // Recorded discounts count with the typed one.
    publish(1000);
    JobCardDiscountPayment recorded;
    recorded.paymentAmount = 100.5;
    c->discountPayments().set({recorded});
    // The unreadable typed discount counts as 0, the recorded one is taken off, and the transport
    // of 50 is still there: 1000 + 50 - 100.5 = 949.5. Round-off is off, so the half stays.
    c->discountAmountController.set(QStringLiteral("abc"));
    c->recalculateRoundOff();
    EXPECT_DOUBLE_EQ(c->finalTotalAmount().peek(), 949.5);
}

TEST_F(JobSheetTest, TheDueAmountsKeepTheirPaiseAndNeverGoBelowZero)
{
    GenericJobsheetController* c = engine();
    c->serviceSelectionController->selectedServices.set({service(1, 1000, "0")});
    c->serviceSelectionController->bumpRefresh();
    turnEventLoop();
    ASSERT_EQ(c->finalTotalAmount().peek(), 1000.0);
    c->advancePaymentAmountController.set(QStringLiteral("200"));
    c->receivedPaymentAmountController.set(QStringLiteral("300"));
    EXPECT_EQ(c->computedDynamicDueFromDetails(), 500.0);
    EXPECT_EQ(c->computedDue(), 500.0);
    // This figure leaves out the typed advance and received payment, so it stays at the full 1000.
    EXPECT_EQ(c->computedDynamicDueBeforeCurrentPayment(), 1000.0);

    JobCardAdvancePayment advance;
    advance.paymentAmount = 150.25;
    JobCardReceivedPayment received;
    received.paymentAmount = 249.75;
    c->advancePayments().set({advance});
    c->receivedPayments().set({received});
    EXPECT_EQ(c->computedDynamicDueFromDetails(), 500.0) << "recorded payments count only for a loaded card in edit mode";
    // Recorded payments need both edit mode and a loaded card before they count. Then 150.25 +
    // 249.75 = 400 is already paid, and 1000 - 400 - 200 - 300 leaves 100.
    c->isEditMode.set(true);
    c->jobListDetail().set({JobCardRecord()});
    EXPECT_EQ(c->computedExistingPaidFromDetails(), 400.0);
    EXPECT_EQ(c->computedDynamicDueFromDetails(), 100.0);
    EXPECT_EQ(c->computedDynamicDueBeforeCurrentPayment(), 600.0);
    c->receivedPaymentAmountController.set(QStringLiteral("299.50"));
    // 1000 - 400 - 200 - 299.50 = 100.50; rounding the due to whole rupees would lose the 50
    // paise.
    EXPECT_DOUBLE_EQ(c->computedDynamicDueFromDetails(), 100.5);
    c->receivedPaymentAmountController.set(QStringLiteral("5000"));
    EXPECT_EQ(c->computedDynamicDueFromDetails(), 0.0);

    // The bill cards read the same figures without knowing the engine's class.
    JobsheetBillAccess& bill = *c;
    c->receivedPaymentAmountController.set(QStringLiteral("100"));
    // 1000 - 400 recorded - 200 advance - 100 received = 300, the same through the interface as
    // through the controller.
    EXPECT_EQ(bill.computedDue(), 300.0);
    EXPECT_EQ(bill.computedDynamicDueFromDetails(), 300.0);
    EXPECT_EQ(bill.finalTotalAmount().peek(), 1000.0);
    EXPECT_EQ(bill.receivedPayments().peek().size(), 1);
}

TEST_F(JobSheetTest, AViewOfTheDueFollowsEachTypedPaymentAmount)
{
    GenericJobsheetController* c = engine();
    c->serviceSelectionController->selectedServices.set({service(1, 1000, "0")});
    c->serviceSelectionController->bumpRefresh();
    turnEventLoop();
    ASSERT_EQ(c->finalTotalAmount().peek(), 1000.0);
    QObject owner;
    QList<double> shown;
    // The callback runs once at the start and again after each change of an amount it read. It
    // holds a reference to the list, so the worker is declared after the list and is destroyed
    // before it.
    const bx::Worker view = bx::obx(&owner, [&] { shown.append(c->computedDynamicDueFromDetails()); });
    c->advancePaymentAmountController.set(QStringLiteral("200"));
    c->receivedPaymentAmountController.set(QStringLiteral("12a"));
    c->receivedPaymentAmountController.set(QStringLiteral("12a")); // the same text again changes nothing
    c->receivedPaymentAmountController.set(QStringLiteral("300"));
    // The second 800 is the run caused by "12a": the text changed although the due did not. The
    // repeated "12a" adds no entry.
    EXPECT_EQ(shown, (QList<double>{1000, 800, 800, 500})) << "\"12a\" is no amount and counts as 0";
}

// The lenient reader turns unreadable text into 0 and keeps a minus sign, so refusing such input
// is left to the checks made on saving. "1.2.3" gives 0 and not the leading 1.2.
TEST_F(JobSheetTest, TypedAmountsAndPaymentAccountsAreReadLeniently)
{
    const struct {
        const char* text;
        double value;
    } amounts[] = {{"₹1,250.75", 1250.75}, {"no digits", 0}, {"", 0}, {"-20", -20}, {"1.2.3", 0}};
    for (const auto& t : amounts) {
        SCOPED_TRACE(t.text);
        EXPECT_DOUBLE_EQ(GenericJobsheetTestAccess::parseAmount(QString::fromUtf8(t.text)), t.value);
    }
    EXPECT_EQ(GenericJobsheetTestAccess::withoutTrailingZero(250.0), QStringLiteral("250"));
    EXPECT_EQ(GenericJobsheetTestAccess::withoutTrailingZero(250.5), QStringLiteral("250.5"));

    GenericJobsheetController* c = engine();
    const auto account = [](qint64 id, const char* group) {
        CustomerListData a;
        a.id = id;
        a.groupName = QString::fromLatin1(group);
        return a;
    };
    // The account's group decides the method: cash and bank groups give fixed words whatever the
    // account is called. For another group or an unknown id the given name is used, and with no
    // name the result is empty.
    c->customerController->cashBankAccounts.set({account(1, "Cash-in-hand"), account(2, "Bank Accounts"), account(3, "Sundry Debtors")});
    GenericJobsheetTestAccess access(*c);
    EXPECT_EQ(access.paymentMethodType(1, QStringLiteral("Till")), QStringLiteral("Cash"));
    EXPECT_EQ(access.paymentMethodType(2, QStringLiteral("HDFC")), QStringLiteral("Bank"));
    EXPECT_EQ(access.paymentMethodType(3, QStringLiteral("Asha")), QStringLiteral("Asha"));
    EXPECT_EQ(access.paymentMethodType(99, QStringLiteral("UPI")), QStringLiteral("UPI"));
    EXPECT_EQ(access.paymentMethodType(std::nullopt, std::nullopt), QString());
}

TEST_F(JobSheetTest, AChangedGarmentIsSavedToTheGarmentMasterOnce)
{
    server.reply("POST", "garment_create", FakeReply::json(R"({"status":1,"message":"ok"})"));
    server.reply("POST", "garment_list", FakeReply::json(R"({"status":1,"garments":[]})"));
    GenericJobsheetController* c = engine("shop");
    auto garment = std::make_shared<LaundryGarmentItem>(QStringLiteral("k"), QString(), QString(), QStringLiteral("Shirt"), 1, 40.0, [] {});
    GenericJobsheetTestAccess access(*c);

    // The garment still matches the name and price it was built with, so there is nothing to save.
    bx::test::run(access.handlePriceUpdate(garment));
    EXPECT_EQ(sent("garment_create"), 0u) << "nothing changed since the last save";

    garment->nameController.setText(QStringLiteral("  Silk Shirt "));
    garment->priceController.setText(QStringLiteral("55"));
    bx::test::run(access.handlePriceUpdate(garment));
    ASSERT_EQ(sent("garment_create"), 1u);
    const auto request = server.requestsTo("/api/garment_create").back();
    // The part comes back as a pointer that can be null, so it is checked before its content is
    // read.
    ASSERT_NE(request.part("name"), nullptr);
    EXPECT_EQ(request.part("name")->content, "Silk Shirt");
    EXPECT_EQ(request.part("price")->content, "55");
    EXPECT_EQ(request.part("quantity")->content, "1");
    // The saved values move on to the trimmed name and the new price after the save. The next call
    // compares against them, which is why it sends nothing.
    EXPECT_EQ(garment->savedName.peek(), QStringLiteral("Silk Shirt"));
    EXPECT_EQ(garment->savedPrice.peek(), 55.0);
    EXPECT_EQ(sent("garment_list"), 1u) << "the shared garment list is reloaded";

    bx::test::run(access.handlePriceUpdate(garment));
    EXPECT_EQ(sent("garment_create"), 1u);
}
