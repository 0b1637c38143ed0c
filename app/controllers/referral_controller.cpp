/*
 * Publishes the referral codes and the referral points list as observable state, both read through
 * ReferralService. ReferralController loads the stored codes and also listens for codes from deep
 * links, so referrerCode has two sources that can arrive in either order. ReferralPointsController
 * loads its list separately and lets only the newest load publish a reply.
 */
#include "app/controllers/referral_controller.h"

#include "app/core/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QCoroTask>

ReferralController::ReferralController(QObject* parent) : QObject(parent) {}
ReferralController::~ReferralController() = default;

void ReferralController::onInit()
{
    bx::startDetached(initializeReferralData(), QStringLiteral("load referral codes"));
    startListeningForDeepLinks();
}

void ReferralController::onClose() { m_service.stopListeningForReferralCodes(); }

void ReferralController::startListeningForDeepLinks()
{
    // The callback is set before listening starts, so the first code already has a receiver. The
    // guard turns a call that comes after this controller's destruction into a no-op.
    m_service.setOnReferralCode([guard = bx::guard(this)](const QString& code) {
        if (guard)
            guard->referrerCode.set(code);
    });
    m_service.startListeningForReferralCodes();
}

QCoro::Task<void> ReferralController::initializeReferralData()
{
    isLoading.set(true);
    try {
        const QString code = co_await bx::ownedBy(this, m_service.getReferralCode());
        // Published before the referrer code is read, so a failure there still leaves the own code
        // in place.
        referralCode.set(code);
        AppLogger::i(QStringLiteral("[Referral] User referral code loaded: ") + code);
        const QString referrer = (co_await bx::ownedBy(this, m_service.getReferrerCode())).value_or(QString());
        // An empty stored code is not written, because a deep link may have set referrerCode while
        // this load was waiting.
        if (!referrer.isEmpty()) {
            referrerCode.set(referrer);
            AppLogger::i(QStringLiteral("[Referral] Saved referrer code found: ") + referrer);
        } else {
            AppLogger::d(QStringLiteral("[Referral] No referrer code found"));
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("[Referral] Failed to initialize referral data"), QString::fromUtf8(e.what()));
    }
    // Placed after the catch so that a logged failure lowers the flag too.
    isLoading.set(false);
}

QCoro::Task<void> ReferralController::updateReferralFromBackend(QString link)
{
    try {
        // The link must be saved first, because the code read next is meant to be the one from
        // this link.
        co_await bx::ownedBy(this, m_service.saveReferralLink(link));
        const QString code = co_await bx::ownedBy(this, m_service.getReferralCode());
        referralCode.set(code);
        AppLogger::i(QStringLiteral("[Referral] Backend referral link synced: ") + code);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("[Referral] Failed to update from backend"), QString::fromUtf8(e.what()));
    }
}

ReferralPointsController::ReferralPointsController(QObject* parent) : QObject(parent) {}
ReferralPointsController::~ReferralPointsController() = default;

void ReferralPointsController::onInit() { bx::startDetached(fetchReferralPoints(), QStringLiteral("load referral points")); }

QCoro::Task<void> ReferralPointsController::fetchReferralPoints()
{
    const quint64 ticket = m_listLoads.next();
    const auto loading = m_loads.start();
    try {
        const auto reply = co_await m_service.fetchReferralPointList(this);
        // If a second load starts before the first replies, the first ticket is no longer current:
        // its rows are dropped, and so is its toast for a missing reply.
        if (m_listLoads.isCurrent(ticket)) {
            if (!reply)
                ModernToast::showError(QStringLiteral("Failed to load referral points"), nullptr);
            else
                referralPoints.set(reply->referralPointList.value_or(QList<ReffralPointListReferralPointList>()));
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("[ReferralPointsController] fetchReferralPoints error"), QString::fromUtf8(e.what()));
        ModernToast::showError(QStringLiteral("Error loading referral points"), nullptr);
    }
}

void ReferralController::onSessionEnd(bx::SessionEndReason reason)
{
    // Sign-in keeps the controller and its codes; other reasons remove it. Removal may destroy
    // this object, so nothing should follow the call.
    if (reason != bx::SessionEndReason::SignIn)
        bx::remove<ReferralController>({}, true);
}
