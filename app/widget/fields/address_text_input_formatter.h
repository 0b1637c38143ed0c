#pragma once
// Address, remark and description fields: the first character of each word (words split at
// every single blank) in capitals, the rest as typed; then only a-z, A-Z, 0-9, blank, line
// breaks and . , & / ( ) - are kept. Capitals come first, so a word that began with a dropped
// character is not capitalised. The caret moves back by the characters dropped before it.

#include "app/widget/fields/text_input_formatter.h"

struct AddressTextInputFormatter {
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
};
