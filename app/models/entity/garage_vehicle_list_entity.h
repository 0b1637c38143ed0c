#pragma once
// The vehicle of the whole application, with its linked customers (one of them selected as the
// owner), the owner's images and AMC contracts, and the `garage_shop_vehicle_list` /
// `customer_vehicle_list` reply that carries it.

#include "app/models/json/record.h"

struct CustomerListData;

struct GarageVehicleListDataUserImages {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static GarageVehicleListDataUserImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const GarageVehicleListDataUserImages&) const = default;
};

struct VehicleAmcSubscriptionService {
    std::optional<qint64> serviceId;
    std::optional<QString> serviceName;
    std::optional<qint64> totalQuantity;
    std::optional<qint64> usedQuantity;
    std::optional<qint64> remainingQuantity;

    static VehicleAmcSubscriptionService fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const VehicleAmcSubscriptionService&) const = default;
};

struct VehicleAmcSubscription {
    std::optional<qint64> id;
    std::optional<QString> planName;
    std::optional<QString> invoiceNumber;
    std::optional<QString> amcType;
    std::optional<qint64> durationMonths;
    std::optional<double> paidAmount; // money: kept with its fraction
    std::optional<QString> paymentStatus;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<QString> shopName;
    std::optional<QList<VehicleAmcSubscriptionService>> services;

    static VehicleAmcSubscription fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const VehicleAmcSubscription&) const = default;
};

// One customer linked to a vehicle. Its id is the first of `customer_id`, `id`, `user_id` with a
// non-empty value, read as digits (letters give no id, and the later keys are not tried).
struct VehicleCustomerInfo {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> businessCountrycode;
    std::optional<QString> businessPhoneno;
    std::optional<QString> businessCountrycode2;
    std::optional<QString> businessPhoneno2;
    std::optional<QString> businessCountrycode3;
    std::optional<QString> businessPhoneno3;
    std::optional<QString> email;
    std::optional<QString> companyName;
    bx::json::AnyValue city;
    bx::json::AnyValue state;
    bx::json::AnyValue country;
    bx::json::AnyValue address;
    bx::json::AnyValue location;
    std::optional<QList<GarageVehicleListDataUserImages>> userImages;
    std::optional<QList<VehicleAmcSubscription>> amcSubscription;

    static VehicleCustomerInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // This customer as the customer record of a job card: its contact fields, and the address
    // parts as text; every other field empty.
    CustomerListData toCustomerListData() const;

    bool operator==(const VehicleCustomerInfo&) const = default;
};

struct GarageVehicleListData {
    std::optional<qint64> id;
    std::optional<qint64> userId;
    std::optional<qint64> profileId;
    bx::json::AnyValue garageEmployeeId;
    std::optional<QString> vehicleNumber;
    std::optional<QString> vehicleName;
    std::optional<QString> companyBrand;
    std::optional<QString> vehicleModel;
    std::optional<qint64> vehicleType;
    std::optional<qint64> fuelType;
    std::optional<qint64> gearType;
    bx::json::AnyValue modelYear;
    bx::json::AnyValue vehicleColor;
    std::optional<qint64> vehicleCategory;
    bx::json::AnyValue chassisNo;
    bx::json::AnyValue engineNo;
    bx::json::AnyValue purchaseDate;
    bx::json::AnyValue numberPlateColorId;
    bx::json::AnyValue insuranceExpiryDate;
    bx::json::AnyValue pucExpiryDate;
    bx::json::AnyValue policyNo;
    std::optional<qint64> reminderMonthId;
    std::optional<qint64> reminderKm; // never empty after decoding
    std::optional<QString> appVersion;
    std::optional<QString> device;
    std::optional<QString> deviceName;
    std::optional<QString> androidVersion;
    bx::json::AnyValue createdBy;
    bx::json::AnyValue updatedBy;
    std::optional<QString> garageVehicleAddCheck;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> businessCountrycode;
    std::optional<QString> businessPhoneno;
    std::optional<QString> businessCountrycode2;
    std::optional<QString> businessPhoneno2;
    std::optional<QString> businessCountrycode3;
    std::optional<QString> businessPhoneno3;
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
    bx::json::AnyValue city;
    bx::json::AnyValue state;
    bx::json::AnyValue country;
    bx::json::AnyValue address;
    bx::json::AnyValue location;
    bx::json::AnyValue anniversaryDate;
    bx::json::AnyValue birthdayDate;
    std::optional<QString> addBy;
    std::optional<QString> companyName;
    bx::json::AnyValue pinCode;
    bx::json::AnyValue customerGradeId;
    std::optional<QString> customerGradeName;
    std::optional<QString> panNumber;
    std::optional<QString> aadharNumber;
    std::optional<QString> gstNumber;
    bx::json::AnyValue groupNameId;
    std::optional<QString> groupName;
    bx::json::AnyValue registrationTypeId;
    std::optional<QString> taxType;
    std::optional<QString> variantName;
    std::optional<QList<GarageVehicleListDataUserImages>> userImages;
    std::optional<QList<VehicleAmcSubscription>> amcSubscription;
    std::optional<QList<VehicleCustomerInfo>> customerInfo; // a list after decoding, maybe empty
    // The linked customer whose data fills the owner fields; a copy of its entry in customerInfo.
    std::optional<VehicleCustomerInfo> selectedCustomerInfo;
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
    std::optional<QString> remark;

    static GarageVehicleListData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // Makes `customer` the owner: its id (when above 0) and every contact and address value it
    // holds replace the vehicle's; its images and contracts only when it has some.
    void applySelectedCustomer(const VehicleCustomerInfo& customer);
    // The linked customers; without any, one built from the vehicle's own owner fields, or none
    // when the vehicle names no owner (no id above 0, no name, no phone).
    QList<VehicleCustomerInfo> effectiveCustomerList() const;

    bool operator==(const GarageVehicleListData&) const = default;
};

// Reply of `garage_shop_vehicle_list` and `customer_vehicle_list`: a vehicle linked to n >= 2
// customers comes out as n rows, one per customer.
struct GarageVehicleListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<GarageVehicleListData>> data; // a list after decoding, maybe empty
    std::optional<qint64> totalPage;

    static GarageVehicleListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
