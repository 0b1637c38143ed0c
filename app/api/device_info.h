#pragma once
// Describes this desktop to the server and gives it a lasting identity, generated on first
// use and kept in the store.

#include <QCoro/QCoroFwd>
#include <QMap>
#include <QString>

// model, device, os_version, version, device_id, serial_number.
using DeviceDetails = QMap<QString, QString>;

class DeviceInfoHelper {
public:
    static constexpr qint64 kDetailsLifetimeMs = 12LL * 60 * 60 * 1000;

    // Cached for 12 hours on the instance clock. Never fails: what cannot be read is empty.
    static QCoro::Task<DeviceDetails> getDeviceDetails();

    // "desktop_<ms since 1970>_<1000..9990>", created once and stored under
    // `desktop_device_id`; empty when it can be neither read nor created. Concurrent first
    // calls share one creation.
    static QCoro::Task<QString> getDeviceId();

    // Forgets the cached details (tests).
    static void clearCache();
};
