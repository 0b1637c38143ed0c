#pragma once
// Reply of the product orders of a shop or a customer (`order_list`).

#include "app/models/json/record.h"

// The catalogue product behind a listed product.
struct OrderAcceptRejectListOrdersUproductProduct {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    bx::json::AnyValue employeeId;
    bx::json::AnyValue vehicleName;
    bx::json::AnyValue brandName;
    bx::json::AnyValue modelName;
    bx::json::AnyValue categoryId;
    bx::json::AnyValue typeId;
    bx::json::AnyValue fuelTypeId;
    bx::json::AnyValue gearTypeId;
    bx::json::AnyValue productTypeId;
    bx::json::AnyValue productCategoryId;
    std::optional<QString> name;
    std::optional<QString> skuItemCodeBarcode;
    std::optional<QString> brandManufacturer;
    bx::json::AnyValue warranty;
    std::optional<qint64> mainProductId;
    std::optional<double> mrp;
    bx::json::AnyValue description;
    std::optional<QString> appVersion;
    std::optional<QString> device;
    std::optional<QString> deviceName;
    std::optional<QString> androidVersion;
    bx::json::AnyValue createdBy;
    bx::json::AnyValue createdDevice;
    bx::json::AnyValue createdPlatform;
    bx::json::AnyValue updatedBy;
    bx::json::AnyValue updatedDevice;
    bx::json::AnyValue updatedPlatform;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static OrderAcceptRejectListOrdersUproductProduct fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The shop's listed product that was ordered.
struct OrderAcceptRejectListOrdersUproduct {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    bx::json::AnyValue employeeId;
    bx::json::AnyValue serviceId;
    std::optional<qint64> productId;
    std::optional<QString> mrp;
    std::optional<QString> sellingPrice;
    std::optional<QString> stockQuantity;
    std::optional<QString> unitOfMeasure;
    bx::json::AnyValue manufacturingYear;
    bx::json::AnyValue status;
    std::optional<QString> appVersion;
    std::optional<QString> device;
    std::optional<QString> deviceName;
    std::optional<QString> androidVersion;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;
    std::optional<OrderAcceptRejectListOrdersUproductProduct> product;

    static OrderAcceptRejectListOrdersUproduct fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The ordering user's account. Another user's tokens and one-time codes are not kept: they are
// neither stored, nor written back, nor printed.
struct OrderAcceptRejectListOrdersUser {
    std::optional<qint64> id;
    std::optional<qint64> bussinessProfileId;
    std::optional<qint64> mainBranch;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> smsCodeDateTime;
    std::optional<QString> email;
    std::optional<QString> emailCodeDateTime;
    std::optional<qint64> verifySms;
    std::optional<qint64> verifyEmail;
    std::optional<QString> verifyEmailAt;
    std::optional<QString> signupDate;
    std::optional<qint64> isBlock;
    bx::json::AnyValue blockDate;
    std::optional<qint64> registerStatus;
    bx::json::AnyValue phoneNoVerifyBy;
    bx::json::AnyValue verifyEmailBy;
    bx::json::AnyValue categoryVerifiedBy;
    std::optional<QString> categoryVerifiedAt;
    bx::json::AnyValue addBy;
    bx::json::AnyValue salesmanId;
    std::optional<QString> platform;
    std::optional<QString> appVersion;
    std::optional<QString> device;
    std::optional<QString> deviceName;
    std::optional<QString> androidVersion;
    bx::json::AnyValue createdBy;
    bx::json::AnyValue updatedBy;
    bx::json::AnyValue deletedBy;
    bx::json::AnyValue deletedById;
    bx::json::AnyValue deletedDevice;
    bx::json::AnyValue deletedDate;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static OrderAcceptRejectListOrdersUser fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The shop's business profile.
struct OrderAcceptRejectListOrdersProfile {
    std::optional<qint64> id;
    bx::json::AnyValue mainBranchId;
    std::optional<qint64> categoryId;
    std::optional<qint64> subCategoryId;
    bx::json::AnyValue jobTitleId;
    std::optional<QString> businessName;
    std::optional<QString> slug;
    bx::json::AnyValue gstNumber;
    bx::json::AnyValue panNumber;
    bx::json::AnyValue lightBillNumber;
    bx::json::AnyValue businessAddress;
    std::optional<QString> businessLocation;
    std::optional<QString> businessCity;
    std::optional<QString> businessState;
    std::optional<QString> businessCountry;
    std::optional<QString> businessLatitude;
    std::optional<QString> businessLongitude;
    std::optional<QString> businessCountrycode;
    bx::json::AnyValue businessPhoneno;
    std::optional<QString> businessCountrycode2;
    bx::json::AnyValue businessPhoneno2;
    std::optional<QString> businessCountrycode3;
    bx::json::AnyValue businessPhoneno3;
    bx::json::AnyValue businessEmail;
    bx::json::AnyValue website;
    bx::json::AnyValue aboutBusiness;
    bx::json::AnyValue gstVerificationStatus;
    bx::json::AnyValue salesmanId;
    std::optional<qint64> approve;
    std::optional<qint64> withOutOtpAdd;
    std::optional<QString> appVersion;
    std::optional<QString> device;
    std::optional<QString> deviceName;
    std::optional<QString> androidVersion;
    bx::json::AnyValue createdBy;
    bx::json::AnyValue updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static OrderAcceptRejectListOrdersProfile fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One order; its name, code and prices fall back on the first of its `order_items`.
struct OrderAcceptRejectListOrders {
    std::optional<qint64> id;
    std::optional<qint64> productId;
    std::optional<qint64> shopId;
    std::optional<qint64> userId;
    std::optional<qint64> profileId;
    std::optional<QString> status;
    bx::json::AnyValue appVersion;
    bx::json::AnyValue device;
    bx::json::AnyValue deviceName;
    bx::json::AnyValue androidVersion;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;
    std::optional<QString> name;
    std::optional<QString> skuItemCodeBarcode;
    std::optional<double> mrp;
    bx::json::AnyValue sellingPrice;
    bx::json::AnyValue warranty;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    bx::json::AnyValue phone;
    std::optional<QString> businessName;
    std::optional<QString> businessCountrycode;
    std::optional<QString> businessPhoneno;
    std::optional<QString> timeAgo;
    std::optional<OrderAcceptRejectListOrdersUproduct> uproduct;
    std::optional<OrderAcceptRejectListOrdersUser> user;
    std::optional<OrderAcceptRejectListOrdersProfile> profile;

    static OrderAcceptRejectListOrders fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct OrderAcceptRejectListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPages;
    std::optional<QList<OrderAcceptRejectListOrders>> orders;

    static OrderAcceptRejectListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
