// The entry form's reset, its checks with their messages, and the saving support: full
// numbers, the setting key, a refused save's message and the creation of a new party.

#include "app/widget/validation/form_validation_ux.h"
#include "tests/account_entry/entry_screen_test_support.h"
#include "tests/support/run_task.h"

#include <QCoro/QCoroTask>

using namespace entry_test;
using bx::test::FakeReply;
using nlohmann::ordered_json;

namespace {

using EntryResetTest = EntryScreenTest;
using EntryValidationTest = EntryScreenTest;
using EntrySavingSupportTest = EntryScreenTest;

// A fixed time of day makes two calls for the same date compare equal.
QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(10, 0)); }

// Journal lines reuse the same fields: kind holds the side "Dr" or "Cr", rate the amount and
// quantity the account id, so no quantity means no account was chosen.
AccountingEntryItem line(const char* name, double rate, const char* kind = "service", std::optional<double> quantity = 1.0)
{
    AccountingEntryItem item{.itemName = QString::fromUtf8(name), .quantity = quantity, .rate = rate, .itemType = QString::fromUtf8(kind)};
    // An empty name is turned into no name at all, the state of a line whose account is still
    // missing.
    if (!*name)
        item.itemName.reset();
    return item;
}

TEST_F(EntryResetTest, NewEntryTakesTheNextNumberAndKeepsWhatStays)
{
    auto* sales = onScreen(QStringLiteral("Sales"));
    // The newest row supplies the pattern for the next number: "SAL-009" becomes "SAL-010", with
    // prefix and width kept.
    sales->entries.rows.set({AccountingEntryData{.id = 9, .entryNumber = QStringLiteral("SAL-009")}});
    // From here on every field gets a leftover value, so the checks after the reset can tell what
    // was cleared from what was kept.
    sales->selectedPaymentType.set(QStringLiteral("Debit"));
    sales->voucherNumberServerError.set(QStringLiteral("Voucher number already exists"));
    sales->invNumberServerError.set(QStringLiteral("Invoice No. is duplicate"));
    sales->selectedParty.set(party("Gujarat"));
    sales->remarkController->setText(QStringLiteral("old remark"));
    sales->serviceSelectionController->selectedServices.set({service(1, "Wash", 100)});
    sales->serviceSelectionController->serviceHsnErrors.set({{1, true}});
    sales->isReturnFlow.set(true);
    sales->maxReturnQuantities.insert(1, 2);

    // True starts a new entry; false, used further down, clears the form ahead of loading an
    // existing one and leaves it in edit mode.
    sales->resetForm(true);

    EXPECT_EQ(sales->voucherNumberController->text(), QStringLiteral("SAL-010"));
    EXPECT_EQ(sales->invNumberController->text(), QStringLiteral("SAL-010"));
    // Filling in the number also marks both number fields as valid, without any typing.
    EXPECT_TRUE(sales->voucherNumberSuccess.peek());
    EXPECT_TRUE(sales->invNumberSuccess.peek());
    EXPECT_EQ(sales->remarkController->text(), QString());
    EXPECT_EQ(sales->selectedParty.peek(), std::nullopt);
    EXPECT_TRUE(sales->serviceSelectionController->selectedServices.peek().isEmpty());
    EXPECT_TRUE(sales->serviceSelectionController->serviceHsnErrors.peek().isEmpty());
    EXPECT_FALSE(sales->isReturnFlow.peek());
    EXPECT_TRUE(sales->maxReturnQuantities.isEmpty());
    EXPECT_FALSE(sales->isEditMode.peek());
    ASSERT_TRUE(sales->voucherDate.peek().has_value()) << "a new entry is dated now";
    // The new entry's flags: what an empty sale still needs.
    EXPECT_FALSE(sales->paymentTypeError.peek()) << "the payment type stayed";
    EXPECT_TRUE(sales->partyError.peek());
    EXPECT_TRUE(sales->invoiceTypeError.peek());
    // A sale uses neither of these two fields, so being empty is no error for them.
    EXPECT_FALSE(sales->effectOnError.peek());
    EXPECT_FALSE(sales->expenseAccountError.peek());
    // What the reset leaves alone.
    EXPECT_EQ(sales->selectedPaymentType.peek(), QStringLiteral("Debit"));
    EXPECT_EQ(sales->voucherNumberServerError.peek(), QStringLiteral("Voucher number already exists"));
    EXPECT_EQ(sales->invNumberServerError.peek(), QStringLiteral("Invoice No. is duplicate"));
    ASSERT_EQ(sales->entries.rows.peek().size(), 1);

    // The number listeners still follow their texts after another reset.
    sales->resetForm(true);
    // Emptying the text drops the success flag and typing brings it back, which happens only while
    // the listeners are still connected after two resets.
    sales->invNumberController->setText(QString());
    EXPECT_FALSE(sales->invNumberSuccess.peek());
    sales->invNumberController->setText(QStringLiteral("7"));
    EXPECT_TRUE(sales->invNumberSuccess.peek());
    sales->originalBillNumberController->setText(QStringLiteral("B-1"));
    EXPECT_TRUE(sales->originalBillNumberSuccess.peek());
}

