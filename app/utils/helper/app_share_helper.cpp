/*
 * Composes the share text once, then sends it by one of two routes: the share channel when it has
 * a handler, otherwise the clipboard followed by a toast. Both routes carry the same words,
 * because the text is finished before the route is chosen. An exception from the channel call is
 * logged here and does not reach the awaiting caller.
 */
#include "app/utils/helper/app_share_helper.h"

#include "app/utils/helper/app_download_links.h"
#include "app/core/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/channel/method_channel.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"

#include <QClipboard>
#include <QCoroTask>
#include <QGuiApplication>

#include <exception>

namespace {

// Absent, empty and blank-only text all count as not given, so a name of " " gets the general
// sentence rather than one with a gap.
bool isGiven(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

} // namespace

QString AppShareHelper::shareText(const std::optional<QString>& businessName, const std::optional<QString>& referralCode)
{
    QString text = isGiven(businessName) ? QStringLiteral("%1 runs on Brontivex.").arg(businessName->trimmed())
                                         : QStringLiteral("Run your business with Brontivex.");
    text += QStringLiteral("\nDownload the app: ") + AppDownloadHelper::windowsUrl();
    // A code " AB1 " adds the line "Referral code: AB1"; without a code the text ends after the
    // download link.
    if (isGiven(referralCode))
        text += QStringLiteral("\nReferral code: ") + referralCode->trimmed();
    return text;
}

QCoro::Task<void> AppShareHelper::shareApp(std::optional<QString> businessName, std::optional<QString> referralCode)
{
    const QString text = shareText(businessName, referralCode);
    bx::MethodChannel& channel = bx::MethodChannel::named(QString::fromLatin1(kChannel));
    if (!channel.hasHandler()) {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
        ModernToast::showSuccess(QStringLiteral("Share text copied to the clipboard"), bx::Navigation::root());
        co_return;
    }
    try {
        co_await channel.invokeMethod(QStringLiteral("share"),
                                      {{QStringLiteral("text"), text}, {QStringLiteral("subject"), QString::fromLatin1(kSubject)}});
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error sharing the app: ") + QString::fromUtf8(e.what()));
    }
}
