#pragma once
// Reply of a reminder status change: the changed job card's header.

#include "app/models/json/record.h"

struct JobSheetRemiderStatusGarageJobsheet {
    std::optional<qint64> id;
    std::optional<qint64> userId;
    std::optional<qint64> vehicleId;
    bx::json::AnyValue countryCode;
    bx::json::AnyValue ownerMobileNumber;
    bx::json::AnyValue ownerName;
    bx::json::AnyValue ownerEmail;
    std::optional<QString> meterReading;
    bx::json::AnyValue serviceType;
    std::optional<qint64> reminderMonthId;
    std::optional<qint64> reminderKmId;
    std::optional<QString> status;
    std::optional<QString> jobcardDate;
    std::optional<QString> reminderStatus;
    std::optional<QString> appVersion;
    std::optional<QString> device;
    std::optional<QString> deviceName;
    std::optional<QString> androidVersion;
    bx::json::AnyValue createdBy;
    bx::json::AnyValue updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static JobSheetRemiderStatusGarageJobsheet fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct JobSheetRemiderStatusEntity {
    std::optional<QString> message;
    std::optional<qint64> status;
    std::optional<JobSheetRemiderStatusGarageJobsheet> garageJobsheet;

    static JobSheetRemiderStatusEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
