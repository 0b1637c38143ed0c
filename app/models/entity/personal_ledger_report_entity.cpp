#include "app/models/entity/personal_ledger_report_entity.h"

#include "app/models/json/record_schema.h"

#include <initializer_list>

BX_RECORD(AccountInfo,
    field("name", &Self::name, text),
    field("company_name", &Self::companyName, text),
    field("city", &Self::city, text))

BX_RECORD(PersonalLedgerData,
    field("date", &Self::date, text),
    field("name", &Self::name, text),
    field("company_name", &Self::companyName, text),
    field("voucher_type", &Self::voucherType, text),
    field("voucher_no", &Self::voucherNo, text),
    field("voucher_id", &Self::voucherId, integerPartOfDecimal),
    field("id", &Self::id, integerPartOfDecimal),
    field("debit", &Self::debit, numberOrNumberText),
    field("credit", &Self::credit, numberOrNumberText),
    field("balance", &Self::balance, numberOrNumberText),
    field("invoice_url", &Self::invoiceUrl, text),
    field("invoice_download_url", &Self::invoiceDownloadUrl, text),
    field("cash_bank_account_detail", &Self::cashBankAccountDetail, tolerantNested).notWritten())

BX_RECORD(PersonalLedgerReportEntity,
    field("status", &Self::status, base10IntegerNotReal),
    field("message", &Self::message, text),
    field("account", &Self::account, nested),
    field("pdf_url", &Self::pdfUrl, text),
    field("pdf_download_url", &Self::pdfDownloadUrl, text),
    field("excel_url", &Self::excelUrl, text),
    field("total_opening", &Self::totalOpening, numberOrNumberText),
    field("total_debit", &Self::totalDebit, numberOrNumberText),
    field("total_credit", &Self::totalCredit, numberOrNumberText),
    field("closing_balance", &Self::closingBalance, numberOrNumberText),
    field("total_pages", &Self::totalPages, base10Integer),
    field("current_page", &Self::currentPage, base10Integer),
    field("data", &Self::data, nestedList))

namespace {

// The first candidate that, trimmed, is not blank and not a placeholder name; else the trimmed
// name when it is not blank (placeholder or not); else "No Name".
QString firstUsableName(std::initializer_list<std::optional<QString>> candidates, const std::optional<QString>& name)
{
    for (const std::optional<QString>& candidate : candidates) {
        const QString trimmed = candidate.value_or(QString()).trimmed();
        const QString lowered = trimmed.toLower();
        if (!trimmed.isEmpty() && lowered != QLatin1String("unnamed customer") && lowered != QLatin1String("no name"))
            return trimmed;
    }
    const QString trimmedName = name.value_or(QString()).trimmed();
    return trimmedName.isEmpty() ? QStringLiteral("No Name") : trimmedName;
}

} // namespace

QString AccountInfo::displayName() const { return firstUsableName({companyName, name}, name); }

QString PersonalLedgerData::displayName() const
{
    const std::optional<QString> partyCompany = cashBankAccountDetail ? cashBankAccountDetail->companyName : std::nullopt;
    const std::optional<QString> partyUser = cashBankAccountDetail ? cashBankAccountDetail->username : std::nullopt;
    return firstUsableName({companyName, partyCompany, name, partyUser}, name);
}
