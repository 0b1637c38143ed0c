#pragma once
// Reply of the remark timeline of a job card, a lead or a salesman's business.

#include "app/models/json/record.h"

struct RemarkGarageCustomerListData {
    std::optional<qint64> id;
    std::optional<qint64> customerId;
    std::optional<QString> remark;
    std::optional<QString> status;
    std::optional<qint64> profileId;
    std::optional<QString> loginType;
    std::optional<qint64> jobsheetId;
    std::optional<QString> timeAgo;
    std::optional<QString> createdDate;
    bx::json::AnyValue followUp;
    std::optional<QString> customerName;
    std::optional<QString> businessName;

    static RemarkGarageCustomerListData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct RemarkGarageCustomerListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<RemarkGarageCustomerListData>> data;
    std::optional<qint64> totalPages;

    static RemarkGarageCustomerListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
