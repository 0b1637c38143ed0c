#include "app/api/device_info.h"

#include "app/core/constants.h"
#include "platform/log.h"
#include "platform/package_info/package_info.h"
#include "platform/state/clock.h"
#include "platform/store/key_value_store.h"
#include "platform/store/shared_flight.h"

#include <QCoro/QCoroTask>

#include <cmath>
#include <optional>

namespace {

struct Cache {
    DeviceDetails details;
    qint64 builtAtMs = 0;
};

std::optional<Cache>& cache()
{
    static std::optional<Cache> c;
    return c;
}

bx::SharedFlight<QString>& idCreation()
{
    static bx::SharedFlight<QString> flight;
    return flight;
}

QCoro::Task<QString> readOrCreateDeviceId()
{
    try {
        auto store = co_await Constants::store();
        const auto stored = store->getString(StoreKeys::kDesktopDeviceId);
        if (stored && !stored->isEmpty())
            co_return *stored;
        const qint64 nowMs = bx::Clock::instance().nowMs();
        const qint64 millisecond = bx::Clock::instance().nowMs() % 1000;
        // Rounds halves away from zero, as std::lround does: 500 gives 5500.
        const long number = std::lround(1000 + double(millisecond) / 1000 * 8999);
        const QString id = QStringLiteral("desktop_%1_%2").arg(nowMs).arg(number);
        co_await store->setString(StoreKeys::kDesktopDeviceId, id);
        co_return id;
    } catch (const std::exception& e) {
        bx::log(bx::LogLevel::Warning, QStringLiteral("Device identity not available: ") + QString::fromUtf8(e.what()));
    }
    co_return QString();
}

// The identity the headers carry: a stored text `device_id` wins; an absent one becomes the
// desktop identity; a value of another kind is left alone and not used.
QCoro::Task<QString> deviceIdentity()
{
    bool useStored = false;
    bool storeIt = false;
    QString identity;
    std::shared_ptr<bx::KeyValueStore> store;
    try {
        store = co_await Constants::store();
        const auto kind = store->kindOf(StoreKeys::kDeviceId);
        if (!kind) {
            storeIt = true;
        } else if (*kind == bx::ValueKind::Text) {
            identity = store->getString(StoreKeys::kDeviceId).value_or(QString());
            useStored = !identity.isEmpty();
        }
    } catch (const std::exception& e) {
        bx::log(bx::LogLevel::Warning, QStringLiteral("Device id not readable: ") + QString::fromUtf8(e.what()));
    }
    if (useStored)
        co_return identity;
    identity = co_await DeviceInfoHelper::getDeviceId();
    if (storeIt && !identity.isEmpty()) {
        try {
            co_await store->setString(StoreKeys::kDeviceId, identity);
        } catch (const std::exception& e) {
            bx::log(bx::LogLevel::Warning, QStringLiteral("Device id not saved: ") + QString::fromUtf8(e.what()));
        }
    }
    co_return identity;
}

} // namespace

QCoro::Task<DeviceDetails> DeviceInfoHelper::getDeviceDetails()
{
    if (cache() && bx::Clock::instance().nowMs() - cache()->builtAtMs < kDetailsLifetimeMs)
        co_return DeviceDetails(cache()->details); // a copy: co_return would move the cache out

    const QString identity = co_await deviceIdentity();
    // The server tells desktop clients apart by these texts; they stay as the server knows them.
    DeviceDetails details{
        {QStringLiteral("model"), QStringLiteral("Windows PC")},
        {QStringLiteral("device"), QStringLiteral("windows")},
        {QStringLiteral("os_version"), QStringLiteral("Windows 11")},
        {QStringLiteral("version"), bx::PackageInfo::current().version},
        {QStringLiteral("device_id"), identity},
        {QStringLiteral("serial_number"), QString()},
    };
    cache() = Cache{details, bx::Clock::instance().nowMs()};
    co_return details;
}

QCoro::Task<QString> DeviceInfoHelper::getDeviceId()
{
    co_return co_await idCreation().join(&readOrCreateDeviceId);
}

void DeviceInfoHelper::clearCache() { cache().reset(); }
