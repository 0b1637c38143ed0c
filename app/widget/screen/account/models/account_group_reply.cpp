/*
 * Ties the reply's two keys to their fields and judges success from the JSON value of `status`
 * itself.
 */
#include "app/widget/screen/account/models/account_group_reply.h"

#include "app/models/json/record_schema.h"
#include "app/models/json/success_flag.h"

BX_RECORD(AccountGroupChangeReply,
    field("status", &Self::status, any),
    field("message", &Self::message, text))

bool AccountGroupChangeReply::succeeded() const { return bx::json::isSuccess(status.json(), bx::json::SuccessRule::NumberOne); }
