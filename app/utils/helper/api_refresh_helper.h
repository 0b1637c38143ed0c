#pragma once
// What the splash, the sign-in and the role switch refresh before they go on.

#include <QCoro/QCoroFwd>

#include <functional>

class ApiRefreshHelper {
public:
    // Fetches the site settings (through the registered SiteSettingsController, respecting its
    // cooldown, or with a bare request when none is registered) and reloads them into memory.
    // Never fails: failures are logged.
    static QCoro::Task<void> refreshEssentialApis();

    // How the site settings are fetched: installed by the site settings controller from its
    // own source, so this helper names no controller.
    using SiteSettingsFetch = std::function<QCoro::Task<void>()>;
    static void setSiteSettingsFetch(SiteSettingsFetch fetch);
};
