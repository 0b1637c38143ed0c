/*
 * Passes an edit on when its whole new text satisfies accepts(), and otherwise returns the old
 * value, caret included.
 */
#include "app/widget/fields/decimal_input_formatter.h"

bool DecimalInputFormatter::accepts(const QString& text) const
{
    int point = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('.')) {
            if (point >= 0 || decimals <= 0)
                return false;
            point = i;
        } else if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            return false;
        }
    }
    // For "12.5" the point is at 2, so 4 - 2 - 1 = 1 digit follows it; a trailing point as in
    // "12." counts 0 digits and passes.
    return point < 0 || text.size() - point - 1 <= decimals;
}

TextEditingValue DecimalInputFormatter::operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const
{
    return accepts(newValue.text) ? newValue : oldValue;
}
