#pragma once
// Reply of "login_multiple_device_list": the sessions the account has open, one per device.

#include "app/models/json/record.h"

// One session. Read strictly (whole numbers, JSON texts), with defaults for absent keys.
struct LoginDevice {
    std::optional<qint64> id;         // the session; sent back as `session_id`
    std::optional<qint64> userId;
    std::optional<QString> deviceName;
    std::optional<QString> lastActive; // shown as sent
    // The device identity the session was opened with (the `x-device-id` header), when the
    // server reports it; written back only when present.
    std::optional<QString> deviceId;

    static LoginDevice fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct LoginDeviceListResponse {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<LoginDevice>> data; // an empty list when absent or null

    static LoginDeviceListResponse fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
