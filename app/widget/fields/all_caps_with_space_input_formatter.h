#pragma once
// Names typed in capitals (complaints, services, parts): only A to Z, a to z, digits, space,
// ".", "/", "_", "&" and "-" are kept, every run of white space becomes one space, leading
// spaces go, and the rest is upper-cased. The caret stays on the same kept character.

#include "app/widget/fields/text_input_formatter.h"

struct AllCapsWithSpaceInputFormatter {
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
};
