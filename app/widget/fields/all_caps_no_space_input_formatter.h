#pragma once
// Identity and registration numbers (PAN, driving licence): only A to Z, a to z, digits, "-"
// and "/" are kept, the letters in capitals; the caret moves back by the characters dropped
// before it.

#include "app/widget/fields/text_input_formatter.h"

struct AllCapsNoSpaceInputFormatter {
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
};
