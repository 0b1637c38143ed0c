#pragma once
// What sign-in uses of App core, gathered so that tests can replace one with set(): the site
// settings check (the registered SiteSettingsController), the refresh after sign-in, the
// registration step fetch, the referral codes and the push token.

#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace SignInServices {

struct Hooks {
    // Whether maintenance mode is on, from a (forced) site settings fetch; empty: no site
    // settings controller, so no check.
    std::function<std::optional<QCoro::Task<bool>>(bool forceRefresh)> fetchSiteSettings;
    std::function<QCoro::Task<void>()> refreshEssentialApis;
    // The registration step request with its busy flag, a field of `owner` (not touched
    // once `owner` is gone).
    std::function<QCoro::Task<void>(QObject* owner, bx::Rx<bool>* busy)> fetchStep;
    // The user's own referral code and the code of whoever referred this install.
    std::function<QString()> referralCode;
    std::function<QString()> referrerCode;
    std::function<QCoro::Task<QString>(int attempts)> ensureFcmToken;
};

Hooks& hooks();
// Replaces the hooks for a test; restore(defaults()) afterwards.
Hooks defaults();
void set(Hooks replacement);

std::optional<QCoro::Task<bool>> fetchSiteSettings(bool forceRefresh);
QCoro::Task<void> refreshEssentialApis();
QCoro::Task<void> fetchStep(QObject* owner, bx::Rx<bool>* busy);
QString referralCode();
QString referrerCode();
QCoro::Task<QString> ensureFcmToken(int attempts);

} // namespace SignInServices
