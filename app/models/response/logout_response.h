#pragma once
// Reply of "logout_device": whether the server ended the other device's session.

#include "app/models/json/record.h"

// Read strictly: `status` only as a whole JSON number, `message` only as a JSON text; both
// hold their default (0, "") when absent or null, so neither is ever empty after fromJson.
struct LogoutResponse {
    std::optional<qint64> status;
    std::optional<QString> message;

    static LogoutResponse fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool succeeded() const { return status == 1; }
};
