#pragma once
// Coroutine helpers for controllers.
//
//   auto alive = bx::guard(this);
//   co_await bx::delay(500);
//   if (!alive) co_return;          // deleted, or removed from the registry, while it waited
//
//   co_await bx::ownedBy(this, store->setString(key, value));   // unwinds (OwnerGone) once `this` is gone
//
//   const auto press = m_saving.tryStart();   // one press, one request
//   if (!press) co_return;                    // the flag comes down when `press` goes
//
//   bx::startDetached(controller->load(), "load profile");   // nobody awaits it; failures are logged
//
//   bx::Completer<QVariant> done;   // a one-shot value others can co_await
//   QVariant v = co_await done.future();  ...  done.complete(42);

#include "platform/state/rx.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <QCoroTask>
#include <type_traits>
#include <vector>

class QObject;

namespace bx {

// ---- owners that are gone ----

// True once `object` is destroyed or marked gone (the registry marks what it removes, before
// Qt deletes it later). A null object is gone.
bool isGone(const QObject* object);
// Marks `object` gone now and runs its watches. Idempotent.
void markGone(QObject* object);

// Runs `onGone` once when `object` is destroyed or marked gone, unless the watch ends first.
// UI thread only.
class GoneWatch {
public:
    GoneWatch(QObject* object, std::function<void()> onGone);
    ~GoneWatch();
    GoneWatch(const GoneWatch&) = delete;
    GoneWatch& operator=(const GoneWatch&) = delete;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// Tells, after an await, whether `object` is still there: false once it is deleted or removed
// from the registry. Keep it in the coroutine (a local): the object itself must not be
// touched once it is gone.
template<typename T>
class Guard {
public:
    explicit Guard(T* object) : m_object(object) {}
    explicit operator bool() const { return !isGone(m_object.data()); }
    T* data() const { return m_object.data(); }
    T* operator->() const { return m_object.data(); }

private:
    QPointer<T> m_object;
};

template<typename T>
Guard<T> guard(T* object)
{
    return Guard<T>(object);
}

// Thrown into a coroutine whose owner went while it waited. It unwinds the waiting chain, so
// the frames are freed and every hold in them comes down, and nothing after the await runs.
// Not a std::exception: a handler of failures does not take it for one. startDetached drops
// it without a word; a handler of everything (catch (...)) must rethrow it or end there.
struct OwnerGone {};

// Throws OwnerGone when `owner` was given and is gone now.
inline void throwIfGone(const QPointer<QObject>& watched, bool owned)
{
    if (owned && isGone(watched.data()))
        throw OwnerGone{};
}

// Awaits `task`, then goes on only while `owner` is there (else OwnerGone); a null owner
// always goes on. A failure of `task` also turns into OwnerGone once the owner is gone: a
// request aborted because its screen closed must not reach that screen's error handling.
template<typename T>
QCoro::Task<T> ownedBy(QObject* owner, QCoro::Task<T> task)
{
    QPointer<QObject> watched(owner);
    const bool owned = owner != nullptr;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await std::move(task);
        } catch (...) {
            throwIfGone(watched, owned);
            throw;
        }
        throwIfGone(watched, owned);
    } else {
        std::optional<T> value;
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            throwIfGone(watched, owned);
            throw;
        }
        throwIfGone(watched, owned);
        co_return std::move(*value);
    }
}

// ---- the recurring patterns ----

// One press, one request: refuses a second start while one runs. The flag (and the
// observable it shows in, if any) comes down when the Hold goes, whatever way the coroutine
// ends; a Hold outliving its flag does nothing.
class BusyFlag {
    struct State {
        bool busy = false;
        Rx<bool>* shown = nullptr;
    };

public:
    explicit BusyFlag(Rx<bool>* shown = nullptr);
    ~BusyFlag();
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

    class Hold {
    public:
        explicit Hold(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        Hold(Hold&&) noexcept = default;
        Hold& operator=(Hold&&) = delete;
        ~Hold();

    private:
        std::shared_ptr<State> m_state;
    };

