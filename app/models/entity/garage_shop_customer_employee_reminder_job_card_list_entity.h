#pragma once
// The job-card list reply (job cards, reminders, due payments, the customer's job cards and
// reminders) and the job card with its lines, payments and parties.

#include "app/models/json/record.h"

struct GarageShopCustomerEmployeeReminderJobCardListDataJobsheetServiceEmployeeCommission {
    std::optional<qint64> employeeId;
    std::optional<QString> employeeName;
    std::optional<qint64> serviceId;
    std::optional<double> commission;
    std::optional<qint64> isCheck;
    std::optional<bool> isCheckDisabled;

    static GarageShopCustomerEmployeeReminderJobCardListDataJobsheetServiceEmployeeCommission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The same keys, readers and order as on a service line.
using GarageShopCustomerEmployeeReminderJobCardListDataJobsheetProductEmployeeCommission = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetServiceEmployeeCommission;

struct GarageShopCustomerEmployeeReminderJobCardListDataJobsheetService {
    std::optional<qint64> serviceId;
    std::optional<QString> serviceName;
    std::optional<double> price;
    std::optional<double> taxableAmount;
    std::optional<double> gstTax;
    std::optional<double> sgstPercentage;
    std::optional<double> cgstPercentage;
    std::optional<double> igstPercentage;
    std::optional<double> cgstAmount;
    std::optional<double> sgstAmount;
    std::optional<double> igstAmount;
    std::optional<double> totalAmount;
    std::optional<qint64> isGst;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetServiceEmployeeCommission>> employeeCommission;

