#pragma once
// Access requests to a business account, and the answers to them and to appointment bookings
// that arrive as push messages on the "garage_access" channel: a notice, a dialog, the
// customer's appointments, an appointment decision sent to the server, or the business that
// granted access. Registered permanently by the root view.

#include "app/accessnotification/garage_access_channel.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QVariantMap>

class GarageAccessController : public QObject, public GarageAccessTarget {
    Q_OBJECT
public:
    static constexpr qint64 kNoticeMs = 4'000;

    explicit GarageAccessController(QObject* parent = nullptr);
    ~GarageAccessController() override;

    bx::Rx<bool> isLoading{false};

    // Sends the access request; its reply is not examined and failures are only logged.
    QCoro::Task<void> sendGarageAccessRequest(QString garageUserId);

    // The channel's calls.
    QCoro::Task<void> handleFcmMessage(QString title, QString body, QVariantMap data) override;
    QCoro::Task<void> handleAppointmentResult(QString action, QString id) override;
    QCoro::Task<void> handleNativeResult(QString action, QVariantMap data) override;
    // A forced fetch of the site settings, after every push message.
    QCoro::Task<void> refreshSiteSettings() override;

    // Opens the appointments tab of the customer home.
    void _navigateToAppointmentTab();
    QCoro::Task<void> showLocalNotification(QVariantMap data);

private:
    bx::LoadingCount m_loads{isLoading};
};
