#include "app/models/entity/add_job_sheet_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(AddJobSheetGarageJobsheet,
    field("user_id", &Self::userId, integer),
    field("vehicle_id", &Self::vehicleId, text),
    field("countryCode", &Self::countryCode, text),
    field("owner_mobile_number", &Self::ownerMobileNumber, text),
    field("owner_name", &Self::ownerName, text),
    field("owner_email", &Self::ownerEmail, text),
    field("meter_reading", &Self::meterReading, text),
    field("service_type", &Self::serviceType, text),
    field("jobcard_date", &Self::jobcardDate, text).readFrom("jobcard_date", "job_card_date"),
    field("app_version", &Self::appVersion, text),
    field("device", &Self::device, text),
    field("device_name", &Self::deviceName, text),
    field("android_version", &Self::androidVersion, text),
    field("updated_at", &Self::updatedAt, text),
    field("created_at", &Self::createdAt, text),
    field("id", &Self::id, integer))

BX_RECORD(AddJobSheetEntity,
    field("message", &Self::message, text),
    field("status", &Self::status, integer),
    field("garage_jobsheet", &Self::garageJobsheet, nested))
