#pragma once
// Reactions to observables, each tied to an owner QObject and ended when the owner is destroyed.
//
//   bx::obx(this, [this] { m_title->setText(ctrl->name()); });   // re-runs when what it read changes
//   bx::ever(ctrl->count, [](int n) { ... }, this);              // every later change
//   bx::once(ctrl->ready, [](bool) { ... }, this);               // the first later change only
//   bx::interval(search, [](const QString& q) { ... }, 1000, this); // at most once a second
//
// Workers fire on later changes, never for the value at registration. Timers run on
// bx::Clock::instance(). Every function returns a Worker that can end the reaction early.

#include "platform/state/rx.h"

#include <QPointer>
#include <functional>
#include <type_traits>

namespace bx {

// Handle of one reaction. Copies share the reaction; letting the handle go does not end it.
class Worker {
public:
    Worker() = default;
    // Ends the reaction now (also from inside its own callback).
    void dispose();
    bool isDisposed() const;

private:
    friend struct WorkerAccess;
    explicit Worker(QObject* reaction) : m_reaction(reaction) {}
    QPointer<QObject> m_reaction;
};

// Runs `fn` now and again, synchronously, after each change of any observable it read during
// its latest run (the set is collected afresh on every run). Stops when `owner` is destroyed.
// A change made by `fn` to what it reads re-runs it once more after the run, not recursively.
Worker obx(QObject* owner, std::function<void()> fn);

namespace detail {

enum class WorkerKind { Ever, Once, Interval };

// `fire` runs on the UI thread only while the observable is still alive.
Worker startWorker(const RxBase& rx, QObject* owner, WorkerKind kind, qint64 ms, std::function<void()> fire);

template<typename T, typename F>
std::function<void()> callWithValue(const Rx<T>& rx, F&& callback)
{
    return [rx = &rx, cb = std::forward<F>(callback)]() mutable {
        if constexpr (std::is_invocable_v<F&, const T&>) {
            cb(rx->peek());
        } else {
            (void)rx;
            cb();
        }
    };
}

} // namespace detail

// `callback` takes the new value (const T&) or nothing.
template<typename T, typename F>
Worker ever(const Rx<T>& rx, F&& callback, QObject* owner)
{
    return detail::startWorker(rx, owner, detail::WorkerKind::Ever, 0, detail::callWithValue(rx, std::forward<F>(callback)));
}

template<typename T, typename F>
Worker once(const Rx<T>& rx, F&& callback, QObject* owner)
{
    return detail::startWorker(rx, owner, detail::WorkerKind::Once, 0, detail::callWithValue(rx, std::forward<F>(callback)));
}

// The first change opens a window of `ms`; changes inside it are folded in; at its end
// `callback` gets the value current then. The next change opens the next window.
template<typename T, typename F>
Worker interval(const Rx<T>& rx, F&& callback, qint64 ms, QObject* owner)
{
    return detail::startWorker(rx, owner, detail::WorkerKind::Interval, ms, detail::callWithValue(rx, std::forward<F>(callback)));
}

} // namespace bx
