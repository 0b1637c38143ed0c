#pragma once
// Reply of `vehicle_registration` and `vehicle_reg_update`: the saved vehicle with its owner.
// The form reads only `status` and `message`; the vehicle is decoded in full all the same.

#include "app/models/json/record.h"

struct VehicleRegistrationVehicle {
    std::optional<qint64> userId;
    std::optional<QString> mobileNumber;
    std::optional<QString> email;
    std::optional<QString> ownerName;
    std::optional<QString> vehicleNumber;
    std::optional<QString> vehicleName;
    std::optional<QString> companyBrand;
    std::optional<QString> vehicleVariant;
    std::optional<QString> vehicleType;
    std::optional<QString> fuelType;
    std::optional<QString> gearType;
    std::optional<QString> modelYear;
    std::optional<QString> vehicleColor;
    std::optional<QString> vehicleCategory;
    std::optional<QString> countryCode;
    std::optional<QString> appVersion;
    std::optional<QString> device;
    std::optional<QString> deviceName;
    std::optional<QString> androidVersion;
    std::optional<QString> updatedAt;
    std::optional<QString> createdAt;
    std::optional<qint64> id;
    bx::json::AnyValue businessCountrycode;
    bx::json::AnyValue businessPhoneno;
    bx::json::AnyValue businessCountrycode2;
    bx::json::AnyValue businessPhoneno2;
    bx::json::AnyValue businessCountrycode3;
    bx::json::AnyValue businessPhoneno3;
    bx::json::AnyValue pinCode;
    bx::json::AnyValue customerGradeId;
    bx::json::AnyValue customerGradeName;
    std::optional<QString> transmission;
    std::optional<QString> kmDriven;
    std::optional<QString> ownership;
    std::optional<QString> bodyType;
    std::optional<QString> rcStatus;
    std::optional<QString> nocRequired;
    std::optional<QString> rto;
    std::optional<QString> registrationYear;
    std::optional<QString> insuranceType;
    std::optional<QString> duplicateKey;
    std::optional<QString> exteriorCondition;
    std::optional<QString> interiorCondition;
    std::optional<QString> engineCondition;
    std::optional<QString> batteryCondition;
    std::optional<QString> acCondition;
    std::optional<QString> accidentHistory;
    std::optional<QString> serviceRequired;
    bx::json::AnyValue vehiclePhotos;
    bx::json::AnyValue documentImages;
    bx::json::AnyValue tyreCondition;

    static VehicleRegistrationVehicle fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct VehicleRegistrationEntity {
    std::optional<QString> message;
    std::optional<qint64> status;
    std::optional<VehicleRegistrationVehicle> vehicle;

    static VehicleRegistrationEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
