/*
 * Models the commission report as a tree of value records: the entity holds the report totals, a
 * list of per-employee totals and a list of job cards, and every card owns its business, vehicle,
 * product, payment and commission records. Parsing runs from the entity's fromJson down the tree,
 * and toJson writes it back as ordered JSON. A card also implements ReportJobCardAccess, so code
 * written against that interface can read the bill amount and read or change the two statuses
 * without knowing which report the card came from. Totals and parts are stored side by side and
 * nothing here recomputes one from the other.
 */
#pragma once
// Reply of `garage_shop_employee_commission_report`: per-employee totals and a page of job cards
// with the commission earned on them. The customer nested in a job card is the delivery
// report's record; every other record of the tree is its own.

#include "app/models/entity/garage_shop_employee_report_entity.h"

// The customer is the delivery report's: four texts, read alike in both trees.
using GarageShopEmployeeCommissionReportDataShopcustomer = GarageShopEmployeeReportDataShopcustomer;

// The rest of the job data has records of its own: whole numbers here also read a 0x form and a
// whole-valued real (12.0), which the delivery report's do not.
struct GarageShopEmployeeCommissionReportDataProfileInfoImages {
    // Examples of the wider reading of whole numbers: 0x1F gives 31 and 12.0 gives 12.
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static GarageShopEmployeeCommissionReportDataProfileInfoImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A partner of the business. The country code and the number are separate texts, and as text a
// number keeps a leading zero: "0123" would become 123 as an integer.
struct GarageShopEmployeeCommissionReportDataProfileInfoPartners {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;

    static GarageShopEmployeeCommissionReportDataProfileInfoPartners fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The business; each phone number pairs with the country code before it.
struct GarageShopEmployeeCommissionReportDataProfileInfo {
    std::optional<qint64> id;
    std::optional<QString> businessName;
    std::optional<QString> businessCountrycode;
    // Not a QString like the country code before it: the kind of value is left open, so code that
    // shows or dials the number must first get a text out of it. The same holds for the other two
    // numbers, the email and the address.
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
    // An absent list and an empty list are two states: the optional is empty in the first and
    // holds a QList of size 0 in the second. Test the optional before looping.
    std::optional<QList<GarageShopEmployeeCommissionReportDataProfileInfoImages>> images;
    std::optional<QList<GarageShopEmployeeCommissionReportDataProfileInfoPartners>> partners;

    static GarageShopEmployeeCommissionReportDataProfileInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The vehicle of the job card. Type, fuel, gear and category each come as a number with a separate
// name; nothing keeps the two in step, so code that changes one has to change the other.
struct GarageShopEmployeeCommissionReportDataVehicleInfo {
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
    // Text, not a number, so convert it before doing arithmetic with it.
    std::optional<QString> modelYear;
    std::optional<QString> vehicleColorName;
    std::optional<QString> vehicleColor;
    std::optional<QString> vehicleCategoryName;
    // The number for vehicleCategoryName; in this pair the name is declared first, unlike the
    // type, fuel and gear pairs above.
    std::optional<qint64> vehicleCategory;

    static GarageShopEmployeeCommissionReportDataVehicleInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One employee assigned to the card, with a commission and a bill amount of their own. The card
// has members of similar name, billAmount and totalCommission, so take care which level a sum
// reads from.
struct GarageShopEmployeeCommissionReportDataAssigneemployee {
    std::optional<qint64> employeeId;
    std::optional<QString> employeeName;
    std::optional<double> commission;
    std::optional<double> billAmount;

    static GarageShopEmployeeCommissionReportDataAssigneemployee fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Unlike an image of the business, a product image has no status, so code that filters images by
// status cannot be shared between them.
struct GarageShopEmployeeCommissionReportDataShopproductProductImage {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;

    static GarageShopEmployeeCommissionReportDataShopproductProductImage fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One line of the product's specification: key and specifications are both free text, and the list
// that holds these records does not enforce unique keys.
struct GarageShopEmployeeCommissionReportDataShopproductProductSpecification {
    std::optional<qint64> id;
    std::optional<QString> key;
    std::optional<QString> specifications;

    static GarageShopEmployeeCommissionReportDataShopproductProductSpecification fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The catalogue product of the job card; its prices and stock stay the texts the server sent.
struct GarageShopEmployeeCommissionReportDataShopproduct {
    std::optional<QString> vehicleName;
    std::optional<QString> brandName;
    std::optional<QString> modelName;
    std::optional<qint64> categoryId;
    std::optional<qint64> typeId;
    std::optional<qint64> fuelTypeId;
    std::optional<qint64> gearTypeId;
    std::optional<QString> name;
    std::optional<QString> skuItemCodeBarcode;
    std::optional<QString> brandManufacturer;
    std::optional<QString> warranty;
    std::optional<QString> description;
    // As a text this must be converted before it is compared or added: compared as texts, "100"
    // sorts before "90". The same goes for sellingPrice and stockQuantity.
    std::optional<QString> mrp;
    std::optional<QString> sellingPrice;
    std::optional<QString> stockQuantity;
    std::optional<QString> unitOfMeasure;
    // A number here, whereas the status of the job card and of its images is a text, so the values
    // cannot be compared with one another.
    std::optional<qint64> status;
    std::optional<QString> categoryName;
    std::optional<QString> typeName;
    std::optional<QString> fuelTypeName;
    std::optional<QString> gearTypeName;
    std::optional<QList<GarageShopEmployeeCommissionReportDataShopproductProductImage>> productImage;
    std::optional<QList<GarageShopEmployeeCommissionReportDataShopproductProductSpecification>> productSpecification;

