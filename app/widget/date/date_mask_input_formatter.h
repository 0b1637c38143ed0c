#pragma once
// The typing mask of the date field: digits only, at most eight, shown as dd-MM-yyyy while
// they come (1, 12, 12-0, 12-05, 12-05-2 ... 12-05-2024). Deleting passes through unchanged,
// so dashes and digits can be removed freely; the caret stays after the digits it followed
// and steps past a dash that follows the day or the month.

#include "app/widget/fields/text_input_formatter.h"

struct DateMaskInputFormatter {
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
    // Same as the call operator, under the name the forms know.
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const
    {
        return (*this)(oldValue, newValue);
    }

    static constexpr int kMaxDigits = 8;
};
