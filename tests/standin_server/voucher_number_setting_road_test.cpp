// The voucher numbering rules as each business saves them: what the list gives back after a
// save, which saves are refused and store nothing, and another business's rules left alone.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class VoucherNumberSettingStandinTest : public StandinFixture {};

// Returns a copy of the first rule of that type, or null when there is none, which the is_object()
// check in the test catches.
Json ruleOf(const Json& list, const std::string& type)
{
    for (const Json& r : list["voucher_number_settings"])
        if (r["voucher_type"] == type)
            return r;
    return Json();
}

TEST_F(VoucherNumberSettingStandinTest, ASavedRuleIsListedAndABadOneIsRefusedWithNothingStored)
{
    const std::string token = signIn(kOwnerPhone);
    // Asks the server again at each call, so the checks see what is stored now and not an earlier
    // answer.
    const auto list = [&] { return post("voucher_number_setting_list", Json::object(), token).body; };
    Json sales = ruleOf(list(), "sales_invoice");
    ASSERT_TRUE(sales.is_object());
    EXPECT_EQ(sales["cheque_number"], "off") << "an empty part is off";
    EXPECT_EQ(ruleOf(list(), "journal_voucher")["show_document_number_date"], "disable");
    const std::string id = std::to_string(sales["id"].get<std::int64_t>());
    // A save that is accepted. The refused bodies below are copies of it with one field changed,
    // so a refusal can only come from that field.
    const Json save{{"voucher_number_setting_id", id}, {"prefix", "BIL/"},    {"start_number", "7"},        {"show_prefix", "on"},
                    {"show_year", "off"},              {"show_voucher_number", "on"}, {"show_document_number_date", "on"},
                    {"cheque_number", "off"},          {"cheque_date", "off"}};
    ASSERT_EQ(post("voucher_number_setting_update", save, token).status(), 1);
    sales = ruleOf(list(), "sales_invoice");
    EXPECT_EQ(sales["prefix"], "BIL/");
    EXPECT_EQ(sales["start_number"], 7);
    EXPECT_EQ(sales["show_year"], "off");
    EXPECT_EQ(sales["show_document_number_date"], "on");

    const std::string journal = std::to_string(ruleOf(list(), "journal_voucher")["id"].get<std::int64_t>());
    struct Case {
        const char* name;
        Json body;
    };
    const auto with = [&](const char* key, Json value) {
        Json b = save;
        b[key] = std::move(value);
        return b;
    };
    // Puts the same body on the journal rule, where show_document_number_date is "disable" but the
    // body says "on". The next one is the reverse: it sends "disable" for a part that is "off" in
    // the sales rule.
    Json unlock = with("voucher_number_setting_id", journal);
    Json lock = with("show_year", "disable");
    const Case cases[] = {
        {"an unknown rule", with("voucher_number_setting_id", "999")},
        {"a prefix of seven", with("prefix", "ABCDEFG")},
        {"a prefix in small letters", with("prefix", "bil")},
        {"start 0", with("start_number", "0")},
        {"a part neither on nor off", with("show_prefix", "yes")},
        {"a locked part switched", unlock},
        {"a part locked here", lock},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(post("voucher_number_setting_update", k.body, token).status(), 0);
    }
    // Compares the whole rule with the copy read after the good save, so a field stored from any
    // of the seven refused bodies would show.
    EXPECT_EQ(ruleOf(list(), "sales_invoice"), sales) << "nothing refused was stored";
    EXPECT_EQ(ruleOf(list(), "journal_voucher")["show_document_number_date"], "disable");
    EXPECT_EQ(post("voucher_number_setting_update", save).message(), "Not Authorized");

    // An empty prefix (no key) is a rule without one.
    Json bare = save;
    // The stored prefix is "BIL/" by now, so the empty one expected below shows that a missing key
    // clears the prefix and does not keep it.
    bare.erase("prefix");
    ASSERT_EQ(post("voucher_number_setting_update", bare, token).status(), 1);
    EXPECT_EQ(ruleOf(list(), "sales_invoice")["prefix"], "");

    // Another business keeps its own.
    const std::string other = signIn("9876500005");
    // The first business has changed its prefix twice by now; the other one still has "SAL".
    EXPECT_EQ(ruleOf(post("voucher_number_setting_list", Json::object(), other).body, "sales_invoice")["prefix"], "SAL");
}

} // namespace
} // namespace bx::test
