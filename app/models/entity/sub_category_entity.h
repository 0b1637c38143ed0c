/*
 * Holds the decoded sub-category list as plain optional members: the reply's `fromJson` fills
 * `data` with one record per entry, and `toJson` turns the whole back into JSON.
 */
#pragma once
// Reply of the business sub-categories of a category.

#include "app/models/json/record.h"

// One sub-category; `status` is the entry's state as text.
struct SubCategoryData {
    std::optional<qint64> id;
    std::optional<qint64> categoryId;
    std::optional<QString> name;
    std::optional<QString> status;
    std::optional<qint64> createdBy;
    std::optional<qint64> updatedBy;
    std::optional<QString> createdDevice;
    std::optional<QString> createdPlatform;
    std::optional<QString> updateDevice;
    std::optional<QString> updatePlatform;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // Kept as whatever JSON value arrives, unlike the two timestamps above, which are read as
    // text.
    bx::json::AnyValue deletedAt;

    static SubCategoryData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `sub_categorylist`.
struct SubCategoryEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    // Optional around the list, so an absent list can be told from one with no entries.
    std::optional<QList<SubCategoryData>> data;

    static SubCategoryEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
