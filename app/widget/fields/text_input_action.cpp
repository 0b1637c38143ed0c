/*
 * Turns a field's kind into Qt input-method hints, starting from the prediction choice and adding
 * at most one flag for the kind.
 */
#include "app/widget/fields/text_input_action.h"

Qt::InputMethodHints inputMethodHintsFor(TextInputType type, bool enableSuggestions)
{
    Qt::InputMethodHints hints = enableSuggestions ? Qt::ImhNone : Qt::ImhNoPredictiveText;
    switch (type) {
    case TextInputType::Number: hints |= Qt::ImhFormattedNumbersOnly; break;
    case TextInputType::Phone: hints |= Qt::ImhDialableCharactersOnly; break;
    case TextInputType::Email: hints |= Qt::ImhEmailCharactersOnly; break;
    case TextInputType::Url: hints |= Qt::ImhUrlCharactersOnly; break;
    case TextInputType::Multiline: hints |= Qt::ImhMultiLine; break;
    // Text, Name and StreetAddress add no flag of their own.
    default: break;
    }
    return hints;
}
