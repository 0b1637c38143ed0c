#include "app/models/entity/login_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(LoginEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("user_id", &Self::userId, integer))

BX_RECORD(ResendMobileOtpEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("user_id", &Self::userId, integer))
