#pragma once
// Reply of `payable_report` and `receivable_report`: a page of parties with what is owed to and
// by each, and the page's totals. Amounts keep the number kind they are read as; the status also
// comes as a JSON flag (true 1, false 0), and a message that is not a text refuses the reply.

#include "app/models/json/record.h"

// One party row.
struct PayableReceivableReportData {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> countryCode;
    std::optional<QString> mobile;
    std::optional<QString> email;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    std::optional<QString> companyName;
    std::optional<QString> address;
    std::optional<QString> location;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> pinCode;
    std::optional<qint64> groupNameId;
    std::optional<QString> groupName;
    std::optional<qint64> registrationTypeId;
    std::optional<QString> registrationTypeName;
    bx::json::AnyValue openingBalance;
    std::optional<QString> acEntryType;
    std::optional<QString> businessCountrycode;
    std::optional<QString> businessPhoneno;
    bx::json::AnyValue debitAmount;
    bx::json::AnyValue creditAmount;
    bx::json::AnyValue payableAmount;
    bx::json::AnyValue receivableAmount;
    std::optional<QString> lastTransactionDate;
    std::optional<QString> createdAt;

    static PayableReceivableReportData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct PayableReceivableReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    bx::json::AnyValue totalPayable;
    bx::json::AnyValue totalReceivable;
    // Written back only when there is a list.
    std::optional<QList<PayableReceivableReportData>> data;

    static PayableReceivableReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
