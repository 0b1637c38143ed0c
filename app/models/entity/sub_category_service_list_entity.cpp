/*
 * Maps the service list reply to its records through one field table per type, with `id` and the
 * reply's `status` read by the reader that also takes digit text.
 */
#include "app/models/entity/sub_category_service_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(SubCategoryServiceListData,
    field("id", &Self::id, textTolerantInteger),
    field("name", &Self::name, text))

BX_RECORD(SubCategoryServiceListEntity,
    field("status", &Self::status, textTolerantInteger),
    field("message", &Self::message, text),
    field("data", &Self::data, nestedList))
