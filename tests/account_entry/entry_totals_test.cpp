// The entry's totals: GST of picked items and of the entry's own lines, the line split, round-off,
// the stored totals of an untouched edited entry and the pass's guard; the pure core on its own.

#include "app/core/round2.h"
#include "app/widget/screen/account/controllers/entry_totals.h"
#include "tests/account_entry/entry_controller_test_support.h"

#include <gtest/gtest.h>

using namespace entry_test;

namespace {

using TotalsTest = EntryControllerTest;

// Runs the money pass through real controllers and compares two levels of result: the amounts on a
// single line and the sums on the form. A test sets the type, rates and switches first and then
// picks an item or sets a line, because that last change starts the pass; where it may not, the
// test calls the pass itself. The table tests reset the registry for each row, since entries of
// one type share a picker. lineNamed points into the controller's own list, or returns null if no
// name matches, so its result is read before the list is set again. Optional amounts are mostly
// read with a fallback of -1, so a missing value fails.
const AccountingEntryItem* lineNamed(const GenericEntryController* c, const QString& name)
{
    for (const AccountingEntryItem& line : c->items.peek()) {
        if (line.itemName == name)
            return &line;
    }
    return nullptr;
}

// One row holds the input and the expected figures twice, because line and form differ: a line
// holds amounts rounded to cents, while the form sums them unrounded. rate is the percentage as
// text, rate_ the line's unit price without GST, and gstOn tells whether the price already
// includes GST.
struct GstCase {
    const char* what;
    std::optional<QString> invoiceType;
    double price;
    const char* rate;
    bool gstOn;
    // the line
    double taxable, rate_, sgstPct, cgstPct, igstPct, sgst, cgst, igst, total;
    // the form
    double formTaxable, formSgst, formCgst, formIgst, formTax, formTotal;
};

TEST_F(TotalsTest, PickedServiceGstTable)
{
    const QString G = QStringLiteral("GST"), I = QStringLiteral("IGST"), W = QStringLiteral("Without GST");
    // Inclusive: 118 / 1.18 = 100 taxable and 18 tax, split 9 and 9. Odd cent: 5% of 1 is 0.05,
    // half of which is 0.025; the line rounds SGST to 0.03 and gives CGST the remaining 0.02 so
    // that both still add up to 0.05, while the form keeps 0.025 twice. A rate that is negative or
    // unreadable counts as 0. An open type is taxed like GST, and "Without GST" takes the price
    // whole even when it is marked as inclusive.
    const GstCase cases[] = {
        {"inclusive", G, 118, "18", true, 100, 100, 9, 9, 0, 9, 9, 0, 118, 100, 9, 9, 0, 18, 118},
        {"exclusive", G, 100, "18", false, 100, 100, 9, 9, 0, 9, 9, 0, 118, 100, 9, 9, 0, 18, 118},
        {"IGST", I, 100, "18", false, 100, 100, 0, 0, 18, 0, 0, 18, 118, 100, 0, 0, 18, 18, 118},
        {"percent sign", G, 100, "18%", false, 100, 100, 9, 9, 0, 9, 9, 0, 118, 100, 9, 9, 0, 18, 118},
        {"rate 0", G, 100, "0", false, 100, 100, 0, 0, 0, 0, 0, 0, 100, 100, 0, 0, 0, 0, 100},
        {"negative rate", G, 100, "-5", false, 100, 100, 0, 0, 0, 0, 0, 0, 100, 100, 0, 0, 0, 0, 100},
        {"not a number", G, 100, "x", false, 100, 100, 0, 0, 0, 0, 0, 0, 100, 100, 0, 0, 0, 0, 100},
        {"odd cent", G, 1, "5", false, 1, 1, 2.5, 2.5, 0, 0.03, 0.02, 0, 1.05, 1, 0.025, 0.025, 0, 0.05, 1.05},
        {"no type yet", std::nullopt, 100, "18", false, 100, 100, 9, 9, 0, 9, 9, 0, 118, 100, 9, 9, 0, 18, 118},
        {"without GST", W, 100, "18", true, 100, 100, 0, 0, 0, 0, 0, 0, 100, 100, 0, 0, 0, 0, 100},
    };
    for (const GstCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset the shared picker would carry the service, rate and switch of the
        // previous row into this one. Settings and controllers are set up again after it.
        bx::Registry::instance().reset();
        gst(1, 1);
        GenericEntryController* sales = entry(QStringLiteral("Sales"));
        GenericServiceSelectionController* picker = sales->serviceSelectionController;
        sales->invoiceType.set(c.invoiceType);
        // Rate and switch are stored under the service's id before the service is picked, so the
        // pass that the pick starts already finds them.
        picker->serviceGstTaxs.update([&](auto& rates) { rates.insert(5, QString::fromUtf8(c.rate)); });
        picker->setServiceIsGstOn(5, c.gstOn);
        picker->selectedServices.set({service(5, "Polish", c.price)});
        const AccountingEntryItem* line = lineNamed(sales, QStringLiteral("Polish"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->itemType, QStringLiteral("service"));
        EXPECT_DOUBLE_EQ(line->taxableAmount.value_or(-1), c.taxable);
        EXPECT_DOUBLE_EQ(line->rate.value_or(-1), c.rate_);
        EXPECT_DOUBLE_EQ(line->sgstPercentage.value_or(-1), c.sgstPct);
        EXPECT_DOUBLE_EQ(line->cgstPercentage.value_or(-1), c.cgstPct);
        EXPECT_DOUBLE_EQ(line->igstPercentage.value_or(-1), c.igstPct);
        EXPECT_DOUBLE_EQ(line->sgstAmount.value_or(-1), c.sgst);
        EXPECT_DOUBLE_EQ(line->cgstAmount.value_or(-1), c.cgst);
        EXPECT_DOUBLE_EQ(line->igstAmount.value_or(-1), c.igst);
        EXPECT_DOUBLE_EQ(line->totalAmount.value_or(-1), c.total);
        EXPECT_DOUBLE_EQ(sales->taxableAmount.peek(), c.formTaxable);
        EXPECT_DOUBLE_EQ(sales->sgstAmount.peek(), c.formSgst);
        EXPECT_DOUBLE_EQ(sales->cgstAmount.peek(), c.formCgst);
        EXPECT_DOUBLE_EQ(sales->igstAmount.peek(), c.formIgst);
        EXPECT_DOUBLE_EQ(sales->totalTaxAmount.peek(), c.formTax);
        EXPECT_DOUBLE_EQ(sales->totalAmount.peek(), c.formTotal);
        // Nothing is added for transport, taken off as discount or rounded here, so the final
        // total equals the total.
        EXPECT_DOUBLE_EQ(sales->finalTotalAmount.peek(), c.formTotal);
    }
}

TEST_F(TotalsTest, InclusivePartTakesItsUnitPriceWithoutGst)
{
    gst(1, 1);
    GenericEntryController* sales = entry(QStringLiteral("Sales"));
    GenericServiceSelectionController* picker = sales->serviceSelectionController;
    sales->invoiceType.set(QStringLiteral("GST"));
    // Parts have a rate map and a switch of their own, apart from those of services, so the same
    // id in both does not clash.
    picker->productGstTaxs.update([](auto& rates) { rates.insert(8, QStringLiteral("18")); });
    picker->setProductIsGstOn(8, true);
    picker->selectedVehicleProducts.set({part(8, "Filter", 118)});
    picker->getVehicleProductQuantityController(8, 2)->set(2);
    // The pass is run by hand after the quantity change. Gross is 2 x 118 = 236, taxable 236 /
    // 1.18 = 200, and the line's rate 200 / 2 = 100, not the 118 that was entered.
    sales->syncAndCalculate();
    const AccountingEntryItem* line = lineNamed(sales, QStringLiteral("Filter"));
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(line->quantity.value_or(-1), 2.0);
    EXPECT_DOUBLE_EQ(line->taxableAmount.value_or(-1), 200.0);
    EXPECT_DOUBLE_EQ(line->rate.value_or(-1), 100.0);
    EXPECT_DOUBLE_EQ(line->totalAmount.value_or(-1), 236.0);
    EXPECT_DOUBLE_EQ(sales->totalAmount.peek(), 236.0);
}

TEST_F(TotalsTest, Round2Table)
{
    // 0.125 is exact in binary, so it is a true half and goes away from zero, to 0.13 or -0.13.
    // The doubles nearest to 1.005 and 2.675 lie slightly below those values, so they round down;
    // adding a small correction to round2 would break these rows.
    const std::pair<double, double> cases[] = {{0.125, 0.13}, {-0.125, -0.13}, {1.005, 1.00}, {2.675, 2.67}};
    for (const auto& [in, out] : cases)
        EXPECT_DOUBLE_EQ(bx::round2(in), out) << in;
}

TEST_F(TotalsTest, ExpenseAndGstExpense)
{
    gst(1, 1);
    GenericEntryController* expense = entry(QStringLiteral("Expense"));
    expense->invoiceType.set(QStringLiteral("GST"));
    // Type and rate would give 18 of tax on a sale. The expected 0 therefore comes from the entry
    // being an expense, not from a missing rate.
    expense->serviceSelectionController->serviceGstTaxs.update([](auto& rates) { rates.insert(1, QStringLiteral("18")); });
    expense->serviceSelectionController->selectedServices.set({service(1, "Rent", 100)});
    EXPECT_DOUBLE_EQ(expense->totalTaxAmount.peek(), 0.0) << "an expense puts no GST on picked items";
    EXPECT_DOUBLE_EQ(expense->totalAmount.peek(), 100.0);

    GenericEntryController* gstExpense = entry(QStringLiteral("GstExpense"));
    // The picked service and the line set below are both worth 100, so a total of 200 would mean
    // that the picked one was counted as well.
    gstExpense->serviceSelectionController->selectedServices.set({service(1, "Rent", 100)});
    // With the type open, an entry's own line carries no tax, unlike a picked item, which is then
    // taxed as GST.
    gstExpense->invoiceType.set(std::nullopt);
    gstExpense->items.set({AccountingEntryItem{.itemName = QStringLiteral("Rent"), .gstTax = QStringLiteral("18"), .quantity = 2.0, .rate = 50.0}});
    gstExpense->calculateTotals();
    EXPECT_DOUBLE_EQ(gstExpense->totalTaxAmount.peek(), 0.0) << "no GST while the type is open";
    EXPECT_DOUBLE_EQ(gstExpense->totalAmount.peek(), 100.0) << "picked items do not count, the line does";

    // Changing the type starts a pass by itself. The line is 2 x 50 = 100 without GST, so 18% adds
    // 9 and 9 on top.
    gstExpense->invoiceType.set(QStringLiteral("GST"));
    EXPECT_DOUBLE_EQ(gstExpense->sgstAmount.peek(), 9.0);
    EXPECT_DOUBLE_EQ(gstExpense->cgstAmount.peek(), 9.0);
    EXPECT_DOUBLE_EQ(gstExpense->totalAmount.peek(), 118.0) << "a line's price never includes GST";

    AccountingEntryItem line;
    gstExpense->_calculateItemGst(line, 100, 18);
    EXPECT_DOUBLE_EQ(line.sgstAmount.value_or(-1), 9.0);
    EXPECT_DOUBLE_EQ(line.cgstAmount.value_or(-1), 9.0);
    EXPECT_DOUBLE_EQ(line.totalAmount.value_or(-1), 118.0);
    gstExpense->invoiceType.set(QStringLiteral("IGST"));
    // The same line is used again on purpose: the switch to IGST has to overwrite the 9 left in
    // SGST with 0, or the line would show both kinds of tax.
    gstExpense->_calculateItemGst(line, 100, 18);
    EXPECT_DOUBLE_EQ(line.igstAmount.value_or(-1), 18.0);
    EXPECT_DOUBLE_EQ(line.sgstAmount.value_or(-1), 0.0);
    EXPECT_DOUBLE_EQ(line.totalAmount.value_or(-1), 118.0);
    gstExpense->_calculateItemGst(line, 100, 12.5);
    EXPECT_DOUBLE_EQ(line.igstAmount.value_or(-1), 12.5) << "unrounded";
}

TEST_F(TotalsTest, PurchasePartPrices)
{
    struct Case {
        double purchasePrice;
        const char* typed;
        double expected;
    };
    // A typed price comes first, then the purchase price, then the sale price of 55 if the
    // purchase price is 0. Text that cannot be read gives 0 and does not fall back to 40, and the
    // comma in "1,000" is dropped.
    for (const Case& c : {Case{40, "", 40}, Case{0, "", 55}, Case{40, "45", 45}, Case{40, "x", 0}, Case{40, "1,000", 1000}}) {
        SCOPED_TRACE(c.typed);
        bx::Registry::instance().reset();
        GenericEntryController* purchase = entry(QStringLiteral("Purchase"));
        GenericServiceSelectionController* picker = purchase->serviceSelectionController;
        purchase->invoiceType.set(QStringLiteral("Without GST"));
        picker->selectedVehicleProducts.set({part(3, "Belt", 55, c.purchasePrice)});
        // An empty string means that nothing was typed, so the price field is left untouched
        // instead of being set to an empty text.
        if (*c.typed)
            picker->getvehicleproductsPriceController(3, QString())->setText(QString::fromUtf8(c.typed));
        picker->vehicleProductQuantityControllers.remove(3); // a part without quantity counts 1
        purchase->syncAndCalculate();
        const AccountingEntryItem* line = lineNamed(purchase, QStringLiteral("Belt"));
        ASSERT_NE(line, nullptr);
        EXPECT_DOUBLE_EQ(line->rate.value_or(-1), c.expected);
        EXPECT_DOUBLE_EQ(line->quantity.value_or(-1), 1.0);
        EXPECT_DOUBLE_EQ(purchase->totalAmount.peek(), c.expected);
    }
}

TEST_F(TotalsTest, NegativeLineGrossClampsOnTheLineOnly)
{
    gst(1, 1);
    GenericEntryController* sales = entry(QStringLiteral("Sales"));
    sales->invoiceType.set(QStringLiteral("GST"));
    // The refund's line total stops at 0, but its taxable amount stays -20 and enters the form's
    // sum: 100 - 20 = 80. Summing the clamped line totals would give 100.
    sales->serviceSelectionController->selectedServices.set({service(1, "Refund", -20), service(2, "Wash", 100)});
    const AccountingEntryItem* line = lineNamed(sales, QStringLiteral("Refund"));
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(line->totalAmount.value_or(-1), 0.0);
    // The fallback is 0 here because a negative amount is the expected result.
    EXPECT_DOUBLE_EQ(line->taxableAmount.value_or(0), -20.0);
    EXPECT_DOUBLE_EQ(sales->taxableAmount.peek(), 80.0);
    EXPECT_DOUBLE_EQ(sales->totalAmount.peek(), 80.0);
}

TEST_F(TotalsTest, RoundOffTable)
{
    struct Case {
        double lineTotal;
        const char* transport;
        const char* discount;
        bool on;
        double final_, roundOff;
    };
    // Halves go away from zero: 1234.50 becomes 1235 and -2.50 becomes -3. The round-off is the
    // final total minus the unrounded one, so 10.004 gives 10 - 10.004. With rounding off it is 0.
    // A discount above the total is not clamped: 100 - 150 = -50. "1,500" is read as 1500, giving
    // 1600, and "x" counts as 0.
    const Case cases[] = {
        {1234.50, "", "", true, 1235, 0.5},
        {-2.50, "", "", true, -3, -0.5},
        {10.004, "", "", true, 10, 10 - 10.004},
        {99.49, "", "", true, 99, 99 - 99.49},
        {100, "", "150", false, -50, 0},
        {100, "1,500", "", false, 1600, 0},
        {100, "x", "", false, 100, 0},
    };
    gst(1, 1);
    GenericEntryController* cash = entry(QStringLiteral("Cash"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineTotal);
        // Both texts are written for every row, even when empty, because the rows share one
        // controller and would otherwise inherit the previous row's transport or discount.
        cash->transportationAmountController->setText(QString::fromUtf8(c.transport));
        cash->receivedDiscountController->setText(QString::fromUtf8(c.discount));
        cash->isCheckRoundOff.set(c.on);
        cash->items.set({AccountingEntryItem{.itemName = QStringLiteral("Line"), .quantity = 1.0, .rate = c.lineTotal}});
        cash->calculateTotals();
        EXPECT_DOUBLE_EQ(cash->finalTotalAmount.peek(), c.final_);
        // Compared with EXPECT_EQ, which allows no tolerance, so the expected value is written as
        // the same subtraction instead of a decimal such as -0.004.
        EXPECT_EQ(cash->roundOffAmount.peek(), c.roundOff) << "exact, not rounded to cents";
    }
    // A round-off typed into the bill card lasts until the next pass.
    cash->isCheckRoundOff.set(true);
    // The last row leaves a total of 100 with an unreadable transport and no discount. The next
    // pass therefore computes a round-off of 0 and replaces the typed 0.25.
    cash->roundOffAmount.set(0.25);
    EXPECT_DOUBLE_EQ(cash->roundOffAmount.peek(), 0.25);
    cash->calculateTotals();
    EXPECT_DOUBLE_EQ(cash->roundOffAmount.peek(), 0.0) << "100 rounds to itself";
}

TEST_F(TotalsTest, StoredTotalsUntilAMoneyChange)
{
    gst(1, 1);
    profile()->businessState.set(QStringLiteral("Gujarat"));
    // A single service of 100 cannot produce these amounts, so reading 1000 or 900 proves that the
    // stored totals are shown and not computed ones.
    const AccountingEntryData stored{.totalAmount = QStringLiteral("990"), .taxableAmount = QStringLiteral("900"), .finalTotalAmount = 1000.0};
    struct Change {
        const char* what;
        std::function<void(GenericEntryController*)> make;
    };
    // Each entry makes one change that affects money, and any one of them must end the use of the
    // stored totals. Removing the last item counts too, although nothing is left to compute.
    const Change changes[] = {
        {"pick", [](GenericEntryController* c) { c->serviceSelectionController->selectedServices.update([](auto& l) { l << service(2, "Oil", 50); }); }},
        {"unpick", [](GenericEntryController* c) { c->serviceSelectionController->selectedServices.set({}); }},
        {"price", [](GenericEntryController* c) { c->serviceSelectionController->getPriceController(1, QStringLiteral("100"))->setText(QStringLiteral("120")); }},
        {"rate", [](GenericEntryController* c) { c->serviceSelectionController->serviceGstTaxs.update([](auto& r) { r.insert(1, QStringLiteral("5")); }); }},
        {"switch", [](GenericEntryController* c) { c->serviceSelectionController->setServiceIsGstOn(1, false); }},
        {"invoice type", [](GenericEntryController* c) { c->invoiceType.set(QStringLiteral("IGST")); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        bx::Registry::instance().reset();
        profile()->businessState.set(QStringLiteral("Gujarat"));
        gst(1, 1);
        GenericEntryController* sales = entry(QStringLiteral("Sales"));
        sales->isEditMode.set(true);
        // The stored entry is in place before populating ends, because the pass at that point has
        // to find it to show its totals.
        sales->editingEntry = stored;
        // Type and service are filled in between start and stop so that they do not count as user
        // edits. Outside that span the same calls would set hasUserEdits and replace the stored
        // 1000.
        EXPECT_TRUE(sales->startPopulating());
        sales->invoiceType.set(QStringLiteral("GST"));
        sales->serviceSelectionController->selectedServices.set({service(1, "Wash", 100)});
        sales->stopPopulating();
        EXPECT_DOUBLE_EQ(sales->finalTotalAmount.peek(), 1000.0) << "stored";
        EXPECT_DOUBLE_EQ(sales->taxableAmount.peek(), 900.0);
        sales->selectedParty.set(party("Gujarat")); // the same type: nothing money-relevant
        EXPECT_DOUBLE_EQ(sales->finalTotalAmount.peek(), 1000.0) << "a party of the same state keeps the stored totals";
        change.make(sales);
        EXPECT_TRUE(sales->hasUserEdits.peek());
        EXPECT_NE(sales->finalTotalAmount.peek(), 1000.0) << "computed after the change";
    }

    bx::Registry::instance().reset();
    GenericEntryController* zero = entry(QStringLiteral("Sales"));
    zero->isEditMode.set(true);
    // A stored final total of 0 is treated as absent, so the pass reads the text "750.50" from
    // totalAmount instead.
    zero->editingEntry = AccountingEntryData{.totalAmount = QStringLiteral("750.50"), .finalTotalAmount = 0.0};
    zero->calculateTotals();
    EXPECT_DOUBLE_EQ(zero->finalTotalAmount.peek(), 750.5) << "a stored 0 shows total_amount";
}

TEST_F(TotalsTest, GuardAgainstNestingAndFailures)
{
    gst(1, 1);
    GenericEntryController* journal = entry(QStringLiteral("Journal"));
    int nested = 0;
    bx::ever(journal->items, [&] {
        // The watcher also fires for the test's own items.set(), outside a pass. Those calls are
        // ignored, since the guard matters while a pass is writing items.
        if (!journal->isCalculating)
            return;
        ++nested;
        const double before = journal->finalTotalAmount.peek();
        // Flipping round-off ensures that a nested pass would write something different, as 10.4
        // would become 10. An unchanged total then shows that the call below returned without
        // computing.
        journal->isCheckRoundOff.set(!journal->isCheckRoundOff.peek());
        journal->calculateTotals(); // returns at once
        EXPECT_EQ(journal->finalTotalAmount.peek(), before);
    }, journal);
    journal->items.set({AccountingEntryItem{.itemName = QStringLiteral("A"), .rate = 10.4, .itemType = QStringLiteral("Dr")}});
    // Without this check the test would also succeed if the watcher had never run inside a pass.
    EXPECT_GE(nested, 1);
    EXPECT_FALSE(journal->isCalculating);

    // A watcher that throws inside the pass: the pass still ends and the next one runs.
    GenericEntryController* sales = entry(QStringLiteral("Sales"));
    // The flag lives outside the watcher so that the same watcher can fail in one pass and stay
    // quiet in the next.
    bool fail = true;
    int throws = 0;
    bx::ever(sales->taxableAmount, [&fail, &throws] {
        if (!fail)
            return;
        ++throws;
        throw std::runtime_error("watcher failed");
    }, sales);
    // The exception is thrown while the pass writes the taxable amount and must not leave set(),
    // or the test would end here.
    sales->serviceSelectionController->selectedServices.set({service(1, "Wash", 100)});
    EXPECT_FALSE(sales->isCalculating);
    EXPECT_EQ(throws, 1);
    fail = false;
    // If the failed pass had left isCalculating set, this pass would return at once and the total
    // would not become 40.
    sales->serviceSelectionController->selectedServices.set({service(1, "Wash", 40)});
    EXPECT_DOUBLE_EQ(sales->totalAmount.peek(), 40.0);
}

TEST(EntryMoneyCore, PureTotalsBesideTheController)
{
    // Calls the calculation with plain values, without fixture, registry or watchers. The service
    // gives 118 / 1.18 = 100 plus 18 tax and the belts 3 x 10 = 30 without tax, so taxable is 130
    // and the total 148. Transport and discount come after tax: 148 + 5 - 0.4 = 152.6, rounded to
    // 153.
    EntryTotalsInput input{.type = QStringLiteral("Sales"), .invoiceType = QStringLiteral("GST")};
    input.services << EntryPickedItem{.id = 1, .name = QStringLiteral("Wash"), .price = 118, .rateText = QStringLiteral("18"), .gstOn = true};
    input.parts << EntryPickedItem{.id = 2, .name = QStringLiteral("Belt"), .product = true, .quantity = 3, .price = 10, .rateText = QStringLiteral("0")};
    input.transport = 5;
    input.discount = 0.4;
    input.roundOff = true;
    const EntryTotals out = entry_money::entryTotalsOf(input);
    EXPECT_DOUBLE_EQ(out.taxable, 130.0);
    EXPECT_DOUBLE_EQ(out.totalTax, 18.0);
    EXPECT_DOUBLE_EQ(out.total, 148.0);
    EXPECT_DOUBLE_EQ(out.finalTotal, 153.0);
    EXPECT_DOUBLE_EQ(out.roundOff, 153.0 - 152.6);
    // The input carries picked items but no lines, and the core adds none of its own: the sums are
    // complete while the list stays empty.
    EXPECT_TRUE(out.items.isEmpty()) << "no line to write into";
}

} // namespace
