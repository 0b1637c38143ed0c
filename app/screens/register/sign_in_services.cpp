#include "app/screens/register/sign_in_services.h"

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/controllers/site_settings_controller.h"
#include "app/screens/register/sign_in_support.h"
#include "app/models/entity/step_counter_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/utils/constants.h"
#include "app/utils/helper/api_refresh_helper.h"
#include "app/utils/logger_helper.h"
#include "platform/push/push_client.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QPointer>
#include <nlohmann/json.hpp>

namespace SignInServices {

namespace {

QString storedText(const char* key)
{
    try {
        if (Constants::prefs)
            return Constants::prefs->getString(QString::fromLatin1(key)).value_or(QString());
    } catch (const std::exception&) {
    }
    return {};
}

QCoro::Task<void> plainFetchStep(QObject* owner, bx::Rx<bool>& busy)
{
    const QPointer<QObject> alive(owner);
    busy.set(true);
    try {
        RequestOptions options = SignIn::jsonOptions();
        const HttpReply reply = co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("user_registration_step")),
                                                            std::move(options));
        if (reply.statusCode == 200) {
            const StepCounterEntity step = bx::json::decodeReply<StepCounterEntity>(reply.bodyBytes);
            bool ok = false;
            const qint64 number = step.registrationStep.value_or(QString()).trimmed().toLongLong(&ok);
            const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
            co_await store->setInt(QString::fromLatin1(StoreKeys::kRegistrationStep), ok ? number : 0);
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching Step Counter: ") + QString::fromUtf8(e.what()));
    }
    if (alive)
        busy.set(false);
}

} // namespace

Hooks defaults()
{
    return Hooks{
        .fetchSiteSettings = [](bool forceRefresh) -> std::optional<QCoro::Task<bool>> {
            if (SiteSettingsController* settings = bx::findOrNull<SiteSettingsController>())
                return settings->fetchSiteSettings(forceRefresh);
            return std::nullopt;
        },
        .refreshEssentialApis = [] { return ApiRefreshHelper::refreshEssentialApis(); },
        .fetchStep = plainFetchStep,
        .referralCode =
            [] {
                const QString link = storedText(StoreKeys::kReferralLink);
                return link.isEmpty() ? storedText(StoreKeys::kSavedReferralCode) : link;
            },
        .referrerCode = [] { return storedText(StoreKeys::kReferrerCode); },
        .ensureFcmToken = [](int) -> QCoro::Task<QString> { co_return co_await bx::PushClient::instance().token(); },
    };
}

Hooks& hooks()
{
    static Hooks current = defaults();
    return current;
}

void set(Hooks replacement) { hooks() = std::move(replacement); }

std::optional<QCoro::Task<bool>> fetchSiteSettings(bool forceRefresh) { return hooks().fetchSiteSettings(forceRefresh); }
QCoro::Task<void> refreshEssentialApis() { return hooks().refreshEssentialApis(); }
QCoro::Task<void> fetchStep(QObject* owner, bx::Rx<bool>& busy) { return hooks().fetchStep(owner, busy); }
QString referralCode() { return hooks().referralCode(); }
QString referrerCode() { return hooks().referrerCode(); }
QCoro::Task<QString> ensureFcmToken(int attempts) { return hooks().ensureFcmToken(attempts); }

} // namespace SignInServices
