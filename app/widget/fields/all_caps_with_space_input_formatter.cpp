#include "app/widget/fields/all_caps_with_space_input_formatter.h"

#include <QtGlobal>

namespace {

bool kept(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '.' || u == '/' || u == '_' ||
           u == '&' || u == '-';
}

QString collapseBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!inRun)
                out.append(QLatin1Char(' '));
            inRun = true;
        } else {
            out.append(c);
            inRun = false;
        }
    }
    return out;
}

} // namespace

// Runs of blanks are collapsed on each side of the caret separately, so a space typed next to
// another one stays where the caret is until the caret moves on.
TextEditingValue AllCapsWithSpaceInputFormatter::operator()(const TextEditingValue&, const TextEditingValue& newValue) const
{
    const QString& in = newValue.text;
    // No caret at all counts as the start; the text field passes -1 only when it has none.
    const int caret = newValue.cursor;
    int droppedBefore = 0;
    QString filtered;
    filtered.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // A pasted tab or line break separates words like a blank.
        if (in[i].isSpace())
            filtered.append(QLatin1Char(' '));
        else if (kept(in[i]))
            filtered.append(in[i]);
        else if (i < caret)
            ++droppedBefore;
    }
    const int split = qBound(0, caret - droppedBefore, int(filtered.size()));
    const QString before = collapseBlanks(filtered.left(split));
    const QString after = collapseBlanks(filtered.mid(split));
    const QString upper = (before + after).toUpper();
    qsizetype lead = 0;
    while (lead < upper.size() && upper[lead].isSpace())
        ++lead;
    const QString result = upper.mid(lead);
    return {result, qBound(0, int(before.size() - lead), int(result.size()))};
}
