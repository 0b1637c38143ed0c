#pragma once
// How the job card's totals, its checks and its save request read the amounts typed into it,
// so that all three see the same value.

#include "app/utils/money/typed_amount.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QString>

#include <optional>

namespace jobsheet_money {

// A line's unit price: the text of its price field when it has one that is not blank (0 while
// that text is refused, as the field shows), else the line's own price.
inline double linePrice(const TextEditingController* field, std::optional<double> own)
{
    if (!field)
        return own.value_or(0.0);
    const bx::money::TypedAmount typed = bx::money::readTypedAmount(field->text());
    return typed.blank ? own.value_or(0.0) : typed.value;
}

// A GST rate as typed, "%" allowed after it.
inline bx::money::TypedAmount typedRate(QString text)
{
    text.remove(QLatin1Char('%'));
    return bx::money::readTypedAmount(text, {.symbol = QString()});
}

} // namespace jobsheet_money
