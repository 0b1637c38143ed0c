#include "app/accessnotification/garage_access_channel.h"

#include "platform/channel/method_channel.h"
#include "platform/state/async.h"

namespace GarageAccessChannel {

namespace {

QCoro::Task<QVariant> dispatch(GarageAccessTarget* target, QString method, QVariantMap arguments)
{
    if (method == QLatin1String("result")) {
        const QString action = bx::requireText(arguments, QStringLiteral("action"));
        bx::startDetached(target->handleNativeResult(action, arguments), QStringLiteral("handleNativeResult"));
    } else if (method == QLatin1String("appointment_result")) {
        const QString action = bx::requireText(arguments, QStringLiteral("action"));
        const QString id = bx::requireText(arguments, QStringLiteral("id"));
        bx::startDetached(target->handleAppointmentResult(action, id), QStringLiteral("handleAppointmentResult"));
    } else if (method == QLatin1String("fcm_message")) {
        const QString title = bx::optionalText(arguments, QStringLiteral("title"), QStringLiteral("Notification"));
        const QString body = bx::optionalText(arguments, QStringLiteral("body"), QString());
        // Runs to its end before the answer: its failure goes back to the caller.
        co_await target->handleFcmMessage(title, body, arguments);
        bx::startDetached(target->refreshSiteSettings(), QStringLiteral("fetchSiteSettings"));
    }
    co_return QVariant();
}

} // namespace

void install(GarageAccessTarget* target)
{
    bx::MethodChannel::named(QString::fromLatin1(kName))
        .setMethodCallHandler([target](const QString& method, const QVariantMap& arguments) {
            return dispatch(target, method, arguments);
        });
}

void uninstall() { bx::MethodChannel::named(QString::fromLatin1(kName)).setMethodCallHandler({}); }

} // namespace GarageAccessChannel
