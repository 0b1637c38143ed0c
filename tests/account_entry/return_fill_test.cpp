// The entry form filled from something other than an entry to edit: a sale return from the
// returned bill (its party, bill number, remark and lines at what may still be returned), and a
// purchase from an imported supplier bill (its lines into the item picker, the bill's own GST
// type and amounts now and 700 ms later, the voucher sequence beside the bill's number).

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "tests/account_entry/entry_form_screen_support.h"

#include <QJsonDocument>

namespace return_fill_test {

using namespace entry_form_test;

// Writes the entry as JSON text and parses that text back into a QVariantMap, so a return's source
// arrives keyed by the JSON names of toJson() and not as a struct. Lines and party become nested
// lists and maps.
QVariantMap asSourceData(const AccountingEntryData& entry)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(entry.toJson().dump())).toVariant().toMap();
}

// Each line covers one return case: part 11 was sold 5 times with 2 already back, so 3 remain;
// part 12 was returned in full, 2 - 2 = 0; service 13 carries no returned count, so its 1 remains
// whole.
AccountingEntryData soldBill()
{
    CustomerListData buyer{.id = 41, .username = QStringLiteral("Ravi"), .companyName = QStringLiteral("Ravi Traders")};
    AccountingEntryData e{.id = 17, .entryNumber = QStringLiteral("SAL-9"), .date = QStringLiteral("2024-05-02"), .notes = QStringLiteral("damaged"),
                          .paymentType = QStringLiteral("Credit"), .partyUserId = 41, .invoiceType = QStringLiteral("GST"),
                          .invNumber = QStringLiteral("INV-007"), .invDate = QStringLiteral("2024-05-01")};
    e.partyDetail = buyer;
    e.items = QList<AccountingEntryItem>{
        AccountingEntryItem{.itemName = QStringLiteral("BRAKE PAD"), .hsnCode = QStringLiteral("8708"), .gstTax = QStringLiteral("18"), .quantity = 5,
                            .rate = 300, .itemType = QStringLiteral("goods"), .typeId = 11, .alreadyReturnedQuantity = 2},
        AccountingEntryItem{.itemName = QStringLiteral("OIL FILTER"), .gstTax = QStringLiteral("18"), .quantity = 2, .rate = 100,
                            .itemType = QStringLiteral("goods"), .typeId = 12, .alreadyReturnedQuantity = 2},
        AccountingEntryItem{.itemName = QStringLiteral("WHEEL ALIGNMENT"), .gstTax = QStringLiteral("18"), .quantity = 1, .rate = 500,
                            .itemType = QStringLiteral("service"), .typeId = 13}};
    // Discount and round-off are set so that the return test can tell that they are dropped; left
    // unset, its checks would pass without proving it.
    e.discountAmount = 50;
    e.roundOffAmount = 0.4;
    e.isCheckRoundOff = 1;
    return e;
}

class ReturnFillTest : public EntryFormScreenTest {
protected:
    // Puts the controller into the state of a started return, with the source's id and data,
    // before any form exists. The tests open the form afterwards, and that is when the fill shows.
    CreditNoteController* saleReturn(const AccountingEntryData& source)
    {
        auto* c = controllerOf<CreditNoteController>(QStringLiteral("Credit Note"), QStringLiteral("credit_with_stock"));
        c->isWithStock.set(true);
        c->isReturnFlow.set(true);
        c->returnType.set(QStringLiteral("sale_return"));
        c->sourceEntryType.set(QStringLiteral("sales_invoice"));
        c->sourceEntryId.set(source.id);
        c->sourceData = asSourceData(source);
        return c;
    }
    static QString quantityText(GenericEntryController* c, qint64 id)
    {
        TextEditingController* field = c->serviceSelectionController->vehicleProductQuantityTextControllers.value(id);
        return field ? field->text() : QStringLiteral("<none>");
    }
};

