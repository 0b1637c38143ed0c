#pragma once
// The show-errors flag of a form's controller. Like an observable bool, except that:
//  - creating one starts it false and clears FormValidationUX::submitAttempted (a form opened
//    after a failed submit elsewhere starts clean);
//  - while submitAttempted is true, setting it to false is ignored, so the errors of a failed
//    submit stay visible while the user types.

#include "platform/state/rx.h"

class ValidationRxBool {
public:
    ValidationRxBool();
    ValidationRxBool(const ValidationRxBool&) = delete;
    ValidationRxBool& operator=(const ValidationRxBool&) = delete;

    bool value() const { return m_rx.value(); }
    bool operator()() const { return m_rx.value(); }
    bool peek() const { return m_rx.peek(); }
    void set(bool v);

    // The observable itself, for obx/ever.
    const bx::Rx<bool>& rx() const { return m_rx; }

private:
    bx::Rx<bool> m_rx{false};
};
