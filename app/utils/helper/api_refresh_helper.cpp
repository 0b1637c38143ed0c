/*
 * Runs an installed fetch of the site settings, then starts a reload of them into memory. The
 * caller waits for the fetch but not for the reload, so the settings in memory may still be the
 * old ones when the refresh returns.
 */
#include "app/utils/helper/api_refresh_helper.h"

#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoroTask>

#include <exception>

namespace {

// A function-local static exists from its first use, so the setter works however early it is
// called.
ApiRefreshHelper::SiteSettingsFetch& siteSettingsFetch()
{
    static ApiRefreshHelper::SiteSettingsFetch fetch;
    return fetch;
}

// The in-memory reload after the fetch is started, not awaited.
QCoro::Task<void> reloadSiteSettings()
{
    // Nothing awaits this task, so its errors must be logged here.
    try {
        co_await Constants::loadAllSiteSettings();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching site_settings: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> fetchSiteSettings()
{
    try {
        if (const ApiRefreshHelper::SiteSettingsFetch& fetch = siteSettingsFetch())
            co_await fetch();
        else
            AppLogger::w(QStringLiteral("No site settings fetch is installed"));
        // Also reached when no fetch is installed; a fetch that throws skips it.
        bx::startDetached(reloadSiteSettings(), QStringLiteral("reload site settings"));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching site_settings: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

void ApiRefreshHelper::setSiteSettingsFetch(SiteSettingsFetch fetch) { siteSettingsFetch() = std::move(fetch); }

QCoro::Task<void> ApiRefreshHelper::refreshEssentialApis()
{
    try {
        co_await fetchSiteSettings();
        AppLogger::d(QStringLiteral("Essential APIs refreshed successfully"));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error refreshing essential APIs: ") + QString::fromUtf8(e.what()));
    }
}
