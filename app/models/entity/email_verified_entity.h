#pragma once
// Reply of checking the e-mail one-time password.

#include "app/models/json/record.h"

// The account with its own key order; the token comes from `userToken`, else `user_token`,
// and `bussiness_profile` is held undecoded.
struct EmailVerifiedUser {
    std::optional<qint64> id;
    bx::json::AnyValue bussinessProfileId;
    bx::json::AnyValue mainBranch;
    std::optional<QString> userToken;
    std::optional<QString> fcmToken;
    std::optional<QString> code;
    bx::json::AnyValue referralCode;
    std::optional<qint64> useReferralCode;
    std::optional<qint64> useReferralPoints;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> smsCode;
    std::optional<QString> smsCodeDateTime;
    std::optional<QString> email;
    std::optional<QString> emailCode;
    std::optional<QString> emailCodeDateTime;
    std::optional<qint64> verifySms;
    std::optional<qint64> verifyEmail;
    std::optional<QString> verifyEmailAt;
    std::optional<QString> signupDate;
    std::optional<qint64> isBlock;
    bx::json::AnyValue blockDate;
    bx::json::AnyValue rememberToken;
    std::optional<qint64> registerStatus;
    bx::json::AnyValue phoneNoVerifyBy;
    bx::json::AnyValue verifyEmailBy;
    bx::json::AnyValue categoryVerifiedBy;
    bx::json::AnyValue categoryVerifiedAt;
    bx::json::AnyValue addBy;
    bx::json::AnyValue salesmanId;
    std::optional<QString> platform;
    std::optional<QString> appVersion;
    std::optional<QString> device;
    std::optional<QString> deviceName;
    std::optional<QString> androidVersion;
    bx::json::AnyValue createdBy;
    bx::json::AnyValue updatedBy;
    bx::json::AnyValue deletedBy;
    bx::json::AnyValue deletedById;
    bx::json::AnyValue deletedDevice;
    bx::json::AnyValue deletedDate;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;
    bx::json::AnyValue bussinessProfile;

    static EmailVerifiedUser fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `verifyemail`; `register_step` 2 means the category step comes next.
struct EmailVerifiedEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> registerStep;
    std::optional<QString> loginType;
    std::optional<EmailVerifiedUser> user;

    static EmailVerifiedEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
