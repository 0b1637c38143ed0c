/*
 * Holds one voucher's form state in observable values and recomputes its lines and totals as they
 * change. onInit connects the watchers: a change in the picker is merged into the lines first,
 * then calculateTotals gathers the state, calls entryTotalsOf and writes the results back.
 * isCalculating stops that write from starting another pass, and isPopulating holds back syncing
 * and edit marks while an entry is being loaded. An edited entry shows its stored amounts until
 * the user changes something. The last used bank account is shared by all instances.
 */
#include "app/widget/screen/account/controllers/generic_entry_controller.h"

#include "app/models/json/number_parse.h"
#include "app/utils/helper/gst_validator.h"
#include "app/core/round2.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/account/utils/account_date_helper.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/after_frame.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

// Static, so a bank chosen on one voucher becomes the default of the next one, even after the
// first controller is gone.
std::optional<qint64> GenericEntryController::lastBankAccountId;

namespace {

const QString kWithoutGst = QStringLiteral("Without GST");

// The next user never starts on the last user's bank account.
const bool kLastBankAccountCleared = [] {
    // The bool exists only to run this registration once, during static initialization.
    bx::Registry::instance().addSessionEndStep(GenericEntryController::kSessionEndStep, QStringLiteral("last bank account"),
                                               [](bx::SessionEndReason) { GenericEntryController::lastBankAccountId.reset(); });
    return true;
}();

GenericServiceSelectionController* registeredPicker(GenericEntryController* owner, const QString& type)
{
    // Makes a request body builder for one key: body("service_id") turns the id "7" into
    // {"service_id": "7"}. The key is kept as a bare pointer, so pass only string literals.
    const auto body = [](const char* key) {
        return [key](const QString& id) { return nlohmann::ordered_json{{key, id.toStdString()}}; };
    };
    // The picker is held by the registry and can outlive this controller. The weak pointer turns
    // its callback into a no-op once the owner is destroyed.
    const QPointer<GenericEntryController> self(owner);
    ServiceSelectionOptions options{.onSelectionChanged =
                                        [self] {
                                            if (!self)
                                                return;
                                            // A price, quantity, rate or switch changed by the user.
                                            self->hasUserEdits.set(self->hasUserEdits.peek() || !self->isPopulating);
                                            self->syncAndCalculate();
                                        },
                                    .serviceListUrl = QStringLiteral("service_list"),
                                    .productListUrl = QStringLiteral("product_list")};
    // A picker already registered for the type is handed back and used instead.
    return bx::put(new GenericServiceSelectionController(body("complaint_id"), body("service_id"), body("product_id"), std::move(options)), type);
}

std::optional<double> decimalOf(const std::optional<QString>& text)
{
    // An absent text gives no value rather than 0, so callers can keep what they already show.
    if (!text)
        return std::nullopt;
    return bx::json::parseDecimalNumber(text->trimmed().toStdString());
}

bool isDiscount(const CustomerListData& account) { return account.username.value_or(QString()).toLower() == QLatin1String("discount"); }

bool usedForBank(const CustomerListData& account) { return account.userBankDetail && account.userBankDetail->useForBank == 1; }

QString groupOf(const CustomerListData& account) { return account.groupName.value_or(QString()).toLower(); }

// Fields are null after onClose; they then read as empty.
QString textOf(const QPointer<TextEditingController>& field) { return field ? field->text() : QString(); }

// A field text that is missing counts as empty.
QString fieldText(const QMap<qint64, TextEditingController*>& fields, qint64 id)
{
    const auto it = fields.constFind(id);
    return it != fields.constEnd() && *it ? (*it)->text() : QString();
}

} // namespace

