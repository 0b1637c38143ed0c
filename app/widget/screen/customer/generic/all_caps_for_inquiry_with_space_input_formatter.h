#pragma once
// The rule of a lead's inquiry field: letters, digits, spaces, dots and ampersands are kept,
// letters in capitals, a run of spaces becomes one (on each side of the caret apart), leading
// spaces go, and the caret stays after the same characters. Counted in UTF-16 units, as the
// field's text is; a caret of -1 (no selection) goes to the start.

#include "app/widget/fields/text_input_formatter.h"

struct AllCapsForInquiryWithSpaceInputFormatter {
    // `oldValue` is not read.
    static TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue);
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const
    {
        return formatEditUpdate(oldValue, newValue);
    }
};
