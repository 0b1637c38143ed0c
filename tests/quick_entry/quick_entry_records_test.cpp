// The quick entry records: how a reply row is read (the first line before the top level, the
// id rule, the account's name), what toJson writes back, and when the envelope fails.

#include "app/models/json/decode_error.h"
#include "app/models/json/decode_reply.h"
#include "app/widget/screen/account/models/quick_entry_entity.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace quick_entry_records {

using nlohmann::ordered_json;

// Puts reply rows through the real decoder and compares the fields that come out. rowOf wraps a
// row in an envelope with status 1, turns it into text and decodes that, so a row takes the same
// path as a server reply; it returns the first row of data and throws when the reply has none. The
// table of cases and the round trip both go through rowOf, the latter feeding toJson's output back
// in. The envelope test calls decodeReply itself, because it needs replies whose data is missing
// or malformed.
QuickEntryData rowOf(const ordered_json& row)
{
    const ordered_json reply = {{"status", 1}, {"data", ordered_json::array({row})}};
    const auto entity = bx::json::decodeReply<QuickEntryEntity>(QByteArray::fromStdString(reply.dump()));
    return entity.data.value().at(0);
}

// One reply row with the fields expected from it. An expectation left empty is checked as well:
// the decoded field must then have no value.
struct RowCase {
    const char* name;
    ordered_json row;
    std::optional<qint64> id;
    std::optional<QString> amount;
    std::optional<qint64> partyId;
    std::optional<QString> partyName;
    std::optional<QString> remark;
    std::optional<QString> accountName;
};

// The line is the first element of items_list. Each field falls back to the top level on its own,
// so one record can mix both sources. The account name comes from cash_bank_account_detail when
// that is an object with a name, otherwise from the username of cash_bank_account.
TEST(QuickEntryRecords, RowsReadTheLineFirstAndTheIdAndAccountNameByTheirRules)
{
    // The two parties differ in id and name, so a result shows which level it was read from.
    const ordered_json party = {{"id", 40}, {"username", "Top Party"}};
    const ordered_json lineParty = {{"id", 41}, {"username", "Line Party"}};
    // The id falls back only when quick_entry_id is absent or null: "15" is read as 15, but "abc"
    // gives no id even though id holds 9. An amount sent as the number 12.5 becomes the text
    // "12.5". With a null line amount and no top-level amount, total_amount supplies "250.00". In
    // the case with id 4 the party id 41 comes from the line, while the party record is the top
    // level's, since the line's is null.
    const std::vector<RowCase> cases{
        {"quick_entry_id text wins over id", {{"quick_entry_id", "15"}, {"id", 9}}, 15, {}, {}, {}, {}, {}},
        {"only id", {{"id", 9}}, 9, {}, {}, {}, {}, {}},
        {"null quick_entry_id falls back to id", {{"quick_entry_id", nullptr}, {"id", 9}}, 9, {}, {}, {}, {}, {}},
        {"a quick_entry_id that is no integer gives none", {{"quick_entry_id", "abc"}, {"id", 9}}, std::nullopt, {}, {}, {}, {}, {}},
        {"an empty items_list reads the top level",
         {{"id", 1}, {"items_list", ordered_json::array()}, {"amount", "80"}, {"remark", "top"}, {"party_user_id", 40}, {"party_user_detail", party}},
         1, QStringLiteral("80"), 40, QStringLiteral("Top Party"), QStringLiteral("top"), {}},
        {"no items_list reads the top level", {{"id", 2}, {"amount", 12.5}, {"remark", "top"}}, 2, QStringLiteral("12.5"), {}, {}, QStringLiteral("top"), {}},
        {"a null line amount falls to total_amount",
         {{"id", 3}, {"total_amount", "250.00"}, {"items_list", ordered_json::array({{{"amount", nullptr}, {"remark", "line"}}})}}, 3,
         QStringLiteral("250.00"), {}, {}, QStringLiteral("line"), {}},
        {"a null line party gives the top party while the line's party id wins",
         {{"id", 4},
          {"party_user_id", 40},
          {"party_user_detail", party},
          {"items_list", ordered_json::array({{{"party_user_id", "41"}, {"party_user_detail", nullptr}, {"amount", "5"}}})}},
         4, QStringLiteral("5"), 41, QStringLiteral("Top Party"), {}, {}},
        {"the line's party record wins",
         {{"id", 5}, {"party_user_detail", party}, {"items_list", ordered_json::array({{{"party_user_detail", lineParty}}})}}, 5, {}, {},
         QStringLiteral("Line Party"), {}, {}},
        {"the detail's name wins over the account's user name",
         {{"id", 6}, {"cash_bank_account_detail", {{"id", 3}, {"name", "Detail Name"}}}, {"cash_bank_account", {{"username", "Old Name"}}}}, 6, {}, {}, {}, {},
         QStringLiteral("Detail Name")},
        {"a text detail is ignored for the name",
         {{"id", 7}, {"cash_bank_account_detail", "Cash"}, {"cash_bank_account", {{"username", "Old Name"}}}}, 7, {}, {}, {}, {},
         QStringLiteral("Old Name")},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QuickEntryData d = rowOf(c.row);
        EXPECT_EQ(d.quickEntryId, c.id);
        EXPECT_EQ(d.amount, c.amount);
        EXPECT_EQ(d.partyUserId, c.partyId);
        // A missing party and a party without a user name both compare as no name.
        EXPECT_EQ(d.partyUserDetail ? d.partyUserDetail->username : std::nullopt, c.partyName);
        EXPECT_EQ(d.remark, c.remark);
        EXPECT_EQ(d.cashBankAccountName, c.accountName);
    }
    // The text does not make the decoding fail; the record is simply left empty.
    EXPECT_FALSE(rowOf({{"id", 7}, {"cash_bank_account_detail", "Cash"}}).cashBankAccountDetail) << "a text is no account record";
}