// The parameter is moved into the member at the start, so everything after it reads this->type.
// This relies on `type` being declared before the members initialized from it.
GenericEntryController::GenericEntryController(QString type, QObject* parent)
    : QObject(parent),
      type(std::move(type)),
      serviceSelectionController(registeredPicker(this, this->type)),
      genericCustomerController(bx::screenController<GenericCustomerController>()),
      profileDetailController(bx::screenController<ProfileDetailController>()),
      customListController(bx::screenController<CustomListController>()),
      m_accountSettingController(bx::screenController<AccountSettingController>()),
      entries(this, entryListConfig()),
      voucherNumberController(new TextEditingController(this)),
      invNumberController(new TextEditingController(this)),
      remarkController(new TextEditingController(this)),
      amountController(new TextEditingController(this)),
      checkDdNumberController(new TextEditingController(this)),
      checkDdDate(AccountDateHelper::getDefaultDate(true)),
      hsnCodeController(new TextEditingController(this)),
      docNumberController(new TextEditingController(this)),
      originalBillNumberController(new TextEditingController(this)),
      transportationAmountController(new TextEditingController(this)),
      receivedDiscountController(new TextEditingController(this)),
      m_spareController(new TextEditingController(this)),
      m_routeType(this->type)
{
    serviceSelectionController->isWithGst.set(isGstFullyOn());
    // "Purchase" and "Purchase Order" give "purchase". Everything else, "Debit Note" included,
    // gives "sale".
    serviceSelectionController->entryType.set(this->type.toLower().contains(QLatin1String("purchase")) ? QStringLiteral("purchase")
                                                                                                        : QStringLiteral("sale"));
    // Either switch can change alone, and isGstFullyOn needs both, so the picker's flag is derived
    // again on a change of each.
    if (auto* settings = accountSettingController()) {
        const auto follow = [this] { serviceSelectionController->isWithGst.set(isGstFullyOn()); };
        bx::ever(settings->isGst, follow, this);
        bx::ever(settings->isSubGst, follow, this);
    }
}

GenericEntryController::~GenericEntryController() = default;

AccountSettingController* GenericEntryController::accountSettingController() const { return m_accountSettingController.data(); }

bool GenericEntryController::isGstFullyOn() const
{
    // Without a settings controller GST counts as off.
    const AccountSettingController* settings = accountSettingController();
    return settings && settings->isGstEnabled() && settings->isSubGstEnabled();
}

