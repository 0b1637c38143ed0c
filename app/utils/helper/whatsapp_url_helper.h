#pragma once
// WhatsApp through the application's "com.bx.brontivex/whatsapp_share" channel (the installed
// apps, a link opened in one of them) and WhatsApp's public click-to-chat link. The desktop
// host leaves the channel unanswered: the app query gives no app, and a link goes to the
// system launcher.

#include "platform/channel/method_channel.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>

// A launch that failed; what() is the text the user may be shown.
class LaunchError : public std::runtime_error {
public:
    explicit LaunchError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// A channel call the native side refused with a code ("SHARE_FAILED", "INVALID_ARGUMENTS", ...)
// and an optional message.
class ChannelCallError : public bx::MethodCallError {
public:
    ChannelCallError(QString code, QString message)
        : bx::MethodCallError(message.toStdString()), m_code(std::move(code)), m_message(std::move(message)) {}
    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }

private:
    QString m_code, m_message;
};

class WhatsAppUrlHelper {
public:
    static constexpr const char* kChannel = "com.bx.brontivex/whatsapp_share";

    // "whatsapp" is WhatsApp, any other entry WhatsApp Business.
    static QString packageFor(const QString& app);
    static QCoro::Task<QStringList> getInstalledWhatsAppApps();
    // The country code's digits followed by the phone without its leading zeros and "+" signs.
    static QString internationalNumber(const std::optional<QString>& countryCode, const QString& phone);
    // The click-to-chat link for the country code's digits and the phone without leading zeros
    // and "+"; the message in `text`.
    static QString customMessageLink(const std::optional<QString>& countryCode, const QString& message, const QString& phone);
    // Fails with LaunchError "Could not open WhatsApp: " and the cause.
    static QCoro::Task<> openWhatsAppWithCustomMessage(std::optional<QString> countryCode, QString message, std::optional<QString> packageName,
                                                       QString phone);
    static QCoro::Task<> launchWhatsAppUrlWithCheck(QString link, std::optional<QString> packageName);
    static QCoro::Task<> launchWhatsAppUrl(QString link, std::optional<QString> packageName);
    static QCoro::Task<bool> canLaunchWhatsAppUrl(QString link);
};
