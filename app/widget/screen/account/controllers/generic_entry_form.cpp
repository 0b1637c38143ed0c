// The entry form's reset, its checks before a save, and what every voucher's save leans on:
// the lines to send, the full numbers, the creation of a new party, a refused save's message
// and the common save steps.

#include "app/models/json/readers.h"
#include "app/models/json/success_flag.h"
#include "app/core/logger_helper.h"
#include "app/core/round2.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/utils/account_date_helper.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/after_frame.h"

#include <QCoro/QCoroTask>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {

// A reply read as the JSON object it is.
struct EntryReply {
    // Holds a copy of the parsed value, since a simdjson element only points into its parser's
    // document and the reply is still read after the request has ended.
    bx::json::AnyValue map;
    static EntryReply fromJson(const simdjson::dom::element& json) { return {bx::json::copyValue(json)}; }
    const nlohmann::ordered_json& json() const { return map.json(); }
};

// Looks up one key and answers a shared null value when the object is no object or lacks the key.
// That lets lookups be chained without checks in between, as in member(member(json, "customer"),
// "id"). The reference points into the object passed in, so don't pass a temporary and keep the
// result.
const nlohmann::ordered_json& member(const nlohmann::ordered_json& object, const char* key)
{
    static const nlohmann::ordered_json none;
    if (!object.is_object())
        return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

// A value's text form: a text as it is, a number or flag as written, null as nothing.
std::optional<QString> textOf(const nlohmann::ordered_json& value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // dump() writes the JSON form: 57 becomes "57", true becomes "true", and an object becomes its
    // whole JSON text.
    return QString::fromStdString(value.dump());
}

// A field that no longer exists reads as empty text, so the checks treat it like one left blank.
QString fieldText(const QPointer<TextEditingController>& field) { return field ? field->text() : QString(); }

QString mapText(const QMap<qint64, TextEditingController*>& fields, qint64 id)
{
    // An id without an input and an id whose input is null both read as empty text.
    const auto it = fields.constFind(id);
    return it != fields.constEnd() && *it ? (*it)->text() : QString();
}

// The comparison is exact and case-sensitive, so the texts must match the type names letter for
// letter.
bool isOneOf(const QString& type, std::initializer_list<const char*> types)
{
    for (const char* t : types) {
        if (type == QLatin1String(t))
            return true;
    }
    return false;
}

void mark(bx::Rx<QMap<qint64, bool>>& marks, qint64 id)
{
    // Adds to the marks already set instead of replacing them, so that one validation run can mark
    // several items.
    marks.update([id](QMap<qint64, bool>& map) { map.insert(id, true); });
}

} // namespace

// ---- reset ----

void GenericEntryController::_onInvNumberChanged() { invNumberSuccess.set(!fieldText(invNumberController).isEmpty()); }

void GenericEntryController::_onOriginalBillNumberChanged() { originalBillNumberSuccess.set(!fieldText(originalBillNumberController).isEmpty()); }

// Empties the text fields but keeps the objects, so whatever is bound to them stays bound. A field
// that is gone is skipped. resetForm calls this before it clears the success marks, because
// emptying a watched field runs its change handler.
void GenericEntryController::_reinitTextControllers()
{
    for (const QPointer<TextEditingController>& field :
         {voucherNumberController, invNumberController, remarkController, amountController, checkDdNumberController, hsnCodeController,
          docNumberController, originalBillNumberController, transportationAmountController, receivedDiscountController}) {
        if (_isControllerValid(field.data()))
            field->clear();
    }
    // Removed first, so that each is registered once.
    if (invNumberController) {
        disconnect(invNumberController.data(), &TextEditingController::textChanged, this, &GenericEntryController::_onInvNumberChanged);
        connect(invNumberController.data(), &TextEditingController::textChanged, this, &GenericEntryController::_onInvNumberChanged, Qt::UniqueConnection);
    }
    if (originalBillNumberController) {
        disconnect(originalBillNumberController.data(), &TextEditingController::textChanged, this, &GenericEntryController::_onOriginalBillNumberChanged);
        connect(originalBillNumberController.data(), &TextEditingController::textChanged, this, &GenericEntryController::_onOriginalBillNumberChanged,
                Qt::UniqueConnection);
    }
}

