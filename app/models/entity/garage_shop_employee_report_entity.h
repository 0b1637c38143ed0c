/*
 * Defines the job-card interface that both reports implement and the record tree of the delivery
 * report. The entity's fromJson builds the page from the top down: report totals first in the
 * structure, then a list of cards, each owning its nested records by value. Code common to the
 * reports works through ReportJobCardAccess, whose getters and setters act directly on the card's
 * own members, so a change made that way is seen by toJson as well. The nested records come before
 * the card because std::optional needs the complete type of what it holds.
 */
#pragma once
// Reply of `garage_shop_employee_delivery_report` and `customer_garage_delivery_report`: one
// page of delivered job cards with the report's totals. Every amount is a decimal.

#include "app/models/json/record.h"

// What code that handles the job cards of either report reaches by name: typed, so a value of
// another kind does not compile, and nothing computed.
class ReportJobCardAccess {
public:
    // Virtual so that deleting a card through a pointer to this interface also destroys the card's
    // texts and lists; without it that would be undefined behaviour.
    virtual ~ReportJobCardAccess() = default;
    // The bill amount has a getter but no setter, so code that works through the interface cannot
    // alter the money on a card.
    virtual std::optional<double> getBillAmount() const = 0;
    virtual std::optional<QString> getStatus() const = 0;
    // Takes the value by copy so that an implementation can move it into place; a caller that no
    // longer needs its text can pass it with std::move.
    virtual void setStatus(std::optional<QString> value) = 0;
    virtual std::optional<QString> getReminderStatus() const = 0;
    virtual void setReminderStatus(std::optional<QString> value) = 0;

protected:
    // Needed because declaring the copy constructor below stops the compiler from supplying a
    // default one, and the cards have to be constructible empty.
    ReportJobCardAccess() = default;
    // Protected, so a card itself can be copied, as QList requires, but not through the interface
    // type. The base has no move constructor of its own: moving a card copies this data-free part
    // and still moves the card's members.
    ReportJobCardAccess(const ReportJobCardAccess&) = default;
    // Protected against slicing: assigning through two interface references would copy none of the
    // card's members, and this makes such an assignment fail to compile in outside code.
    ReportJobCardAccess& operator=(const ReportJobCardAccess&) = default;
};

// An image of the business. Its status is a text, unlike the numeric status of the catalogue
// product.
struct GarageShopEmployeeReportDataProfileInfoImages {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static GarageShopEmployeeReportDataProfileInfoImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A partner of the business, with the country code held apart from the number; join the two to get
// a full number, and allow for either being absent.
struct GarageShopEmployeeReportDataProfileInfoPartners {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;

    static GarageShopEmployeeReportDataProfileInfoPartners fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The business; each phone number pairs with the country code before it.
struct GarageShopEmployeeReportDataProfileInfo {
    std::optional<qint64> id;
    std::optional<QString> businessName;
    std::optional<QString> businessCountrycode;
    // The kind of value is open here and for the other numbers, the email and the address, while
    // the country codes are plain texts. Code that joins the pair has to treat its two halves
    // differently.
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
    // Holds a list only when the optional is set, so images->size() on an unset optional is
    // undefined behaviour; value_or({}) gives an empty list to loop over.
    std::optional<QList<GarageShopEmployeeReportDataProfileInfoImages>> images;
    std::optional<QList<GarageShopEmployeeReportDataProfileInfoPartners>> partners;

    static GarageShopEmployeeReportDataProfileInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The vehicle of the job card. Numbers such as fuelType sit beside their names such as
// fuelTypeName; show the name, but compare by number, as the name is free text.
struct GarageShopEmployeeReportDataVehicleInfo {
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

    static GarageShopEmployeeReportDataVehicleInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One employee assigned to the card. Both amounts belong to this employee's entry and are separate
// from the amounts on the card itself.
struct GarageShopEmployeeReportDataAssigneemployee {
    std::optional<qint64> employeeId;
    std::optional<QString> employeeName;
    std::optional<double> commission;
    std::optional<double> billAmount;

    static GarageShopEmployeeReportDataAssigneemployee fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The customer of the card. The commission report uses this same type through an alias, so a
// change to a member or to how it is read affects both reports.
struct GarageShopEmployeeReportDataShopcustomer {
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;

    static GarageShopEmployeeReportDataShopcustomer fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// An image of the catalogue product: an id and an address, with no status to filter on.
struct GarageShopEmployeeReportDataShopproductProductImage {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;

    static GarageShopEmployeeReportDataShopproductProductImage fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One specification line of the product. Both parts are optional texts, so a line may have a key
// without a description or the reverse.
struct GarageShopEmployeeReportDataShopproductProductSpecification {
    std::optional<qint64> id;
    std::optional<QString> key;
    std::optional<QString> specifications;

