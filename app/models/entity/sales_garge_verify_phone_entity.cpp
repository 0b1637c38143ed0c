#include "app/models/entity/sales_garge_verify_phone_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(SalesGargeVerifyPhoneEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("email_verifyed", &Self::emailVerifyed, any),
    field("register_step", &Self::registerStep, integer),
    field("user_id", &Self::userId, integer))
