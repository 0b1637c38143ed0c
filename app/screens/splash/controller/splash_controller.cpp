/*
 * Reads the stored session values and turns them into the route that follows the splash.
 * readStored does the lenient reading, and decide is a pure function of its result, so the rules
 * can be tested without a store. The referral code is loaded separately by onInit and joined to
 * the route by the caller.
 */
#include "app/screens/splash/controller/splash_controller.h"

#include "app/screens/register/sign_in_services.h"
#include "app/screens/register/sign_in_support.h"
#include "app/core/constants.h"

SplashController::SplashController(QObject* parent) : QObject(parent) {}

SplashController::~SplashController() = default;

void SplashController::onInit() { _loadReferralCode(); }

void SplashController::_loadReferralCode()
{
    const QString code = SignInServices::referralCode();
    referralCode.set(code);
}

SplashController::Stored SplashController::readStored()
{
    // Absent numbers read as 0, so a fresh install meets the first rule of decide and goes to
    // "/login".
    Stored s;
    s.verifySms = SignIn::storedInt(QString::fromLatin1(StoreKeys::kVerifySms));
    s.verifyEmail = SignIn::storedInt(QString::fromLatin1(StoreKeys::kVerifyEmail));
    s.loginType = SignIn::normalizedRole(SignIn::storedText(QString::fromLatin1(StoreKeys::kSelectedLoginType)));
    s.isLoggedIn = SignIn::storedBool(QString::fromLatin1(StoreKeys::kIsLoggedIn));
    s.accessToken = SignIn::storedText(QString::fromLatin1(StoreKeys::kAccessToken));
    return s;
}

// Order matters, as the first match wins. With both checks at 1, role "garage" gives "/garage";
// with no role, no login flag and no token the result is "/login", but a stored token leads to
// "/selection".
SplashController::Decision SplashController::decide(const Stored& s)
{
    const QString home = SignIn::homeRouteOf(s.loginType);
    if (s.verifySms == 0)
        return {QStringLiteral("/login")};
    if (s.verifyEmail == 0)
        return {QStringLiteral("/garageemail")};
    // A role is stored but has no home route, so the user chooses again.
    if (!s.loginType.isEmpty() && home.isEmpty())
        return {QStringLiteral("/selection"), true};
    if (!home.isEmpty())
        return {home, false, true};
    // From here on the role is empty, since both kinds of non-empty role have returned above.
    if (s.verifyEmail != 1)
        return {QStringLiteral("/login")};
    if (!s.isLoggedIn && s.accessToken.isEmpty() && s.verifySms == 1)
        return {QStringLiteral("/login")};
    return {QStringLiteral("/selection"), true};
}