    static GarageShopEmployeeCommissionReportDataShopproduct fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One employee's commission on one service line. The product counterpart below differs in one
// member, productId in place of serviceId, and is a separate type, so a function for one does not
// accept the other.
struct GarageShopEmployeeCommissionReportDataJobsheetServiceEmployeeCommission {
    std::optional<qint64> employeeId;
    std::optional<QString> employeeName;
    std::optional<qint64> serviceId;
    std::optional<double> commission;
    // A whole number, while isCheckDisabled is a bool. Testing either optional by itself asks
    // whether a value is present: an optional holding 0 or false still tests true, so compare the
    // held value.
    std::optional<qint64> isCheck;
    std::optional<bool> isCheckDisabled;

    static GarageShopEmployeeCommissionReportDataJobsheetServiceEmployeeCommission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One employee's commission on one product line. A member added here usually belongs in the
// service record above as well, as the two are kept parallel.
struct GarageShopEmployeeCommissionReportDataJobsheetProductEmployeeCommission {
    std::optional<qint64> employeeId;
    std::optional<QString> employeeName;
    std::optional<qint64> productId;
    std::optional<double> commission;
    std::optional<qint64> isCheck;
    std::optional<bool> isCheckDisabled;

    static GarageShopEmployeeCommissionReportDataJobsheetProductEmployeeCommission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A complaint on the job card. It has two numbers, its own id and complaintId, so a lookup has to
// use the same one on both sides.
struct GarageShopEmployeeCommissionReportDataJobsheetComplaints {
    std::optional<qint64> id;
    std::optional<qint64> complaintId;
    std::optional<QString> complaintName;
    std::optional<bool> isDisabled;
    std::optional<qint64> isCheck;

