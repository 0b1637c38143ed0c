#include "app/models/entity/master_list_entities.h"

#include "app/models/json/record_schema.h"

BX_RECORD(ComplainListComplaints,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("sequence", &Self::sequence, integer),
    field("is_favourite", &Self::isFavourite, text))

BX_RECORD(ComplainListEntity,
    field("status", &Self::status, integer),
    field("complaints", &Self::complaints, nestedList),
    field("total_page", &Self::totalPage, integer))

BX_RECORD(GstTaxData,
    field("id", &Self::id, strictInteger),
    field("gst_percentage", &Self::gstPercentage, strictText))

BX_RECORD(GstTaxEntity,
    field("status", &Self::status, strictInteger),
    field("message", &Self::message, strictText),
    field("data", &Self::data, nestedList).writtenWhenSet())

BX_RECORD(HsnCodeData,
    field("id", &Self::id, strictInteger),
    field("hsn_code", &Self::hsnCode, text),
    field("type", &Self::type, strictText),
    field("gst", &Self::gst, text),
    field("description", &Self::description, strictText),
    field("created_at", &Self::createdAt, strictText),
    field("updated_at", &Self::updatedAt, strictText),
    field("deleted_at", &Self::deletedAt, strictText),
    field("is_updated", &Self::isUpdated, trueOrOneFlag))

BX_RECORD(HsnCodeEntity,
    field("status", &Self::status, strictInteger),
    field("message", &Self::message, strictText),
    field("data", &Self::data, nestedList).writtenWhenSet(),
    field("totalPages", &Self::totalPages, strictInteger))

BX_RECORD(MeasurementUnitData,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("sequence", &Self::sequence, integer),
    field("status", &Self::status, text),
    field("short_name", &Self::shortName, text))

BX_RECORD(MeasurementUnitEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("measurement_units", &Self::measurementUnits, nestedList))

BX_RECORD(ShopProductCategoryListProductType,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("sequence", &Self::sequence, text),
    field("status", &Self::status, text),
    field("sub_category_id", &Self::subCategoryId, integer))

BX_RECORD(ShopProductCategoryListEntity,
    field("status", &Self::status, integer),
    field("product_type", &Self::productType, nestedList))

BX_RECORD(ShopProductTypeListEntity,
    field("status", &Self::status, integer),
    field("product_type", &Self::productType, nestedList))

BX_RECORD(JobCardTypeData,
    field("id", &Self::id, strictInteger),
    field("name", &Self::name, text),
    field("status", &Self::status, text),
    field("sequence", &Self::sequence, text))

BX_RECORD(JobCardTypeListEntity,
    field("status", &Self::status, strictInteger),
    field("data", &Self::data, nestedList).writtenWhenSet())

BX_RECORD(WorkTypeListData,
    field("id", &Self::id, integer),
    field("name", &Self::name, text))

BX_RECORD(WorkTypeListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("data", &Self::data, nestedList))

BX_RECORD(RemindermonthListReminderMonth,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("status", &Self::status, text),
    field("created_by", &Self::createdBy, integer),
    field("created_device", &Self::createdDevice, text),
    field("created_platform", &Self::createdPlatform, text),
    field("updated_by", &Self::updatedBy, any),
    field("updated_device", &Self::updatedDevice, any),
    field("updated_platform", &Self::updatedPlatform, any),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("deleted_at", &Self::deletedAt, any))

BX_RECORD(RemindermonthListEntity,
    field("reminder_month", &Self::reminderMonth, nestedList),
    field("status", &Self::status, integer))

BX_RECORD(ReminderKmListReminderKm,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("status", &Self::status, text),
    field("created_by", &Self::createdBy, integer),
    field("created_device", &Self::createdDevice, text),
    field("created_platform", &Self::createdPlatform, text),
    field("updated_by", &Self::updatedBy, any),
    field("updated_device", &Self::updatedDevice, any),
    field("updated_platform", &Self::updatedPlatform, any),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("deleted_at", &Self::deletedAt, any))

BX_RECORD(ReminderKmListEntity,
    field("reminder_km", &Self::reminderKm, nestedList),
    field("status", &Self::status, integer))

BX_RECORD(GarmentListEntity,
    field("id", &Self::id, strictInteger),
    field("name", &Self::name, strictText),
    field("profile_id", &Self::profileId, strictInteger),
    field("status", &Self::status, strictText),
    field("image", &Self::image, strictText),
    field("owner_tag", &Self::ownerTag, strictText),
    field("price", &Self::price, text),
    field("quantity", &Self::quantity, text),
    field("image_url", &Self::imageUrl, strictText),
    field("fabric_type_id", &Self::fabricTypeId, strictInteger),
    field("fabric_type_name", &Self::fabricTypeName, strictText),
    field("service_type_id", &Self::serviceTypeId, strictInteger),
    field("service_type_name", &Self::serviceTypeName, strictText),
    field("color_id", &Self::colorId, strictInteger),
    field("color_name", &Self::colorName, strictText),
    field("has_price", &Self::hasPrice, strictInteger))

BX_RECORD(GarmentListResponse,
    field("status", &Self::status, strictInteger),
    field("message", &Self::message, strictText),
    field("totalPages", &Self::totalPages, strictInteger),
    field("garments", &Self::garments, nestedListOrEmpty))

BX_RECORD(ColorListEntity,
    field("id", &Self::id, strictInteger),
    field("name", &Self::name, strictText),
    field("status", &Self::status, strictText),
    field("hex_code", &Self::hexCode, strictText),
    field("sequence", &Self::sequence, strictText))

BX_RECORD(ColorListResponse,
    field("status", &Self::status, strictInteger),
    field("data", &Self::data, nestedListOrEmpty))

BX_READ_ONLY_RECORD(CommonDropdownEntity,
    field("id", &Self::id, strictInteger),
    field("name", &Self::name, strictText),
    field("status", &Self::status, strictText),
    check("image", strictText),
    field("image_url", &Self::imageUrl, strictText))

BX_READ_ONLY_RECORD(CommonDropdownListEntity,
    field("status", &Self::status, strictInteger),
    field("data", &Self::data, nestedList))

QString MeasurementUnitData::displayName() const
{
    const QString fullName = name.value_or(QString()).trimmed();
    const QString shortText = shortName.value_or(QString()).trimmed();
    if (fullName.isEmpty())
        return shortText;
    if (shortText.isEmpty() || fullName.toUpper() == shortText.toUpper())
        return fullName;
    return fullName + QStringLiteral(" (") + shortText + QLatin1Char(')');
}

namespace {

QString comparableName(const std::optional<QString>& name)
{
    return name.value_or(QString()).trimmed().toLower();
}

bool hasNonZeroId(const RemindermonthListReminderMonth& row) { return row.id && *row.id != 0; }

} // namespace

bool operator==(const RemindermonthListReminderMonth& a, const RemindermonthListReminderMonth& b)
{
    if (&a == &b)
        return true;
    if (hasNonZeroId(a) && hasNonZeroId(b))
        return *a.id == *b.id;
    return comparableName(a.name) == comparableName(b.name);
}

size_t qHash(const RemindermonthListReminderMonth& row, size_t seed)
{
    if (hasNonZeroId(row))
        return ::qHash(*row.id, seed);
    const QString name = comparableName(row.name);
    return name.isEmpty() ? 0 : ::qHash(name, seed);
}
