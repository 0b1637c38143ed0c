#include "app/models/entity/payable_receivable_report_entity.h"

#include "app/models/json/record_schema.h"
#include "app/models/json/report_readers.h"

BX_RECORD(PayableReceivableReportData,
    field("id", &Self::id, base10Integer),
    field("name", &Self::name, text),
    field("country_code", &Self::countryCode, text),
    field("mobile", &Self::mobile, text),
    field("email", &Self::email, text),
    field("category_id", &Self::categoryId, base10Integer),
    field("category_name", &Self::categoryName, text),
    field("company_name", &Self::companyName, text),
    field("address", &Self::address, text),
    field("location", &Self::location, text),
    field("city", &Self::city, text),
    field("state", &Self::state, text),
    field("country", &Self::country, text),
    field("pin_code", &Self::pinCode, text),
    field("group_name_id", &Self::groupNameId, base10Integer),
    field("group_name", &Self::groupName, text),
    field("registration_type_id", &Self::registrationTypeId, base10Integer),
    field("registration_type_name", &Self::registrationTypeName, text),
    field("opening_balance", &Self::openingBalance, numberOrNumberText),
    field("ac_entry_type", &Self::acEntryType, text),
    field("business_countrycode", &Self::businessCountrycode, text),
    field("business_phoneno", &Self::businessPhoneno, text),
    field("debit_amount", &Self::debitAmount, numberOrNumberText),
    field("credit_amount", &Self::creditAmount, numberOrNumberText),
    field("payable_amount", &Self::payableAmount, numberOrNumberText),
    field("receivable_amount", &Self::receivableAmount, numberOrNumberText),
    field("last_transaction_date", &Self::lastTransactionDate, text),
    field("created_at", &Self::createdAt, text))

BX_RECORD(PayableReceivableReportEntity,
    field("status", &Self::status, base10IntegerOrFlagBits),
    field("message", &Self::message, strictText),
    field("total_page", &Self::totalPage, base10Integer),
    field("total_payable", &Self::totalPayable, numberOrNumberText),
    field("total_receivable", &Self::totalReceivable, numberOrNumberText),
    field("data", &Self::data, nestedList).writtenWhenSet())
