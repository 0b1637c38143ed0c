#include "platform/state/after_frame.h"

#include "platform/state/clock.h"

#include <QPointer>

#include <deque>
#include <optional>
#include <utility>

namespace bx {

namespace {

struct Job {
    QPointer<const QObject> owner;
    std::function<void()> run;
};

struct Queue {
    std::deque<Job> jobs;
    // The serial of the clock whose timer will drain the queue; a test's clock that went with
    // its timer leaves a serial no clock has now.
    std::optional<quint64> drainingOn;
};

Queue& queue()
{
    static Queue q;
    return q;
}

void drain()
{
    Queue& q = queue();
    q.drainingOn.reset();
    // Jobs queued by these jobs wait for the next turn.
    std::deque<Job> now;
    now.swap(q.jobs);
    for (Job& job : now) {
        if (job.owner)
            job.run();
    }
}

} // namespace

void afterFrame(const QObject* owner, std::function<void()> job)
{
    if (!owner || !job)
        return;
    Queue& q = queue();
    q.jobs.push_back({QPointer<const QObject>(owner), std::move(job)});
    Clock& clock = Clock::instance();
    if (q.drainingOn == clock.serial())
        return;
    q.drainingOn = clock.serial();
    clock.singleShot(0, drain);
}

} // namespace bx
