/*
 * Rebuilds the text from its ASCII digits unless the edit shortened it, then places the caret by
 * counting the digits before it.
 */
#include "app/widget/date/date_mask_input_formatter.h"

TextEditingValue DateMaskInputFormatter::operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const
{
    if (newValue.text.size() < oldValue.text.size())
        return newValue;

    QString digits;
    for (QChar c : newValue.text) {
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    }
    digits.truncate(kMaxDigits);

    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i == 2 || i == 4)
            out.append(QLatin1Char('-'));
        out.append(digits.at(i));
    }

    const int caret = newValue.cursor < 0 ? int(newValue.text.size()) : qMin(newValue.cursor, int(newValue.text.size()));
    int before = 0;
    for (int i = 0; i < caret; ++i) {
        const QChar c = newValue.text.at(i);
        if (c.isDigit() && c.unicode() < 128)
            ++before;
    }
    before = qMin(before, int(digits.size()));
    // For 12052 with the caret at the end, 5 digits plus two dashes give 7, the end of 12-05-2.
    // For 12 the sum reaches 3 and is cut to the text's length, 2.
    int at = before + (before > 2 ? 1 : 0) + (before > 4 ? 1 : 0);
    if (before == 2 || before == 4)
        ++at;
    at = qMin(at, int(out.size()));
    return {out, at};
}
