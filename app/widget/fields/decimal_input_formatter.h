#pragma once
// Amount fields typed on a desktop keyboard: digits with at most one decimal point and at most
// `decimals` digits after it. An edit that would break that is refused (the text stays as it
// was), so "12a" or "1.234" cannot be typed.
//
//   .formatters = {DecimalInputFormatter{}}

#include "app/widget/fields/text_input_formatter.h"

struct DecimalInputFormatter {
    int decimals = 2;
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
    // Whether `text` is a decimal this formatter lets through.
    bool accepts(const QString& text) const;
};
