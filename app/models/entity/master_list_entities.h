#pragma once
// The master and lookup lists: complaints, GST rates, HSN codes, units, shop product categories
// and types, job card types, work types, reminder intervals, and the laundry's garments,
// colours and service, fabric and delivery types.

#include "app/models/json/record.h"

#include <QHashFunctions>

// A customer complaint of the complaint list.
struct ComplainListComplaints {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> sequence;
    std::optional<QString> isFavourite;

    static ComplainListComplaints fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `complaint_list`.
struct ComplainListEntity {
    std::optional<qint64> status;
    std::optional<QList<ComplainListComplaints>> complaints;
    std::optional<qint64> totalPage;

    static ComplainListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A GST rate.
struct GstTaxData {
    std::optional<qint64> id;
    std::optional<QString> gstPercentage;

    static GstTaxData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `gst_tax_list`.
struct GstTaxEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<GstTaxData>> data;

    static GstTaxEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// An HSN or SAC code with its GST rate.
struct HsnCodeData {
    std::optional<qint64> id;
    std::optional<QString> hsnCode;
    std::optional<QString> type;
    std::optional<QString> gst;
    std::optional<QString> description;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<bool> isUpdated;

    static HsnCodeData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `hsn_code_search`.
struct HsnCodeEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<HsnCodeData>> data;
    std::optional<qint64> totalPages;

    static HsnCodeEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A unit of measure.
struct MeasurementUnitData {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> sequence;
    std::optional<QString> status;
    std::optional<QString> shortName;

    // The name for pick lists: "Kilogram (kg)", or the name alone when the short name is empty
    // or the same word, or the short name alone when there is no name.
    QString displayName() const;

    static MeasurementUnitData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `measurement_unit_list`.
struct MeasurementUnitEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<MeasurementUnitData>> measurementUnits;

    static MeasurementUnitEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A product category of shops.
struct ShopProductCategoryListProductType {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> sequence;
    std::optional<QString> status;
    std::optional<qint64> subCategoryId;

    static ShopProductCategoryListProductType fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `product_category_list`.
struct ShopProductCategoryListEntity {
    std::optional<qint64> status;
    std::optional<QList<ShopProductCategoryListProductType>> productType;

    static ShopProductCategoryListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The same keys, readers and order as a product category.
using ShopProductTypeListProductType = ShopProductCategoryListProductType;

// Reply of `shop_product_type_list`.
struct ShopProductTypeListEntity {
    std::optional<qint64> status;
    std::optional<QList<ShopProductTypeListProductType>> productType;

    static ShopProductTypeListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A job card type.
struct JobCardTypeData {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> status;
    std::optional<QString> sequence;

    static JobCardTypeData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `job_card_type_list`.
struct JobCardTypeListEntity {
    std::optional<qint64> status;
    std::optional<QList<JobCardTypeData>> data;

    static JobCardTypeListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A work type.
struct WorkTypeListData {
    std::optional<qint64> id;
    std::optional<QString> name;

    static WorkTypeListData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `work_type_list`.
struct WorkTypeListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<WorkTypeListData>> data;

    static WorkTypeListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A service reminder interval in months (or days). Rows with an id other than 0 are equal
// by id, others by their trimmed, lower-cased name.
struct RemindermonthListReminderMonth {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> status;
    std::optional<qint64> createdBy;
    std::optional<QString> createdDevice;
    std::optional<QString> createdPlatform;
    bx::json::AnyValue updatedBy;
    bx::json::AnyValue updatedDevice;
    bx::json::AnyValue updatedPlatform;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    friend bool operator==(const RemindermonthListReminderMonth& a, const RemindermonthListReminderMonth& b);

    static RemindermonthListReminderMonth fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `reminder_month_list`.
struct RemindermonthListEntity {
    std::optional<QList<RemindermonthListReminderMonth>> reminderMonth;
    std::optional<qint64> status;

    static RemindermonthListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A service reminder interval in kilometres.
struct ReminderKmListReminderKm {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> status;
    std::optional<qint64> createdBy;
    std::optional<QString> createdDevice;
    std::optional<QString> createdPlatform;
    bx::json::AnyValue updatedBy;
    bx::json::AnyValue updatedDevice;
    bx::json::AnyValue updatedPlatform;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static ReminderKmListReminderKm fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `reminder_km_list`.
struct ReminderKmListEntity {
    std::optional<QList<ReminderKmListReminderKm>> reminderKm;
    std::optional<qint64> status;

    static ReminderKmListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A garment of the business's garment catalogue.
struct GarmentListEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> profileId;
    std::optional<QString> status;
    std::optional<QString> image;
    std::optional<QString> ownerTag;
    std::optional<QString> price;
    std::optional<QString> quantity;
    std::optional<QString> imageUrl;
    std::optional<qint64> fabricTypeId;
    std::optional<QString> fabricTypeName;
    std::optional<qint64> serviceTypeId;
    std::optional<QString> serviceTypeName;
    std::optional<qint64> colorId;
    std::optional<QString> colorName;
    std::optional<qint64> hasPrice;

    static GarmentListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `garment_list`.
struct GarmentListResponse {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPages;
    std::optional<QList<GarmentListEntity>> garments;

    static GarmentListResponse fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A garment colour.
struct ColorListEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> status;
    std::optional<QString> hexCode;
    std::optional<QString> sequence;

    static ColorListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `color_list`.
struct ColorListResponse {
    std::optional<qint64> status;
    std::optional<QList<ColorListEntity>> data;

    static ColorListResponse fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A service, fabric or delivery type of a laundry. Read only; `image` must be text when sent
// but is not kept.
struct CommonDropdownEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> status;
    std::optional<QString> imageUrl;

    static CommonDropdownEntity fromJson(const simdjson::dom::element& json);
};

// Reply of `service_type_list`, `fabric_type_list` and `delivery_type_list`. Read only.
struct CommonDropdownListEntity {
    std::optional<qint64> status;
    std::optional<QList<CommonDropdownEntity>> data;

    static CommonDropdownListEntity fromJson(const simdjson::dom::element& json);
};

// Consistent with operator==: by id when it is not 0, else by the comparable name.
size_t qHash(const RemindermonthListReminderMonth& row, size_t seed = 0);
