#include "app/screens/register/login/controller/login_controller.h"

#include "app/api/server_call.h"
#include "app/models/entity/login_entity.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_services.h"
#include "app/screens/register/sign_in_support.h"
#include "app/core/constants.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"

#include <QApplication>
#include <QCoroTask>
#include <QWidget>

#include <stdexcept>

namespace {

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
    const auto press = m_sending.tryStart();
    if (!press)
        co_return;
    const QString phone = mobileController->text();
    const std::optional<Country> country = selectedCountry.peek();
    const QString callingCode = country ? country->callingCode : QString();
    // The request helper drops an empty referral code.
    const auto reply = co_await serverCall<LoginEntity>(this, {.endpoint = QStringLiteral("step1"),
                                                               .body = {{"phoneno", phone.toStdString()},
                                                                        {"countryCode", callingCode.toStdString()},
                                                                        {"referral_code", SignInServices::referrerCode().toStdString()}}});
    try {
        if (reply.ok()) {
            const QString message = reply->message.value_or(QString()).trimmed();
            if (!message.isEmpty())
                ModernToast::showSuccess(message, nullptr);
            _clearAllFields();
            resetTypingStates();
            resetErrorStates();
            const qint64 userId = reply->userId.value_or(0);
            co_await bx::ownedBy(this, saveAccessToken(userId));
            SignInNavigation::instance().openLoginOtp(QString::number(userId), callingCode, phone);
        } else if (reply.isRejected()) {
            ModernToast::showError(SignIn::messageOr(reply->message, QStringLiteral("Login failed.")), nullptr);
        } else if (reply.isHttpError()) {
            ModernToast::showError(SignIn::serverError(reply.statusCode()), nullptr);
        } else {
            throw std::runtime_error(reply.errorText().toStdString());
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
        ModernToast::showError(QString::fromLatin1(SignIn::kGenericError), nullptr);
    }
}
