#pragma once
// The catalogue services of the item picker.

#include "app/models/json/record.h"

#include <memory>

// One employee's commission on a service.
struct ServiceListVehicleServiceEmployeeCommission {
    std::optional<qint64> id;
    std::optional<qint64> employeeId;
    std::optional<QString> employeeName;
    std::optional<QString> commission;

    static ServiceListVehicleServiceEmployeeCommission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One row of a service's specifications.
struct ServiceSpecification {
    std::optional<qint64> id;
    std::optional<QString> key;
    std::optional<QString> specifications;

    static ServiceSpecification fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A photo of a service.
struct ServiceImage {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;

    static ServiceImage fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A catalogue service: the item picker's services and AMC plans, job-card lines, commissions and accounting lines.
struct ServiceListVehicleService {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> profileId;
    std::optional<QString> categoryId;
    std::optional<QString> subCategoryId;
    std::optional<qint64> sequence;
    std::optional<QString> isFavourite;
    std::optional<double> price;
    std::optional<QString> hsnCode;
    std::optional<QString> gstTax;
    std::optional<QString> unitOfMeasure;
    std::optional<QString> mrp;
    std::optional<QString> description;
    std::optional<QString> status;
    std::optional<QString> ownerTag;
    std::optional<QString> sellingPrice;
    std::optional<QString> sellingPriceGst;
    std::optional<QString> purchasePrice;
    std::optional<QString> purchasePriceGst;
    std::optional<QString> quantity;
    std::optional<QString> reverseCharge;
    std::optional<QString> timeAgo;
    std::optional<QString> updateCheck;
    std::optional<qint64> isGst;
    std::optional<QString> isAmcService;
    std::optional<QString> amcRemainingQuantity;
    std::optional<QString> amcSubscriptionId;
    std::optional<QList<ServiceImage>> serviceImage;
    std::optional<QList<ServiceSpecification>> serviceSpecification;
    std::optional<QList<ServiceListVehicleServiceEmployeeCommission>> employeeCommission;

    static ServiceListVehicleService fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `service_list` as the item picker and the commission builder read it.
struct ServiceListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<std::shared_ptr<ServiceListVehicleService>>> vehicleService;
    std::optional<qint64> totalPage;

    static ServiceListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
