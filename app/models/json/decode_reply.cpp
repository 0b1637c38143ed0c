#include "app/models/json/decode_reply.h"

#include "app/models/json/decode_error.h"

#include <simdjson.h>

#include <cstring>
#include <vector>

namespace bx::json::detail {

namespace {

// One parser and one padded input buffer per thread, reused from reply to reply so that a
// decode allocates only what the records keep. A reply decoded while another one is being
// read on the same thread (from inside a fromJson) gets a parser of its own.
struct ReplyParser {
    simdjson::dom::parser parser;
    std::vector<char> input;
    bool busy = false;
};

thread_local ReplyParser replyParser;

void parseAndRead(simdjson::dom::parser& parser, std::vector<char>& input, std::string_view body,
                  RootReader reader, void* context)
{
    input.resize(body.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(input.data(), body.data(), body.size());
    std::memset(input.data() + body.size(), 0, simdjson::SIMDJSON_PADDING);
    simdjson::dom::element root;
    if (const auto error = parser.parse(input.data(), body.size(), false).get(root))
        throw DecodeError(std::string("reply is not valid JSON: ") + simdjson::error_message(error));
    if (root.type() != simdjson::dom::element_type::OBJECT)
        throw DecodeError("reply is not a JSON object");
    reader(root, context);
}

} // namespace

void readReplyObject(std::string_view body, RootReader reader, void* context)
{
    if (replyParser.busy) {
        simdjson::dom::parser parser;
        std::vector<char> input;
        parseAndRead(parser, input, body, reader, context);
        return;
    }
    replyParser.busy = true;
    try {
        parseAndRead(replyParser.parser, replyParser.input, body, reader, context);
    } catch (...) {
        replyParser.busy = false;
        throw;
    }
    replyParser.busy = false;
}

} // namespace bx::json::detail
