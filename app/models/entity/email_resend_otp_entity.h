#pragma once
// Reply of sending the e-mail one-time password again.

#include "app/models/json/record.h"

// The account; `email_code` is an integer here.
struct EmailResendOtpUser {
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
    std::optional<QString> userToken;
    std::optional<qint64> verifyEmail;
    bx::json::AnyValue verifyEmailAt;
    std::optional<qint64> emailCode;
    std::optional<QString> emailCodeDateTime;
    std::optional<QString> signupDate;
    std::optional<qint64> isBlock;
    bx::json::AnyValue blockDate;
    bx::json::AnyValue deletedBy;
    bx::json::AnyValue deletedById;
    bx::json::AnyValue deletedDevice;
    bx::json::AnyValue deletedDate;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static EmailResendOtpUser fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `step2_resendotp`.
struct EmailResendOtpEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<EmailResendOtpUser> user;

    static EmailResendOtpEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
