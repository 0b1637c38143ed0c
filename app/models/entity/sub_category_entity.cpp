/*
 * Ties each member of the sub-category records to its JSON key and value reader, and from these
 * tables come the `fromJson`, `toJson` and `toString` the header declares.
 */
#include "app/models/entity/sub_category_entity.h"

#include "app/models/json/record_schema.h"

// `update_device` and `update_platform` carry no "d", unlike `updated_by`; the strings must match
// the reply's keys exactly.
BX_RECORD(SubCategoryData,
    field("id", &Self::id, integer),
    field("category_id", &Self::categoryId, integer),
    field("name", &Self::name, text),
    field("status", &Self::status, text),
    field("created_by", &Self::createdBy, integer),
    field("updated_by", &Self::updatedBy, integer),
    field("created_device", &Self::createdDevice, text),
    field("created_platform", &Self::createdPlatform, text),
    field("update_device", &Self::updateDevice, text),
    field("update_platform", &Self::updatePlatform, text),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("deleted_at", &Self::deletedAt, any))

BX_RECORD(SubCategoryEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("data", &Self::data, nestedList))
