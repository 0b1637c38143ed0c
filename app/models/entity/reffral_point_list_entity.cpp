#include "app/models/entity/reffral_point_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(ReffralPointListReferralPointList,
    field("id", &Self::id, integer),
    field("points", &Self::points, integer),
    field("point_type", &Self::pointType, text),
    field("referral_user_name", &Self::referralUserName, text),
    field("created_date", &Self::createdDate, text))

BX_RECORD(ReffralPointListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("referral_point_list", &Self::referralPointList, nestedList))
