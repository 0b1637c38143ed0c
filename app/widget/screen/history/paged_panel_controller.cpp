/*
 * Adapts a std::function parser to a reply reader that takes a plain callback and a context
 * pointer.
 */
#include "app/widget/screen/history/paged_panel_controller.h"

#include "app/models/json/decode_reply.h"

namespace paged_panel {

void readWith(const QByteArray& body, const std::function<void(const simdjson::dom::element&)>& parse)
{
    using Parse = std::function<void(const simdjson::dom::element&)>;
    // The lambda captures nothing, so parse travels through the context; const is cast away only
    // to fit void*.
    bx::json::detail::readReplyObject(
        std::string_view(body.constData(), std::size_t(body.size())),
        [](const simdjson::dom::element& root, void* context) { (*static_cast<const Parse*>(context))(root); },
        const_cast<Parse*>(&parse));
}

} // namespace paged_panel
