#pragma once
// Time source of every timer rule: production follows the wall clock and the event loop;
// tests install a ManualClock and advance it, so a 5-minute rule tests in microseconds.

#include <QtGlobal>
#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

class QObject;

namespace bx {

class Clock {
public:
    using Callback = std::function<void()>;
    using TimerId = quint64;

    Clock();
    virtual ~Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Unique for the life of the process: a timer id means something only to the clock of
    // this serial (a test's clock may be replaced while a timer waits).
    quint64 serial() const { return m_serial; }

    // Milliseconds since 1970-01-01 UTC.
    virtual qint64 nowMs() const = 0;
    // Milliseconds from an unspecified start that never goes back (a wall-clock change does
    // not move it); for measuring how long ago something happened. A manual clock's own time.
    virtual qint64 monotonicMs() const { return nowMs(); }

    // Runs `callback` once, on the UI thread, `delayMs` from now. When `context` is given and
    // is destroyed first, the callback never runs.
    virtual TimerId singleShot(qint64 delayMs, Callback callback, const QObject* context = nullptr) = 0;
    virtual void cancel(TimerId id) = 0;

    // The clock every component uses; a SystemClock until a test installs another.
    static Clock& instance();
    // Installs `clock` (not owned) as the instance; nullptr goes back to the system clock.
    static void setInstance(Clock* clock);

private:
    quint64 m_serial;
};

// An awaitable pause on the instance clock: `co_await bx::delay(500);`
struct DelayAwaiter {
    qint64 ms;
    bool await_ready() const noexcept { return ms < 0; }
    void await_suspend(std::coroutine_handle<> h) const
    {
        Clock::instance().singleShot(ms, [h] { h.resume(); });
    }
    void await_resume() const noexcept {}
};
inline DelayAwaiter delay(qint64 ms) { return DelayAwaiter{ms}; }

} // namespace bx