// Works in stages whose order matters. The values to keep are remembered first, then the fields,
// lines and picker are emptied, then the marks are set for the restored type, then totals and
// number follow. Emptying the picker triggers watchers that write into the lines and flags, so
// anything those watchers touch has to be put right after that step, not before it.
void GenericEntryController::resetForm(bool isNew)
{
    // What the reset leaves alone, though emptying the picker moves its watchers.
    const bool keptUserEdits = hasUserEdits.peek();
    const bool keptItemsError = itemsError.peek();
    const bool keptItemsSuccess = itemsSuccess.peek();
    // The route's type again: a sibling type found for a loaded entry served that entry.
    type = m_routeType;

    isEditMode.set(!isNew);
    editingEntry.reset();
    isFromPdfImport.set(false);

    isReturnFlow.set(false);
    returnType.set(QString());
    sourceEntryType.set(QString());
    sourceEntryId.set(std::nullopt);
    sourceData.reset();
    maxReturnQuantities.clear();

    selectedParty.set(std::nullopt);
    _reinitTextControllers();
    selectedParty.set(std::nullopt);
    invoiceType.set(std::nullopt);

    voucherDate.set(AccountDateHelper::getDefaultDate(isNew));
    invoiceDate.set(AccountDateHelper::getDefaultDate(isNew));
    gstTax.set(std::nullopt);

    GenericServiceSelectionController* picker = serviceSelectionController;
    items.set({});
    picker->selectedServices.set({});
    picker->selectedVehicleProducts.set({});
    picker->clearPriceControllers();
    // Emptying the picker synchronised the lines with what it still held: a bill's lines (no
    // catalogue id) came back.
    items.set({});
    // The picker keeps these inputs in its maps; their text is emptied here and the objects are
    // left in place.
    for (auto* fields : {&picker->serviceHsnControllers, &picker->productHsnControllers, &picker->serviceGstTaxControllers, &picker->productGstTaxControllers}) {
        for (TextEditingController* field : std::as_const(*fields)) {
            if (field)
                field->clear();
        }
    }
    // The chosen slabs are stored apart from the rate inputs emptied above. validateForm reads the
    // slab first and the input second, so a rate left in either one would count for the next
    // entry.
    picker->serviceGstTaxs.set({});
    picker->productGstTaxs.set({});
    // deleteLater puts the deletion off until control is back in the event loop, in case an input
    // is still in use by the event being handled. The maps are emptied at once, so a line of the
    // next journal can't be handed an input that is about to go.
    for (QMap<int, TextEditingController*>* inputs : {&journalPartyControllers, &journalDebitControllers, &journalCreditControllers}) {
        for (TextEditingController* input : std::as_const(*inputs)) {
            if (input)
                input->deleteLater();
        }
        inputs->clear();
    }
    // Used twice: here, right after the picker is emptied, and again once the totals have been
    // calculated, so that marks set in between do not stay on the clean form.
    const auto clearMarks = [picker] {
        for (auto* marks : {&picker->serviceHsnErrors, &picker->serviceGstErrors, &picker->productHsnErrors, &picker->productGstErrors})
            marks->set({});
    };
    clearMarks();

    paymentReceiptType.set(std::nullopt);
    checkDdDate.set(AccountDateHelper::getDefaultDate(isNew));
    checkDdNumberError.set(false);
    checkDdDateError.set(false);
    _applyDefaultCashBankAccount();

    expenseAccount.set(std::nullopt);
    expenseAccountError.set(false);
    expenseAccountSuccess.set(false);

    journalVoucherType.set(type == QLatin1String("Journal") ? std::optional<QString>(QStringLiteral("Journal Entry")) : std::nullopt);
    docDate.set(AccountDateHelper::getDefaultDate(isNew));
    originalBillDate.set(AccountDateHelper::getDefaultDate(isNew));
    effectOn.set(std::nullopt);

    // When an entry is about to be loaded, these two switches keep their value.
    if (isNew) {
        showDocumentNumberDate.set(false);
        showVoucherNumber.set(false);
    }

    const bool journal = type == QLatin1String("Journal");
    const bool note = isOneOf(type, {"Credit Note", "Debit Note"});
    // A new form starts with its required fields already marked as missing, while a form about to
    // be filled from an entry starts unmarked. The payment type survives the reset, so its value
    // is looked at; the party was just emptied, so it needs no look. A new "Sales" entry without a
    // payment type therefore starts with payment type, party and invoice type marked, and "effect
    // on" unmarked.
    paymentTypeError.set(isNew && !journal && !selectedPaymentType.peek());
    partyError.set(isNew && !journal);
    // The listed types are marked whatever the settings say. The others, such as "Expense" or
    // "Cash", are marked only when GST is fully on.
    invoiceTypeError.set(isNew && (isOneOf(type, {"Sales", "Estimate/Sales Order", "Purchase", "Purchase Order", "Credit Note", "Debit Note", "GstExpense"})
                                   || isGstFullyOn()));
    effectOnError.set(isNew && note);
    expenseAccountError.set(isNew && (note || type == QLatin1String("GstExpense")));
    cashBankAccountError.set(false);
    paymentReceiptTypeError.set(false);
    amountError.set(false);

    for (bx::Rx<bool>* flag : {&voucherDateError, &voucherNumberError, &invNumberError, &invoiceDateError, &originalBillDateError, &originalBillNumberError})
        flag->set(false);
    // Has to come after the fields were emptied, whose handlers set some of these marks, and
    // before the number suggestion below, which sets two of them to true again.
    for (bx::Rx<bool>* flag : {&paymentTypeSuccess, &partySuccess, &invoiceTypeSuccess, &voucherDateSuccess, &voucherNumberSuccess,
                               &journalVoucherTypeSuccess, &invNumberSuccess, &invoiceDateSuccess, &effectOnSuccess, &originalBillDateSuccess,
                               &originalBillNumberSuccess, &docDateSuccess, &docNumberSuccess, &cashBankAccountSuccess, &paymentReceiptTypeSuccess,
                               &amountSuccess, &checkDdNumberSuccess, &checkDdDateSuccess, &expenseAccountSuccess})
        flag->set(false);

    calculateTotals();
    // A new journal opens with one debit and one credit line, both marked as lacking account and
    // amount until they are filled in.
    if (journal && isNew && items.peek().isEmpty()) {
        const auto line = [](const char* side) {
            AccountingEntryItem item{.itemType = QString::fromLatin1(side)};
            item.lineAccountError = true;
            item.lineAmountError = true;
            return item;
        };
        items.set({line("Dr"), line("Cr")});
        calculateTotals();
    }

    clearMarks();
    // Set after the last calculateTotals above, which could otherwise write its own results over
    // the zeros.
    for (bx::Rx<double>* amount : {&taxableAmount, &sgstAmount, &cgstAmount, &igstAmount, &totalTaxAmount, &totalAmount, &roundOffAmount, &finalTotalAmount})
        amount->set(0.0);
    isCheckRoundOff.set(false);

    // Suggests the number that follows the first listed entry's, and writes it to both number
    // fields. It relies on the list surviving the reset. With an empty list, a first entry without
    // a number, or a number from which no next one can be formed, both fields stay blank.
    if (isNew && !entries.rows.peek().isEmpty()) {
        const QString last = entries.rows.peek().first().entryNumber.value_or(QString());
        if (!last.isEmpty()) {
            if (const auto next = entry_rules::nextVoucherNumber(last); next && voucherNumberController && invNumberController) {
                voucherNumberController->setText(*next);
                invNumberController->setText(*next);
                voucherNumberSuccess.set(true);
                invNumberSuccess.set(true);
            }
        }
    }

    // Put back as the last step, because nearly every step above can move the watchers that change
    // these three flags.
    hasUserEdits.set(keptUserEdits);
    itemsError.set(keptItemsError);
    itemsSuccess.set(keptItemsSuccess);
}

