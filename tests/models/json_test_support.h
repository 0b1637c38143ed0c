#pragma once
// Helpers of the record tests: a parsed JSON document that outlives the elements taken from
// it, golden fixtures, and the key list of an encoded record.

#include "app/models/json/decode_error.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/record_schema.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace bx::test {

class JsonDocument {
public:
    explicit JsonDocument(std::string_view text);
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    const simdjson::dom::element& root() const { return root_; }

private:
    simdjson::dom::parser parser_;
    simdjson::padded_string text_;
    simdjson::dom::element root_;
};

// The bytes of tests/fixtures/<name>; fails the test when the file is missing.
QByteArray fixture(const char* name);

// The top-level keys of an object, in order.
QStringList keysOf(const nlohmann::ordered_json& object);

// `text` with every ' quote turned into ", so JSON reads easily inside C++ literals.
std::string quoted(std::string_view text);

// One checked reading of a table test: what was read, as JSON text, against the expected JSON
// (written with ' for ") or the word "refused".
struct Row {
    const char* what;
    std::string got;
    const char* expected;
};

void expectRows(std::initializer_list<Row> rows);

// A reply written with ' for ", decoded into its root record.
template <class T>
T decodeQuoted(std::string_view text)
{
    return bx::json::decodeReply<T>(quoted(text));
}

// Whether decoding that reply fails as a whole.
template <class T>
bool refusesQuoted(std::string_view text)
{
    try {
        decodeQuoted<T>(text);
        return false;
    } catch (const bx::json::DecodeError&) {
        return true;
    }
}

// The field `pick` takes from the decoded reply, written as JSON ("null" when empty), or
// "refused" when the reply does not decode.
template <class T, class Pick>
std::string decodedField(std::string_view reply, Pick pick)
{
    try {
        const T record = decodeQuoted<T>(reply);
        if constexpr (std::is_same_v<decltype(pick(record)), bool>)
            return pick(record) ? "true" : "false";
        else
            return bx::json::detail::toJsonValue(pick(record)).dump();
    } catch (const bx::json::DecodeError&) {
        return "refused";
    }
}

} // namespace bx::test
