#pragma once
// Reply of `site_settings`: the server's site-wide settings, of which the application reads the
// maintenance switches and the salesmen's demo job-card cap.

#include "app/models/json/record.h"

// The settings the application reads; the reply's other keys are ignored.
struct SiteSettingsSiteSettings {
    std::optional<qint64> maxEmployeeJobSheetCreate; // 0 or absent: no cap
    std::optional<QString> appAndroidMaintenance;
    std::optional<QString> appIosMaintenance;
    std::optional<QString> webMaintenance; // the desktop switch

    static SiteSettingsSiteSettings fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `site_settings`.
struct SiteSettingsEntity {
    std::optional<qint64> status;
    std::optional<SiteSettingsSiteSettings> siteSettings;
    std::optional<QString> message;

    static SiteSettingsEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
