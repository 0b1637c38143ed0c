#include "app/models/entity/salesmen_accsess_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(SalesmenAccsessListSalesmen,
    field("id", &Self::id, parsedInteger),
    field("salesman_id", &Self::salesmanId, parsedInteger),
    field("username", &Self::username, text).readFrom("username", "name"),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text),
    field("email", &Self::email, text),
    field("status", &Self::status, text),
    field("created_at", &Self::createdAt, text))

BX_RECORD(SalesmenAccsessListEntity,
    field("status", &Self::status, parsedInteger),
    field("message", &Self::message, text),
    field("salesmen", &Self::salesmen, tolerantNestedList))
