#pragma once
// The page of "/login": the mobile number with its country and "Send OTP", which has the
// server text a one-time password and opens its page.

#include "app/widget/validation/shake_widget.h"

#include <QCoro/QCoroFwd>

#include <QWidget>

class LoginController;
class WebAuthLayout;

class Login : public QWidget {
    Q_OBJECT
public:
    explicit Login(QWidget* parent = nullptr);
    ~Login() override;

    LoginController* controller() const { return m_controller; }
    WebAuthLayout* frame() const { return m_frame; }

    // "Send OTP" pressed.
    void sendOtp();

private:
    QWidget* buildForm(bool desktop);
    QWidget* buildMobileField(QWidget* parent);
    QCoro::Task<void> submit();
    void _setupFcmTokenRefreshListener();
    static QCoro::Task<void> _requestPhoneNumberHint();
    QCoro::Task<void> _saveFcmTokenIfNeeded();

    LoginController* m_controller = nullptr;
    WebAuthLayout* m_frame = nullptr;
    ShakeKey m_shakeKey;
    QWidget* m_form = nullptr;
};
