#pragma once
// What the engine's save, payment, employee and AMC steps read of a reply they take as a plain
// JSON map: the number 1 as success, the message keys, ids that come as a number or a text.

#include "app/models/json/any_value.h"
#include "app/models/json/readers.h"
#include "app/models/json/success_flag.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

namespace jobsheet_reply {

// The whole reply body, kept undecoded.
struct JsonReply {
    bx::json::AnyValue map;

    static JsonReply fromJson(const simdjson::dom::element& json) { return {bx::json::copyValue(json)}; }
    const nlohmann::ordered_json& json() const { return map.json(); }
};

// The member `key` of an object; null otherwise.
inline const nlohmann::ordered_json& member(const nlohmann::ordered_json& object, const char* key)
{
    static const nlohmann::ordered_json none;
    if (!object.is_object())
        return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

// A value as text: a text unchanged, a number without a fraction as its digits; empty for
// null, objects and arrays.
inline QString plainText(const nlohmann::ordered_json& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_number_float())
        return bx::json::AnyValue(value).text();
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// `message`, else `msg`, else empty.
inline QString messageOf(const nlohmann::ordered_json& reply)
{
    for (const char* key : {"message", "msg"}) {
        const auto& value = member(reply, key);
        if (!value.is_null())
            return plainText(value);
    }
    return {};
}

} // namespace jobsheet_reply
