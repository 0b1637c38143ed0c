#pragma once
// The filtering step the input formatters share: drop the characters `keep` refuses and
// move the caret back by those that stood before it.

#include "app/widget/fields/text_input_formatter.h"

#include <QtGlobal>

namespace formatter_filter {

template<typename Keep>
TextEditingValue keepOnly(const TextEditingValue& value, Keep keep)
{
    const int caret = value.cursor < 0 ? int(value.text.size()) : value.cursor;
    QString text;
    text.reserve(value.text.size());
    int before = 0;
    for (qsizetype i = 0; i < value.text.size(); ++i) {
        if (keep(value.text[i]))
            text.append(value.text[i]);
        else if (i < caret)
            ++before;
    }
    return {text, qBound(0, caret - before, int(text.size()))};
}

} // namespace formatter_filter
