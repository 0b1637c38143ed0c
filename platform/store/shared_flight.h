#pragma once
// One run of an asynchronous job shared by every caller that asks while it runs: the first
// caller starts it, later callers wait for the same result (or the same failure). Used where
// two concurrent first calls must not create two of something (an identity, a key, a store).

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace bx {

template <typename T>
class SharedFlight {
public:
    SharedFlight() = default;
    SharedFlight(const SharedFlight&) = delete;
    SharedFlight& operator=(const SharedFlight&) = delete;

    bool running() const { return m_running; }

    // Runs `work()` unless a run is already under way, in which case waits for that one.
    template <typename Work>
    QCoro::Task<T> join(Work work)
    {
        if (m_running)
            co_return co_await Waiter{this, std::nullopt, nullptr};
        m_running = true;
        std::exception_ptr failure;
        std::optional<T> result;
        try {
            result.emplace(co_await work());
        } catch (...) {
            failure = std::current_exception();
        }
        settle(result, failure);
        if (failure)
            std::rethrow_exception(failure);
        co_return std::move(*result);
    }

private:
    struct Waiter {
        SharedFlight* flight;
        std::optional<T> value;
        std::exception_ptr failure;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { flight->m_waiters.emplace_back(handle, this); }
        T await_resume()
        {
            if (failure)
                std::rethrow_exception(failure);
            return std::move(*value);
        }
    };

    void settle(const std::optional<T>& result, std::exception_ptr failure)
    {
        // Reset first: a resumed waiter may start the next run.
        auto waiters = std::exchange(m_waiters, {});
        m_running = false;
        for (auto& [handle, waiter] : waiters) {
            if (failure)
                waiter->failure = failure;
            else
                waiter->value = *result;
        }
        for (auto& [handle, waiter] : waiters)
            handle.resume();
    }

    bool m_running = false;
    std::vector<std::pair<std::coroutine_handle<>, Waiter*>> m_waiters;
};

} // namespace bx
