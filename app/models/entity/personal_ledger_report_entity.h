#pragma once
// Reply of `personal_ledger_report`: one party's statement, its header, its lines and totals,
// and the report's file links.

#include "app/models/entity/customer_list_entity.h"
#include "app/models/json/record.h"

// The party's header.
struct AccountInfo {
    std::optional<QString> name;
    std::optional<QString> companyName;
    std::optional<QString> city;

    static AccountInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // The company name, else the name, passing over blanks and the placeholder names; else the
    // trimmed name as it is; else "No Name".
    QString displayName() const;
};

// One statement line.
struct PersonalLedgerData {
    std::optional<QString> date;
    std::optional<QString> name;
    std::optional<QString> companyName;
    std::optional<QString> voucherType;
    std::optional<QString> voucherNo;
    std::optional<qint64> voucherId;
    std::optional<qint64> id;
    bx::json::AnyValue debit;
    bx::json::AnyValue credit;
    bx::json::AnyValue balance;
    std::optional<QString> invoiceUrl;
    std::optional<QString> invoiceDownloadUrl;
    // The embedded party, for display names only; never written back.
    std::optional<CustomerListData> cashBankAccountDetail;

    static PersonalLedgerData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // The line's company name, the party's company name, the line's name, the party's user
    // name: the first that is usable; else the trimmed name as it is; else "No Name".
    QString displayName() const;
};

struct PersonalLedgerReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<AccountInfo> account;
    std::optional<QString> pdfUrl;
    std::optional<QString> pdfDownloadUrl;
    std::optional<QString> excelUrl;
    bx::json::AnyValue totalOpening;
    bx::json::AnyValue totalDebit;
    bx::json::AnyValue totalCredit;
    bx::json::AnyValue closingBalance;
    std::optional<qint64> totalPages;
    std::optional<qint64> currentPage;
    std::optional<QList<PersonalLedgerData>> data;

    static PersonalLedgerReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
