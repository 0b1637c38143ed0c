#include "app/models/entity/employee_commission_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(EmployeeCommissionListDataServiceCommission,
    field("service_id", &Self::serviceId, integer),
    field("service_name", &Self::serviceName, text),
    field("service_price", &Self::servicePrice, text),
    field("commission", &Self::commission, text))

BX_RECORD(EmployeeCommissionListDataProductCommission,
    field("product_id", &Self::productId, integer),
    field("name", &Self::name, text),
    field("part_price", &Self::partPrice, text),
    field("commission", &Self::commission, text),
    field("quantity", &Self::quantity, text))

BX_RECORD(EmployeeCommissionListData,
    field("id", &Self::id, integer),
    field("username", &Self::username, text),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text),
    field("email", &Self::email, any),
    field("employee_status", &Self::employeeStatus, text),
    field("job_title_name", &Self::jobTitleName, any),
    field("service_commission", &Self::serviceCommission, nestedList),
    field("product_commission", &Self::productCommission, nestedList))

BX_RECORD(EmployeeCommissionListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("data", &Self::data, nestedList),
    field("total_page", &Self::totalPage, integer))
