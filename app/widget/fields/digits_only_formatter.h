#pragma once
// Formatters of number-only fields (mobile numbers, amounts typed as whole numbers, identity
// numbers): keep the digits 0-9, then optionally cut to a length.
//
//   .formatters = {DigitsOnlyPreservingComposingFormatter{}, LengthLimitingTextInputFormatter{10}}
//
// Placed in this order, a pasted "98765 43-210" keeps its ten digits before the limit counts.

#include "app/widget/fields/text_input_formatter.h"

// Keeps only 0-9; the caret moves back by the characters removed, within the text. A desktop
// line edit holds the input method's composing text outside its text until it is committed,
// so there is no composing range to keep here.
struct DigitsOnlyPreservingComposingFormatter {
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
};

// At most `maxLength` characters: an edit of a full text is refused, a longer one is cut at
// the end with the caret kept inside.
struct LengthLimitingTextInputFormatter {
    int maxLength;
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
};
