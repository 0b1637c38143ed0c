#pragma once
// A short animation driven by bx::Clock, so that tests step it with a ManualClock like every
// other timer rule: `step(progress)` runs about every 16 ms and once more with 1.0 at the end.

#include <QObject>
#include <functional>

#include "platform/state/clock.h"

class QEasingCurve;

class ClockAnimation : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(qreal progress)>;

    ClockAnimation(int durationMs, Step step, QObject* parent = nullptr);
    ~ClockAnimation() override;

    // Starts from progress 0; a running animation starts over.
    void start();
    void stop();
    bool isRunning() const { return m_timer != 0; }

    static constexpr int kFrameMs = 16;

private:
    void tick();

    int m_durationMs;
    Step m_step;
    qint64 m_startedAt = 0;
    bx::Clock* m_clock = nullptr;
    bx::Clock::TimerId m_timer = 0;
};

// The toolkit's standard ease-in-out: a cubic with control points (0.42, 0) and (0.58, 1).
QEasingCurve easeInOutCurve();
