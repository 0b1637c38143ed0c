#include "app/models/entity/employee_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(EmployeeListDataPermissionPermissionType,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("check_sub_permission", &Self::checkSubPermission, strictFlag))

BX_RECORD(EmployeeListDataPermission,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("check_main_permission", &Self::checkMainPermission, strictFlag),
    field("permission_type", &Self::permissionType, nestedList))

BX_RECORD(EmployeeListDataProfileDataUserImages,
    field("id", &Self::id, integer),
    field("image_url", &Self::imageUrl, text),
    field("status", &Self::status, text))

BX_RECORD(EmployeeListDataProfileData,
    field("id", &Self::id, integer),
    field("category_id", &Self::categoryId, integer),
    field("category_name", &Self::categoryName, text),
    field("job_title_id", &Self::jobTitleId, integer),
    field("job_title_name", &Self::jobTitleName, text),
    field("address", &Self::address, text),
    field("location", &Self::location, any),
    field("city", &Self::city, text),
    field("state", &Self::state, text),
    field("country", &Self::country, text),
    field("latitude", &Self::latitude, text),
    field("longitude", &Self::longitude, text),
    field("aadhar_number", &Self::aadharNumber, any),
    field("pan_number", &Self::panNumber, any),
    field("light_bill_number", &Self::lightBillNumber, any),
    field("driving_licence_number", &Self::drivingLicenceNumber, any),
    field("joining_date", &Self::joiningDate, any),
    field("salary", &Self::salary, any),
    field("commission", &Self::commission, any),
    field("work_experience", &Self::workExperience, any),
    field("commission_yes_no", &Self::commissionYesNo, any),
    field("anniversary_date", &Self::anniversaryDate, any),
    field("birthday_date", &Self::birthdayDate, any),
    field("pin_code", &Self::pinCode, any).readFrom("pin_code", "pincode"),
    field("user_images", &Self::userImages, nestedList))

BX_RECORD(EmployeeListData,
    field("id", &Self::id, integer),
    field("username", &Self::username, text),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text),
    field("email", &Self::email, text),
    field("permission_id", &Self::permissionId, text),
    field("permission", &Self::permission, nestedList),
    field("status", &Self::status, text),
    field("time_ago", &Self::timeAgo, text),
    field("profile_data", &Self::profileData, nested))

BX_RECORD(EmployeeListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("data", &Self::data, nestedList),
    field("total_page", &Self::totalPage, integer))
