/*
 * Corrects a field's text and caret after an edit: one formatter drops everything but 0-9, the
 * other caps the length. Both take the value before and after the edit, return the one to keep,
 * hold no state between edits, and pass an edit that already fits through unchanged.
 */
#include "app/widget/fields/digits_only_formatter.h"

#include <QLoggingCategory>

namespace {

// Qt's developer log, off unless enabled (QT_LOGGING_RULES="MobileSuggestions.debug=true").
Q_LOGGING_CATEGORY(mobileSuggestions, "MobileSuggestions", QtInfoMsg)

} // namespace

TextEditingValue DigitsOnlyPreservingComposingFormatter::operator()(const TextEditingValue& oldValue,
                                                                    const TextEditingValue& newValue) const
{
    QString digits;
    digits.reserve(newValue.text.size());
    for (const QChar c : newValue.text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    const bool textChanged = digits != newValue.text;
    if (!textChanged)
        return newValue;
    // A negative cursor is taken as a caret at the end of the text.
    const int from = newValue.cursor < 0 ? int(newValue.text.size()) : newValue.cursor;
    // The size difference is negative here, so the caret moves left: "12a3" with the caret at 3
    // becomes "123" with the caret at 3 + (3 - 4) = 2.
    const int caret = qBound(0, from + int(digits.size() - newValue.text.size()), int(digits.size()));
    // The lengths stand for the texts: a mobile or identity number never reaches the log.
    qCDebug(mobileSuggestions).noquote() << QStringLiteral("DigitsOnlyPreservingComposingFormatter: textChanged=true, hasValidComposing=false, "
                                                           "shouldPreserveComposing=false, oldLength=%1, newLength=%2, oldComposing=(-1, -1), "
                                                           "newComposing=(-1, -1)")
                                                .arg(oldValue.text.size())
                                                .arg(digits.size());
    return {digits, caret};
}

TextEditingValue LengthLimitingTextInputFormatter::operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const
{
    // A negative maxLength means no limit.
    if (maxLength < 0 || newValue.text.size() <= maxLength)
        return newValue;
    // A full field refuses the extra character wherever it was typed.
    if (oldValue.text.size() >= maxLength)
        return oldValue;
    const int from = newValue.cursor < 0 ? int(newValue.text.size()) : newValue.cursor;
    // Text that passes the limit in one edit, such as a paste, keeps its first maxLength
    // characters; with a limit of 10, a caret at 12 ends at 10.
    return {newValue.text.left(maxLength), qBound(0, from, maxLength)};
}
