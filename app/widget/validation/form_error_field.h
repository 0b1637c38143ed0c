#pragma once
// What the validation feedback asks of a field: whether it shows an error now, and, for the
// kinds that take the keyboard focus after a failed submit, how to focus it.
//
// Implemented exactly by the kit's flagged kinds: the bordered text field, the mobile number
// field, the date and time field, the speech text field (these four also focus), the
// suggestion field, the search field and SelectionErrorWidget. Nothing else takes part.

class FormErrorField {
public:
    virtual ~FormErrorField() = default;

    // The field's error flag as its caller set it.
    virtual bool isValidationError() const = 0;
    // Gives the field the keyboard focus; kinds that are not focused keep this no-op.
    virtual void requestValidationFocus() {}
};
