#pragma once
// Reply of the customer's draft job cards (`customer_job_draft_list`).

#include "app/models/json/record.h"

struct CustomerDraftJobCardListJobsheetListShopproductProductImage {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;

    static CustomerDraftJobCardListJobsheetListShopproductProductImage fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The same keys, readers and order as a product photo.
using CustomerDraftJobCardListJobsheetListJobsheetDraftImages = CustomerDraftJobCardListJobsheetListShopproductProductImage;

struct CustomerDraftJobCardListJobsheetListComplaints {
    std::optional<qint64> id;
    std::optional<QString> complaintName;

    static CustomerDraftJobCardListJobsheetListComplaints fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct CustomerDraftJobCardListJobsheetListShopproduct {
    bx::json::AnyValue vehicleName;
    bx::json::AnyValue brandName;
    bx::json::AnyValue modelName;
    bx::json::AnyValue categoryId;
    bx::json::AnyValue typeId;
    bx::json::AnyValue fuelTypeId;
    bx::json::AnyValue gearTypeId;
    std::optional<QString> name;
    std::optional<QString> skuItemCodeBarcode;
    std::optional<QString> brandManufacturer;
    std::optional<QString> warranty;
    std::optional<QString> description;
    bx::json::AnyValue categoryName;
    bx::json::AnyValue typeName;
    bx::json::AnyValue fuelTypeName;
    bx::json::AnyValue gearTypeName;
    std::optional<QList<CustomerDraftJobCardListJobsheetListShopproductProductImage>> productImage;
    std::optional<QList<bx::json::AnyValue>> productSpecification;

    static CustomerDraftJobCardListJobsheetListShopproduct fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct CustomerDraftJobCardListJobsheetList {
    std::optional<qint64> id;
    std::optional<qint64> customerId;
    std::optional<qint64> categoryId;
    std::optional<qint64> subCategoryId;
    bx::json::AnyValue serviceId;
    std::optional<qint64> vehicleId;
    std::optional<QString> meterReading;
    std::optional<QString> jobcardDate;
    bx::json::AnyValue insurance;
    bx::json::AnyValue reminderMonthId;
    bx::json::AnyValue productId;
    std::optional<qint64> garageShopId;
    std::optional<QString> garageShopName;
    std::optional<QString> categoryName;
    std::optional<QString> subCategoryName;
    std::optional<QString> serviceName;
    std::optional<QString> vehicleNumber;
    std::optional<QString> companyBrand;
    std::optional<QString> vehicleName;
    std::optional<QString> vehicleVariant;
    std::optional<QString> vehicleCategoryName;
    std::optional<QString> chassisNo;
    std::optional<QString> engineNo;
    std::optional<QString> vehicleTypeName;
    std::optional<QString> fuelTypeName;
    std::optional<QString> gearTypeName;
    std::optional<QString> modelYear;
    std::optional<QString> vehicleColorName;
    bx::json::AnyValue reminderKmName;
    bx::json::AnyValue reminderMonthName;
    std::optional<QString> timeAgo;
    std::optional<CustomerDraftJobCardListJobsheetListShopproduct> shopproduct;
    std::optional<QList<CustomerDraftJobCardListJobsheetListComplaints>> complaints;
    std::optional<QList<CustomerDraftJobCardListJobsheetListJobsheetDraftImages>> jobsheetDraftImage;

    static CustomerDraftJobCardListJobsheetList fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct CustomerDraftJobCardListEntity {
    std::optional<QList<CustomerDraftJobCardListJobsheetList>> jobsheetList;
    std::optional<qint64> totalPage;

    static CustomerDraftJobCardListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
