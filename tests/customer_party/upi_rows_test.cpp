// A party's stored UPI ids read into rows, and the rows a selected party's bank form gets.

#include "tests/customer_party/customer_party_test_support.h"

#include "app/models/json/any_value.h"

using namespace customer_party_test;

// Runs one table of stored values through readUpiValue. The cases fix what counts as an id, when a
// row is primary, and which inputs give no rows at all instead of an empty one.
TEST(UpiValue, EveryStoredShapeGivesItsRows)
{
    struct Case {
        const char* name;
        ordered_json value;
        QList<UpiRow> rows;
    };
    // A string literal here becomes a JSON string, so readUpiValue has to parse the text itself;
    // only the ordered_json::parse case passes a real list. Ids come back trimmed (" b@y " gives
    // b@y), and 1, true and the text "true" all mean primary. When an id itself holds JSON text,
    // the inner entry decides: the outer is_primary true is dropped and c@z is not primary.
    const std::vector<Case> cases{
        {"json text of one primary map", R"([{"upi_id":"ravi@upi","is_primary":1}])", {{"ravi@upi", true}}},
        {"loose bracketed text", "[upi_id: ravi@upi, is_primary: true]", {{"ravi@upi", true}}},
        {"the json text with unquoted keys", "[{upi_id:a@ok,is_primary:1}]", {{"a@ok", true}}},
        {"loose text, two ids", "[upi_id: a@x, is_primary: 0}, {upi_id: b@y, is_primary: 1]", {{"a@x", false}, {"b@y", true}}},
        {"a list of maps", ordered_json::parse(R"([{"upi_id":"a@x","is_primary":false},{"upi_id":" b@y ","is_primary":"true"}])"),
         {{"a@x", false}, {"b@y", true}}},
        {"a map whose id is json text", ordered_json{{"upi_id", R"([{"upi_id":"c@z"}])"}, {"is_primary", true}}, {{"c@z", false}}},
        {"a map without an id", ordered_json{{"is_primary", true}}, {}},
        {"a plain id", "  ravi@upi ", {{"ravi@upi", false}}},
        {"brackets that match nothing", "[ravi@upi]", {{"[ravi@upi]", false}}},
        {"blank text", "   ", {}},
        {"null", nullptr, {}},
        {"a number", 42, {}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const QList<UpiRow> rows = readUpiValue(one.value);
        // Must stop here on a mismatch, because the loop below indexes both lists by the same i.
        ASSERT_EQ(rows.size(), one.rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].id, one.rows[i].id) << i;
            EXPECT_EQ(rows[i].primary, one.rows[i].primary) << i;
        }
    }
}

namespace {

// Without a upi value userBankDetail is left untouched, so the party has no bank record at all,
// not one with an empty id.
CustomerListData partyWithUpi(qint64 id, std::optional<ordered_json> upi)
{
    CustomerListData party{.id = id};
    if (upi) {
        UserBankDetail bank;
        bank.upiId = bx::json::AnyValue(*upi);
        bank.useForBank = 1;
        party.userBankDetail = bank;
    }
    return party;
}

} // namespace

TEST_F(CustomerPartyTest, ASelectedPartysUpiRowsReplaceTheFormsOnceTheCallHasFinished)
{
    auto* c = make();
    const std::shared_ptr<BankDetailFormState> form = c->bankForms.peek().at(0);
    // A copy, so it still holds the old rows when the form's list is replaced.
    const auto before = form->upiDetails.peek();
    ASSERT_EQ(before.size(), 1);

    // The second entry has no is_primary key and must therefore come out as not primary.
    c->onCustomerSelected(partyWithUpi(7, ordered_json(R"([{"upi_id":"ravi@upi","is_primary":1},{"upi_id":"shop@upi"}])")));
    // Queued: the call itself leaves the rows alone.
    EXPECT_EQ(form->upiDetails.peek(), before);
    ASSERT_TRUE(bx::test::waitUntil([&] { return form->upiDetails.peek() != before; }));
    const auto rows = form->upiDetails.peek();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->upiController->text(), "ravi@upi");
    EXPECT_TRUE(rows[0]->isPrimary.peek());
    EXPECT_TRUE(rows[0]->hasValue.peek());
    EXPECT_FALSE(rows[0]->hasError.peek());
    EXPECT_EQ(rows[1]->upiController->text(), "shop@upi");
    EXPECT_FALSE(rows[1]->isPrimary.peek());
    // Comes from useForBank in the party's bank record, set by partyWithUpi.
    EXPECT_EQ(c->useForBank.peek(), 1);

    // No UPI stored: one empty row, marked primary.
    c->onCustomerSelected(partyWithUpi(7, std::nullopt));
    // Looked up again through the selected index, since the second selection decides which form is
    // current.
    const std::shared_ptr<BankDetailFormState> same = c->bankForms.peek().at(c->selectedBankFormIndex.peek());
    ASSERT_TRUE(bx::test::waitUntil([&] { return same->upiDetails.peek().size() == 1; }));
    const auto empty = same->upiDetails.peek().at(0);
    EXPECT_TRUE(empty->upiController->text().isEmpty());
    EXPECT_TRUE(empty->isPrimary.peek());
    EXPECT_FALSE(empty->hasValue.peek());
}