// ---- validation ----

bool GenericEntryController::validateForm()
{
    // Runs on after most failures so that each missing field gets its mark in one pass. It ends
    // early at a faulty line of a note, GST expense or journal, and at a refused return quantity.
    // Besides checking, it changes the form: it copies dates and numbers between the paired fields
    // and refreshes the journal totals.
    bool valid = true;
    // Clears `valid`, which `first` and `itemMessage` read to decide whether to speak. A message
    // must therefore be shown before fail is called; in the other order it would never appear.
    const auto fail = [&valid](const QString& check) {
        AppLogger::d(QStringLiteral("Entry validation failed: ") + check);
        valid = false;
    };
    // "first": only while nothing failed before.
    const auto first = [this, &valid](const QString& message, bool force = false) {
        if (valid)
            _showMessage(message, force);
    };
    const bool gstOn = isGstFullyOn();
    // "Cash" and "Bank" match none of these flags. Here they pass through the party check, the
    // round-off check and, in a return flow, the quantity check; what else they need is not
    // covered by this method.
    const bool S = type == QLatin1String("Sales"), E = type == QLatin1String("Estimate/Sales Order"), P = type == QLatin1String("Purchase"),
               PO = type == QLatin1String("Purchase Order"), CN = type == QLatin1String("Credit Note"), DN = type == QLatin1String("Debit Note"),
               X = type == QLatin1String("Expense"), G = type == QLatin1String("GstExpense"), J = type == QLatin1String("Journal");
    const bool tradeOrNote = S || E || P || PO || CN || DN;

    if (tradeOrNote && !selectedPaymentType.peek()) {
        paymentTypeError.set(true);
        _showMessage(QStringLiteral("Please select Payment Type"));
        fail(QStringLiteral("payment type"));
    }
    if (!J && !selectedParty.peek()) {
        partyError.set(true);
        fail(QStringLiteral("party"));
    }
    if (tradeOrNote || G) {
        // Each date fills the other when that one is missing, so entering one is enough. This must
        // happen before the date checks below, which would otherwise refuse a form with a single
        // date.
        if (!voucherDate.peek() && invoiceDate.peek())
            voucherDate.set(invoiceDate.peek());
        if (!invoiceDate.peek() && voucherDate.peek())
            invoiceDate.set(voucherDate.peek());
        // Both texts are read before either field is written, so at most one copy takes place.
        // With "12" as the voucher number and no invoice number, the invoice field becomes "12"
        // and passes the check below. Two filled fields keep their different numbers.
        const QString voucherText = fieldText(voucherNumberController);
        const QString invText = fieldText(invNumberController);
        if (voucherText.isEmpty() && !invText.isEmpty() && voucherNumberController)
            voucherNumberController->setText(invText);
        if (invText.isEmpty() && !voucherText.isEmpty() && invNumberController)
            invNumberController->setText(voucherText);
    }
    // Sales and estimates are not named here because the invoice date check below catches them:
    // after the copying above, the two dates are either both set or both missing.
    if ((P || PO || CN || DN || G) && !voucherDate.peek()) {
        voucherDateError.set(true);
        first(QStringLiteral("Please select Voucher Date"));
        fail(QStringLiteral("voucher date"));
    }
    // Purchases, purchase orders and notes need a number only while the voucher number is shown;
    // sales, estimates and GST expenses need one regardless. Both fields are marked, since the
    // copying above has already filled an empty invoice number from the voucher number if there
    // was one.
    if ((S || E || G || ((P || PO || CN || DN) && showVoucherNumber.peek())) && fieldText(invNumberController).isEmpty()) {
        invNumberError.set(true);
        voucherNumberError.set(true);
        first(QStringLiteral("Please enter Invoice/Voucher Number"));
        fail(QStringLiteral("invoice or voucher number"));
    }
    if ((tradeOrNote || G) && !invoiceDate.peek()) {
        invoiceDateError.set(true);
        first(QStringLiteral("Please select Invoice Date"));
        fail(QStringLiteral("invoice date"));
    }

    GenericServiceSelectionController* picker = serviceSelectionController;
    // Every item is marked; only the first failure of the whole check says so.
    const auto itemMessage = [&](const QString& message) {
        if (valid)
            _showSnackBar(message);
        fail(message);
    };
    // These types take their items from the picker, so HSN code and rate are looked up there by
    // item id and not in the lines. An item can fail on both counts and then gets both marks.
    if (gstOn && (S || E || P || PO)) {
        for (const ServiceListVehicleService& service : picker->selectedServices.peek()) {
            // An item without an id is looked up and marked under 0.
            const qint64 id = service.id.value_or(0);
            const QString name = service.name.value_or(QString());
            if (mapText(picker->serviceHsnControllers, id).isEmpty()) {
                mark(picker->serviceHsnErrors, id);
                itemMessage(QStringLiteral("Please enter HSN Code for ") + name);
            }
            // The chosen slab wins; the text of the rate input is the fallback. Only an empty text
            // counts as missing here, so a rate of "0" is accepted.
            QString rate = picker->serviceGstTaxs.peek().value(id);
            if (rate.isEmpty())
                rate = mapText(picker->serviceGstTaxControllers, id);
            if (rate.isEmpty()) {
                mark(picker->serviceGstErrors, id);
                itemMessage(QStringLiteral("Please select GST Slab for ") + name);
            }
        }
        // The same two checks for parts, against the picker's product maps. Services and parts
        // have separate maps, so a service and a part with the same id do not share a code, a rate
        // or a mark.
        for (const VehicleProductListVehicleProducts& part : picker->selectedVehicleProducts.peek()) {
            const qint64 id = part.id.value_or(0);
            const QString name = part.name.value_or(QString());
            if (mapText(picker->productHsnControllers, id).isEmpty()) {
                mark(picker->productHsnErrors, id);
                itemMessage(QStringLiteral("Please enter HSN Code for ") + name);
            }
            QString rate = picker->productGstTaxs.peek().value(id);
            if (rate.isEmpty())
                rate = mapText(picker->productGstTaxControllers, id);
            if (rate.isEmpty()) {
                mark(picker->productGstErrors, id);
                itemMessage(QStringLiteral("Please select GST Slab for ") + name);
            }
        }
    }
    // Notes and plain expenses are checked on their own lines instead of the picker.
    if (gstOn && (CN || DN || X)) {
        for (const AccountingEntryItem& line : items.peek()) {
            const QString name = line.itemName.value_or(QString());
            if (line.hsnCode.value_or(QString()).isEmpty())
                itemMessage(QStringLiteral("Please enter HSN Code for ") + name);
            const QString rate = line.gstTax.value_or(QString());
            // Unlike the picker items above, a line's rate of "0" counts as not selected.
            if (rate.isEmpty() || rate == QLatin1String("0"))
                itemMessage(QStringLiteral("Please select GST Slab for ") + name);
        }
    }
    if ((CN || DN) && !effectOn.peek()) {
        effectOnError.set(true);
        first(QStringLiteral("Please select Effect On"));
        fail(QStringLiteral("effect on"));
    }
    // Walks the lines from row 1 and stops at the first that lacks its account or amount.
    const auto walkLines = [&](bool amountAlways, bool accountIdNeeded) {
        // Works on a copy of the list, so `line` stays valid while items.update changes the
        // original. A false result tells the caller to end the whole validation.
        const QList<AccountingEntryItem> lines = items.peek();
        for (int i = 0; i < lines.size(); ++i) {
            const AccountingEntryItem& line = lines[i];
            const QString row = QString::number(i + 1);
            // Where the account's id is required, it is read from the line's quantity, which must
            // be above 0. A line named "Rent" with quantity 0 is therefore refused with "Please
            // select Account at row 1", though a name is there.
            const bool noAccount = line.itemName.value_or(QString()).isEmpty() || (accountIdNeeded && !(line.quantity.value_or(0) > 0));
            if (noAccount) {
                items.update([i](QList<AccountingEntryItem>& all) { all[i].lineAccountError = true; });
                first(QStringLiteral("Please select Account at row ") + row);
                fail(QStringLiteral("account at row ") + row);
                return false;
            }
            // The line's amount is kept in its rate; a missing rate counts as 0.
            if (line.rate.value_or(0) == 0) {
                items.update([i](QList<AccountingEntryItem>& all) { all[i].lineAmountError = true; });
                // For notes and GST expenses the amount message appears even when an earlier check
                // has already shown one; for the journal it appears only as the first failure.
                if (amountAlways)
                    _showMessage(QStringLiteral("Please enter Amount at row ") + row);
                else
                    first(QStringLiteral("Please enter Amount at row ") + row);
                fail(QStringLiteral("amount at row ") + row);
                return false;
            }
        }
        return true;
    };
    // A faulty line ends the validation here, so the item, round-off and return checks below do
    // not run. An empty list of lines passes the walk and is left to the item check that follows.
    if (G || CN || DN) {
        if (!expenseAccount.peek()) {
            expenseAccountError.set(true);
            first(QStringLiteral("Please select an Expense Account"));
            fail(QStringLiteral("expense account"));
        }
        if (!walkLines(true, false))
            return false;
    }
    // An entry has content if it has lines, picked services or picked parts; any one of the three
    // is enough.
    if ((tradeOrNote || G) && items.peek().isEmpty() && picker->selectedServices.peek().isEmpty() && picker->selectedVehicleProducts.peek().isEmpty()) {
        itemsError.set(true);
        first(QStringLiteral("Please add at least one item/service"), true);
        fail(QStringLiteral("items"));
    }
    // Spaces alone count as no amount and get this message; other text that is not a plain
    // positive number gets the one below.
    if (X && fieldText(amountController).trimmed().isEmpty()) {
        amountError.set(true);
        first(QStringLiteral("Please enter total amount"));
        fail(QStringLiteral("total amount"));
    } else if (X && !entry_money::isPlainPositiveAmount(fieldText(amountController))) {
        // Sent as typed: only a plain number above 0 reaches the server as what it reads.
        amountError.set(true);
        first(QStringLiteral("Please enter a valid total amount"));
        fail(QStringLiteral("total amount"));
    }
    if (J) {
        // isJournalBalanced reads the stored totals and not the lines, so they are brought up to
        // date first.
        calculateJournalTotals();
        // A line without its account's id would be saved without an account.
        if (!walkLines(false, true))
            return false;
        const bool balanced = isJournalBalanced();
        // Written in both directions, so a journal that has been corrected loses the mark on the
        // next check.
        journalBalanceError.set(!balanced);
        if (!balanced) {
            first(QStringLiteral("Total Debit and Total Credit must be equal"));
            fail(QStringLiteral("journal balance"));
        }
    }

    roundOffError.set(QString());
    // The discount is the typed one plus every payment listed as a discount. A typed 50 with
    // discount payments of 20 and 30 gives 100, and the round-off is checked against that sum.
    double discount = entry_money::amountOf(fieldText(receivedDiscountController));
    for (const QVariant& payment : discountPayments.peek())
        discount += entry_money::amountOf(payment.toMap().value(QStringLiteral("paymentAmount")).toString());
    const entry_rules::RoundOffCheck roundOff =
        entry_rules::roundOffCheckOf(totalAmount.peek(), entry_money::amountOf(fieldText(transportationAmountController)), discount, roundOffAmount.peek());
    // The message is shown even when an earlier check has already shown one. Whether the save is
    // stopped is a separate matter: a problem that does not block is reported and the entry may
    // still be sent.
    if (!roundOff.error.isEmpty()) {
        roundOffError.set(roundOff.error);
        _showMessage(roundOff.message, true);
        AppLogger::d(QStringLiteral("Entry validation: ") + roundOff.error);
        if (roundOff.blocks)
            fail(QStringLiteral("round off"));
    }

    // validateReturnQuantities shows its own message, so nothing more is shown here.
    if (isReturnFlow.peek() && !validateReturnQuantities(currentScreen())) {
        fail(QStringLiteral("return quantities"));
        return false;
    }
    return valid;
}

