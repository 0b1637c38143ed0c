#include "app/screens/register/login/controller/login_otp_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/server_call.h"
#include "app/models/entity/login_entity.h"
#include "app/models/entity/verify_phone_otp_entity.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_services.h"
#include "app/screens/register/sign_in_support.h"
#include "app/core/constants.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"

#include <QApplication>
#include <QCoroTask>
#include <QWidget>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <vector>

namespace {

void clearFocus()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

void showFailure(const QString& text)
{
    AppLogger::e(QStringLiteral("Error: ") + text);
    ModernToast::showError(QString::fromLatin1(SignIn::kGenericError), nullptr);
}

} // namespace

LoginOtpController::LoginOtpController(QObject* parent)
    : QObject(parent), otpController(new TextEditingController(this)), m_countdown(this, canResend, countdown)
{
}

LoginOtpController::~LoginOtpController() = default;

void LoginOtpController::onInit() { startResendOtpTimer(); }

void LoginOtpController::startResendOtpTimer() { m_countdown.start(); }

bool LoginOtpController::validateFields()
{
    clearFocus();
    const bool passed = otpController->text().trimmed().size() == 4;
    otpError.set(!passed);
    return passed;
}

void LoginOtpController::clearFields()
{
    otpController->clear();
    isSecondLoading.set(false);
    otpError.set(false);
    isTyping.set(false);
    m_countdown.stop();
}

QCoro::Task<void> LoginOtpController::saveAccessToken(QString token, qint64 id, qint64 verifySms, qint64 verifyEmail, qint64 categoryId,
                                                      QString loginType)
{
    const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
    // Started together, they go out in one write of the settings file, not seven.
    std::vector<QCoro::Task<void>> writes;
    writes.push_back(store->setString(QString::fromLatin1(StoreKeys::kAccessToken), token));
    writes.push_back(store->setInt(QString::fromLatin1(StoreKeys::kUserId), id));
    writes.push_back(store->setBool(QString::fromLatin1(StoreKeys::kIsLoggedIn), true));
    writes.push_back(store->setInt(QString::fromLatin1(StoreKeys::kVerifySms), verifySms));
    writes.push_back(store->setInt(QString::fromLatin1(StoreKeys::kVerifyEmail), verifyEmail));
    writes.push_back(store->setInt(QString::fromLatin1(StoreKeys::kSelectedCategoryId), categoryId));
    writes.push_back(store->setString(QString::fromLatin1(StoreKeys::kSelectedLoginType), SignIn::normalizedRole(loginType)));
    co_await SessionCleanup::awaitWrites(std::move(writes));
}

QCoro::Task<void> LoginOtpController::verifyPhoneOtp(QString phoneno, QString countryCode, QString otp, QString userId)
{
    // The fourth digit and the button can both start a confirmation; one runs at a time.
    if (isLoading.peek())
        co_return;
    if (!validateFields())
        co_return;
    const auto press = m_verifying.tryStart();
    if (!press)
        co_return;
    try {
        co_await bx::ownedBy(this, Constants::loadFcmToken());
        QString fcmToken = Constants::fcmToken;
        if (fcmToken.isEmpty()) {
            try {
                fcmToken = co_await bx::ownedBy(this, SignInServices::ensureFcmToken(5));
            } catch (const std::exception& e) {
                AppLogger::d(QStringLiteral("FCM token fetch failed during OTP verify: ") + failureText(e));
                fcmToken.clear();
            }
        }
        const QString referral = SignIn::storedText(QString::fromLatin1(StoreKeys::kReferralCode));
        nlohmann::ordered_json body = {{"phoneno", phoneno.toStdString()},   {"countryCode", countryCode.toStdString()},
                                       {"otp", otp.toStdString()},           {"user_id", userId.toStdString()},
                                       {"fcm_token", fcmToken.toStdString()}, {"referral_code", referral.toStdString()}};
        AppLogger::d(QStringLiteral("verifyphone body: ") + QString::fromStdString(body.dump()));
        const auto reply = co_await serverCall<VerifyPhoneOtpEntity>(this, {.endpoint = QStringLiteral("verifyphone"), .body = std::move(body)});
        if (reply.isHttpError()) {
            ModernToast::showError(SignIn::serverError(reply.statusCode()), nullptr);
            co_return;
        }
        if (!reply.hasRecord()) {
            showFailure(reply.errorText());
            co_return;
        }
        const qint64 step = reply->registerStep.value_or(0);
        if (!reply.ok() || step < 1 || step > 4) {
            ModernToast::showError(SignIn::messageOr(reply->message, QStringLiteral("Verification failed.")), nullptr);
            co_return;
        }
        if (!reply->userData)
            throw std::runtime_error("the reply has no user_data");
        const VerifyPhoneOtpUserData& user = *reply->userData;
        const QString message = reply->message.value_or(QString()).trimmed();
        if (!message.isEmpty())
            ModernToast::showSuccess(message, nullptr);
        const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
        if (!referral.isEmpty())
            co_await store->remove(QString::fromLatin1(StoreKeys::kReferralCode));
        // What a previous session left goes before this one is stored.
        co_await SessionCleanup::run(SessionCleanup::Reason::SignIn);
        const QString loginType = reply->loginType.value_or(QString());
        co_await saveAccessToken(user.userToken.value_or(QString()), user.id.value_or(0), user.verifySms.value_or(0),
                                 user.verifyEmail.value_or(0), user.categoryId.value_or(0), loginType);
        co_await bx::ownedBy(this, SignInServices::refreshEssentialApis());
        clearFields();
        isTyping.set(false);
        otpError.set(false);

        const QString role = SignIn::normalizedRole(loginType);
        if (step == 1) {
            SignInNavigation::instance().toNamed(QStringLiteral("/garageemail"));
        } else if (step == 2) {
            SignInNavigation::instance().toNamed(QStringLiteral("/selection"));
        } else if (const QString home = SignIn::homeRouteOf(role); !home.isEmpty()) {
            SignInNavigation::instance().offAllNamed(home);
        } else if (!role.isEmpty()) {
            AppLogger::e(QStringLiteral("No navigation defined for loginType '") + loginType + QStringLiteral("'"));
        } else {
            AppLogger::e(QStringLiteral("Invalid registerStep or loginType."));
        }
    } catch (const std::exception& e) {
        showFailure(failureText(e));
    }
}

QCoro::Task<void> LoginOtpController::resendOtp(QString phoneno, QString countryCode, QString userId)
{
    const auto reply = co_await serverCall<ResendMobileOtpEntity>(
        this, {.endpoint = QStringLiteral("step1_resendotp"),
               .body = {{"phoneno", phoneno.toStdString()}, {"countryCode", countryCode.toStdString()}, {"user_id", userId.toStdString()}}});
    if (reply.ok()) {
        startResendOtpTimer();
        const QString message = reply->message.value_or(QString()).trimmed();
        if (!message.isEmpty())
            ModernToast::showSuccess(message, nullptr);
    } else if (reply.isRejected()) {
        ModernToast::showError(SignIn::messageOr(reply->message, QStringLiteral("Failed to resend OTP.")), nullptr);
    } else if (reply.isHttpError()) {
        ModernToast::showError(SignIn::serverError(reply.statusCode()), nullptr);
    } else {
        showFailure(reply.errorText());
    }
}
