#pragma once
// Coroutine helpers for controllers.
//
//   auto alive = bx::guard(this);
//   const auto reply = co_await api.request(...);
//   if (!alive) co_return;          // the controller was deleted while it waited
//
//   bx::startDetached(controller->load(), "load profile");   // nobody awaits it; failures are logged
//
//   bx::Completer<QVariant> done;   // a one-shot value others can co_await
//   QVariant v = co_await done.future();  ...  done.complete(42);

#include <QPointer>
#include <QString>
#include <QVariant>
#include <coroutine>
#include <memory>
#include <optional>
#include <QCoroTask>
#include <vector>

namespace bx {

// Tells, after an await, whether `object` still exists. Keep it in the coroutine (a local):
// the object itself must not be touched once it is gone.
template<typename T>
QPointer<T> guard(T* object)
{
    return QPointer<T>(object);
}

// Runs `task` to its end without anyone awaiting it; an exception it ends with is logged
// with `what`, never lost.
void startDetached(QCoro::Task<> task, const QString& what);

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
        if (m_state->value)
            return;
        // A resumed coroutine may destroy this Completer; the state lives on in `state`.
        const std::shared_ptr<State> state = m_state;
        state->value = std::move(value);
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
        std::vector<std::coroutine_handle<>> waiting;
    };
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->value.has_value(); }
        void await_suspend(std::coroutine_handle<> h) { state->waiting.push_back(h); }
        T await_resume() const { return *state->value; }
    };
    static QCoro::Task<T> wait(std::shared_ptr<State> state)
    {
        // A named awaiter: with a temporary one, g++ 12 released the state early (seen under ASan).
        Awaiter awaiter{std::move(state)};
        co_return co_await awaiter;
    }

    std::shared_ptr<State> m_state;
};

} // namespace bx
