#pragma once
// The e-mail step of sign-up: a user name and an address, their validation state, and the
// `step2` request that mails a one-time password; on success the e-mail code page opens.

#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>

class TextEditingController;

class EmailController : public QObject {
    Q_OBJECT
public:
    explicit EmailController(QObject* parent = nullptr);
    ~EmailController() override;

    TextEditingController* const usernameController;
    TextEditingController* const emailAddressController;
    bx::Rx<bool> usernameError{false};
    bx::Rx<bool> emailError{false};
    bx::Rx<bool> usernameValid{false};
    bx::Rx<bool> emailValid{false};
    // True while the step fetch or `step2` runs; "Send OTP" is refused meanwhile.
    bx::Rx<bool> isSending{false};

    // Registry hook: the registration step is fetched.
    void onInit();

    QCoro::Task<void> fetchStep();
    void validateUsername();
    void validateEmail();
    static bool _isValidEmail(const QString& text);
    static bool isValidUsername(const QString& text);
    bool validateFields();
    void resetErrorStates();
    // The change actions of the two fields.
    void onUsernameChanged();
    void onEmailChanged();
    // Never fails: failures end in a toast.
    QCoro::Task<void> sendOtpEmail();

private:
    void _clearAllFields() { resetErrorStates(); }

    bx::BusyFlag m_sending{&isSending};
};
