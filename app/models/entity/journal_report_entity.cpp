#include "app/models/entity/journal_report_entity.h"

#include "app/models/json/record_schema.h"
#include "app/models/json/report_readers.h"

BX_RECORD(JournalReportAccountDetail,
    field("id", &Self::id, strictInteger),
    field("name", &Self::name, text),
    field("company_name", &Self::companyName, text),
    field("group_name", &Self::groupName, text),
    field("category_name", &Self::categoryName, text),
    field("mobile", &Self::mobile, text),
    field("country_code", &Self::countryCode, text),
    field("email", &Self::email, text),
    field("city", &Self::city, text),
    field("state", &Self::state, text))

BX_RECORD(JournalReportItem,
    field("entry_type", &Self::entryType, text),
    field("credit_amount", &Self::creditAmount, numberOrNumberTextOrZero),
    field("debit_amount", &Self::debitAmount, numberOrNumberTextOrZero),
    field("account_name", &Self::accountName, text),
    field("account_detail", &Self::accountDetail, tolerantNested).writtenWhenSet())

BX_RECORD(JournalReportData,
    field("id", &Self::id, strictInteger),
    field("voucher_number", &Self::voucherNumber, text),
    field("voucher_date", &Self::voucherDate, text),
    field("doc_date", &Self::docDate, text),
    field("doc_number", &Self::docNumber, text),
    field("remark", &Self::remark, text),
    field("total_debit", &Self::totalDebit, numberOrNumberTextOrZero),
    field("total_credit", &Self::totalCredit, numberOrNumberTextOrZero),
    field("items", &Self::items, nestedList).writtenWhenSet())

BX_RECORD(JournalReportEntity,
    field("status", &Self::status, strictInteger),
    field("message", &Self::message, strictText),
    field("total_page", &Self::totalPage, strictInteger),
    field("total_debit", &Self::totalDebit, numberOrNumberTextOrZero),
    field("total_credit", &Self::totalCredit, numberOrNumberTextOrZero),
    field("data", &Self::data, nestedList).writtenWhenSet())
