#include "app/models/entity/delete_account_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(DeleteAccountEntity,
    field("success", &Self::success, strictFlag),
    field("message", &Self::message, text))
