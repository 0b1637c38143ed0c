#include "app/screens/register/login/controller/email_otp_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/models/entity/email_resend_otp_entity.h"
#include "app/models/entity/email_verified_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_support.h"
#include "app/utils/constants.h"
#include "app/utils/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"

#include <QApplication>
#include <QCoroTask>
#include <QWidget>
#include <nlohmann/json.hpp>

EmailOtpController::EmailOtpController(QObject* parent)
    : QObject(parent), otpController(new TextEditingController(this)), m_countdown(this, canResend, resendSeconds)
{
}

EmailOtpController::~EmailOtpController() = default;

void EmailOtpController::onInit() { startResendOtpTimer(); }

void EmailOtpController::startResendOtpTimer() { m_countdown.start(); }

bool EmailOtpController::validateFields()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    const bool passed = otpController->text().trimmed().size() == 4;
    otpError.set(!passed);
    return passed;
}

void EmailOtpController::_clearAllFields()
{
    otpController->clear();
    otpError.set(false);
    isTyping.set(false);
    m_countdown.stop();
}

QCoro::Task<void> EmailOtpController::saveUserData(QString email, QString phoneNumber, QString username, qint64 verifyEmail)
{
    const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
    co_await store->setString(QString::fromLatin1(StoreKeys::kUsername), username);
    co_await store->setString(QString::fromLatin1(StoreKeys::kPhoneNumber), phoneNumber);
    co_await store->setString(QString::fromLatin1(StoreKeys::kEmail), email);
    co_await store->setInt(QString::fromLatin1(StoreKeys::kVerifyEmail), verifyEmail);
}

QCoro::Task<void> EmailOtpController::verifyEmailOtp(QString username, QString email)
{
    if (isVerifying.peek() || !validateFields())
        co_return;
    auto alive = bx::guard(this);
    isVerifying.set(true);
    try {
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        const QString userIdKey = QString::fromLatin1(StoreKeys::kUserId);
        if (Constants::prefs && Constants::prefs->containsKey(userIdKey))
            body["user_id"] = SignIn::storedInt(userIdKey);
        else
            body["user_id"] = nullptr;
        body["username"] = username.toStdString();
        body["email"] = email.toStdString();
        body["otp"] = otpController->text().toStdString();
        RequestOptions options = SignIn::jsonOptions(std::move(body));
        const HttpReply reply = co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("verifyemail")), std::move(options));
        if (!alive)
            co_return;
        if (reply.statusCode != 200) {
            ModernToast::showError(SignIn::serverError(reply.statusCode), nullptr);
        } else {
            const EmailVerifiedEntity result = bx::json::decodeReply<EmailVerifiedEntity>(reply.bodyBytes);
            if (result.status == 1) {
                const QString message = result.message.value_or(QString()).trimmed();
                if (!message.isEmpty())
                    ModernToast::showSuccess(message, nullptr);
                if (result.registerStep.value_or(0) == 2) {
                    const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
                    co_await store->remove(QString::fromLatin1(StoreKeys::kSelectedLoginType));
                    co_await store->remove(QString::fromLatin1(StoreKeys::kSelectedCategoryId));
                    AppLogger::d(QStringLiteral("Email verified with register_step=2, cleared login_type and categoryId"));
                }
                const QString phone = result.user ? result.user->phoneno.value_or(QString()) : QString();
                const qint64 verified = result.user ? result.user->verifyEmail.value_or(0) : 0;
                co_await saveUserData(email, phone, username, verified);
                if (!alive)
                    co_return;
                _clearAllFields();
                resetTypingStates();
                resetErrorStates();
                SignInNavigation::instance().offAllNamed(QStringLiteral("/selection"));
            } else {
                ModernToast::showError(SignIn::messageOr(result.message, QStringLiteral("Verification failed.")), nullptr);
            }
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return;
        AppLogger::e(QStringLiteral("Error: ") + failureText(e));
        ModernToast::showError(QString::fromLatin1(SignIn::kGenericError), nullptr);
    }
    if (alive)
        isVerifying.set(false);
}

QCoro::Task<void> EmailOtpController::resendOtpEmail(QString username, QString email)
{
    auto alive = bx::guard(this);
    try {
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["user_id"] = QString::number(SignIn::storedInt(QString::fromLatin1(StoreKeys::kUserId))).toStdString();
        body["username"] = username.toStdString();
        body["email"] = email.toStdString();
        RequestOptions options = SignIn::jsonOptions(std::move(body));
        const HttpReply reply =
            co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("step2_resendotp")), std::move(options));
        if (!alive)
            co_return;
        if (reply.statusCode != 200) {
            ModernToast::showError(SignIn::serverError(reply.statusCode), nullptr);
            co_return;
        }
        const EmailResendOtpEntity result = bx::json::decodeReply<EmailResendOtpEntity>(reply.bodyBytes);
        if (result.status == 1) {
            const QString message = result.message.value_or(QString()).trimmed();
            if (!message.isEmpty())
                ModernToast::showSuccess(message, nullptr);
            startResendOtpTimer();
        } else {
            ModernToast::showError(SignIn::messageOr(result.message, QStringLiteral("Failed to resend OTP.")), nullptr);
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return;
        AppLogger::e(QStringLiteral("Error: ") + failureText(e));
        ModernToast::showError(QString::fromLatin1(SignIn::kGenericError), nullptr);
    }
}
