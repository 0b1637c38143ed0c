#include "app/models/entity/account_setting_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(AccountSettingListAccountSetting,
    field("id", &Self::id, textTolerantInteger),
    field("profile_id", &Self::profileId, textTolerantInteger),
    field("is_gst", &Self::isGst, text),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("check_dd_number", &Self::checkDdNumber, textTolerantInteger),
    field("is_sub_gst", &Self::isSubGst, textTolerantInteger))

BX_RECORD(AccountSettingListEntity,
    field("status", &Self::status, integer),
    field("account_setting", &Self::accountSetting, nested),
    field("message", &Self::message, text))
