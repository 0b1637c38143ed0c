/*
 * Runs an edited value through a chain of formatters and provides two formatters for such chains.
 * Both ignore the old value and return a new text with a caret.
 */
#include "app/widget/fields/text_input_formatter.h"

#include <QStringList>

TextEditingValue applyFormatters(const std::vector<TextInputFormatter>& formatters, const TextEditingValue& oldValue,
                                 TextEditingValue newValue)
{
    for (const TextInputFormatter& formatter : formatters) {
        // An empty std::function throws when called, so unset entries are skipped.
        if (formatter)
            newValue = formatter(oldValue, newValue);
    }
    return newValue;
}

namespace {

bool kept(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return true;
    switch (u) {
    case ' ': case '.': case ',': case '&': case '@': case '/': case '(': case ')': case '-':
        return true;
    default:
        return false;
    }
}

} // namespace

TextEditingValue CapitalizingTextInputFormatter::operator()(const TextEditingValue&, const TextEditingValue& newValue) const
{
    QStringList words = newValue.text.split(QLatin1Char(' '));
    for (QString& word : words) {
        // Consecutive blanks split into empty words, which have no first character to read.
        if (!word.isEmpty() && word[0] >= QLatin1Char('a') && word[0] <= QLatin1Char('z'))
            word[0] = word[0].toUpper();
    }
    const QString joined = words.join(QLatin1Char(' '));
    QString text;
    text.reserve(joined.size());
    for (QChar c : joined) {
        if (kept(c))
            text.append(c);
    }
    // For "ab#c" with the caret at 3, the joined text is "Ab#c" and one character is dropped, so
    // the caret lands at 2. The bound keeps it inside the shortened text.
    const int removed = int(joined.size() - text.size());
    const int from = newValue.cursor < 0 ? int(newValue.text.size()) : newValue.cursor;
    return {text, qBound(0, from - removed, int(text.size()))};
}

TextEditingValue UpperCaseTextFormatter::operator()(const TextEditingValue&, const TextEditingValue& newValue) const
{
    return {newValue.text.toUpper(), newValue.cursor};
}
