#pragma once
// Reply of the brand and manufacturer suggestions of the product form (`product_brand_suggestion`).

#include "app/models/json/record.h"

struct ProductBrand {
    std::optional<QString> brandManufacturer;

    static ProductBrand fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct ProductBrandSuggestionEntity {
    std::optional<qint64> status;
    std::optional<QList<ProductBrand>> brand;

    static ProductBrandSuggestionEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
