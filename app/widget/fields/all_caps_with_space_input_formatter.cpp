#include "app/widget/fields/all_caps_with_space_input_formatter.h"

#include <QtGlobal>

namespace {

bool kept(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '.' || u == '/' || u == '_' ||
           u == '&' || u == '-';
}

} // namespace

TextEditingValue AllCapsWithSpaceInputFormatter::operator()(const TextEditingValue&, const TextEditingValue& newValue) const
{
    const QString& in = newValue.text;
    const int caret = newValue.cursor < 0 ? int(in.size()) : qBound(0, newValue.cursor, int(in.size()));
    QString out;
    out.reserve(in.size());
    int outCaret = 0;
    bool lastWasSpace = false;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in[i];
        if (c.isSpace()) {
            // A run of white space is one space, and none before the first kept character.
            if (!out.isEmpty() && !lastWasSpace) {
                out.append(QLatin1Char(' '));
                lastWasSpace = true;
            }
        } else if (kept(c)) {
            out.append(c.toUpper());
            lastWasSpace = false;
        }
        if (i + 1 == caret)
            outCaret = int(out.size());
    }
    return {out, caret == 0 ? 0 : outCaret};
}
