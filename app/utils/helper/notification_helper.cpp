/*
 * Keeps one application-wide notification service, made on first use, that shows tray messages or
 * writes to the log. The service and its "initialised" flag are stored apart, so a replacement
 * installed through the setter is also initialised when it is next asked for.
 */
#include "app/utils/helper/notification_helper.h"

#include "app/core/logger_helper.h"

#include <QApplication>
#include <QCoroTask>
#include <QIcon>
#include <QSystemTrayIcon>

namespace {

// Holds a tray icon only if initialize found a usable tray; without one, show logs instead.
class DesktopNotificationService final : public LocalNotificationService {
public:
    void initialize() override
    {
        // QSystemTrayIcon needs a widgets application, so a plain QCoreApplication, or none, stops
        // the test before the tray is queried.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable()
            && QSystemTrayIcon::supportsMessages()) {
            m_tray = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
            // Qt shows messages only for a visible icon.
            m_tray->show();
        }
    }
    void show(int id, const QString& title, const QString& body, const QString& payload) override
    {
        if (m_tray) {
            m_tray->showMessage(title, body, QSystemTrayIcon::Information);
            return;
        }
        // Title, body and payload go in through a single arg call, so a "%3" inside a title is not
        // taken for a placeholder.
        AppLogger::i(QStringLiteral("[Notification] no desktop notification service; #%1 %2: %3 %4").arg(id).arg(title, body, payload));
    }

private:
    std::unique_ptr<QSystemTrayIcon> m_tray;
};

std::unique_ptr<LocalNotificationService>& slot()
{
    static std::unique_ptr<LocalNotificationService> service;
    return service;
}

bool& initialized()
{
    static bool done = false;
    return done;
}

} // namespace

namespace NotificationHelper {

LocalNotificationService& localNotificationService()
{
    if (!slot())
        slot() = std::make_unique<DesktopNotificationService>();
    if (!initialized()) {
        // Set before the call, so a nested request from within initialize does not initialise
        // again.
        initialized() = true;
        slot()->initialize();
    }
    return *slot();
}

// Destroys the previous service, so references obtained earlier must not be used afterwards.
void setLocalNotificationService(std::unique_ptr<LocalNotificationService> service)
{
    slot() = std::move(service);
    initialized() = false;
}

QCoro::Task<std::optional<QString>> ensureFcmToken(int attempts)
{
    Q_UNUSED(attempts);
    co_return std::nullopt;
}

} // namespace NotificationHelper
