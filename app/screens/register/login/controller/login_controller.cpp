#include "app/screens/register/login/controller/login_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/models/entity/login_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_services.h"
#include "app/screens/register/sign_in_support.h"
#include "app/utils/constants.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/utils/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"

#include <QApplication>
#include <QCoroTask>
#include <QWidget>
#include <nlohmann/json.hpp>

namespace {

RequestOptions step1Options(const QString& phone, const QString& countryCode, const QString& referral)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["phoneno"] = phone.toStdString();
    body["countryCode"] = countryCode.toStdString();
    // The request helper drops it when empty.
    body["referral_code"] = referral.toStdString();
    return {.body = std::move(body)};
}

void clearFocus()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

} // namespace

LoginController::LoginController(QObject* parent) : QObject(parent), mobileController(new TextEditingController(this)) {}

LoginController::~LoginController() = default;

void LoginController::validateMobile()
{
    const ValidationResult result = MobileValidator::validateMobile(mobileController->text().trimmed(), selectedCountry.peek());
    mobileError.set(!result.isValid);
    mobileValid.set(result.isValid);
    errorMessage.set(result.errorMessage.value_or(QString()));
}

bool LoginController::validateFields()
{
    clearFocus();
    validateMobile();
    return !mobileError.peek();
}

std::optional<int> LoginController::getExpectedMobileLength() const
{
    return MobileValidator::getExpectedLength(selectedCountry.value());
}

void LoginController::resetErrorStates()
{
    mobileError.set(false);
    mobileValid.set(false);
    errorMessage.set(QString());
}

void LoginController::resetTypingStates() { isTyping.set(false); }

void LoginController::onMobileChanged()
{
    isTyping.set(true);
    mobileError.set(false);
    validateMobile();
}

void LoginController::_clearAllFields()
{
    resetErrorStates();
    isTyping.set(false);
}

QCoro::Task<void> LoginController::saveAccessToken(qint64 userId)
{
    const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
    co_await store->setInt(QString::fromLatin1(StoreKeys::kUserId), userId);
}

QCoro::Task<void> LoginController::login()
{
    if (!validateFields() || isLoading.peek())
        co_return;
    auto alive = bx::guard(this);
    isLoading.set(true);
    try {
        const QString phone = mobileController->text();
        const std::optional<Country> country = selectedCountry.peek();
        const QString callingCode = country ? country->callingCode : QString();
        RequestOptions options = step1Options(phone, callingCode, SignInServices::referrerCode());
        const HttpReply reply = co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("step1")), std::move(options));
        if (!alive)
            co_return;
        if (reply.statusCode == 200) {
            const LoginEntity result = bx::json::decodeReply<LoginEntity>(reply.bodyBytes);
            if (result.status == 1) {
                const QString message = result.message.value_or(QString()).trimmed();
                if (!message.isEmpty())
                    ModernToast::showSuccess(message, nullptr);
                _clearAllFields();
                resetTypingStates();
                resetErrorStates();
                const qint64 userId = result.userId.value_or(0);
                co_await saveAccessToken(userId);
                if (!alive)
                    co_return;
                SignInNavigation::instance().openLoginOtp(QString::number(userId), callingCode, phone);
            } else {
                ModernToast::showError(SignIn::messageOr(result.message, QStringLiteral("Login failed.")), nullptr);
            }
        } else {
            ModernToast::showError(SignIn::serverError(reply.statusCode), nullptr);
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return;
        AppLogger::e(QStringLiteral("Error: ") + failureText(e));
        ModernToast::showError(QString::fromLatin1(SignIn::kGenericError), nullptr);
    }
    isLoading.set(false);
}
