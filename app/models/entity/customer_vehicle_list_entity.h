/*
 * Holds one vehicle and the reply that wraps a list of them, each type with a JSON reader, an
 * ordered JSON writer and a text form. Data enters through the static fromJson, which returns a
 * new object, and leaves through the const toJson. An empty optional differs from one holding zero
 * or an empty string, so callers test for presence before reading a value.
 */
#pragma once
// Reply of `customer_vehicle_list` as the customer role reads it: the signed-in customer's
// vehicles, ids and master ids read from digits.

#include "app/models/json/record.h"

struct CustomerVehicleListVehicle {
    std::optional<qint64> id;
    std::optional<qint64> userId;
    bx::json::AnyValue customerId;
    bx::json::AnyValue garageEmployeeId;
    std::optional<QString> vehicleNumber;
    std::optional<QString> vehicleName;
    std::optional<QString> companyBrand;
    std::optional<QString> vehicleVariant;
    // Master ids are whole numbers here, while their display names are separate fields further
    // down, such as `vehicleTypeName`. Nothing in the struct keeps the two in step, so code that
    // changes an id must set its name as well.
    std::optional<qint64> vehicleType;
    std::optional<qint64> fuelType;
    std::optional<qint64> gearType;
    std::optional<QString> modelYear;
    std::optional<qint64> vehicleColor;
    std::optional<qint64> vehicleCategory;
    bx::json::AnyValue chassisNo;
    bx::json::AnyValue engineNo;
    std::optional<qint64> numberPlateColorId;
    std::optional<QString> insuranceExpiryDate;
    std::optional<QString> pucExpiryDate;
    std::optional<qint64> reminderMonthId;
    std::optional<qint64> reminderKm;
    std::optional<QString> appVersion;
    std::optional<QString> device;
    std::optional<QString> deviceName;
    std::optional<QString> androidVersion;
    bx::json::AnyValue createdBy;
    bx::json::AnyValue updatedBy;
    std::optional<QString> garageVehicleAddCheck;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;
    std::optional<QString> username;
    std::optional<QString> timeAgo;
    std::optional<QString> vehicleTypeName;
    std::optional<QString> fuelTypeName;
    std::optional<QString> gearTypeName;
    std::optional<QString> vehicleColorName;
    std::optional<QString> vehicleCategoryName;
    std::optional<QString> numberPlateColorName;
    std::optional<QString> reminderMonthName;
    std::optional<QString> reminderDate;

    static CustomerVehicleListVehicle fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct CustomerVehicleListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    // No list and an empty list are two states: an empty optional must not be dereferenced, a held
    // list may still have no vehicles.
    std::optional<QList<CustomerVehicleListVehicle>> vehicle;

    static CustomerVehicleListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