TEST_F(ReturnFillTest, ASaleReturnTakesTheBillsPartyNumberAndWhatMayStillBeReturned)
{
    CreditNoteController* c = saleReturn(soldBill());
    ASSERT_NE(open({.controller = c}), nullptr);
    EXPECT_EQ(form->_screenTitle(), QStringLiteral("Sale Return (Credit Note With Stock)"));
    EXPECT_EQ(c->selectedPaymentType.peek(), QStringLiteral("Credit"));
    ASSERT_TRUE(c->selectedParty.peek().has_value());
    EXPECT_EQ(c->selectedParty.peek()->id, 41);
    EXPECT_EQ(form->partySearchController->text(), QStringLiteral("Ravi Traders"));
    // The bill has both numbers, and its invoice number INV-007 wins over the entry number SAL-9.
    EXPECT_EQ(c->originalBillNumberController->text(), QStringLiteral("INV-007"));
    EXPECT_EQ(c->originalBillDate.peek()->date(), QDate(2024, 5, 1));
    // The voucher is dated 15 May, neither the bill's invoice date of 1 May nor its entry date of
    // 2 May.
    EXPECT_EQ(c->voucherDate.peek()->date(), QDate(2024, 5, 15)) << "today";
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("Return against Bill #INV-007: damaged"));

    GenericServiceSelectionController* picker = c->serviceSelectionController;
    const QList<VehicleProductListVehicleProducts> parts = picker->selectedVehicleProducts.peek();
    // All three lines arrive, also the one with nothing left to return: it stays in the picker at
    // quantity 0.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_TRUE(picker->selectedServices.peek().isEmpty()) << "a returned service comes back as a part";
    EXPECT_EQ(parts[2].name, QStringLiteral("WHEEL ALIGNMENT"));
    EXPECT_EQ(picker->vehicleProductQuantityControllers.value(11)->peek(), 3.0);
    EXPECT_EQ(quantityText(c, 11), QStringLiteral("3"));
    EXPECT_EQ(picker->vehicleProductQuantityControllers.value(12)->peek(), 0.0) << "returned in full";
    EXPECT_EQ(quantityText(c, 12), QStringLiteral("0"));
    // The upper limits are kept by type id, apart from the quantities in the picker, so a later
    // edit can still be checked against them.
    EXPECT_EQ(c->maxReturnQuantities, (QMap<qint64, double>{{11, 3.0}, {12, 0.0}, {13, 1.0}}));
    EXPECT_EQ(picker->productGstTaxs.peek().value(11), QStringLiteral("18"));
    EXPECT_EQ(c->hsnCodeController->text(), QStringLiteral("8708"));

    // Not taken over: discount, round-off, stored totals.
    EXPECT_EQ(c->receivedDiscountController->text(), QString());
    EXPECT_FALSE(c->isCheckRoundOff.peek());
    // 3 x 300 + 0 x 100 + 1 x 500 = 1400. Neither the 18 % tax nor the bill's discount of 50
    // enters this figure.
    EXPECT_DOUBLE_EQ(c->totalAmount.peek(), 3 * 300.0 + 500.0) << "the totals are computed from the returned lines";
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("pdf-import/return-form-1280")).isEmpty());

    // More than may be returned is refused when saved.
    c->serviceSelectionController->vehicleProductQuantityControllers.value(11)->set(4);
    EXPECT_FALSE(c->validateReturnQuantities(form));
}

// Clears the optional fields of the sold bill one by one, so that each expectation below shows the
// value used in place of a missing one.
TEST_F(ReturnFillTest, TheBillNumberFallsBackToTheEntryNumberAndTheRemarkToTheNumberAlone)
{
    AccountingEntryData bill = soldBill();
    bill.invNumber.reset();
    bill.notes.reset();
    bill.remark.reset();
    bill.paymentType.reset();
    // This leaves no list at all, which is not the same as an empty list; the fill has to cope
    // with the missing optional.
    bill.items.reset();
    CreditNoteController* c = saleReturn(bill);
    open({.controller = c});
    EXPECT_EQ(c->originalBillNumberController->text(), QStringLiteral("SAL-9"));
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("Return against Bill #SAL-9"));
    EXPECT_EQ(c->selectedPaymentType.peek(), QStringLiteral("Debit"));
    EXPECT_TRUE(c->serviceSelectionController->selectedVehicleProducts.peek().isEmpty()) << "a source without lines fills the head only";
}