bool GenericEntryController::isJournalBalanced() const
{
    // Compares whole paise, because sums of doubles rarely match exactly. 0.1 + 0.2 gives
    // 0.30000000000000004, which differs from 0.3 as a double, yet both sides become 30. llround
    // is needed since a product such as 0.29 * 100 falls just below 29 and a plain cast would cut
    // it to 28.
    return std::llround(bx::round2(journalTotalDebit.peek()) * 100) == std::llround(bx::round2(journalTotalCredit.peek()) * 100);
}

// Checks the picked parts only, not the services, and stops at the first problem. Without a
// context the problem is not shown, but the answer is still false.
bool GenericEntryController::validateReturnQuantities(QWidget* context)
{
    if (!isReturnFlow.peek())
        return true;
    const GenericServiceSelectionController* picker = serviceSelectionController;
    for (const VehicleProductListVehicleProducts& part : picker->selectedVehicleProducts.peek()) {
        const qint64 id = part.id.value_or(0);
        const auto quantity = picker->vehicleProductQuantityControllers.value(id);
        // A part without a quantity control is judged as quantity 0.
        const double q = quantity ? quantity->peek() : 0.0;
        // A part without a recorded limit gets 999999, which in practice leaves it unlimited.
        const double max = maxReturnQuantities.value(id, 999999.0);
        if (const auto problem = entry_rules::returnQuantityProblem(part.name.value_or(QString()), q, max)) {
            if (context)
                ModernToast::showError(*problem, context);
            return false;
        }
    }
    return true;
}

