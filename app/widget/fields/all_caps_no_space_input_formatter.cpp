/*
 * Filters before upper-casing: with just ASCII left, toUpper() cannot change the length, whereas
 * "ß" would become "SS", so the caret from keepOnly() stays right.
 */
#include "app/widget/fields/all_caps_no_space_input_formatter.h"

#include "app/widget/fields/formatter_filter.h"

TextEditingValue AllCapsNoSpaceInputFormatter::operator()(const TextEditingValue&, const TextEditingValue& newValue) const
{
    const auto keep = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '/';
    };
    TextEditingValue out = formatter_filter::keepOnly(newValue, keep);
    out.text = out.text.toUpper();
    return out;
}
