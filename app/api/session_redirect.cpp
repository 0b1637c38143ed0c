#include "app/api/session_redirect.h"

#include "app/utils/helper/session_cleanup.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"

namespace {

class NavigationSessionRedirect final : public SessionRedirect {
public:
    QString currentRoute() override { return bx::Navigation::currentRoute(); }

    void replaceStackWith(const QString& route) override
    {
        if (route == QLatin1String("/login")) {
            // An ended session goes through the one clean-up, which ends on "/login".
            bx::startDetached(SessionCleanup::run(SessionCleanup::Reason::SessionExpiry), QStringLiteral("session clean-up"));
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
