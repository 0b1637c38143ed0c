/*
 * Binds the JSON keys of the commission reply to struct members, each entry pairing a key with a
 * member and a reader, so a member whose type changes needs a matching reader here.
 */
#include "app/models/entity/genaral_commission_list_entity.h"

#include "app/models/json/record_schema.h"

// A service row reads service_id as an integer and product_id as any; the product rows below swap
// the two readers, so one table cannot serve both.
BX_RECORD(GenaralCommissionListServiceCommission,
    field("id", &Self::id, integer),
    field("profile_id", &Self::profileId, integer),
    field("service_id", &Self::serviceId, integer),
    field("product_id", &Self::productId, any),
    field("commission", &Self::commission, decimal),
    field("service_name", &Self::serviceName, text))

BX_RECORD(GenaralCommissionListProductCommission,
    field("id", &Self::id, integer),
    field("profile_id", &Self::profileId, integer),
    field("service_id", &Self::serviceId, any),
    field("product_id", &Self::productId, integer),
    field("commission", &Self::commission, decimal),
    field("name", &Self::name, text),
    field("quantity", &Self::quantity, text))

BX_RECORD(GenaralCommissionListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("service_commission", &Self::serviceCommission, nestedList),
    field("product_commission", &Self::productCommission, nestedList))
