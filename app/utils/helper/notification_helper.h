#pragma once
// Local desktop notifications and the push token. A notification goes to the desktop's
// notification service when one runs (the system tray's messages), else it is only logged.
// There is no push service on this platform, so there is never a push token.

#include <QCoro/QCoroFwd>
#include <QString>

#include <memory>
#include <optional>

class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;
    virtual void initialize() = 0;
    virtual void show(int id, const QString& title, const QString& body, const QString& payload) = 0;
};

namespace NotificationHelper {

inline constexpr const char* kTitle = "Brontivex";
inline constexpr const char* kBody = "You have a new notification";

// The service, created (and initialised) on first use.
LocalNotificationService& localNotificationService();
// Tests: installs `service` (nullptr: the desktop's again).
void setLocalNotificationService(std::unique_ptr<LocalNotificationService> service);

// Always nothing on this platform; the sign-in then sends an empty token.
QCoro::Task<std::optional<QString>> ensureFcmToken(int attempts);

} // namespace NotificationHelper
