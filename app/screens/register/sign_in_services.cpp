/*
 * Supplies the sign-in flow with its outside calls through one replaceable table of functions. The
 * free functions at the end forward to whatever table hooks() holds at that moment, so a table put
 * in with set() takes effect from the next call. The default entries look their controllers up
 * when they are called, and the two referral entries fall back to stored preferences when no
 * controller is registered.
 */
#include "app/screens/register/sign_in_services.h"

#include "app/controllers/referral_controller.h"
#include "app/controllers/site_settings_controller.h"
#include "app/screens/register/sign_in_support.h"
#include "app/core/constants.h"
#include "app/utils/helper/api_refresh_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/helper/notification_helper.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>

namespace SignInServices {

namespace {

// Returns an empty string alike for missing preferences, an absent key and a read that throws, so
// callers need just one emptiness test.
QString storedText(const char* key)
{
    try {
        if (Constants::prefs)
            return Constants::prefs->getString(QString::fromLatin1(key)).value_or(QString());
    } catch (const std::exception&) {
    }
    return {};
}

// The shared registration-step request (one for the whole application, a reply reused for
// two seconds); the busy flag is the owner's and is not touched once the owner is gone.
QCoro::Task<void> sharedFetchStep(QObject* owner, bx::Rx<bool>* busy)
{
    busy->set(true);
    co_await bx::ownedBy(owner, LoginTypeHelper::fetchStep());
    busy->set(false);
}

} // namespace

Hooks defaults()
{
    return Hooks{
        .fetchSiteSettings = [](bool forceRefresh) -> std::optional<QCoro::Task<bool>> {
            // The lookup happens on each call, so a controller registered after the table was
            // built is still found.
            if (SiteSettingsController* settings = bx::findOrNull<SiteSettingsController>())
                return settings->fetchSiteSettings(forceRefresh);
            // No task at all differs from a task that yields false: the caller can skip waiting
            // altogether.
            return std::nullopt;
        },
        .refreshEssentialApis = [] { return ApiRefreshHelper::refreshEssentialApis(); },
        .fetchStep = sharedFetchStep,
        .referralCode =
            [] {
                // A registered controller decides even when its code is empty; the stored values
                // are read only without one.
                if (auto* referral = bx::findOrNull<ReferralController>())
                    return referral->referralCode.peek();
                // The stored link value wins over the saved code, which is read only when the
                // former is empty.
                const QString link = storedText(StoreKeys::kReferralLink);
                return link.isEmpty() ? storedText(StoreKeys::kSavedReferralCode) : link;
            },
        .referrerCode =
            [] {
                if (auto* referral = bx::findOrNull<ReferralController>())
                    return referral->referrerCode.peek();
                return storedText(StoreKeys::kReferrerCode);
            },
        .ensureFcmToken = [](int attempts) -> QCoro::Task<QString> {
            const std::optional<QString> token = co_await NotificationHelper::ensureFcmToken(attempts);
            co_return token.value_or(QString());
        },
    };
}

Hooks& hooks()
{
    // Built on the first call, so other static objects may use it during start-up without
    // depending on initialisation order.
    static Hooks current = defaults();
    return current;
}

// Swaps the whole table, so a test should start from defaults() and change single entries: calling
// an entry left empty throws std::bad_function_call.
void set(Hooks replacement) { hooks() = std::move(replacement); }

std::optional<QCoro::Task<bool>> fetchSiteSettings(bool forceRefresh) { return hooks().fetchSiteSettings(forceRefresh); }
QCoro::Task<void> refreshEssentialApis() { return hooks().refreshEssentialApis(); }
QCoro::Task<void> fetchStep(QObject* owner, bx::Rx<bool>* busy) { return hooks().fetchStep(owner, busy); }
QString referralCode() { return hooks().referralCode(); }
QString referrerCode() { return hooks().referrerCode(); }
QCoro::Task<QString> ensureFcmToken(int attempts) { return hooks().ensureFcmToken(attempts); }

} // namespace SignInServices
