// The field table reads an object in one walk; a repeated key or a refused value sends it
// through the exact reading. These cases would tell the two apart if they ever disagreed.

#include "app/models/json/decode_reply.h"
#include "app/models/json/record_schema.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

// Small replies are decoded through two field tables, and the tests look at one resulting field or
// at the message of the refusal. The outcome has to follow from the table and from the last value
// of a repeated key, not from the order in which the keys arrive. OrderTestReply holds a list of
// OrderTestItem, so refusals deep inside a list are covered as well.
struct OrderTestItem {
    std::optional<qint64> id;

    static OrderTestItem fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Each field has a different reader, so repeated, missing and refused values are tried against
// several rules. The order that matters for refusals is that of the table below, not that of these
// members.
struct OrderTestReply {
    std::optional<qint64> status;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<bool> active;
    std::optional<qint64> count;
    std::optional<QList<OrderTestItem>> items;

    static OrderTestReply fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// strictInteger is told apart from the integer reader of status by its message: "expected a whole
// number" here, "expected a number" there.
BX_RECORD(OrderTestItem,
    field("id", &Self::id, strictInteger))

BX_RECORD(OrderTestReply,
    field("status", &Self::status, integer),
    field("name", &Self::name, strictText),
    field("phone", &Self::phone, text).readFrom("phone", "mobile"),
    field("active", &Self::active, activeFlag),
    field("count", &Self::count, defaultIfMissing(integer, 7)),
    field("items", &Self::items, nestedList))

namespace {

using bx::test::decodedField;

TEST(RecordSchemaOrder, RepeatedKeysTakeTheLastValueWhateverTheFirstWas)
{
    // These pick the field to compare, so a row checks one value and leaves the rest of the reply
    // alone.
    const auto status = [](const OrderTestReply& r) { return r.status; };
    const auto name = [](const OrderTestReply& r) { return r.name; };
    const auto items = [](const OrderTestReply& r) { return r.items; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // The decoding happens while this array is built; the loop only compares texts. A refused
    // first value does no harm once a later one replaces it ('1' then 2 gives 2), but a refused
    // last value fails the reply even after a good one.
    const Row rows[] = {
        {"refused, then fine", decodedField<OrderTestReply>("{'status':'1','status':2}", status), "2"},
        {"fine, then refused", decodedField<OrderTestReply>("{'status':2,'status':'1'}", status), "refused"},
        {"set, then null", decodedField<OrderTestReply>("{'name':'a','status':1,'name':null}", name), "null"},
        {"null, then set", decodedField<OrderTestReply>("{'name':null,'name':'b'}", name), R"("b")"},
        {"list, then list", decodedField<OrderTestReply>("{'items':[{'id':1}],'items':[{'id':2},{'id':3}]}", items), R"([{"id":2},{"id":3}])"},
        {"bad list, then null", decodedField<OrderTestReply>("{'items':[7],'items':null}", items), "null"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
}

TEST(RecordSchemaOrder, FieldsWhoseKeysDidNotComeGetTheirMissingReading)
{
    const OrderTestReply empty = bx::test::decodeQuoted<OrderTestReply>("{}");
    EXPECT_EQ(empty.active, false); // the flag reads false for a missing key
    EXPECT_EQ(empty.count, 7);
    EXPECT_FALSE(empty.phone);
    // A null count is treated like a missing one and becomes 7, and the number 98 under the
    // fallback key is read as the text "98".
    const OrderTestReply some = bx::test::decodeQuoted<OrderTestReply>("{'mobile':98,'count':null,'active':'yes'}");
    EXPECT_EQ(some.phone, QStringLiteral("98"));
    EXPECT_EQ(some.count, 7);
    EXPECT_EQ(some.active, true);
    // The order given to readFrom decides, not the order in the reply: phone wins although mobile
    // comes first.
    EXPECT_EQ(bx::test::decodeQuoted<OrderTestReply>("{'mobile':'b','phone':'a'}").phone, QStringLiteral("a"));
    // Both values of the repeated phone are null, so the lookup still goes on to mobile.
    EXPECT_EQ(bx::test::decodeQuoted<OrderTestReply>("{'phone':null,'mobile':'b','phone':null}").phone, QStringLiteral("b"));
}

TEST(RecordSchemaOrder, TheRefusalReportedIsTheFirstInTableOrder)
{
    struct Row {
        const char* reply;
        const char* message;
    };
    // In the first row all three values are bad and status comes last in the reply, yet it is
    // reported because it is first in the table. In the third, status is fine and the path counts
    // list items from 0, so the second item is items[1].
    const Row rows[] = {
        {"{'items':[7],'name':5,'status':'1'}", "status: expected a number, got text"},
        {"{'items':[{'id':1.5}],'name':5}", "name: expected text, got a whole number"},
        {"{'items':[{'id':1},{'id':'2'}],'status':1}", "items[1].id: expected a whole number, got text"},
        {"{'name':'a','name':5,'status':1}", "name: expected text, got a whole number"},
    };
    for (const Row& row : rows) {
        try {
            bx::test::decodeQuoted<OrderTestReply>(row.reply);
            // Reached only if nothing was thrown. It records a failure without leaving the test,
            // so the remaining rows still run.
            ADD_FAILURE() << "decoded " << row.reply;
        } catch (const bx::json::DecodeError& error) {
            EXPECT_STREQ(error.what(), row.message) << row.reply;
        }
    }
}

} // namespace
