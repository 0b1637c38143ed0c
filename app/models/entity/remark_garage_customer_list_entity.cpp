#include "app/models/entity/remark_garage_customer_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(RemarkGarageCustomerListData,
    field("id", &Self::id, integer),
    field("customer_id", &Self::customerId, integer),
    field("remark", &Self::remark, text),
    field("status", &Self::status, text),
    field("profile_id", &Self::profileId, integer),
    field("login_type", &Self::loginType, text),
    field("jobsheet_id", &Self::jobsheetId, integer),
    field("time_ago", &Self::timeAgo, text),
    field("created_date", &Self::createdDate, text),
    field("follow_up", &Self::followUp, any),
    field("customer_name", &Self::customerName, text),
    field("business_name", &Self::businessName, text))

BX_RECORD(RemarkGarageCustomerListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("data", &Self::data, nestedList),
    field("totalPages", &Self::totalPages, integer))
