// The readers of the customer, vehicle and sales records against one table: the value under a
// key (or no key) and what the field then holds, as JSON ("null" for an empty field), or "refused".

#include "app/models/json/readers.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

#include <functional>

// Each row of the table runs one reader on its own. readCase builds a small JSON object from the
// row, and the function made by reading() fills a fresh field from the value under "v" and gives
// that field back as JSON text. A DecodeError becomes the text "refused", so values and refusals
// share one expected column. ExtraReaderItem is only there to give objectOrFirstInList a record to
// decode.
struct ExtraReaderItem {
    std::optional<qint64> id;

    static ExtraReaderItem fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The id takes JSON numbers only, so the row [{'id':'1'}] is refused from inside the item and not
// by the list reader around it.
BX_RECORD(ExtraReaderItem, field("id", &Self::id, integer))

namespace {

using namespace bx::json;
using bx::test::JsonDocument;
using bx::test::quoted;

using ReaderRun = std::function<std::string(Value value, const Element& parent)>;

// Field has to be named by the caller because nothing in the argument tells it; Reader is deduced.
template <class Field, class Reader>
ReaderRun reading(Reader reader)
{
    // The reader is captured by copy, so the returned function can outlive this call.
    return [reader](Value value, const Element& parent) {
        // A new field for every run keeps one row's value out of the next; an optional that the
        // reader leaves alone is written as "null".
        Field field{};
        // Some readers also look at sibling keys and need the parent object. The choice is made at
        // compile time, so the call that doesn't fit the reader is never compiled.
        if constexpr (std::is_invocable_v<const Reader&, Value, const Element&, Field&>)
            reader(value, parent, field);
        else
            reader(value, field);
        return detail::toJsonValue(field).dump();
    };
}

// A null pointer leaves the key out of the object, unlike the text "null", which sends the key
// with a JSON null.
const char* const absent = nullptr;
const char* const refused = "refused";

struct Case {
    const char* reader;
    ReaderRun run;
    const char* input;    // the value under "v" (' for "), or absent
    // Must not be a null pointer, since readCase looks at its first character even when there are
    // no siblings.
    const char* siblings; // more keys of the same object, or ""
    const char* expected;
};

std::string readCase(const Case& c)
{
    std::string document = "{";
    // The comma is added only between two parts: input 5 with 'id':4 gives {"v":5,"id":4}, while
    // an absent input with 'user_id':7 gives {"user_id":7}.
    if (c.input)
        document += "\"v\":" + quoted(c.input) + (*c.siblings ? "," : "");
    document += quoted(c.siblings) + "}";
    // Built outside the try block, so an error raised while parsing a badly written row is not
    // mistaken for a refusal by the reader.
    const JsonDocument json(document);
    try {
        return c.run(valueAt(json.root(), "v"), json.root());
    } catch (const DecodeError&) {
        return refused;
    }
}

TEST(ExtraReaders, GiveTheFieldTheTableSays)
{
    using Int = std::optional<qint64>;
    const ReaderRun flag = reading<std::optional<bool>>(trueTextFlag);
    const ReaderRun firstObject = reading<std::optional<ExtraReaderItem>>(objectOrFirstInList);
    const ReaderRun kilometres = reading<Int>(integerTextOrZero);
    // The first key with a non-empty text decides, even if that text is no integer: 'abc' beside
    // 'id':4 gives null, whereas '' or null moves on to the next key.
    const ReaderRun ownerId = reading<Int>(firstNonEmptyTextOf(textTolerantInteger, "v", "id", "user_id"));
    const ReaderRun images = reading<std::optional<QStringList>>(textsOrOneText);
    const ReaderRun upi = reading<AnyValue>(anyOrListFromText);

    // Inputs go through quoted(), but the expected texts are compared as they stand and so need
    // real double quotes and the exact spacing of dump(). In the first anyOrListFromText row the
    // escaped quotes make "v" a JSON text that itself holds the list ["a@upi"].
    const Case cases[] = {
        {"trueTextFlag", flag, "true", "", "true"},
        {"trueTextFlag", flag, "'true'", "", "true"},
        {"trueTextFlag", flag, "false", "", "false"},
        {"trueTextFlag", flag, "'TRUE'", "", "false"},
        {"trueTextFlag", flag, "1", "", "false"},
        {"trueTextFlag", flag, "'1'", "", "false"},
        {"trueTextFlag", flag, "' true'", "", "false"},
        {"trueTextFlag", flag, "null", "", "false"},
        {"trueTextFlag", flag, absent, "", "false"},
        {"objectOrFirstInList", firstObject, "{'id':1}", "", "{\"id\":1}"},
        {"objectOrFirstInList", firstObject, "[{'id':1},{'id':2}]", "", "{\"id\":1}"},
        {"objectOrFirstInList", firstObject, "[]", "", "null"},
        {"objectOrFirstInList", firstObject, "'x'", "", "null"},
        {"objectOrFirstInList", firstObject, "3", "", "null"},
        {"objectOrFirstInList", firstObject, "['x',{'id':2}]", "", refused},
        {"objectOrFirstInList", firstObject, "[{'id':'1'}]", "", refused},
        {"integerTextOrZero", kilometres, "5000", "", "5000"},
        {"integerTextOrZero", kilometres, "'5000'", "", "5000"},
        {"integerTextOrZero", kilometres, "'5,000'", "", "0"},
        {"integerTextOrZero", kilometres, "5000.5", "", "0"},
        {"integerTextOrZero", kilometres, "''", "", "0"},
        {"integerTextOrZero", kilometres, "true", "", "0"},
        {"integerTextOrZero", kilometres, absent, "", "0"},
        {"firstNonEmptyTextOf", ownerId, "5", "'id':4", "5"},
        {"firstNonEmptyTextOf", ownerId, "'abc'", "'id':4", "null"},
        {"firstNonEmptyTextOf", ownerId, "''", "'id':4", "4"},
        {"firstNonEmptyTextOf", ownerId, "null", "'id':null,'user_id':'6'", "6"},
        {"firstNonEmptyTextOf", ownerId, absent, "'user_id':7", "7"},
        {"firstNonEmptyTextOf", ownerId, "4.0", "'id':4", "null"},
        {"firstNonEmptyTextOf", ownerId, absent, "", "null"},
        {"textsOrOneText", images, "['a.jpg','',5,null,2.5]", "", "[\"a.jpg\",\"5\",\"2.5\"]"},
        {"textsOrOneText", images, "[]", "", "[]"},
        {"textsOrOneText", images, "'a.jpg'", "", "[\"a.jpg\"]"},
        {"textsOrOneText", images, "''", "", "null"},
        {"textsOrOneText", images, "5", "", "null"},
        {"textsOrOneText", images, "{}", "", "null"},
        {"anyOrListFromText", upi, "'[\\'a@upi\\']'", "", "[\"a@upi\"]"},
        {"anyOrListFromText", upi, "'[a@upi]'", "", "\"[a@upi]\""},
        {"anyOrListFromText", upi, "'a@upi'", "", "\"a@upi\""},
        {"anyOrListFromText", upi, "'[]'", "", "[]"},
        {"anyOrListFromText", upi, "['a@upi']", "", "[\"a@upi\"]"},
        {"anyOrListFromText", upi, "{'id':'a@upi'}", "", "{\"id\":\"a@upi\"}"},
        {"anyOrListFromText", upi, "5", "", "5"},
        {"anyOrListFromText", upi, "null", "", "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readCase(c), c.expected) << c.reader << " of " << (c.input ? c.input : "(absent)") << " with {"
                                           << c.siblings << "}";
}

} // namespace
