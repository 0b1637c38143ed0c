#include "app/screens/register/login/controller/login_otp_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/models/entity/login_entity.h"
#include "app/models/entity/verify_phone_otp_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_services.h"
#include "app/screens/register/sign_in_support.h"
#include "app/utils/constants.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/utils/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"

#include <QApplication>
#include <QCoroTask>
#include <QWidget>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

void clearFocus()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

RequestOptions withBody(nlohmann::ordered_json body) { return {.body = std::move(body)}; }

// Built outside the coroutines: g++ 12 mishandles braced JSON temporaries inside them.
RequestOptions resendOptions(const QString& phoneno, const QString& countryCode, const QString& userId)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["phoneno"] = phoneno.toStdString();
    body["countryCode"] = countryCode.toStdString();
    body["user_id"] = userId.toStdString();
    return {.body = std::move(body)};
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
    co_await store->setString(QString::fromLatin1(StoreKeys::kAccessToken), token);
    co_await store->setInt(QString::fromLatin1(StoreKeys::kUserId), id);
    co_await store->setBool(QString::fromLatin1(StoreKeys::kIsLoggedIn), true);
    co_await store->setInt(QString::fromLatin1(StoreKeys::kVerifySms), verifySms);
    co_await store->setInt(QString::fromLatin1(StoreKeys::kVerifyEmail), verifyEmail);
    co_await store->setInt(QString::fromLatin1(StoreKeys::kSelectedCategoryId), categoryId);
    co_await store->setString(QString::fromLatin1(StoreKeys::kSelectedLoginType), SignIn::normalizedRole(loginType));
}

QCoro::Task<void> LoginOtpController::verifyPhoneOtp(QString phoneno, QString countryCode, QString otp, QString userId)
{
    // The fourth digit and the button can both start a confirmation; one runs at a time.
    if (isLoading.peek())
        co_return;
    if (!validateFields())
        co_return;
    auto alive = bx::guard(this);
    isLoading.set(true);
    try {
        co_await Constants::loadFcmToken();
        QString fcmToken = Constants::fcmToken;
        if (fcmToken.isEmpty()) {
            try {
                fcmToken = co_await SignInServices::ensureFcmToken(5);
            } catch (const std::exception& e) {
                AppLogger::d(QStringLiteral("FCM token fetch failed during OTP verify: ") + failureText(e));
                fcmToken.clear();
            }
        }
        if (!alive)
            co_return;
        const QString referral = SignIn::storedText(QString::fromLatin1(StoreKeys::kReferralCode));
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["phoneno"] = phoneno.toStdString();
        body["countryCode"] = countryCode.toStdString();
        body["otp"] = otp.toStdString();
        body["user_id"] = userId.toStdString();
        body["fcm_token"] = fcmToken.toStdString();
        body["referral_code"] = referral.toStdString();
        AppLogger::d(QStringLiteral("verifyphone body: ") + QString::fromStdString(body.dump()));
        RequestOptions options = withBody(std::move(body));
        const HttpReply reply = co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("verifyphone")), std::move(options));
        if (!alive)
            co_return;
        if (reply.statusCode != 200) {
            ModernToast::showError(SignIn::serverError(reply.statusCode), nullptr);
        } else {
            const VerifyPhoneOtpEntity result = bx::json::decodeReply<VerifyPhoneOtpEntity>(reply.bodyBytes);
            const qint64 step = result.registerStep.value_or(0);
            if (result.status != 1 || step < 1 || step > 4) {
                ModernToast::showError(SignIn::messageOr(result.message, QStringLiteral("Verification failed.")), nullptr);
            } else {
                if (!result.userData)
                    throw std::runtime_error("the reply has no user_data");
                const VerifyPhoneOtpUserData& user = *result.userData;
                const QString message = result.message.value_or(QString()).trimmed();
                if (!message.isEmpty())
                    ModernToast::showSuccess(message, nullptr);
                const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
                if (!referral.isEmpty())
                    co_await store->remove(QString::fromLatin1(StoreKeys::kReferralCode));
                // What a previous session left goes before this one is stored.
                co_await SessionCleanup::run(SessionCleanup::Reason::SignIn);
                const QString loginType = result.loginType.value_or(QString());
                co_await saveAccessToken(user.userToken.value_or(QString()), user.id.value_or(0), user.verifySms.value_or(0),
                                         user.verifyEmail.value_or(0), user.categoryId.value_or(0), loginType);
                co_await SignInServices::refreshEssentialApis();
                if (!alive)
                    co_return;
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
            }
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return;
        AppLogger::e(QStringLiteral("Error: ") + failureText(e));
        ModernToast::showError(QString::fromLatin1(SignIn::kGenericError), nullptr);
    }
    if (alive)
        isLoading.set(false);
}

QCoro::Task<void> LoginOtpController::resendOtp(QString phoneno, QString countryCode, QString userId)
{
    auto alive = bx::guard(this);
    try {
        RequestOptions options = resendOptions(phoneno, countryCode, userId);
        const HttpReply reply =
            co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("step1_resendotp")), std::move(options));
        if (!alive)
            co_return;
        if (reply.statusCode != 200) {
            ModernToast::showError(SignIn::serverError(reply.statusCode), nullptr);
            co_return;
        }
        const ResendMobileOtpEntity result = bx::json::decodeReply<ResendMobileOtpEntity>(reply.bodyBytes);
        if (result.status == 1) {
            startResendOtpTimer();
            const QString message = result.message.value_or(QString()).trimmed();
            if (!message.isEmpty())
                ModernToast::showSuccess(message, nullptr);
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
