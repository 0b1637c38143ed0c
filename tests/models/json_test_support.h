#pragma once
// Helpers of the record tests: a parsed JSON document that outlives the elements taken from
// it, golden fixtures, and the key list of an encoded record.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <simdjson.h>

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

} // namespace bx::test
