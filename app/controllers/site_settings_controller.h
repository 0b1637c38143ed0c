#pragma once
// The site-wide settings the server publishes: the desktop maintenance switch, which locks every
// user into the maintenance screen while it is on, and the salesmen's demo job-card cap. The
// controller is registered permanently by the root view, refetches when the application comes
// back to the foreground (at most once in five minutes unless forced) and moves the user to or
// from "/under_maintenance".
//
//   const bool underMaintenance = co_await SiteSettingsController::to()->fetchSiteSettings(true);

#include "app/models/entity/site_settings_entity.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QString>

#include <optional>

class SiteSettingsController : public QObject {
    Q_OBJECT
public:
    // The lifecycle states the platform reports; only a return to Resumed refetches.
    using AppLifecycleState = bx::AppLifecycleState;

    static constexpr qint64 kCooldownMs = 5 * 60 * 1000;
    static constexpr const char* kMaintenanceRoute = "/under_maintenance";

    explicit SiteSettingsController(QObject* parent = nullptr);
    ~SiteSettingsController() override;

    // The registered instance; throws bx::RegistryError when none is.
    static SiteSettingsController* to();

    // Maintenance is on; screens may rebuild on it.
    bx::Rx<bool> maintenanceActive{false};
    // A fetch is running.
    bool isFetching = false;
    // When the last fetch got its answer or its failure (bx::Clock milliseconds); empty before.
    std::optional<qint64> lastFetchTime;

    // Registry hook: follows the application's lifecycle and evaluates the switch held in memory.
    void onInit();

    // The desktop switch held by Constants, normalised.
    bool isUnderMaintenance() const;
    // "on", "true" or "1" once trimmed and lower-cased; anything else is off.
    static bool normalizeMaintenanceValue(const QString& value);

    // Fetches unless a fetch runs or, without `forceRefresh`, the last one is under five minutes
    // old; answers whether maintenance is on. Never fails.
    QCoro::Task<bool> fetchSiteSettings(bool forceRefresh = false);
    // Replaces the stack by "/under_maintenance" while maintenance is on, by "/" (the splash)
    // when it has ended and the user is still on the maintenance screen.
    void handleMaintenanceNavigation();
    // Resumed starts a fetch without forcing it.
    void didChangeAppLifecycleState(AppLifecycleState state);

    // The site_settings request: stores the switches and the cap the reply carries and returns
    // the reply when it is HTTP 200 with status 1 and settings; nothing otherwise. Never fails.
    static QCoro::Task<std::optional<SiteSettingsEntity>> requestSiteSettings();

};
