/*
 * Filters links by scheme, then passes the allowed ones to the installed launcher, or to the
 * desktop's own when g_installed is null.
 */
#include "platform/launcher/launcher.h"

#include <QDesktopServices>
#include <QUrl>

namespace bx {

namespace {

Launcher* g_installed = nullptr;

} // namespace

bool Launcher::isAllowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // An https link without a host is refused; the three schemes below have no host to check.
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("tel") || scheme == QLatin1String("mailto") || scheme == QLatin1String("whatsapp");
}

LaunchResult Launcher::launch(const QUrl& url)
{
    if (!isAllowed(url))
        return LaunchResult::Refused;
    return instance().openExternal(url) ? LaunchResult::Opened : LaunchResult::Failed;
}

Launcher& Launcher::instance()
{
    static DesktopLauncher desktop;
    return g_installed ? *g_installed : desktop;
}

Launcher* Launcher::setInstance(Launcher* launcher)
{
    Launcher* previous = g_installed;
    // The caller keeps the returned pointer to restore it later, so nested installs must unwind in
    // reverse order.
    g_installed = launcher;
    return previous;
}

bool DesktopLauncher::openExternal(const QUrl& url) { return QDesktopServices::openUrl(url); }

} // namespace bx
