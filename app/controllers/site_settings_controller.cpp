/*
 * Fetches the server's site settings, stores them through Constants, and moves the app to or from
 * the maintenance screen to match. Fetches come from a return to the foreground and from the
 * essential refresh, and fetchSiteSettings limits both with an in-progress flag and a cooldown.
 * requestSiteSettings does the request and the saving without needing a controller; evaluating the
 * status and navigating belong to the controller.
 */
#include "app/controllers/site_settings_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/server_call.h"
#include "app/utils/helper/api_refresh_helper.h"
#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"

#include <QCoroTask>

#include <exception>

namespace {

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Hours, then two-digit minutes and seconds and six fraction digits: 0:01:23.456000.
QString elapsedText(qint64 ms)
{
    // For 83456 ms this gives 83456000 microseconds and 83 whole seconds, hence 0 hours, 1 minute,
    // 23 seconds and the fraction 456000. The last three digits stay 000 because the input has
    // only millisecond precision.
    const qint64 micros = ms * 1000;
    const qint64 seconds = micros / 1'000'000;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(micros % 1'000'000, 6, 10, QLatin1Char('0'));
}

// The essential refresh (splash, sign-in, role switch) fetches through this controller.
QCoro::Task<void> fetchForRefresh()
{
    // The refresh is not forced, so it respects the cooldown. With no controller registered the
    // settings are still requested and saved, but no maintenance flag changes and no screen opens.
    if (SiteSettingsController* controller = bx::findOrNull<SiteSettingsController>())
        co_await controller->fetchSiteSettings(false);
    else
        co_await SiteSettingsController::requestSiteSettings();
}

// Exists only for its initialiser, which installs the hook during static initialisation.
// setSiteSettingsFetch must therefore not rely on globals of other source files being ready.
[[maybe_unused]] const bool kRefreshInstalled = [] {
    ApiRefreshHelper::setSiteSettingsFetch(fetchForRefresh);
    return true;
}();

} // namespace

SiteSettingsController::SiteSettingsController(QObject* parent) : QObject(parent) {}

SiteSettingsController::~SiteSettingsController() = default;

SiteSettingsController* SiteSettingsController::to() { return bx::find<SiteSettingsController>(); }

void SiteSettingsController::onInit()
{
    // The platform's lifecycle reports a resume only after a pause, so the window's first
    // activation at start is no return to the foreground.
    connect(&bx::AppLifecycle::instance(), &bx::AppLifecycle::stateChanged, this, &SiteSettingsController::didChangeAppLifecycleState);
    // Starts from the value already held in Constants; no request is sent here.
    maintenanceActive.set(isUnderMaintenance());
}

// The web value alone decides; the Android and iOS values that requestSiteSettings saves are not
// consulted.
bool SiteSettingsController::isUnderMaintenance() const { return normalizeMaintenanceValue(Constants::webMaintenance); }

bool SiteSettingsController::normalizeMaintenanceValue(const QString& value)
{
    // " ON " becomes "on" and counts as active, while an empty text or "yes" does not.
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("on") || v == QLatin1String("true") || v == QLatin1String("1");
}

void SiteSettingsController::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (state == AppLifecycleState::Resumed)
        bx::startDetached(fetchSiteSettings(false), QStringLiteral("fetch site settings on resume"));
}