// ---- the imported bill ----

class BillFillTest : public EntryFormScreenTest {
protected:
    // The reset comes first, so the import flag and the bill are laid over a blank purchase. The
    // form is opened by the test afterwards, which leaves room to change the controller in
    // between.
    PurchaseEntryController* imported(const PurchasePdfExtractedEntity& bill)
    {
        auto* c = controllerOf<PurchaseEntryController>(QStringLiteral("Purchase"));
        c->resetForm(true);
        c->isFromPdfImport.set(true);
        c->applyPdfExtractedPurchaseData(bill);
        return c;
    }
    // The bill contradicts itself on purpose: it says "GST" but carries IGST of 90, and its lines
    // add up to 1180 + 1180 = 2360 against a grand total of 2090.40. A total taken from the bill
    // can thus be told from a computed one.
    static PurchasePdfExtractedEntity bill()
    {
        PurchasePdfExtractedEntity b;
        b.supplierName = QStringLiteral("Shree Ganesh Auto Parts");
        b.invoiceNumber = QStringLiteral("SGA/118");
        b.invoiceDate = QDate(2024, 5, 10);
        b.gstType = QStringLiteral("GST");
        b.taxableAmount = 2000;
        b.igstAmount = 90;
        b.totalTaxAmount = 90;
        b.grandTotal = 2090.40;
        // The first line's rate is without tax, 1000 plus 18 % = 1180; the second line's rate of
        // 1180 already equals its total, so it includes the tax.
        b.items = {PurchasePdfExtractedItem{.itemName = QStringLiteral("Brake Pad"), .quantity = 1, .rate = 1000, .taxableAmount = 1000, .totalAmount = 1180},
                   PurchasePdfExtractedItem{.itemName = QStringLiteral("Clutch Plate"), .quantity = 1, .rate = 1180, .taxableAmount = 1000, .totalAmount = 1180}};
        return b;
    }
};

TEST_F(BillFillTest, TheBillsLinesGoIntoThePickerAndItsAmountsStay)
{
    // The numbering rule is in place before the form opens, so that the voucher can get a number
    // of its own beside SGA/118.
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rules({rule("purchase_voucher", 4)})));
    PurchaseEntryController* c = imported(bill());
    // A line the import left without a rate text.
    c->items.update([](QList<AccountingEntryItem>& lines) { lines[1].gstTax.reset(); });
    // A type that disagrees with the bill's IGST amount, so the expected "IGST" can't come from a
    // value that was there before.
    c->invoiceType.set(QStringLiteral("Without GST"));
    ASSERT_NE(open({.controller = c, .title = QStringLiteral("Purchase Entry (PDF Import)")}), nullptr);
    GenericServiceSelectionController* picker = c->serviceSelectionController;
    const QList<VehicleProductListVehicleProducts> parts = picker->selectedVehicleProducts.peek();
    ASSERT_EQ(parts.size(), 2);
    // Bill lines have no product id, so they get negative ones by position, -1 and -2, and the
    // picker's maps are keyed by these.
    EXPECT_EQ(parts[0].id, -1);
    EXPECT_EQ(parts[1].id, -2);
    EXPECT_EQ(picker->productGstTaxs.peek().value(-2), QStringLiteral("18")) << "a line without a rate";
    EXPECT_EQ(picker->vehicleProductQuantityTextControllers.value(-1)->text(), QStringLiteral("1"));
    EXPECT_EQ(form->partySearchController->text(), QStringLiteral("Shree Ganesh Auto Parts"));
    EXPECT_TRUE(c->partySuccess.peek());
    EXPECT_EQ(c->selectedPaymentType.peek(), QStringLiteral("Debit"));
    EXPECT_EQ(c->invoiceType.peek(), QStringLiteral("IGST")) << "IGST 90 under \"GST\", over \"Without GST\"";
    EXPECT_DOUBLE_EQ(c->finalTotalAmount.peek(), 2090.40);
    EXPECT_DOUBLE_EQ(c->totalTaxAmount.peek(), 90.0);
    EXPECT_DOUBLE_EQ(c->taxableAmount.peek(), 2000.0);
    EXPECT_TRUE(c->invNumberSuccess.peek());
    // The sequence numbers the voucher; the bill's number stays the document number.
    EXPECT_EQ(c->docNumberController->text(), QStringLiteral("SGA/118"));
    EXPECT_NE(c->invNumberController->text(), QStringLiteral("SGA/118"));

    // A recalculation after the first pass is undone 700 ms later.
    c->calculateTotals();
    // Proves that the recalculation did overwrite the bill's total. Without this the check after
    // the delay would pass even if nothing were put back.
    ASSERT_NE(c->finalTotalAmount.peek(), 2090.40);
    // Moves the test clock by the form's own delay constant, so no real time has to pass.
    clock.clock.advance(GenericEntryFormScreen::kPdfReapplyDelayMs);
    EXPECT_DOUBLE_EQ(c->finalTotalAmount.peek(), 2090.40);

    // Closing the form resets the purchase.
    form->cancel();
    settle();
    // Runs the pending deletions before the controller is read; the controller outlives its form.
    feature_test::flushDeletes();
    EXPECT_FALSE(c->isFromPdfImport.peek());
    EXPECT_FALSE(c->pdfExtractedData.has_value());
    EXPECT_TRUE(c->items.peek().isEmpty());
}

