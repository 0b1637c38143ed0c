/*
 * Ties status and message to their JSON keys without a default.
 */
#include "app/models/response/change_branch_response.h"

#include "app/models/json/record_schema.h"

BX_RECORD(ChangeBranchResponse,
    field("status", &Self::status, integer),
    field("message", &Self::message, text))
