#pragma once
// Replies of asking for the mobile one-time password, and of asking for it again.

#include "app/models/json/record.h"

// Reply of `step1`: the password was sent for the account `user_id`.
struct LoginEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> userId;

    static LoginEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `step1_resendotp`.
struct ResendMobileOtpEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> userId;

    static ResendMobileOtpEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
