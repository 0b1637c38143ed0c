#include "app/models/entity/salesmen_garage_activities_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(SalesmenGarageActivitiesSalesmanActivities,
    field("id", &Self::id, integer),
    field("remark", &Self::remark, any),
    field("sales_man_name", &Self::salesManName, text),
    field("next_follow_up_date", &Self::nextFollowUpDate, text),
    field("callstatus", &Self::callstatus, text),
    field("time_ago", &Self::timeAgo, text),
    field("visited_date", &Self::visitedDate, text))

BX_RECORD(SalesmenGarageActivitiesEntity,
    field("salesman_activities", &Self::salesmanActivities, nestedList),
    field("total_page", &Self::totalPage, integer))
