/*
 * Models the reply as two separate lists under one entity, service rows and product rows, each row
 * converted from a simdjson element by fromJson() and back to ordered JSON by toJson().
 */
#pragma once
// Reply of the business-wide default commission on each service and product (`general_commission_list`).

#include "app/models/json/record.h"

struct GenaralCommissionListServiceCommission {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    std::optional<qint64> serviceId;
    // An AnyValue, not a qint64, so it cannot be compared directly with the productId of a product
    // row.
    bx::json::AnyValue productId;
    // Unset and 0.0 are different states; value_or(0.0) would merge them.
    std::optional<double> commission;
    std::optional<QString> serviceName;

    static GenaralCommissionListServiceCommission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GenaralCommissionListProductCommission {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    bx::json::AnyValue serviceId;
    std::optional<qint64> productId;
    std::optional<double> commission;
    std::optional<QString> name;
    std::optional<QString> quantity;

    static GenaralCommissionListProductCommission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GenaralCommissionListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    // Test the optional before iterating: an unset list is not the same state as an empty one.
    std::optional<QList<GenaralCommissionListServiceCommission>> serviceCommission;
    std::optional<QList<GenaralCommissionListProductCommission>> productCommission;

    static GenaralCommissionListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
