#pragma once
// The parts the two one-time-password pages share: the status line under the code boxes and
// the resend line with its countdown.

#include "platform/state/rx.h"

#include <functional>

class QWidget;

namespace OtpPageParts {

// "Please enter a valid OTP" (red) while `error`; "OTP looks good!" (green) while `typing`
// and the code has four characters; otherwise nothing.
QWidget* statusLine(const bx::Rx<bool>& error, const bx::Rx<bool>& typing, std::function<int()> codeLength,
                    const bx::Rx<int>& codeRevision, QWidget* parent);
// The link "Resend OTP" while `canResend`, else "Resend OTP in <n>s".
QWidget* resendLine(const bx::Rx<bool>& canResend, const bx::Rx<int>& seconds, std::function<void()> onResend, QWidget* parent);

} // namespace OtpPageParts
