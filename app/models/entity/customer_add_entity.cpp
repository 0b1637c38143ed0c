#include "app/models/entity/customer_add_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(CustomerAddCustomer,
    field("user_id", &Self::userId, integer),
    field("countryCode", &Self::countryCode, text),
    field("mobile_number", &Self::mobileNumber, text),
    field("email", &Self::email, text),
    field("name", &Self::name, text),
    field("app_version", &Self::appVersion, text),
    field("device", &Self::device, text),
    field("device_name", &Self::deviceName, text),
    field("android_version", &Self::androidVersion, text),
    field("updated_at", &Self::updatedAt, text),
    field("created_at", &Self::createdAt, text),
    field("id", &Self::id, integer))

BX_RECORD(CustomerAddEntity,
    field("message", &Self::message, text),
    field("status", &Self::status, integer),
    field("customer", &Self::customer, nested))
