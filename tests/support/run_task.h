#pragma once
// Runs a coroutine to its end from a plain test body.

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace bx::test {

// A task that waits longer than this for its replies has lost one: the test ends with a message
// at once instead of blocking until the runner's own time limit.
inline constexpr std::chrono::seconds kRunLimit{60};

namespace detail {
inline void abortUnfinished()
{
    std::fprintf(stderr, "bx::test::run: the task did not finish within %lld s (a reply that never came?)\n",
                 static_cast<long long>(kRunLimit.count()));
    std::fflush(stderr);
    std::abort();
}

// `task` run to its end, its failure kept in `*failure` instead of thrown.
inline QCoro::Task<void> caught(QCoro::Task<void> task, std::exception_ptr* failure)
{
    try {
        co_await std::move(task);
    } catch (...) {
        *failure = std::current_exception();
    }
}

template <typename T>
QCoro::Task<std::optional<T>> caught(QCoro::Task<T> task, std::exception_ptr* failure)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        *failure = std::current_exception();
    }
    co_return std::nullopt;
}
} // namespace detail

// Runs `task` to its end in a nested event loop and hands back its result or rethrows its
// failure (QCoro::waitFor alone never returns from a task that throws). A task still waiting
// after `kRunLimit` of wall time ends the test program with a message.
template <typename T>
T run(QCoro::Task<T> task)
{
    std::exception_ptr failure;
    QObject watchdog;
    QTimer::singleShot(kRunLimit, &watchdog, &detail::abortUnfinished);
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(detail::caught(std::move(task), &failure));
        if (failure)
            std::rethrow_exception(failure);
    } else {
        auto result = QCoro::waitFor(detail::caught(std::move(task), &failure));
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
}

} // namespace bx::test