void GenericEntryController::onInit()
{
    // Only an id that is present is remembered; clearing the field keeps the last bank account.
    bx::ever(cashBankAccountId,
             [this](const std::optional<qint64>& id) {
                 if (type == QLatin1String("Bank") && id)
                     lastBankAccountId = id;
             },
             this);
    // The account lists may arrive after the form has opened, so each arrival tries the default
    // account again. Only the bank list passes true, which lets _checkAccounts take a starting
    // account from the listed rows.
    if (genericCustomerController) {
        bx::ever(genericCustomerController->cashBankAccounts, [this](const QList<CustomerListData>& list) { _checkAccounts(list, false); }, this);
        bx::ever(genericCustomerController->cashAccounts, [this](const QList<CustomerListData>& list) { _checkAccounts(list, false); }, this);
        bx::ever(genericCustomerController->bankAccounts, [this](const QList<CustomerListData>& list) { _checkAccounts(list, true); }, this);
    }

    // A loaded entry starts with valid items and no user edits. The second flag is what lets
    // _showStoredTotals keep the saved amounts on screen.
    if (isEditMode.peek()) {
        itemsSuccess.set(true);
        hasUserEdits.set(false);
    } else {
        if (type != QLatin1String("CashBank") && type != QLatin1String("Journal"))
            itemsError.set(true);
        // Assigned before the invoiceType watcher below is registered, so this default does not
        // pass through _markUserEdit.
        if (!isGstFullyOn()) {
            invoiceType.set(kWithoutGst);
            invoiceTypeSuccess.set(true);
            invoiceTypeError.set(false);
        }
    }

    bx::ever(selectedParty,
             [this](const std::optional<CustomerListData>& party) {
                 // Clearing the party recalculates at once. Choosing one goes through the invoice
                 // type decision first, because the split of the tax depends on that type.
                 partyError.set(!party);
                 partySuccess.set(party.has_value());
                 if (!party)
                     calculateTotals();
                 else
                     _updateInvoiceTypeBasedOnState(*party);
             },
             this);
    bx::ever(invoiceType,
             [this](const std::optional<QString>& value) {
                 // A missing type is an error only where tax can apply: with GST fully on, or on a
                 // GST-related voucher. A journal with GST off may stay without one.
                 invoiceTypeError.set(!value && (isGstFullyOn() || isGstRelated()));
                 invoiceTypeSuccess.set(value.has_value());
                 _markUserEdit();
                 calculateTotals();
             },
             this);
    bx::ever(gstTax, [this] { calculateTotals(); }, this);
    if (auto* settings = accountSettingController()) {
        bx::ever(settings->isGst, [this] { onGstSettingsChanged(); }, this);
        bx::ever(settings->isSubGst, [this] { onGstSettingsChanged(); }, this);
    }
    GenericServiceSelectionController* picker = serviceSelectionController;
    // The edit is marked before the sync. In the other order calculateTotals would still find an
    // untouched entry and put the stored amounts back, hiding the new rate.
    const auto rateChanged = [this] {
        _markUserEdit();
        syncAndCalculate();
    };
    bx::ever(picker->serviceGstTaxs, rateChanged, this);
    bx::ever(picker->productGstTaxs, rateChanged, this);
    const auto selectionChanged = [this, picker] {
        _markUserEdit();
        // Services and parts count together: one picked part is enough to make the items valid,
        // and removing the last of both brings the error back.
        const bool has = !picker->selectedServices.peek().isEmpty() || !picker->selectedVehicleProducts.peek().isEmpty();
        itemsError.set(!has);
        itemsSuccess.set(has);
        syncAndCalculate();
    };
    bx::ever(picker->selectedServices, selectionChanged, this);
    bx::ever(picker->selectedVehicleProducts, selectionChanged, this);
    // calculateJournalTotals ends by writing items again, which can bring control back here. The
    // debit and credit sums are then merely repeated, and isCalculating ends the loop inside
    // calculateTotals.
    bx::ever(items,
             [this] {
                 if (type == QLatin1String("Journal"))
                     calculateJournalTotals();
             },
             this);
    bx::ever(selectedPaymentType,
             [this](const std::optional<QString>& value) {
                 paymentTypeError.set(!value);
                 paymentTypeSuccess.set(value.has_value());
             },
             this);
    bx::ever(effectOn,
             [this](const std::optional<QString>& value) {
                 effectOnError.set(!value);
                 effectOnSuccess.set(value.has_value());
             },
             this);
    bx::ever(expenseAccount,
             [this](const std::optional<CustomerListData>& value) {
                 expenseAccountError.set(!value);
                 expenseAccountSuccess.set(value.has_value());
             },
             this);
    bx::ever(invoiceDate, [this](const std::optional<QDateTime>& value) { invoiceDateSuccess.set(value.has_value()); }, this);
    // Qt::UniqueConnection keeps a repeated onInit from connecting the same slot twice.
    connect(invNumberController.data(), &TextEditingController::textChanged, this, &GenericEntryController::_onInvNumberChanged, Qt::UniqueConnection);
    bx::ever(originalBillDate, [this](const std::optional<QDateTime>& value) { originalBillDateSuccess.set(value.has_value()); }, this);
    connect(originalBillNumberController.data(), &TextEditingController::textChanged, this, &GenericEntryController::_onOriginalBillNumberChanged,
            Qt::UniqueConnection);
    // The business's state decides the invoice type: a profile that arrives after the party
    // was chosen decides it again.
    if (profileDetailController) {
        const auto stateArrived = [this] {
            if (const auto& party = selectedParty.peek())
                _updateInvoiceTypeBasedOnState(*party);
        };
        bx::ever(profileDetailController->businessState, stateArrived, this);
        bx::ever(profileDetailController->state, stateArrived, this);
    }

    calculateTotals();
}

void GenericEntryController::onClose()
{
    // A second close does nothing. The pending search is cancelled before the fields are deleted.
    if (m_closed)
        return;
    m_closed = true;
    searchDebounce.cancel();
    // Each on its own: one already gone leaves the others to go.
    for (QPointer<TextEditingController>* field :
         {&voucherNumberController, &invNumberController, &remarkController, &amountController, &checkDdNumberController, &m_spareController,
          &hsnCodeController, &docNumberController, &originalBillNumberController, &transportationAmountController, &receivedDiscountController}) {
        // Deleting the object also nulls the QPointer that holds it, so later reads through textOf
        // see an empty field instead of a dangling one.
        if (TextEditingController* held = field->data())
            delete held;
    }
}

// The base saves nothing and reports failure; a concrete voucher overrides this with its own
// _saveVoucher call.
QCoro::Task<bool> GenericEntryController::saveEntry(std::optional<AccountingEntryData>) { co_return false; }

bool GenericEntryController::startPopulating()
{
    // From here until stopPopulating, syncAndCalculate returns at once and changes are not marked
    // as user edits. Each start therefore needs its stop, or the totals stay frozen.
    isPopulating = true;
    return true;
}

