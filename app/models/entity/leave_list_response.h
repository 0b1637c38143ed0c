#pragma once
// Reply of `leave_list`. Read strictly: a value of another JSON type than its field's fails
// the whole reply; only the any-value fields take whatever the server sends.

#include "app/models/json/record.h"

struct LeaveListDataUserInfoUserImages {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static LeaveListDataUserInfoUserImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The employee who asks for leave (the reply gives no id here).
struct LeaveListDataUserInfo {
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;
    bx::json::AnyValue gender;
    std::optional<QString> addBy;
    bx::json::AnyValue address;
    std::optional<QString> location;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> birthDate;
    bx::json::AnyValue anniversaryDate;
    std::optional<QList<LeaveListDataUserInfoUserImages>> userImages;

    static LeaveListDataUserInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct LeaveListDataProfileInfoImages {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static LeaveListDataProfileInfoImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct LeaveListDataProfileInfoPartners {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;

    static LeaveListDataProfileInfoPartners fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The business the request belongs to.
struct LeaveListDataProfileInfo {
    std::optional<qint64> id;
    std::optional<QString> businessName;
    std::optional<QString> businessCountrycode;
    std::optional<QString> businessPhoneno;
    std::optional<QString> businessCountrycode2;
    std::optional<QString> businessPhoneno2;
    std::optional<QString> businessCountrycode3;
    bx::json::AnyValue businessPhoneno3;
    std::optional<QString> businessEmail;
    std::optional<QString> location;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    std::optional<QList<LeaveListDataProfileInfoImages>> images;
    std::optional<QList<LeaveListDataProfileInfoPartners>> partners;

    static LeaveListDataProfileInfo fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One leave request; `status` is "Pending", "Approved" or "Rejected" in any case.
struct LeaveListData {
    std::optional<qint64> id;
    std::optional<qint64> userId;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<QString> status;
    std::optional<QString> reason;
    std::optional<qint64> profileId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;
    std::optional<LeaveListDataUserInfo> userInfo;
    std::optional<LeaveListDataProfileInfo> profileInfo;

    static LeaveListData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct LeaveListResponse {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<LeaveListData>> data;

    static LeaveListResponse fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
