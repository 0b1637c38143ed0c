#include "app/screens/register/login/controller/email_otp_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/server_call.h"
#include "app/models/entity/email_resend_otp_entity.h"
#include "app/models/entity/email_verified_entity.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_support.h"
#include "app/core/constants.h"
#include "app/core/logger_helper.h"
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

namespace {

void showFailure(const QString& text)
{
    AppLogger::e(QStringLiteral("Error: ") + text);
    ModernToast::showError(QString::fromLatin1(SignIn::kGenericError), nullptr);
}

} // namespace

QCoro::Task<void> EmailOtpController::verifyEmailOtp(QString username, QString email)
{
    if (isVerifying.peek() || !validateFields())
        co_return;
    const auto press = m_verifying.tryStart();
    if (!press)
        co_return;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    const QString userIdKey = QString::fromLatin1(StoreKeys::kUserId);
    if (Constants::prefs && Constants::prefs->containsKey(userIdKey))
        body["user_id"] = SignIn::storedInt(userIdKey);
    else
        body["user_id"] = nullptr;
    body["username"] = username.toStdString();
    body["email"] = email.toStdString();
    body["otp"] = otpController->text().toStdString();
    const auto reply = co_await serverCall<EmailVerifiedEntity>(this, {.endpoint = QStringLiteral("verifyemail"), .body = std::move(body)});
    if (reply.isRejected()) {
        ModernToast::showError(SignIn::messageOr(reply->message, QStringLiteral("Verification failed.")), nullptr);
    } else if (reply.isHttpError()) {
        ModernToast::showError(SignIn::serverError(reply.statusCode()), nullptr);
    } else if (!reply.ok()) {
        showFailure(reply.errorText());
    } else {
        try {
            const QString message = reply->message.value_or(QString()).trimmed();
            if (!message.isEmpty())
                ModernToast::showSuccess(message, nullptr);
            if (reply->registerStep.value_or(0) == 2) {
                const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
                co_await store->remove(QString::fromLatin1(StoreKeys::kSelectedLoginType));
                co_await store->remove(QString::fromLatin1(StoreKeys::kSelectedCategoryId));
                AppLogger::d(QStringLiteral("Email verified with register_step=2, cleared login_type and categoryId"));
            }
            const QString phone = reply->user ? reply->user->phoneno.value_or(QString()) : QString();
            const qint64 verified = reply->user ? reply->user->verifyEmail.value_or(0) : 0;
            co_await bx::ownedBy(this, saveUserData(email, phone, username, verified));
            _clearAllFields();
            resetTypingStates();
            resetErrorStates();
            SignInNavigation::instance().offAllNamed(QStringLiteral("/selection"));
        } catch (const std::exception& e) {
            showFailure(failureText(e));
        }
    }
}

QCoro::Task<void> EmailOtpController::resendOtpEmail(QString username, QString email)
{
    const QString userId = QString::number(SignIn::storedInt(QString::fromLatin1(StoreKeys::kUserId)));
    const auto reply = co_await serverCall<EmailResendOtpEntity>(
        this, {.endpoint = QStringLiteral("step2_resendotp"),
               .body = {{"user_id", userId.toStdString()}, {"username", username.toStdString()}, {"email", email.toStdString()}}});
    if (reply.ok()) {
        const QString message = reply->message.value_or(QString()).trimmed();
        if (!message.isEmpty())
            ModernToast::showSuccess(message, nullptr);
        startResendOtpTimer();
    } else if (reply.isRejected()) {
        ModernToast::showError(SignIn::messageOr(reply->message, QStringLiteral("Failed to resend OTP.")), nullptr);
    } else if (reply.isHttpError()) {
        ModernToast::showError(SignIn::serverError(reply.statusCode()), nullptr);
    } else {
        showFailure(reply.errorText());
    }
}
