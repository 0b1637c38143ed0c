#pragma once
// Verifies another person's mobile number and then their name and e-mail address with
// one-time codes of four characters: a branch manager, a partner, an employee, or the owner of
// a business a salesman registers. The server hands out the person's user id with the first
// mobile code; every later call carries it. The owner hands in two callbacks that run after
// each verification, and may load what is on file first.
//
// One request at a time: a send or verify asked while another runs is refused quietly (the
// view's buttons show the busy state meanwhile). A reply that comes after the view that asked
// for it has gone only lowers isLoading.

#include "app/widget/otp/resend_countdown.h"
#include "app/core/country/country_list.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QPointer>
#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

class TextEditingController;
class QWidget;

enum class OtpRole { branch, partner, employee, salesman };

// The text the server receives as `is_verify`.
QString otpRoleName(OtpRole role);

class GenericOtpController : public QObject {
    Q_OBJECT
public:
    using EmailVerified = std::function<QCoro::Task<void>(QString userId)>;
    using MobileVerified = std::function<QCoro::Task<void>(QString userId, nlohmann::ordered_json reply)>;

    GenericOtpController(EmailVerified onEmailVerified, MobileVerified onMobileVerified, OtpRole role,
                         std::optional<QString> initialUserId = std::nullopt, QObject* parent = nullptr);
    ~GenericOtpController() override;

    const OtpRole role;
    EmailVerified onEmailVerified;
    MobileVerified onMobileVerified;
    const std::optional<QString> initialUserId;

    QPointer<TextEditingController> mobileController;
    QPointer<TextEditingController> emailController;
    QPointer<TextEditingController> nameController;
    QPointer<TextEditingController> phoneOtpController;
    QPointer<TextEditingController> emailOtpController;
    bx::Rx<std::optional<Country>> selectedCountry;

    bx::Rx<bool> showMobileSection{true};
    bx::Rx<bool> showMobileOtpSection{false};
    bx::Rx<bool> isMobileVerified{false};
    bx::Rx<bool> showNameEmailSection{false};
    bx::Rx<bool> showEmailOtpSection{false};
    bx::Rx<bool> isEmailVerified{false};
    bx::Rx<bool> isEditingMobile{false};
    bx::Rx<bool> isEditingEmail{false};
    QString originalMobile;
    QString originalEmail;
    QString originalName;

    bx::Rx<bool> mobileError{false}, mobileSuccess{false};
    bx::Rx<bool> emailError{false}, emailSuccess{false};
    bx::Rx<bool> nameError{false}, nameSuccess{false};
    bx::Rx<bool> phoneOtpError{false}, emailOtpError{false};
    bx::Rx<bool> isEmailTyping{false}, isPhoneOtpTyping{false}, isEmailOtpTyping{false};
    bx::Rx<bool> emailEdited{false};
    bx::Rx<bool> isLoading{false};
    bx::Rx<QString> verifiedName, verifiedEmail, verifiedCountryCode, verifiedMobile;
    bx::Rx<QString> userId;
    bx::Rx<bool> canResendPhoneOtp{true}, canResendEmailOtp{true};
    bx::Rx<int> phoneResendTimer{0}, emailResendTimer{0};
    ResendCountdown phoneTimer{this, canResendPhoneOtp, phoneResendTimer};
    ResendCountdown emailTimer{this, canResendEmailOtp, emailResendTimer};

    static constexpr int kOtpLength = 4;

    // ---- lifecycle (the registry calls them) ----
    void onInit();
    void onClose();

    // An empty value never clears a field; call resetAll first for a clean form.
    void loadExistingData(QString countryCode, QString email, bool emailVerified, QString existingUserId, QString mobile,
                          bool mobileVerified, QString name);
    // Back to the first step; the chosen country stays.
    void resetAll();
    void ensureValidControllers();

    // ---- checks (trimmed texts) ----
    void validateMobileField();
    std::optional<int> getExpectedMobileLength() const;
    bool validateMobile();
    bool validateId();
    bool validateName();
    bool validateEmail();
    bool validateEmailForm();
    bool validateEmailOtp();
    bool validateMobileOtp();
    static bool isEmailAddress(const QString& text);

    // ---- requests; `context` is the view that asks ----
    QCoro::Task<void> sendMobileOtp(QWidget* context, bool isResend = false, ShakeKey shakeKey = {});
    QCoro::Task<void> sendEmailOtp(QWidget* context, bool isResend = false, ShakeKey shakeKey = {});
    QCoro::Task<bool> verifyEmailOtp(QWidget* context, ShakeKey shakeKey = {});
    QCoro::Task<bool> verifyMobileOtp(QWidget* context, ShakeKey shakeKey = {});

    // ---- typing in the view ----
    // Keeps the digits, at most as many as the country allows (caret at the end), then marks.
    void onMobileTyped(const QString& text);
    void onNameTyped(const QString& text);
    void onEmailTyped(const QString& text);

    // ---- changing a verified value ----
    void editMobileNumber();
    void cancelEditMobile();
    void resetMobileOtpState();
    void editEmail();
    void cancelEditEmail();
    void resetEmailOtpState();

    void startMobileResendTimer();
    void startEmailResendTimer();

private:
    QCoro::Task<void> _fillDefaultCountry();
    void _leaveMobileOtp();
    void _leaveEmailOtp();
    void _clearMarks();
    // The validation of a press: through the form kit's run (quiet, shaking) with a shake key.
    QCoro::Task<bool> _check(QWidget* context, ShakeKey shakeKey, std::function<bool()> check);

    bx::BusyFlag m_request{&isLoading};
};
