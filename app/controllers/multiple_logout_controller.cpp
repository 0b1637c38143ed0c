#include "app/controllers/multiple_logout_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/api/device_info.h"
#include "app/models/json/decode_reply.h"
#include "app/models/response/logout_response.h"
#include "app/utils/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace {

// Request options are built outside the coroutines and handed in as named values: g++ 12
// destroys braced temporaries inside a co_await expression twice.
RequestOptions logoutOptions(qint64 sessionId)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["session_id"] = sessionId;
    return {.body = std::move(body)};
}

RequestOptions emptyObjectBody() { return {.body = nlohmann::ordered_json::object()}; }

SuccessToastOptions titled(const QString& title) { return {.title = title}; }
ErrorToastOptions errorTitled(const QString& title) { return {.title = title}; }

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
    auto alive = bx::guard(this);
    try {
        const DeviceDetails details = co_await DeviceInfoHelper::getDeviceDetails();
        if (!alive)
            co_return;
        currentDeviceName.set(details.value(QStringLiteral("model")));
        currentDeviceId.set(details.value(QStringLiteral("device_id")));
    } catch (const std::exception& e) {
        if (alive)
            AppLogger::e(QStringLiteral("Error getting device info: ") + failureText(e));
    }
}

QCoro::Task<> MultipleLogoutController::fetchDeviceList()
{
    auto alive = bx::guard(this);
    const quint64 generation = ++m_generation;
    beginLoad();
    try {
        RequestOptions options = emptyObjectBody();
        const HttpReply reply =
            co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("login_multiple_device_list")), std::move(options));
        if (!alive)
            co_return;
        if (reply.statusCode == 200 && generation == m_generation) {
            LoginDeviceListResponse list = bx::json::decodeReply<LoginDeviceListResponse>(reply.bodyBytes);
            if (list.status == 1)
                devices.set(list.data.value_or(QList<LoginDevice>()));
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return;
        AppLogger::e(QStringLiteral("Error fetching device list: ") + failureText(e));
    }
    endLoad();
}

QCoro::Task<> MultipleLogoutController::logoutDevice(qint64 sessionId)
{
    if (isLoggingOut.peek())
        co_return;
    auto alive = bx::guard(this);
    isLoggingOut.set(true);
    beginLoad();
    try {
        RequestOptions options = logoutOptions(sessionId);
        const HttpReply reply = co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("logout_device")), std::move(options));
        if (!alive)
            co_return;
        if (reply.statusCode == 200) {
            const LogoutResponse result = bx::json::decodeReply<LogoutResponse>(reply.bodyBytes);
            if (result.succeeded()) {
                bx::startDetached(fetchDeviceList(), QStringLiteral("reload login devices"));
                ModernToast::showSuccess(result.message.value_or(QString()), nullptr, titled(QStringLiteral("Success")));
            } else {
                ModernToast::showError(result.message.value_or(QString()), nullptr, errorTitled(QStringLiteral("Error")));
            }
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return;
        AppLogger::e(QStringLiteral("Error logging out device: ") + failureText(e));
    }
    endLoad();
    isLoggingOut.set(false);
}

bool MultipleLogoutController::isCurrentDevice(const LoginDevice& device) const
{
    const QList<LoginDevice>& all = devices.value();
    if (std::any_of(all.cbegin(), all.cend(), hasDeviceId)) {
        const QString& own = currentDeviceId.value();
        return !own.isEmpty() && device.deviceId == own;
    }
    return device.deviceName.value_or(QString()) == currentDeviceName.value();
}

void MultipleLogoutController::beginLoad()
{
    ++m_loadsRunning;
    isLoading.set(true);
}

void MultipleLogoutController::endLoad()
{
    if (--m_loadsRunning <= 0) {
        m_loadsRunning = 0;
        isLoading.set(false);
    }
}