// ---- saving support ----

QList<AccountingEntryItem> GenericEntryController::allItemsForSave()
{
    // The lines must be synchronised before the totals are calculated, or the totals would
    // describe lines other than those sent. This writes to the form's own lines and totals, so
    // read the totals after calling it, not before.
    _syncJournalItemsFromSelection();
    calculateTotals();
    return items.peek();
}

QString GenericEntryController::fullVoucherNumber() const
{
    // With prefix "A-", suffix "/X" and an active sequence, a typed "12" becomes "A-12/X"; without
    // a sequence it stays "12". The input itself keeps the bare number.
    const QString number = fieldText(voucherNumberController);
    return hasVoucherSequence.peek() ? voucherPrefix.peek() + number + voucherSuffix.peek() : number;
}

QString GenericEntryController::fullInvNumber() const
{
    const QString number = fieldText(invNumberController);
    return hasVoucherSequence.peek() ? voucherPrefix.peek() + number + voucherSuffix.peek() : number;
}

QString GenericEntryController::voucherSettingType() const { return entry_rules::voucherSettingTypeOf(type, isWithStock.peek()); }

QCoro::Task<void> GenericEntryController::syncHsnUpdates() { co_await serviceSelectionController->syncHsnUpdates(); }

// Each failing path returns the id the party already had, which at that point is missing or not
// above 0. A caller can therefore tell success from failure by testing for an id above 0.
QCoro::Task<std::optional<qint64>> GenericEntryController::ensurePartyCreatedIfNeeded()
{
    std::optional<CustomerListData> party = selectedParty.peek();
    if (!party)
        co_return std::nullopt;
    // Also keeps a repeated save from creating the party twice: after a success the new id is
    // stored in the selected party, and the next call ends here.
    if (party->id && *party->id > 0)
        co_return party->id;
    const QString name = !party->companyName.value_or(QString()).isEmpty() ? *party->companyName : party->username.value_or(QString());
    AppLogger::d(QStringLiteral("Creating party before the save: ") + name);
    // The business's own country code; India's only when none is known.
    QString countryCode = QStringLiteral("+91");
    if (profileDetailController) {
        if (const auto& country = profileDetailController->businessPhoneCountry.peek(); country && !country->callingCode.isEmpty())
            countryCode = country->callingCode;
    }
    const auto reply = co_await serverCall<EntryReply>(
        this, {.endpoint = QStringLiteral("customer_add_update"), .body = entry_rules::partyCreationBodyOf(*party, type, countryCode)});
    if (!reply.hasRecord() || !bx::json::isSuccess(member(reply->json(), "status"), bx::json::SuccessRule::NumberOne)) {
        AppLogger::d(QStringLiteral("Party creation failed: ") + (reply.threw() ? reply.errorText() : QStringLiteral("HTTP %1").arg(reply.statusCode())));
        co_return party->id;
    }
    const nlohmann::ordered_json& json = reply->json();
    std::optional<QString> idText;
    // Tries customer.id, then customer.user_id, then data.id, and takes the first that is not
    // null. A reply of {"customer": {"id": null, "user_id": 57}} gives 57. A value that is present
    // but unusable ends the search too, and is refused by the number check below.
    for (const auto& [outer, inner] : {std::pair{"customer", "id"}, std::pair{"customer", "user_id"}, std::pair{"data", "id"}}) {
        const nlohmann::ordered_json& value = member(member(json, outer), inner);
        if (!value.is_null()) {
            idText = textOf(value);
            break;
        }
    }
    bool ok = false;
    // Going through text accepts both the number 57 and the text " 57 ". Text that is no whole
    // number leaves `ok` false.
    const qint64 id = idText ? idText->trimmed().toLongLong(&ok) : 0;
    if (!ok || id <= 0) {
        AppLogger::d(QStringLiteral("Party creation gave no id"));
        co_return party->id;
    }
    party->id = id;
    // _salesBodyInput takes the party id from the selected party, so the creation has to finish
    // before that body is built.
    selectedParty.set(party);
    if (genericCustomerController) {
        const auto& listed = genericCustomerController->accountCustomers.peek();
        // Added only when no listed party has this id, so the list gets no duplicate.
        if (std::none_of(listed.cbegin(), listed.cend(), [id](const CustomerListData& p) { return p.id == id; }))
            genericCustomerController->accountCustomers.update([&party](QList<CustomerListData>& list) { list.append(*party); });
    }
    AppLogger::d(QStringLiteral("Party created with id ") + QString::number(id));
    co_return id;
}

