// Loading an existing entry into the form: the head, the party, the cash or bank account, the
// lines into the item picker and the stored totals, then a form without red or green marks.

#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"

#include "app/utils/date_preset_helper.h"
#include "app/utils/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <cmath>

namespace {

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
        if (*text)
            return *text;
    }
    return std::nullopt;
}

// A stored amount as a number; a text that is not one counts as 0.
double decimalOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

// 150.0 shows as "150", 150.5 as "150.5".
QString priceText(double rate)
{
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
    return text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e')) ? text : text + QStringLiteral(".0");
}

QString amountText2(double amount) { return amount > 0 ? QString::number(amount, 'f', 2) : QString(); }

// The stored line's price already holds its GST.
bool isInclusive(const AccountingEntryItem& line)
{
    const double total = line.totalAmount.value_or(0);
    const double rate = line.rate.value_or(0);
    const double quantity = line.quantity.value_or(1);
    const double taxable = line.taxableAmount.value_or(0);
    if (total > 0 && rate * quantity > 0)
        return std::abs(total - rate * quantity) <= 0.05;
    if (total > 0 && taxable > 0)
        return std::abs(total - taxable) <= 0.05;
    return false;
}

// Every field mark of the form but the expense account's, the items' and the journal
// balance's.
void clearFieldMarks(GenericEntryController* c)
{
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

void GenericEntryFormScreen::addMissingJournalAccounts(const QList<AccountingEntryItem>& lines)
{
    GenericCustomerController* customers = m_c ? m_c->genericCustomerController.data() : nullptr;
    if (!customers)
        return;
    for (const AccountingEntryItem& line : lines) {
        const qint64 id = qint64(std::trunc(line.quantity.value_or(0)));
        const QString name = line.itemName.value_or(QString());
        if (id <= 0 || name.isEmpty())
            continue;
        const QList<CustomerListData>& known = customers->accountCustomers.peek();
        if (std::none_of(known.cbegin(), known.cend(), [id](const CustomerListData& p) { return p.id == id; }))
            customers->accountCustomers.update([&](QList<CustomerListData>& rows) { rows.append(CustomerListData{.id = id, .username = name, .companyName = name}); });
    }
}

void GenericEntryFormScreen::_populateForm(std::optional<AccountingEntryData> given)
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    if (!given)
        given = m_props.entry;
    if (!given)
        return;
    const AccountingEntryData& e = *given;
    const QString type = c->type;
    GenericCustomerController* customers = c->genericCustomerController;

    // ---- head ----
    c->editingEntry = e;
    c->isEditMode.set(true);
    c->selectedPaymentType.set(e.paymentType);

    const std::optional<qint64> partyId = e.partyUserId ? e.partyUserId : (e.partyDetail ? e.partyDetail->id : std::nullopt);
    std::optional<CustomerListData> party;
    if (partyId) {
        if (customers) {
            for (const CustomerListData& p : customers->accountCustomers.peek()) {
                if (p.id == partyId) {
                    party = p;
                    break;
                }
            }
        }
        if (!party && c->customListController) {
            for (const CustomerListData& p : c->customListController->customerList.peek()) {
                if (p.id == partyId) {
                    party = p;
                    break;
                }
            }
        }
    }
    if (!party)
        party = e.partyDetail;
    if (!party) {
        c->selectedParty.set(std::nullopt);
        const QString shown = e.displayPartyName();
        partySearchController->setText(shown == QLatin1String("No Name") ? e.partyName.value_or(QString()) : shown);
    } else {
        c->selectedParty.set(party);
        partySearchController->setText(partyText(*party));
        if (type == QLatin1String("Sales") || type == QLatin1String("Estimate/Sales Order"))
            bx::startDetached(_loadCustomerVehicles(*party, true), QStringLiteral("vehicles of the loaded party"));
    }

    c->invoiceType.set(e.invoiceType);
    const std::optional<QDateTime> invoiceDay = dateOf(firstPresent({&e.invDate, &e.voucherDate, &e.docDate, &e.date}));
    c->invoiceDate.set(invoiceDay);
    const std::optional<QDateTime> voucherDay = dateOf(firstPresent({&e.voucherDate, &e.docDate, &e.date, &e.invDate}));
    c->voucherDate.set(voucherDay ? voucherDay : invoiceDay);
    setText(c->voucherNumberController, e.entryNumber);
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
            bx::Rx<QList<CustomerListData>>& list = type == QLatin1String("Cash")   ? customers->cashAccounts
                                                    : type == QLatin1String("Bank") ? customers->bankAccounts
                                                                                    : customers->cashBankAccounts;
            putAccount(list, *e.cashBankAccountDetail);
            c->cashBankAccountName.set(e.cashBankAccountDetail->displayName());
        } catch (const std::exception& error) {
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
    if (!lines.isEmpty()) {
        c->startPopulating();
        GenericServiceSelectionController* picker = c->serviceSelectionController;
        setText(c->hsnCodeController, lines.first().hsnCode);
        c->gstTax.set(lines.first().gstTax);

        if (type == QLatin1String("GstExpense") || type == QLatin1String("Journal") || type == QLatin1String("Cash") || type == QLatin1String("Bank")) {
            c->items.set(lines);
            if (type == QLatin1String("Journal"))
                addMissingJournalAccounts(lines);
        }

        picker->selectedServices.set({});
        picker->selectedVehicleProducts.set({});
        picker->clearPriceControllers();
        c->itemsError.set(false);
        c->hasUserEdits.set(false);
        clearFieldMarks(c);

        QList<ServiceListVehicleService> services;
        QList<VehicleProductListVehicleProducts> parts;
        for (int position = 0; position < lines.size(); ++position) {
            const AccountingEntryItem& line = lines.at(position);
            const qint64 id = line.typeId ? *line.typeId : ~qint64(position);
            const double rate = line.rate.value_or(0);
            const QString gst = line.gstTax.value_or(QString());
            const QString hsn = line.hsnCode.value_or(QString());
            const bool inclusive = isInclusive(line);
            if (line.itemType == QStringLiteral("goods")) {
                parts << VehicleProductListVehicleProducts{.id = id, .name = line.itemName, .price = rate};
                const double quantity = line.quantity.value_or(1);
                picker->vehicleProductQuantityControllers[id] = std::make_shared<bx::Rx<double>>(quantity);
                picker->getvehicleproductsPriceController(id, priceText(rate))->setText(priceText(rate));
                picker->getProductHsnController(id, hsn)->setText(hsn);
                picker->getProductGstTaxController(id, gst)->setText(gst);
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
        picker->selectedServices.set(services);
        picker->selectedVehicleProducts.set(parts);

        c->isCheckRoundOff.set(e.isCheckRoundOff.value_or(0) == 1);
        c->roundOffAmount.set(e.roundOffAmount.value_or(0));
        c->finalTotalAmount.set(e.finalTotalAmount ? *e.finalTotalAmount : decimalOf(e.totalAmount.value_or(QString())));
        setText(c->receivedDiscountController, amountText2(e.discountAmount.value_or(0)));
        setText(c->transportationAmountController, amountText2(e.transportationAmount.value_or(0)));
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
            const qint64 id = line.typeId ? *line.typeId : ~qint64(position);
            const double quantity = line.quantity.value_or(1);
            picker->getVehicleProductQuantityTextController(id, quantity)->setText(quantityText(quantity));
        }
    }

    // The loaded form opens without red or green borders.
    clearFieldMarks(c);
}
