#pragma once
// The mobile-number sign-in: the number and its country, their validation state, and the
// `step1` request that has the server send a one-time password by SMS. On success the
// one-time-password page opens for that number.

#include "app/core/country/country_list.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>

#include <optional>

class TextEditingController;

class LoginController : public QObject {
    Q_OBJECT
public:
    explicit LoginController(QObject* parent = nullptr);
    ~LoginController() override;

    TextEditingController* const mobileController;
    bx::Rx<std::optional<Country>> selectedCountry;
    bx::Rx<bool> mobileError{false};
    bx::Rx<bool> isTyping{false};
    bx::Rx<bool> mobileValid{false};
    bx::Rx<QString> errorMessage;
    // True while `step1` runs; a second login() meanwhile sends nothing.
    bx::Rx<bool> isLoading{false};

    void validateMobile();
    bool validateFields();
    std::optional<int> getExpectedMobileLength() const;
    void resetErrorStates();
    void resetTypingStates();
    // The change action of the number field.
    void onMobileChanged();

    // Stores the account id of the code that was sent. The session flag is not set here:
    // nobody is signed in before the code is confirmed.
    QCoro::Task<void> saveAccessToken(qint64 userId);
    // Never fails: failures end in a toast.
    QCoro::Task<void> login();

private:
    void _clearAllFields();

    bx::BusyFlag m_sending{&isLoading};
};
