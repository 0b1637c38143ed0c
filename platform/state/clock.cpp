/*
 * Supplies the current time and one-shot timers, either from the system clock and Qt's event loop
 * or from a clock moved by hand. Callers go through Clock::instance(), which returns the installed
 * clock or else a built-in one. Both kinds keep waiting timers in a map by id and drop an entry
 * before running its callback, so cancelling an id that has already fired does nothing.
 */
#include "platform/state/clock.h"
#include "platform/state/manual_clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <unordered_map>

namespace bx {

Clock::Clock()
{
    static quint64 next = 0;
    m_serial = ++next;
}

namespace {

class SystemClock final : public Clock {
public:
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    qint64 monotonicMs() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    TimerId singleShot(qint64 delayMs, Callback callback, const QObject* context) override
    {
        const TimerId id = m_next++;
        // Owned by the application, so a timer still waiting when the program ends goes with it.
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        m_timers.emplace(id, timer);
        QPointer<const QObject> guard(context);
        const bool hasContext = context != nullptr;
        // A context that goes first takes its waiting timer (and the callback's captures) along.
        if (hasContext)
            QObject::connect(context, &QObject::destroyed, timer, [this, id] { cancel(id); });
        // With the timer as receiver, this connection ends when the timer is deleted.
        // deleteLater() rather than delete keeps the timer, and this lambda with its captures,
        // alive until the callback has returned.
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, guard, hasContext, cb = std::move(callback)] {
            m_timers.erase(id);
            timer->deleteLater();
            if (hasContext && !guard)
                return;
            cb();
        });
        timer->start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
        return id;
    }

    void cancel(TimerId id) override
    {
        auto it = m_timers.find(id);
        if (it == m_timers.end())
            return;
        // Null when the timer was already deleted along with the application object; then only the
        // map entry is left to drop.
        if (QTimer* timer = it->second) {
            timer->stop();
            timer->deleteLater();
        }
        m_timers.erase(it);
    }

private:
    TimerId m_next = 1;
    std::unordered_map<TimerId, QPointer<QTimer>> m_timers;
};

Clock*& installed()
{
    static Clock* c = nullptr;
    return c;
}

} // namespace

Clock& Clock::instance()
{
    static SystemClock system;
    Clock* c = installed();
    return c ? *c : system;
}

void Clock::setInstance(Clock* clock) { installed() = clock; }

ManualClock::ManualClock(qint64 startMs) : m_now(startMs) {}

Clock::TimerId ManualClock::singleShot(qint64 delayMs, Callback callback, const QObject* context)
{
    const TimerId id = m_next++;
    m_timers.emplace(id, Timer{m_now + qMax<qint64>(0, delayMs), std::move(callback), context, context != nullptr});
    return id;
}

void ManualClock::cancel(TimerId id) { m_timers.erase(id); }

// Example: at 1000 with timers due at 1200 and 1500, advance(300) sets the target to 1300, runs
// the first with nowMs() at 1200, leaves the second waiting and ends at 1300.
void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_now + qMax<qint64>(0, ms);
    for (;;) {
        // Earliest due timer; ties go to the one started first (lower id).
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.due <= target && (next == m_timers.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == m_timers.end())
            break;
        // Moved out and erased first, so the callback may start or cancel timers; the next pass
        // searches the changed map afresh.
        Timer timer = std::move(next->second);
        m_timers.erase(next);
        // setNow() may have moved time past this due time, and firing late must not turn it back.
        m_now = qMax(m_now, timer.due);
        if (timer.hasContext && !timer.context)
            continue;
        timer.callback();
    }
    m_now = target;
}

} // namespace bx
