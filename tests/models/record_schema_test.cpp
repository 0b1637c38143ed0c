// What a field table does around its readers: key order on the way back, fallback keys,
// keys read but not written, blank-free lookups, all-or-nothing reading with the key path, and
// the entry point from a reply body.

#include "app/models/json/decode_reply.h"
#include "app/models/json/record_schema.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

// Replies written with single quotes are turned into JSON, decoded through the tables below, and
// then checked field by field, by their written form or by the error they raise. SchemaTestReply
// carries the main cases, with SchemaTestLine nested in it both alone and in a list. The two other
// records each serve one test: key lookup without blanks, and a table that must be rejected.
struct SchemaTestLine {
    std::optional<qint64> id;
    std::optional<double> amount;

    static SchemaTestLine fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SchemaTestReply {
    std::optional<qint64> status;
    std::optional<QString> token;
    std::optional<QString> note;
    bx::json::AnyValue hidden;
    std::optional<qint64> count;
    std::optional<SchemaTestLine> line;
    std::optional<QList<SchemaTestLine>> lines;

    static SchemaTestReply fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Has no toJson because its table is read-only; only the way in is tested.
struct SchemaTestBlankFree {
    std::optional<QString> statusType;
    std::optional<qint64> order;

    static SchemaTestBlankFree fromJson(const simdjson::dom::element& json);
};

// The table below binds both members to the key "a", which would make the written object
// ambiguous.
struct SchemaTestTwice {
    std::optional<qint64> a;
    std::optional<qint64> b;

    static SchemaTestTwice fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The table order, id before amount, is also the order of writing, whatever order the reply used.
BX_RECORD(SchemaTestLine,
    field("id", &Self::id, integer),
    field("amount", &Self::amount, decimal))

BX_RECORD(SchemaTestReply,
    field("status", &Self::status, integer),
    field("token", &Self::token, text).readFrom("token", "legacy_token"),
    field("note", &Self::note, text).writtenWhenSet(),
    field("hidden", &Self::hidden, any).notWritten(),
    check("checked_at", strictText),
    field("count", &Self::count, defaultIfMissing(integer, 0)),
    field("line", &Self::line, nested),
    field("lines", &Self::lines, nestedList))

BX_READ_ONLY_RECORD(SchemaTestBlankFree,
    keysWithoutBlanks,
    field("status_type", &Self::statusType, text),
    field("order", &Self::order, integer))

BX_RECORD(SchemaTestTwice,
    field("a", &Self::a, integer),
    field("a", &Self::b, integer))

namespace {

using bx::json::DecodeError;
using bx::json::decodeReply;
using bx::test::keysOf;
using bx::test::quoted;

// Takes the single-quoted form, so a text holding an apostrophe can't be tested through it.
SchemaTestReply decode(std::string_view text) { return decodeReply<SchemaTestReply>(quoted(text)); }

TEST(RecordSchema, WritesItsOwnKeysInTableOrderWithNullsForEmptyFields)
{
    // The keys come in an order unlike the table's, amount stands before id, and one key is
    // unknown. An output that merely copied the input would therefore not match. The status 1.0 is
    // read as the whole number 1.
    const SchemaTestReply reply = decode(
        "{'lines':[{'amount':2.5,'id':1}],'unknown':true,'legacy_token':'t1','status':1.0,'hidden':[1]}");

    EXPECT_EQ(reply.status, 1);
    EXPECT_EQ(reply.token, QStringLiteral("t1"));
    EXPECT_FALSE(reply.note);
    EXPECT_EQ(reply.hidden.json().dump(), "[1]");
    EXPECT_EQ(reply.count, 0);
    EXPECT_FALSE(reply.line);
    // ASSERT stops the test here, because the next lines reach into the list and must not run on
    // an empty optional or an empty list.
    ASSERT_TRUE(reply.lines);
    ASSERT_EQ(reply.lines->size(), 1);
    EXPECT_EQ(reply.lines->at(0).amount, 2.5);

    // The token is written under its own key, the note only when set, hidden never.
    EXPECT_EQ(reply.toString().toStdString(),
              quoted("{'status':1,'token':'t1','count':0,'line':null,'lines':[{'id':1,'amount':2.5}]}"));

    // A copy, since reply is const; only the note differs from the output checked above.
    SchemaTestReply withNote = reply;
    withNote.note = QStringLiteral("n");
    // The note appears at its table position between token and count, not at the end. hidden stays
    // out although it holds [1].
    EXPECT_EQ(keysOf(withNote.toJson()),
              QStringList({"status", "token", "note", "count", "line", "lines"}));
}

TEST(RecordSchema, FallbackKeysTakeTheFirstPresentNonNullValue)
{
    EXPECT_EQ(decode("{'token':'a','legacy_token':'b'}").token, QStringLiteral("a"));
    // A null under the first key counts as not there, so the older key is still asked.
    EXPECT_EQ(decode("{'token':null,'legacy_token':'b'}").token, QStringLiteral("b"));
    EXPECT_FALSE(decode("{'token':null}").token);
    // A repeated key: the last one counts, as in a decoded map.
    EXPECT_EQ(decode("{'status':1,'status':2}").status, 2);
}

TEST(RecordSchema, ARefusedValueAnywhereFailsTheWholeReplyWithItsPath)
{
    struct Row {
        const char* reply;
        const char* message;
    };
    // checked_at has no member in the record: check() only validates the value, and a wrong kind
    // still fails the whole reply. Paths join keys with dots and count list items from 0, as in
    // lines[1].amount for the second line.
    const Row rows[] = {
        {"{'status':'1'}", "status: expected a number, got text"},
        {"{'legacy_token':[]}", ""}, // text takes any value: no failure
        {"{'checked_at':5}", "checked_at: expected text, got a whole number"},
        {"{'line':[]}", "line: expected an object, got a list"},
        {"{'lines':[{'id':1},{'id':2,'amount':'2.5'}]}", "lines[1].amount: expected a number, got text"},
        {"{'lines':[{'id':1},7]}", "lines[1]: expected an object, got a whole number"},
    };
    for (const Row& row : rows) {
        // An empty message marks a reply that has to decode.
        if (!*row.message) {
            EXPECT_NO_THROW(decode(row.reply)) << row.reply;
            continue;
        }
        try {
            decode(row.reply);
            ADD_FAILURE() << "decoded " << row.reply;
        } catch (const DecodeError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST(RecordSchema, DecodeReplyRefusesBodiesThatAreNoJsonObject)
{
    // Among these are a list holding a good object, an object cut off before its brace, and a byte
    // that is not valid UTF-8.
    const char* bodies[] = {"", "not json", "[{'status':1}]", "1", "{'status':1", "\xff"};
    for (const char* body : bodies)
        EXPECT_THROW(decode(body), DecodeError) << body;
    try {
        decode("[]");
        ADD_FAILURE();
    } catch (const DecodeError& error) {
        EXPECT_STREQ(error.what(), "reply is not a JSON object");
    }
    // A QByteArray body, as the request helper hands it over.
    EXPECT_EQ(decodeReply<SchemaTestReply>(QByteArray(R"({"status":1})")).status, 1);
}

TEST(RecordSchema, BlankFreeKeysRemoveEveryBlankAndTheLaterKeyWins)
{
    const auto read = [](std::string_view text) { return decodeReply<SchemaTestBlankFree>(quoted(text)); };
    // The first key loses a blank at its end and the second one in its middle, so the rule is more
    // than trimming.
    EXPECT_EQ(read("{'status_type ':'all','or der':1}").statusType, QStringLiteral("all"));
    EXPECT_EQ(read("{'or der':1}").order, 1);
    // Both keys become "order" once their blanks are gone and then count as a repeated key, so the
    // later value 2 is kept.
    EXPECT_EQ(read("{'order':1,' order ':2}").order, 2);
    // Blanks are removed, not turned into underscores.
    EXPECT_FALSE(read("{'status type':'all'}").statusType);
}

TEST(RecordSchema, ATableThatWritesAKeyTwiceIsRejected)
{
    // The reply is an empty object, so no value can be at fault; the error comes from the table
    // itself and is a std::logic_error.
    EXPECT_THROW(decodeReply<SchemaTestTwice>(std::string_view("{}")), std::logic_error);
}

} // namespace
