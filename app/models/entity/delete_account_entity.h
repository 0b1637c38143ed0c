#pragma once
// Reply of `deletemyaccount`. It carries no `status`: the account went when `success` is true.

#include "app/models/json/record.h"

// `success` must be a JSON flag (1 or "true" fail the whole reply); `message` is any value's
// text form.
struct DeleteAccountEntity {
    std::optional<bool> success;
    std::optional<QString> message;

    static DeleteAccountEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool succeeded() const { return success == true; }
};
