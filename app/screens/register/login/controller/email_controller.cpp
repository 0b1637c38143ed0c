#include "app/screens/register/login/controller/email_controller.h"

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/models/entity/email_send_otp_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_services.h"
#include "app/screens/register/sign_in_support.h"
#include "app/utils/constants.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QApplication>
#include <QCoroTask>
#include <QRegularExpression>
#include <QWidget>
#include <nlohmann/json.hpp>

EmailController::EmailController(QObject* parent)
    : QObject(parent), usernameController(new TextEditingController(this)), emailAddressController(new TextEditingController(this))
{
}

EmailController::~EmailController() = default;

void EmailController::onInit() { bx::startDetached(fetchStep(), QStringLiteral("fetch the registration step")); }

QCoro::Task<void> EmailController::fetchStep() { return SignInServices::fetchStep(this, isSending); }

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
    auto alive = bx::guard(this);
    isSending.set(true);
    try {
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["user_id"] = QString::number(SignIn::storedInt(QString::fromLatin1(StoreKeys::kUserId))).toStdString();
        body["username"] = usernameController->text().trimmed().toStdString();
        body["email"] = emailAddressController->text().trimmed().toStdString();
        RequestOptions options = SignIn::jsonOptions(std::move(body));
        const HttpReply reply = co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("step2")), std::move(options));
        if (!alive)
            co_return;
        if (reply.statusCode != 200) {
            ModernToast::showError(SignIn::serverError(reply.statusCode), nullptr);
        } else {
            const EmailSendOtpEntity result = bx::json::decodeReply<EmailSendOtpEntity>(reply.bodyBytes);
            if (result.status == 1) {
                const QString message = result.message.value_or(QString()).trimmed();
                if (!message.isEmpty())
                    ModernToast::showSuccess(message, nullptr);
                _clearAllFields();
                resetErrorStates();
                SignInNavigation::instance().openEmailOtp(usernameController->text(), emailAddressController->text());
            } else {
                ModernToast::showError(SignIn::messageOr(result.message, QStringLiteral("Failed to send OTP.")), nullptr);
            }
        }
    } catch (const std::exception&) {
        if (!alive)
            co_return;
        ModernToast::showError(QString::fromLatin1(SignIn::kGenericError), nullptr);
    }
    isSending.set(false);
}