void GenericEntryController::stopPopulating()
{
    // The flag must drop first, since syncAndCalculate returns while it is set. This one run
    // stands in for the syncs skipped during loading.
    isPopulating = false;
    syncAndCalculate();
}

QCoro::Task<void> GenericEntryController::forceRefreshOnOpen()
{
    // Paging is reset before the fetch, so a list that had reached its end starts again from page
    // 1.
    entries.page.set(1);
    entries.hasMore.set(true);
    co_await fetchEntryList(true);
}

void GenericEntryController::_markUserEdit()
{
    if (!isPopulating)
        hasUserEdits.set(true);
}

// ---- GST ----

void GenericEntryController::onGstSettingsChanged()
{
    if (isGstFullyOn()) {
        // "Without GST" is cleared before the party is looked at, because
        // _updateInvoiceTypeBasedOnState returns at once on that value. Imported bills and edited
        // entries keep the type they came with.
        if (invoiceType.peek() == kWithoutGst && !isFromPdfImport.peek() && !isEditMode.peek()) {
            invoiceType.set(std::nullopt);
            if (const auto& party = selectedParty.peek())
                _updateInvoiceTypeBasedOnState(*party);
        }
    } else if (!isFromPdfImport.peek() && !isEditMode.peek()) {
        invoiceType.set(kWithoutGst);
    }
    calculateTotals();
}

void GenericEntryController::_updateInvoiceTypeBasedOnState(const CustomerListData& party)
{
    QString businessState;
    if (profileDetailController) {
        businessState = profileDetailController->businessState.peek();
        // A blank businessState falls back to the profile's general state; blanks alone count as
        // missing.
        if (businessState.trimmed().isEmpty())
            businessState = profileDetailController->state.peek();
    }
    businessState = businessState.trimmed().toLower();
    // "Without GST" is final here: choosing another party does not turn tax on.
    // onGstSettingsChanged has to clear it first.
    if (invoiceType.peek() == kWithoutGst)
        return;
    // An invoice type taken from an imported bill wins over one worked out from the states.
    if (isFromPdfImport.peek() && invoiceType.peek())
        return;
    if (isGstFullyOn()) {
        // No decision on a guessed state: the profile's arrival decides.
        if (businessState.isEmpty())
            return;
        invoiceType.set(GstValidator::determineGstType(businessState, party.gstNumber.value_or(QString()), party.state.text()));
    } else {
        invoiceType.set(kWithoutGst);
    }
    invoiceTypeError.set(false);
    invoiceTypeSuccess.set(true);
    // Scheduled even when the decided type equals the current one, so a new party alone still
    // leads to a recalculation.
    bx::afterFrame(this, [this] { calculateTotals(); });
}

void GenericEntryController::_checkAccounts(const QList<CustomerListData>& list, bool bankList)
{
    // An edited entry keeps its own account, even when the arriving list does not contain it.
    if (isEditMode.peek())
        return;
    // A chosen account that is in the new list stays. One that is not there, or no choice yet,
    // leads on to the default.
    if (const auto& name = cashBankAccountName.peek()) {
        for (const CustomerListData& account : list) {
            if (account.displayName() == *name)
                return;
        }
    }
    // With no bank remembered, the first row of the entry list gives the starting point. The
    // default below still has to find that account among its candidates.
    if (bankList && type == QLatin1String("Bank") && !lastBankAccountId) {
        const QList<AccountingEntryData>& rows = entries.rows.peek();
        if (!rows.isEmpty() && rows.first().cashBankAccountId)
            lastBankAccountId = rows.first().cashBankAccountId;
    }
    _applyDefaultCashBankAccount();
}

