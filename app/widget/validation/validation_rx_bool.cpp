/*
 * Lets the flag fall only while no failed submit stands; setting true always passes.
 */
#include "app/widget/validation/validation_rx_bool.h"

#include "app/widget/validation/form_validation_ux.h"

ValidationRxBool::ValidationRxBool() { FormValidationUX::reset(); }

void ValidationRxBool::set(bool v)
{
    if (!v && FormValidationUX::submitAttempted().peek())
        return;
    m_rx.set(v);
}
