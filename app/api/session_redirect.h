#pragma once
// The one navigation the request helper makes: when the server ends the session, the whole
// navigation stack is replaced by the sign-in route. For "/login" the default calls the
// session-expiry handler the application installs (the one session clean-up, which ends on
// "/login"), or, with none installed, replaces the stack itself; tests may install their own
// redirect.

#include <QString>

#include <functional>

class SessionRedirect {
public:
    virtual ~SessionRedirect() = default;

    // The name of the route now shown.
    virtual QString currentRoute() = 0;
    // Replaces every page by `route`; may throw when that cannot be done.
    virtual void replaceStackWith(const QString& route) = 0;

    // The installed redirect, else the root navigator's.
    static SessionRedirect& instance();
    // Installs `redirect` (not owned); nullptr goes back to the default. Returns the previous one.
    static SessionRedirect* setInstance(SessionRedirect* redirect);

    // What the default redirect does when the session ended; empty: nothing but the navigation.
    // Returns the previous handler.
    static std::function<void()> setExpiryHandler(std::function<void()> handler);
};
