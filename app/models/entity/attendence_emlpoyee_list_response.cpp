#include "app/models/entity/attendence_emlpoyee_list_response.h"

#include "app/models/json/record_schema.h"

BX_RECORD(AttendenceEmlpoyeeListDataCheckInHistory,
    field("check_in_time", &Self::checkInTime, strictText),
    field("check_out_time", &Self::checkOutTime, strictText),
    field("total_work_hours", &Self::totalWorkHours, strictText))

BX_RECORD(AttendenceEmlpoyeeListData,
    field("user_id", &Self::userId, strictInteger),
    field("name", &Self::name, strictText),
    field("role", &Self::role, strictText),
    field("status", &Self::status, strictText),
    field("date", &Self::date, strictText),
    field("is_check_in", &Self::isCheckIn, strictInteger),
    field("check_in_history", &Self::checkInHistory, nestedList),
    field("total_work_time", &Self::totalWorkTime, strictText),
    field("total_break_time", &Self::totalBreakTime, strictText))

BX_RECORD(AttendenceEmlpoyeeListResponse,
    field("status", &Self::status, strictInteger),
    field("data", &Self::data, nestedList))