    static GarageShopEmployeeCommissionReportDataJobsheetComplaints fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopEmployeeCommissionReportDataJobsheetImages {
    std::optional<qint64> id;
    std::optional<QString> status;
    std::optional<QString> imageUrl;
    // Kept as the text received; parse it before sorting or comparing by time, because the order
    // of texts follows the date only in some formats.
    std::optional<QString> createdAt;

    static GarageShopEmployeeCommissionReportDataJobsheetImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// An advance, a received payment and a discount entry have one shape.
struct GarageShopEmployeeCommissionReportDataJobsheetAdvancePayments {
    std::optional<qint64> id;
    std::optional<QString> paymentType;
    std::optional<QString> paymentBy;
    std::optional<double> paymentAmount;
    // The kind of value is open, unlike the other texts of a payment, so do not assume that a note
    // is a text.
    bx::json::AnyValue paymentNote;
    std::optional<QString> paymentDate;

    static GarageShopEmployeeCommissionReportDataJobsheetAdvancePayments fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
using GarageShopEmployeeCommissionReportDataJobsheetReceivedPayments = GarageShopEmployeeCommissionReportDataJobsheetAdvancePayments;
using GarageShopEmployeeCommissionReportDataJobsheetDiscountPayments = GarageShopEmployeeCommissionReportDataJobsheetAdvancePayments;

// A service line; the price stays empty when the reply has no readable one.
struct GarageShopEmployeeCommissionReportDataJobsheetService {
    std::optional<qint64> serviceId;
    std::optional<QString> serviceName;
    // Use value_or(0) when adding up lines: prices of 100, none and 50 then give 150. An empty
    // price stays distinct from a real price of 0.
    std::optional<double> price;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetServiceEmployeeCommission>> employeeCommission;

    static GarageShopEmployeeCommissionReportDataJobsheetService fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A product line of the job card. Price and quantity are held as read and no line total is stored;
// the quantity has no fixed kind, so it must be turned into a number before it is multiplied.
struct GarageShopEmployeeCommissionReportDataJobsheetProduct {
    std::optional<qint64> productId;
    std::optional<QString> name;
    std::optional<double> price;
    bx::json::AnyValue quantity;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetProductEmployeeCommission>> employeeCommission;

    static GarageShopEmployeeCommissionReportDataJobsheetProduct fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One job card of the report (61 keys): the delivery job card's, with the commissions on its
// services and products, and distances that stay empty when the reply has none.
struct GarageShopEmployeeCommissionReportData : ReportJobCardAccess {
    // Because of its base class with virtual methods this record is not an aggregate: it cannot be
    // filled from a brace list of members, so create it empty and assign the members, or use
    // fromJson.
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    // Left open in kind, unlike customerId and vehicleId, so it cannot be compared directly with
    // the qint64 serviceId of a service line.
    bx::json::AnyValue serviceId;
    bx::json::AnyValue productId;
    std::optional<qint64> customerId;
    bx::json::AnyValue garageEmployeeId;
    std::optional<QString> invoiceNumber;
    std::optional<QString> estimateNumber;
    std::optional<QString> jobCardNumber;
    std::optional<QString> status;
    std::optional<QString> deliveryDate;
    std::optional<QString> createdAt;
    std::optional<qint64> reminderMonthId;
    std::optional<QString> reminderStatus;
    std::optional<qint64> vehicleId;
    std::optional<QString> meterReading;
    std::optional<qint64> fuelLevel;
    std::optional<qint64> fuelKm;
    std::optional<QString> fuelLevelCheck;
    std::optional<QString> fuelKmCheck;
    std::optional<qint64> reminderKm;
    bx::json::AnyValue insurance;
    std::optional<QString> userStatus;
    // These two totals are texts, while serviceCommission and productCommission further down are
    // decimals. They are the two keys that the delivery report's card does not have.
    std::optional<QString> totalServiceCommission;
    std::optional<QString> totalProductCommission;
    std::optional<GarageShopEmployeeCommissionReportDataProfileInfo> profileInfo;
    std::optional<GarageShopEmployeeCommissionReportDataVehicleInfo> vehicleInfo;
    bx::json::AnyValue serviceName;
    std::optional<QList<GarageShopEmployeeCommissionReportDataAssigneemployee>> assigneemployee;
    // Through the alias this is the delivery report's own type, so a member added for that report
    // appears here too.
    std::optional<GarageShopEmployeeCommissionReportDataShopcustomer> shopcustomer;
    std::optional<GarageShopEmployeeCommissionReportDataShopproduct> shopproduct;
    std::optional<QString> timeAgo;
    std::optional<QString> createdDate;
    std::optional<qint64> nextReminderKm;
    std::optional<QString> reminderMonth;
    std::optional<QString> nextReminderDate;
    std::optional<QString> daysUntilReminder;
    // Each line carries its own list of employee commissions, so reaching one commission means
    // testing three optionals: this list, the line's list and the commission itself.
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetService>> jobsheetService;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetProduct>> jobsheetProduct;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetComplaints>> jobsheetComplaint;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetImages>> jobsheetImage;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetAdvancePayments>> jobsheetAdvancePayments;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetReceivedPayments>> jobsheetReceivedPayments;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetDiscountPayments>> jobsheetDiscountPayments;
    std::optional<QString> invoiceUrl;
    std::optional<QString> invoiceDownloadUrl;
    std::optional<QString> jobsheetPrintUrl;
    std::optional<QString> jobsheetPrintDownloadUrl;
    // The amounts are independent members. Changing totalPaid or totalDiscount leaves dueAmount
    // and billAmount as they were, so code that edits one must update the others itself.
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

    static GarageShopEmployeeCommissionReportData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // Returns an optional, so a card without a bill amount stays distinguishable from a card
    // billed at 0.
    std::optional<double> getBillAmount() const override { return billAmount; }
    std::optional<QString> getStatus() const override { return status; }
    // Changes this object alone. A card taken from a QList by value is a copy, so reach the card
    // by reference if the list is to show the new status. Passing std::nullopt clears it.
    void setStatus(std::optional<QString> value) override { status = std::move(value); }
    std::optional<QString> getReminderStatus() const override { return reminderStatus; }
    void setReminderStatus(std::optional<QString> value) override { reminderStatus = std::move(value); }
};

// One employee's totals in the report.
struct GarageShopEmployeeCommissionReportEmployeeWiseCount {
    std::optional<qint64> employeeId;
    std::optional<qint64> profileId;
    std::optional<QString> employeeName;
    std::optional<qint64> jobsheetCount;
    // Stored as received, not added up from the cards in data, which holds one page; a sum over
    // that page may therefore differ from this total.
    std::optional<double> billAmount;
    std::optional<double> totalCommission;

    static GarageShopEmployeeCommissionReportEmployeeWiseCount fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The whole reply: report totals, totals per employee and one page of job cards.
struct GarageShopEmployeeCommissionReportEntity {
    // A number for the reply as a whole, not to be confused with the text status of a job card.
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<double> totalAmount;
    std::optional<double> totalCommission;
    std::optional<qint64> totalJobsheet;
    std::optional<qint64> totalPage;
    // Match an entry to an employee by employeeId, not by position: this list and data are
    // separate, and neither has to follow the order of the other.
    std::optional<QList<GarageShopEmployeeCommissionReportEmployeeWiseCount>> employeeWiseCount;
    std::optional<QList<GarageShopEmployeeCommissionReportData>> data;

    // Returns a complete tree by value, so a caller can keep it or move it onwards as one object.
    static GarageShopEmployeeCommissionReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
