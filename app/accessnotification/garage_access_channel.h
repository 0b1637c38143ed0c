#pragma once
// The handler of the application's own "garage_access" channel. The channel lives inside this
// process only (bx::MethodChannel): no outside program can call it.

#include <QString>
#include <QVariantMap>
#include <QCoroTask>

// What the channel's calls reach: the access-request controller and the site settings.
class GarageAccessTarget {
public:
    virtual ~GarageAccessTarget() = default;
    virtual QCoro::Task<void> handleNativeResult(QString action, QVariantMap arguments) = 0;
    virtual QCoro::Task<void> handleAppointmentResult(QString action, QString id) = 0;
    virtual QCoro::Task<void> handleFcmMessage(QString title, QString body, QVariantMap arguments) = 0;
    // A forced site-settings fetch, started after every push message.
    virtual QCoro::Task<void> refreshSiteSettings() = 0;
};

namespace GarageAccessChannel {

inline constexpr const char* kName = "garage_access";

// Installs the handler on the channel, replacing an earlier one. `target` must outlive it
// (the permanent controllers do) or be uninstalled first.
void install(GarageAccessTarget* target);
void uninstall();

} // namespace GarageAccessChannel
