#pragma once
// Reply of saving the business category, the last registration step.

#include "app/models/json/record.h"

// The account; `category_id` and `sub_category_id` are texts here.
struct CategorySaveUser {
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
    std::optional<QString> categoryId;
    std::optional<QString> subCategoryId;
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

    static CategorySaveUser fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `step3`; `login_type` is the role the server chose from the category.
struct CategorySaveEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> registerStep;
    std::optional<QString> loginType;
    std::optional<CategorySaveUser> user;

    static CategorySaveEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
