#pragma once
// Reply of `account_ledger_report`: one row per account with its opening balance, debits,
// credits and closing balance, the report's totals and its file links. Amounts keep the number
// kind they are read as.

#include "app/models/entity/customer_list_entity.h"
#include "app/models/json/record.h"

struct AccountLedgerData {
    std::optional<qint64> id;
    std::optional<QString> accountName;
    std::optional<QString> companyName;
    std::optional<QString> city;
    std::optional<QString> group;
    bx::json::AnyValue opening;
    std::optional<QString> openingType;
    bx::json::AnyValue debit;
    bx::json::AnyValue credit;
    bx::json::AnyValue closing;
    std::optional<QString> closingType;
    std::optional<bool> isBankGroup;
    std::optional<QString> pdfUrl;
    std::optional<QString> pdfDownloadUrl;
    // The embedded party, for display names only; never written back.
    std::optional<CustomerListData> cashBankAccountDetail;

    // The currency text of an amount, as the report screens write it (formatCurrencyValue).
    using CurrencyFormat = QString (*)(const bx::json::AnyValue& amount);
    // The balance in the report's currency text, followed by its side ("Dr", "Cr") when there
    // is one; empty without a balance.
    QString displayOpening(CurrencyFormat format) const;
    QString displayClosing(CurrencyFormat format) const;
    // The row's title: the first real name among the party's company, the account's company, the
    // account name and the account's user name ("Unnamed Customer" and "No Name" are
    // placeholders, not names); else the account name as it is, else "No Name".
    QString displayAccountName() const;

    static AccountLedgerData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct AccountLedgerReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QString> pdfUrl;
    std::optional<QString> pdfDownloadUrl;
    std::optional<QString> excelUrl;
    bx::json::AnyValue totalOpening;
    bx::json::AnyValue totalDebit;
    bx::json::AnyValue totalCredit;
    bx::json::AnyValue totalClosing;
    std::optional<qint64> totalPages;
    std::optional<QList<AccountLedgerData>> data;

    static AccountLedgerReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
