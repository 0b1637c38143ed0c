#pragma once
// The sign-in guard of the named routes: a guarded page opens only for a signed-in user.

#include "platform/navigation/route.h"

#include <QStringList>

class AuthMiddleware final : public bx::RouteGuard {
public:
    // The names that never need a sign-in, in their fixed order: the seven public routes of
    // the table and five sign-in steps that have no route.
    static const QStringList& publicRoutes();

    // Nothing for a public name, or when the stored `is_logged_in` is the flag true; "/login"
    // otherwise: absent, false, a value of another kind, no store or a failed read.
    std::optional<QString> redirect(const QString& routeName) override;
};
