#pragma once
// The one session clean-up. Sign-in, sign-out, session expiry and account deletion all end a
// user's session through it, so the next user never sees the last one's data:
//
// 1. the stored session keys go (access_token, is_logged_in = false, user_id, role, category,
//    verification flags, name, e-mail, phone, country, branch, business profile, registration
//    step, the customer switch and the per-job-card marks); device keys (fcm_token,
//    device_id, desktop_device_id), the location cache and the referral keys stay;
// 2. every controller that holds a user's data is emptied where it can be and removed from
//    the registry, permanent ones too: the registry runs each controller's own session-end
//    hook and step in their step order (onSessionEnd, kSessionEndStep, see
//    platform/state/registry.h), then removes those that declare themselves session-scoped
//    (kSessionScoped). This file names no controller;
// 3. except at sign-in: the remaining page controllers are removed and the whole navigation
//    stack is replaced by "/login".
//
// The store's memory, the controllers and the navigation change at once, without a wait in
// between; the task ends when the keys are on disk. Each controller step runs by itself: one
// that throws is logged ("Error clearing <subject> on logout: ...") and the next runs. A key
// that cannot be written ends the clean-up with that failure.

#include "platform/state/registry.h"

#include <QCoro/QCoroFwd>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class SessionCleanup {
public:
    using Reason = bx::SessionEndReason;

    static QCoro::Task<void> run(Reason reason);

    // The keys step 1 removes (is_logged_in is set false instead), in order.
    static const QStringList& sessionKeys();
    static QCoro::Task<void> clearStoredSession();
    // Awaits every store write started together (they land in one write of the file); the
    // first failure passes on after the rest.
    static QCoro::Task<void> awaitWrites(std::vector<QCoro::Task<void>> writes);
    // Step 2 alone.
    static void clearControllers(Reason reason);

    // A feature whose controller holds a user's data adds its step once; a step without a
    // number runs after the numbered ones, in the order they were added.
    static void addControllerStep(const QString& subject, std::function<void(Reason)> step);

    // The session-expiry handler the application installs (SessionRedirect::setExpiryHandler):
    // the clean-up for an expired session, started and not awaited.
    static void onSessionExpired();
};
