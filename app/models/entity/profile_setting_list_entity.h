#pragma once
// Reply of `profile_setting_list`: the business's import switches and reminder defaults.

#include "app/models/json/record.h"

// The settings. Numbers may arrive as texts and switches as texts or numbers; the switches
// and the texts are never empty.
struct ProfileSettingListProfileSetting {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    std::optional<qint64> reminderMonthId;
    std::optional<qint64> reminderKm;
    std::optional<qint64> daysReminder;
    std::optional<bool> isCustomerImport;
    std::optional<bool> isVehicleImport;
    std::optional<bool> isComplaintImport;
    std::optional<bool> isServiceImport;
    std::optional<bool> isProductImport;
    std::optional<QString> customerImportOnAt;
    std::optional<QString> vehicleImportOnAt;
    std::optional<QString> complaintImportOnAt;
    std::optional<QString> serviceImportOnAt;
    std::optional<QString> productImportOnAt;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static ProfileSettingListProfileSetting fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `profile_setting_list`. The settings sit under `data` or at the top, under
// `profile_setting` or flat; `toJson` always writes them under `profile_setting`.
struct ProfileSettingListEntity {
    std::optional<qint64> status;
    std::optional<ProfileSettingListProfileSetting> profileSetting;
    std::optional<QString> message;

    static ProfileSettingListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
