#pragma once
// The voucher's money as plain values and pure functions, beside the job card's totalsOf: the
// GST of one line, the GST of a picked item and the entry's totals, round-off and final total.
// No widget and no controller: GenericEntryController reads its state into EntryTotalsInput
// once and shows what entryTotalsOf gives.

#include "app/widget/screen/account/models/accounting_entry_entity.h"

#include <QList>
#include <QString>

#include <optional>

// One picked service or spare part as the totals and the lines read it.
struct EntryPickedItem {
    qint64 id = 0;
    QString name;
    bool product = false;
    double quantity = 1;
    double price = 0;  // the unit price: the typed text when there is one, else the catalogue's
    QString rateText;  // as found, "%" included; "0" when nothing gives one
    bool gstOn = false; // the price already includes GST
};

struct EntryTotalsInput {
    QString type;
    std::optional<QString> invoiceType;
    bool gstFullyOn = false;
    QList<AccountingEntryItem> items;
    QList<EntryPickedItem> services;
    QList<EntryPickedItem> parts;
    double transport = 0;
    double discount = 0;
    bool roundOff = false;
};

struct EntryTotals {
    double taxable = 0, sgst = 0, cgst = 0, igst = 0, totalTax = 0, total = 0;
    double roundOff = 0, finalTotal = 0;
    // The input's lines with their amounts written.
    QList<AccountingEntryItem> items;
};

namespace entry_money {

// A typed rate with every "%" removed; text that is not a number is 0. `allowNegative` keeps a
// negative rate, which only an entry's own lines may carry.
double rateOf(const QString& text, bool allowNegative = false);
// A typed transport or discount amount; a refused text is 0 (its field says why).
double amountOf(const QString& text);
// A voucher's own amount (a plain expense's total, a cash or bank amount), which is sent as
// typed: accepted only when it is a plain number above 0, so that the text sent is the number
// read. "1500" and " 12.5 " pass; "abc", "0", "-5", "1,500" and "" do not.
bool isPlainPositiveAmount(const QString& text);

// "Sales", "Estimate/Sales Order", "Purchase", "Purchase Order", "Credit Note", "Debit Note",
// "GstExpense".
bool isGstRelated(const QString& type);
// The GST-related types without "GstExpense": their picked items carry GST.
bool isPickerTaxed(const QString& type);

// The GST of one of the entry's own lines ("Journal", "GstExpense", "Cash", "Bank"), nothing
// rounded. `mayCarry`: GST is fully on or the type is GST-related.
void itemGst(AccountingEntryItem& line, double base, double rate, bool mayCarry, const std::optional<QString>& invoiceType);

EntryTotals entryTotalsOf(const EntryTotalsInput& input);

} // namespace entry_money