    static GarageShopEmployeeReportDataShopproductProductSpecification fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The catalogue product of the job card; its prices and stock stay the texts the server sent.
struct GarageShopEmployeeReportDataShopproduct {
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
    std::optional<QString> mrp;
    std::optional<QString> sellingPrice;
    // A text like the prices, so test it by converting: "0" is a non-empty text, and a check for
    // emptiness would take it for stock.
    std::optional<QString> stockQuantity;
    std::optional<QString> unitOfMeasure;
    std::optional<qint64> status;
    std::optional<QString> categoryName;
    std::optional<QString> typeName;
    std::optional<QString> fuelTypeName;
    std::optional<QString> gearTypeName;
    std::optional<QList<GarageShopEmployeeReportDataShopproductProductImage>> productImage;
    std::optional<QList<GarageShopEmployeeReportDataShopproductProductSpecification>> productSpecification;

    static GarageShopEmployeeReportDataShopproduct fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One employee's commission on one service line; serviceId repeats the line's number, so an entry
// can be matched to its line even after it is taken out of the list.
struct GarageShopEmployeeReportDataJobsheetServiceEmployeeCommission {
    std::optional<qint64> employeeId;
    std::optional<QString> employeeName;
    std::optional<qint64> serviceId;
    std::optional<double> commission;
    std::optional<qint64> isCheck;
    // Three states: empty, false and true. Use value_or(false) to treat an absent flag as not
    // disabled; testing the optional alone would take a held false for true.
    std::optional<bool> isCheckDisabled;

    static GarageShopEmployeeReportDataJobsheetServiceEmployeeCommission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One employee's commission on one product line, the same shape as for a service except for
// productId.
struct GarageShopEmployeeReportDataJobsheetProductEmployeeCommission {
    std::optional<qint64> employeeId;
    std::optional<QString> employeeName;
    std::optional<qint64> productId;
    std::optional<double> commission;
    std::optional<qint64> isCheck;
    std::optional<bool> isCheckDisabled;

    static GarageShopEmployeeReportDataJobsheetProductEmployeeCommission fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A service line; a line without a readable price holds 0.
struct GarageShopEmployeeReportDataJobsheetService {
    std::optional<qint64> serviceId;
    std::optional<QString> serviceName;
    // Since 0 also stands for an unreadable price, a 0 here does not prove that the service was
    // free. The commission report's line keeps that case empty, so shared code must handle both
    // forms.
    std::optional<double> price;
    std::optional<QList<GarageShopEmployeeReportDataJobsheetServiceEmployeeCommission>> employeeCommission;

    static GarageShopEmployeeReportDataJobsheetService fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A product line of the card. Its quantity is open in kind, so work out a line total only after
// turning it into a number: a price of 250 and a quantity of 2 give 500.
struct GarageShopEmployeeReportDataJobsheetProduct {
    std::optional<qint64> productId;
    std::optional<QString> name;
    std::optional<double> price;
    bx::json::AnyValue quantity;
    std::optional<QList<GarageShopEmployeeReportDataJobsheetProductEmployeeCommission>> employeeCommission;

    static GarageShopEmployeeReportDataJobsheetProduct fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A complaint on the card. isCheck is a whole number and isDisabled a bool, so the two flags are
// tested differently.
struct GarageShopEmployeeReportDataJobsheetComplaints {
    std::optional<qint64> id;
    std::optional<qint64> complaintId;
    std::optional<QString> complaintName;
    std::optional<bool> isDisabled;
    std::optional<qint64> isCheck;

    static GarageShopEmployeeReportDataJobsheetComplaints fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// An image attached to the card. Unlike an image of the business it also carries createdAt, as
// text.
struct GarageShopEmployeeReportDataJobsheetImages {
    std::optional<qint64> id;
    std::optional<QString> status;
    std::optional<QString> imageUrl;
    std::optional<QString> createdAt;

    static GarageShopEmployeeReportDataJobsheetImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// An advance, a received payment and a discount entry have one shape.
struct GarageShopEmployeeReportDataJobsheetAdvancePayments {
    // As the three payment lists share this type, an entry does not say which list it came from;
    // keep the lists apart, or record the source, when merging them.
    std::optional<qint64> id;
    std::optional<QString> paymentType;
    std::optional<QString> paymentBy;
    std::optional<double> paymentAmount;
    bx::json::AnyValue paymentNote;
    std::optional<QString> paymentDate;