    // Empty while a hold is out.
    std::optional<Hold> tryStart();
    bool isBusy() const { return m_state->busy; }

private:
    std::shared_ptr<State> m_state;
};

// A loading flag raised while any of several loads runs: it comes down when the last Hold goes.
class LoadingCount {
    struct State {
        int running = 0;
        Rx<bool>* shown = nullptr;
    };

public:
    explicit LoadingCount(Rx<bool>& shown);
    ~LoadingCount();
    LoadingCount(const LoadingCount&) = delete;
    LoadingCount& operator=(const LoadingCount&) = delete;

    class Hold {
    public:
        explicit Hold(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        Hold(Hold&&) noexcept = default;
        Hold& operator=(Hold&&) = delete;
        ~Hold();

    private:
        std::shared_ptr<State> m_state;
    };

    [[nodiscard]] Hold start();
    int running() const { return m_state->running; }

private:
    std::shared_ptr<State> m_state;
};

// Latest wins: each load takes a ticket; only the newest ticket's reply is taken. A further
// page of a list takes current() instead: it overtakes nothing, and a first page (next())
// started after it drops it, so an older page never lands in a newer list.
class Latest {
public:
    quint64 next() { return ++m_generation; }
    quint64 current() const { return m_generation; }
    bool isCurrent(quint64 ticket) const { return ticket == m_generation; }

private:
    quint64 m_generation = 0;
};

// Runs `task` to its end without anyone awaiting it; an exception it ends with is logged
// with `what`, never lost.
void startDetached(QCoro::Task<> task, const QString& what);

// A task that is already over: what a callback that has nothing to wait for returns. Such a
// callback is then a plain lambda, whose captures may go when it returns.
inline QCoro::Task<> finishedTask() { co_return; }
template<typename T>
QCoro::Task<T> finishedTask(T value)
{
    co_return value;
}

namespace detail {
template<typename T>
QCoro::Task<> discardResult(QCoro::Task<T> task)
{
    co_await task;
}
} // namespace detail

template<typename T>
void startDetached(QCoro::Task<T> task, const QString& what)
{
    startDetached(detail::discardResult(std::move(task)), what);
}

// A value delivered once, awaited by any number of coroutines. complete() resumes them at
// once, in the order they started waiting; later calls are ignored. A coroutine waiting on a
// Completer that is destroyed without completing stays suspended, so owners complete it
// (for example with an empty value) when they go away.
template<typename T>
class Completer {
public:
    Completer() : m_state(std::make_shared<State>()) {}

    void complete(T value)
    {
        if (m_state->value || m_state->abandoned)
            return;
        // A resumed coroutine may destroy this Completer; the state lives on in `state`.
        const std::shared_ptr<State> state = m_state;
        state->value = std::move(value);
        const std::vector<std::coroutine_handle<>> waiting = std::move(state->waiting);
        state->waiting.clear();
        for (auto h : waiting)
            h.resume();
    }
    // The value will never come: whoever waits, now or later, unwinds with OwnerGone.
    void abandon()
    {
        if (m_state->value || m_state->abandoned)
            return;
        const std::shared_ptr<State> state = m_state;
        state->abandoned = true;
        const std::vector<std::coroutine_handle<>> waiting = std::move(state->waiting);
        state->waiting.clear();
        for (auto h : waiting)
            h.resume();
    }
    bool isCompleted() const { return m_state->value.has_value(); }

    QCoro::Task<T> future() const { return wait(m_state); }

private:
    struct State {
        std::optional<T> value;
        bool abandoned = false;
        std::vector<std::coroutine_handle<>> waiting;
    };
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->value.has_value() || state->abandoned; }
        void await_suspend(std::coroutine_handle<> h) { state->waiting.push_back(h); }
        T await_resume() const
        {
            if (!state->value)
                throw OwnerGone{};
            return *state->value;
        }
    };
    static QCoro::Task<T> wait(std::shared_ptr<State> state)
    {
        co_return co_await Awaiter{std::move(state)};
    }

    std::shared_ptr<State> m_state;
};

} // namespace bx
