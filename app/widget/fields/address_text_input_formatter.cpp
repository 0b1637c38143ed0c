/*
 * Works on the new value alone, in two passes: words are capitalised and joined again, then
 * keepOnly() filters the text and carries the caret along.
 */
#include "app/widget/fields/address_text_input_formatter.h"

#include "app/widget/fields/formatter_filter.h"

#include <QStringList>

TextEditingValue AddressTextInputFormatter::operator()(const TextEditingValue&, const TextEditingValue& newValue) const
{
    QStringList words = newValue.text.split(QLatin1Char(' '));
    for (QString& word : words) {
        // Two blanks in a row give an empty word, which has no first character; joining restores
        // both blanks.
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    }
    const auto keep = [](QChar c) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            return true;
        switch (u) {
        case '.': case ',': case '&': case ' ': case '/': case '(': case ')': case '-': case '\n': case '\r':
            return true;
        default:
            return false;
        }
    };
    // Capitalising keeps the length, so the caret still points into the same text.
    return formatter_filter::keepOnly({words.join(QLatin1Char(' ')), newValue.cursor}, keep);
}
