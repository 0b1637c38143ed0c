/*
 * Maps the day book reply, its summary and its entries between JSON and structs through key
 * tables, then derives the look of an entry from its voucher type. The report links of the reply
 * are read but left out when it is written. For colours, `badgeBgColor` builds on `voucherColor`,
 * which scans a fixed word table, while `isReceipt` tests the voucher type by itself. None of the
 * three stores a result, so a changed `voucherType` takes effect at the next call.
 */
#include "app/models/entity/day_book_entity.h"

#include "app/models/json/record_schema.h"

// Several totals accept alternative keys, tried in the order given. The summary prefers the short
// key and the reply the `_amount` one: for receipts, the summary tries `total_receipts` and then
// `total_receipt_amount`, the reply the reverse. Writing uses the key that opens the row, so a
// summary total read from `total_receipt_amount` goes out as `total_receipts`.
BX_RECORD(DayBookSummary,
    field("date", &Self::date, text),
    field("start_date", &Self::startDate, text),
    field("end_date", &Self::endDate, text),
    field("opening_balance", &Self::openingBalance, commaFreeDecimal),
    field("opening_cash_balance", &Self::openingCashBalance, commaFreeDecimal),
    field("opening_bank_balance", &Self::openingBankBalance, commaFreeDecimal),
    field("total_debit", &Self::totalDebit, commaFreeDecimal),
    field("total_credit", &Self::totalCredit, commaFreeDecimal),
    field("total_receipts", &Self::totalReceipts, commaFreeDecimal).readFrom("total_receipts", "total_receipt_amount"),
    field("total_payments", &Self::totalPayments, commaFreeDecimal).readFrom("total_payments", "total_payment_amount"),
    field("total_sales", &Self::totalSales, commaFreeDecimal).readFrom("total_sales", "total_sales_amount"),
    field("total_purchases", &Self::totalPurchases, commaFreeDecimal).readFrom("total_purchases", "total_purchase_amount"),
    field("total_expenses", &Self::totalExpenses, commaFreeDecimal).readFrom("total_expenses", "total_expense", "total_expenses_amount"),
    field("total_credit_notes", &Self::totalCreditNotes, commaFreeDecimal),
    field("total_debit_notes", &Self::totalDebitNotes, commaFreeDecimal),
    field("total_journals", &Self::totalJournals, commaFreeDecimal),
    field("closing_cash_in_hand", &Self::closingCashInHand, commaFreeDecimal),
    field("closing_bank_balance", &Self::closingBankBalance, commaFreeDecimal),
    field("closing_balance", &Self::closingBalance, commaFreeDecimal),
    field("total_vouchers", &Self::totalVouchers, numberTolerantInteger))

BX_RECORD(DayBookItem,
    field("id", &Self::id, numberTolerantInteger),
    field("voucher_id", &Self::voucherId, numberTolerantInteger),
    field("date", &Self::date, text),
    field("time", &Self::time, text),
    field("voucher_no", &Self::voucherNo, text),
    field("voucher_type", &Self::voucherType, text),
    field("sub_type", &Self::subType, text),
    field("stock_status", &Self::stockStatus, text),
    field("party_name", &Self::partyName, text),
    field("party_phone", &Self::partyPhone, text),
    field("particulars", &Self::particulars, text),
    field("account_mode", &Self::accountMode, text),
    field("payment_type", &Self::paymentType, text),
    field("debit_amount", &Self::debitAmount, commaFreeDecimal),
    field("credit_amount", &Self::creditAmount, commaFreeDecimal),
    field("amount", &Self::amount, commaFreeDecimal),
    field("narration", &Self::narration, text),
    field("invoice_url", &Self::invoiceUrl, text),
    field("invoice_download_url", &Self::invoiceDownloadUrl, text),
    field("entry_type_source", &Self::entryTypeSource, text),
    field("created_by", &Self::createdBy, text),
    field("is_editable", &Self::isEditable, trueOrOneFlag),
    field("is_deletable", &Self::isDeletable, trueOrOneFlag))

