#pragma once
// Reply of saving a job card (create, update, draft update): the saved job card's header.

#include "app/models/json/record.h"

struct AddJobSheetGarageJobsheet {
    std::optional<qint64> userId;
    std::optional<QString> vehicleId;
    std::optional<QString> countryCode;
    std::optional<QString> ownerMobileNumber;
    std::optional<QString> ownerName;
    std::optional<QString> ownerEmail;
    std::optional<QString> meterReading;
    std::optional<QString> serviceType;
    std::optional<QString> jobcardDate;
    std::optional<QString> appVersion;
    std::optional<QString> device;
    std::optional<QString> deviceName;
    std::optional<QString> androidVersion;
    std::optional<QString> updatedAt;
    std::optional<QString> createdAt;
    std::optional<qint64> id;

    static AddJobSheetGarageJobsheet fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct AddJobSheetEntity {
    std::optional<QString> message;
    std::optional<qint64> status;
    std::optional<AddJobSheetGarageJobsheet> garageJobsheet;

    static AddJobSheetEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
