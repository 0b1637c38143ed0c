#pragma once
// What the steps that load a saved card into the engine read alike: trimmed optional texts,
// the digits of a text, whole numbers that come as a number or a text, and the text forms of
// numbers put into fields.

#include "app/models/json/any_value.h"
#include "app/models/json/number_parse.h"
#include "app/models/json/number_text.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

namespace jobsheet_load {

inline QString trimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

inline QString trimmed(const bx::json::AnyValue& value) { return value.isEmpty() || value.json().is_null() ? QString() : value.text().trimmed(); }

// The digits of `text` read as a whole number; none when it has no digit.
inline std::optional<qint64> digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// A JSON number (fraction dropped) or a text holding a whole number.
inline std::optional<qint64> wholeOf(const bx::json::AnyValue& value)
{
    if (value.isEmpty())
        return std::nullopt;
    const auto& json = value.json();
    if (json.is_number_integer())
        return json.get<qint64>();
    if (json.is_number())
        return qint64(json.get<double>());
    if (json.is_string())
        return bx::json::parseIntegerText(json.get<std::string>());
    return std::nullopt;
}

// A decimal as a field shows it: 50 as "50.0", 847.46 as "847.46".
inline QString decimalText(double value) { return bx::json::doubleText(value); }

} // namespace jobsheet_load
