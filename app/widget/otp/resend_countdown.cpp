/*
 * Counts down with a chain of single shots, each tick lowering the seconds and booking the next,
 * so at most one is pending. From 30, the thirtieth tick shows 0 and the next one offers the
 * resend.
 */
#include "app/widget/otp/resend_countdown.h"

ResendCountdown::ResendCountdown(QObject* owner, bx::Rx<bool>& canResend, bx::Rx<int>& seconds)
    : m_owner(owner), m_canResend(canResend), m_seconds(seconds)
{
}

ResendCountdown::~ResendCountdown()
{
    if (m_timer)
        bx::Clock::instance().cancel(m_timer);
}

void ResendCountdown::start()
{
    m_canResend.set(false);
    m_seconds.set(kSeconds);
    if (m_timer)
        bx::Clock::instance().cancel(m_timer);
    schedule();
}

void ResendCountdown::stop()
{
    if (m_timer)
        bx::Clock::instance().cancel(m_timer);
    m_timer = 0;
    m_seconds.set(0);
    m_canResend.set(true);
}

void ResendCountdown::schedule()
{
    m_timer = bx::Clock::instance().singleShot(1000, [this] { tick(); }, m_owner);
}

void ResendCountdown::tick()
{
    // This shot has fired, so its id is dropped first; isRunning() then stays true only if
    // schedule() books another.
    m_timer = 0;
    if (m_seconds.peek() > 0) {
        m_seconds.set(m_seconds.peek() - 1);
        schedule();
    } else {
        m_canResend.set(true);
    }
}
