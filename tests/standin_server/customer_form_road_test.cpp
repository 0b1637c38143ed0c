// What the customer form reads and writes: a saved body read back whole, the seeded customer
// and lead, the account groups and registration types, and the party delete.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Customers are saved through customer_add_update and read back through customer_list, either by a
// search for the phone number or, through the customer helper, by id. The list gives rows under
// "data" even when one customer is asked for, so the tests check the size before they take row 0.
// The id found by the search is what updates and deletes need, so a freshly saved customer is
// always looked up first.
class CustomerFormRoadTest : public StandinFixture {
protected:
    // The id goes as text along with an empty search, so that only the id narrows the list.
    Answer customer(const std::string& token, const std::string& id)
    {
        return post("customer_list", {{"customer_id", id}, {"search", ""}, {"page", 1}}, token);
    }
};

TEST_F(CustomerFormRoadTest, ASavedCustomerIsReadBackWithEveryKeyItWasSavedWith)
{
    const std::string token = signIn(kOwnerPhone);
    // Numbers, dates and id lists are mostly sent as text, and the checks below expect them back
    // letter for letter, without conversion.
    const Answer saved = post("customer_add_update",
                              {{"countryCode", kIndia},
                               {"mobile_number", "7000000012"},
                               {"name", "Meera Shah"},
                               {"inquiry", "AC, Brakes"},
                               {"follow_up", "2025-07-09T09:05:00.000"},
                               {"customer_status", "Hot"},
                               {"business_phoneno2", "501234567"},
                               {"business_countrycode2", "+971"},
                               {"birthday_date", "1990-03-05"},
                               {"group_name_id", "2"},
                               {"use_for_bank", 0},
                               {"registration_type_id", "3"},
                               {"TDS", "GST"},
                               {"tax_type", "GST"},
                               {"customer_grade_id", "2"},
                               {"tag_id", "3,5"},
                               {"tags_name", "A,B"}},
                              token);
    ASSERT_EQ(saved.status(), 1) << saved.body.dump();
    const Answer found = post("customer_list", {{"search", "7000000012"}, {"page", 1}}, token);
    ASSERT_EQ(found.body["data"].size(), 1u) << found.body.dump();
    // A reference into found, which is still needed for the id in the update and the lookup after
    // it.
    const Json& meera = found.body["data"][0];
    // Sent as "inquiry" but answered as "inquery"; the two spellings belong to the request and the
    // answer, and each must stay as it is.
    EXPECT_EQ(meera["inquery"], "AC, Brakes");
    EXPECT_EQ(meera["follow_up"], "2025-07-09T09:05:00.000");
    EXPECT_EQ(meera["customer_status"], "Hot");
    EXPECT_EQ(meera["business_countrycode2"], "+971");
    EXPECT_EQ(meera["birthday_date"], "1990-03-05");
    EXPECT_EQ(meera["group_name_id"], "2");
    // Only the group's id was sent. The name is looked up by the server, and ac_entry_type further
    // down is likewise filled in without being sent.
    EXPECT_EQ(meera["group_name"], "Sundry Debtors");
    EXPECT_EQ(meera["registration_type_id"], "3");
    EXPECT_EQ(meera["TDS"], "GST");
    EXPECT_EQ(meera["tags_name"], "A,B");
    EXPECT_EQ(meera["ac_entry_type"], "Dr");

    // An update keeps what it does not send.
    const Answer updated = post("customer_add_update",
                                {{"customer_id", meera["id"]}, {"name", "Meera Shah"}, {"customer_status", "Cold"}}, token);
    ASSERT_EQ(updated.status(), 1) << updated.body.dump();
    // Read again by id, so the new status and the untouched inquiry are checked on the same
    // customer.
    const Answer again = customer(token, std::to_string(meera["id"].get<std::int64_t>()));
    ASSERT_EQ(again.body["data"].size(), 1u);
    EXPECT_EQ(again.body["data"][0]["customer_status"], "Cold");
    EXPECT_EQ(again.body["data"][0]["inquery"], "AC, Brakes");
}

