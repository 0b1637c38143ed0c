#include "app/widget/fields/address_text_input_formatter.h"

#include "app/widget/fields/formatter_filter.h"

TextEditingValue AddressTextInputFormatter::operator()(const TextEditingValue&, const TextEditingValue& newValue) const
{
    const auto keep = [](QChar c) {
        const char16_t u = c.unicode();
        if (c.isLetter() || (u >= '0' && u <= '9'))
            return true;
        switch (u) {
        case ' ': case '\n': case '.': case ',': case '&': case '/': case '(': case ')': case '-':
            return true;
        default:
            return false;
        }
    };
    TextEditingValue out = formatter_filter::keepOnly(newValue, keep);
    // After the filter, so a word that followed a dropped character is one word still.
    for (qsizetype i = 0; i < out.text.size(); ++i) {
        if ((i == 0 || out.text[i - 1] == QLatin1Char(' ')) && out.text[i].isLower())
            out.text[i] = out.text[i].toUpper();
    }
    return out;
}
