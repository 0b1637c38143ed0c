#include "app/models/entity/job_sheet_remider_status_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(JobSheetRemiderStatusGarageJobsheet,
    field("id", &Self::id, integer),
    field("user_id", &Self::userId, integer),
    field("vehicle_id", &Self::vehicleId, integer),
    field("countryCode", &Self::countryCode, any),
    field("owner_mobile_number", &Self::ownerMobileNumber, any),
    field("owner_name", &Self::ownerName, any),
    field("owner_email", &Self::ownerEmail, any),
    field("meter_reading", &Self::meterReading, text),
    field("service_type", &Self::serviceType, any),
    field("reminder_month_id", &Self::reminderMonthId, integer),
    field("reminder_km_id", &Self::reminderKmId, integer),
    field("status", &Self::status, text),
    field("jobcard_date", &Self::jobcardDate, text).readFrom("jobcard_date", "job_card_date"),
    field("reminder_status", &Self::reminderStatus, text),
    field("app_version", &Self::appVersion, text),
    field("device", &Self::device, text),
    field("device_name", &Self::deviceName, text),
    field("android_version", &Self::androidVersion, text),
    field("created_by", &Self::createdBy, any),
    field("updated_by", &Self::updatedBy, any),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("deleted_at", &Self::deletedAt, any))

BX_RECORD(JobSheetRemiderStatusEntity,
    field("message", &Self::message, text),
    field("status", &Self::status, integer),
    field("garage_jobsheet", &Self::garageJobsheet, nested))
