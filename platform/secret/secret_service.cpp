/*
 * Asks the bus daemon whether the secret service's name has an owner, so a service that is
 * installed but not running is neither started nor counted. The overload without arguments first
 * rules out a missing session bus, then passes the session connection on to the other one, which
 * does the asking.
 */
#include "platform/secret/secret_service.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace bx {

QCoro::Task<bool> secretServiceRunning()
{
    // Without an address or a user bus socket, connecting could try to auto-launch a bus.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtimeDir.isEmpty() || !QFileInfo::exists(runtimeDir + QStringLiteral("/bus")))
            co_return false;
    }
    co_return co_await secretServiceRunning(QDBusConnection::sessionBus(), kSecretServiceCheckTimeoutMs);
}

QCoro::Task<bool> secretServiceRunning(QDBusConnection bus, int timeoutMs)
{
    if (!bus.isConnected())
        co_return false;
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    message << QStringLiteral("org.freedesktop.secrets");
    QDBusPendingCall call = bus.asyncCall(message, timeoutMs);
    QDBusPendingCallWatcher watcher(call);
    // A call that is already over, such as one that failed at once, may never emit finished again,
    // so awaiting the signal then could hang.
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    const QDBusPendingReply<bool> reply = call;
    // A timeout arrives as an error reply and so counts as not running.
    co_return !reply.isError() && reply.value();
}

} // namespace bx
