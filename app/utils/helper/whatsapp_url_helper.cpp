/*
 * Builds click-to-chat links and opens them, through the native side of a method channel where
 * that side says it can, else through the system launcher. openWhatsAppWithCustomMessage makes the
 * link and passes it to launchWhatsAppUrlWithCheck, which awaits canLaunchWhatsAppUrl before it
 * picks one of the two ways. The two queries log a failed call and answer with an empty list or
 * false, so a caller cannot tell a failure from a plain "no". The launching functions log and
 * throw instead.
 */
#include "app/utils/helper/whatsapp_url_helper.h"

#include "app/core/logger_helper.h"
#include "platform/channel/method_channel.h"
#include "platform/launcher/launcher.h"
#include "platform/state/async.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

bx::MethodChannel& channel() { return bx::MethodChannel::named(QString::fromLatin1(WhatsAppUrlHelper::kChannel)); }

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

QString WhatsAppUrlHelper::packageFor(const QString& app)
{
    return app == QLatin1String("whatsapp") ? QStringLiteral("com.whatsapp") : QStringLiteral("com.whatsapp.w4b");
}

QCoro::Task<QStringList> WhatsAppUrlHelper::getInstalledWhatsAppApps()
{
    try {
        const QVariant answer = co_await channel().invokeMethod(QStringLiteral("getInstalledWhatsAppApps"));
        QStringList apps;
        for (const QVariant& entry : answer.toList())
            apps << entry.toString();
        co_return apps;
    } catch (const bx::MethodCallError& e) {
        AppLogger::e(QStringLiteral("Error getting installed WhatsApp apps: ") + errorText(e));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Unexpected error getting WhatsApp apps: ") + errorText(e));
    }
    co_return QStringList();
}

QString WhatsAppUrlHelper::internationalNumber(const std::optional<QString>& countryCode, const QString& phone)
{
    // Plus signs go before the zeros, because the zero pattern is anchored at the start: "+098765"
    // becomes "098765" and then "98765". With the code "+91" the result is "9198765". A missing
    // country code adds nothing in front.
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    static const QRegularExpression leadingZeros(QStringLiteral("^0+"));
    QString code = countryCode.value_or(QString());
    code.remove(nonDigit);
    QString number = phone;
    number.remove(QLatin1Char('+'));
    number.remove(leadingZeros);
    return code + number;
}

QString WhatsAppUrlHelper::customMessageLink(const std::optional<QString>& countryCode, const QString& message, const QString& phone)
{
    // Unencoded, an "&" or "#" in the message would end the text parameter early. The encoded form
    // is pure ASCII, so reading it as Latin-1 loses nothing.
    return QStringLiteral("https://wa.me/") + internationalNumber(countryCode, phone) + QStringLiteral("?text=") + QString::fromLatin1(QUrl::toPercentEncoding(message));
}

QCoro::Task<> WhatsAppUrlHelper::openWhatsAppWithCustomMessage(std::optional<QString> countryCode, QString message, std::optional<QString> packageName,
                                                              QString phone)
{
    try {
        const QString link = customMessageLink(countryCode, message, phone);
        AppLogger::i(QStringLiteral("Preparing custom WhatsApp message for: ") + countryCode.value_or(QString()) + QLatin1Char(' ') + phone);
        co_await launchWhatsAppUrlWithCheck(link, packageName);
    } catch (const bx::OwnerGone&) {
        // Leaves with its type kept and without a log entry, so a caller can still tell it from a
        // failed launch.
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error launching WhatsApp with custom message: ") + errorText(e));
        // The cause may already be a LaunchError from the calls below; its text is kept after the
        // prefix. Such a failure has by then been logged at the lower levels too.
        throw LaunchError(QStringLiteral("Could not open WhatsApp: ") + errorText(e));
    }
}

QCoro::Task<> WhatsAppUrlHelper::launchWhatsAppUrlWithCheck(QString link, std::optional<QString> packageName)
{
    try {
        // A check that failed also counts as false and leads to the launcher below. Once the check
        // says yes, a failed channel launch is thrown on and the launcher is not tried.
        if (co_await canLaunchWhatsAppUrl(link)) {
            co_await launchWhatsAppUrl(link, packageName);
            co_return;
        }
        const QUrl url(link);
        const bx::LaunchResult result = bx::Launcher::launch(url);
        // The query holds the user's message, so it is cut from the logged link. A refusal then
        // also meets the next test and throws.
        if (result == bx::LaunchResult::Refused)
            AppLogger::w(QStringLiteral("Refused to launch: ") + url.toString(QUrl::RemoveQuery));
        if (result != bx::LaunchResult::Opened)
            throw LaunchError(QStringLiteral("Could not launch WhatsApp URL. WhatsApp may not be installed."));
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error launching WhatsApp URL: ") + errorText(e));
        throw;
    }
}

QCoro::Task<> WhatsAppUrlHelper::launchWhatsAppUrl(QString link, std::optional<QString> packageName)
{
    QVariantMap args{{QStringLiteral("url"), link}};
    // Without a package the key is left out of the arguments altogether, not sent as an empty
    // value.
    if (packageName)
        args.insert(QStringLiteral("packageName"), *packageName);
    try {
        co_await channel().invokeMethod(QStringLiteral("launchWhatsAppUrl"), args);
    } catch (const bx::MethodCallError& e) {
        AppLogger::e(QStringLiteral("Error launching WhatsApp URL: ") + errorText(e));
        const QString message = errorText(e);
        // An error without text gets a fixed one, so that LaunchError has something to show.
        throw LaunchError(message.isEmpty() ? QStringLiteral("Could not launch WhatsApp URL") : message);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Unexpected error launching WhatsApp URL: ") + errorText(e));
        throw;
    }
}

QCoro::Task<bool> WhatsAppUrlHelper::canLaunchWhatsAppUrl(QString link)
{
    try {
        const QVariant answer = co_await channel().invokeMethod(QStringLiteral("canLaunchWhatsAppUrl"), {{QStringLiteral("url"), link}});
        co_return answer.toBool();
    } catch (const bx::MethodCallError& e) {
        AppLogger::e(QStringLiteral("Error checking if WhatsApp URL can be launched: ") + errorText(e));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Unexpected error checking WhatsApp URL: ") + errorText(e));
    }
    co_return false;
}
