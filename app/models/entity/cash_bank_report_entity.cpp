#include "app/models/entity/cash_bank_report_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD_WITHOUT_TEXT(CashBankReportAccountDetail,
    field("id", &Self::id, strictInteger),
    field("name", &Self::name, text),
    field("countryCode", &Self::countryCode, text),
    field("mobile", &Self::mobile, text),
    field("email", &Self::email, text),
    field("category_name", &Self::categoryName, text),
    field("group_name", &Self::groupName, text),
    field("registration_type_name", &Self::registrationTypeName, text),
    field("business_countrycode", &Self::businessCountrycode, text),
    field("business_phoneno", &Self::businessPhoneno, text),
    field("address", &Self::address, text),
    field("city", &Self::city, text),
    field("state", &Self::state, text))

BX_RECORD_WITHOUT_TEXT(CashBankReportData,
    field("id", &Self::id, strictInteger),
    field("voucher_number", &Self::voucherNumber, text),
    field("voucher_date", &Self::voucherDate, text),
    field("entry_date", &Self::entryDate, text),
    field("doc_date", &Self::docDate, text),
    field("doc_number", &Self::docNumber, text),
    field("check_dd_number", &Self::checkDdNumber, text),
    field("check_dd_date", &Self::checkDdDate, text),
    field("payment_receipt_type", &Self::paymentReceiptType, text),
    field("amount", &Self::amount, numberOrNumberText),
    field("remark", &Self::remark, text),
    field("opposite_account_detail", &Self::oppositeAccountDetail, tolerantNested).writtenWhenSet(),
    field("cash_bank_account_detail", &Self::cashBankAccountDetail, tolerantNested).writtenWhenSet(),
    field("invoice_url", &Self::invoiceUrl, text),
    field("invoice_download_url", &Self::invoiceDownloadUrl, text),
    field("time_ago", &Self::timeAgo, text))

BX_RECORD_WITHOUT_TEXT(CashBankReportEntity,
    field("status", &Self::status, strictInteger),
    field("message", &Self::message, strictText),
    field("total_page", &Self::totalPage, strictInteger),
    field("total_amount", &Self::totalAmount, numberOrNumberText),
    field("total_receipted", &Self::totalReceipted, numberOrNumberText),
    field("total_payment", &Self::totalPayment, numberOrNumberText),
    field("data", &Self::data, TolerantNestedListReader{.skipNonObjects = true}).writtenWhenSet())
