#pragma once
// The mobile one-time-password page, pushed by the sign-in page for one number: the four code
// boxes (the fourth digit confirms at once), the resend countdown, "Verify OTP" and the way
// back to change the number.

#include "app/widget/validation/shake_widget.h"

#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QWidget>

class CustomOtpInput;
class LoginOtpController;
class WebAuthLayout;

class LoginOtp : public QWidget {
    Q_OBJECT
public:
    LoginOtp(QString userId, QString countryCode, QString mobileNumber, QWidget* parent = nullptr);
    ~LoginOtp() override;

    LoginOtpController* controller() const { return m_controller; }
    const QString& userId() const { return m_userId; }
    const QString& countryCode() const { return m_countryCode; }
    const QString& mobileNumber() const { return m_mobileNumber; }

    void verify();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildForm(bool desktop);
    QCoro::Task<void> submit();

    QString m_userId;
    QString m_countryCode;
    QString m_mobileNumber;
    LoginOtpController* m_controller = nullptr;
    WebAuthLayout* m_frame = nullptr;
    ShakeKey m_shakeKey;
    bool m_smsAsked = false;
    bx::Rx<int> m_codeRevision{0};
};
