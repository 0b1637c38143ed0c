#include "app/models/entity/business_image_delete_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(BusinessImageDeleteEntity,
    field("success", &Self::success, integer),
    field("message", &Self::message, text))