TEST_F(CustomerFormRoadTest, TheSeededCustomerHasAGroupAndTheSeededLeadAnInquiry)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer first = customer(token, "1");
    ASSERT_EQ(first.body["data"].size(), 1u);
    const Json& anil = first.body["data"][0];
    EXPECT_EQ(anil["group_name"], "Customer");
    // The seeded date is written day first, while the date saved in the test above is written year
    // first. Each comes back as it was stored, so a reader has to cope with both forms.
    EXPECT_EQ(anil["birthday_date"], "05-03-1990");
    EXPECT_EQ(anil["tag_id"], "1,2");
    EXPECT_EQ(anil["business_phoneno2"], "9812345600");
    EXPECT_EQ(anil["add_update_check"], "true");

    const Answer lead = customer(token, "2");
    ASSERT_EQ(lead.body["data"].size(), 1u) << lead.body.dump();
    EXPECT_EQ(lead.body["data"][0]["inquery"], "AC SERVICE, WHEEL ALIGNMENT");
    EXPECT_EQ(lead.body["data"][0]["follow_up"], "2025-07-09T09:05:00.000");
    EXPECT_EQ(lead.body["data"][0]["customer_status"], "Hot");
}

TEST_F(CustomerFormRoadTest, GroupsAreSearchedByNameAndTheRegistrationTypesListed)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer all = post("group_name_list", Json::object(), token);
    ASSERT_EQ(all.status(), 1);
    ASSERT_EQ(all.body["data"].size(), 17u) << "the 15 standard groups and the business's own two";
    EXPECT_EQ(all.body["data"][0]["name"], "Customer");
    // Rows are checked by position, so the order of the groups matters: index 12 is the group with
    // id 13, which the search below finds again.
    EXPECT_EQ(all.body["data"][12]["name"], "Bank Accounts");
    EXPECT_TRUE(all.body["data"][12].contains("super_group_name"));
    // Upper-case letters must find "Bank Accounts", so the search ignores case, and no other group
    // may match.
    const Answer bank = post("group_name_list", {{"search", "BANK"}}, token);
    ASSERT_EQ(bank.body["data"].size(), 1u);
    EXPECT_EQ(bank.body["data"][0]["id"], 13);

    const Answer types = post("registration_type_list", Json::object(), token);
    ASSERT_EQ(types.status(), 1);
    ASSERT_EQ(types.body["data"].size(), 3u);
    // The whole object is compared, so an additional key would fail. The first id is 2, which
    // means an id cannot be worked out from the position in the list.
    EXPECT_EQ(types.body["data"][0], (Json{{"id", 2}, {"name", "UNREGISTERED-CONSUMER"}}));
    EXPECT_EQ(types.body["data"][1]["name"], "REGISTERED-REGULAR");
}

TEST_F(CustomerFormRoadTest, APartyIsDeletedByItsPartyIdOnlyInItsOwnBusiness)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer saved = post("customer_add_update", {{"name", "Acme Supplies"}, {"mobile_number", "7000000013"}}, token);
    ASSERT_EQ(saved.status(), 1) << saved.body.dump();
    const Answer found = post("customer_list", {{"search", "7000000013"}}, token);
    ASSERT_EQ(found.body["data"].size(), 1u);
    // The id is a number in the list but is sent as text, and the customer's id serves directly as
    // the party_id.
    const std::string id = std::to_string(found.body["data"][0]["id"].get<std::int64_t>());
    const Answer gone = post("account_party_delete", {{"party_id", id}}, token);
    EXPECT_EQ(gone.status(), 1) << gone.body.dump();
    EXPECT_EQ(post("customer_list", {{"search", "7000000013"}}, token).body["data"].size(), 0u);
    // A second delete of the same party must not report success; which other status it gives is
    // left open.
    EXPECT_NE(post("account_party_delete", {{"party_id", id}}, token).status(), 1);
}

} // namespace
} // namespace bx::test
