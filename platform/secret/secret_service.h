#pragma once
// Whether a secret service (org.freedesktop.secrets) runs on a D-Bus bus. Asks the bus
// asynchronously with a short limit, so a bus that does not answer never holds up start-up.

#include <QCoro/QCoroFwd>

class QDBusConnection;

namespace bx {

inline constexpr int kSecretServiceCheckTimeoutMs = 500;

// The session bus; answers false at once when no session bus is configured.
QCoro::Task<bool> secretServiceRunning();
QCoro::Task<bool> secretServiceRunning(QDBusConnection bus, int timeoutMs = kSecretServiceCheckTimeoutMs);

} // namespace bx
