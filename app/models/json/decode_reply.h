#pragma once
// The entry point from a reply body to its root record: parses the body and hands the root
// object to the record's fromJson. Throws bx::json::DecodeError when the body is not JSON, not
// a JSON object, or holds a value a reader refuses; the caller then keeps its state.
//
//   const auto reply = bx::json::decodeReply<LoginEntity>(body);

#include <QByteArray>

#include <cstddef>
#include <optional>
#include <string_view>

namespace simdjson::dom {
class element;
}

namespace bx::json {

namespace detail {
using RootReader = void (*)(const simdjson::dom::element& root, void* context);
// Parses `body` and calls `reader` with its root object.
void readReplyObject(std::string_view body, RootReader reader, void* context);
// Parses `body` and calls `reader` with its root, whatever its kind; false (reader not called)
// when the body is not JSON.
bool readReplyRoot(std::string_view body, RootReader reader, void* context);
// The parser keeps at most this much capacity between replies; a bigger reply's goes after it.
inline constexpr std::size_t kKeptParserCapacity = 4u * 1024 * 1024;
// The capacity this thread's parser keeps now (tests).
std::size_t keptParserCapacity();
} // namespace detail

template <class T>
T decodeReply(std::string_view body)
{
    std::optional<T> record;
    detail::readReplyObject(
        body, [](const simdjson::dom::element& root, void* out) { static_cast<std::optional<T>*>(out)->emplace(T::fromJson(root)); },
        &record);
    return std::move(*record);
}

template <class T>
T decodeReply(const QByteArray& body)
{
    return decodeReply<T>(std::string_view(body.constData(), std::size_t(body.size())));
}

} // namespace bx::json
