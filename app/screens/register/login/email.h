#pragma once
// The page of "/garageemail": the user's name and e-mail address; "Send OTP" has the server
// mail a one-time password and opens its page.

#include "app/widget/validation/shake_widget.h"

#include <QCoro/QCoroFwd>
#include <QWidget>

class EmailController;
class WebAuthLayout;

class Email : public QWidget {
    Q_OBJECT
public:
    explicit Email(QWidget* parent = nullptr);
    ~Email() override;

    EmailController* controller() const { return m_controller; }
    void sendOtp();

private:
    QWidget* buildForm(bool desktop);
    QCoro::Task<void> submit();

    EmailController* m_controller = nullptr;
    WebAuthLayout* m_frame = nullptr;
    ShakeKey m_shakeKey;
    QWidget* m_form = nullptr;
};
