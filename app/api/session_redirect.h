#pragma once
// The one navigation the request helper makes: when the server ends the session, the whole
// navigation stack is replaced by the sign-in route. The default runs the one session
// clean-up (controllers and keys of the user), which ends on "/login"; tests may install
// their own.

#include <QString>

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
};
