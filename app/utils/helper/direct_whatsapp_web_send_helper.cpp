#include "app/utils/helper/direct_whatsapp_web_send_helper.h"

#include "app/api/api_config.h"
#include "app/api/server_call.h"
#include "app/api/server_download.h"
#include "app/models/entity/whatsapp_send_entity.h"
#include "app/core/constants.h"
#include "platform/store/key_value_store.h"
#include "app/core/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/whatsapp/whatsapp_chat_list_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

QMap<QString, qint64>& DirectWhatsappWebSendHelper::cache()
{
    static QMap<QString, qint64> table;
    return table;
}

QString DirectWhatsappWebSendHelper::_cleanProfileId(const QString& id)
{
    const QString full = QString::fromLatin1(kUserPrefix);
    if (id.startsWith(full))
        return id.mid(full.size());
    if (id.startsWith(QLatin1String("profile_")))
        return id.mid(8);
    return id;
}

QStringList DirectWhatsappWebSendHelper::keysOf(const QString& profileId)
{
    const QString cleaned = _cleanProfileId(profileId);
    return {profileId, cleaned, QString::fromLatin1(kUserPrefix) + cleaned};
}

void DirectWhatsappWebSendHelper::setConnected(const QString& profileId)
{
    if (profileId.isEmpty())
        return;
    const qint64 now = bx::Clock::instance().nowMs();
    for (const QString& key : keysOf(profileId))
        cache().insert(key, now);
}

void DirectWhatsappWebSendHelper::setDisconnected(const QString& profileId)
{
    if (profileId.isEmpty())
        return;
    for (const QString& key : keysOf(profileId))
        cache().remove(key);
}

QString DirectWhatsappWebSendHelper::_normalizePhone(const QString& phone, const QString& callingCode)
{
    static const QRegularExpression dropped(QStringLiteral("[\\s+\\-()\\[\\]]"));
    QString out = phone;
    out.remove(dropped);
    return out.size() == 10 ? callingCode + out : out;
}

QString DirectWhatsappWebSendHelper::businessCallingCode()
{
    QString code;
    if (Constants::prefs)
        code = Constants::prefs->getString(QString::fromLatin1(StoreKeys::kCountryCode)).value_or(QString());
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    code.remove(nonDigit);
    return code.isEmpty() ? QStringLiteral("91") : code;
}

QCoro::Task<bool> DirectWhatsappWebSendHelper::isProfileConnected(QString profileId)
{
    if (profileId.trimmed().isEmpty())
        co_return false;
    const QString cleaned = _cleanProfileId(profileId);
    if (auto* chats = bx::findOrNull<WhatsAppChatListController>(); chats && chats->isConnected.peek()) {
        setConnected(cleaned);
        co_return true;
    }
    auto seen = cache().constFind(cleaned);
    if (seen == cache().constEnd())
        seen = cache().constFind(profileId);
    if (seen != cache().constEnd()) {
        const qint64 minutes = (bx::Clock::instance().nowMs() - *seen) / 60'000;
        if (minutes <= kTrustedMinutes)
            co_return true;
    }
    const auto reply = co_await serverCall<WhatsAppGatewayStatus>(
        nullptr, {.body = nullptr,
                  .method = QStringLiteral("GET"),
                  .url = ApiConfig::gatewayBaseUrl() + QStringLiteral("status/") + QString::fromLatin1(kUserPrefix) + cleaned + QStringLiteral("?need_qr=0")});
    const bool connected = reply.ok() && reply->isConnected();
    if (connected)
        setConnected(cleaned);
    else
        setDisconnected(cleaned);
    co_return connected;
}

QCoro::Task<bool> DirectWhatsappWebSendHelper::sendViaWhatsappWeb(QString message, QString profileId, QString phone)
{
    if (profileId.trimmed().isEmpty())
        co_return false;
    const QString cleaned = _cleanProfileId(profileId);
    const QString userId = QString::fromLatin1(kUserPrefix) + cleaned;
    const QString to = _normalizePhone(phone, businessCallingCode());
    if (!co_await isProfileConnected(cleaned))
        co_return false;
    const DownloadResult reply = co_await serverDownload(
        nullptr, {.url = ApiConfig::gatewayBaseUrl() + QStringLiteral("send"),
                  .method = QStringLiteral("POST"),
                  .body = nlohmann::ordered_json{{"userId", userId.toStdString()}, {"to", to.toStdString()}, {"message", message.toStdString()}}});
    if (!reply.ok()) {
        // Every key of the link goes, so the next tap asks the gateway again.
        setDisconnected(cleaned);
        cache().remove(profileId);
        if (reply.transportFailed())
            AppLogger::e(QStringLiteral("Error in DirectWhatsappWebSendHelper.sendViaWhatsappWeb: ") + reply.failureMessage());
        co_return false;
    }
    ModernToast::showSuccess(QStringLiteral("WhatsApp message sent successfully"), bx::Navigation::root());
    if (auto* chats = bx::findOrNull<WhatsAppChatListController>())
        bx::startDetached(chats->fetchChats(true, false), QStringLiteral("reload WhatsApp chats"));
    if (auto* thread = bx::findOrNull<WhatsAppMessageController>())
        bx::startDetached(thread->fetchMessages(true, false), QStringLiteral("reload WhatsApp messages"));
    co_return true;
}
