#include "app/models/entity/book_appointment_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(BookAppointmentListAppointmentListsDraftJobSheet,
    field("id", &Self::id, integer),
    field("vehicle_number", &Self::vehicleNumber, text),
    field("vehicle_name", &Self::vehicleName, text),
    field("company_brand", &Self::companyBrand, text),
    field("vehicle_variant", &Self::vehicleVariant, text),
    field("vehicle_type", &Self::vehicleType, any),
    field("vehicle_category", &Self::vehicleCategory, text),
    field("vehicle_color", &Self::vehicleColor, any),
    field("number_plate_color", &Self::numberPlateColor, any),
    field("fuel_type", &Self::fuelType, text),
    field("gear_type", &Self::gearType, text),
    field("model_year", &Self::modelYear, any),
    field("chassis_no", &Self::chassisNo, any),
    field("engine_no", &Self::engineNo, any),
    field("reminder_km_id", &Self::reminderKmId, any),
    field("reminder_month_id", &Self::reminderMonthId, any),
    field("reminder_km_name", &Self::reminderKmName, any),
    field("reminder_month_name", &Self::reminderMonthName, any),
    field("draft_jobsheet_complaint", &Self::draftJobsheetComplaint, anyList),
    field("draft_jobsheet_services", &Self::draftJobsheetServices, anyList),
    field("draft_jobsheet_image", &Self::draftJobsheetImage, anyList))

BX_RECORD(BookAppointmentListAppointmentListsGarageInfoImages,
    field("id", &Self::id, integer),
    field("image_url", &Self::imageUrl, text),
    field("status", &Self::status, text))

BX_RECORD(BookAppointmentListAppointmentListsGarageInfo,
    field("id", &Self::id, integer),
    field("username", &Self::username, text),
    field("email", &Self::email, text),
    field("phone", &Self::phone, text),
    field("location", &Self::location, text),
    field("address", &Self::address, any),
    field("business_name", &Self::businessName, text),
    field("city", &Self::city, text),
    field("state", &Self::state, text),
    field("country", &Self::country, text),
    field("images", &Self::images, nestedList))

BX_RECORD(BookAppointmentListAppointmentListsCustomerInfo,
    field("id", &Self::id, integer),
    field("username", &Self::username, text),
    field("email", &Self::email, text),
    field("phone", &Self::phone, text),
    field("location", &Self::location, any),
    field("address", &Self::address, any),
    field("profile_image_url", &Self::profileImageUrl, any))

BX_RECORD(BookAppointmentListAppointmentLists,
    field("id", &Self::id, integer),
    field("customer_id", &Self::customerId, integer),
    field("draft_jobsheet_id", &Self::draftJobsheetId, integer),
    field("garage_id", &Self::garageId, integer),
    field("status", &Self::status, text),
    field("time_ago", &Self::timeAgo, text),
    field("customer_info", &Self::customerInfo, nested),
    field("garage_info", &Self::garageInfo, nested),
    field("draft_Job_Sheet", &Self::draftJobSheet, nested))

BX_RECORD(BookAppointmentListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("appointment_lists", &Self::appointmentLists, nestedList))