TEST_F(EntryResetTest, ANumberWithoutABoundedRunIsNotPrefilled)
{
    auto* sales = onScreen(QStringLiteral("Sales"));
    // The digits in "A12B" sit between letters, so there is no number to count on from. The field
    // stays empty instead of getting a made-up one, and is not marked as valid.
    sales->entries.rows.set({AccountingEntryData{.id = 9, .entryNumber = QStringLiteral("A12B")}});
    sales->resetForm(true);
    EXPECT_EQ(sales->voucherNumberController->text(), QString());
    EXPECT_FALSE(sales->voucherNumberSuccess.peek());
}

TEST_F(EntryResetTest, NewJournalGetsADebitThenACreditLineBothRed)
{
    auto* journal = onScreen(QStringLiteral("Journal"));
    journal->resetForm(true);
    const QList<AccountingEntryItem> lines = journal->items.peek();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].itemType, QStringLiteral("Dr"));
    EXPECT_EQ(lines[1].itemType, QStringLiteral("Cr"));
    for (const AccountingEntryItem& l : lines) {
        // Both lines start out with no account and no amount, so they are marked as wanting from
        // the beginning.
        EXPECT_TRUE(l.lineAccountError);
        EXPECT_TRUE(l.lineAmountError);
        EXPECT_FALSE(l.lineAccountSuccess);
        EXPECT_FALSE(l.lineAmountSuccess);
    }
    EXPECT_EQ(journal->journalVoucherType.peek(), QStringLiteral("Journal Entry"));
    EXPECT_FALSE(journal->partyError.peek()) << "a journal has no party";
    EXPECT_FALSE(journal->paymentTypeError.peek());
}

TEST_F(EntryResetTest, ResetBeforeLoadingClearsEveryFlagAndDate)
{
    for (const char* type : {"Credit Note", "GstExpense", "Sales"}) {
        auto* c = onScreen(QString::fromUtf8(type));
        // These three are set beforehand so that the loop below proves real clearing and not just
        // default values.
        c->voucherDateError.set(true);
        c->invNumberSuccess.set(true);
        c->expenseAccountSuccess.set(true);
        c->resetForm(false);
        // Clearing before a load already counts as editing.
        EXPECT_TRUE(c->isEditMode.peek()) << type;
        // Unlike a new entry, which flags what is still missing, this reset leaves every listed
        // flag off, errors and successes alike, because the values have yet to be loaded.
        for (bx::Rx<bool>* flag : {&c->paymentTypeError, &c->partyError, &c->invoiceTypeError, &c->effectOnError, &c->expenseAccountError,
                                   &c->voucherDateError, &c->voucherNumberError, &c->invNumberError, &c->invoiceDateError, &c->partySuccess,
                                   &c->invNumberSuccess, &c->voucherNumberSuccess, &c->expenseAccountSuccess, &c->paymentTypeSuccess,
                                   &c->invoiceTypeSuccess, &c->cashBankAccountError, &c->amountError})
            EXPECT_FALSE(flag->peek()) << type;
        EXPECT_EQ(c->voucherDate.peek(), std::nullopt) << type;
        EXPECT_EQ(c->invoiceDate.peek(), std::nullopt) << type;
        EXPECT_EQ(c->docDate.peek(), std::nullopt) << type;
        EXPECT_EQ(c->originalBillDate.peek(), std::nullopt) << type;
        EXPECT_EQ(c->checkDdDate.peek(), std::nullopt) << type;
        EXPECT_TRUE(c->items.peek().isEmpty()) << type;
    }
    // Clearing happens quietly for all three entry types.
    EXPECT_TRUE(messages->shown.isEmpty());
}

