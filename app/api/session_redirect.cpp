/*
 * Decides how the application leaves a page when the session ends. Callers go through instance(),
 * which picks the installed redirect or one shared default built on bx::Navigation. The default
 * hands "/login" to the expiry handler when one is set, and starts any other replacement as a
 * detached task.
 */
#include "app/api/session_redirect.h"

#include "platform/navigation/navigation.h"
#include "platform/state/async.h"

#include <utility>

namespace {

// A function-local static is built on first use, so a handler can be set even during static
// initialization.
std::function<void()>& expiryHandler()
{
    static std::function<void()> handler;
    return handler;
}

class NavigationSessionRedirect final : public SessionRedirect {
public:
    QString currentRoute() override { return bx::Navigation::currentRoute(); }

    void replaceStackWith(const QString& route) override
    {
        if (route == QLatin1String("/login") && expiryHandler()) {
            // An ended session goes through the application's clean-up, which ends on "/login".
            expiryHandler()();
            return;
        }
        // The task ends only when that page goes; nobody waits for it.
        bx::startDetached(bx::Navigation::offAllNamed(route), QStringLiteral("session redirect to ") + route);
    }
};

SessionRedirect* g_installed = nullptr;

} // namespace

SessionRedirect& SessionRedirect::instance()
{
    static NavigationSessionRedirect navigation;
    return g_installed ? *g_installed : navigation;
}

SessionRedirect* SessionRedirect::setInstance(SessionRedirect* redirect)
{
    SessionRedirect* previous = g_installed;
    g_installed = redirect;
    return previous;
}

std::function<void()> SessionRedirect::setExpiryHandler(std::function<void()> handler)
{
    return std::exchange(expiryHandler(), std::move(handler));
}
