#pragma once
// Where the sign-in controllers go next. The controllers know no widget; this opens the pages
// for them: named routes through the root navigator, and the two one-time-password pages,
// which have no route name of their own. Tests install a recorder.

#include <QString>
#include <QVariant>

class SignInNavigation {
public:
    virtual ~SignInNavigation() = default;

    virtual void toNamed(const QString& route, const QVariant& arguments = {});
    // Replaces the whole stack.
    virtual void offAllNamed(const QString& route, const QVariant& arguments = {});
    // One page back when there is one, else the whole stack becomes "/login".
    virtual void backOrLogin();
    // One page back.
    virtual void back();
    virtual void openLoginOtp(const QString& userId, const QString& countryCode, const QString& mobileNumber);
    virtual void openEmailOtp(const QString& username, const QString& email);

    static SignInNavigation& instance();
    // Installs `navigation` (not owned); nullptr goes back to the default. Returns the previous one.
    static SignInNavigation* setInstance(SignInNavigation* navigation);
};
