#include "app/models/entity/whatsapp_send_entity.h"

#include "app/models/json/record_schema.h"
#include "app/models/json/success_flag.h"

#include <nlohmann/json.hpp>

BX_READ_ONLY_RECORD(DirectWhatsAppSendReply,
    field("success", &Self::success, any),
    field("send_wp_messge", &Self::sendWpMessge, any),
    field("message", &Self::message, any))

BX_READ_ONLY_RECORD(WhatsAppGatewayStatus,
    field("ready", &Self::ready, any),
    field("connection_status", &Self::connectionStatus, any),
    field("status", &Self::status, any),
    field("message", &Self::message, any))

namespace {

// A text as it is, a whole number in its digits, a flag as "true"/"false"; empty otherwise.
QString plainText(const bx::json::AnyValue& value)
{
    const nlohmann::ordered_json& v = value.json();
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number()) {
        const double d = v.get<double>();
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d);
    }
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

bool isFlagTrue(const bx::json::AnyValue& value) { return value.json().is_boolean() && value.json().get<bool>(); }

bool saysLinked(const QString& upper) { return upper == QLatin1String("CONNECTED") || upper == QLatin1String("AUTHENTICATED"); }

} // namespace

bool DirectWhatsAppSendReply::succeeded() const { return bx::json::isSuccess(success.json(), bx::json::SuccessRule::NumberOne); }

std::optional<QString> DirectWhatsAppSendReply::messageToSend() const
{
    if (sendWpMessge.isEmpty())
        return std::nullopt;
    return plainText(sendWpMessge);
}

QString DirectWhatsAppSendReply::messageText() const { return plainText(message); }

bool WhatsAppGatewayStatus::isConnected() const
{
    using bx::json::SuccessRule;
    if (bx::json::isSuccess(ready.json(), SuccessRule::OneOrTrue))
        return true;
    if (saysLinked(plainText(connectionStatus).toUpper()))
        return true;
    const QString statusText = plainText(status).toUpper();
    if (saysLinked(statusText) || statusText == QLatin1String("1"))
        return true;
    if (status.isNumber() ? status.number() == 1.0 : isFlagTrue(status)) {
        const QString said = plainText(message).toLower();
        return said.contains(QLatin1String("connected")) || said.contains(QLatin1String("ready"));
    }
    return false;
}
