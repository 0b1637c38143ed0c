#include "app/models/entity/product_registration_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(ProductRegistrationEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("data", &Self::data, any),
    field("listing_type", &Self::listingType, text),
    field("min_budget", &Self::minBudget, text),
    field("max_budget", &Self::maxBudget, text),
    field("item_condition", &Self::itemCondition, text))
