#include "app/accessnotification/garage_access_controller.h"

#include "app/accessnotification/notice_dialog.h"
#include "app/api/server_call.h"
#include "app/slots/feature_slots.h"
#include "app/controllers/site_settings_controller.h"
#include "app/utils/helper/notification_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QDateTime>

namespace {

bool isSet(const QVariantMap& data, const char* key)
{
    const auto it = data.constFind(QString::fromLatin1(key));
    return it != data.constEnd() && it->isValid() && !it->isNull();
}

const QString kCustomerRoute = QStringLiteral("/customer");

} // namespace

GarageAccessController::GarageAccessController(QObject* parent) : QObject(parent) {}
GarageAccessController::~GarageAccessController() = default;

QCoro::Task<void> GarageAccessController::sendGarageAccessRequest(QString garageUserId)
{
    const auto reply = co_await serverCall<StatusReply>(
        this, {.endpoint = QStringLiteral("send_request_garage"), .body = {{"garage_user_id", garageUserId.toStdString()}}, .loading = &m_loads});
    if (reply.transportFailed())
        AppLogger::e(QStringLiteral("Error sending garage access request: ") + reply.errorText());
}

QCoro::Task<void> GarageAccessController::handleFcmMessage(QString title, QString body, QVariantMap data)
{
    const bool forCustomer = data.value(QStringLiteral("login_type")).toString() == Role::kCustomer;
    const bool appointment = isSet(data, "appointment_id");
    const bool access = isSet(data, "access_id") || isSet(data, "garage_user_id");
    const auto openAppointments = [guard = bx::guard(this)] {
        if (guard)
            guard->_navigateToAppointmentTab();
    };
    if (forCustomer && appointment) {
        ModernToast::showInfo(body, nullptr, {.title = title, .duration = std::chrono::milliseconds(kNoticeMs), .onTap = openAppointments});
        const QString lower = title.toLower();
        if (lower.contains(QLatin1String("accept")) || lower.contains(QLatin1String("reject")))
            _navigateToAppointmentTab();
    } else if (appointment || access) {
        std::function<void()> onOk;
        if (appointment)
            onOk = openAppointments;
        // The dialog's result arrives when it closes; nobody waits for it.
        bx::startDetached(AppDialogHelper::getDialog(new NoticeDialog(title, body, std::move(onOk)), true), QStringLiteral("push notice"));
    } else {
        bx::startDetached(showLocalNotification(data), QStringLiteral("local notification"));
    }
    co_return;
}

void GarageAccessController::_navigateToAppointmentTab()
{
    if (CustomerHomeAccess* home = FeatureSlot<CustomerHomeAccess>::get()) {
        home->requestedTab().set(2);
        if (bx::Navigation::currentRoute() == kCustomerRoute)
            return;
        if (bx::Navigator* root = bx::Navigation::root()) {
            if (root->routeStack().contains(kCustomerRoute)) {
                root->popUntil(kCustomerRoute);
                if (root->currentRoute() == kCustomerRoute)
                    return;
            }
        }
    }
    const QVariantMap arguments{{QStringLiteral("initialTab"), 0}, {QStringLiteral("subTab"), 2}};
    bx::startDetached(bx::Navigation::offAllNamed(kCustomerRoute, arguments), QStringLiteral("open the appointments"));
}

QCoro::Task<void> GarageAccessController::handleAppointmentResult(QString action, QString id)
{
    const QString status = action == QLatin1String("accepted") ? QStringLiteral("Accept") : QStringLiteral("Reject");
    if (BusinessHomeAccess* home = FeatureSlot<BusinessHomeAccess>::get()) {
        co_await home->updateAppointmentStatus(id, status);
        co_return;
    }
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("garage_shop_book_appointment_status_update"),
                                                               .body = {{"appointment_id", id.toStdString()}, {"status", status.toStdString()}}});
    if (reply.transportFailed())
        AppLogger::e(QStringLiteral("Error updating appointment status from result: ") + reply.errorText());
}

QCoro::Task<void> GarageAccessController::handleNativeResult(QString action, QVariantMap data)
{
    if (action != QLatin1String("accepted"))
        co_return;
    const QString route = QStringLiteral("/garage_dashboard");
    // The message names a page this application may not have: then it opens nothing.
    if (!bx::Navigation::findRoute(route)) {
        AppLogger::w(QStringLiteral("[GarageAccess] no route ") + route + QStringLiteral(" for an accepted access request; ignored"));
        co_return;
    }
    const QVariantMap arguments{{QStringLiteral("garage_user_id"), data.value(QStringLiteral("garage_user_id"))}};
    bx::startDetached(bx::Navigation::toNamed(route, arguments), QStringLiteral("open ") + route);
}

QCoro::Task<void> GarageAccessController::refreshSiteSettings()
{
    if (SiteSettingsController* settings = bx::findOrNull<SiteSettingsController>())
        co_await settings->fetchSiteSettings(true);
    else
        co_await SiteSettingsController::requestSiteSettings();
}

namespace {

// The message's data as JSON, keys in order, for the notification's payload.
nlohmann::ordered_json jsonOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object[it.key().toStdString()] = jsonOf(it.value());
        return object;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const QVariant& item : value.toList())
            list.push_back(jsonOf(item));
        return list;
    }
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    default:
        return value.toString().toStdString();
    }
}

} // namespace

QCoro::Task<void> GarageAccessController::showLocalNotification(QVariantMap data)
{
    const int id = int(bx::Clock::instance().nowMs() % 1000);
    const QString payload = QString::fromStdString(jsonOf(QVariant(data)).dump());
    // The message's own words when it carries them.
    const QString title = data.value(QStringLiteral("title")).toString();
    const QString body = data.value(QStringLiteral("body")).toString();
    NotificationHelper::localNotificationService().show(id, title.isEmpty() ? QString::fromLatin1(NotificationHelper::kTitle) : title,
                                                        body.isEmpty() ? QString::fromLatin1(NotificationHelper::kBody) : body, payload);
    co_return;
}
