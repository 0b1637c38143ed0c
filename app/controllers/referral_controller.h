#pragma once
// The account's own referral code and the code of whoever referred this user, for the
// refer-and-earn screen, the More menus, the splash and sign-in. Registered permanently by
// the root view; it reads the stored codes once.

#include "app/services/referral_service.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>

class ReferralController : public QObject {
    Q_OBJECT
public:
    static constexpr int kSessionEndStep = 70;

    explicit ReferralController(QObject* parent = nullptr);
    ~ReferralController() override;

    bx::Rx<QString> referralCode;
    bx::Rx<QString> referrerCode;
    bx::Rx<bool> isLoading{false};

    void onInit();
    void onClose();
    // Sign-in has read the codes it sends; the controller is the device's until then.
    void onSessionEnd(bx::SessionEndReason reason);
    void startListeningForDeepLinks();
    // Never fail: failures are logged and the codes keep their values.
    QCoro::Task<void> initializeReferralData();
    // Stores a link the server sent (and its code) and takes its code as the own code.
    QCoro::Task<void> updateReferralFromBackend(QString link);

    ReferralService& service() { return m_service; }

private:
    ReferralService m_service;
};

// The referral points list of the refer-and-earn screen; loads once when registered and again
// on each pull to refresh.
class ReferralPointsController : public QObject {
    Q_OBJECT
public:
    // The signed-in user's: the session clean-up removes it.
    static constexpr bool kSessionScoped = true;

    explicit ReferralPointsController(QObject* parent = nullptr);
    ~ReferralPointsController() override;

    bx::Rx<bool> isLoading{false};
    bx::Rx<QList<ReffralPointListReferralPointList>> referralPoints;

    void onInit();
    // Never fails: a failed load keeps the list and shows its toast. A load overtaken by a
    // later one drops its reply.
    QCoro::Task<void> fetchReferralPoints();

private:
    ReferralService m_service;
    bx::Latest m_listLoads;
    bx::LoadingCount m_loads{isLoading};
};
