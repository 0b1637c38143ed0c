#pragma once
// The e-mail one-time password: the typed code, the resend countdown and the `verifyemail`
// request; on success the confirmed user data is stored and every page gives way to the
// business kind selection.

#include "app/widget/otp/resend_countdown.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>

class TextEditingController;

class EmailOtpController : public QObject {
    Q_OBJECT
public:
    explicit EmailOtpController(QObject* parent = nullptr);
    ~EmailOtpController() override;

    TextEditingController* const otpController;
    bx::Rx<bool> otpError{false};
    bx::Rx<bool> isTyping{false};
    // True while `verifyemail` runs; another verification meanwhile sends nothing.
    bx::Rx<bool> isVerifying{false};
    bx::Rx<bool> canResend{true};
    bx::Rx<int> resendSeconds{0};

    void onInit();

    void startResendOtpTimer();
    bool validateFields();
    QCoro::Task<void> verifyEmailOtp(QString username, QString email);
    QCoro::Task<void> saveUserData(QString email, QString phoneNumber, QString username, qint64 verifyEmail);
    QCoro::Task<void> resendOtpEmail(QString username, QString email);
    void resetErrorStates() { otpError.set(false); }
    void resetTypingStates() { isTyping.set(false); }

private:
    void _clearAllFields();

    ResendCountdown m_countdown;
    bx::BusyFlag m_verifying{&isVerifying};
};
