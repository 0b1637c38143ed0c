#pragma once
// Reply of `privacy-policy`: one content page.

#include "app/models/json/record.h"

struct PrivacyPolicyData {
    std::optional<qint64> id;
    std::optional<QString> pageTitle;
    std::optional<QString> longDescription; // HTML
    std::optional<QString> metaTitle;
    std::optional<QString> metaDescription;
    bx::json::AnyValue image;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt; // ISO 8601 date-time
    bx::json::AnyValue deletedAt;

    static PrivacyPolicyData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct PrivacyPolicyEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<PrivacyPolicyData> data;

    static PrivacyPolicyEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
