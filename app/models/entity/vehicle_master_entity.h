#pragma once
// The vehicle masters (id and name pairs for the drop-downs) and the maker, model, variant and
// bank-name suggestions. None of these replies carries a message; a missing list stays empty.

#include "app/models/json/record.h"

// One id and name pair of a master kind; each kind is a type of its own.
template <class Kind>
struct VehicleIdName {
    std::optional<qint64> id;
    std::optional<QString> name;

    static VehicleIdName fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A suggested name without an id.
template <class Kind>
struct VehicleSuggestedName {
    std::optional<QString> name;

    static VehicleSuggestedName fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

using GearTypeGearType = VehicleIdName<struct GearTypeGearTypeKind>;
using FuelTypeFuelType = VehicleIdName<struct FuelTypeFuelTypeKind>;
using VehicleTypeVehicleType = VehicleIdName<struct VehicleTypeVehicleTypeKind>;
using VehicleCategoryVehicleCategory = VehicleIdName<struct VehicleCategoryVehicleCategoryKind>;
using NumberPlateColorListNumberPlateColor = VehicleIdName<struct NumberPlateColorListNumberPlateColorKind>;
using VehicleColorVehicleColor = VehicleIdName<struct VehicleColorVehicleColorKind>;
using FetchVehicleNameVNameVCompany = VehicleIdName<struct FetchVehicleNameVNameVCompanyKind>;
using FetchVehicleNameVNameVVariant = VehicleIdName<struct FetchVehicleNameVNameVVariantKind>;
using FetchVehicleNameVNameVCategory = VehicleIdName<struct FetchVehicleNameVNameVCategoryKind>;
using FetchVehicleNameVNameVType = VehicleIdName<struct FetchVehicleNameVNameVTypeKind>;
using FetchVehicleNameVNameFuelType = VehicleIdName<struct FetchVehicleNameVNameFuelTypeKind>;
using FetchVehicleNameVNameGearType = VehicleIdName<struct FetchVehicleNameVNameGearTypeKind>;
using FetchVehicleCompanyCompany = VehicleSuggestedName<struct FetchVehicleCompanyCompanyKind>;
using FetchBranchNameBank = VehicleSuggestedName<struct FetchBranchNameBankKind>;

// Reply of the gear type list (`gear_typelist`).
struct GearTypeEntity {
    std::optional<qint64> status;
    std::optional<QList<GearTypeGearType>> gearType;

    static GearTypeEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of the fuel type list (`fuel_typelist`).
struct FuelTypeEntity {
    std::optional<qint64> status;
    std::optional<QList<FuelTypeFuelType>> fuelType;

    static FuelTypeEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of the vehicle type list (`vehicle_typelist`).
struct VehicleTypeEntity {
    std::optional<qint64> status;
    std::optional<QList<VehicleTypeVehicleType>> vehicleType;

    static VehicleTypeEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of the vehicle category list (`vehicle_categorylist`).
struct VehicleCategoryEntity {
    std::optional<qint64> status;
    std::optional<QList<VehicleCategoryVehicleCategory>> vehicleCategory;

    static VehicleCategoryEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of the number-plate colour list (`number_plate_color_list`).
struct NumberPlateColorListEntity {
    std::optional<qint64> status;
    std::optional<QList<NumberPlateColorListNumberPlateColor>> numberPlateColor;

    static NumberPlateColorListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of the vehicle colour list (`vehicle_colorlist`).
struct VehicleColorEntity {
    std::optional<qint64> status;
    std::optional<QList<VehicleColorVehicleColor>> vehicleColor;

    static VehicleColorEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `vehicle_company_suggestion`.
struct FetchVehicleCompanyEntity {
    std::optional<qint64> status;
    std::optional<QList<FetchVehicleCompanyCompany>> company;

    static FetchVehicleCompanyEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A suggested model with the master ids of its maker, variant, category, type, fuel and gear.
struct FetchVehicleNameVName {
    std::optional<qint64> id;
    std::optional<QString> vName;
    std::optional<FetchVehicleNameVNameVCompany> vCompany;
    std::optional<FetchVehicleNameVNameVVariant> vVariant;
    std::optional<FetchVehicleNameVNameVCategory> vCategory;
    std::optional<FetchVehicleNameVNameVType> vType;
    std::optional<FetchVehicleNameVNameFuelType> fuelType;
    std::optional<FetchVehicleNameVNameGearType> gearType;

    static FetchVehicleNameVName fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `vehicle_name_suggestion`.
struct FetchVehicleNameEntity {
    std::optional<qint64> status;
    std::optional<QList<FetchVehicleNameVName>> vName;

    static FetchVehicleNameEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A suggested variant and the id of the model it belongs to.
struct VehicleVariantVVariant {
    std::optional<QString> name;
    std::optional<qint64> vNameId;

    static VehicleVariantVVariant fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `vehicle_variant_suggestion`: the list comes under `v_variant`, else `v_model`, and is
// written back under `v_variant`.
struct VehicleVariantEntity {
    std::optional<qint64> status;
    std::optional<QList<VehicleVariantVVariant>> vVariant;

    static VehicleVariantEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `bank_suggestion`.
struct FetchBranchNameEntity {
    std::optional<qint64> status;
    std::optional<QList<FetchBranchNameBank>> bank;

    static FetchBranchNameEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
