#pragma once
// The AMC plans a business offers (`amc_plan_list`) and the AMC subscriptions of a customer or
// vehicle (`amc_subscription_list`), as far as the item picker and the job card read them.

#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/models/json/record.h"

// One service a plan covers, with its allowance.
struct AmcListPlansServices {
    std::optional<qint64> serviceId;
    std::optional<QString> serviceName;
    std::optional<qint64> quantity;
    std::optional<QString> price;

    static AmcListPlansServices fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const AmcListPlansServices&) const = default;
};

struct AmcListPlans {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> priceInr;
    std::optional<QString> offerPriceInr;
    std::optional<QString> effectivePrice;
    std::optional<QList<AmcListPlansServices>> services;
    std::optional<QString> customerActivePlan; // "active" (any case) when the customer holds the plan
    // What the plan card shows besides.
    std::optional<QString> description;
    std::optional<qint64> isOnOffer;
    std::optional<QString> includedServices; // extra benefits, free text
    std::optional<QString> excludedServices;
    std::optional<QString> status;
    std::optional<qint64> isActive;

    static AmcListPlans fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const AmcListPlans&) const = default;
};

// Reply of `amc_plan_list`.
struct AmcListResponse {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<AmcListPlans>> plans;

    static AmcListResponse fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `amc_subscription_list`; its `status` is not looked at.
struct AmcSubscriptionListResponse {
    std::optional<qint64> status;
    std::optional<QList<VehicleAmcSubscription>> amcList;

    static AmcSubscriptionListResponse fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
