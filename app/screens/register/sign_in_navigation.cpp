/*
 * Turns the sign-in flow's requests for another page into calls on the app's navigator. Forward
 * moves hand the navigator's result to bx::startDetached with a short label, so callers get
 * nothing back to wait on. Callers reach the object through instance(), which prefers a
 * replacement set with setInstance() over the built-in one.
 */
#include "app/screens/register/sign_in_navigation.h"

#include "app/screens/register/login/email_otp.h"
#include "app/screens/register/login/login_otp.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"

namespace {

// Borrowed, never deleted here; null means instance() falls back to its own object.
SignInNavigation* g_installed = nullptr;

} // namespace

void SignInNavigation::toNamed(const QString& route, const QVariant& arguments)
{
    bx::startDetached(bx::Navigation::toNamed(route, arguments), QStringLiteral("open ") + route);
}

void SignInNavigation::offAllNamed(const QString& route, const QVariant& arguments)
{
    bx::startDetached(bx::Navigation::offAllNamed(route, arguments), QStringLiteral("open ") + route);
}

void SignInNavigation::back() { bx::Navigation::back(); }

void SignInNavigation::backOrLogin()
{
    bx::Navigator* root = bx::Navigation::root();
    // A missing root navigator counts as having nothing to go back to, so that case ends at
    // "/login" too.
    if (root && root->canPop())
        bx::Navigation::back();
    else
        offAllNamed(QStringLiteral("/login"));
}

void SignInNavigation::openLoginOtp(const QString& userId, const QString& countryCode, const QString& mobileNumber)
{
    // The builder copies its strings, so it stays valid if it runs after this call has returned.
    bx::startDetached(bx::Navigation::toPage([=] { return new LoginOtp(userId, countryCode, mobileNumber); }, QStringLiteral("/garagephoneotp")),
                      QStringLiteral("open the OTP page"));
}

void SignInNavigation::openEmailOtp(const QString& username, const QString& email)
{
    bx::startDetached(bx::Navigation::toPage([=] { return new EmailOtp(username, email); }, QStringLiteral("/garageemailotp")),
                      QStringLiteral("open the e-mail OTP page"));
}

SignInNavigation& SignInNavigation::instance()
{
    static SignInNavigation navigation;
    return g_installed ? *g_installed : navigation;
}

SignInNavigation* SignInNavigation::setInstance(SignInNavigation* navigation)
{
    // Handing back the old pointer lets a caller restore it afterwards.
    SignInNavigation* previous = g_installed;
    g_installed = navigation;
    return previous;
}