// A sale that passes every check.
void fillSale(GenericEntryController* c)
{
    c->selectedPaymentType.set(QStringLiteral("Debit"));
    c->selectedParty.set(EntryControllerTest::party("Gujarat", 12));
    c->voucherDate.set(day(2025, 3, 5));
    // Invoice date and, below, invoice number are left empty on purpose: a sale has to take them
    // from the voucher during validation.
    c->invoiceDate.set(std::nullopt);
    c->voucherNumberController->setText(QStringLiteral("SAL-010"));
    c->invNumberController->setText(QString());
    c->serviceSelectionController->selectedServices.set({EntryControllerTest::service(1, "OIL CHANGE", 100)});
}

TEST_F(EntryValidationTest, SaleTakesItsInvoiceDateAndNumberFromTheVoucher)
{
    gst(0, 0);
    auto* sales = onScreen(QStringLiteral("Sales"));
    fillSale(sales);
    // Validation writes as well as checks. The empty invoice date takes the voucher date and the
    // empty invoice number takes the voucher number, so calling it changes the controller.
    EXPECT_TRUE(sales->validateForm());
    EXPECT_EQ(sales->invoiceDate.peek(), day(2025, 3, 5));
    EXPECT_EQ(sales->invNumberController->text(), QStringLiteral("SAL-010"));
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(EntryValidationTest, PurchaseAsksForItsNumberOnlyWhileTheSettingShowsIt)
{
    gst(0, 0);
    auto* purchase = onScreen(QStringLiteral("Purchase"));
    fillSale(purchase);
    purchase->voucherNumberController->setText(QString());
    // Both numbers are empty now. While the setting hides the field the user could not fill it in,
    // so the purchase passes.
    purchase->showVoucherNumber.set(false);
    EXPECT_TRUE(purchase->validateForm());
    EXPECT_FALSE(purchase->invNumberError.peek());

    // Nothing but the switch changes. The same empty numbers now fail, with both fields marked but
    // a single message for the two.
    purchase->showVoucherNumber.set(true);
    EXPECT_FALSE(purchase->validateForm());
    EXPECT_TRUE(purchase->invNumberError.peek());
    EXPECT_TRUE(purchase->voucherNumberError.peek());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please enter Invoice/Voucher Number")});
}

TEST_F(EntryValidationTest, ExpenseWithoutPartyFailsWithoutAMessage)
{
    gst(0, 0);
    auto* expense = onScreen(QStringLiteral("Expense"));
    // With the amount filled in, the missing party is what the test is about.
    expense->amountController->setText(QStringLiteral("500"));
    EXPECT_FALSE(expense->validateForm());
    EXPECT_TRUE(expense->partyError.peek());
    EXPECT_FALSE(expense->amountError.peek());
    // A missing party only raises its flag here, so a caller must look at the result or the flag
    // and not wait for a message.
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(EntryValidationTest, NoteLinesStopAtTheFirstLineWanting)
{
    gst(0, 0);
    auto* note = onScreen(QStringLiteral("Credit Note"));
    fillSale(note);
    // The effect and the expense account are filled in so that validation gets as far as the
    // lines.
    note->effectOn.set(QStringLiteral("Sales"));
    note->expenseAccount.set(party("Gujarat", 40));
    // Row 1 has an amount but no account, row 2 an account but no amount; each would fail alone,
    // and only row 1 is reported.
    note->items.set({line("", 100), line("Freight", 0)});
    EXPECT_FALSE(note->validateForm());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please select Account at row 1")});
    EXPECT_TRUE(note->items.peek()[0].lineAccountError);
    EXPECT_FALSE(note->items.peek()[1].lineAmountError) << "later lines are not looked at";

    // A GST expense outside the flow: the expense account, then the amount, which always shows.
    messages->shown.clear();
    auto* gstExpense = onScreen(QStringLiteral("GstExpense"));
    fillSale(gstExpense);
    // fillSale() sets no expense account, so two things are wanting: that account and the amount
    // of the one line. The missing account does not end the check, and both messages appear in
    // this order.
    gstExpense->items.set({line("Fuel", 0)});
    EXPECT_FALSE(gstExpense->validateForm());
    EXPECT_EQ(messages->texts(), (QStringList{QStringLiteral("Please select an Expense Account"), QStringLiteral("Please enter Amount at row 1")}));
    EXPECT_TRUE(gstExpense->expenseAccountError.peek());
    EXPECT_TRUE(gstExpense->items.peek()[0].lineAmountError);
}

TEST_F(EntryValidationTest, InsideTheFormsRunOnlyForcedMessagesAndSnackBarsShow)
{
    // A missing invoice date is held back; the round-off message is forced.
    gst(0, 0);
    auto* sales = onScreen(QStringLiteral("Sales"));
    fillSale(sales);
    // Without a voucher date there is also nothing for the invoice date to be taken from.
    sales->voucherDate.set(std::nullopt);
    // The decimal part 0.30 is not above 0.50, so the total should go down to 100, which takes a
    // round-off of -0.30. The entered +0.30 has the wrong sign.
    sales->totalAmount.set(100.30);
    sales->roundOffAmount.set(0.30);
    // suppressToasts() runs the check and hands back its result; ordinary messages raised inside
    // it are dropped, forced ones still come through.
    EXPECT_FALSE(FormValidationUX::suppressToasts([sales] { return sales->validateForm(); }));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Round off should be negative. Suggested: -0.30")});
    // The field keeps a longer text than the toast, with the reason for the sign.
    EXPECT_EQ(sales->roundOffError.peek(), QStringLiteral("Round off should be negative when decimal ≤ 0.50. Suggested: -0.30"));

    // No item at all: forced.
    messages->shown.clear();
    auto* empty = onScreen(QStringLiteral("Estimate/Sales Order"));
    fillSale(empty);
    // Takes out the service that fillSale() put in, so that the entry has no item left.
    empty->serviceSelectionController->selectedServices.set({});
    EXPECT_FALSE(FormValidationUX::suppressToasts([empty] { return empty->validateForm(); }));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please add at least one item/service")});
    EXPECT_TRUE(empty->itemsError.peek());
}

TEST_F(EntryValidationTest, PickedItemWithoutHsnIsMarkedAndSaysSo)
{
    // The same service passes under gst(0, 0) in the tests above; with both values at 1 a missing
    // HSN code fails the check.
    gst(1, 1);
    auto* sales = onScreen(QStringLiteral("Sales"));
    fillSale(sales);
    GenericServiceSelectionController* picker = sales->serviceSelectionController;
    // Service 1 gets its tax rate, so only its HSN code is missing. Part 5 gets neither and must
    // end up with both marks.
    picker->serviceGstTaxs.set({{1, QStringLiteral("18")}});
    picker->selectedVehicleProducts.set({part(5, "Oil Filter", 40)});
    EXPECT_FALSE(FormValidationUX::suppressToasts([sales] { return sales->validateForm(); }));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please enter HSN Code for OIL CHANGE")});
    EXPECT_EQ(messages->shown.value(0).kind, QStringLiteral("error"));
    EXPECT_TRUE(picker->serviceHsnErrors.peek().value(1));
    // A key that is not in the map reads as false, so this holds whether the entry is absent or
    // cleared.
    EXPECT_FALSE(picker->serviceGstErrors.peek().value(1));
    // Every item is marked, though only the first failure speaks.
    EXPECT_TRUE(picker->productHsnErrors.peek().value(5));
    EXPECT_TRUE(picker->productGstErrors.peek().value(5));
}

TEST_F(EntryValidationTest, JournalLinesNeedTheirAccountAndBalance)
{
    auto* journal = onScreen(QStringLiteral("Journal"));
    // Cash is a debit of 100 on account 5. The credit line below has the same amount but no
    // account id, so the totals agree and only the account can fail.
    AccountingEntryItem cash = line("Cash", 100, "Dr", 5.0);
    AccountingEntryItem rent = line("RENT", 100, "Cr", std::nullopt);
    journal->items.set({cash, rent});
    EXPECT_FALSE(journal->validateForm());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please select Account at row 2")}) << "typed, never chosen: no account id";
    EXPECT_TRUE(journal->items.peek()[1].lineAccountError);

    messages->shown.clear();
    // Account 7 is now chosen, and 99.99 against 100 leaves a difference of 0.01, enough to fail
    // the balance.
    rent.quantity = 7;
    rent.rate = 99.99;
    journal->items.set({cash, rent});
    EXPECT_FALSE(journal->validateForm());
    EXPECT_TRUE(journal->journalBalanceError.peek());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Total Debit and Total Credit must be equal")});
    EXPECT_FALSE(journal->isJournalBalanced());

    // Each total through round2: 99.995, whose binary value lies above the half, is 100.00.
    rent.rate = 99.995;
    // The controller holds copies of the lines, so a changed local line takes effect only when the
    // list is set again.
    journal->items.set({cash, rent});
    EXPECT_TRUE(journal->validateForm());
    // A passing check also takes back the balance error left by the failed one.
    EXPECT_FALSE(journal->journalBalanceError.peek());
    EXPECT_TRUE(journal->isJournalBalanced());
}

TEST_F(EntryValidationTest, PositiveRoundOffSuggestionOnlyWarns)
{
    gst(0, 0);
    auto* sales = onScreen(QStringLiteral("Sales"));
    fillSale(sales);
    // The decimal part 0.70 is above 0.50, so the total should go up to 101, which takes +0.30
    // instead of the entered -0.30.
    sales->totalAmount.set(100.70);
    sales->roundOffAmount.set(-0.30);
    // The wrong sign puts up a message and a field text here, yet the form still passes and can be
    // saved.
    EXPECT_TRUE(sales->validateForm());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Round off should be positive. Suggested: +0.30")});
    EXPECT_EQ(sales->roundOffError.peek(), QStringLiteral("Round off should be positive when decimal > 0.50. Suggested: +0.30"));
}

TEST_F(EntryValidationTest, ReturnFlowChecksThePartsAndStops)
{
    gst(0, 0);
    auto* note = onScreen(QStringLiteral("Sales"));
    fillSale(note);
    GenericServiceSelectionController* picker = note->serviceSelectionController;
    picker->selectedVehicleProducts.set({part(5, "Oil Filter", 40)});
    // Four pieces are to be returned, while the limit set below for part 5 is 3.
    picker->getVehicleProductQuantityController(5, 4)->set(4);
    note->isReturnFlow.set(true);
    // The limits are keyed by the part's id.
    note->maxReturnQuantities.insert(5, 3);
    EXPECT_FALSE(note->validateForm());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Return quantity for \"Oil Filter\" cannot exceed original quantity (3)")});

    // Without an entry for the part the former limit of 3 no longer applies, and the same quantity
    // of 4 passes.
    note->maxReturnQuantities.clear();
    EXPECT_TRUE(note->validateForm()) << "a part not in the source may go back up to 999999";
}