// Walks a table of lines through the static rule, which needs no form or server.
TEST(BillFillRule, ABillLineHoldsItsGstWhenItsTotalIsRateTimesQuantity)
{
    struct Case {
        std::optional<double> total, rate, quantity;
        bool inclusive;
    };
    // 1180 against 1000 x 1 is a rate without tax, 1180 against 1180 x 1 one with it. 2360.04
    // against 1180 x 2 = 2360 still matches, so small rounding is tolerated. A missing quantity
    // counts as 1; a missing total, or zero for both total and rate, is not inclusive.
    for (const Case& k : {Case{1180, 1000, 1, false}, Case{1180, 1180, 1, true}, Case{2360.04, 1180, 2, true}, Case{1180, 1180, std::nullopt, true},
                          Case{std::nullopt, 1180, 1, false}, Case{0, 0, 1, false}}) {
        const AccountingEntryItem line{.quantity = k.quantity, .rate = k.rate, .totalAmount = k.total};
        EXPECT_EQ(GenericEntryFormScreen::isPdfLineInclusive(line), k.inclusive) << k.total.value_or(-1) << " at " << k.rate.value_or(-1);
    }
}

// A grand total of 0 counts as not read from the bill, so it must not overwrite the sum of the
// lines. With the IGST amount gone as well, nothing overrules the chosen type.
TEST_F(BillFillTest, AGrandTotalOfZeroKeepsTheComputedTotalAndAChosenTypeStays)
{
    PurchasePdfExtractedEntity b = bill();
    b.grandTotal = 0;
    b.igstAmount.reset();
    b.totalTaxAmount.reset();
    PurchaseEntryController* c = imported(b);
    c->invoiceType.set(QStringLiteral("GST"));
    open({.controller = c});
    const double computed = c->finalTotalAmount.peek();
    EXPECT_GT(computed, 0.0) << "the lines' total";
    EXPECT_EQ(c->invoiceType.peek(), QStringLiteral("GST"));
    // The delayed pass must leave the computed total alone too, not just the first pass on
    // opening.
    clock.clock.advance(GenericEntryFormScreen::kPdfReapplyDelayMs);
    EXPECT_DOUBLE_EQ(c->finalTotalAmount.peek(), computed);
}

} // namespace return_fill_test
