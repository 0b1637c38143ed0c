#pragma once
// The e-mail one-time-password page, pushed by the e-mail step: four code boxes (the fourth
// character verifies at once), the resend countdown, "Verify OTP" and the way back.

#include "app/widget/validation/shake_widget.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QWidget>

class EmailOtpController;
class WebAuthLayout;

class EmailOtp : public QWidget {
    Q_OBJECT
public:
    EmailOtp(QString username, QString email, QWidget* parent = nullptr);
    ~EmailOtp() override;

    EmailOtpController* controller() const { return m_controller; }
    void verify();

private:
    QWidget* buildForm(bool desktop);
    QCoro::Task<void> submit();

    QString m_username;
    QString m_email;
    EmailOtpController* m_controller = nullptr;
    WebAuthLayout* m_frame = nullptr;
    ShakeKey m_shakeKey;
    bx::Rx<int> m_codeRevision{0};
};
