#pragma once
// Reply of the business category list (and of the customer grade list, same shape).

#include "app/models/json/record.h"

// One category or customer grade; `status` is the entry's state as text.
struct CategoryData {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> sequence;
    std::optional<QString> idCode;
    std::optional<QString> status;
    std::optional<qint64> createdBy;
    std::optional<qint64> updatedBy;
    std::optional<QString> createdDevice;
    std::optional<QString> createdPlatform;
    std::optional<QString> updateDevice;
    std::optional<QString> updatePlatform;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> color;
    bx::json::AnyValue deletedAt;

    static CategoryData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `categorylist` and `customer_grade_list`.
struct CategoryEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<CategoryData>> data;

    static CategoryEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
