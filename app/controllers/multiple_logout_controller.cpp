/*
 * Loads the account's login sessions and this machine's own details, ends a chosen session on the
 * server, and tells which listed session is this machine. onInit starts the two loads
 * independently, so isCurrentDevice answers from whatever has arrived so far. A confirmed logout
 * does not edit the list locally; it fetches the list again.
 */
#include "app/controllers/multiple_logout_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/device_info.h"
#include "app/api/server_call.h"
#include "app/models/response/logout_response.h"
#include "app/core/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QCoroTask>

#include <algorithm>
#include <exception>

namespace {

SuccessToastOptions titled(const QString& title) { return {.title = title}; }
ErrorToastOptions errorTitled(const QString& title) { return {.title = title}; }

// A present but empty id counts as missing, so blank ids still lead to the name comparison in
// isCurrentDevice.
bool hasDeviceId(const LoginDevice& device) { return device.deviceId && !device.deviceId->isEmpty(); }

} // namespace

MultipleLogoutController::MultipleLogoutController(QObject* parent) : QObject(parent) {}

MultipleLogoutController::~MultipleLogoutController() = default;

void MultipleLogoutController::onInit()
{
    bx::startDetached(fetchDeviceList(), QStringLiteral("fetch login devices"));
    bx::startDetached(getCurrentDeviceInfo(), QStringLiteral("read this device"));
}

QCoro::Task<> MultipleLogoutController::getCurrentDeviceInfo()
{
    try {
        const DeviceDetails details = co_await bx::ownedBy(this, DeviceInfoHelper::getDeviceDetails());
        currentDeviceName.set(details.value(QStringLiteral("model")));
        currentDeviceId.set(details.value(QStringLiteral("device_id")));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error getting device info: ") + failureText(e));
    }
}

QCoro::Task<> MultipleLogoutController::fetchDeviceList()
{
    const auto reply = co_await serverCall<LoginDeviceListResponse>(
        this, {.endpoint = QStringLiteral("login_multiple_device_list"), .latest = &m_listLoads, .loading = &m_loads});
    // A successful reply without data empties the list, while any other outcome leaves the old
    // rows in place.
    if (reply.ok())
        devices.set(reply->data.value_or(QList<LoginDevice>()));
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching device list: ") + reply.errorText());
}

QCoro::Task<> MultipleLogoutController::logoutDevice(qint64 sessionId)
{
    // Held in a local so that the busy flag stays raised across the request and drops on every way
    // out.
    const auto press = m_loggingOut.tryStart();
    if (!press)
        co_return;
    const auto reply = co_await serverCall<LogoutResponse>(
        this, {.endpoint = QStringLiteral("logout_device"), .body = {{"session_id", sessionId}}, .loading = &m_loads});
    if (reply.ok()) {
        // Detached, so neither the toast nor the release of the busy flag waits for the reload.
        bx::startDetached(fetchDeviceList(), QStringLiteral("reload login devices"));
        ModernToast::showSuccess(reply->message.value_or(QString()), nullptr, titled(QStringLiteral("Success")));
    } else if (reply.isRejected()) {
        ModernToast::showError(reply->message.value_or(QString()), nullptr, errorTitled(QStringLiteral("Error")));
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error logging out device: ") + reply.errorText());
    }
}

bool MultipleLogoutController::isCurrentDevice(const LoginDevice& device) const
{
    const QList<LoginDevice>& all = devices.value();
    // One id anywhere in the list switches every row to id comparison. With rows "a1" and "b2" and
    // own id "b2", only the second matches, even if both share a name. Until the own id is known,
    // no row matches.
    if (std::any_of(all.cbegin(), all.cend(), hasDeviceId)) {
        const QString& own = currentDeviceId.value();
        return !own.isEmpty() && device.deviceId == own;
    }
    return device.deviceName.value_or(QString()) == currentDeviceName.value();
}
