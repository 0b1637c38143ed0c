/*
 * Keeps the feedback state that the forms share: a flag built on first use, and the first
 * held-back message, which later ones don't replace.
 */
#include "app/widget/validation/form_validation_ux.h"

#include "platform/state/rx.h"

bx::Rx<bool>& FormValidationUX::submitAttempted()
{
    static bx::Rx<bool> flag(false);
    return flag;
}

void FormValidationUX::reset() { submitAttempted().set(false); }

void FormValidationUX::noteErrorToast(const QString& message, bool heldBack)
{
    if (!heldBack)
        s_errorShown = true;
    else if (s_heldBack.isEmpty())
        s_heldBack = message;
}
