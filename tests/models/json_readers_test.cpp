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
    // An empty member is written as null rather than left out, so an item decoded from {'id':1}
    // comes back as {'id':1,'name':null}. The nested rows below rely on that.
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The field readers picked here decide the nested rows: integer takes 1.0 as 1 but refuses the
// text '1', which refuses the whole item, while text turns the number 2 into '2'. The order of the
// fields is also the order in the written JSON, which the tables compare as text.
BX_RECORD(ReaderTestItem,
    field("id", &Self::id, integer),
    field("name", &Self::name, text))

// A field read from "a", else "b".
struct ReaderTestAlternative {
    std::optional<QString> name;

    static ReaderTestAlternative fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The order of names in readFrom is the precedence, not the order of keys in the document:
// {'b':'x','a':'y'} gives 'y'.
BX_RECORD(ReaderTestAlternative,
    field("a", &Self::name, text).readFrom("a", "b"))

// A member read from "days_reminder", else "days_until_reminder", and written under both.
struct ReaderTestTwice {
    std::optional<QString> days;
    std::optional<qint64> id;

    static ReaderTestTwice fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The extra key is listed first and so is written first, ahead of days_reminder. The id here uses
// parsedInteger, so unlike ReaderTestItem it would also take a digit text.
BX_RECORD(ReaderTestTwice,
    alsoWrittenAs("days_until_reminder", &Self::days),
    field("days_reminder", &Self::days, text).readFrom("days_reminder", "days_until_reminder"),
    field("id", &Self::id, parsedInteger))

namespace {

using namespace bx::json;
using bx::test::JsonDocument;
using bx::test::quoted;

// Runs a reader on the value and gives the field as JSON text.
using ReadRun = std::function<std::string(Value value, const Element& parent)>;

// Field is named by the caller and Reader is deduced, as in reading<Int>(integer). The result
// hides both types, so readers for different fields fit in one table.
template <class Field, class Reader>
ReadRun reading(Reader reader)
{
    // The reader is captured by copy, because many callers pass a temporary such as
    // defaultIfEmpty(...) that is gone before the first row runs.
    return [reader](Value value, const Element& parent) {
        // The field starts out empty on each run, so what is dumped comes from this reader alone
        // and nothing carries over between rows.
        Field field{};
        // Readers that look at sibling keys, such as nestedOrFlat and orKeyWhenEmpty, need the
        // enclosing object as a second argument. The choice must be made at compile time, since
        // the call a reader does not support would not compile. The check uses const Reader&
        // because the captured copy is const inside the lambda.
        if constexpr (std::is_invocable_v<const Reader&, Value, const Element&, Field&>)
            reader(value, parent, field);
        else
            reader(value, field);
        // Comparing dumped text rather than values keeps number kinds apart: a Decimal read from
        // 23 dumps as 23.0, while an Int read from 1.0 dumps as 1.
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

// A null pointer stands for a key that is not there at all, which differs from the input "null",
// where the key is present and holds a JSON null.
const char* const absent = nullptr;
// Rows must use this constant itself, since the loops recognise it by its address.
const char* const refused = "refused";

struct Case {
    // A label for failure messages only; the reader that runs is the one in run, so the two must
    // be kept in step by hand.
    const char* reader;
    ReadRun run;
    const char* input; // the value under "v" (' for "), or absent
    // Compact JSON with ' for ", or the refused constant. Spaces and key order count, because the
    // comparison is on text.
    const char* expected;
};

// The document is {"v": <input>, "name": "flat"}; the sibling is what nestedOrFlat falls back to.
std::string readCase(const Case& c)
{
    // The input is pasted in as raw JSON after the quotes are swapped, so '1' gives
    // {"v":"1","name":"flat"}. An escaped \' becomes \", which is how a row can hold a JSON text
    // inside a JSON text.
    const std::string document = c.input ? "{\"v\":" + quoted(c.input) + ",\"name\":\"flat\"}"
                                         : std::string("{\"name\":\"flat\"}");
    // The document is parsed outside the try, so a row with malformed JSON cannot pass as refused.
    // It also has to live until the run is over, as simdjson elements point into the parsed
    // document.
    const JsonDocument json(document);
    try {
        // The root is passed along as the parent, which gives sibling-reading readers access to
        // "name". The result is a string of its own, so it may outlive the document.
        return c.run(valueAt(json.root(), "v"), json.root());
    } catch (const DecodeError&) {
        // Only a DecodeError counts as a refusal; another kind of exception leaves this function
        // and fails the test.
        return refused;
    }
}

TEST(JsonReaders, GiveTheFieldTheTableSays)
{
    // Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2. A number outside the signed 64-bit
    // range, such as 18446744073709551615, is refused rather than wrapped.
    const ReadRun integerR = reading<Int>(integer);
    // Goes by how the number is written, not by its value: 2.0 and 5e0 are whole but are refused.
    const ReadRun strictIntegerR = reading<Int>(strictInteger);
    // Does not trim, so ' 7' reads as empty, and a number written 7.0 is empty too rather than cut
    // to 7.
    const ReadRun textTolerant = reading<Int>(textTolerantInteger);
    // Cuts a number but not a text: 1000.9 gives 1000, while '12.9' is empty unless decimalText is
    // set. Unlike textTolerantInteger it trims spaces around a text.
    const ReadRun numberTolerant = reading<Int>(numberTolerantInteger);
    // This reader and the next two switch on one option each, so a failing row points at a single
    // option.
    const ReadRun withCommas = reading<Int>(NumberTolerantIntegerReader{.stripCommas = true});
    const ReadRun withDecimalText = reading<Int>(NumberTolerantIntegerReader{.decimalText = true});
    const ReadRun withFlags = reading<Int>(NumberTolerantIntegerReader{.flagsAsBits = true});
    // The default replaces an empty result whatever the cause, so 'abc' gives 1 just as an absent
    // key does. A readable 0 is a result and stays 0.
    const ReadRun oneUnlessReadable = reading<Int>(defaultIfEmpty(numberTolerantInteger, 1));
    // Here the default covers an absent key or a null only. The unreadable 'abc' stays empty,
    // which is the difference from defaultIfEmpty.
    const ReadRun zeroWhenMissing = reading<Int>(defaultIfMissing(numberTolerantInteger, 0));
    // Mixes two policies: an unreadable text gives an empty field, but a value of the wrong kind,
    // such as true or 12.0, is refused.
    const ReadRun digitText = reading<Int>(integerOrDigitText);
    // Numbers are formatted from their parsed value rather than copied from the source. The
    // notation switches between 1e20, which gives '100000000000000000000.0', and 1e21, which gives
    // '1e+21', and on the small side between 0.000001 and 1.5e-7.
    const ReadRun textR = reading<Text>(text);
    const ReadRun strictTextR = reading<Text>(strictText);
    const ReadRun allWhenMissing = reading<Text>(defaultIfMissing(text, "all"));
    const ReadRun strictFlagR = reading<Flag>(strictFlag);
    // Present but unrecognised values such as 'abc' or {} give false, while an absent key leaves
    // the field empty. Numbers count by being non-zero, so 2 is true.
    const ReadRun formA = reading<Flag>(truthyFlag);
    // An absent key and a null give false here, not an empty field. The number must be the integer
    // 1: both 1.0 and 2 give false.
    const ReadRun formB = reading<Flag>(activeFlag);
    // Keeps three outcomes apart: known yes words, known no words, and an empty field for whatever
    // it does not recognise, such as 'maybe' or 2.
    const ReadRun formC = reading<Flag>(yesNoFlag);
    const ReadRun decimalR = reading<Decimal>(decimal);
    // Where decimal refuses a text, this reader trims and parses it, so ' 500.00 ' gives 500.0.
    // The text 'inf' leaves the field empty, as does a comma unless stripCommas is set.
    const ReadRun lenient = reading<Decimal>(lenientDecimal);
    const ReadRun lenientCommas = reading<Decimal>(LenientDecimalReader{.stripCommas = true});
    const ReadRun lenientZero = reading<Decimal>(defaultIfEmpty(lenientDecimal, 0.0));
    // The field is a plain AnyValue with no optional around it. Key order and number form survive,
    // so 'b' stays ahead of 'a' and 2.0 does not become 2.
    const ReadRun anyR = reading<AnyValue>(any);
    // Unknown keys such as 'extra' are ignored, but one bad member inside the object refuses the
    // whole record.
    const ReadRun nestedR = reading<Item>(nested);
    const ReadRun listR = reading<Items>(nestedList);
    // Elements must already be texts: the 1 in ['a',1] is refused, though the text reader alone
    // would turn it into '1'.
    const ReadRun textListR = reading<Texts>(textList);
    const ReadRun anyListR = reading<Anys>(anyList);
    // Also takes a text that itself holds a JSON list. A text that does not parse, or parses to
    // something other than a list, gives an empty field instead of a refusal.
    const ReadRun jsonTextList = reading<Anys>(anyListOrJsonText);
    const ReadRun tolerantItem = reading<Item>(tolerantNested);
    // Tolerance covers the container, not its elements: {} in place of a list gives an empty
    // field, but [1] is still refused unless skipNonObjects is set.
    const ReadRun tolerantList = reading<Items>(tolerantNestedList);
    const ReadRun tolerantEmptyList = reading<Items>(TolerantNestedListReader{.emptyListWhenNotList = true});
    const ReadRun tolerantSkipping = reading<Items>(TolerantNestedListReader{.skipNonObjects = true});
    // The trigger "name" is present beside "v", so when "v" is absent or not an object the
    // enclosing object itself is decoded as the item. That is where 'flat' comes from, with id
    // null because the document has no such key.
    const ReadRun nestedOrFlatR = reading<Item>(nestedOrFlat("name"));
    // Same reader with a trigger that readCase does not put in the document, so the fallback stays
    // off and the field is empty.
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
        // This compares pointers, not characters: a row that names the refused constant skips the
        // quote swapping, and other rows have ' turned into ".
        const std::string expected = c.expected == refused ? std::string(refused) : quoted(c.expected);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, so one run shows
        // every row that fails.
        EXPECT_EQ(readCase(c), expected) << c.reader << " of " << (c.input ? c.input : "an absent key");
    }
}

// The plain-named rules of the job-card, catalogue and order records, the values their
// records meet, and the whole-valued counts those records accept.
TEST(JsonReaders, PlainNamedRulesGiveTheFieldTheirTableSays)
{
    // Trims, then accepts a sign and a 0x prefix: ' 0x1A ' gives 26 and '-0x10' gives -16. A
    // number with a zero fraction counts, so 12.0 gives 12, but the text '500.00' does not.
    // Out-of-range values give an empty field, not a refusal.
    const ReadRun parsed = reading<Int>(parsedInteger);
    const ReadRun parsedOr1 = reading<Int>(defaultIfEmpty(parsedInteger, 1));
    const ReadRun whole = reading<Int>(integer);
    const ReadRun strictWhole = reading<Int>(strictInteger);
    // Differs from parsedInteger on two points: a fraction is cut, so -7.9 gives -7 instead of
    // empty, and flags count as 0 and 1.
    const ReadRun lenientR = reading<Int>(lenientInteger);
    // Adds decimal texts to lenientInteger, so '12.0' gives 12 and ' 7.9 ' gives 7. A comma still
    // makes the text unreadable.
    const ReadRun lenientDecimalText = reading<Int>(lenientIntegerOrDecimalText);
    // Reads as a decimal first and then cuts toward zero, so '99.99' gives 99 and -99.99 gives
    // -99. Flags do not count as numbers here, unlike in lenientInteger.
    const ReadRun cutDecimal = reading<Int>(integerPartOfDecimal);
    const ReadRun parsedDecimal = reading<Decimal>(lenientDecimal);
    const ReadRun textR = reading<Text>(text);
    const ReadRun textEmpty = reading<Text>(textOrEmpty);
    // Looks at the numeric value, so 1.0 is true here though activeFlag makes it false. The text
    // '1' gives false, and a missing value gives false instead of an empty field.
    const ReadRun flagR = reading<Flag>(trueOrOneFlag);
    const ReadRun strictBool = reading<Flag>(strictFlag);
    const ReadRun object = reading<Item>(tolerantNested);
    const ReadRun strictObject = reading<Item>(nested);
    const ReadRun list = reading<Items>(tolerantNestedList);
    const ReadRun strictList = reading<Items>(nestedList);
    // The empty list stands in for an absent key or a null only; a value of the wrong kind, such
    // as {}, is still refused.
    const ReadRun listOrEmpty = reading<Items>(nestedListOrEmpty);
    // Adds the exact text '1' to trueOrOneFlag. There is no trimming, so ' 1' gives false, and so
    // does the word 'true'.
    const ReadRun cartFlag = reading<Flag>(trueOrOneOrTextOneFlag);
    // The default leans to 1: a missing value, 'yes' and even '1.0' give 1. It takes false, a
    // numeric zero or the text '0' to get 0.
    const ReadRun gst = reading<Int>(gstFlag);
    // The second key is tried when the first reads empty, not when it is refused: an absent "v"
    // gives 'flat' from "name", while 5 fails in strictText before any fallback.
    const ReadRun orSibling = reading<Text>(orKeyWhenEmpty(strictText, "name"));
    // Both steps come up empty: 'abc' is not a number and the second key is not in the document.
    const ReadRun orNoSibling = reading<Int>(orKeyWhenEmpty(parsedInteger, "no_such_key"));

    const Case cases[] = {
        // Parsed integer: the text form read as a whole number; whole-valued numbers count.
        {"parsed integer", parsed, "500", "500"},
        {"parsed integer", parsed, "'500'", "500"},
        {"parsed integer", parsed, "12.0", "12"},
        {"parsed integer", parsed, "-3.0", "-3"},
        {"parsed integer", parsed, "' 0x1A '", "26"},
        {"parsed integer", parsed, "'-0x10'", "-16"},
        {"parsed integer", parsed, "' +42 '", "42"},
        {"parsed integer", parsed, "500.5", "null"},
        {"parsed integer", parsed, "'500.00'", "null"},
        {"parsed integer", parsed, "'1,200'", "null"},
        {"parsed integer", parsed, "true", "null"},
        {"parsed integer", parsed, "''", "null"},
        {"parsed integer", parsed, "'0x'", "null"},
        {"parsed integer", parsed, "'+-1'", "null"},
        {"parsed integer", parsed, "1e300", "null"},
        {"parsed integer", parsed, "'9223372036854775808'", "null"},
        {"parsed integer", parsed, "[5]", "null"},
        {"parsed integer or 1", parsedOr1, absent, "1"},
        {"parsed integer or 1", parsedOr1, "'abc'", "1"},
        {"parsed integer or 1", parsedOr1, "'0'", "0"},
        // Whole number and strict integer.
        {"whole number", whole, "1499.75", "1499"},
        {"whole number", whole, "-2.9", "-2"},
        {"whole number", whole, "'12'", refused},
        {"strict integer", strictWhole, "5", "5"},
        {"strict integer", strictWhole, "5.0", refused},
        // The two lenient whole-number rules.
        {"lenient whole number", lenientR, "' 42 '", "42"},
        {"lenient whole number", lenientR, "12.0", "12"},
        {"lenient whole number", lenientR, "-7.9", "-7"},
        {"lenient whole number", lenientR, "'12.0'", "null"},
        {"lenient whole number", lenientR, "'0x1A'", "26"},
        {"lenient whole number", lenientR, "false", "0"},
        {"lenient whole number", lenientR, "true", "1"},
        {"lenient whole number", lenientR, "'1,200'", "null"},
        {"lenient whole number", lenientR, "{}", "null"},
        {"lenient, decimal text", lenientDecimalText, "'12.0'", "12"},
        {"lenient, decimal text", lenientDecimalText, "' 7.9 '", "7"},
        {"lenient, decimal text", lenientDecimalText, "'1,200'", "null"},
        {"lenient, decimal text", lenientDecimalText, "'abc'", "null"},
        {"lenient, decimal text", lenientDecimalText, "''", "null"},
        {"lenient, decimal text", lenientDecimalText, "[1]", "null"},
        {"lenient, decimal text", lenientDecimalText, "true", "1"},
        // Parsed decimal, and cut to an integer.
        {"parsed decimal", parsedDecimal, "'500.00'", "500.0"},
        {"parsed decimal", parsedDecimal, "' -2.5e1 '", "-25.0"},
        {"parsed decimal", parsedDecimal, "'1,250.50'", "null"},
        {"parsed decimal", parsedDecimal, "''", "null"},
        {"parsed decimal", parsedDecimal, "'NaN'", "null"},
        {"parsed decimal cut", cutDecimal, "'99.99'", "99"},
        {"parsed decimal cut", cutDecimal, "-99.99", "-99"},
        {"parsed decimal cut", cutDecimal, "true", "null"},
        // Text and its empty default.
        {"text", textR, "12", "'12'"},
        {"text", textR, "12.0", "'12.0'"},
        {"text", textR, "12.5", "'12.5'"},
        {"text", textR, "12.50", "'12.5'"},
        {"text", textR, "true", "'true'"},
        {"text, empty default", textEmpty, absent, "''"},
        {"text, empty default", textEmpty, "null", "''"},
        {"text, empty default", textEmpty, "7", "'7'"},
        // Flag and strict boolean.
        {"flag", flagR, "1", "true"},
        {"flag", flagR, "1.0", "true"},
        {"flag", flagR, "true", "true"},
        {"flag", flagR, "'1'", "false"},
        {"flag", flagR, "0", "false"},
        {"flag", flagR, "2", "false"},
        {"flag", flagR, absent, "false"},
        {"flag", flagR, "null", "false"},
        {"flag or text 1", cartFlag, "'1'", "true"},
        {"flag or text 1", cartFlag, "1.0", "true"},
        {"flag or text 1", cartFlag, "'true'", "false"},
        {"flag or text 1", cartFlag, "' 1'", "false"},
        {"flag or text 1", cartFlag, absent, "false"},
        {"strict boolean", strictBool, "false", "false"},
        {"strict boolean", strictBool, "0", refused},
        // GST flag: 1 unless the value says 0.
        {"GST flag", gst, absent, "1"},
        {"GST flag", gst, "false", "0"},
        {"GST flag", gst, "0", "0"},
        {"GST flag", gst, "0.0", "0"},
        {"GST flag", gst, "'0'", "0"},
        {"GST flag", gst, "true", "1"},
        {"GST flag", gst, "'yes'", "1"},
        {"GST flag", gst, "'1.0'", "1"},
        // A second key when the first reads empty.
        {"or key when empty", orSibling, absent, "'flat'"},
        {"or key when empty", orSibling, "'x'", "'x'"},
        {"or key when empty", orSibling, "5", refused},
        {"or key when empty", orNoSibling, "'abc'", "null"},
        // Objects and lists.
        {"object", object, "'x'", "null"},
        {"object", object, "{'id':'x'}", refused},
        {"strict object", strictObject, "[]", refused},
        {"list", list, "{}", "null"},
        {"list", list, "[{'id':1}]", "[{'id':1,'name':null}]"},
        {"list", list, "[null]", refused},
        {"strict list", strictList, "{}", refused},
        {"list, empty default", listOrEmpty, absent, "[]"},
        {"list, empty default", listOrEmpty, "null", "[]"},
        {"list, empty default", listOrEmpty, "[]", "[]"},
        {"list, empty default", listOrEmpty, "{}", refused},
    };

    for (const Case& c : cases) {
        const std::string expected = c.expected == refused ? std::string(refused) : quoted(c.expected);
        EXPECT_EQ(readCase(c), expected) << c.reader << " of " << (c.input ? c.input : "an absent key");
    }
}

// Pins when the reader moves on to the next name: an absent key or a null passes the turn, but an
// empty text is a value and stops the search, so {'a':'','b':'x'} gives ''.
TEST(JsonReaders, FirstPresentKeyStandsEvenWhenItReadsEmpty)
{
    struct Row {
        const char* reply;
        const char* expected;
    };
    const Row rows[] = {
        {"{'a':'','b':'x'}", "''"},
        {"{'a':null,'b':'x'}", "'x'"},
        {"{'b':'x'}", "'x'"},
        {"{'b':'x','a':'y'}", "'y'"},
        {"{}", "null"},
    };
    // These rows decode a whole record, so they test the key lookup set up by readFrom and not
    // just the text reader.
    for (const Row& row : rows)
        EXPECT_EQ(bx::test::decodedField<ReaderTestAlternative>(row.reply, [](const auto& r) { return r.name; }),
                  quoted(row.expected))
            << row.reply;
    // Written under the first key only.
    EXPECT_EQ(bx::test::decodeQuoted<ReaderTestAlternative>("{'b':'x'}").toString(), QStringLiteral(R"({"a":"x"})"));
}

TEST(JsonReaders, SharedListsHoldOneRecordPerElementAndWriteThemAll)
{
    const JsonDocument json(quoted("{'v':[{'id':1},{'id':2,'name':'b'}]}"));
    // The same nestedList reader is used as for plain lists; the field's element type alone makes
    // it build shared records.
    std::optional<QList<std::shared_ptr<ReaderTestItem>>> list;
    nestedList(valueAt(json.root(), "v"), list);
    // ASSERT, not EXPECT, here and on the size: the lines after it dereference the list and take
    // element 1, which must not run on an empty or shorter list.
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    const auto sameItem = list->at(1);
    // The change goes through a copied pointer and must show up in the list and in its JSON, which
    // proves that the list holds the record itself and not a copy.
    sameItem->name = QStringLiteral("changed");
    EXPECT_EQ(list->at(1)->name, QStringLiteral("changed"));
    EXPECT_EQ(detail::toJsonValue(list).dump(), quoted("[{'id':1,'name':null},{'id':2,'name':'changed'}]"));

    const JsonDocument bad(quoted("{'v':[{'id':1},'x']}"));
    // The list still holds the two records from the first read. Without this reset the final check
    // could not tell whether the failed read left the field alone.
    list.reset();
    EXPECT_THROW(nestedList(valueAt(bad.root(), "v"), list), DecodeError);
    // The first element of the bad list is valid, so this also checks that a partly built list is
    // not left in the field when a later element is refused.
    EXPECT_FALSE(list);
}

TEST(JsonReaders, AMemberCanBeWrittenUnderASecondKey)
{
    // The losing key comes first in the text, so '5' can win only through the order given to
    // readFrom.
    const auto record = bx::test::decodeQuoted<ReaderTestTwice>("{'days_until_reminder':'9','days_reminder':'5'}");
    EXPECT_EQ(record.days, QStringLiteral("5"));
    // Both keys carry the member's value, so the '9' that was passed over is gone from the output.
    EXPECT_EQ(record.toString(), QStringLiteral(R"({"days_until_reminder":"5","days_reminder":"5","id":null})"));
    const auto fromSecond = bx::test::decodeQuoted<ReaderTestTwice>("{'days_until_reminder':'9','id':3}");
    EXPECT_EQ(fromSecond.days, QStringLiteral("9"));
    EXPECT_EQ(fromSecond.id, 3);
}

// The message may end up in logs, so it gives the expected and actual kinds without the value
// read.
TEST(JsonReaders, NameTheKindTheyRefusedButNotTheValue)
{
    const JsonDocument json(R"({"v": "123456"})");
    Int field;
    try {
        integer(valueAt(json.root(), "v"), field);
        // Reached only when the reader does not throw; without it the test would pass with no
        // message checked.
        FAIL() << "a digit text passed the integer reader";
    } catch (const DecodeError& error) {
        // The whole message is compared, so adding the digits 123456 to it would break this check.
        EXPECT_STREQ(error.what(), "expected a number, got text");
    }
}

TEST(JsonReaders, TextFormsOfAnyValuesMatchTheTextReader)
{
    struct Row {
        nlohmann::ordered_json value;
        QString text;
    };
    // The object row has 'b' before 'a' and a non-ASCII letter, so it fails if the text form sorts
    // keys or escapes characters.
    const Row rows[] = {
        {nlohmann::ordered_json(3), QStringLiteral("3")},
        {nlohmann::ordered_json(2.0), QStringLiteral("2.0")},
        {nlohmann::ordered_json(true), QStringLiteral("true")},
        {nlohmann::ordered_json("x"), QStringLiteral("x")},
        {nlohmann::ordered_json::parse(R"({"b":1,"a":"é"})"), QString::fromUtf8(R"({"b":1,"a":"é"})")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AnyValue(row.value).text(), row.text) << row.value.dump();
    // A JSON null counts as empty, the same as a default-built value.
    EXPECT_TRUE(AnyValue(nlohmann::ordered_json()).isEmpty());
    // A null QString, not merely an empty one, which keeps "no value" apart from an empty text.
    EXPECT_TRUE(AnyValue().text().isNull());

    AnyValue copied(nlohmann::ordered_json::parse(R"([1,{"a":2}])"));
    // The copy is taken before the move and compared after it, so it would show if the two shared
    // storage that the move empties. The moved-from object is not read again.
    const AnyValue copy = copied;
    AnyValue moved = std::move(copied);
    EXPECT_EQ(copy, moved);
    EXPECT_EQ(copy.json().dump(), R"([1,{"a":2}])");
}

} // namespace
