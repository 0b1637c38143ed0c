#pragma once
// Reply of creating or updating a product or a service.

#include "app/models/json/record.h"

struct ProductRegistrationEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    bx::json::AnyValue data;
    std::optional<QString> listingType;
    std::optional<QString> minBudget;
    std::optional<QString> maxBudget;
    std::optional<QString> itemCondition;

    static ProductRegistrationEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
