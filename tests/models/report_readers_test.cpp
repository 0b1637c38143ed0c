// The readers of the report and accounting records against one table: the value under a key
// (or no key at all) and what the field then holds, written as JSON ("null" for an empty
// field), or "refused" when the whole reply fails.

#include "app/models/json/record_schema.h"
#include "app/models/json/report_readers.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

#include <functional>

// A small record for the list readers.
struct ReportReaderTestItem {
    std::optional<qint64> id;

    static ReportReaderTestItem fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

BX_RECORD(ReportReaderTestItem, field("id", &Self::id, strictInteger))

namespace report_readers_test {

using namespace bx::json;

using Reading = std::function<std::string(Value value)>;

template <class Field, class Reader>
Reading reading(Reader reader)
{
    return [reader](Value value) {
        Field field{};
        reader(value, field);
        return detail::toJsonValue(field).dump();
    };
}

const char* const absent = nullptr;
const char* const refused = "refused";

struct Case {
    const char* rule;
    const Reading* run;
    const char* input; // the value under "v" (' for "), or absent
    const char* expected;
};

std::string readCase(const Case& c)
{
    const std::string document = c.input ? "{\"v\":" + bx::test::quoted(c.input) + "}" : std::string("{}");
    const bx::test::JsonDocument json(document);
    try {
        return (*c.run)(valueAt(json.root(), "v"));
    } catch (const DecodeError&) {
        return refused;
    }
}

using Int = std::optional<qint64>;
using Decimal = std::optional<double>;
using Flag = std::optional<bool>;
using Text = std::optional<QString>;
using Items = std::optional<QList<ReportReaderTestItem>>;

TEST(ReportReaders, GiveTheFieldTheirRuleSays)
{
    const Reading whole = reading<Int>(base10Integer);
    const Reading status = reading<Int>(base10IntegerNotReal);
    const Reading wholeOr0 = reading<Int>(base10IntegerOrZero);
    const Reading amount = reading<Decimal>(amountRefusingNonFinite);
    const Reading toDouble = reading<Decimal>(commaFreeDecimal);
    const Reading toInt = reading<Int>(numberTolerantInteger);
    const Reading wholeFromText = reading<Int>(integerPartOfDecimal);
    const Reading bankFlag = reading<Flag>(trueOrOneTextFlag);
    const Reading dayBookFlag = reading<Flag>(trueOrOneFlag);
    const Reading parseBool = reading<Flag>(truthyFlag);
    const Reading number = reading<AnyValue>(numberOrNumberText);
    const Reading dash = reading<Text>(textOrDash);
    const Reading asSentOr0 = reading<AnyValue>(anyOrZero);
    const Reading groups = reading<Items>(listOrEmptyList);

    const Case cases[] = {
        // Whole numbers of the report records; 12.0 is a whole-valued count.
        {"whole number", &whole, "'12'", "12"},
        {"whole number", &whole, "' 12 '", "12"},
        {"whole number", &whole, "12.0", "12"},
        {"whole number", &whole, "-7", "-7"},
        {"whole number", &whole, "'12.0'", "null"},
        {"whole number", &whole, "'1,200'", "null"},
        {"whole number", &whole, "'0x1A'", "null"},
        {"whole number", &whole, "12.5", "null"},
        {"whole number", &whole, "true", "null"},
        {"whole number", &whole, "1e30", "null"},
        {"whole number", &whole, "'9223372036854775808'", "null"},
        {"whole number", &whole, "18446744073709551615", "null"},
        {"whole number", &whole, "''", "null"},
        {"whole number", &whole, "[1]", "null"},
        {"whole number", &whole, absent, "null"},
        // A reply status: no JSON real counts, 1.0 neither.
        {"status", &status, "'1'", "1"},
        {"status", &status, "1", "1"},
        {"status", &status, "1.0", "null"},
        {"status", &status, "true", "null"},
        {"whole number or 0", &wholeOr0, absent, "0"},
        {"whole number or 0", &wholeOr0, "'x'", "0"},
        {"whole number or 0", &wholeOr0, "'40'", "40"},
        // Amounts keep their fraction; a non-finite text fails the reply.
        {"amount", &amount, "'149.99'", "149.99"},
        {"amount", &amount, "-10.5", "-10.5"},
        {"amount", &amount, "' 150 '", "150.0"},
        {"amount", &amount, "'1e3'", "1000.0"},
        {"amount", &amount, "150.0", "150.0"},
        {"amount", &amount, "'abc'", "null"},
        {"amount", &amount, "'1,500'", "null"},
        {"amount", &amount, "true", "null"},
        {"amount", &amount, "''", "null"},
        {"amount", &amount, "'NaN'", refused},
        {"amount", &amount, "'-Infinity'", refused},
        {"amount", &amount, "'1e400'", refused},
        // The day book's decimals drop digit-group commas.
        {"day book decimal", &toDouble, "'1,25,000.50'", "125000.5"},
        {"day book decimal", &toDouble, "' 300 '", "300.0"},
        {"day book decimal", &toDouble, "50", "50.0"},
        {"day book decimal", &toDouble, "''", "null"},
        {"day book decimal", &toDouble, "'NaN'", "null"},
        // Its integers cut numbers, within 64 bits.
        {"day book integer", &toInt, "1.0", "1"},
        {"day book integer", &toInt, "'1'", "1"},
        {"day book integer", &toInt, "1.9", "1"},
        {"day book integer", &toInt, "'1.0'", "null"},
        {"day book integer", &toInt, "1e300", "null"},
        {"day book integer", &toInt, "-1e300", "null"},
        {"day book integer", &toInt, "true", "null"},
        {"whole number from text", &wholeFromText, "'12.7'", "12"},
        {"whole number from text", &wholeFromText, "'abc'", "null"},
        {"whole number from text", &wholeFromText, "''", "null"},
        {"whole number from text", &wholeFromText, "'1e300'", "null"},
        // Flags.
        {"bank flag", &bankFlag, "1", "true"},
        {"bank flag", &bankFlag, "true", "true"},
        {"bank flag", &bankFlag, "'TRUE'", "true"},
        {"bank flag", &bankFlag, "'1'", "true"},
        {"bank flag", &bankFlag, "'yes'", "false"},
        {"bank flag", &bankFlag, "'1.0'", "false"},
        {"bank flag", &bankFlag, "0", "false"},
        {"bank flag", &bankFlag, absent, "null"},
        {"day book flag", &dayBookFlag, "1", "true"},
        {"day book flag", &dayBookFlag, "'1'", "false"},
        {"day book flag", &dayBookFlag, absent, "false"},
        {"final account flag", &parseBool, "'Yes '", "true"},
        {"final account flag", &parseBool, "2", "true"},
        {"final account flag", &parseBool, "'no'", "false"},
        {"final account flag", &parseBool, "0", "false"},
        {"final account flag", &parseBool, "0.0", "false"},
        {"final account flag", &parseBool, "[1]", "false"},
        {"final account flag", &parseBool, absent, "null"},
        // Numbers kept as the kind they are read as; commas kept, so "1,200" reads nothing.
        {"number", &number, "1200", "1200"},
        {"number", &number, "'1200'", "1200"},
        {"number", &number, "'1200.50'", "1200.5"},
        {"number", &number, "' 2500.00 '", "2500.0"},
        {"number", &number, "1500.0", "1500.0"},
        {"number", &number, "0", "0"},
        {"number", &number, "'  '", "null"},
        {"number", &number, "'1,200'", "null"},
        {"number", &number, "true", "null"},
        {"number", &number, "{}", "null"},
        {"number", &number, absent, "null"},
        // Texts that are never empty.
        {"employee text", &dash, absent, "'-'"},
        {"employee text", &dash, "null", "'-'"},
        {"employee text", &dash, "''", "'-'"},
        {"employee text", &dash, "'NULL'", "'-'"},
        {"employee text", &dash, "' - '", "'-'"},
        {"employee text", &dash, "' ravi@x.in '", "'ravi@x.in'"},
        {"employee text", &dash, "7", "'7'"},
        // As sent, else 0; lists that are never empty.
        {"as sent or 0", &asSentOr0, absent, "0"},
        {"as sent or 0", &asSentOr0, "'1,200.00'", "'1,200.00'"},
        {"group list", &groups, "{}", "[]"},
        {"group list", &groups, absent, "[]"},
        {"group list", &groups, "[{'id':5}]", "[{'id':5}]"},
        {"group list", &groups, "[7]", refused},
    };

    for (const Case& c : cases) {
        const std::string expected = c.expected == refused ? std::string(refused) : bx::test::quoted(c.expected);
        EXPECT_EQ(readCase(c), expected) << c.rule << " of " << (c.input ? c.input : "an absent key");
    }
}

// The rules of the payment, journal, party and settings replies, with the existing rules they
// reuse: ids and pages, counts, journal amounts and the party report's status.
TEST(ReportReaders, PaymentJournalPartyAndSettingsRules)
{
    const Reading id = reading<Int>(parsedInteger);
    const Reading count = reading<Int>(integer);
    const Reading journalAmount = reading<AnyValue>(numberOrNumberTextOrZero);
    const Reading partyStatus = reading<Int>(base10IntegerOrFlagBits);
    const Reading paymentStatus = reading<Int>(textFormInteger);

    const Case cases[] = {
        // Ids and pages: the text form as a whole number, and a whole-valued real.
        {"id", &id, "'7'", "7"},
        {"id", &id, "' 7 '", "7"},
        {"id", &id, "'0x1F'", "31"},
        {"id", &id, "'-3'", "-3"},
        {"id", &id, "12.0", "12"},
        {"id", &id, "'12.5'", "null"},
        {"id", &id, "'12.0'", "null"},
        {"id", &id, "'1,200'", "null"},
        {"id", &id, "''", "null"},
        {"id", &id, "'ab'", "null"},
        {"id", &id, "12.5", "null"},
        {"id", &id, "true", "null"},
        // A reply status keeps the text-form rule: 1.0 is no status.
        {"payment status", &paymentStatus, "1", "1"},
        {"payment status", &paymentStatus, "' 1 '", "1"},
        {"payment status", &paymentStatus, "1.0", "null"},
        // Counts: a JSON number only, cut toward zero; anything else fails the reply.
        {"count", &count, "15250.75", "15250"},
        {"count", &count, "-2.5", "-2"},
        {"count", &count, "12", "12"},
        {"count", &count, "'15'", refused},
        {"count", &count, "true", refused},
        {"count", &count, "1e30", refused},
        {"count", &count, absent, "null"},
        // Journal amounts: a whole number first, then a decimal, else 0.
        {"journal amount", &journalAmount, absent, "0"},
        {"journal amount", &journalAmount, "null", "0"},
        {"journal amount", &journalAmount, "''", "0"},
        {"journal amount", &journalAmount, "'1,500'", "0"},
        {"journal amount", &journalAmount, "'abc'", "0"},
        {"journal amount", &journalAmount, "true", "0"},
        {"journal amount", &journalAmount, "'1500'", "1500"},
        {"journal amount", &journalAmount, "'1500.50'", "1500.5"},
        {"journal amount", &journalAmount, "1500.0", "1500.0"},
        {"journal amount", &journalAmount, "-20", "-20"},
        // The party report's status: by kind, and a flag as 1 or 0.
        {"party status", &partyStatus, "true", "1"},
        {"party status", &partyStatus, "false", "0"},
        {"party status", &partyStatus, "'1'", "1"},
        {"party status", &partyStatus, "' 0 '", "0"},
        {"party status", &partyStatus, "1", "1"},
        {"party status", &partyStatus, "1.0", "null"},
        {"party status", &partyStatus, "'yes'", "null"},
        {"party status", &partyStatus, "{}", "null"},
        {"party status", &partyStatus, absent, "null"},
    };

    for (const Case& c : cases) {
        const std::string expected = c.expected == refused ? std::string(refused) : bx::test::quoted(c.expected);
        EXPECT_EQ(readCase(c), expected) << c.rule << " of " << (c.input ? c.input : "an absent key");
    }
}

} // namespace report_readers_test