TEST(QuickEntryRecords, ToJsonWritesThirteenFlatKeysAndARoundTripLosesOnlyTheAccount)
{
    // The party, voucher, amount and remark fields stand only in the line, so finding them in the
    // written record shows that toJson lifts them to the top level.
    const ordered_json row = {{"quick_entry_id", 15},
                              {"cash_bank_account_id", 3},
                              {"cash_bank_account_detail", {{"id", 3}, {"name", "Cash"}}},
                              {"payment_receipt_type", "Receipt"},
                              {"created_at", "2026-03-08 10:00:00"},
                              {"time_ago", "1 hour ago"},
                              {"invoice_url", "https://x/a.pdf"},
                              {"invoice_download_url", "https://x/a.pdf?d=1"},
                              {"items_list",
                               ordered_json::array({{{"party_user_id", 12},
                                                     {"party_user_detail", {{"id", 12}, {"username", "Ravi"}}},
                                                     {"voucher_number", "QE-001"},
                                                     {"voucher_date", "2026-03-08"},
                                                     {"voucher_day", "Sunday"},
                                                     {"amount", "100.00"},
                                                     {"remark", "Rent"}}})}};
    const QuickEntryData first = rowOf(row);
    const ordered_json written = first.toJson();
    // ordered_json keeps insertion order, so this comparison fixes the order of the keys as well
    // as their names. The party record comes last and is the fourteenth key, after the thirteen
    // flat ones.
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"quick_entry_id", "cash_bank_account_id", "payment_receipt_type", "party_user_id", "voucher_number",
                                              "voucher_date", "voucher_day", "amount", "remark", "created_at", "time_ago", "invoice_url",
                                              "invoice_download_url", "party_user_detail"}));
    // The written form has no items_list, so this second reading relies on the fallback to the top
    // level.
    const QuickEntryData again = rowOf(written);
    // Equal output cannot reveal the lost account, because toJson writes neither its name nor its
    // record; the checks on cashBankAccountName and cashBankAccountDetail below cover that.
    EXPECT_EQ(again.toJson(), written);
    EXPECT_EQ(again.quickEntryId, 15);
    EXPECT_EQ(again.partyUserId, 12);
    EXPECT_EQ(again.voucherNumber, QStringLiteral("QE-001"));
    EXPECT_EQ(again.amount, QStringLiteral("100.00"));
    EXPECT_EQ(first.cashBankAccountName, QStringLiteral("Cash"));
    EXPECT_FALSE(again.cashBankAccountName) << "the account name is not written";
    EXPECT_FALSE(again.cashBankAccountDetail) << "nor the account record";

    // A default record still writes its flat keys, with null for the missing values, but leaves
    // out party_user_detail altogether: 13 keys against the 14 above.
    const ordered_json empty = QuickEntryData().toJson();
    EXPECT_EQ(empty.size(), 13u) << "every flat key, null when empty; no party without one";
    EXPECT_TRUE(empty["amount"].is_null());
}

TEST(QuickEntryRecords, TheEnvelopeReadsStatusByItsTextAndFailsOnADataThatIsNoList)
{
    const auto read = [](const char* json) { return bx::json::decodeReply<QuickEntryEntity>(QByteArray(json)); };
    // Numbers sent as text are accepted, so "1" and "2" are read as 1 and 2, whereas a boolean
    // status leaves the field empty without failing.
    EXPECT_EQ(read(R"({"status":"1","total_page":"2"})").status, 1);
    EXPECT_EQ(read(R"({"status":"1","total_page":"2"})").totalPage, 2);
    EXPECT_FALSE(read(R"({"status":true})").status);
    // value_or treats an absent list and an empty one alike, so the check asks only that a null
    // data gives no rows.
    EXPECT_TRUE(read(R"({"status":1,"data":null})").data.value_or(QList<QuickEntryData>()).isEmpty());
    // An object in place of the list throws, and so does a list holding something other than an
    // object: one bad element fails the whole reply instead of being skipped.
    EXPECT_THROW(read(R"({"status":1,"data":{}})"), bx::json::DecodeError);
    EXPECT_THROW(read(R"({"status":1,"data":[1]})"), bx::json::DecodeError);

    // Only status and message were read, yet all seven keys are written, in this order.
    const ordered_json written = read(R"({"status":1,"message":"ok"})").toJson();
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"status", "message", "total_page", "current_page", "total_count", "total_amount", "data"}));
    EXPECT_TRUE(written["data"].is_null());
}

} // namespace quick_entry_records
