#pragma once
// Reply of logging out.

#include "app/models/json/record.h"

// The account after logout; its token is held as any value.
struct LogoutUser {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> email;
    bx::json::AnyValue emailVerifiedAt;
    std::optional<QString> phoneno;
    std::optional<QString> countryCode;
    std::optional<QString> smsCode;
    std::optional<QString> smsCodeDateTime;
    std::optional<qint64> registerStatus;
    bx::json::AnyValue platform;
    std::optional<QString> device;
    std::optional<QString> androidVersion;
    std::optional<QString> deviceName;
    std::optional<QString> appVersion;
    std::optional<qint64> verifySms;
    bx::json::AnyValue userToken;
    std::optional<qint64> verifyEmail;
    std::optional<QString> verifyEmailAt;
    std::optional<QString> emailCode;
    std::optional<QString> emailCodeDateTime;
    std::optional<QString> signupDate;
    std::optional<qint64> categoryId;
    std::optional<qint64> subCategoryId;
    std::optional<qint64> isBlock;
    bx::json::AnyValue blockDate;
    bx::json::AnyValue deletedBy;
    bx::json::AnyValue deletedById;
    bx::json::AnyValue deletedDevice;
    bx::json::AnyValue deletedDate;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static LogoutUser fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `logout`.
struct LogoutEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<LogoutUser> user;

    static LogoutEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
