/*
 * Ties the JSON keys of a ledger report and of its account rows to members, and builds the texts
 * that stand for a row's balances and name. Each table entry pairs a key with a member and the
 * converter for its value. The display methods only read those members and work out their text
 * anew on each call, so nothing has to be refreshed when a member changes. Money formatting comes
 * from the caller as a function.
 */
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

namespace {
// Joins the formatted amount and its trimmed side with one blank: "1,500.00" and " Dr " give
// "1,500.00 Dr", while a missing or blank side leaves "1,500.00".
QString ledgerBalanceText(const bx::json::AnyValue& balance, const std::optional<QString>& side,
                          AccountLedgerData::CurrencyFormat format)
{
    const QString amount = format(balance);
    // An empty text or a lone "-" from the formatter counts as no balance, so the side is dropped
    // too and never stands alone.
    if (amount.isEmpty() || amount == QLatin1StringView("-"))
        return {};
    const QString trimmedSide = side.value_or(QString()).trimmed();
    return trimmedSide.isEmpty() ? amount : amount + QLatin1Char(' ') + trimmedSide;
}
} // namespace

QString AccountLedgerData::displayOpening(CurrencyFormat format) const
{
    return ledgerBalanceText(opening, openingType, format);
}

QString AccountLedgerData::displayClosing(CurrencyFormat format) const
{
    return ledgerBalanceText(closing, closingType, format);
}

QString AccountLedgerData::displayAccountName() const
{
    const auto trimmed = [](const std::optional<QString>& name) { return name.value_or(QString()).trimmed(); };
    const std::optional<CustomerListData>& detail = cashBankAccountDetail;
    // The order is the priority. A missing name or detail becomes an empty text, which the loop
    // skips.
    const QString candidates[] = {
        trimmed(companyName),
        trimmed(detail ? detail->companyName : std::nullopt),
        trimmed(accountName),
        trimmed(detail ? detail->username : std::nullopt),
    };
    for (const QString& name : candidates) {
        // Placeholder names are passed over in any letter case, so "NO NAME" as company name
        // yields to a real account name.
        const QString lower = name.toLower();
        if (!name.isEmpty() && lower != QLatin1StringView("unnamed customer") && lower != QLatin1StringView("no name"))
            return name;
    }
    // Reached when all four candidates are empty or placeholders, so an account name of "Unnamed
    // Customer" is still returned as written.
    const QString account = trimmed(accountName);
    return account.isEmpty() ? QStringLiteral("No Name") : account;
}
