/*
 * Turns a reply's amounts, numbers or numeric text, into doubles or display text, with amountOf as
 * the one parser of text and zero standing in where it finds no number.
 */
#include "app/widget/screen/account/report/report_query.h"

#include "app/core/round2.h"

#include <cmath>

namespace report_detail {

std::optional<double> amountOf(const bx::json::AnyValue& value)
{
    if (value.isEmpty())
        return std::nullopt;
    if (value.isNumber())
        return value.number();
    const nlohmann::ordered_json& json = value.json();
    if (!json.is_string())
        return std::nullopt;
    QString text = QString::fromStdString(json.get<std::string>()).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
    const double read = text.toDouble(&ok);
    if (!ok || !std::isfinite(read))
        return std::nullopt;
    return read;
}

QString plainAmountText(const bx::json::AnyValue& value)
{
    if (value.isNumber())
        return value.text();
    const auto amount = amountOf(value);
    return amount ? QString::number(*amount, 'g', 15) : QStringLiteral("0");
}

QString twoDecimalText(const bx::json::AnyValue& value)
{
    return QString::number(bx::round2(amountOf(value).value_or(0.0)), 'f', 2);
}

double amountOrZero(const bx::json::AnyValue& value)
{
    return amountOf(value).value_or(0.0);
}

} // namespace report_detail
