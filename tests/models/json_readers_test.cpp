// Every field reader against one table: the value under a key (or no key at all) and what the
// field then holds, written as JSON ("null" for an empty field), or "refused".

#include "app/models/json/record_schema.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

#include <functional>

// A small record for the readers of nested records.
struct ReaderTestItem {
    std::optional<qint64> id;
    std::optional<QString> name;

    static ReaderTestItem fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

BX_RECORD(ReaderTestItem,
    field("id", &Self::id, integer),
    field("name", &Self::name, text))

namespace {

using namespace bx::json;
using bx::test::JsonDocument;
using bx::test::quoted;

// Runs a reader on the value and gives the field as JSON text.
using ReadRun = std::function<std::string(Value value, const Element& parent)>;

template <class Field, class Reader>
ReadRun reading(Reader reader)
{
    return [reader](Value value, const Element& parent) {
        Field field{};
        if constexpr (std::is_invocable_v<const Reader&, Value, const Element&, Field&>)
            reader(value, parent, field);
        else
            reader(value, field);
        return detail::toJsonValue(field).dump();
    };
}

using Int = std::optional<qint64>;
using Text = std::optional<QString>;
using Flag = std::optional<bool>;
using Decimal = std::optional<double>;
using Item = std::optional<ReaderTestItem>;
using Items = std::optional<QList<ReaderTestItem>>;
using Texts = std::optional<QStringList>;
using Anys = std::optional<QList<AnyValue>>;

const char* const absent = nullptr;
const char* const refused = "refused";

struct Case {
    const char* reader;
    ReadRun run;
    const char* input; // the value under "v" (' for "), or absent
    const char* expected;
};

// The document is {"v": <input>, "name": "flat"}; the sibling is what nestedOrFlat falls back to.
std::string readCase(const Case& c)
{
    const std::string document = c.input ? "{\"v\":" + quoted(c.input) + ",\"name\":\"flat\"}"
                                         : std::string("{\"name\":\"flat\"}");
    const JsonDocument json(document);
    try {
        return c.run(valueAt(json.root(), "v"), json.root());
    } catch (const DecodeError&) {
        return refused;
    }
}

TEST(JsonReaders, GiveTheFieldTheTableSays)
{
    const ReadRun integerR = reading<Int>(integer);
    const ReadRun strictIntegerR = reading<Int>(strictInteger);
    const ReadRun textTolerant = reading<Int>(textTolerantInteger);
    const ReadRun numberTolerant = reading<Int>(numberTolerantInteger);
    const ReadRun withCommas = reading<Int>(NumberTolerantIntegerReader{.stripCommas = true});
    const ReadRun withDecimalText = reading<Int>(NumberTolerantIntegerReader{.decimalText = true});
    const ReadRun withFlags = reading<Int>(NumberTolerantIntegerReader{.flagsAsBits = true});
    const ReadRun oneUnlessReadable = reading<Int>(defaultIfEmpty(numberTolerantInteger, 1));
    const ReadRun zeroWhenMissing = reading<Int>(defaultIfMissing(numberTolerantInteger, 0));
    const ReadRun digitText = reading<Int>(integerOrDigitText);
    const ReadRun textR = reading<Text>(text);
    const ReadRun strictTextR = reading<Text>(strictText);
    const ReadRun allWhenMissing = reading<Text>(defaultIfMissing(text, "all"));
    const ReadRun strictFlagR = reading<Flag>(strictFlag);
    const ReadRun formA = reading<Flag>(truthyFlag);
    const ReadRun formB = reading<Flag>(activeFlag);
    const ReadRun formC = reading<Flag>(yesNoFlag);
    const ReadRun decimalR = reading<Decimal>(decimal);
    const ReadRun lenient = reading<Decimal>(lenientDecimal);
    const ReadRun lenientCommas = reading<Decimal>(LenientDecimalReader{.stripCommas = true});
    const ReadRun lenientZero = reading<Decimal>(defaultIfEmpty(lenientDecimal, 0.0));
    const ReadRun anyR = reading<AnyValue>(any);
    const ReadRun nestedR = reading<Item>(nested);
    const ReadRun listR = reading<Items>(nestedList);
    const ReadRun textListR = reading<Texts>(textList);
    const ReadRun anyListR = reading<Anys>(anyList);
    const ReadRun jsonTextList = reading<Anys>(anyListOrJsonText);
    const ReadRun tolerantItem = reading<Item>(tolerantNested);
    const ReadRun tolerantList = reading<Items>(tolerantNestedList);
    const ReadRun tolerantEmptyList = reading<Items>(TolerantNestedListReader{.emptyListWhenNotList = true});
    const ReadRun tolerantSkipping = reading<Items>(TolerantNestedListReader{.skipNonObjects = true});
    const ReadRun nestedOrFlatR = reading<Item>(nestedOrFlat("name"));
    const ReadRun nestedOrNothing = reading<Item>(nestedOrFlat("no_such_key"));

    const Case cases[] = {
        // Integer: the integer part of any number, nothing else.
        {"integer", integerR, absent, "null"},
        {"integer", integerR, "null", "null"},
        {"integer", integerR, "1.0", "1"},
        {"integer", integerR, "2.7", "2"},
        {"integer", integerR, "-2.7", "-2"},
        {"integer", integerR, "9223372036854775807", "9223372036854775807"},
        {"integer", integerR, "18446744073709551615", refused},
        {"integer", integerR, "1e300", refused},
        {"integer", integerR, "'1'", refused},
        {"integer", integerR, "true", refused},
        {"integer", integerR, "{}", refused},
        // Strict integer: whole numbers only.
        {"strictInteger", strictIntegerR, "5", "5"},
        {"strictInteger", strictIntegerR, "null", "null"},
        {"strictInteger", strictIntegerR, "2.0", refused},
        {"strictInteger", strictIntegerR, "5e0", refused},
        {"strictInteger", strictIntegerR, "'2'", refused},
        // Text-tolerant integer: integers and digit texts; never refuses.
        {"textTolerantInteger", textTolerant, "7", "7"},
        {"textTolerantInteger", textTolerant, "'7'", "7"},
        {"textTolerantInteger", textTolerant, "'-7'", "-7"},
        {"textTolerantInteger", textTolerant, "'7.0'", "null"},
        {"textTolerantInteger", textTolerant, "'abc'", "null"},
        {"textTolerantInteger", textTolerant, "' 7'", "null"},
        {"textTolerantInteger", textTolerant, "7.0", "null"},
        {"textTolerantInteger", textTolerant, "7.5", "null"},
        {"textTolerantInteger", textTolerant, "true", "null"},
        {"textTolerantInteger", textTolerant, "'99999999999999999999'", "null"},
        // Number-tolerant integer and its options.
        {"numberTolerantInteger", numberTolerant, "1000.9", "1000"},
        {"numberTolerantInteger", numberTolerant, "' 1000 '", "1000"},
        {"numberTolerantInteger", numberTolerant, "'1000km'", "null"},
        {"numberTolerantInteger", numberTolerant, "'1,500'", "null"},
        {"numberTolerantInteger", numberTolerant, "'12.9'", "null"},
        {"numberTolerantInteger", numberTolerant, "true", "null"},
        {"numberTolerantInteger", numberTolerant, "[1]", "null"},
        {"numberTolerantInteger stripCommas", withCommas, "'1,500'", "1500"},
        {"numberTolerantInteger decimalText", withDecimalText, "' -12.9 '", "-12"},
        {"numberTolerantInteger flagsAsBits", withFlags, "true", "1"},
        {"numberTolerantInteger flagsAsBits", withFlags, "false", "0"},
        {"defaultIfEmpty 1", oneUnlessReadable, absent, "1"},
        {"defaultIfEmpty 1", oneUnlessReadable, "'abc'", "1"},
        {"defaultIfEmpty 1", oneUnlessReadable, "0", "0"},
        {"defaultIfMissing 0", zeroWhenMissing, absent, "0"},
        {"defaultIfMissing 0", zeroWhenMissing, "null", "0"},
        {"defaultIfMissing 0", zeroWhenMissing, "'abc'", "null"},
        // A whole number or a text of digits; other numbers and flags are refused.
        {"integerOrDigitText", digitText, "12", "12"},
        {"integerOrDigitText", digitText, "'12'", "12"},
        {"integerOrDigitText", digitText, "'abc'", "null"},
        {"integerOrDigitText", digitText, "12.0", refused},
        {"integerOrDigitText", digitText, "true", refused},
        // Text: the text form of any value.
        {"text", textR, absent, "null"},
        {"text", textR, "null", "null"},
        {"text", textR, "'x'", "'x'"},
        {"text", textR, "''", "''"},
        {"text", textR, "3", "'3'"},
        {"text", textR, "2.5", "'2.5'"},
        {"text", textR, "2.0", "'2.0'"},
        {"text", textR, "-0.5", "'-0.5'"},
        {"text", textR, "1e21", "'1e+21'"},
        {"text", textR, "1e20", "'100000000000000000000.0'"},
        {"text", textR, "0.000001", "'0.000001'"},
        {"text", textR, "1.5e-7", "'1.5e-7'"},
        {"text", textR, "18446744073709551615", "'18446744073709551615'"},
        {"text", textR, "true", "'true'"},
        {"text", textR, "false", "'false'"},
        {"text", textR, "{'a':[1,2.0]}", R"("{\"a\":[1,2.0]}")"},
        {"strictText", strictTextR, "'x'", "'x'"},
        {"strictText", strictTextR, "null", "null"},
        {"strictText", strictTextR, "5", refused},
        {"strictText", strictTextR, "true", refused},
        {"defaultIfMissing 'all'", allWhenMissing, absent, "'all'"},
        {"defaultIfMissing 'all'", allWhenMissing, "5", "'5'"},
        // Flags.
        {"strictFlag", strictFlagR, "true", "true"},
        {"strictFlag", strictFlagR, "false", "false"},
        {"strictFlag", strictFlagR, "null", "null"},
        {"strictFlag", strictFlagR, "1", refused},
        {"strictFlag", strictFlagR, "'true'", refused},
        {"flag form A", formA, absent, "null"},
        {"flag form A", formA, "false", "false"},
        {"flag form A", formA, "2", "true"},
        {"flag form A", formA, "0.0", "false"},
        {"flag form A", formA, "' YES '", "true"},
        {"flag form A", formA, "'1'", "true"},
        {"flag form A", formA, "'abc'", "false"},
        {"flag form A", formA, "{}", "false"},
        {"flag form B", formB, absent, "false"},
        {"flag form B", formB, "null", "false"},
        {"flag form B", formB, "true", "true"},
        {"flag form B", formB, "' Active '", "true"},
        {"flag form B", formB, "'yes'", "true"},
        {"flag form B", formB, "1", "true"},
        {"flag form B", formB, "1.0", "false"},
        {"flag form B", formB, "2", "false"},
        {"flag form B", formB, "'2'", "false"},
        {"flag form C", formC, absent, "null"},
        {"flag form C", formC, "false", "false"},
        {"flag form C", formC, "' TRUE '", "true"},
        {"flag form C", formC, "1", "true"},
        {"flag form C", formC, "'No'", "false"},
        {"flag form C", formC, "'0'", "false"},
        {"flag form C", formC, "'maybe'", "null"},
        {"flag form C", formC, "2", "null"},
        // Decimals.
        {"decimal", decimalR, "23", "23.0"},
        {"decimal", decimalR, "1499.75", "1499.75"},
        {"decimal", decimalR, "null", "null"},
        {"decimal", decimalR, "'23.0'", refused},
        {"decimal", decimalR, "true", refused},
        {"lenientDecimal", lenient, "1499.75", "1499.75"},
        {"lenientDecimal", lenient, "' 500.00 '", "500.0"},
        {"lenientDecimal", lenient, "'1,499.75'", "null"},
        {"lenientDecimal", lenient, "'abc'", "null"},
        {"lenientDecimal", lenient, "''", "null"},
        {"lenientDecimal", lenient, "'inf'", "null"},
        {"lenientDecimal", lenient, "true", "null"},
        {"lenientDecimal stripCommas", lenientCommas, "'1,499.75'", "1499.75"},
        {"defaultIfEmpty 0.0", lenientZero, "'abc'", "0.0"},
        // Any value: kept exactly.
        {"any", anyR, absent, "null"},
        {"any", anyR, "null", "null"},
        {"any", anyR, "15000", "15000"},
        {"any", anyR, "'15000'", "'15000'"},
        {"any", anyR, "{'b':1,'a':[1,2.0,null]}", "{'b':1,'a':[1,2.0,null]}"},
        // Nested records and lists.
        {"nested", nestedR, "{'id':1.0,'extra':1}", "{'id':1,'name':null}"},
        {"nested", nestedR, "null", "null"},
        {"nested", nestedR, "[]", refused},
        {"nested", nestedR, "'x'", refused},
        {"nested", nestedR, "{'id':'1'}", refused},
        {"nestedList", listR, "[{'id':1},{'name':2}]", "[{'id':1,'name':null},{'id':null,'name':'2'}]"},
        {"nestedList", listR, "[]", "[]"},
        {"nestedList", listR, absent, "null"},
        {"nestedList", listR, "[1]", refused},
        {"nestedList", listR, "{}", refused},
        {"nestedList", listR, "[{'id':'x'}]", refused},
        {"textList", textListR, "['a','b']", "['a','b']"},
        {"textList", textListR, "[]", "[]"},
        {"textList", textListR, "['a',1]", refused},
        {"textList", textListR, "['a',null]", refused},
        {"textList", textListR, "'a'", refused},
        {"anyList", anyListR, "[{'a':1},'x',null]", "[{'a':1},'x',null]"},
        {"anyList", anyListR, "{}", refused},
        {"anyList", anyListR, "'x'", refused},
        {"anyListOrJsonText", jsonTextList, "[{'a':true}]", "[{'a':true}]"},
        {"anyListOrJsonText", jsonTextList, R"('[{\'a\':true},1]')", "[{'a':true},1]"},
        {"anyListOrJsonText", jsonTextList, "'not json'", "null"},
        {"anyListOrJsonText", jsonTextList, "'{}'", "null"},
        {"anyListOrJsonText", jsonTextList, "{}", "null"},
        {"anyListOrJsonText", jsonTextList, "5", "null"},
        // Type-tolerant nesting.
        {"tolerantNested", tolerantItem, "[]", "null"},
        {"tolerantNested", tolerantItem, "{'id':2}", "{'id':2,'name':null}"},
        {"tolerantNestedList", tolerantList, "{}", "null"},
        {"tolerantNestedList", tolerantList, "[1]", refused},
        {"tolerantNestedList emptyList", tolerantEmptyList, "{}", "[]"},
        {"tolerantNestedList skip", tolerantSkipping, "[1,{'id':3},'x']", "[{'id':3,'name':null}]"},
        // Nested-or-flat: the object, else the enclosing object when a trigger key is set.
        {"nestedOrFlat", nestedOrFlatR, "{'id':1}", "{'id':1,'name':null}"},
        {"nestedOrFlat", nestedOrFlatR, absent, "{'id':null,'name':'flat'}"},
        {"nestedOrFlat", nestedOrFlatR, "'x'", "{'id':null,'name':'flat'}"},
        {"nestedOrFlat", nestedOrNothing, absent, "null"},
    };

    for (const Case& c : cases) {
        const std::string expected = c.expected == refused ? std::string(refused) : quoted(c.expected);
        EXPECT_EQ(readCase(c), expected) << c.reader << " of " << (c.input ? c.input : "an absent key");
    }
}

TEST(JsonReaders, NameTheKindTheyRefusedButNotTheValue)
{
    const JsonDocument json(R"({"v": "123456"})");
    Int field;
    try {
        integer(valueAt(json.root(), "v"), field);
        FAIL() << "a digit text passed the integer reader";
    } catch (const DecodeError& error) {
        EXPECT_STREQ(error.what(), "expected a number, got text");
    }
}

TEST(JsonReaders, TextFormsOfAnyValuesMatchTheTextReader)
{
    struct Row {
        nlohmann::ordered_json value;
        QString text;
    };
    const Row rows[] = {
        {nlohmann::ordered_json(3), QStringLiteral("3")},
        {nlohmann::ordered_json(2.0), QStringLiteral("2.0")},
        {nlohmann::ordered_json(true), QStringLiteral("true")},
        {nlohmann::ordered_json("x"), QStringLiteral("x")},
        {nlohmann::ordered_json::parse(R"({"b":1,"a":"é"})"), QString::fromUtf8(R"({"b":1,"a":"é"})")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AnyValue(row.value).text(), row.text) << row.value.dump();
    EXPECT_TRUE(AnyValue(nlohmann::ordered_json()).isEmpty());
    EXPECT_TRUE(AnyValue().text().isNull());

    AnyValue copied(nlohmann::ordered_json::parse(R"([1,{"a":2}])"));
    const AnyValue copy = copied;
    AnyValue moved = std::move(copied);
    EXPECT_EQ(copy, moved);
    EXPECT_EQ(copy.json().dump(), R"([1,{"a":2}])");
}

} // namespace
