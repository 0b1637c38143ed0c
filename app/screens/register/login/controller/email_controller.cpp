#include "app/screens/register/login/controller/email_controller.h"

#include "app/api/server_call.h"
#include "app/models/entity/email_send_otp_entity.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_services.h"
#include "app/screens/register/sign_in_support.h"
#include "app/core/constants.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QApplication>
#include <QCoroTask>
#include <QRegularExpression>
#include <QWidget>

EmailController::EmailController(QObject* parent)
    : QObject(parent), usernameController(new TextEditingController(this)), emailAddressController(new TextEditingController(this))
{
}

EmailController::~EmailController() = default;

void EmailController::onInit() { bx::startDetached(fetchStep(), QStringLiteral("fetch the registration step")); }

QCoro::Task<void> EmailController::fetchStep() { return SignInServices::fetchStep(this, &isSending); }

bool EmailController::isValidUsername(const QString& text) { return text.trimmed().size() >= 2; }

bool EmailController::_isValidEmail(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && pattern.match(trimmed).hasMatch();
}

void EmailController::validateUsername()
{
    const bool valid = isValidUsername(usernameController->text());
    usernameError.set(!valid);
    usernameValid.set(valid);
}

void EmailController::validateEmail()
{
    const bool valid = _isValidEmail(emailAddressController->text());
    emailError.set(!valid);
    emailValid.set(valid);
}

bool EmailController::validateFields()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    validateUsername();
    validateEmail();
    if (usernameError.peek() || emailError.peek())
        return false;
    const QString name = usernameController->text().trimmed();
    const QString email = emailAddressController->text().trimmed();
    if (name.isEmpty() || email.isEmpty())
        return false;
    return _isValidEmail(email);
}

void EmailController::resetErrorStates()
{
    usernameError.set(false);
    emailError.set(false);
    usernameValid.set(false);
    emailValid.set(false);
}

void EmailController::onUsernameChanged()
{
    usernameError.set(false);
    usernameValid.set(isValidUsername(usernameController->text()));
}

void EmailController::onEmailChanged()
{
    emailError.set(false);
    emailValid.set(_isValidEmail(emailAddressController->text()));
}

QCoro::Task<void> EmailController::sendOtpEmail()
{
    if (isSending.peek() || !validateFields())
        co_return;
    const auto press = m_sending.tryStart();
    if (!press)
        co_return;
    const QString userId = QString::number(SignIn::storedInt(QString::fromLatin1(StoreKeys::kUserId)));
    const auto reply = co_await serverCall<EmailSendOtpEntity>(this, {.endpoint = QStringLiteral("step2"),
                                                                      .body = {{"user_id", userId.toStdString()},
                                                                               {"username", usernameController->text().trimmed().toStdString()},
                                                                               {"email", emailAddressController->text().trimmed().toStdString()}}});
    if (reply.ok()) {
        const QString message = reply->message.value_or(QString()).trimmed();
        if (!message.isEmpty())
            ModernToast::showSuccess(message, nullptr);
        _clearAllFields();
        resetErrorStates();
        SignInNavigation::instance().openEmailOtp(usernameController->text(), emailAddressController->text());
    } else if (reply.isRejected()) {
        ModernToast::showError(SignIn::messageOr(reply->message, QStringLiteral("Failed to send OTP.")), nullptr);
    } else if (reply.isHttpError()) {
        ModernToast::showError(SignIn::serverError(reply.statusCode()), nullptr);
    } else {
        ModernToast::showError(QString::fromLatin1(SignIn::kGenericError), nullptr);
    }
}
