#pragma once
// The parts the two one-time-password pages share: the whole code form, the status line under
// the code boxes and the resend line with its countdown.

#include "app/screens/register/sign_in_page.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/bound.h"

#include <QString>
#include <functional>

class QObject;
class QWidget;
class TextEditingController;

namespace OtpPageParts {

// "Please enter a valid OTP" (red) while `error`; "OTP looks good!" (green) while `typing`
// and the code has four characters; otherwise nothing.
// `codeLength` is read only while `error`'s owner lives.
QWidget* statusLine(bx::Bound<bool> error, bx::Bound<bool> typing, std::function<int()> codeLength, bx::Bound<int> codeRevision,
                    QWidget* parent);
// The link "Resend OTP" while `canResend`, else "Resend OTP in <n>s".
QWidget* resendLine(bx::Bound<bool> canResend, bx::Bound<int> seconds, std::function<void()> onResend, QWidget* parent);

// What one code page puts in its form. The callbacks run only while `page` lives.
struct CodeForm {
    QObject* page = nullptr;
    QString objectName;
    SignInGlyph glyph = SignInGlyph::Lock;
    QString sentTo; // after "Enter the OTP sent to"
    TextEditingController* code = nullptr;
    bx::Bound<bool> error;
    bx::BoundField<bool> typing;
    bx::BoundField<int> codeRevision;
    bx::Bound<bool> canResend;
    bx::Bound<int> seconds;
    bx::Bound<bool> busy;
    std::function<void(const QString&)> onFourthCharacter;
    std::function<void()> onResend;
    std::function<void()> onVerify;
    QString verifyButtonName;
    QString wrongLead;     // "Wrong number? "
    QString changeLineName;
};
// The header, the four code boxes, the status and resend lines, "Verify OTP" (its shake key in
// `shakeKey`) and the "Change" line back.
QWidget* codeForm(const CodeForm& spec, bool desktop, ShakeKey& shakeKey);

} // namespace OtpPageParts