void GenericEntryController::_applyDefaultCashBankAccount()
{
    if (!genericCustomerController)
        return;
    // Stays empty for types other than "Cash" and "Bank", and for a cash voucher with no suitable
    // account; the form's fields are then left as they are.
    std::optional<CustomerListData> chosen;
    if (type == QLatin1String("Cash")) {
        QList<CustomerListData> candidates = genericCustomerController->cashAccounts.peek();
        // The mixed list is searched only when the cash list is empty. There a group name
        // containing "cash" is required, and accounts marked for bank use are left out.
        if (candidates.isEmpty()) {
            for (const CustomerListData& account : genericCustomerController->cashBankAccounts.peek()) {
                if (groupOf(account).contains(QLatin1String("cash")) && !usedForBank(account))
                    candidates << account;
            }
        }
        for (const CustomerListData& account : candidates) {
            // The account whose user name is "discount" is never a default, whichever list it
            // comes from.
            if (!isDiscount(account)) {
                chosen = account;
                break;
            }
        }
    } else if (type == QLatin1String("Bank")) {
        QList<CustomerListData> candidates;
        const QList<CustomerListData>& banks = genericCustomerController->bankAccounts.peek();
        for (const CustomerListData& account : banks.isEmpty() ? genericCustomerController->cashBankAccounts.peek() : banks) {
            if (isDiscount(account))
                continue;
            // Everything in the bank list qualifies by being there. From the mixed list an account
            // needs the bank mark or a group name containing "bank".
            if (!banks.isEmpty() || usedForBank(account) || groupOf(account).contains(QLatin1String("bank")))
                candidates << account;
        }
        if (candidates.isEmpty())
            return;
        // The first candidate stands unless the remembered one is among them. With candidates 4
        // and 9, remembering 9 chooses 9, while remembering 12 chooses 4.
        chosen = candidates.first();
        for (const CustomerListData& account : candidates) {
            if (lastBankAccountId && account.id == lastBankAccountId) {
                chosen = account;
                break;
            }
        }
        // Records the choice even when the remembered account was not found, so 12 is replaced by
        // 4 in that case.
        lastBankAccountId = chosen->id;
    }
    if (!chosen)
        return;
    cashBankAccountName.set(chosen->displayName());
    cashBankAccountId.set(chosen->id);
    cashBankAccountError.set(false);
    cashBankAccountSuccess.set(true);
}

// ---- totals ----

void GenericEntryController::syncAndCalculate()
{
    // Values are set one by one during loading, and a sync halfway would work on a half-filled
    // form. stopPopulating calls this again when all is in place.
    if (isPopulating)
        return;
    static const QStringList pickerTypes{QStringLiteral("GstExpense"), QStringLiteral("Credit Note"), QStringLiteral("Debit Note"),
                                         QStringLiteral("Sales"),      QStringLiteral("Estimate/Sales Order"), QStringLiteral("Purchase"),
                                         QStringLiteral("Purchase Order")};
    // These types build their lines from the picker, so the selection is merged before the totals
    // are taken. A journal sums its typed lines instead, and the remaining types only recalculate.
    if (pickerTypes.contains(type)) {
        _syncJournalItemsFromSelection();
        calculateTotals();
    } else if (type == QLatin1String("Journal")) {
        calculateJournalTotals();
    } else {
        calculateTotals();
    }
}

bool GenericEntryController::_showStoredTotals()
{
    // Stored amounts are shown only for an edited entry the user has not touched and that is not
    // an import. The result true tells calculateTotals to stop, so opening an old voucher cannot
    // shift its amounts by recomputing them.
    if (!editingEntry || !isEditMode.peek() || hasUserEdits.peek() || isFromPdfImport.peek())
        return false;
    const AccountingEntryData& entry = *editingEntry;
    const auto take = [](bx::Rx<double>& into, const std::optional<QString>& text) {
        // A missing or unreadable amount leaves the value already shown instead of turning it into
        // 0.
        if (const auto value = decimalOf(text))
            into.set(*value);
    };
    take(taxableAmount, entry.taxableAmount);
    take(sgstAmount, entry.sgstAmount);
    take(cgstAmount, entry.cgstAmount);
    take(igstAmount, entry.igstAmount);
    take(totalTaxAmount, entry.totalTax);
    take(totalAmount, entry.totalAmount);
    // A stored final total of 0 counts as absent. With final 0 and total "1180.00" the final total
    // shows 1180; if the total is unreadable too, the current totalAmount is used.
    if (entry.finalTotalAmount && *entry.finalTotalAmount > 0)
        finalTotalAmount.set(*entry.finalTotalAmount);
    else
        finalTotalAmount.set(decimalOf(entry.totalAmount).value_or(totalAmount.peek()));
    if (entry.roundOffAmount)
        roundOffAmount.set(*entry.roundOffAmount);
    return true;
}

