// Filling the form from something other than the entry it edits. Loading an existing entry:
// the head, the party, the cash or bank account, the lines into the item picker and the stored
// totals, then a form without red or green marks. A sale or purchase return: the returned bill's
// party, numbers and lines, each at what may still be returned. A purchase read from a
// supplier's PDF: the lines the import wrote into the picker, then the bill's own amounts.

#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"

#include "app/core/date_preset_helper.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/variant_json.h"
#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QCoroTask>
#include <cmath>
#include <exception>

namespace {

// A field that is gone is skipped, and an absent text empties the field instead of leaving what
// stood there. Loading an entry therefore also wipes leftovers from whatever the form showed
// before.
void setText(const QPointer<TextEditingController>& field, const std::optional<QString>& text)
{
    if (field)
        field->setText(text.value_or(QString()));
}

std::optional<QDateTime> dateOf(const std::optional<QString>& text) { return DatePresetHelper::parseDate(text); }

// The first present of the texts.
std::optional<QString> firstPresent(std::initializer_list<const std::optional<QString>*> texts)
{
    for (const std::optional<QString>* text : texts) {
        // Present means the optional holds a value, so an empty text still wins over a filled one
        // later in the list. The order of the arguments is the order of preference.
        if (*text)
            return *text;
    }
    return std::nullopt;
}

// A stored amount as a number; a text that is not one counts as 0.
double decimalOf(const QString& text)
{
    // Qt reads the text by C locale rules without group separators: " 118.50 " gives 118.5, while
    // "1,234.50" fails and counts as 0.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

// 150.0 shows as "150", 150.5 as "150.5".
QString priceText(double rate)
{
    // Fifteen significant digits hide the binary tail of a double: 0.1 + 0.2 shows as "0.3". From
    // 1e15 upwards the 'g' format switches to an exponent, which is why the text is tested for an
    // 'e' as well as a dot.
    QString text = QString::number(rate, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        return text;
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

// 2 shows as "2.0", 2.5 as "2.5".
QString quantityText(double quantity)
{
    const QString text = QString::number(quantity, 'g', 15);
    // A text with an exponent is left as it is, because "1e+15" with ".0" behind it would no
    // longer read as a number.
    return text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e')) ? text : text + QStringLiteral(".0");
}

// Zero and negative amounts give an empty text, so an unused discount or transport field stays
// blank instead of showing "0.00"; 12.5 gives "12.50".
QString amountText2(double amount) { return amount > 0 ? QString::number(amount, 'f', 2) : QString(); }

// The stored line's price already holds its GST.
bool isInclusive(const AccountingEntryItem& line)
{
    // Missing numbers count as 0, except the quantity, which counts as 1, so a line stored with
    // only a rate and a total can still be compared.
    const double total = line.totalAmount.value_or(0);
    const double rate = line.rate.value_or(0);
    const double quantity = line.quantity.value_or(1);
    const double taxable = line.taxableAmount.value_or(0);
    // Rate 118 × 2 with a total of 236 means nothing was added on top, so the price is inclusive.
    // Rate 100 × 2 with the same total leaves 36 of tax outside the price, so it is not. The
    // margin of 0.05 absorbs rounding of the stored total.
    if (total > 0 && rate * quantity > 0)
        return std::abs(total - rate * quantity) <= 0.05;
    // Reached only when rate × quantity is not positive, for example when the rate is missing; the
    // taxable amount then stands in for the product.
    if (total > 0 && taxable > 0)
        return std::abs(total - taxable) <= 0.05;
    return false;
}

// The entry's party: by its id in the party list, then in the shared customer list, else the
// entry's own party detail.
std::optional<CustomerListData> partyOf(const GenericEntryController* c, const AccountingEntryData& e)
{
    // The entry's own party id goes first and the id inside its party detail second. With neither,
    // both lists are skipped and the detail itself is the answer.
    const std::optional<qint64> partyId = e.partyUserId ? e.partyUserId : (e.partyDetail ? e.partyDetail->id : std::nullopt);
    if (partyId) {
        if (const GenericCustomerController* customers = c->genericCustomerController) {
            for (const CustomerListData& p : customers->accountCustomers.peek()) {
                // Both sides are optionals, and partyId holds a value here, so a record without an
                // id can't match.
                if (p.id == partyId)
                    return p;
            }
        }
        if (c->customListController) {
            for (const CustomerListData& p : c->customListController->customerList.peek()) {
                if (p.id == partyId)
                    return p;
            }
        }
    }
    // This may be empty too. Callers must then clear the chosen party and show the text from
    // unknownPartyText.
    return e.partyDetail;
}

// The party field's text for an entry whose party is not known: its shown name, or the name
// it was saved under when that is "No Name".
QString unknownPartyText(const AccountingEntryData& e)
{
    const QString shown = e.displayPartyName();
    return shown == QLatin1String("No Name") ? e.partyName.value_or(QString()) : shown;
}

// 3.0 shows as "3", 2.5 as "2.5".
QString plainNumber(double value)
{
    // The fixed format never yields an exponent, and zeros are cut only behind a dot: 2.5 goes
    // from "2.5000000000" to "2.5", 3 from "3.0000000000" through "3." to "3", and the zeros of
    // 100 stay.
    QString text = QString::number(value, 'f', 10);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative such as -0.00000000001 rounds to "-0.0000000000", which the cutting above
    // turns into "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

// Empties the picker's choice before the lines of a return or a bill go in.
void clearPicker(GenericServiceSelectionController* picker)
{
    picker->selectedServices.set({});
    picker->selectedVehicleProducts.set({});
    picker->clearPriceControllers();
}

void returnLog(const QString& line) { AppLogger::d(QStringLiteral("=== [RETURN FLOW LOG] ") + line); }
void pdfLog(const QString& line) { AppLogger::d(QStringLiteral("=== [PDF IMPORT FORM LOG] ") + line); }

// Every field mark of the form but the expense account's, the items' and the journal
// balance's.
void clearFieldMarks(GenericEntryController* c)
{
    // Error and success are separate flags for a field, so both have to go down to leave it
    // unmarked. The list is kept by hand: a new pair of flags on the controller has to be added
    // here, or a loaded entry keeps its colour.
    for (bx::Rx<bool>* flag :
         {&c->paymentTypeError, &c->paymentTypeSuccess, &c->partyError, &c->partySuccess, &c->invoiceTypeError, &c->invoiceTypeSuccess,
          &c->voucherDateError, &c->voucherDateSuccess, &c->voucherNumberError, &c->voucherNumberSuccess, &c->journalVoucherTypeError,
          &c->journalVoucherTypeSuccess, &c->invNumberError, &c->invNumberSuccess, &c->invoiceDateError, &c->invoiceDateSuccess,
          &c->hsnCodeError, &c->hsnCodeSuccess, &c->gstTaxError, &c->gstTaxSuccess, &c->effectOnError, &c->effectOnSuccess,
          &c->originalBillDateError, &c->originalBillDateSuccess, &c->originalBillNumberError, &c->originalBillNumberSuccess,
          &c->docDateError, &c->docDateSuccess, &c->docNumberError, &c->docNumberSuccess, &c->cashBankAccountError,
          &c->cashBankAccountSuccess, &c->paymentReceiptTypeError, &c->paymentReceiptTypeSuccess, &c->amountError, &c->amountSuccess,
          &c->checkDdNumberError, &c->checkDdNumberSuccess, &c->checkDdDateError, &c->checkDdDateSuccess})
        flag->set(false);
}

// The account detail takes the place of the record with its id, or joins the list.
void putAccount(bx::Rx<QList<CustomerListData>>& list, const CustomerListData& account)
{
    // The return leaves the lambda at the first row with this id, so the append runs only when no
    // row matched. Loading the same entry twice thus refreshes the account instead of listing it
    // twice.
    list.update([&](QList<CustomerListData>& rows) {
        for (CustomerListData& row : rows) {
            if (row.id == account.id) {
                row = account;
                return;
            }
        }
        rows.append(account);
    });
}

} // namespace

// Gives each account named by a journal line a record in the party list. In these lines the
// quantity holds the account's id and the item name holds its name. Records already in the list
// are kept untouched, since the line knows nothing but id and name.
void GenericEntryFormScreen::addMissingJournalAccounts(const QList<AccountingEntryItem>& lines)
{
    GenericCustomerController* customers = m_c ? m_c->genericCustomerController.data() : nullptr;
    if (!customers)
        return;
    for (const AccountingEntryItem& line : lines) {
        // The id comes back from a double, so a quantity of 42.0 means account 42. A missing
        // quantity becomes 0 and the line is passed over below, as is one without a name.
        const qint64 id = qint64(std::trunc(line.quantity.value_or(0)));
        const QString name = line.itemName.value_or(QString());
        if (id <= 0 || name.isEmpty())
            continue;
        // The list is read afresh for each line, so an account added for an earlier line is found
        // and two lines on the same account add it once.
        const QList<CustomerListData>& known = customers->accountCustomers.peek();
        if (std::none_of(known.cbegin(), known.cend(), [id](const CustomerListData& p) { return p.id == id; }))
            customers->accountCustomers.update([&](QList<CustomerListData>& rows) { rows.append(CustomerListData{.id = id, .username = name, .companyName = name}); });
    }
}

// Writes an entry into the controller and the text fields: head and party first, then the money
// account, then lines and totals between startPopulating and stopPopulating, and the clearing of
// the marks at the very end. The entry passed in goes before the one in the screen's properties;
// with neither, the form is left untouched.
void GenericEntryFormScreen::_populateForm(std::optional<AccountingEntryData> given)
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    if (!given)
        given = m_props.entry;
    if (!given)
        return;
    // This refers to the function's own copy of the entry, so it stays valid whatever the writes
    // below do to the controller or the properties.
    const AccountingEntryData& e = *given;
    const QString type = c->type;
    GenericCustomerController* customers = c->genericCustomerController;

    // ---- head ----
    c->editingEntry = e;
    c->isEditMode.set(true);
    c->selectedPaymentType.set(e.paymentType);

    const std::optional<CustomerListData> party = partyOf(c, e);
    if (!party) {
        // The choice is emptied explicitly, or a party from an earlier load would stay selected
        // under another party's name.
        c->selectedParty.set(std::nullopt);
        partySearchController->setText(unknownPartyText(e));
    } else {
        c->selectedParty.set(party);
        partySearchController->setText(partyText(*party));
        // Only these two types load the party's vehicles. The work is started and not waited for,
        // so the rest of the form is filled without them.
        if (type == QLatin1String("Sales") || type == QLatin1String("Estimate/Sales Order"))
            bx::startDetached(_loadCustomerVehicles(*party, true), QStringLiteral("vehicles of the loaded party"));
    }

    c->invoiceType.set(e.invoiceType);
    // The invoice day prefers the invoice date and falls back through the voucher, document and
    // entry dates. The voucher day below uses the same four texts but puts the invoice date last.
    const std::optional<QDateTime> invoiceDay = dateOf(firstPresent({&e.invDate, &e.voucherDate, &e.docDate, &e.date}));
    c->invoiceDate.set(invoiceDay);
    const std::optional<QDateTime> voucherDay = dateOf(firstPresent({&e.voucherDate, &e.docDate, &e.date, &e.invDate}));
    // firstPresent stops at the first text that exists, even if no date can be read from it. When
    // that happens to the voucher day, the invoice day fills in.
    c->voucherDate.set(voucherDay ? voucherDay : invoiceDay);
    setText(c->voucherNumberController, e.entryNumber);
    // An entry without an invoice number of its own shows its entry number in both fields.
    setText(c->invNumberController, e.invNumber ? e.invNumber : e.entryNumber);
    setText(c->remarkController, e.notes);
    setText(c->amountController, e.totalAmount);
    c->effectOn.set(e.effectOn);
    c->docDate.set(dateOf(e.docDate));
    setText(c->docNumberController, e.docNumber);
    c->originalBillDate.set(dateOf(e.originalBillDate));
    setText(c->originalBillNumberController, e.originalBillNumber);
    c->journalVoucherType.set(e.voucherType);

    const auto fallbackAccountName = [&e] { return e.cashBankName ? e.cashBankName : e.entryType; };
    if (!e.cashBankAccountDetail || !customers) {
        c->cashBankAccountName.set(fallbackAccountName());
    } else {
        try {
            // The entry type decides which list receives the account: cash, bank, or the combined
            // list for other types. The reference must bind to the controller's own list, since
            // putAccount changes it in place.
            bx::Rx<QList<CustomerListData>>& list = type == QLatin1String("Cash")   ? customers->cashAccounts
                                                    : type == QLatin1String("Bank") ? customers->bankAccounts
                                                                                    : customers->cashBankAccounts;
            putAccount(list, *e.cashBankAccountDetail);
            c->cashBankAccountName.set(e.cashBankAccountDetail->displayName());
        } catch (const std::exception& error) {
            // A failure here costs only the account's display name, which falls back to the stored
            // text; the remaining fields are still loaded.
            AppLogger::e(QStringLiteral("Error loading the entry's account: ") + QString::fromUtf8(error.what()));
            c->cashBankAccountName.set(fallbackAccountName());
        }
    }
    c->cashBankAccountId.set(e.cashBankAccountId);
    c->paymentReceiptType.set(e.paymentReceiptType);
    setText(c->checkDdNumberController, e.checkDdNumber);
    c->checkDdDate.set(dateOf(e.checkDdDate));
    if (e.expenseAccountDetail) {
        c->expenseAccount.set(e.expenseAccountDetail);
        expenseAccountSearchController->setText(e.expenseAccountDetail->username.value_or(QString()));
    }

    // ---- lines, totals and amounts ----
    const QList<AccountingEntryItem> lines = e.items.value_or(QList<AccountingEntryItem>());
    // Lines and stored totals are loaded together, so the round-off, discount, transport and tax
    // amounts below are written only for an entry that has lines.
    if (!lines.isEmpty()) {
        c->startPopulating();
        GenericServiceSelectionController* picker = c->serviceSelectionController;
        // The form's single HSN and GST fields take the first line's values; each line's own
        // values go to the picker below.
        setText(c->hsnCodeController, lines.first().hsnCode);
        c->gstTax.set(lines.first().gstTax);

        // For these four types the lines are also kept whole in items. The picker is filled from
        // them whatever the type.
        if (type == QLatin1String("GstExpense") || type == QLatin1String("Journal") || type == QLatin1String("Cash") || type == QLatin1String("Bank")) {
            c->items.set(lines);
            if (type == QLatin1String("Journal"))
                addMissingJournalAccounts(lines);
        }

        picker->selectedServices.set({});
        picker->selectedVehicleProducts.set({});
        picker->clearPriceControllers();
        c->itemsError.set(false);
        // Filling the form is not an edit by the user, so the flag is lowered along with the
        // marks.
        c->hasUserEdits.set(false);
        clearFieldMarks(c);

        QList<ServiceListVehicleService> services;
        QList<VehicleProductListVehicleProducts> parts;
        for (int position = 0; position < lines.size(); ++position) {
            const AccountingEntryItem& line = lines.at(position);
            // A line without a typeId gets a negative id made from its position: ~0 is -1, ~1 is
            // -2. These are unique within the entry and can't meet a positive stored id, so they
            // can serve as keys in the picker's maps.
            const qint64 id = line.typeId ? *line.typeId : ~qint64(position);
            const double rate = line.rate.value_or(0);
            const QString gst = line.gstTax.value_or(QString());
            const QString hsn = line.hsnCode.value_or(QString());
            const bool inclusive = isInclusive(line);
            // Whatever is not "goods" goes in as a service, including a line without an item type.
            // Services carry no quantity into the picker.
            if (line.itemType == QStringLiteral("goods")) {
                parts << VehicleProductListVehicleProducts{.id = id, .name = line.itemName, .price = rate};
                const double quantity = line.quantity.value_or(1);
                picker->vehicleProductQuantityControllers[id] = std::make_shared<bx::Rx<double>>(quantity);
                // The text is passed to the getter and then set again, so the field ends up with
                // this line's price whether it was just made or already there. The HSN and GST
                // fields follow the same pattern.
                picker->getvehicleproductsPriceController(id, priceText(rate))->setText(priceText(rate));
                picker->getProductHsnController(id, hsn)->setText(hsn);
                picker->getProductGstTaxController(id, gst)->setText(gst);
                // The rate is held twice, as the field's text and in this map. Both must be
                // written, or they would disagree about the line's tax.
                picker->productGstTaxs.update([&](QMap<qint64, QString>& rates) { rates[id] = gst; });
                picker->setProductIsGstOn(id, inclusive);
            } else {
                services << ServiceListVehicleService{.id = id, .name = line.itemName, .price = rate};
                picker->getPriceController(id, priceText(rate))->setText(priceText(rate));
                picker->getServiceHsnController(id, hsn)->setText(hsn);
                picker->getServiceGstTaxController(id, gst)->setText(gst);
                picker->serviceGstTaxs.update([&](QMap<qint64, QString>& rates) { rates[id] = gst; });
                picker->setServiceIsGstOn(id, inclusive);
            }
        }
        // The choices are set once, after each line has its price, HSN, rate and GST switch in the
        // picker, so no half-filled line is ever part of the selection.
        picker->selectedServices.set(services);
        picker->selectedVehicleProducts.set(parts);

        // The flag is stored as a number, and only 1 switches rounding on; missing or other values
        // leave it off.
        c->isCheckRoundOff.set(e.isCheckRoundOff.value_or(0) == 1);
        c->roundOffAmount.set(e.roundOffAmount.value_or(0));
        // The stored final total wins even when it is 0. Only its absence sends the form back to
        // the plain total, read from text.
        c->finalTotalAmount.set(e.finalTotalAmount ? *e.finalTotalAmount : decimalOf(e.totalAmount.value_or(QString())));
        setText(c->receivedDiscountController, amountText2(e.discountAmount.value_or(0)));
        setText(c->transportationAmountController, amountText2(e.transportationAmount.value_or(0)));
        // An absent amount leaves the controller's value alone, while a present text that is not a
        // number writes 0 through decimalOf.
        const auto stored = [](bx::Rx<double>& target, const std::optional<QString>& source) {
            if (source)
                target.set(decimalOf(*source));
        };
        stored(c->taxableAmount, e.taxableAmount);
        stored(c->sgstAmount, e.sgstAmount);
        stored(c->cgstAmount, e.cgstAmount);
        stored(c->igstAmount, e.igstAmount);
        stored(c->totalTaxAmount, e.totalTax);
        stored(c->totalAmount, e.totalAmount);
        // The calculation comes after the picker and the stored amounts are in place and before
        // populating ends. Moving it would change the values and the mode it runs with.
        if (type == QLatin1String("Journal"))
            c->calculateJournalTotals();
        else
            c->calculateTotals();
        c->stopPopulating();
        // The parts' quantity texts last: picking them shows the plain number first.
        for (int position = 0; position < lines.size(); ++position) {
            const AccountingEntryItem& line = lines.at(position);
            if (line.itemType != QStringLiteral("goods"))
                continue;
            // The id must be built exactly as in the loop above, or the quantity text would go to
            // a different part.
            const qint64 id = line.typeId ? *line.typeId : ~qint64(position);
            const double quantity = line.quantity.value_or(1);
            picker->getVehicleProductQuantityTextController(id, quantity)->setText(quantityText(quantity));
        }
    }

    // The loaded form opens without red or green borders.
    clearFieldMarks(c);
}

// ---- return ----

void GenericEntryFormScreen::_populateReturnForm()
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    // Up to the decoding below nothing is written, so missing or unusable source data leaves the
    // form exactly as it was.
    if (!c->sourceData) {
        returnLog(QStringLiteral("No source data: the form stays as opened ==="));
        return;
    }
    AccountingEntryData source;
    try {
        // The source arrives as a loose variant. Turning it into JSON text lets the same typed
        // decoder read it that reads replies, and a mismatch surfaces as an exception.
        source = bx::json::decodeReply<AccountingEntryData>(QByteArray::fromStdString(bx::json::fromVariant(*c->sourceData).dump()));
    } catch (const std::exception& error) {
        returnLog(QStringLiteral("Source data unusable: ") + QString::fromUtf8(error.what()) + QStringLiteral(" ==="));
        return;
    }
    returnLog(QStringLiteral("Prefilling from entry ") + QString::number(source.id.value_or(0)) + QStringLiteral(" ==="));

    // A bill without a payment type is returned as "Debit".
    c->selectedPaymentType.set(source.paymentType ? source.paymentType : std::optional<QString>(QStringLiteral("Debit")));
    // The party without its vehicles: a return names no vehicle.
    if (const std::optional<CustomerListData> party = partyOf(c, source)) {
        c->selectedParty.set(party);
        const QString text = partyText(*party);
        // A known party can still have an empty display text; the names stored in the bill then
        // fill the field.
        partySearchController->setText(!text.isEmpty() ? text : unknownPartyText(source));
    } else {
        c->selectedParty.set(std::nullopt);
        partySearchController->setText(unknownPartyText(source));
    }
    c->invoiceType.set(source.invoiceType);
    // The return is a voucher of its own and is dated now; the bill's date goes to the original
    // bill date below.
    c->voucherDate.set(QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()));

    // The invoice number is preferred, then the entry number. The result serves both the original
    // bill number and the remark, so the two agree.
    const QString billNumber = source.invNumber ? *source.invNumber : source.entryNumber.value_or(QString());
    const std::optional<QString> billDate = firstPresent({&source.invDate, &source.date, &source.voucherDate});
    setText(c->originalBillNumberController, billNumber);
    c->originalBillDate.set(dateOf(billDate));
    setText(c->docNumberController, source.docNumber);
    c->docDate.set(dateOf(source.docDate));
    const QString remark = source.notes ? *source.notes : source.remark.value_or(QString());
    // Bill 57 with the note "damaged" gives "Return against Bill #57: damaged"; without a note the
    // text ends after the number.
    setText(c->remarkController, QStringLiteral("Return against Bill #") + billNumber + (remark.isEmpty() ? QString() : QStringLiteral(": ") + remark));
    returnLog(QStringLiteral("Bill #") + billNumber + QStringLiteral(" of ") + billDate.value_or(QString()) + QStringLiteral(" ==="));

    const QList<AccountingEntryItem> lines = source.items.value_or(QList<AccountingEntryItem>());
    // The head is already filled at this point. Populating has not started yet, so leaving here
    // needs no stopPopulating.
    if (lines.isEmpty()) {
        returnLog(QStringLiteral("The source has no lines ==="));
        return;
    }
    c->startPopulating();
    GenericServiceSelectionController* picker = c->serviceSelectionController;
    setText(c->hsnCodeController, lines.first().hsnCode);
    c->gstTax.set(lines.first().gstTax);
    clearPicker(picker);
    // Limits from an earlier source must go, since ids missing from this bill would otherwise keep
    // theirs.
    c->maxReturnQuantities.clear();

    QList<VehicleProductListVehicleProducts> parts;
    QList<std::pair<qint64, double>> quantities;
    for (int position = 0; position < lines.size(); ++position) {
        const AccountingEntryItem& line = lines.at(position);
        const qint64 id = line.typeId ? *line.typeId : ~qint64(position);
        // With 5 sold and 2 already returned, 3 remain. If more came back than was sold, the
        // result is 0 and not negative. A line with nothing left is still listed, with quantity 0.
        const double returnable = std::max(0.0, line.quantity.value_or(1) - line.alreadyReturnedQuantity.value_or(0));
        const double rate = line.rate.value_or(0);
        // The limit is stored under the same id as the part, including the negative ids of lines
        // without a typeId, so a quantity can be matched to its limit.
        c->maxReturnQuantities[id] = returnable;
        // Services come back as parts: what is returned is goods.
        parts << VehicleProductListVehicleProducts{.id = id, .name = line.itemName, .price = rate};
        picker->vehicleProductQuantityControllers[id] = std::make_shared<bx::Rx<double>>(returnable);
        picker->getvehicleproductsPriceController(id, plainNumber(rate))->setText(plainNumber(rate));
        if (line.hsnCode)
            picker->getProductHsnController(id, *line.hsnCode)->setText(*line.hsnCode);
        if (line.gstTax) {
            picker->getProductGstTaxController(id, *line.gstTax)->setText(*line.gstTax);
            picker->productGstTaxs.update([&](QMap<qint64, QString>& rates) { rates[id] = *line.gstTax; });
        }
        quantities << std::pair{id, returnable};
        returnLog(QStringLiteral("Line %1 (%2): returnable %3 ===").arg(line.itemName.value_or(QString())).arg(id).arg(returnable));
    }
    picker->selectedVehicleProducts.set(parts);
    // The quantity texts wait until the parts are chosen, as in _populateForm, so the choice can't
    // overwrite them.
    for (const auto& [id, quantity] : quantities)
        picker->getVehicleProductQuantityTextController(id, quantity)->setText(plainNumber(quantity));
    c->stopPopulating();
    // Totals are worked out from the returnable quantities, not taken from the bill, whose amounts
    // cover the full sale. The log below reads the total afterwards and so shows the new figure.
    c->syncAndCalculate();
    returnLog(QStringLiteral("Prefilled ") + QString::number(lines.size()) + QStringLiteral(" lines, total ") + QString::number(c->finalTotalAmount.peek(), 'f', 2) +
              QStringLiteral(" ==="));
}

// ---- PDF import ----

bool GenericEntryFormScreen::isPdfLineInclusive(const AccountingEntryItem& line)
{
    const double total = line.totalAmount.value_or(0);
    const double gross = line.rate.value_or(0) * line.quantity.value_or(1);
    // Rate 59 × 2 against a total of 118 is inclusive; against 139.24 it is not. Unlike
    // isInclusive, there is no fallback to the taxable amount: without a positive total and
    // product the answer is no.
    return total > 0 && gross > 0 && std::abs(total - gross) <= 0.05;
}

void GenericEntryFormScreen::_populatePdfImportForm()
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    pdfLog(QStringLiteral("Filling the form from the imported bill ==="));
    c->startPopulating();
    try {
        // The party was already chosen before this pass; only the search text and the marks are
        // brought into line with it.
        if (const std::optional<CustomerListData> party = c->selectedParty.peek()) {
            const QString company = party->companyName.value_or(QString());
            partySearchController->setText(!company.isEmpty() ? company : party->username.value_or(QString()));
            c->partySuccess.set(true);
            c->partyError.set(false);
            pdfLog(QStringLiteral("Party: ") + partySearchController->text() + QStringLiteral(" ==="));
        } else {
            pdfLog(QStringLiteral("No party chosen by the import ==="));
        }
        c->selectedPaymentType.set(QStringLiteral("Debit"));
        c->paymentTypeSuccess.set(true);
        c->paymentTypeError.set(false);

        // This is a copy of the list, so the loop's references stay valid even if items is written
        // to meanwhile.
        const QList<AccountingEntryItem> lines = c->items.peek();
        if (!lines.isEmpty()) {
            GenericServiceSelectionController* picker = c->serviceSelectionController;
            clearPicker(picker);
            QList<VehicleProductListVehicleProducts> parts;
            QList<std::pair<qint64, double>> quantities;
            QList<std::pair<qint64, bool>> switches;
            for (int position = 0; position < lines.size(); ++position) {
                const AccountingEntryItem& line = lines.at(position);
                const qint64 id = line.typeId ? *line.typeId : ~qint64(position);
                const double rate = line.rate.value_or(0);
                const double quantity = line.quantity.value_or(1);
                const bool inclusive = isPdfLineInclusive(line);
                VehicleProductListVehicleProducts part{.id = id, .name = line.itemName, .price = rate};
                part.isGst = inclusive ? 1 : 0;
                parts << part;
                picker->vehicleProductQuantityControllers[id] = std::make_shared<bx::Rx<double>>(quantity);
                picker->getvehicleproductsPriceController(id, plainNumber(rate))->setText(plainNumber(rate));
                if (const QString hsn = line.hsnCode.value_or(QString()); !hsn.isEmpty())
                    picker->getProductHsnController(id, hsn)->setText(hsn);
                // A line without a rate is given "18". A rate that is present but empty is kept
                // empty, since only absence triggers the default.
                const QString gst = line.gstTax.value_or(QStringLiteral("18"));
                picker->getProductGstTaxController(id, gst)->setText(gst);
                picker->productGstTaxs.update([&](QMap<qint64, QString>& rates) { rates[id] = gst; });
                switches << std::pair{id, inclusive};
                quantities << std::pair{id, quantity};
                pdfLog(QStringLiteral("Line %1 (%2): %3 × %4, GST %5, inclusive %6 ===")
                           .arg(line.itemName.value_or(QString()))
                           .arg(id)
                           .arg(quantity)
                           .arg(rate)
                           .arg(gst)
                           .arg(inclusive));
            }
            picker->selectedVehicleProducts.set(parts);
            // After the choice: a newly chosen part starts with the picker's own switch.
            for (const auto& [id, inclusive] : switches)
                picker->setProductIsGstOn(id, inclusive);
            for (const auto& [id, quantity] : quantities)
                picker->getVehicleProductQuantityTextController(id, quantity)->setText(plainNumber(quantity));
            c->itemsSuccess.set(true);
            c->itemsError.set(false);
        }
        // The green mark goes only to fields that hold something; an empty number, date or type
        // keeps the mark it had.
        if (c->invNumberController && !c->invNumberController->text().isEmpty()) {
            c->invNumberSuccess.set(true);
            c->invNumberError.set(false);
        }
        if (c->invoiceDate.peek()) {
            c->invoiceDateSuccess.set(true);
            c->invoiceDateError.set(false);
        }
        if (c->invoiceType.peek()) {
            c->invoiceTypeSuccess.set(true);
            c->invoiceTypeError.set(false);
        }
    } catch (...) {
        // The flag must not stay raised after a failure, or the form would remain in populating
        // mode. The exception then goes on to the caller.
        c->isPopulating = false;
        c->hasUserEdits.set(false);
        throw;
    }
    c->stopPopulating();
    c->hasUserEdits.set(false);
    c->syncAndCalculate();
    // The order matters: syncAndCalculate works from the lines, and the bill's printed amounts are
    // laid over its result. The other way round, the calculation could replace them.
    _reapplyPdfAmountsIfNeeded();
    // Recalculations after this pass (the settings and party lists arriving) would replace the
    // bill's amounts again.
    // The timer goes with the form.
    const QPointer<GenericEntryFormScreen> self(this);
    bx::Clock::instance().singleShot(
        kPdfReapplyDelayMs,
        [self] {
            // The guarded pointer is empty once the form is destroyed, and a form that is no
            // longer visible is left alone.
            if (self && self->isVisible())
                self->_reapplyPdfAmountsIfNeeded();
        },
        this);
}

