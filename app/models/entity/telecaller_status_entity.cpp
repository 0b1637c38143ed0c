/*
 * Builds the call-status records and their enclosing reply from field tables, keeping `position`
 * as the JSON value it arrives as.
 */
#include "app/models/entity/telecaller_status_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(TelecallerStatusTelecallerCallStatus,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("position", &Self::position, any))

BX_RECORD(TelecallerStatusEntity,
    field("status", &Self::status, integer),
    field("telecaller_call_status", &Self::telecallerCallStatus, nestedList))
