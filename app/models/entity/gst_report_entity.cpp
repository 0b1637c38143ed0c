/*
 * Binds the GST reply to its structs and supplies the invoice number text for display. The amounts
 * go through numberOrNumberText into AnyValue members, so a caller must allow for an empty amount
 * before adding it up. The summary and the rows use tolerant readers, and the row reader is told
 * to skip entries that are not objects, so the row count can be lower than the number of entries
 * sent.
 */
#include "app/models/entity/gst_report_entity.h"

#include "app/models/json/record_schema.h"

// The three records here use the variant without text because their structs declare no toString();
// plain BX_RECORD is used for structs that do.
BX_RECORD_WITHOUT_TEXT(GstReportSummary,
    field("sales_gst", &Self::salesGst, numberOrNumberText),
    field("purchase_gst", &Self::purchaseGst, numberOrNumberText),
    field("expense_gst", &Self::expenseGst, numberOrNumberText),
    field("sales_return_gst", &Self::salesReturnGst, numberOrNumberText),
    field("purchase_return_gst", &Self::purchaseReturnGst, numberOrNumberText))

BX_RECORD_WITHOUT_TEXT(GstReportData,
    field("id", &Self::id, any),
    field("entry_type", &Self::entryType, text),
    field("invoice_number", &Self::invoiceNumber, text),
    field("invoice_date", &Self::invoiceDate, text),
    field("account_name", &Self::accountName, text),
    field("gst_number", &Self::gstNumber, text),
    field("taxable_amount", &Self::taxableAmount, numberOrNumberText),
    field("cgst_amount", &Self::cgstAmount, numberOrNumberText),
    field("sgst_amount", &Self::sgstAmount, numberOrNumberText),
    field("igst_amount", &Self::igstAmount, numberOrNumberText),
    field("total_gst", &Self::totalGst, numberOrNumberText),
    field("total_amount", &Self::totalAmount, numberOrNumberText))

BX_RECORD_WITHOUT_TEXT(GstReportEntity,
    field("status", &Self::status, base10IntegerNotReal),
    field("message", &Self::message, text),
    field("start_date", &Self::startDate, text),
    field("end_date", &Self::endDate, text),
    field("total_page", &Self::totalPage, base10Integer),
    field("total_taxable", &Self::totalTaxable, numberOrNumberText),
    field("total_cgst", &Self::totalCgst, numberOrNumberText),
    field("total_sgst", &Self::totalSgst, numberOrNumberText),
    field("total_igst", &Self::totalIgst, numberOrNumberText),
    field("total_gst", &Self::totalGst, numberOrNumberText),
    field("net_gst_payable", &Self::netGstPayable, numberOrNumberText),
    field("summary", &Self::summary, tolerantNested).writtenWhenSet(),
    field("data", &Self::data, TolerantNestedListReader{.skipNonObjects = true}).writtenWhenSet())

QString GstReportData::invoiceNumberDisplay() const
{
    // The trimmed copy serves the tests only; a missing number becomes an empty text here.
    const QString trimmed = invoiceNumber.value_or(QString()).trimmed();
    // The word is matched in lower case only, so " null " gives "-" but "NULL" is returned as it
    // stands.
    if (!invoiceNumber || trimmed.isEmpty() || trimmed == QLatin1StringView("null"))
        return QStringLiteral("-");
    // The stored text is returned untrimmed, so " A-17 " keeps its blanks. The dereference is
    // valid because an unset number has already returned.
    return *invoiceNumber;
}
