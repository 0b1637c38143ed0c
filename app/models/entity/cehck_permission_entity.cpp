#include "app/models/entity/cehck_permission_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(CehckPermissionPermissionPermissionType,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("check_sub_permission", &Self::checkSubPermission, strictFlag))

BX_RECORD(CehckPermissionPermission,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("check_main_permission", &Self::checkMainPermission, strictFlag),
    field("permission_type", &Self::permissionType, nestedList))

BX_RECORD(CehckPermissionEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("permission", &Self::permission, nestedList))
