#pragma once
// Address fields: the first letter of each blank-separated word in capitals; only letters,
// digits, blanks, line breaks and . , & / ( ) - are kept. The caret stays where it was in
// what is left.

#include "app/widget/fields/text_input_formatter.h"

struct AddressTextInputFormatter {
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
};