    static GarageShopCustomerEmployeeReminderJobCardListDataJobsheetService fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataJobsheetProduct {
    std::optional<qint64> productId;
    std::optional<QString> name;
    std::optional<double> price;
    bx::json::AnyValue quantity;
    std::optional<double> taxableAmount;
    std::optional<double> gstTax;
    std::optional<double> sgstPercentage;
    std::optional<double> cgstPercentage;
    std::optional<double> igstPercentage;
    std::optional<double> cgstAmount;
    std::optional<double> sgstAmount;
    std::optional<double> igstAmount;
    std::optional<double> totalAmount;
    std::optional<qint64> isGst;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetProductEmployeeCommission>> employeeCommission;

    static GarageShopCustomerEmployeeReminderJobCardListDataJobsheetProduct fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataJobsheetGarment {
    std::optional<qint64> garmentId;
    std::optional<QString> name;
    std::optional<qint64> serviceTypeId;
    std::optional<QString> serviceTypeName;
    std::optional<qint64> fabricTypeId;
    std::optional<QString> fabricTypeName;
    std::optional<qint64> colorId;
    std::optional<QString> colorName;
    std::optional<qint64> quantity;
    std::optional<double> price;
    std::optional<double> totalAmount;
    std::optional<double> taxableAmount;
    std::optional<double> gstTax;
    std::optional<double> sgstPercentage;
    std::optional<double> cgstPercentage;
    std::optional<double> igstPercentage;
    std::optional<double> cgstAmount;
    std::optional<double> sgstAmount;
    std::optional<double> igstAmount;
    std::optional<qint64> isGst;

    static GarageShopCustomerEmployeeReminderJobCardListDataJobsheetGarment fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataJobsheetComplaints {
    std::optional<qint64> id;
    std::optional<qint64> complaintId;
    std::optional<QString> complaintName;
    std::optional<bool> isDisabled;
    std::optional<qint64> isCheck;

    static GarageShopCustomerEmployeeReminderJobCardListDataJobsheetComplaints fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataJobsheetImages {
    std::optional<qint64> id;
    std::optional<QString> status;
    std::optional<QString> imageUrl;
    std::optional<QString> createdAt;

    static GarageShopCustomerEmployeeReminderJobCardListDataJobsheetImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataJobsheetAdvancePayments {
    std::optional<qint64> id;
    std::optional<qint64> accountId;
    std::optional<QString> paymentType;
    std::optional<QString> paymentBy;
    std::optional<double> paymentAmount;
    bx::json::AnyValue paymentNote;
    std::optional<QString> paymentDate;

    static GarageShopCustomerEmployeeReminderJobCardListDataJobsheetAdvancePayments fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The same keys, readers and order as an advance payment.
using GarageShopCustomerEmployeeReminderJobCardListDataJobsheetReceivedPayments = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetAdvancePayments;

struct GarageShopCustomerEmployeeReminderJobCardListDataJobsheetDiscountPayments {
    std::optional<qint64> id;
    std::optional<QString> paymentType;
    std::optional<QString> paymentBy;
    std::optional<double> paymentAmount;
    bx::json::AnyValue paymentNote;
    std::optional<QString> paymentDate;

    static GarageShopCustomerEmployeeReminderJobCardListDataJobsheetDiscountPayments fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataUpcomingExpiryStatus {
    std::optional<QString> type;
    std::optional<QString> date;
    std::optional<QString> days;
    std::optional<QString> status;

    static GarageShopCustomerEmployeeReminderJobCardListDataUpcomingExpiryStatus fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataAssigneemployee {
    std::optional<qint64> employeeId;
    std::optional<QString> employeeName;
    std::optional<double> commission;
    std::optional<double> billAmount;

    static GarageShopCustomerEmployeeReminderJobCardListDataAssigneemployee fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataProfileInfoImages {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static GarageShopCustomerEmployeeReminderJobCardListDataProfileInfoImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataProfileInfoPartners {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;

    static GarageShopCustomerEmployeeReminderJobCardListDataProfileInfoPartners fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataProfileInfo {
    std::optional<qint64> id;
    std::optional<QString> businessName;
    std::optional<QString> businessCountrycode;
    bx::json::AnyValue businessPhoneno;
    std::optional<QString> businessCountrycode2;
    bx::json::AnyValue businessPhoneno2;
    std::optional<QString> businessCountrycode3;
    bx::json::AnyValue businessPhoneno3;
    bx::json::AnyValue businessEmail;
    std::optional<QString> location;
    bx::json::AnyValue address;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataProfileInfoImages>> images;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataProfileInfoPartners>> partners;

    static GarageShopCustomerEmployeeReminderJobCardListDataProfileInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The same keys, readers and order as a business photo.
using GarageShopCustomerEmployeeReminderJobCardListDataShopcustomerUserImages = GarageShopCustomerEmployeeReminderJobCardListDataProfileInfoImages;

struct GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer {
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;
    bx::json::AnyValue gender;
    std::optional<QString> addBy;
    bx::json::AnyValue address;
    bx::json::AnyValue location;
    bx::json::AnyValue city;
    bx::json::AnyValue state;
    bx::json::AnyValue country;
    bx::json::AnyValue anniversaryDate;
    bx::json::AnyValue birthdayDate;
    std::optional<QString> flatHouseNumber;
    std::optional<QString> buildingSocietyName;
    std::optional<QString> wing;
    std::optional<QString> area;
    std::optional<QString> companyName;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataShopcustomerUserImages>> userImages;

    static GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataVehicleInfo {
    std::optional<qint64> id;
    std::optional<QString> vehicleNumber;
    std::optional<QString> vehicleName;
    std::optional<QString> companyBrand;
    std::optional<QString> vehicleVariant;
    std::optional<qint64> vehicleType;
    std::optional<QString> vehicleTypeName;
    std::optional<qint64> fuelType;
    std::optional<QString> fuelTypeName;
    std::optional<qint64> gearType;
    std::optional<QString> gearTypeName;
    std::optional<QString> modelYear;
    std::optional<QString> vehicleColorName;
    std::optional<QString> vehicleColor;
    std::optional<QString> vehicleCategoryName;
    std::optional<qint64> vehicleCategory;
    bx::json::AnyValue policyNo;

    static GarageShopCustomerEmployeeReminderJobCardListDataVehicleInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataShopproductProductImage {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;

    static GarageShopCustomerEmployeeReminderJobCardListDataShopproductProductImage fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataShopproductProductSpecification {
    std::optional<qint64> id;
    std::optional<QString> key;
    std::optional<QString> specifications;

    static GarageShopCustomerEmployeeReminderJobCardListDataShopproductProductSpecification fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListDataShopproduct {
    std::optional<QString> vehicleName;
    std::optional<QString> brandName;
    std::optional<QString> modelName;
    std::optional<qint64> categoryId;
    bx::json::AnyValue typeId;
    std::optional<qint64> fuelTypeId;
    std::optional<qint64> gearTypeId;
    std::optional<QString> name;
    std::optional<QString> skuItemCodeBarcode;
    std::optional<QString> brandManufacturer;
    std::optional<QString> warranty;
    bx::json::AnyValue description;
    bx::json::AnyValue mrp;
    bx::json::AnyValue sellingPrice;
    bx::json::AnyValue stockQuantity;
    bx::json::AnyValue unitOfMeasure;
    bx::json::AnyValue status;
    bx::json::AnyValue categoryName;
    bx::json::AnyValue typeName;
    std::optional<QString> fuelTypeName;
    std::optional<QString> gearTypeName;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataShopproductProductImage>> productImage;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataShopproductProductSpecification>> productSpecification;

    static GarageShopCustomerEmployeeReminderJobCardListDataShopproduct fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListData {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    bx::json::AnyValue serviceId;
    bx::json::AnyValue productId;
    std::optional<QString> productName;
    std::optional<QString> companyName;
    std::optional<QString> skuItemCodeBarcode;
    std::optional<QString> productDescription;
    std::optional<qint64> customerId;
    std::optional<qint64> garageEmployeeId;
    std::optional<QString> invoiceNumber;
    std::optional<QString> estimateNumber;
    std::optional<QString> jobCardNumber;
    std::optional<QString> jobcardDate;
    std::optional<QString> status;
    std::optional<QString> deliveryDate;
    std::optional<QString> createdAt;
    std::optional<qint64> reminderMonthId;
    std::optional<qint64> jobcardTypeId;
    std::optional<QString> reminderStatus;
    std::optional<qint64> vehicleId;
    std::optional<QString> meterReading;
    std::optional<qint64> fuelLevel;
    std::optional<qint64> fuelKm;
    std::optional<QString> fuelLevelCheck;
    std::optional<QString> fuelKmCheck;
    std::optional<qint64> reminderKm;
    std::optional<qint64> isReminder;
    std::optional<QString> insurance;
    std::optional<QString> userStatus;
    std::optional<GarageShopCustomerEmployeeReminderJobCardListDataProfileInfo> profileInfo;
    std::optional<GarageShopCustomerEmployeeReminderJobCardListDataVehicleInfo> vehicleInfo;
    bx::json::AnyValue serviceName;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataAssigneemployee>> assigneemployee;
    std::optional<GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer> shopcustomer;
    std::optional<GarageShopCustomerEmployeeReminderJobCardListDataShopproduct> shopproduct;
    std::optional<QString> timeAgo;
    std::optional<QString> createdDate;
    std::optional<qint64> nextReminderKm;
    std::optional<QString> reminderMonth;
    std::optional<QString> nextReminderDate;
    bx::json::AnyValue insuranceExpiryDate;
    bx::json::AnyValue pucExpiryDate;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataUpcomingExpiryStatus>> upcomingExpiryStatus;
    std::optional<QString> daysReminder;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetService>> jobsheetService;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetProduct>> jobsheetProduct;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetComplaints>> jobsheetComplaint;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetGarment>> jobsheetGarment;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetImages>> jobsheetImage;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetAdvancePayments>> jobsheetAdvancePayments;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetReceivedPayments>> jobsheetReceivedPayments;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetDiscountPayments>> jobsheetDiscountPayments;
    std::optional<QString> invoiceUrl;
    std::optional<QString> invoiceDownloadUrl;
    std::optional<QString> jobsheetPrintUrl;
    std::optional<QString> jobsheetPrintDownloadUrl;
    std::optional<double> totalTaxableAmount;
    std::optional<double> totalSgstAmount;
    std::optional<double> totalCgstAmount;
    std::optional<double> totalIgstAmount;
    std::optional<double> finalTotalAmount;
    std::optional<qint64> isCheckRoundOff;
    std::optional<double> roundOffAmount;
    std::optional<double> transportationAmount;
    std::optional<double> totalAmount;
    std::optional<double> totalDiscount;
    std::optional<double> billAmount;
    std::optional<double> advanceAmount;
    std::optional<double> totalPaid;
    std::optional<double> dueAmount;
    std::optional<double> serviceCommission;
    std::optional<double> productCommission;
    std::optional<double> totalCommission;
    std::optional<QString> latestPaymentType;
    std::optional<QString> paymentDate;
    std::optional<QString> paymentDueDays;
    std::optional<QString> qrUrl;
    std::optional<QString> draftTag;
    std::optional<QString> internalNotes;
    std::optional<QString> remark;

    static GarageShopCustomerEmployeeReminderJobCardListData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopCustomerEmployeeReminderJobCardListEntity {
    std::optional<QString> message;
    std::optional<qint64> status;
    std::optional<qint64> totalPage;
    std::optional<QList<GarageShopCustomerEmployeeReminderJobCardListData>> data;

    static GarageShopCustomerEmployeeReminderJobCardListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
