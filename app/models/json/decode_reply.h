#pragma once
// The entry point from a reply body to its root record: parses the body and hands the root
// object to the record's fromJson. Throws bx::json::DecodeError when the body is not JSON, not
// a JSON object, or holds a value a reader refuses; the caller then keeps its state.
//
//   const auto reply = bx::json::decodeReply<LoginEntity>(body);

#include <QByteArray>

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
