#pragma once
// The mobile one-time password: the typed code, its state, the resend countdown, and the
// `verifyphone` request that confirms the number, starts the session and opens the next
// registration step or the role's home.

#include "app/widget/otp/resend_countdown.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>

class TextEditingController;

class LoginOtpController : public QObject {
    Q_OBJECT
public:
    explicit LoginOtpController(QObject* parent = nullptr);
    ~LoginOtpController() override;

    TextEditingController* const otpController;
    bx::Rx<bool> otpError{false};
    bx::Rx<bool> isTyping{false};
    // True while `verifyphone` runs; another confirmation meanwhile sends nothing.
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isSecondLoading{false};
    bx::Rx<bool> canResend{true};
    bx::Rx<int> countdown{0};

    // Registry hook: the countdown starts.
    void onInit();

    void startResendOtpTimer();
    bool validateFields();
    // Never fail: failures end in a toast.
    QCoro::Task<void> verifyPhoneOtp(QString phoneno, QString countryCode, QString otp, QString userId);
    QCoro::Task<void> resendOtp(QString phoneno, QString countryCode, QString userId);
    QCoro::Task<void> saveAccessToken(QString token, qint64 id, qint64 verifySms, qint64 verifyEmail, qint64 categoryId,
                                      QString loginType);
    // Clears the code and the flags and stops the countdown.
    void clearFields();

private:
    ResendCountdown m_countdown;
    bx::BusyFlag m_verifying{&isLoading};
};