// Sorts refusals by the wording of the message alone, so a changed text on the server changes
// where the message appears. A reply without a usable message falls back to a general one, which
// goes out as a toast.
void GenericEntryController::handleApiError(const nlohmann::ordered_json& reply)
{
    const std::optional<QString> given = textOf(member(reply, "message"));
    const QString message = given && !given->isEmpty() ? *given : QStringLiteral("An error occurred");
    const QString lower = message.toLower();
    // "already exist" also covers "already exists".
    if (!lower.contains(QLatin1String("already exist")) && !lower.contains(QLatin1String("duplicate")) && !lower.contains(QLatin1String("already taken"))) {
        _showMessage(message);
        return;
    }
    // The voucher field is the default, and the invoice field is taken only when the text has
    // "inv" and none of the other words. "Invoice number already exists" goes to the invoice
    // field; "Duplicate number" goes to the voucher field, and so does "Payment invoice already
    // exists", because "payment" is enough.
    const bool voucherField = lower.contains(QLatin1String("voucher")) || lower.contains(QLatin1String("entry number")) || lower.contains(QLatin1String("receipt"))
                              || lower.contains(QLatin1String("payment")) || !lower.contains(QLatin1String("inv"));
    if (voucherField) {
        voucherNumberError.set(true);
        voucherNumberServerError.set(message);
    } else {
        invNumberError.set(true);
        invNumberServerError.set(message);
    }
}

