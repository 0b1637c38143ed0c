#include "platform/state/worker.h"

#include "platform/log.h"
#include "platform/state/clock.h"

#include <QObject>
#include <exception>
#include <unordered_map>

namespace bx {

namespace {

// The common part of obx and the workers: a child of the owner (so it dies with it) that may
// be ended from inside its own callback without freeing memory the callback still uses.
class Reaction : public QObject {
public:
    explicit Reaction(QObject* owner) : QObject(owner) {}

    void stop()
    {
        if (m_stopped)
            return;
        m_stopped = true;
        switchOff();
        if (m_busy == 0)
            delete this;
    }
    bool stopped() const { return m_stopped; }

protected:
    virtual void switchOff() = 0;

    // Runs `body` guarded: the reaction may be stopped or its owner destroyed inside it.
    // Returns false when the reaction is gone afterwards.
    template<typename F>
    bool guarded(F&& body)
    {
        QPointer<Reaction> self(this);
        ++m_busy;
        try {
            body();
        } catch (const std::exception& e) {
            log(LogLevel::Error, QStringLiteral("Reaction failed: %1").arg(QString::fromUtf8(e.what())));
        } catch (...) {
            log(LogLevel::Error, QStringLiteral("Reaction failed with an unknown exception"));
        }
        if (!self)
            return false;
        if (--m_busy == 0 && m_stopped) {
            delete this;
            return false;
        }
        return !m_stopped;
    }

private:
    bool m_stopped = false;
    int m_busy = 0;
};

class ObxReaction final : public Reaction, public detail::RxTracker {
public:
    ObxReaction(QObject* owner, std::function<void()> fn)
        : Reaction(owner), m_fn(std::make_shared<std::function<void()>>(std::move(fn)))
    {
    }
    ~ObxReaction() override
    {
        detail::forgetTracker(this);
        switchOff();
    }

    void run()
    {
        if (stopped())
            return;
        if (m_running) {
            m_dirty = true;
            return;
        }
        // A run that keeps changing what it reads would loop forever; cap it.
        for (int round = 0; round < 100; ++round) {
            m_dirty = false;
            m_previous.swap(m_current);
            m_current.clear();
            m_running = true;
            // The function is held for the call: the owner may be destroyed inside it.
            const bool alive = guarded([this, fn = m_fn] {
                detail::RxTrackingScope scope(this);
                (*fn)();
            });
            if (!alive)
                return;
            m_running = false;
            // What this run no longer read stops waking it.
            for (auto& [serial, listener] : m_previous)
                listener->active = false;
            m_previous.clear();
            if (!m_dirty)
                return;
        }
        log(LogLevel::Warning, QStringLiteral("obx keeps changing what it reads; stopped re-running"));
    }

    void tracked(const RxBase& rx) override
    {
        if (!m_running || stopped() || m_current.count(rx.serial()))
            return;
        // Keeping the listener of an observable read last time keeps this reaction's place
        // among that observable's listeners.
        auto old = m_previous.find(rx.serial());
        if (old != m_previous.end() && old->second->active) {
            m_current.emplace(rx.serial(), std::move(old->second));
            m_previous.erase(old);
            return;
        }
        m_current.emplace(rx.serial(), rx.listen([this] { run(); }));
    }

private:
    void switchOff() override
    {
        for (auto& [serial, listener] : m_current)
            listener->active = false;
        for (auto& [serial, listener] : m_previous)
            listener->active = false;
    }

    std::shared_ptr<std::function<void()>> m_fn;
    std::unordered_map<quint64, detail::RxListenerPtr> m_current;
    std::unordered_map<quint64, detail::RxListenerPtr> m_previous;
    bool m_running = false;
    bool m_dirty = false;
};

class RxWorker final : public Reaction {
public:
    RxWorker(const RxBase& rx, QObject* owner, detail::WorkerKind kind, qint64 ms, std::function<void()> fire)
        : Reaction(owner), m_kind(kind), m_ms(ms), m_fire(std::make_shared<std::function<void()>>(std::move(fire)))
    {
        m_listener = rx.listen([this] { changed(); });
    }
    ~RxWorker() override { switchOff(); }

private:
    using Kind = detail::WorkerKind;

    void changed()
    {
        switch (m_kind) {
        case Kind::Ever:
            fire();
            break;
        case Kind::Once:
            if (fire())
                stop();
            break;
        case Kind::Interval:
            if (!m_timerRunning)
                schedule();
            break;
        }
    }

    void schedule()
    {
        cancelTimer();
        const quint64 generation = ++m_generation;
        m_timerRunning = true;
        m_clock = &Clock::instance();
        m_timer = m_clock->singleShot(m_ms, [this, generation] {
            if (generation != m_generation)
                return;
            m_timerRunning = false;
            fire();
        }, this);
    }

    void cancelTimer()
    {
        // A timer of a clock that was swapped out meanwhile is left to the generation check.
        if (m_timerRunning && m_clock == &Clock::instance())
            m_clock->cancel(m_timer);
        m_timerRunning = false;
    }

    // False when the reaction ended during the callback.
    bool fire()
    {
        // The observable died: its values are gone, nothing to report.
        if (!m_listener || !m_listener->active || stopped())
            return false;
        return guarded([fn = m_fire] { (*fn)(); });
    }

    void switchOff() override
    {
        if (m_listener)
            m_listener->active = false;
        ++m_generation;
        cancelTimer();
    }

    Kind m_kind;
    qint64 m_ms;
    std::shared_ptr<std::function<void()>> m_fire;
    detail::RxListenerPtr m_listener;
    Clock* m_clock = nullptr;
    Clock::TimerId m_timer = 0;
    quint64 m_generation = 0;
    bool m_timerRunning = false;
};

} // namespace

struct WorkerAccess {
    static Worker make(QObject* reaction) { return Worker(reaction); }
};

void Worker::dispose()
{
    if (auto* r = static_cast<Reaction*>(m_reaction.data()))
        r->stop();
}

bool Worker::isDisposed() const
{
    auto* r = static_cast<Reaction*>(m_reaction.data());
    return !r || r->stopped();
}

Worker obx(QObject* owner, std::function<void()> fn)
{
    if (!owner)
        log(LogLevel::Warning, QStringLiteral("obx without an owner lives until it is disposed"));
    auto* reaction = new ObxReaction(owner, std::move(fn));
    Worker handle = WorkerAccess::make(reaction);
    reaction->run();
    return handle;
}

namespace detail {

Worker startWorker(const RxBase& rx, QObject* owner, WorkerKind kind, qint64 ms, std::function<void()> fire)
{
    if (!owner)
        log(LogLevel::Warning, QStringLiteral("A worker without an owner lives until it is disposed"));
    return WorkerAccess::make(new RxWorker(rx, owner, kind, ms, std::move(fire)));
}

} // namespace detail

} // namespace bx