QCoro::Task<bool> SiteSettingsController::fetchSiteSettings(bool forceRefresh)
{
    // Checked before the cooldown, so even a forced call is turned away while a fetch runs and
    // gets the last known status.
    if (isFetching) {
        AppLogger::d(QStringLiteral("SiteSettingsController: fetch already in progress, skipping duplicate call."));
        co_return maintenanceActive.peek();
    }
    const qint64 now = bx::Clock::instance().nowMs();
    // Before the first fetch lastFetchTime is empty, so the cooldown cannot apply.
    if (!forceRefresh && lastFetchTime && now - *lastFetchTime < kCooldownMs) {
        AppLogger::d(QStringLiteral("SiteSettingsController: within cooldown (%1), returning current status.").arg(elapsedText(now - *lastFetchTime)));
        co_return maintenanceActive.peek();
    }

    // Raised before the first await, with no suspension since the check above, so a second call on
    // the same thread cannot slip in between.
    isFetching = true;
    AppLogger::d(QStringLiteral("SiteSettingsController: Fetching /site_settings (forceRefresh: %1)...").arg(boolText(forceRefresh)));
    const std::optional<SiteSettingsEntity> reply = co_await bx::ownedBy(this, requestSiteSettings());
    // A fetch without an answer starts the cooldown too.
    lastFetchTime = bx::Clock::instance().nowMs();
    try {
        // Runs after requestSiteSettings has saved the new values and before isUnderMaintenance
        // reads Constants. Without a usable reply, the value already held there is evaluated
        // again.
        if (reply && reply->siteSettings)
            co_await bx::ownedBy(this, Constants::loadAllSiteSettings());
        const bool active = isUnderMaintenance();
        maintenanceActive.set(active);
        AppLogger::d(QStringLiteral("SiteSettingsController: Maintenance status evaluated -> ") + boolText(active));
        handleMaintenanceNavigation();
        // Has to be lowered on this return as well as after the catch, or later calls would be
        // skipped as duplicates.
        isFetching = false;
        co_return active;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("SiteSettingsController: Error fetching site settings: ") + failureText(e));
    }
    isFetching = false;
    co_return maintenanceActive.peek();
}

void SiteSettingsController::handleMaintenanceNavigation()
{
    const QString maintenanceRoute = QString::fromLatin1(kMaintenanceRoute);
    const QString current = bx::Navigation::currentRoute();
    // Navigates only when status and route disagree, so repeated fetches with an unchanged status
    // neither reopen the maintenance screen nor restart the app flow.
    if (maintenanceActive.peek() && current != maintenanceRoute) {
        AppLogger::w(QStringLiteral("SiteSettingsController: App is under maintenance! Redirecting to under maintenance screen..."));
        bx::startDetached(bx::Navigation::offAllNamed(maintenanceRoute), QStringLiteral("open the maintenance screen"));
    } else if (!maintenanceActive.peek() && current == maintenanceRoute) {
        AppLogger::i(QStringLiteral("SiteSettingsController: Maintenance OFF. Resuming app flow via splash route..."));
        bx::startDetached(bx::Navigation::offAllNamed(QStringLiteral("/")), QStringLiteral("leave the maintenance screen"));
    }
}

QCoro::Task<std::optional<SiteSettingsEntity>> SiteSettingsController::requestSiteSettings()
{
    // No owner is passed because this static method may run without a controller.
    auto reply = co_await serverCall<SiteSettingsEntity>(nullptr, {.endpoint = QStringLiteral("site_settings")});
    if (reply.threw())
        AppLogger::e(QStringLiteral("SiteSettingsController: site_settings request failed: ") + reply.errorText());
    if (!reply.ok() || !reply->siteSettings)
        co_return std::nullopt;
    try {
        const SiteSettingsSiteSettings& s = *reply->siteSettings;
        // An absent field leaves its stored value alone. The saves run one by one, so if one
        // throws, the earlier ones remain although the caller receives no settings.
        if (s.webMaintenance)
            co_await Constants::saveWebMaintenance(*s.webMaintenance);
        if (s.appAndroidMaintenance)
            co_await Constants::saveAppAndroidMaintenance(*s.appAndroidMaintenance);
        if (s.appIosMaintenance)
            co_await Constants::saveAppIosMaintenance(*s.appIosMaintenance);
        if (s.maxEmployeeJobSheetCreate)
            co_await Constants::saveMaxEmployeeJobSheetCreate(*s.maxEmployeeJobSheetCreate);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("SiteSettingsController: site_settings request failed: ") + failureText(e));
        co_return std::nullopt;
    }
    co_return std::move(reply.record());
}
