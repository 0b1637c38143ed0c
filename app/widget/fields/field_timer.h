#pragma once
// One pending callback on bx::Clock that can be restarted or cancelled; a field keeps one per
// timer rule (debounce, closing an empty panel, end of a scroll).

#include "platform/state/clock.h"

#include <functional>

class QObject;

class FieldTimer {
public:
    FieldTimer() = default;
    ~FieldTimer() { cancel(); }
    FieldTimer(const FieldTimer&) = delete;
    FieldTimer& operator=(const FieldTimer&) = delete;

    // Replaces a pending callback. `context` ends the callback with it.
    void start(qint64 ms, std::function<void()> callback, const QObject* context);
    void cancel();
    bool isActive() const { return m_id != 0; }

private:
    bx::Clock* m_clock = nullptr;
    bx::Clock::TimerId m_id = 0;
};