// ---- the common save ----

bool GenericEntryController::_sendsGst() const
{
    // Needs GST to apply by settings or by type, an invoice type other than "Without GST", and tax
    // above 0. A "Sales" entry of type "GST" with 180 tax sends the amounts; with 0 tax it does
    // not. An unset invoice type does not rule them out.
    return (isGstFullyOn() || isGstRelated()) && invoiceType.peek().value_or(QString()) != QLatin1String("Without GST") && totalTaxAmount.peek() > 0;
}

entry_rules::SalesBodyInput GenericEntryController::_salesBodyInput(std::optional<qint64> updateId, bool sendGst)
{
    entry_rules::SalesBodyInput in;
    // Must stay the first read: it synchronises the lines and recalculates the totals that are
    // copied further down.
    in.items = allItemsForSave();
    in.updateId = updateId;
    in.paymentType = selectedPaymentType.peek().value_or(QString());
    if (const auto& party = selectedParty.peek())
        in.partyId = party->id;
    in.vehicleId = selectedVehicleId.peek();
    in.invoiceType = formattedInvoiceType();
    in.invNumber = fullInvNumber();
    in.invoiceDate = invoiceDate.peek();
    in.voucherDate = voucherDate.peek();
    in.showVoucherNumber = showVoucherNumber.peek();
    in.voucherNumber = fullVoucherNumber();
    in.showDocumentNumberDate = showDocumentNumberDate.peek();
    in.docNumber = fieldText(docNumberController);
    in.docDate = docDate.peek();
    in.remark = fieldText(remarkController);
    in.taxable = taxableAmount.peek();
    in.sgst = sgstAmount.peek();
    in.cgst = cgstAmount.peek();
    in.igst = igstAmount.peek();
    in.totalTax = totalTaxAmount.peek();
    in.finalTotal = finalTotalAmount.peek();
    in.roundOffOn = isCheckRoundOff.peek();
    in.roundOff = roundOffAmount.peek();
    // Transport and discount go on as typed, not as numbers.
    in.transport = fieldText(transportationAmountController);
    in.discount = fieldText(receivedDiscountController);
    in.sendGst = sendGst;
    return in;
}

