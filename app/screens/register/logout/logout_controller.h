#pragma once
// Sign-out: a confirmation, the `logout` request, and then, whatever the server answered,
// the one session clean-up, which ends on "/login".

#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>

class LogoutController : public QObject {
    Q_OBJECT
public:
    explicit LogoutController(QObject* parent = nullptr);
    ~LogoutController() override;

    // The registered instance, or a new one registered now.
    static LogoutController* findOrCreate();

    // True while logoutUser runs.
    bx::Rx<bool> isLoading{false};

    // Opens the "Log Out" confirmation; returns at once.
    void showLogoutDialog();
    // The server call, then the local clean-up; fails only when the clean-up fails twice.
    QCoro::Task<void> logoutUser();

private:
    static QCoro::Task<void> _performLocalLogoutCleanup();

    bx::LoadingCount m_loads{isLoading};
};
