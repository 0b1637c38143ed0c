/*
 * Holds the reply as a tree of value structs: the entity wraps the user, who carries one block of
 * personal data and one of business data, each with its own lists. Reading enters at
 * GetAllProfileEntity::fromJson() and writing at its toJson(), and each nested struct offers the
 * same pair for its own part. Fields with a fixed type are std::optional, while AnyValue fields
 * leave the kind of value open. The nested structs stand before the ones that hold them, because a
 * std::optional member needs a complete type.
 */
#pragma once
// Reply of `getprofile`: the signed-in user with the business profile they work in.

#include "app/models/json/record.h"

// A photo of the business.
struct GetAllProfileProfileBussinessProfileDataBusinessImages {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    // A simdjson element is a view into its parser's document, so that document must still be
    // alive during the call.
    static GetAllProfileProfileBussinessProfileDataBusinessImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A service the business offers.
struct GetAllProfileProfileBussinessProfileDataBusinessServices {
    std::optional<qint64> id;
    // Text, while the record's own id is an integer; convert it before comparing it with a numeric
    // id.
    std::optional<QString> serviceId;
    std::optional<QString> serviceName;

    static GetAllProfileProfileBussinessProfileDataBusinessServices fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The business profile. Each phone number is read from `business_phone` (2, 3), else from
// `business_phoneno` (2, 3), and written back under `business_phoneno` (2, 3) only.
struct GetAllProfileProfileBussinessProfileData {
    std::optional<qint64> id;
    bx::json::AnyValue mainBranchId;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    std::optional<qint64> subCategoryId;
    std::optional<QString> subCategoryName;
    std::optional<QString> businessName;
    std::optional<QString> slug;
    bx::json::AnyValue gstNumber;
    bx::json::AnyValue panNumber;
    bx::json::AnyValue lightBillNumber;
    bx::json::AnyValue businessAddress;
    std::optional<QString> businessLocation;
    bx::json::AnyValue businessArea;
    std::optional<QString> businessCity;
    std::optional<QString> businessState;
    std::optional<QString> businessCountry;
    std::optional<QString> businessLatitude;
    std::optional<QString> businessLongitude;
    std::optional<QString> businessCountrycode;
    // The phone numbers are text in this struct but AnyValue in
    // GetAllProfileProfileOtherProfileData, so code that serves both must convert each in its own
    // way.
    std::optional<QString> businessPhoneno;
    std::optional<QString> businessCountrycode2;
    std::optional<QString> businessPhoneno2;
    std::optional<QString> businessCountrycode3;
    std::optional<QString> businessPhoneno3;
    bx::json::AnyValue businessEmail;
    bx::json::AnyValue website;
    bx::json::AnyValue aboutBusiness;
    bx::json::AnyValue gstVerificationStatus;
    // Unset and empty are two states here, so test the optional before iterating over the list.
    std::optional<QList<GetAllProfileProfileBussinessProfileDataBusinessImages>> businessImages;
    std::optional<QList<GetAllProfileProfileBussinessProfileDataBusinessServices>> businessServices;

    static GetAllProfileProfileBussinessProfileData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The user's photo or a document.
struct GetAllProfileProfileOtherProfileDataUserImages {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static GetAllProfileProfileOtherProfileDataUserImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Personal and role data, kept as the server sends it. The phone numbers follow the
// business profile's fallback keys.
struct GetAllProfileProfileOtherProfileData {
    std::optional<qint64> id;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    bx::json::AnyValue jobTitleId;
    bx::json::AnyValue jobTitleName;
    bx::json::AnyValue address;
    bx::json::AnyValue location;
    bx::json::AnyValue city;
    bx::json::AnyValue state;
    bx::json::AnyValue country;
    // An AnyValue, unlike the text businessLatitude of the business profile, so the two cannot be
    // assigned to each other without a conversion.
    bx::json::AnyValue latitude;
    bx::json::AnyValue longitude;
    bx::json::AnyValue aadharNumber;
    bx::json::AnyValue panNumber;
    bx::json::AnyValue lightBillNumber;
    bx::json::AnyValue drivingLicenceNumber;
    bx::json::AnyValue joiningDate;
    bx::json::AnyValue salary;
    bx::json::AnyValue commission;
    bx::json::AnyValue workExperience;
    bx::json::AnyValue companyName;
    bx::json::AnyValue workTypeId;
    bx::json::AnyValue workTypeName;
    bx::json::AnyValue businessCountrycode;
    bx::json::AnyValue businessPhoneno;
    bx::json::AnyValue businessCountrycode2;
    bx::json::AnyValue businessPhoneno2;
    bx::json::AnyValue businessCountrycode3;
    bx::json::AnyValue businessPhoneno3;
    bx::json::AnyValue gstNumber;
    bx::json::AnyValue commissionYesNo;
    bx::json::AnyValue anniversaryDate;
    bx::json::AnyValue birthdayDate;
    bx::json::AnyValue pinCode;
    bx::json::AnyValue customerGradeId;
    bx::json::AnyValue customerGradeName;
    std::optional<QList<GetAllProfileProfileOtherProfileDataUserImages>> userImages;

    static GetAllProfileProfileOtherProfileData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The signed-in user.
struct GetAllProfileProfile {
    std::optional<qint64> id;
    std::optional<qint64> bussinessProfileId;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;
    // An integer inside an optional, not a bool: `if (verifySms)` asks whether a value is present
    // and is true even for a stored 0. Compare the value itself, for example verifySms.value_or(0)
    // == 1. The same holds for the integer fields below.
    std::optional<qint64> verifySms;
    std::optional<qint64> verifyEmail;
    std::optional<qint64> registerStatus;
    std::optional<qint64> useReferralPoints;
    std::optional<QString> referralLink;
    std::optional<qint64> referralPoints;
    // The two data blocks are optional independently of each other, so the presence of one says
    // nothing about the other.
    std::optional<GetAllProfileProfileOtherProfileData> otherProfileData;
    std::optional<GetAllProfileProfileBussinessProfileData> bussinessProfileData;

    static GetAllProfileProfile fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `getprofile`.
struct GetAllProfileEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    // Reach nested data step by step, from profile to bussinessProfileData to a list such as
    // businessImages, testing each optional on the way; dereferencing an unset std::optional is
    // undefined behaviour.
    std::optional<GetAllProfileProfile> profile;

    static GetAllProfileEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
