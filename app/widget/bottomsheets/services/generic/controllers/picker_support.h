#pragma once
// Small rules the picker's sources share: how typed numbers read and how numbers are written.

#include "app/models/json/number_parse.h"

#include <QString>

#include <optional>

namespace picker {

// Trimmed, every "," removed, then a decimal; empty when it is no number.
inline std::optional<double> typedNumber(const QString& text)
{
    QString cleaned = text.trimmed();
    cleaned.remove(QLatin1Char(','));
    return bx::json::parseDecimalNumber(cleaned.trimmed().toStdString());
}

inline double typedNumberOrZero(const QString& text) { return typedNumber(text).value_or(0.0); }

// The shortest decimal text: 150 gives "150", 7.5 gives "7.5".
inline QString shortestText(double value)
{
    if (value == double(qint64(value)))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

} // namespace picker
