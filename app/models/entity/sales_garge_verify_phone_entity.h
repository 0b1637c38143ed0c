#pragma once
// Reply of `verify_phone` when a salesman confirms a business owner's mobile number.

#include "app/models/json/record.h"

struct SalesGargeVerifyPhoneEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    bx::json::AnyValue emailVerifyed;
    std::optional<qint64> registerStep;
    std::optional<qint64> userId;

    static SalesGargeVerifyPhoneEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
