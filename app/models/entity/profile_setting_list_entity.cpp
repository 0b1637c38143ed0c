#include "app/models/entity/profile_setting_list_entity.h"

#include "app/models/json/record_schema.h"

namespace {

using bx::json::Element;

// The settings sit in `data` when it is an object, else in the reply itself; there under
// `profile_setting` when that is an object, else flat when one of the import switches is
// present (even as null). Anything else leaves the settings empty without failing.
struct FindProfileSetting {
    void operator()(bx::json::Value, const Element& reply, std::optional<ProfileSettingListProfileSetting>& out) const
    {
        const Element holder = bx::json::objectAt(reply, "data").value_or(reply);
        if (const auto nested = bx::json::objectAt(holder, "profile_setting"))
            out = ProfileSettingListProfileSetting::fromJson(*nested);
        else if (bx::json::hasAnyKey(holder, {"is_customer_import", "is_vehicle_import", "is_product_import"}))
            out = ProfileSettingListProfileSetting::fromJson(holder);
    }
};

} // namespace

BX_RECORD(ProfileSettingListProfileSetting,
    field("id", &Self::id, numberTolerantInteger),
    field("profile_id", &Self::profileId, numberTolerantInteger),
    field("reminder_month_id", &Self::reminderMonthId, numberTolerantInteger),
    field("reminder_km", &Self::reminderKm, numberTolerantInteger),
    field("days_reminder", &Self::daysReminder, numberTolerantInteger),
    field("is_customer_import", &Self::isCustomerImport, activeFlag),
    field("is_vehicle_import", &Self::isVehicleImport, activeFlag),
    field("is_complaint_import", &Self::isComplaintImport, activeFlag),
    field("is_service_import", &Self::isServiceImport, activeFlag),
    field("is_product_import", &Self::isProductImport, activeFlag),
    field("customer_import_on_at", &Self::customerImportOnAt, defaultIfMissing(text, "")),
    field("vehicle_import_on_at", &Self::vehicleImportOnAt, defaultIfMissing(text, "")),
    field("complaint_import_on_at", &Self::complaintImportOnAt, defaultIfMissing(text, "")),
    field("service_import_on_at", &Self::serviceImportOnAt, defaultIfMissing(text, "")),
    field("product_import_on_at", &Self::productImportOnAt, defaultIfMissing(text, "")),
    field("created_at", &Self::createdAt, defaultIfMissing(text, "")),
    field("updated_at", &Self::updatedAt, defaultIfMissing(text, "")),
    field("deleted_at", &Self::deletedAt, any))

BX_RECORD(ProfileSettingListEntity,
    field("status", &Self::status, integer),
    field("profile_setting", &Self::profileSetting, FindProfileSetting{}),
    field("message", &Self::message, text))