void GenericEntryController::calculateTotals()
{
    // Writing the results below can trigger watchers that call this again; such a nested call ends
    // here.
    if (isCalculating)
        return;
    isCalculating = true;
    // Clears the flag on every way out, including the early return for stored totals. A flag left
    // set would block all later calculations.
    const auto cleared = qScopeGuard([this] { isCalculating = false; });
    if (_showStoredTotals())
        return;
    // With GST off, a voucher that is not GST-related has no invoice type: a journal loses
    // "Without GST" here, while a sale keeps it.
    if (!isGstFullyOn() && !isGstRelated() && !isFromPdfImport.peek() && !isEditMode.peek())
        invoiceType.set(std::nullopt);

    // One snapshot of the form goes into the pure calculation, which keeps lines, picks, transport
    // and discount consistent with each other. Picked prices and rates are read from the picker
    // again, not from the lines.
    EntryTotalsInput input{.type = type,
                           .invoiceType = invoiceType.peek(),
                           .gstFullyOn = isGstFullyOn(),
                           .items = items.peek(),
                           .services = pickedServices(),
                           .parts = pickedParts(),
                           .transport = entry_money::amountOf(textOf(transportationAmountController)),
                           .discount = entry_money::amountOf(textOf(receivedDiscountController)),
                           .roundOff = isCheckRoundOff.peek()};
    // Discount payments add to the typed discount: 50 typed with payments of 30 and 20 gives 100.
    // A payment without an amount adds 0.
    for (const QVariant& payment : discountPayments.peek())
        input.discount += entry_money::amountOf(payment.toMap().value(QStringLiteral("paymentAmount")).toString());
    EntryTotals totals = entry_money::entryTotalsOf(input);

    taxableAmount.set(totals.taxable);
    sgstAmount.set(totals.sgst);
    cgstAmount.set(totals.cgst);
    igstAmount.set(totals.igst);
    totalTaxAmount.set(totals.totalTax);
    totalAmount.set(totals.total);
    roundOffAmount.set(totals.roundOff);
    finalTotalAmount.set(totals.finalTotal);
    // Inside the guard: a watcher that recomputes does not start a second pass.
    items.update([&](QList<AccountingEntryItem>& lines) { lines = std::move(totals.items); });
}

void GenericEntryController::_calculateItemGst(AccountingEntryItem& line, double base, double rate) const
{
    // A GST-related type may carry tax even while the GST settings are off; the invoice type
    // passed along still takes part in the result.
    entry_money::itemGst(line, base, rate, isGstFullyOn() || isGstRelated(), invoiceType.peek());
}

QString GenericEntryController::serviceRateText(qint64 id) const
{
    const GenericServiceSelectionController* picker = serviceSelectionController;
    // The first text that is not empty wins: the picker's stored rate, the item's rate field, the
    // voucher's common rate, then "0". With no stored rate, a field of "18%" and a common rate of
    // "5", the result is "18%", with the sign left in.
    QString rate = picker->serviceGstTaxs.peek().value(id);
    if (rate.isEmpty())
        rate = fieldText(picker->serviceGstTaxControllers, id);
    if (rate.isEmpty())
        rate = gstTax.peek().value_or(QString());
    return rate.isEmpty() ? QStringLiteral("0") : rate;
}

QString GenericEntryController::partRateText(qint64 id) const
{
    const GenericServiceSelectionController* picker = serviceSelectionController;
    // Same order of sources as for a service, read from the picker's part maps. A part and a
    // service can share an id, so the maps must not be mixed.
    QString rate = picker->productGstTaxs.peek().value(id);
    if (rate.isEmpty())
        rate = fieldText(picker->productGstTaxControllers, id);
    if (rate.isEmpty())
        rate = gstTax.peek().value_or(QString());
    return rate.isEmpty() ? QStringLiteral("0") : rate;
}

QList<EntryPickedItem> GenericEntryController::pickedServices() const
{
    const GenericServiceSelectionController* picker = serviceSelectionController;
    QList<EntryPickedItem> rows;
    for (const ServiceListVehicleService& service : picker->selectedServices.peek()) {
        // A service without an id is treated as id 0, which the line search in
        // _syncJournalItemsFromSelection does not match by id.
        const qint64 id = service.id.value_or(0);
        const QString typed = fieldText(picker->priceControllers, id);
        // The quantity of a service is fixed at 1. Only an empty price field falls back to the
        // catalogue: with a catalogue price of 500, a typed "0" means 0, not 500.
        rows << EntryPickedItem{.id = id,
                                .name = service.name.value_or(QString()),
                                .product = false,
                                .quantity = 1,
                                .price = !typed.isEmpty() ? entry_money::amountOf(typed) : service.price.value_or(0),
                                .rateText = serviceRateText(id),
                                .gstOn = picker->getServiceIsGstOn(id)};
    }
    return rows;
}

