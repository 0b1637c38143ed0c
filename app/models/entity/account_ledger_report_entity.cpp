#include "app/models/entity/account_ledger_report_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(AccountLedgerData,
    field("id", &Self::id, base10Integer),
    field("account_name", &Self::accountName, text),
    field("company_name", &Self::companyName, text),
    field("city", &Self::city, text),
    field("group", &Self::group, text),
    field("opening", &Self::opening, numberOrNumberText),
    field("opening_type", &Self::openingType, text),
    field("debit", &Self::debit, numberOrNumberText),
    field("credit", &Self::credit, numberOrNumberText),
    field("closing", &Self::closing, numberOrNumberText),
    field("closing_type", &Self::closingType, text),
    field("is_bank_group", &Self::isBankGroup, trueOrOneTextFlag),
    field("pdf_url", &Self::pdfUrl, text),
    field("pdf_download_url", &Self::pdfDownloadUrl, text),
    field("cash_bank_account_detail", &Self::cashBankAccountDetail, tolerantNested).notWritten())

BX_RECORD(AccountLedgerReportEntity,
    field("status", &Self::status, base10IntegerNotReal),
    field("message", &Self::message, text),
    field("pdf_url", &Self::pdfUrl, text),
    field("pdf_download_url", &Self::pdfDownloadUrl, text),
    field("excel_url", &Self::excelUrl, text),
    field("total_opening", &Self::totalOpening, numberOrNumberText),
    field("total_debit", &Self::totalDebit, numberOrNumberText),
    field("total_credit", &Self::totalCredit, numberOrNumberText),
    field("total_closing", &Self::totalClosing, numberOrNumberText),
    field("total_pages", &Self::totalPages, base10Integer),
    field("data", &Self::data, nestedList))
