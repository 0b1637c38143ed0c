#include "app/models/entity/salesmen_accsess_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(SalesmenAccsessListSalesmenDetail,
    field("employee_name", &Self::employeeName, text),
    field("employee_phone", &Self::employeePhone, text),
    field("employee_country_code", &Self::employeeCountryCode, text))

BX_RECORD(SalesmenAccsessListBusinessDetail,
    field("business_name", &Self::businessName, text),
    field("category_name", &Self::categoryName, text),
    field("sub_category_name", &Self::subCategoryName, text))

BX_RECORD(SalesmenAccsessListUserDetail,
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text))

BX_RECORD(SalesmenAccsessListSalesmen,
    field("id", &Self::id, parsedInteger),
    field("salesman_id", &Self::salesmanId, parsedInteger),
    field("username", &Self::username, text).readFrom("username", "name"),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text),
    field("email", &Self::email, text),
    field("status", &Self::status, text),
    field("created_at", &Self::createdAt, text),
    field("time_ago", &Self::timeAgo, text),
    field("salesmen_detail", &Self::salesmenDetail, nested),
    field("business_detail", &Self::businessDetail, nested),
    field("user_detail", &Self::userDetail, nested))

BX_RECORD(SalesmenAccsessListEntity,
    field("status", &Self::status, parsedInteger),
    field("message", &Self::message, text),
    field("salesmen", &Self::salesmen, tolerantNestedList))