BX_RECORD(DayBookEntity,
    field("status", &Self::status, numberTolerantInteger),
    field("message", &Self::message, text),
    field("total_page", &Self::totalPage, numberTolerantInteger),
    field("current_page", &Self::currentPage, numberTolerantInteger),
    field("total_count", &Self::totalCount, numberTolerantInteger),
    field("limit", &Self::limit, numberTolerantInteger),
    field("start_date", &Self::startDate, text),
    field("end_date", &Self::endDate, text),
    field("opening_balance", &Self::openingBalance, commaFreeDecimal),
    field("opening_cash_balance", &Self::openingCashBalance, commaFreeDecimal),
    field("opening_bank_balance", &Self::openingBankBalance, commaFreeDecimal),
    field("closing_cash_in_hand", &Self::closingCashInHand, commaFreeDecimal),
    field("closing_bank_balance", &Self::closingBankBalance, commaFreeDecimal),
    field("closing_balance", &Self::closingBalance, commaFreeDecimal),
    field("total_debit", &Self::totalDebit, commaFreeDecimal),
    field("total_credit", &Self::totalCredit, commaFreeDecimal),
    field("total_receipt_amount", &Self::totalReceiptAmount, commaFreeDecimal).readFrom("total_receipt_amount", "total_receipts"),
    field("total_payment_amount", &Self::totalPaymentAmount, commaFreeDecimal).readFrom("total_payment_amount", "total_payments"),
    field("total_sales_amount", &Self::totalSalesAmount, commaFreeDecimal).readFrom("total_sales_amount", "total_sales"),
    field("total_purchase_amount", &Self::totalPurchaseAmount, commaFreeDecimal).readFrom("total_purchase_amount", "total_purchases"),
    field("total_expenses_amount", &Self::totalExpensesAmount, commaFreeDecimal)
        .readFrom("total_expenses_amount", "total_expense_amount", "total_expenses"),
    field("pdf_url", &Self::pdfUrl, text).notWritten(),
    field("pdf_download_url", &Self::pdfDownloadUrl, text).notWritten(),
    field("excel_url", &Self::excelUrl, text).notWritten(),
    field("summary", &Self::summary, tolerantNested),
    field("data", &Self::data, nestedList))

#include "app/widget/app_colors.h"


namespace {
// Tried in order: "payment in" before "payment", and a type naming two kinds takes the first
// ("sales return" is a sale).
struct DayBookVoucherAccent {
    // Must be in lower case: the voucher type is lowered before the search and the search is
    // case-sensitive, so a word with a capital would never match.
    QLatin1StringView word;
    QRgb color;
};
// A longer phrase has to stand before a shorter one it contains. With "payment" above "payment
// in", the latter could never be reached, since text that contains "payment in" also contains
// "payment". Put a new word with its order in mind, as it can take over types that now match a
// later row.
constexpr DayBookVoucherAccent dayBookVoucherAccents[] = {
    {QLatin1StringView("sale"), AppColors::dayBookSale},
    {QLatin1StringView("invoice"), AppColors::dayBookSale},
    {QLatin1StringView("receipt"), AppColors::dayBookReceipt},
    {QLatin1StringView("payment in"), AppColors::dayBookReceipt},
    {QLatin1StringView("payment"), AppColors::dayBookPayment},
    {QLatin1StringView("expense"), AppColors::dayBookPayment},
    {QLatin1StringView("purchase"), AppColors::dayBookPurchase},
    {QLatin1StringView("contra"), AppColors::dayBookContra},
    {QLatin1StringView("journal"), AppColors::dayBookJournal},
    {QLatin1StringView("credit note"), AppColors::dayBookCreditNote},
    {QLatin1StringView("debit note"), AppColors::dayBookDebitNote},
};
} // namespace

// Returns the colour of the first table word found in the voucher type. " Payment In " becomes
// "payment in", passes "sale", "invoice" and "receipt" without a match, then stops at "payment in"
// and gets the receipt colour.
QRgb DayBookItem::voucherColor() const
{
    // A missing type turns into an empty string, which contains none of the words and so ends at
    // the fallback colour.
    const QString type = voucherType.value_or(QString()).toLower().trimmed();
    for (const DayBookVoucherAccent& accent : dayBookVoucherAccents) {
        // A substring test, not equality, so "sale" also catches "Sales" and "Sale Invoice".
        if (type.contains(accent.word))
            return accent.color;
    }
    return AppColors::dayBookOther;
}

// Keeps the red, green and blue of the voucher colour and replaces its alpha, so the badge is a
// faint tint of the same accent. The mask has to clear the old alpha first, because OR alone could
// not lower it: 0xFF336699 becomes 0x00336699, then 0x1F336699, where 0x1F is 31.
QRgb DayBookItem::badgeBgColor() const
{
    // 12 % of full opacity: 0.12 * 255 = 30.6, to the nearest whole number.
    return (voucherColor() & 0x00FFFFFFu) | (0x1Fu << 24);
}

// Looks for the word "receipt" alone and doesn't consult the accent table, so the answer is not
// the same as having the receipt colour: "Payment In" has that colour but returns false here. A
// missing type also gives false.
bool DayBookItem::isReceipt() const
{
    return voucherType.value_or(QString()).toLower().contains(QLatin1StringView("receipt"));
}
