/*
 * Drives a step callback from 0 to 1 through a chain of single-shot timers, taking progress from
 * elapsed clock time, so a late tick does not slow the animation.
 */
#include "app/widget/focus/clock_animation.h"

#include <QEasingCurve>
#include <QPointF>

ClockAnimation::ClockAnimation(int durationMs, Step step, QObject* parent)
    : QObject(parent), m_durationMs(qMax(0, durationMs)), m_step(std::move(step))
{
}

ClockAnimation::~ClockAnimation() { stop(); }

void ClockAnimation::start()
{
    stop();
    m_clock = &bx::Clock::instance();
    m_startedAt = m_clock->nowMs();
    m_step(0.0);
    m_timer = m_clock->singleShot(qMin(kFrameMs, m_durationMs), [this] { tick(); }, this);
}

void ClockAnimation::stop()
{
    // A timer id belongs to the clock that issued it; once the instance has been replaced, the old
    // pointer is only compared, not used.
    if (m_timer && m_clock == &bx::Clock::instance())
        m_clock->cancel(m_timer);
    m_timer = 0;
}

void ClockAnimation::tick()
{
    m_timer = 0;
    const qint64 elapsed = m_clock->nowMs() - m_startedAt;
    // A duration of 0 ends here on the first tick, before the division below.
    if (elapsed >= m_durationMs) {
        m_step(1.0);
        return;
    }
    m_step(qreal(elapsed) / m_durationMs);
    // The last delay is shortened to land on the end: 40 ms ticks at 16, 32 and 40.
    m_timer = m_clock->singleShot(qMin<qint64>(kFrameMs, m_durationMs - elapsed), [this] { tick(); }, this);
}

QEasingCurve easeInOutCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}