    static GarageShopEmployeeReportDataJobsheetAdvancePayments fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
using GarageShopEmployeeReportDataJobsheetReceivedPayments = GarageShopEmployeeReportDataJobsheetAdvancePayments;
using GarageShopEmployeeReportDataJobsheetDiscountPayments = GarageShopEmployeeReportDataJobsheetAdvancePayments;

// One delivered job card (59 keys).
struct GarageShopEmployeeReportData : ReportJobCardAccess {
    // The interface base makes this a non-aggregate, so it is built empty and filled member by
    // member or by fromJson.
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    // This, productId and garageEmployeeId are open in kind, unlike the qint64 customerId, so
    // convert them before comparing with a number.
    bx::json::AnyValue serviceId;
    bx::json::AnyValue productId;
    std::optional<qint64> customerId;
    bx::json::AnyValue garageEmployeeId;
    std::optional<QString> invoiceNumber;
    std::optional<QString> estimateNumber;
    std::optional<QString> jobCardNumber;
    // The text that getStatus and setStatus work on; reminderStatus and userStatus are separate
    // members that a change here does not touch.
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
    // Held by value, so every card carries its own copy of the business even when a page of cards
    // belongs to one business; editing one card's copy leaves the rest alone.
    std::optional<GarageShopEmployeeReportDataProfileInfo> profileInfo;
    std::optional<GarageShopEmployeeReportDataVehicleInfo> vehicleInfo;
    bx::json::AnyValue serviceName;
    std::optional<QList<GarageShopEmployeeReportDataAssigneemployee>> assigneemployee;
    std::optional<GarageShopEmployeeReportDataShopcustomer> shopcustomer;
    std::optional<GarageShopEmployeeReportDataShopproduct> shopproduct;
    std::optional<QString> timeAgo;
    std::optional<QString> createdDate;
    std::optional<qint64> nextReminderKm;
    std::optional<QString> reminderMonth;
    std::optional<QString> nextReminderDate;
    std::optional<QString> daysUntilReminder;
    // Service lines and product lines are two lists of different types, so a walk over all lines
    // of a card needs two loops.
    std::optional<QList<GarageShopEmployeeReportDataJobsheetService>> jobsheetService;
    std::optional<QList<GarageShopEmployeeReportDataJobsheetProduct>> jobsheetProduct;
    std::optional<QList<GarageShopEmployeeReportDataJobsheetComplaints>> jobsheetComplaint;
    std::optional<QList<GarageShopEmployeeReportDataJobsheetImages>> jobsheetImage;
    std::optional<QList<GarageShopEmployeeReportDataJobsheetAdvancePayments>> jobsheetAdvancePayments;
    std::optional<QList<GarageShopEmployeeReportDataJobsheetReceivedPayments>> jobsheetReceivedPayments;
    std::optional<QList<GarageShopEmployeeReportDataJobsheetDiscountPayments>> jobsheetDiscountPayments;
    std::optional<QString> invoiceUrl;
    std::optional<QString> invoiceDownloadUrl;
    std::optional<QString> jobsheetPrintUrl;
    std::optional<QString> jobsheetPrintDownloadUrl;
    // No member here is derived from another, so the due amount is the one received and does not
    // follow later edits to the payment lists. Doubles also round: 0.1 + 0.2 is not exactly 0.3,
    // so compare amounts with a tolerance.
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
    // A text although it is about days, so parse it, and allow for failure, before counting with
    // it.
    std::optional<QString> paymentDueDays;
    std::optional<QString> qrUrl;

    static GarageShopEmployeeReportData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // Returns a copy of the optional, so a caller that changes the result does not change the
    // card.
    std::optional<double> getBillAmount() const override { return billAmount; }
    std::optional<QString> getStatus() const override { return status; }
    // Moves the parameter, which is already the method's own copy, so the caller's text is
    // untouched unless it was moved in. An empty optional clears the status.
    void setStatus(std::optional<QString> value) override { status = std::move(value); }
    std::optional<QString> getReminderStatus() const override { return reminderStatus; }
    void setReminderStatus(std::optional<QString> value) override { reminderStatus = std::move(value); }
};

// The whole reply: the report's totals and one page of cards.
struct GarageShopEmployeeReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    // Tells how far paging can go; data holds a single page, so its size is not the number of
    // cards in the report.
    std::optional<qint64> totalPage;
    std::optional<double> totalEarning;
    std::optional<double> dueAmount;
    std::optional<qint64> totalDeleverCount;
    std::optional<double> totalCommission;
    // A decimal for the report as a whole. The commission report has a member of this name on each
    // card, and there it is a text.
    std::optional<double> totalServiceCommission;
    std::optional<double> totalProductCommission;
    // Through these cards the interface setters change the page in place when a card is reached by
    // a non-const reference; that access may first detach a QList that is shared with a copy.
    std::optional<QList<GarageShopEmployeeReportData>> data;

    // Reads a parsed element that must stay valid for the call: the parser that produced it has to
    // be alive and must not have started on another document.
    static GarageShopEmployeeReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
