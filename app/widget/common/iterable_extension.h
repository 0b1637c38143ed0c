#pragma once
// The first element that passes a test, or nothing: over a list (IterableExtension) or any
// iterable (firstWhereOrNullHelper), in iteration order. The test must not change the range.

#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

template<typename Range, typename Test>
auto firstWhereOrNullHelper(const Range& range, Test&& test)
    -> std::optional<std::remove_cvref_t<decltype(*std::begin(range))>>
{
    for (const auto& element : range) {
        if (test(element))
            return element;
    }
    return std::nullopt;
}

struct IterableExtension {
    template<typename List, typename Test>
    static auto firstWhereOrNull(const List& list, Test&& test)
    {
        return firstWhereOrNullHelper(list, std::forward<Test>(test));
    }
};
