#pragma once
// What a change of each header field writes into the entry engine: the value and its two
// marks. One place for every header section, so a field behaves alike in every voucher type.
// A drop-down or date that reports nothing marks itself in error where the rule says so; a
// number field never does, a keystroke only clears its red.

#include <QDateTime>
#include <QString>
#include <optional>

class GenericEntryController;

namespace entry_header {

void onPaymentType(GenericEntryController& c, const std::optional<QString>& value);
// Also recomputes the totals: the invoice type decides how GST is split.
void onInvoiceType(GenericEntryController& c, const std::optional<QString>& value);
void onEffectOn(GenericEntryController& c, const std::optional<QString>& value);
void onVoucherDate(GenericEntryController& c, const std::optional<QDateTime>& date);
void onInvoiceDate(GenericEntryController& c, const std::optional<QDateTime>& date);
void onOriginalBillDate(GenericEntryController& c, const std::optional<QDateTime>& date);
void onVoucherNumber(GenericEntryController& c, const QString& text);
void onInvNumber(GenericEntryController& c, const QString& text);
void onOriginalBillNumber(GenericEntryController& c, const QString& text);

// The purchase headers' one date: both dates move together, and so do their marks.
void onPurchaseDate(GenericEntryController& c, const std::optional<QDateTime>& date);
// The purchase number is also the invoice and entry number.
void onPurchaseNumber(GenericEntryController& c, const QString& text);
// The cash and bank number: the entry number follows it.
void onCashBankNumber(GenericEntryController& c, const QString& text);
// The journal's date is never in error.
void onJournalDate(GenericEntryController& c, const std::optional<QDateTime>& date);
// A journal voucher type cannot be emptied.
void onJournalVoucherType(GenericEntryController& c, const std::optional<QString>& value);
void onDocumentDate(GenericEntryController& c, const std::optional<QDateTime>& date);
void onDocumentNumber(GenericEntryController& c, const QString& text);
// "Payment", "Receipt" or none.
void onPaymentReceiptType(GenericEntryController& c, const std::optional<QString>& value);
// The account by its shown name; its id is the first account of that name in the cash and bank
// list, then the cash list, then the bank list.
void onCashBankAccount(GenericEntryController& c, const std::optional<QString>& name);

} // namespace entry_header
