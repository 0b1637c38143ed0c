#pragma once
// Reply of the services offered under a sub-category.

#include "app/models/json/record.h"

// One service; `id` may arrive as a digit text. Other code builds these from an id and a name.
struct SubCategoryServiceListData {
    std::optional<qint64> id;
    std::optional<QString> name;

    static SubCategoryServiceListData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `register_servicelist`; `status` may arrive as a digit text.
struct SubCategoryServiceListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<SubCategoryServiceListData>> data;

    static SubCategoryServiceListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
