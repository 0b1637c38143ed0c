// The accounting switches kept per business, and a party saved with every key of the account
// form read back the same.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class AccountSettingRoadTest : public StandinFixture {};

TEST_F(AccountSettingRoadTest, TheThreeSwitchesAreKeptKeyByKey)
{
    const std::string token = signIn(kOwnerPhone);
    // Asks the server anew at each call, so the checks see what was stored and not what an update
    // replied.
    const auto setting = [&] { return post("account_setting_list", Json::object(), token).body["account_setting"]; };
    Json s = setting();
    EXPECT_EQ(s["is_gst"], "on") << "GST starts on";
    EXPECT_EQ(s["is_sub_gst"], 1);
    EXPECT_EQ(s["check_dd_number"], 0) << "the cheque fields start off";

    ASSERT_EQ(post("account_setting_update", {{"check_dd_number", 1}}, token).status(), 1);
    s = setting();
    EXPECT_EQ(s["check_dd_number"], 1);
    EXPECT_EQ(s["is_gst"], "on") << "a key not sent stays";

    ASSERT_EQ(post("account_setting_update", {{"is_gst", 0}, {"is_sub_gst", 0}}, token).status(), 1);
    s = setting();
    // The GST switch is sent as the number 0 and read back as the text off, while the sub GST
    // switch stays a number both ways.
    EXPECT_EQ(s["is_gst"], "off");
    EXPECT_EQ(s["is_sub_gst"], 0);
    EXPECT_EQ(s["check_dd_number"], 1);

    // A wrong value stores nothing, not even the keys beside it.
    EXPECT_EQ(post("account_setting_update", {{"is_gst", 1}, {"check_dd_number", 2}}, token).status(), 0);
    // The request held a valid 1 for is_gst beside the invalid 2. The value is still off from the
    // step before, so the valid key was not stored on its own.
    EXPECT_EQ(setting()["is_gst"], "off");
    EXPECT_EQ(post("account_setting_update", Json::object(), token).status(), 0);
    EXPECT_EQ(post("account_setting_update", {{"is_gst", 1}}).message(), "Not Authorized");

    // Another business keeps its own.
    const std::string other = signIn("9876500005");
    // The first business has this switch at 1 by now, so a 0 here shows the two are kept apart.
    EXPECT_EQ(post("account_setting_list", Json::object(), other).body["account_setting"]["check_dd_number"], 0);
}

TEST_F(AccountSettingRoadTest, APartyWithEveryFormKeyIsReadBackTheSameAndANamelessOneIsRefused)
{
    const std::string token = signIn(kOwnerPhone);
    // Amounts and ids travel as text, and upi_id is itself a JSON list written as text, which must
    // come back character for character.
    const Json body{{"name", "Omar"},
                    {"company_name", "Gulf Traders"},
                    {"country_code", "+971"},
                    {"mobile_number", "501234567"},
                    {"email", "omar@example.com"},
                    {"city", "Dubai"},
                    {"group_name_id", "13"},
                    {"registration_type_id", "2"},
                    {"opening_balance", "1250.50"},
                    {"credit_limit", "5000"},
                    {"credit_days", "30"},
                    {"ac_entry_type", "Cr"},
                    {"TDS", "Yes"},
                    {"tax_type", "Yes"},
                    {"bank_name", "Emirates NBD"},
                    {"ifsc_code", "EBIL0001"},
                    {"branch_name", "Deira"},
                    {"bank_account_number", "1012345678"},
                    {"upi_id", R"([{"upi_id":"omar@enbd","is_primary":true}])"},
                    {"use_for_bank", 1}};
    const Answer saved = post("account_party_add_update", body, token);
    ASSERT_EQ(saved.status(), 1) << saved.body.dump();
    const std::int64_t id = saved.body["data"]["id"].get<std::int64_t>();
    // Narrowed to the new id, so exactly one row may come back.
    const Answer listed = post("customer_list", {{"customer_id", std::to_string(id)}, {"page", 1}}, token);
    ASSERT_EQ(listed.body["data"].size(), 1u);
    const Json& row = listed.body["data"][0];
    // Three keys return under other names: country_code as countryCode, mobile_number as phoneno
    // and name as username.
    EXPECT_EQ(row["countryCode"], "+971");
    EXPECT_EQ(row["phoneno"], "501234567");
    EXPECT_EQ(row["username"], "Omar");
    // Compared as text: a server that turned the amount into a number would lose the last zero of
    // 1250.50.
    EXPECT_EQ(row["opening_balance"], "1250.50");
    EXPECT_EQ(row["credit_limit"], "5000");
    EXPECT_EQ(row["credit_days"], "30");
    EXPECT_EQ(row["ac_entry_type"], "Cr");
    EXPECT_EQ(row["TDS"], "Yes");
    // Sent as group id 13, listed by the group's name.
    EXPECT_EQ(row["group_name"], "Bank Accounts");
    // The bank keys were sent flat beside the others and come back gathered in one object.
    EXPECT_EQ(row["user_bank_detail"]["bank_name"], "Emirates NBD");
    EXPECT_EQ(row["user_bank_detail"]["ifsc_code"], "EBIL0001");
    EXPECT_EQ(row["user_bank_detail"]["branch_name"], "Deira");
    EXPECT_EQ(row["user_bank_detail"]["bank_account_number"], "1012345678");
    EXPECT_EQ(row["user_bank_detail"]["upi_id"], R"([{"upi_id":"omar@enbd","is_primary":true}])");
    EXPECT_EQ(row["user_bank_detail"]["use_for_bank"], 1);

    EXPECT_EQ(post("account_party_add_update", {{"group_name_id", "2"}, {"mobile_number", "9822000000"}}, token).status(), 0)
        << "no name, no party";
}

} // namespace
} // namespace bx::test
