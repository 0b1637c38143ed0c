/*
 * Tracks owners that go away, runs tasks nobody awaits and keeps the busy and loading flags. Both
 * markGone() and QObject::destroyed end in GoneWatch::State::fire(); a process-wide list of weak
 * pointers, which has no lock, lets markGone() find an object's watches. BusyFlag and LoadingCount
 * share their state with the Holds they give out, so either side may go first.
 */
#include "platform/state/async.h"

#include "platform/log.h"

#include <QObject>

#include <algorithm>
#include <exception>

namespace bx {

namespace {

// Both parameters are taken by value so that they live in the coroutine frame; a reference to the
// caller's text could dangle by the time a failure is logged.
QCoro::Task<> runDetached(QCoro::Task<> task, QString what)
{
    try {
        co_await task;
    } catch (const OwnerGone&) {
        // Its owner went while it waited: nothing to report.
    } catch (const std::exception& e) {
        log(LogLevel::Error, QStringLiteral("%1 failed: %2").arg(what, QString::fromUtf8(e.what())));
    } catch (...) {
        log(LogLevel::Error, QStringLiteral("%1 failed with an unknown exception").arg(what));
    }
}

constexpr char kGoneProperty[] = "_bx_gone";

} // namespace

void startDetached(QCoro::Task<> task, const QString& what)
{
    // The returned task is dropped at once; QCoro then frees the coroutine when it finishes.
    runDetached(std::move(task), what);
}

// ---- owners that are gone ----

struct GoneWatch::State {
    QObject* object = nullptr;
    std::function<void()> onGone;
    QMetaObject::Connection destroyed;

    void fire()
    {
        if (!onGone)
            return;
        // Once only; the callback may end the watch.
        std::function<void()> callback = std::move(onGone);
        // A moved-from std::function is in an unspecified state, so it is emptied explicitly for
        // the check above to stop a second call.
        onGone = nullptr;
        QObject::disconnect(destroyed);
        callback();
    }
};

namespace {

std::vector<std::weak_ptr<GoneWatch::State>>& watches()
{
    static std::vector<std::weak_ptr<GoneWatch::State>> all;
    return all;
}

// Ended watches are dropped when the list has doubled since the last sweep.
void addWatch(std::weak_ptr<GoneWatch::State> watch)
{
    static std::size_t sweepAt = 64;
    auto& all = watches();
    if (all.size() >= sweepAt) {
        std::erase_if(all, [](const std::weak_ptr<GoneWatch::State>& w) { return w.expired(); });
        // With 100 entries left the next sweep comes at 200; with 10 left it comes at 64.
        sweepAt = std::max<std::size_t>(64, all.size() * 2);
    }
    all.push_back(std::move(watch));
}

} // namespace

bool isGone(const QObject* object) { return !object || object->property(kGoneProperty).toBool(); }

void markGone(QObject* object)
{
    if (isGone(object))
        return;
    // Set before the callbacks run, so they already see the object as gone and a nested markGone()
    // on it returns at once.
    object->setProperty(kGoneProperty, true);
    // Copied first: a watch's callback may start or end others.
    std::vector<std::shared_ptr<GoneWatch::State>> matching;
    auto& all = watches();
    std::erase_if(all, [](const std::weak_ptr<GoneWatch::State>& w) { return w.expired(); });
    for (const auto& weak : all)
        if (auto state = weak.lock(); state && state->object == object)
            matching.push_back(std::move(state));
    for (const auto& state : matching)
        state->fire();
}

GoneWatch::GoneWatch(QObject* object, std::function<void()> onGone) : m_state(std::make_shared<State>())
{
    m_state->object = object;
    m_state->onGone = std::move(onGone);
    // The callback then runs inside the constructor. A null object also ends here, so connect()
    // below never gets one.
    if (isGone(object)) {
        m_state->fire();
        return;
    }
    std::weak_ptr<State> weak = m_state;
    m_state->destroyed = QObject::connect(object, &QObject::destroyed, [weak] {
        if (auto state = weak.lock())
            state->fire();
    });
    addWatch(m_state);
}

GoneWatch::~GoneWatch()
{
    QObject::disconnect(m_state->destroyed);
    // markGone() may still hold this state in its local list; without a callback its fire() does
    // nothing.
    m_state->onGone = nullptr;
}

// ---- the recurring patterns ----

BusyFlag::BusyFlag(Rx<bool>* shown) : m_state(std::make_shared<State>()) { m_state->shown = shown; }

// Holds still out keep the state alive; clearing the pointer stops them from writing to an
// observable that may be gone.
BusyFlag::~BusyFlag() { m_state->shown = nullptr; }

std::optional<BusyFlag::Hold> BusyFlag::tryStart()
{
    if (m_state->busy)
        return std::nullopt;
    m_state->busy = true;
    if (m_state->shown)
        m_state->shown->set(true);
    return Hold(m_state);
}

BusyFlag::Hold::~Hold()
{
    // A moved-from Hold has no state, so the flag comes down once, with the Hold that was moved
    // to.
    if (!m_state)
        return;
    m_state->busy = false;
    if (m_state->shown)
        m_state->shown->set(false);
}

LoadingCount::LoadingCount(Rx<bool>& shown) : m_state(std::make_shared<State>()) { m_state->shown = &shown; }

LoadingCount::~LoadingCount() { m_state->shown = nullptr; }

LoadingCount::Hold LoadingCount::start()
{
    ++m_state->running;
    if (m_state->shown)
        m_state->shown->set(true);
    return Hold(m_state);
}

LoadingCount::Hold::~Hold()
{
    if (!m_state)
        return;
    m_state->running = std::max(0, m_state->running - 1);
    // Two overlapping loads take the count through 1, 2, 1, 0, and only the last step lowers the
    // flag.
    if (m_state->running == 0 && m_state->shown)
        m_state->shown->set(false);
}

} // namespace bx
