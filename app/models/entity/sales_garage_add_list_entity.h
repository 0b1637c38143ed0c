#pragma once
// One garage or shop as the salesmen's lists, the customer app and the garage directory show it,
// and the list reply that carries it (`garage_shop_add_list`, `garage_shop_nearby_list`,
// `garage_shop_with_out_otp_list`, `garage_shop_follow_up_list`, `user_garage_list`,
// `customer_favourite_garage_list`). The record never interprets a value: "1", "false" and the
// like are read by the screens.

#include "app/models/json/record.h"

struct SalesGarageAddListGarageLastFollowup {
    std::optional<QString> assignedEmployee;
    bx::json::AnyValue lastVisitDate;
    bx::json::AnyValue followUpDate;
    std::optional<QString> remark;
    std::optional<QString> callStatus;
    bx::json::AnyValue daysSinceLastVisit;

    static SalesGarageAddListGarageLastFollowup fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SalesGarageAddListGarageBusinessImage {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static SalesGarageAddListGarageBusinessImage fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SalesGarageAddListGarageBusinessService {
    std::optional<qint64> id;
    std::optional<QString> serviceId;
    std::optional<QString> serviceName;

    static SalesGarageAddListGarageBusinessService fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// An owner or partner; `name`, `country_code`, `phone` and `mobile` stand in for the first-choice
// keys, which are the ones written back.
struct SalesGarageAddListGaragePartner {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;
    bx::json::AnyValue address;
    bx::json::AnyValue location;
    bx::json::AnyValue city;
    bx::json::AnyValue state;
    bx::json::AnyValue country;
    bx::json::AnyValue aadharNumber;
    bx::json::AnyValue panNumber;
    bx::json::AnyValue lightBillNumber;
    bx::json::AnyValue drivingLicenceNumber;
    std::optional<QList<bx::json::AnyValue>> userImages;

    static SalesGarageAddListGaragePartner fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The fields of a business, shared by the list record and the saved-profile record, which
// differ in their partners and their last follow-up.
template <class Partner, class LastFollowup>
struct SalesGarageFields {
    std::optional<qint64> id;
    bx::json::AnyValue mainBranchId;
    std::optional<qint64> categoryId;
    std::optional<qint64> subCategoryId;
    std::optional<QString> businessName;
    bx::json::AnyValue gstNumber;
    bx::json::AnyValue panNumber;
    bx::json::AnyValue lightBillNumber;
    bx::json::AnyValue businessAddress;
    std::optional<QString> businessLocation;
    std::optional<QString> businessCity;
    std::optional<QString> businessState;
    std::optional<QString> businessCountry;
    std::optional<QString> businessLatitude;
    std::optional<QString> businessLongitude;
    std::optional<QString> businessCountrycode;
    bx::json::AnyValue businessPhoneno;
    std::optional<QString> businessCountrycode2;
    bx::json::AnyValue businessPhoneno2;
    std::optional<QString> businessCountrycode3;
    bx::json::AnyValue businessPhoneno3;
    bx::json::AnyValue businessEmail;
    bx::json::AnyValue website;
    bx::json::AnyValue aboutBusiness;
    bx::json::AnyValue gstVerificationStatus;
    bx::json::AnyValue salesmanId;
    std::optional<double> distance;
    std::optional<QList<Partner>> partner;
    std::optional<QString> categoryName;
    std::optional<QString> subCategoryName;
    std::optional<QList<SalesGarageAddListGarageBusinessService>> businessService;
    std::optional<QList<SalesGarageAddListGarageBusinessImage>> businessImage;
    std::optional<QString> distanceKm;
    std::optional<QString> vehicleRepairCount;
    std::optional<QString> timeAgo;
    std::optional<QString> isFavourite;
    std::optional<QString> reviewAddByCheck;
    std::optional<QList<bx::json::AnyValue>> garageReviews;
    std::optional<QString> accessGarage;
    std::optional<QString> customerReviewAddCheck;
    std::optional<QString> bookAppointmentStatusCheck;
    LastFollowup lastFollowup;
};

struct SalesGarageAddListGarage
    : SalesGarageFields<SalesGarageAddListGaragePartner, std::optional<SalesGarageAddListGarageLastFollowup>> {
    static SalesGarageAddListGarage fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SalesGarageAddListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    std::optional<QList<SalesGarageAddListGarage>> garage;

    static SalesGarageAddListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
