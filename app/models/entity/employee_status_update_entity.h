#pragma once
// Reply of activating or deactivating an employee (`employee_status_update`).

#include "app/models/json/record.h"

// The changed employee's user account. That account's session token and one-time codes
// (`userToken`, `sms_code`, `email_code`) are another user's secrets: they are checked like
// text but neither kept nor written back.
struct EmployeeStatusUpdateEmployee {
    std::optional<qint64> id;
    std::optional<qint64> garageUserId;
    std::optional<QString> username;
    std::optional<QString> email;
    bx::json::AnyValue emailVerifiedAt;
    std::optional<QString> phoneno;
    std::optional<QString> countryCode;
    std::optional<QString> smsCodeDateTime;
    std::optional<qint64> registerStatus;
    bx::json::AnyValue platform;
    std::optional<QString> device;
    std::optional<QString> androidVersion;
    std::optional<QString> deviceName;
    std::optional<QString> appVersion;
    std::optional<qint64> verifySms;
    std::optional<qint64> verifyEmail;
    std::optional<QString> verifyEmailAt;
    std::optional<QString> emailCodeDateTime;
    std::optional<QString> signupDate;
    bx::json::AnyValue categoryId;
    bx::json::AnyValue subCategoryId;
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
    std::optional<qint64> jobTitleId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static EmployeeStatusUpdateEmployee fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct EmployeeStatusUpdateEntity {
    std::optional<QString> message;
    std::optional<qint64> status;
    std::optional<EmployeeStatusUpdateEmployee> employee;

    static EmployeeStatusUpdateEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
