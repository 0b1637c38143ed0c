#pragma once
// Reply of `journal_report`: a page of journal vouchers with their debit and credit lines and
// the page's totals. Amounts keep the number kind they are read as (1500 stays an integer,
// 1500.0 a decimal) and are 0 when unreadable; the ids, the status and the message must come
// in their own JSON kind, else the whole reply is refused.

#include "app/models/json/record.h"

// The account a line posts to.
struct JournalReportAccountDetail {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> companyName;
    std::optional<QString> groupName;
    std::optional<QString> categoryName;
    std::optional<QString> mobile;
    std::optional<QString> countryCode;
    std::optional<QString> email;
    std::optional<QString> city;
    std::optional<QString> state;

    static JournalReportAccountDetail fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One debit or credit line.
struct JournalReportItem {
    std::optional<QString> entryType;
    bx::json::AnyValue creditAmount;
    bx::json::AnyValue debitAmount;
    std::optional<QString> accountName;
    // Only when the server sent an object; written back only then.
    std::optional<JournalReportAccountDetail> accountDetail;

    static JournalReportItem fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One voucher.
struct JournalReportData {
    std::optional<qint64> id;
    std::optional<QString> voucherNumber;
    std::optional<QString> voucherDate;
    std::optional<QString> docDate;
    std::optional<QString> docNumber;
    std::optional<QString> remark;
    bx::json::AnyValue totalDebit;
    bx::json::AnyValue totalCredit;
    // Written back only when there is a list.
    std::optional<QList<JournalReportItem>> items;

    static JournalReportData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct JournalReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    bx::json::AnyValue totalDebit;
    bx::json::AnyValue totalCredit;
    // Written back only when there is a list.
    std::optional<QList<JournalReportData>> data;

    static JournalReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
