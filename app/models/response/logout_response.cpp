/*
 * Ties the logout reply to its JSON keys; an absent status becomes 0, which succeeded() reports as
 * false.
 */
#include "app/models/response/logout_response.h"

#include "app/models/json/record_schema.h"

BX_RECORD(LogoutResponse,
    field("status", &Self::status, defaultIfMissing(strictInteger, qint64(0))),
    field("message", &Self::message, defaultIfMissing(strictText, QString())))
