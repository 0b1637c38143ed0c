#include "app/models/entity/employee_job_title_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(EmployeeJobTitleListEmployeeJobTitle,
    field("id", &Self::id, integer),
    field("name", &Self::name, text))

BX_RECORD(EmployeeJobTitleListEntity,
    field("message", &Self::message, text),
    field("status", &Self::status, integer),
    field("employee_job_title", &Self::employeeJobTitle, nestedList))
