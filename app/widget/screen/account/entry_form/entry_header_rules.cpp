/*
 * Turns a change in a header field into writes on the GenericEntryController: usually a value,
 * then its error mark, then its success mark. The functions keep no state of their own and differ
 * mainly in what an empty value does: some raise the error mark, others merely drop the success
 * mark, and the journal type ignores it. The plain number handlers write marks alone, while the
 * purchase and cash/bank ones also carry the text into entryNumber. The account handler also looks
 * up an id for the chosen name.
 */
#include "app/widget/screen/account/entry_form/entry_header_rules.h"

#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"

namespace entry_header {

namespace {

// An empty string counts as no choice, so callers store nullopt for it rather than an empty text.
bool present(const std::optional<QString>& value) { return value.has_value() && !value->isEmpty(); }

// A null field is skipped, and so is one that already holds the text: when the change came from
// that same field, it is not written back into it.
void setText(TextEditingController* field, const QString& text)
{
    if (field && field->text() != text)
        field->setText(text);
}

} // namespace

void onPaymentType(GenericEntryController& c, const std::optional<QString>& value)
{
    // Value and marks are rewritten together on each call, so exactly one of the two marks is set
    // afterwards.
    c.selectedPaymentType.set(present(value) ? value : std::nullopt);
    c.paymentTypeError.set(!present(value));
    c.paymentTypeSuccess.set(present(value));
}

void onInvoiceType(GenericEntryController& c, const std::optional<QString>& value)
{
    c.invoiceType.set(present(value) ? value : std::nullopt);
    c.invoiceTypeError.set(!present(value));
    c.invoiceTypeSuccess.set(present(value));
    // Runs last because the totals must see the invoice type just stored.
    c.calculateTotals();
}

void onEffectOn(GenericEntryController& c, const std::optional<QString>& value)
{
    c.effectOn.set(present(value) ? value : std::nullopt);
    c.effectOnError.set(!present(value));
    c.effectOnSuccess.set(present(value));
}

void onVoucherDate(GenericEntryController& c, const std::optional<QDateTime>& date)
{
    c.voucherDate.set(date);
    // A cleared voucher date is an error here, unlike in onJournalDate, which writes the same
    // three fields.
    c.voucherDateError.set(!date);
    c.voucherDateSuccess.set(date.has_value());
}

void onInvoiceDate(GenericEntryController& c, const std::optional<QDateTime>& date)
{
    c.invoiceDate.set(date);
    // This date may stay empty: clearing it leaves both marks off.
    c.invoiceDateError.set(false);
    c.invoiceDateSuccess.set(date.has_value());
}

void onOriginalBillDate(GenericEntryController& c, const std::optional<QDateTime>& date)
{
    c.originalBillDate.set(date);
    c.originalBillDateError.set(false);
    c.originalBillDateSuccess.set(date.has_value());
}

void onVoucherNumber(GenericEntryController& c, const QString& text)
{
    // The text itself is not stored here; this rule touches nothing but the marks.
    c.voucherNumberError.set(false);
    c.voucherNumberSuccess.set(!text.isEmpty());
}

void onInvNumber(GenericEntryController& c, const QString& text)
{
    c.invNumberError.set(false);
    c.invNumberSuccess.set(!text.isEmpty());
}

void onOriginalBillNumber(GenericEntryController& c, const QString& text)
{
    c.originalBillNumberError.set(false);
    c.originalBillNumberSuccess.set(!text.isEmpty());
}

void onPurchaseDate(GenericEntryController& c, const std::optional<QDateTime>& date)
{
    c.invoiceDate.set(date);
    c.voucherDate.set(date);
    c.invoiceDateError.set(!date);
    c.voucherDateError.set(!date);
    c.invoiceDateSuccess.set(date.has_value());
    c.voucherDateSuccess.set(date.has_value());
}

void onPurchaseNumber(GenericEntryController& c, const QString& text)
{
    c.entryNumber.set(text);
    setText(c.voucherNumberController, text);
    setText(c.invNumberController, text);
    c.voucherNumberError.set(text.isEmpty());
    c.voucherNumberSuccess.set(!text.isEmpty());
}

void onCashBankNumber(GenericEntryController& c, const QString& text)
{
    // Unlike onPurchaseNumber, this leaves the two number fields' texts alone.
    c.entryNumber.set(text);
    c.voucherNumberError.set(text.isEmpty());
    c.voucherNumberSuccess.set(!text.isEmpty());
}

void onJournalDate(GenericEntryController& c, const std::optional<QDateTime>& date)
{
    c.voucherDate.set(date);
    c.voucherDateError.set(false);
    c.voucherDateSuccess.set(date.has_value());
}

void onJournalVoucherType(GenericEntryController& c, const std::optional<QString>& value)
{
    // Returns before any write, so the earlier type and its marks stand.
    if (!present(value))
        return;
    c.journalVoucherType.set(value);
    c.journalVoucherTypeError.set(false);
    c.journalVoucherTypeSuccess.set(true);
}

void onDocumentDate(GenericEntryController& c, const std::optional<QDateTime>& date)
{
    c.docDate.set(date);
    c.docDateError.set(false);
    c.docDateSuccess.set(date.has_value());
}

void onDocumentNumber(GenericEntryController& c, const QString& text)
{
    c.docNumberError.set(false);
    c.docNumberSuccess.set(!text.isEmpty());
}

void onPaymentReceiptType(GenericEntryController& c, const std::optional<QString>& value)
{
    c.paymentReceiptType.set(present(value) ? value : std::nullopt);
    c.paymentReceiptTypeError.set(!present(value));
    c.paymentReceiptTypeSuccess.set(present(value));
}

void onCashBankAccount(GenericEntryController& c, const std::optional<QString>& name)
{
    // The marks follow the name alone: a name with no matching account still counts as success,
    // with an empty id.
    c.cashBankAccountName.set(present(name) ? name : std::nullopt);
    c.cashBankAccountError.set(!present(name));
    c.cashBankAccountSuccess.set(present(name));
    std::optional<qint64> found;
    if (present(name) && c.genericCustomerController) {
        for (const auto* list : {&c.genericCustomerController->cashBankAccounts, &c.genericCustomerController->cashAccounts,
                                 &c.genericCustomerController->bankAccounts}) {
            for (const CustomerListData& a : list->peek()) {
                if (a.displayName() == *name) {
                    found = a.id;
                    break;
                }
            }
            // The inner break leaves one list, this one ends the search. A name in both the cash
            // and the bank list takes the cash account's id.
            if (found)
                break;
        }
    }
    // Written even when nothing matched, so the id of a previously chosen account cannot stay
    // behind under a new name.
    c.cashBankAccountId.set(found);
}

} // namespace entry_header
