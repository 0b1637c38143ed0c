#pragma once
// Reply naming the signed-in user's role (also the reply of switching to the customer role).

#include "app/models/json/record.h"

// Reply of `user_login_type` and `switch_to_customer`; `status` may arrive as a digit text.
struct LoginTypeEntity {
    std::optional<QString> loginType;
    std::optional<QString> switchToCustomerBtnDisplay;
    std::optional<QString> previousType;
    std::optional<qint64> status;
    std::optional<QString> message;

    static LoginTypeEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
