#pragma once
// The controller of the Login Devices page: the sessions the account has open on the server,
// which of them is this machine, and ending another device's session.
//
// This machine's entry is the one that carries this machine's device id (the `x-device-id`
// every request sends); only when the server reports no device ids is it found by the device
// name, which other machines of the same kind share.

#include "app/models/login_device_model.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>

class MultipleLogoutController : public QObject {
    Q_OBJECT
public:
    // The signed-in user's: the session clean-up removes it.
    static constexpr bool kSessionScoped = true;

    explicit MultipleLogoutController(QObject* parent = nullptr);
    ~MultipleLogoutController() override;

    // Raised while a device-list or logout request runs.
    bx::Rx<bool> isLoading{false};
    // Raised while a logout request runs; a second logout is refused meanwhile.
    bx::Rx<bool> isLoggingOut{false};
    // The sessions of the last successful device-list reply, in reply order.
    bx::Rx<QList<LoginDevice>> devices;
    // This machine's `model` and `device_id` from its device details.
    bx::Rx<QString> currentDeviceName;
    bx::Rx<QString> currentDeviceId;

    // Registry hook: starts fetchDeviceList and getCurrentDeviceInfo.
    void onInit();

    // Each never fails: failures are logged or toasted, state is kept.
    QCoro::Task<void> getCurrentDeviceInfo();
    // Replies of a fetch that a later fetch overtook are dropped.
    QCoro::Task<void> fetchDeviceList();
    QCoro::Task<void> logoutDevice(qint64 sessionId);

    // Whether `device` stands for this machine (tracked reads).
    bool isCurrentDevice(const LoginDevice& device) const;

private:
    bx::Latest m_listLoads;
    bx::LoadingCount m_loads{isLoading};
    bx::BusyFlag m_loggingOut{&isLoggingOut};
};
