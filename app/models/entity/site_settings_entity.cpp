#include "app/models/entity/site_settings_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(SiteSettingsSiteSettings,
    field("max_employee_job_sheet_create", &Self::maxEmployeeJobSheetCreate, integer),
    field("app_android_maintenance", &Self::appAndroidMaintenance, text),
    field("app_ios_maintenance", &Self::appIosMaintenance, text),
    field("web_maintenance", &Self::webMaintenance, text))

BX_RECORD(SiteSettingsEntity,
    field("status", &Self::status, integer),
    field("site_settings", &Self::siteSettings, nested),
    field("message", &Self::message, text))
