#pragma once
// The resend countdown of the one-time-password pages: start() shows 30 and counts down once
// a second on the injectable clock; the tick after 0 offers the resend again. The two flags
// are the owning controller's fields; the timer dies with the owner.

#include "platform/state/clock.h"
#include "platform/state/rx.h"

class QObject;

class ResendCountdown {
public:
    static constexpr int kSeconds = 30;

    ResendCountdown(QObject* owner, bx::Rx<bool>& canResend, bx::Rx<int>& seconds);
    ~ResendCountdown();

    void start();
    // Stops the count: nothing left to wait for, the resend is offered.
    void stop();
    bool isRunning() const { return m_timer != 0; }

private:
    void schedule();
    void tick();

    QObject* m_owner;
    bx::Rx<bool>& m_canResend;
    bx::Rx<int>& m_seconds;
    bx::Clock::TimerId m_timer = 0;
};
