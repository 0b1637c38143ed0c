// The account party record: where each key is read, the bank map, the UPI text, the flag, the
// shown name, the 44 keys written back, and the country code kept through the customer record.

#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/user_bank_detail.h"
#include "app/models/json/decode_reply.h"
#include "app/widget/screen/account/models/account_customer_entity.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// Dumps the ordered JSON to text and decodes it, so every account in these tests comes through the
// same parse and key lookup as a reply, and a field can only be set by a key the record reads.
AccountCustomerData accountOf(const ordered_json& json)
{
    return bx::json::decodeReply<AccountCustomerData>(QByteArray::fromStdString(json.dump()));
}

QString text(const std::optional<QString>& value) { return value.value_or(QStringLiteral("<none>")); }

TEST(AccountCustomerRecord, NestedMapsAreReadFirstAndTheTopLevelWhenTheyHoldNothing)
{
    struct Case {
        const char* name;
        ordered_json in;
        const char* city;
        const char* bank;
    };
    // The fallback works key by key: with a null city inside profile_data, "Top" is read although
    // the map itself is there. For a bank list only the first element counts: with "x" first, "Top
    // Bank" is read and the "B" in the second element is passed over.
    const Case cases[] = {
        {"profile_data wins", {{"city", "Top"}, {"profile_data", {{"city", "Inner"}}}}, "Inner", "<none>"},
        {"a null inner city falls back", {{"city", "Top"}, {"profile_data", {{"city", nullptr}}}}, "Top", "<none>"},
        {"profile_data no map", {{"city", "Top"}, {"profile_data", "x"}}, "Top", "<none>"},
        {"two bank maps: the first",
         {{"bank_name", "Top Bank"}, {"user_bank_detail", ordered_json::array({{{"bank_name", "First"}}, {{"bank_name", "Second"}}})}},
         "<none>", "First"},
        {"an empty list", {{"bank_name", "Top Bank"}, {"user_bank_detail", ordered_json::array()}}, "<none>", "Top Bank"},
        {"a bank map", {{"bank_name", "Top Bank"}, {"user_bank_detail", {{"bank_name", "Map Bank"}}}}, "<none>", "Map Bank"},
        {"a first element no map", {{"bank_name", "Top Bank"}, {"user_bank_detail", ordered_json::array({"x", {{"bank_name", "B"}}})}}, "<none>",
         "Top Bank"},
    };
    for (const Case& c : cases) {
        const AccountCustomerData a = accountOf(c.in);
        EXPECT_EQ(text(a.city), QString::fromUtf8(c.city)) << c.name;
        EXPECT_EQ(text(a.bankName), QString::fromUtf8(c.bank)) << c.name;
    }
    // TDS inside profile_data, tds at the top; numbers as text; integers cut; a wrong kind empty.
    const AccountCustomerData a = accountOf({{"tds", "No"},
                                             {"profile_data", {{"TDS", "Yes"}, {"opening_balance", 1250.5}, {"group_name_id", 13.0}}},
                                             {"customer_grade_id", "gold"},
                                             {"registration_type_id", "2"},
                                             {"id", 12.9}});
    // The upper-case TDS of the inner map beats the lower-case tds at the top; the last check of
    // this test reads "No" from tds when there is no inner map.
    EXPECT_EQ(text(a.tds), "Yes");
    EXPECT_EQ(text(a.openingBalance), "1250.5");
    EXPECT_EQ(a.groupNameId, 13);
    // "gold" is text that holds no number, so the id stays empty rather than becoming 0, while the
    // text "2" below is read as 2.
    EXPECT_EQ(a.customerGradeId, std::nullopt);
    EXPECT_EQ(a.registrationTypeId, 2);
    // 12.9 gives 12, not 13: the fraction is dropped, not rounded.
    EXPECT_EQ(a.id, 12);
    EXPECT_EQ(text(accountOf({{"tds", "No"}}).tds), "No");
}