QList<EntryPickedItem> GenericEntryController::pickedParts() const
{
    const GenericServiceSelectionController* picker = serviceSelectionController;
    const bool purchase = type.toLower().contains(QLatin1String("purchase"));
    QList<EntryPickedItem> rows;
    for (const VehicleProductListVehicleProducts& part : picker->selectedVehicleProducts.peek()) {
        const qint64 id = part.id.value_or(0);
        double price = part.price.value_or(0);
        // On a purchase the purchase price replaces the sale price, but only when above 0. With
        // price 120 and purchase price 90 the part costs 90, and a typed "95" overrides both.
        if (purchase && part.purchasePrice.value_or(0) > 0)
            price = *part.purchasePrice;
        const QString typed = fieldText(picker->vehicleProductPriceControllers, id);
        if (!typed.isEmpty())
            price = entry_money::amountOf(typed);
        // A part with no quantity held by the picker counts once.
        const auto quantity = picker->vehicleProductQuantityControllers.value(id);
        rows << EntryPickedItem{.id = id,
                                .name = part.name.value_or(QString()),
                                .product = true,
                                .quantity = quantity ? quantity->peek() : 1.0,
                                .price = price,
                                .rateText = partRateText(id),
                                .gstOn = picker->getProductIsGstOn(id)};
    }
    return rows;
}

// ---- lines ----

void GenericEntryController::_syncJournalItemsFromSelection()
{
    // Merges the picker's selection into the lines in three steps: drop lines no longer picked,
    // update or append one per picked item, then recalculate. Merging instead of rebuilding keeps
    // imported lines and the order of the existing ones.
    const GenericServiceSelectionController* picker = serviceSelectionController;
    const QList<EntryPickedItem> rows = pickedServices() + pickedParts();
    QSet<QString> names;
    for (const EntryPickedItem& row : rows)
        names.insert(row.name);
    // A line of an imported bill (a negative id) is no picked item's: the picker does not drop it.
    const auto gone = [&names](const AccountingEntryItem& line) {
        const bool billLine = line.typeId && *line.typeId < 0;
        // A line without a name cannot belong to a picked item, so it goes too, unless it came
        // from an imported bill.
        return (!line.itemName || !names.contains(*line.itemName)) && !billLine;
    };
    // Looks first, so that items is not rewritten when nothing has to go.
    if (std::any_of(items.peek().cbegin(), items.peek().cend(), gone))
        items.update([&](QList<AccountingEntryItem>& lines) { lines.removeIf(gone); });
    for (const EntryPickedItem& row : rows) {
        // The item's own HSN field comes first, and the voucher's common code fills in when that
        // is empty.
        QString hsn = fieldText(row.product ? picker->productHsnControllers : picker->serviceHsnControllers, row.id);
        if (hsn.isEmpty())
            hsn = textOf(hsnCodeController);
        const QString kind = row.product ? QStringLiteral("goods") : QStringLiteral("service");
        const QList<AccountingEntryItem>& lines = items.peek();
        int at = -1;
        for (int i = 0; i < lines.size(); ++i) {
            // A name match is enough. Otherwise id and kind must both agree, so that service 5 is
            // not taken for part 5; this lets a renamed item keep its line.
            if (lines[i].itemName == row.name || (row.id > 0 && lines[i].typeId == row.id && lines[i].itemType == kind)) {
                at = i;
                break;
            }
        }
        items.update([&](QList<AccountingEntryItem>& all) {
            if (at < 0) {
                // A new line carries no tax amounts yet; the calculateTotals call at the end
                // writes them.
                all << AccountingEntryItem{.itemName = row.name,
                                           .hsnCode = hsn,
                                           .gstTax = row.rateText,
                                           .quantity = row.quantity,
                                           .rate = row.price,
                                           .itemType = kind,
                                           .typeId = row.id};
                return;
            }
            // Only the fields the picker knows are overwritten, and any other field of the line
            // keeps its value until the totals are written.
            AccountingEntryItem& line = all[at];
            line.itemName = row.name;
            line.hsnCode = hsn;
            line.gstTax = row.rateText;
            line.rate = row.price;
            line.quantity = row.quantity;
            line.typeId = row.id;
            line.itemType = kind;
        });
    }
    // Runs after the last row is merged, so the amounts are computed over the complete set of
    // lines.
    calculateTotals();
}

