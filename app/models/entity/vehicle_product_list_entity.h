#pragma once
// The spare parts of the item picker.

#include "app/models/json/record.h"

#include <memory>

// One employee's commission on a spare part.
struct VehicleProductListVehicleProductsEmployeeCommission {
    std::optional<qint64> id;
    std::optional<qint64> employeeId;
    std::optional<QString> employeeName;
    std::optional<QString> commission;

    static VehicleProductListVehicleProductsEmployeeCommission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A spare part or product of the item picker; never empty where a job-card line needs a value.
struct VehicleProductListVehicleProducts {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> sequence;
    std::optional<QString> isFavourite;
    std::optional<double> price;
    std::optional<QString> quantity;
    std::optional<QString> hsnCode;
    std::optional<QString> gstTax;
    std::optional<QString> stockMaintain;
    std::optional<double> purchasePrice;
    std::optional<qint64> isGst;
    std::optional<QList<VehicleProductListVehicleProductsEmployeeCommission>> employeeCommission;

    static VehicleProductListVehicleProducts fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `product_list` as the item picker and the commission builder read it.
struct VehicleProductListEntity {
    std::optional<qint64> status;
    std::optional<QList<std::shared_ptr<VehicleProductListVehicleProducts>>> vehicleProducts;
    std::optional<qint64> totalPage;

    static VehicleProductListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
