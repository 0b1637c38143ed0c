#pragma once
// The splash's state: the referral code it hands on to the business kind selection, and the
// routing decision from the stored session values.

#include "platform/state/rx.h"

#include <QObject>
#include <QString>

#include <optional>

class SplashController : public QObject {
    Q_OBJECT
public:
    explicit SplashController(QObject* parent = nullptr);
    ~SplashController() override;

    bx::Rx<std::optional<QString>> referralCode;

    // Registry hook: the referral code is read.
    void onInit();
    void _loadReferralCode();

    struct Stored {
        qint64 verifySms = 0;
        qint64 verifyEmail = 0;
        QString loginType; // trimmed, lower case
        bool isLoggedIn = false;
        QString accessToken;
    };
    static Stored readStored();

    struct Decision {
        QString route;
        bool carriesReferral = false; // the route's argument is the referral code
        bool storesLoggedIn = false;  // a known role: is_logged_in is written true first
    };
    // The first rule that matches the stored values.
    static Decision decide(const Stored& stored);
};