TEST(AccountCustomerRecord, UpiFlagPhoneAndShownName)
{
    // A list of UPI rows becomes its JSON text, which the bank record reads back as a list.
    const AccountCustomerData listed = accountOf({{"user_bank_detail", {{"upi_id", ordered_json::array({"ravi@okaxis"})}}}});
    // The field is a single optional string, so a list can only be held as its compact JSON text.
    // The comparison is exact, brackets and quotes included.
    EXPECT_EQ(text(listed.upiId), R"(["ravi@okaxis"])");
    // The list travels here as a JSON string that itself holds JSON, so the bank record has to
    // parse the text once more to get the list back. Without that step the check below would see a
    // plain string.
    const UserBankDetail back = bx::json::decodeReply<UserBankDetail>(QByteArray::fromStdString(ordered_json{{"upi_id", listed.upiId->toStdString()}}.dump()));
    EXPECT_EQ(back.upiId.json(), ordered_json::parse(R"(["ravi@okaxis"])"));
    const AccountCustomerData plain = accountOf({{"upi_id", "ravi@okaxis"}});
    EXPECT_EQ(text(plain.upiId), "ravi@okaxis");
    const UserBankDetail plainBack = bx::json::decodeReply<UserBankDetail>(std::string_view(R"({"upi_id":"ravi@okaxis"})"));
    // Text that is not JSON must come through as the same string, so parsing the text may not fail
    // the decode or empty the field.
    EXPECT_EQ(plainBack.upiId.json(), ordered_json("ravi@okaxis"));
    // A map is kept whole as text too; the upi_id inside it is not pulled out.
    EXPECT_EQ(text(accountOf({{"upi_id", {{"upi_id", "a@b"}}}}).upiId), R"({"upi_id":"a@b"})");

    struct Flag {
        ordered_json value;
        bool deletable;
    };
    // The number 1 counts but the text "1" does not, and "true" counts only in lower case. A
    // looser reading of the flag would turn the "1" and "TRUE" cases into deletable accounts.
    for (const Flag& f : {Flag{"1", false}, Flag{1, true}, Flag{"true", true}, Flag{true, true}, Flag{"TRUE", false}, Flag{0, false}, Flag{nullptr, false}})
        EXPECT_EQ(accountOf({{"is_deletable", f.value}}).isDeletable, f.deletable) << f.value.dump();
    EXPECT_EQ(accountOf(ordered_json::object()).isDeletable, false) << "never empty";

    // mobile and name are accepted on reading only. Writing uses phoneno and username, so a record
    // that is read and written again changes its key names.
    const AccountCustomerData phone = accountOf({{"mobile", "9876543210"}, {"name", "Ravi"}});
    EXPECT_EQ(text(phone.phoneno), "9876543210");
    EXPECT_EQ(phone.toJson()["phoneno"], "9876543210");
    EXPECT_EQ(phone.toJson()["username"], "Ravi");
    EXPECT_FALSE(phone.toJson().contains("mobile"));

    struct Name {
        ordered_json in;
        const char* shown;
    };
    // "Unnamed Customer" counts as no name, as does an empty company name. The search goes from
    // company to username to bank name and then to the id: the last case has id 3 but shows "HDFC
    // Bank", and without an id the text is "Unnamed Account".
    const Name names[] = {
        {{{"company_name", "Unnamed Customer"}, {"id", 12}}, "Account 12"},
        {{{"company_name", "Unnamed Customer"}}, "Unnamed Account"},
        {{{"company_name", "Patil Traders"}, {"username", "Suresh"}}, "Patil Traders"},
        {{{"company_name", ""}, {"username", "Suresh"}}, "Suresh"},
        {{{"username", "Unnamed Customer"}, {"bank_name", "HDFC Bank"}, {"id", 3}}, "HDFC Bank"},
    };
    for (const Name& n : names)
        EXPECT_EQ(accountOf(n.in).displayName(), QString::fromUtf8(n.shown)) << n.in.dump();
}

TEST(AccountCustomerRecord, WritesItsFortyFourKeysInOrderWithTheBankMapLast)
{
    // Only four keys are given, so the rest of the output shows how empty fields are written. The
    // code comes in as countryCode and goes out as country_code.
    const AccountCustomerData a = accountOf({{"id", 7}, {"countryCode", "+971"}, {"bank_name", "HDFC Bank"}, {"use_for_bank", "1"}});
    const ordered_json out = a.toJson();
    // ordered_json keeps the order in which keys were inserted, so comparing this list catches a
    // moved key as well as a missing or added one.
    std::vector<std::string> keys;
    for (auto it = out.begin(); it != out.end(); ++it)
        keys.push_back(it.key());
    // These are 44 flat keys followed by user_bank_detail as the 45th. A field added to toJson has
    // to be added here at the same position.
    const std::vector<std::string> expected{
        "id", "country_code", "phoneno", "email", "username", "company_name", "address", "location", "city", "state", "country",
        "latitude", "longitude", "anniversary_date", "birthday_date", "customer_grade_id", "customer_grade_name", "pin_code",
        "business_countrycode", "business_phoneno", "business_countrycode2", "business_phoneno2", "business_countrycode3",
        "business_phoneno3", "group_name_id", "group_name", "tds", "registration_type_id", "registration_type_name", "opening_balance",
        "credit_limit", "credit_days", "ac_entry_type", "bank_name", "ifsc_code", "branch_name", "bank_account_number", "pan_number",
        "aadhar_number", "gst_number", "add_by", "is_deletable", "upi_id", "use_for_bank", "user_bank_detail"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(out["country_code"], "+971");
    EXPECT_TRUE(out["email"].is_null()) << "empty fields as null";
    EXPECT_EQ(out["bank_name"], "HDFC Bank");
    // The bank fields are written twice, flat and inside this map. use_for_bank came in as the
    // text "1" and leaves as the number 1, and the fields without a value stay in the map as null.
    EXPECT_EQ(out["user_bank_detail"].dump(),
              R"({"bank_name":"HDFC Bank","ifsc_code":null,"branch_name":null,"bank_account_number":null,"upi_id":null,"use_for_bank":1})");
}

TEST(AccountCustomerRecord, TheCountryCodeSurvivesTheTripThroughTheCustomerRecord)
{
    // Listed with countryCode; the account form reads it back from the account's country_code.
    const CustomerListData listed = bx::json::decodeReply<CustomerListData>(std::string_view(R"({"id":9010,"phoneno":"501234567","countryCode":"+971"})"));
    // The customer record writes countryCode, so the account record has to accept that spelling
    // for the code to arrive here.
    const AccountCustomerData account = accountOf(listed.toJson());
    EXPECT_EQ(text(account.countryCode), "+971");
    // On the way back the account writes country_code, so the customer record must accept that
    // spelling as well. If either side read just its own key, "+971" would be lost on one of the
    // two legs.
    const CustomerListData again = bx::json::decodeReply<CustomerListData>(QByteArray::fromStdString(account.toJson().dump()));
    EXPECT_EQ(text(again.countryCode), "+971");
    EXPECT_EQ(again.toJson()["countryCode"], "+971") << "written under countryCode";
    EXPECT_FALSE(again.toJson().contains("country_code"));
    // Both spellings: countryCode first.
    EXPECT_EQ(text(bx::json::decodeReply<CustomerListData>(std::string_view(R"({"country_code":"+1","countryCode":"+44"})")).countryCode), "+44");
}

} // namespace