void GenericEntryController::calculateJournalTotals()
{
    // Sums start from zero on each call. Lines of Dr 500, Dr 200 and Cr 700 give 700 on both
    // sides; a line without a rate adds 0, and one that is neither "Dr" nor "Cr" is skipped.
    double debit = 0, credit = 0;
    for (const AccountingEntryItem& line : items.peek()) {
        if (line.itemType == QLatin1String("Dr"))
            debit += line.rate.value_or(0);
        else if (line.itemType == QLatin1String("Cr"))
            credit += line.rate.value_or(0);
    }
    journalTotalDebit.set(debit);
    journalTotalCredit.set(credit);
    calculateTotals();
}

namespace {

TextEditingController* journalInput(QMap<int, TextEditingController*>& inputs, int index, const QString& text, QObject* owner)
{
    // An input already made for this index is returned with what the user typed; `text` only fills
    // a new one. Repeated calls for a row therefore share one input, which the owner parents.
    if (TextEditingController* held = inputs.value(index))
        return held;
    auto* created = new TextEditingController(text, owner);
    inputs.insert(index, created);
    return created;
}

} // namespace

TextEditingController* GenericEntryController::getJournalPartyController(int index, const QString& text)
{
    return journalInput(journalPartyControllers, index, text, this);
}

TextEditingController* GenericEntryController::getJournalDebitController(int index, const QString& text)
{
    return journalInput(journalDebitControllers, index, text, this);
}

TextEditingController* GenericEntryController::getJournalCreditController(int index, const QString& text)
{
    return journalInput(journalCreditControllers, index, text, this);
}

void GenericEntryController::deleteJournalItem(int index)
{
    // An index outside the list is ignored, with lines and inputs left untouched.
    if (index < 0 || index >= items.peek().size())
        return;
    // Copied before the removal, because the name is still needed to find the matching picks.
    const AccountingEntryItem removed = items.peek().at(index);
    items.update([index](QList<AccountingEntryItem>& lines) { lines.removeAt(index); });
    if (removed.itemName && type == QLatin1String("Journal")) {
        const QString name = *removed.itemName;
        GenericServiceSelectionController* picker = serviceSelectionController;
        // The picker's list is updated only if it holds that name, so its watchers do not run for
        // nothing. Every pick with the name is removed.
        if (std::any_of(picker->selectedServices.peek().cbegin(), picker->selectedServices.peek().cend(),
                        [&](const ServiceListVehicleService& s) { return s.name == name; }))
            picker->selectedServices.update([&](auto& list) { list.removeIf([&](const ServiceListVehicleService& s) { return s.name == name; }); });
        if (std::any_of(picker->selectedVehicleProducts.peek().cbegin(), picker->selectedVehicleProducts.peek().cend(),
                        [&](const VehicleProductListVehicleProducts& p) { return p.name == name; }))
            picker->selectedVehicleProducts.update(
                [&](auto& list) { list.removeIf([&](const VehicleProductListVehicleProducts& p) { return p.name == name; }); });
    }
    // Taken after the removal, so it is also the index the last line had before. The inputs are
    // keyed by line index and must move down with the lines.
    const int count = int(items.peek().size());
    for (QMap<int, TextEditingController*>* inputs : {&journalPartyControllers, &journalDebitControllers, &journalCreditControllers}) {
        // The removed line's own input is dropped by the shift; the maps own their inputs.
        TextEditingController* dropped = inputs->value(index);
        for (int k = index; k < count; ++k) {
            if (TextEditingController* next = inputs->value(k + 1))
                inputs->insert(k, next);
        }
        // After the shift this last key would still point at an input that now also sits one place
        // lower.
        inputs->remove(count);
        // Inputs are made on demand, so a slot with no follower keeps its own input. The map is
        // searched before deleting, since freeing an input it still holds would leave a dangling
        // pointer.
        bool stillHeld = false;
        for (TextEditingController* held : std::as_const(*inputs))
            stillHeld = stillHeld || held == dropped;
        // Deletion waits for the event loop, so an input whose signal is still being handled is
        // not destroyed in the middle of it.
        if (dropped && !stillHeld)
            dropped->deleteLater();
    }
}