// Lays the imported bill's amounts over the calculated ones. It sets values and adds nothing, so
// running it again after the delay is harmless to the sums. Without extracted data it does
// nothing.
void GenericEntryFormScreen::_reapplyPdfAmountsIfNeeded()
{
    GenericEntryController* c = m_c;
    if (!c || !c->pdfExtractedData)
        return;
    const PurchasePdfExtractedEntity& bill = *c->pdfExtractedData;
    // Either sign is enough: a bill with an IGST amount of 180 counts as "IGST" even if its type
    // text says otherwise.
    const QString kind = bill.gstType == QStringLiteral("IGST") || bill.igstAmount.value_or(0) > 0 ? QStringLiteral("IGST") : QStringLiteral("GST");
    const std::optional<QString> chosen = c->invoiceType.peek();
    // Only a missing type or "Without GST" is replaced; any other choice stands, also on the
    // delayed second run.
    if (!chosen || *chosen == QLatin1String("Without GST")) {
        c->invoiceType.set(kind);
        c->invoiceTypeSuccess.set(true);
        c->invoiceTypeError.set(false);
    }
    // A missing or zero taxable amount on the bill keeps the calculated one.
    if (bill.taxableAmount.value_or(0) > 0)
        c->taxableAmount.set(*bill.taxableAmount);
    const auto take = [](bx::Rx<double>& into, const std::optional<double>& value) {
        if (value)
            into.set(*value);
    };
    // The tax parts are taken whenever present, even at 0: a bill with IGST 180 and CGST 0 must
    // clear a calculated CGST.
    take(c->cgstAmount, bill.cgstAmount);
    take(c->sgstAmount, bill.sgstAmount);
    take(c->igstAmount, bill.igstAmount);
    take(c->totalTaxAmount, bill.totalTaxAmount);
    // Both totals take the printed grand total, so they can't differ from each other. A missing or
    // zero figure leaves the calculated pair.
    if (bill.grandTotal.value_or(0) > 0) {
        c->totalAmount.set(*bill.grandTotal);
        c->finalTotalAmount.set(*bill.grandTotal);
    }
    pdfLog(QStringLiteral("Re-applied the bill's amounts: type %1, taxable %2, tax %3, total %4 ===")
               .arg(c->invoiceType.peek().value_or(QString()))
               .arg(c->taxableAmount.peek(), 0, 'f', 2)
               .arg(c->totalTaxAmount.peek(), 0, 'f', 2)
               .arg(c->finalTotalAmount.peek(), 0, 'f', 2));
}
