#pragma once
// Runs a coroutine to its end from a plain test body.

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace bx::test {

// Runs `task` to its end in a nested event loop and hands back its result or rethrows its
// failure (QCoro::waitFor alone never returns from a task that throws).
template <typename T>
T run(QCoro::Task<T> task)
{
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor([&]() -> QCoro::Task<void> {
            try {
                co_await std::move(task);
            } catch (...) {
                failure = std::current_exception();
            }
        }());
        if (failure)
            std::rethrow_exception(failure);
    } else {
        auto result = QCoro::waitFor([&]() -> QCoro::Task<std::optional<T>> {
            try {
                co_return co_await std::move(task);
            } catch (...) {
                failure = std::current_exception();
            }
            co_return std::nullopt;
        }());
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
}

} // namespace bx::test
