#pragma once
// A clock that moves only when told: timers due by the new time fire in time order.

#include "platform/state/clock.h"

#include <QPointer>
#include <map>

namespace bx {

class ManualClock final : public Clock {
public:
    explicit ManualClock(qint64 startMs = 1'700'000'000'000);

    qint64 nowMs() const override { return m_now; }
    TimerId singleShot(qint64 delayMs, Callback callback, const QObject* context = nullptr) override;
    void cancel(TimerId id) override;

    // Moves time forward by `ms`, firing every timer that falls due on the way (also timers
    // that those callbacks start, when they fall within the step).
    void advance(qint64 ms);
    void setNow(qint64 ms) { m_now = ms; }
    int pendingTimers() const { return int(m_timers.size()); }

private:
    struct Timer {
        qint64 due;
        Callback callback;
        QPointer<const QObject> context;
        bool hasContext;
    };
    qint64 m_now;
    TimerId m_next = 1;
    std::map<TimerId, Timer> m_timers;
};

// Installs a ManualClock for the lifetime of the scope (tests).
class ScopedManualClock {
public:
    explicit ScopedManualClock(qint64 startMs = 1'700'000'000'000) : clock(startMs) { Clock::setInstance(&clock); }
    ~ScopedManualClock() { Clock::setInstance(nullptr); }
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;
    ManualClock clock;
};

} // namespace bx
