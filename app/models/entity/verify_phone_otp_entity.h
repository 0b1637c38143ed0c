#pragma once
// Reply of checking the mobile one-time password: the signed-in account with its session token.

#include "app/models/json/record.h"

// The signed-in account; the token comes from `userToken`, else `user_token`, and is
// written back as `userToken`.
struct VerifyPhoneOtpUserData {
    std::optional<qint64> id;
    bx::json::AnyValue garageUserId;
    std::optional<QString> username;
    std::optional<QString> email;
    bx::json::AnyValue emailVerifiedAt;
    std::optional<QString> phoneno;
    std::optional<QString> countryCode;
    std::optional<QString> smsCode;
    std::optional<QString> smsCodeDateTime;
    std::optional<qint64> registerStatus;
    std::optional<QString> platform;
    std::optional<QString> device;
    std::optional<QString> androidVersion;
    std::optional<QString> deviceName;
    std::optional<QString> appVersion;
    std::optional<qint64> verifySms;
    std::optional<QString> userToken;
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
    bx::json::AnyValue createdBy;
    bx::json::AnyValue registerBy;
    bx::json::AnyValue phoneNoVerifyBy;
    bx::json::AnyValue verifyEmailBy;
    bx::json::AnyValue categoryVerifiedBy;
    std::optional<QString> employeeStatus;
    bx::json::AnyValue jobTitleId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static VerifyPhoneOtpUserData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `verifyphone`.
struct VerifyPhoneOtpEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> emailVerifyed;
    std::optional<qint64> registerStep;
    std::optional<QString> loginType;
    std::optional<VerifyPhoneOtpUserData> userData;

    static VerifyPhoneOtpEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