TEST_F(EntryValidationTest, WithoutAScreenTheSameFlagsAndNoMessage)
{
    // The controller is only registered, with no screen attached, unlike those from onScreen().
    auto* sales = bx::put(new GenericEntryController(QStringLiteral("Sales")), QStringLiteral("Sales"));
    // Makes sure of the starting condition; with a screen present the missing messages below would
    // mean something else.
    ASSERT_EQ(sales->currentScreen(), nullptr);
    EXPECT_FALSE(sales->validateForm());
    // The flags do not depend on a screen, so the result and the marks can be relied on even where
    // no message can be shown.
    EXPECT_TRUE(sales->paymentTypeError.peek());
    EXPECT_TRUE(sales->partyError.peek());
    EXPECT_TRUE(sales->itemsError.peek());
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(EntrySavingSupportTest, FullNumbersAndSettingKey)
{
    auto* sales = onScreen(QStringLiteral("Sales"));
    sales->voucherNumberController->setText(QStringLiteral("007"));
    sales->invNumberController->setText(QStringLiteral("008"));
    sales->voucherPrefix.set(QStringLiteral("INV-"));
    sales->voucherSuffix.set(QStringLiteral("-25/26"));
    EXPECT_EQ(sales->fullVoucherNumber(), QStringLiteral("007")) << "no sequence: the text as typed";
    // Only this switch brings prefix and suffix into play; they were set before and had no effect.
    // Both the voucher and the invoice number then use the same pair.
    sales->hasVoucherSequence.set(true);
    EXPECT_EQ(sales->fullVoucherNumber(), QStringLiteral("INV-007-25/26"));
    EXPECT_EQ(sales->fullInvNumber(), QStringLiteral("INV-008-25/26"));
    EXPECT_EQ(sales->voucherSettingType(), QStringLiteral("sales_invoice"));

    auto* note = onScreen(QStringLiteral("Credit Note"));
    EXPECT_EQ(note->voucherSettingType(), QStringLiteral("credit_note_with_stock"));
    // The key follows the stock flag on each call, so switching back and forth gives the matching
    // key every time.
    note->isWithStock.set(false);
    EXPECT_EQ(note->voucherSettingType(), QStringLiteral("credit_note_without_stock"));
    note->isWithStock.set(true);
    EXPECT_EQ(note->voucherSettingType(), QStringLiteral("credit_note_with_stock"));
}

TEST_F(EntrySavingSupportTest, RefusalsGoUnderTheirNumberFieldOrToAToast)
{
    // The wording of the refusal decides where it goes. One about the voucher or bill number lands
    // under the voucher number, one about the invoice number under the invoice number, and the
    // rest in a toast. A reply without a message gets a general text.
    const struct {
        ordered_json reply;
        const char* voucherText;
        const char* invText;
        const char* toast;
    } cases[] = {
        {{{"status", 0}, {"message", "Voucher number already exists"}}, "Voucher number already exists", "", ""},
        {{{"status", 0}, {"message", "Invoice No. is duplicate"}}, "", "Invoice No. is duplicate", ""},
        {{{"status", 0}, {"message", "Bill number already taken"}}, "Bill number already taken", "", ""},
        {{{"status", 0}, {"message", "Party not found"}}, "", "", "Party not found"},
        {{{"status", 0}}, "", "", "An error occurred"},
    };
    auto* sales = onScreen(QStringLiteral("Sales"));
    for (const auto& c : cases) {
        // One controller serves all cases, so flags, texts and messages are cleared first;
        // otherwise a leftover from the case before could satisfy a check.
        for (bx::Rx<bool>* flag : {&sales->voucherNumberError, &sales->invNumberError})
            flag->set(false);
        sales->voucherNumberServerError.set(QString());
        sales->invNumberServerError.set(QString());
        messages->shown.clear();
        sales->handleApiError(c.reply);
        EXPECT_EQ(sales->voucherNumberServerError.peek(), QString::fromUtf8(c.voucherText)) << c.reply.dump();
        // An empty expected text means the field must not be marked, so the expected flag is read
        // from the first character of the text.
        EXPECT_EQ(sales->voucherNumberError.peek(), *c.voucherText != 0) << c.reply.dump();
        EXPECT_EQ(sales->invNumberServerError.peek(), QString::fromUtf8(c.invText)) << c.reply.dump();
        EXPECT_EQ(sales->invNumberError.peek(), *c.invText != 0) << c.reply.dump();
        EXPECT_EQ(messages->texts(), *c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{}) << c.reply.dump();
    }
}

TEST_F(EntrySavingSupportTest, PartyWithoutIdIsCreatedOnceWithTheBusinessCountryCode)
{
    server.reply("POST", "customer_add_update", FakeReply::json(R"({"status":1,"message":"Saved","customer":{"id":57}})"));
    auto* purchase = onScreen(QStringLiteral("Purchase"));
    // The party has no id yet. Its number is sent without the country code and the blank, as
    // 9876543210, and its company name serves as the personal name too.
    purchase->selectedParty.set(CustomerListData{.phoneno = QStringLiteral("+91 98765 43210"), .companyName = QStringLiteral("Acme")});
    customers()->accountCustomers.set({CustomerListData{.id = 3, .username = QStringLiteral("Other")}});

    // The new id is returned and also written into the selected party, and the party joins the one
    // already in the list, making two.
    EXPECT_EQ(bx::test::run(purchase->ensurePartyCreatedIfNeeded()), 57);
    ASSERT_EQ(server.requestsTo("customer_add_update").size(), 1u);
    const ordered_json body = server.requestsTo("customer_add_update").back().json();
    // The party of a purchase is created as a vendor.
    EXPECT_EQ(body["type"], "vendor");
    EXPECT_EQ(body["name"], "Acme");
    EXPECT_EQ(body["company_name"], "Acme");
    EXPECT_EQ(body["mobile_number"], "9876543210");
    EXPECT_EQ(body["business_phoneno"], "9876543210");
    EXPECT_EQ(body["countryCode"], "+91") << "no business country known";
    EXPECT_EQ(purchase->selectedParty.peek()->id, 57);
    EXPECT_EQ(customers()->accountCustomers.peek().size(), 2);

    // Known now: nothing more is sent, the list keeps it once.
    EXPECT_EQ(bx::test::run(purchase->ensurePartyCreatedIfNeeded()), 57);
    // The count still stands at one, so the second call was answered from the id now held by the
    // selected party.
    EXPECT_EQ(server.requestsTo("customer_add_update").size(), 1u);
    EXPECT_EQ(customers()->accountCustomers.peek().size(), 2);

    // A business on +971 sends its own code; 11 digits not starting with 91 go whole.
    profile()->businessPhoneCountry.set(Country{QStringLiteral("United Arab Emirates"), QStringLiteral("AE"), QStringLiteral("+971")});
    // This reply has the id under "data" and as text, where the first had a number under
    // "customer"; both forms are understood.
    server.reply("POST", "customer_add_update", FakeReply::json(R"({"status":1,"data":{"id":"58"}})"));
    // With only a username given, that name fills both the name and the company name.
    purchase->selectedParty.set(CustomerListData{.phoneno = QStringLiteral("09876543210"), .username = QStringLiteral("Ravi")});
    EXPECT_EQ(bx::test::run(purchase->ensurePartyCreatedIfNeeded()), 58);
    const ordered_json second = server.requestsTo("customer_add_update").back().json();
    EXPECT_EQ(second["mobile_number"], "09876543210");
    // The same code goes out under three keys, and all of them have to follow the business's
    // country.
    for (const char* key : {"countryCode", "country_code", "business_countrycode"})
        EXPECT_EQ(second[key], "+971") << key;
    EXPECT_EQ(second["name"], "Ravi");
    EXPECT_EQ(second["company_name"], "Ravi");
}

TEST_F(EntrySavingSupportTest, FailedPartyCreationKeepsTheOldIdAndThrowsNothing)
{
    auto* purchase = onScreen(QStringLiteral("Purchase"));
    // The failures differ in kind: a refusal by status, an HTTP 500 whose body looks like a
    // success, a success without an id, and a reply that is not JSON at all.
    const struct {
        FakeReply reply;
    } cases[] = {{FakeReply::json(R"({"status":0,"message":"Mobile number already registered"})")},
                 {FakeReply::json(R"({"status":1,"customer":{"id":57}})", 500)},
                 {FakeReply::json(R"({"status":1,"customer":{}})")},
                 {FakeReply::text("<html>", "text/html")}};
    for (const auto& c : cases) {
        server.reply("POST", "customer_add_update", c.reply);
        // An id of 0 counts as not yet created, so each round sends a request again.
        purchase->selectedParty.set(CustomerListData{.id = 0, .companyName = QStringLiteral("Acme")});
        // The old id comes back and no exception leaves the task, so a caller has to check for 0
        // to notice the failure.
        EXPECT_EQ(bx::test::run(purchase->ensurePartyCreatedIfNeeded()), 0);
        EXPECT_EQ(purchase->selectedParty.peek()->id, 0);
    }
    // A party that could not be created must not turn up in the list, and the failure itself shows
    // no message.
    EXPECT_TRUE(customers()->accountCustomers.peek().isEmpty());
    EXPECT_TRUE(messages->shown.isEmpty());
    purchase->selectedParty.set(std::nullopt);
    // No party at all gives an empty optional, which keeps this case apart from the 0 of a failed
    // creation.
    EXPECT_EQ(bx::test::run(purchase->ensurePartyCreatedIfNeeded()), std::nullopt);
}

} // namespace
