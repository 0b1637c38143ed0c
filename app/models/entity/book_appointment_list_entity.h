#pragma once
// Replies of `customer_garage_book_appointment_list` and `garage_shop_book_appointment_list`:
// appointments with their customer, business and the customer's draft job card.

#include "app/models/json/record.h"

// The draft job card a customer attaches; its complaints, services and images stay as sent.
struct BookAppointmentListAppointmentListsDraftJobSheet {
    std::optional<qint64> id;
    std::optional<QString> vehicleNumber;
    std::optional<QString> vehicleName;
    std::optional<QString> companyBrand;
    std::optional<QString> vehicleVariant;
    bx::json::AnyValue vehicleType;
    std::optional<QString> vehicleCategory;
    bx::json::AnyValue vehicleColor;
    bx::json::AnyValue numberPlateColor;
    std::optional<QString> fuelType;
    std::optional<QString> gearType;
    bx::json::AnyValue modelYear;
    bx::json::AnyValue chassisNo;
    bx::json::AnyValue engineNo;
    bx::json::AnyValue reminderKmId;
    bx::json::AnyValue reminderMonthId;
    bx::json::AnyValue reminderKmName;
    bx::json::AnyValue reminderMonthName;
    std::optional<QList<bx::json::AnyValue>> draftJobsheetComplaint;
    std::optional<QList<bx::json::AnyValue>> draftJobsheetServices;
    std::optional<QList<bx::json::AnyValue>> draftJobsheetImage;

    static BookAppointmentListAppointmentListsDraftJobSheet fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct BookAppointmentListAppointmentListsGarageInfoImages {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static BookAppointmentListAppointmentListsGarageInfoImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The business booked; its `location` is read as text, unlike the customer's.
struct BookAppointmentListAppointmentListsGarageInfo {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> location;
    bx::json::AnyValue address;
    std::optional<QString> businessName;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QList<BookAppointmentListAppointmentListsGarageInfoImages>> images;

    static BookAppointmentListAppointmentListsGarageInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct BookAppointmentListAppointmentListsCustomerInfo {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> email;
    std::optional<QString> phone;
    bx::json::AnyValue location;
    bx::json::AnyValue address;
    bx::json::AnyValue profileImageUrl;

    static BookAppointmentListAppointmentListsCustomerInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One appointment; the draft comes under `draft_Job_Sheet`, letter case included.
struct BookAppointmentListAppointmentLists {
    std::optional<qint64> id;
    std::optional<qint64> customerId;
    std::optional<qint64> draftJobsheetId;
    std::optional<qint64> garageId;
    std::optional<QString> status;
    std::optional<QString> timeAgo;
    std::optional<BookAppointmentListAppointmentListsCustomerInfo> customerInfo;
    std::optional<BookAppointmentListAppointmentListsGarageInfo> garageInfo;
    std::optional<BookAppointmentListAppointmentListsDraftJobSheet> draftJobSheet;

    static BookAppointmentListAppointmentLists fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The reply carries no page count; callers that page read it from the raw reply.
struct BookAppointmentListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<BookAppointmentListAppointmentLists>> appointmentLists;

    static BookAppointmentListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
