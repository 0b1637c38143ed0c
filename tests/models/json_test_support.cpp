/*
 * Prepares input for the record tests and compares table results: replies are written with single
 * quotes, and quoted turns them into JSON before decoding or comparison.
 */
#include "tests/models/json_test_support.h"
#include "tests/support/test_paths.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace bx::test {

// The parser reads text_, the document's own copy, so the caller's view need not outlive
// construction.
JsonDocument::JsonDocument(std::string_view text) : text_(text)
{
    if (const auto error = parser_.parse(text_).get(root_))
        throw std::invalid_argument(std::string("bad test JSON: ") + simdjson::error_message(error));
}

QByteArray fixture(const char* name)
{
    QFile file(bx::test::fixturePath(QString::fromUtf8(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name;
        return {};
    }
    return file.readAll();
}

QStringList keysOf(const nlohmann::ordered_json& object)
{
    QStringList keys;
    for (const auto& item : object.items())
        keys.append(QString::fromStdString(item.key()));
    return keys;
}

std::string quoted(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c == '\'')
            c = '"';
    return out;
}

void expectRows(std::initializer_list<Row> rows)
{
    // The word refused is compared bare; any other expectation is quoted first, so 'Oil' matches a
    // JSON string.
    for (const Row& row : rows)
        EXPECT_EQ(row.got, std::string(row.expected) == "refused" ? std::string("refused") : quoted(row.expected)) << row.what;
}

} // namespace bx::test
