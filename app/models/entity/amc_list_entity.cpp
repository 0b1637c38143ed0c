#include "app/models/entity/amc_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(AmcListPlansServices,
    field("service_id", &Self::serviceId, lenientInteger),
    field("service_name", &Self::serviceName, text),
    field("quantity", &Self::quantity, lenientInteger),
    field("price", &Self::price, text))

BX_RECORD(AmcListPlans,
    field("id", &Self::id, lenientInteger),
    field("name", &Self::name, text),
    field("price_inr", &Self::priceInr, text),
    field("offer_price_inr", &Self::offerPriceInr, text),
    field("effective_price", &Self::effectivePrice, text),
    field("services", &Self::services, nestedList),
    field("customer_active_plan", &Self::customerActivePlan, text),
    field("description", &Self::description, text),
    field("is_on_offer", &Self::isOnOffer, lenientInteger),
    field("included_services", &Self::includedServices, text),
    field("excluded_services", &Self::excludedServices, text),
    field("status", &Self::status, text),
    field("is_active", &Self::isActive, lenientInteger))

BX_RECORD(AmcListResponse,
    field("status", &Self::status, lenientInteger),
    field("message", &Self::message, text),
    field("plans", &Self::plans, nestedList))

BX_RECORD(AmcSubscriptionListResponse,
    field("status", &Self::status, lenientInteger),
    field("amc_list", &Self::amcList, nestedList))
