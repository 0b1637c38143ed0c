#include "app/models/json/decode_reply.h"

#include "app/models/json/decode_error.h"

#include <simdjson.h>

#include <algorithm>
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

// Parses `body` into `root`; false when it is not JSON (with the error in `error`).
bool parseInto(simdjson::dom::parser& parser, std::vector<char>& input, std::string_view body,
               simdjson::dom::element& root, simdjson::error_code& error)
{
    input.resize(body.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(input.data(), body.data(), body.size());
    std::memset(input.data() + body.size(), 0, simdjson::SIMDJSON_PADDING);
    error = parser.parse(input.data(), body.size(), false).get(root);
    return error == simdjson::SUCCESS;
}

void readObject(const simdjson::dom::element& root, simdjson::error_code error, bool parsed, RootReader reader, void* context)
{
    if (!parsed)
        throw DecodeError(std::string("reply is not valid JSON: ") + simdjson::error_message(error));
    if (root.type() != simdjson::dom::element_type::OBJECT)
        throw DecodeError("reply is not a JSON object");
    reader(root, context);
}

// Runs `use` with this thread's parser, or with one of its own while that one is busy (a
// reply decoded from inside another's fromJson). A parser grown past what is kept gives its
// memory back afterwards: one 50 MB report must not stay resident.
template <class Use>
auto withParser(Use use)
{
    if (replyParser.busy) {
        simdjson::dom::parser parser;
        std::vector<char> input;
        return use(parser, input);
    }
    struct Release {
        ~Release()
        {
            replyParser.busy = false;
            if (replyParser.parser.capacity() > kKeptParserCapacity || replyParser.input.capacity() > kKeptParserCapacity) {
                replyParser.parser = simdjson::dom::parser();
                std::vector<char>().swap(replyParser.input);
            }
        }
    } release;
    replyParser.busy = true;
    return use(replyParser.parser, replyParser.input);
}

} // namespace

void readReplyObject(std::string_view body, RootReader reader, void* context)
{
    withParser([&](simdjson::dom::parser& parser, std::vector<char>& input) {
        simdjson::dom::element root;
        simdjson::error_code error = simdjson::SUCCESS;
        const bool parsed = parseInto(parser, input, body, root, error);
        readObject(root, error, parsed, reader, context);
    });
}

bool readReplyRoot(std::string_view body, RootReader reader, void* context)
{
    return withParser([&](simdjson::dom::parser& parser, std::vector<char>& input) {
        simdjson::dom::element root;
        simdjson::error_code error = simdjson::SUCCESS;
        if (!parseInto(parser, input, body, root, error))
            return false;
        reader(root, context);
        return true;
    });
}

std::size_t keptParserCapacity()
{
    return std::max(replyParser.parser.capacity(), replyParser.input.capacity());
}

} // namespace bx::json::detail
