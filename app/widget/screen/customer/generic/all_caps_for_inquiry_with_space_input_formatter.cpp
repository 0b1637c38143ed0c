/*
 * Cleans the edited text in one pass, then collapses spaces on the two sides of the caret
 * separately, so that the length of the left part gives the new caret. Upper-casing leaves that
 * count alone, as the letters kept are plain ASCII.
 */
#include "app/widget/screen/customer/generic/all_caps_for_inquiry_with_space_input_formatter.h"

#include <QtGlobal>

namespace {

bool allowed(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '.' || u == '&';
}

QString collapseSpaces(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))
            continue;
        out.append(c);
    }
    return out;
}

} // namespace

TextEditingValue AllCapsForInquiryWithSpaceInputFormatter::formatEditUpdate(const TextEditingValue&, const TextEditingValue& newValue)
{
    const QString& text = newValue.text;
    const int cursor = newValue.cursor;
    int dropped = 0;
    QString cleaned;
    cleaned.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (allowed(text[i]))
            cleaned.append(text[i]);
        else if (i < cursor)
            ++dropped;
    }
    // Text "a#  b" with the caret at 3 drops one character before it, so the split is 2. The
    // halves "a " and " b" keep a space each.
    const int split = qBound(0, cursor - dropped, int(cleaned.size()));
    const QString left = collapseSpaces(cleaned.left(split));
    const QString joined = left + collapseSpaces(cleaned.mid(split));
    QString result = joined.toUpper();
    qsizetype lead = 0;
    while (lead < result.size() && result[lead].isSpace())
        ++lead;
    result.remove(0, lead);
    return {result, qBound(0, int(left.size() - lead), int(result.size()))};
}
