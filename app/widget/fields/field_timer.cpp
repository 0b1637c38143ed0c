#include "app/widget/fields/field_timer.h"

void FieldTimer::start(qint64 ms, std::function<void()> callback, const QObject* context)
{
    cancel();
    m_clock = &bx::Clock::instance();
    // A timer never fires inside singleShot itself, so the id is stored before it can run.
    m_id = m_clock->singleShot(ms, [this, cb = std::move(callback)] {
        m_id = 0;
        cb();
    }, context);
}

void FieldTimer::cancel()
{
    if (m_id && m_clock == &bx::Clock::instance())
        m_clock->cancel(m_id);
    m_id = 0;
}