// The default adds no step and lets the save go on; a variant overrides it for work that must be
// done before the body is built.
QCoro::Task<bool> GenericEntryController::_beforeSend() { co_return true; }

QCoro::Task<bool> GenericEntryController::_saveVoucher(std::optional<AccountingEntryData> entry, VoucherSave how)
{
    // Declared first so that it runs last: locals are destroyed in reverse order, so `loading` and
    // `press` are released before the pending reload is tried, which needs nothing else to be
    // running. The QPointer covers a controller destroyed while the save was waiting.
    const auto after = qScopeGuard([self = QPointer<GenericEntryController>(this)] {
        if (self && !bx::isGone(self.data()))
            self->_runPendingReload();
    });
    // Held until the coroutine ends, so each return below frees the save for the next press. A
    // second press meanwhile gets an empty result and leaves without validating.
    const auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    // Comes before the loading state is raised, so a refused form shows its marks without a
    // loading phase.
    if (!validateForm())
        co_return false;
    const auto loading = m_loads.start();
    if (!co_await _beforeSend())
        co_return false;
    // Checked after _beforeSend, since the screen can close while that is awaited. Nothing has
    // been sent to the entry's endpoint yet.
    if (how.needsScreen && !currentScreen()) {
        AppLogger::e(how.errorText + QStringLiteral("no screen to show the outcome on"));
        co_return false;
    }
    // Awaited before the body is built, so the entry's request goes out after the HSN update has
    // ended.
    if (how.syncsHsn)
        co_await syncHsnUpdates();
    // Being given an entry is what makes this an update; the entry's id is merely passed on to the
    // body.
    const bool update = entry.has_value();
    const std::optional<qint64> updateId = update ? entry->id : std::nullopt;
    const bool sendGst = _sendsGst();
    // `how` is a by-value parameter and lives in the coroutine's frame, so holding it by reference
    // stays valid across the awaits.
    const auto refused = [this, &how](const nlohmann::ordered_json& json) {
        if (how.refused)
            how.refused(json);
        else
            handleApiError(json);
    };
    const auto reply = co_await serverCall<EntryReply>(this, {.endpoint = update ? how.updateEndpoint : how.addEndpoint, .body = how.body(updateId, sendGst)});
    // Three outcomes follow: a reply that was read, judged by its status; an HTTP error, whose
    // body may still hold a refusal; and any other failure, known only by its error text.
    if (reply.hasRecord()) {
        const nlohmann::ordered_json& json = reply->json();
        if (bx::json::isSuccess(member(json, "status"), bx::json::SuccessRule::NumberOne)) {
            // Runs before the message and before the caller gets the result, so the caller finds
            // the variant's follow-up work already started.
            if (how.saved)
                how.saved();
            const std::optional<QString> given = textOf(member(json, "message"));
            const QString message = given && !given->isEmpty() ? *given : how.savedText;
            if (how.successAtOnce)
                _showSuccess(message);
            else
                // Over the screen the user returns to once the caller has acted on the result.
                bx::afterFrame(this, [this, message] { _showSuccess(message); });
            co_return true;
        }
        refused(json);
        co_return false;
    }
    if (reply.isHttpError()) {
        // Judged by HTTP 200 with status 1 only; a refusal under another status still says why.
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(reply.bodyBytes().toStdString(), nullptr, false);
        // The parse is told not to throw, so a body that is no JSON gives a discarded value, which
        // is no object either. An error status with {"message": "Duplicate voucher number"} is
        // handled like a normal refusal, while an HTML error page falls through to the general
        // error.
        if (json.is_object()) {
            refused(json);
            co_return false;
        }
        const QString error = QStringLiteral("HTTP %1: the reply is not a JSON object").arg(reply.statusCode());
        AppLogger::e(how.errorText + error);
        // The variant's own handler still runs, with an empty object, so its handling of a refusal
        // is not skipped just because the body was unreadable.
        if (how.refused)
            how.refused(nlohmann::ordered_json::object());
        else
            _showMessage(QStringLiteral("Error: ") + error);
        co_return false;
    }
    // The full error text goes to the log, while the user sees the variant's fixed message or a
    // plainer wording of the failure.
    AppLogger::e(how.errorText + reply.errorText());
    _showMessage(how.thrownMessage.isEmpty() ? QStringLiteral("Error: ") + entry_rules::plainFailureText(reply.errorText()) : how.thrownMessage);
    co_return false;
}
