#pragma once
// The reply of a group save or delete: success only for `status` the number 1 (the text "1" is a
// refusal whose message is shown).

#include "app/models/json/any_value.h"
#include "app/models/json/record.h"

struct AccountGroupChangeReply {
    bx::json::AnyValue status;
    std::optional<QString> message;

    bool succeeded() const;

    static AccountGroupChangeReply fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
