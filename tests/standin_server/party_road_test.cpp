// What the accounting screens read and write of the ledger's parties: the lists by type, the
// bank accounts with their UPI ids, a party saved and read back, the bank names, the delete.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Reads the ledger's parties through customer_list, where type picks the subset, and writes them
// through account_party_add_update, which creates a party without a customer_id and updates one
// with it. The names helper reduces an answer to its usernames in row order, so lists are compared
// whole, order included. Other checks pick rows by position and so rest on the seeded order; the
// save test deletes the party it added before it counts the banks again.
class PartyRoadTest : public StandinFixture {
protected:
    // A username that is null or not text makes get throw, so a malformed row fails the test
    // instead of being skipped.
    std::vector<std::string> names(const Answer& answer)
    {
        std::vector<std::string> out;
        for (const Json& row : answer.body["data"])
            out.push_back(row["username"].get<std::string>());
        return out;
    }
};

TEST_F(PartyRoadTest, EachTypeListsItsSeededParties)
{
    const std::string token = signIn(kOwnerPhone);
    struct Case {
        const char* type;
        std::vector<std::string> names;
    };
    // The types overlap. The two names under cash and the two under bank_list make up the four of
    // cash_bank, with discount counted as cash but listed last; account_customer holds those four,
    // the expense account and the remaining parties, nine in all.
    for (const Case& one : {Case{"cash_bank", {"Cash", "Bank", "SBI Current A/c", "discount"}}, Case{"cash", {"Cash", "discount"}},
                            Case{"bank_list", {"Bank", "SBI Current A/c"}}, Case{"expenses_account", {"Shop Rent"}},
                            Case{"account_customer", {"Ravi Shinde", "Cash", "Bank", "SBI Current A/c", "Shop Rent", "Suresh Patil", "Sai Spares Suppliers", "discount",
                                                  "Ganesh Kulkarni"}}}) {
        // The cases share the same assertions, so the type is added to the trace to tell which one
        // failed.
        SCOPED_TRACE(one.type);
        const Answer answer = post("customer_list", {{"type", one.type}, {"page", 1}}, token);
        ASSERT_EQ(answer.status(), 1) << answer.body.dump();
        EXPECT_EQ(names(answer), one.names);
    }
    // The search narrows the type's list, ignores case and matches inside the name: patil leaves
    // one of the nine.
    const Answer searched = post("customer_list", {{"type", "account_customer"}, {"search", "patil"}, {"page", 1}}, token);
    EXPECT_EQ(names(searched), std::vector<std::string>{"Suresh Patil"});

    // The bank accounts: one used for bank, with UPI ids in each stored form.
    const Answer banks = post("customer_list", {{"type", "bank_list"}, {"search", ""}, {"page", 1}}, token);
    EXPECT_EQ(banks.body["data"][0]["user_bank_detail"]["use_for_bank"], 1);
    EXPECT_EQ(banks.body["data"][0]["group_name"], "Bank Accounts");
    // Both UPI values come back as text for the caller to parse. The first is checked only for its
    // opening bracket; the second is compared whole, as its keys and values carry no quotes and it
    // would not parse as JSON.
    EXPECT_EQ(banks.body["data"][0]["user_bank_detail"]["upi_id"].get<std::string>().front(), '[');
    EXPECT_EQ(banks.body["data"][1]["user_bank_detail"]["use_for_bank"], 0);
    EXPECT_EQ(banks.body["data"][1]["user_bank_detail"]["upi_id"], "[upi_id: garage@sbi, is_primary: false]");
}

TEST_F(PartyRoadTest, ASavedPartyIsReadBackAndItsBankMarkUpdated)
{
    const std::string token = signIn(kOwnerPhone);
    // Without a customer_id this creates a party. The group is sent as the id 13 and read back
    // below by its name, Bank Accounts.
    const Answer created = post("account_party_add_update",
                                {{"name", "Axis Current"},
                                 {"company_name", "Axis Current"},
                                 {"group_name_id", "13"},
                                 {"registration_type_id", "2"},
                                 {"bank_name", "Axis Bank"},
                                 {"bank_account_number", "917010012345678"},
                                 {"upi_id", R"([{"upi_id":"axis@okaxis","is_primary":true}])"},
                                 {"use_for_bank", 1}},
                                token);
    ASSERT_EQ(created.status(), 1) << created.body.dump();
    // The id arrives as a number but is sent back as text, both for the detail and for the delete.
    const std::int64_t id = created.body["data"]["id"].get<std::int64_t>();
    const Answer detail = post("customer_list", {{"customer_id", std::to_string(id)}, {"search", ""}, {"page", 1}}, token);
    ASSERT_EQ(detail.body["data"].size(), 1u) << "a party's detail is found by its id alone";
    EXPECT_EQ(detail.body["data"][0]["group_name"], "Bank Accounts");
    EXPECT_EQ(detail.body["data"][0]["user_bank_detail"]["use_for_bank"], 1);
    EXPECT_EQ(detail.body["data"][0]["bank_account_number"], "917010012345678");

    // Only the mark is sent, so the bank name checked below has to survive a partial update. The
    // row is read at position 0, which the party created above must not have taken.
    const Answer demoted = post("account_party_add_update", {{"customer_id", "9002"}, {"use_for_bank", 0}}, token);
    ASSERT_EQ(demoted.status(), 1) << demoted.body.dump();
    const Answer banks = post("customer_list", {{"type", "bank_list"}, {"page", 1}}, token);
    EXPECT_EQ(banks.body["data"][0]["user_bank_detail"]["use_for_bank"], 0);
    EXPECT_EQ(banks.body["data"][0]["user_bank_detail"]["bank_name"], "HDFC Bank") << "an update keeps what it does not name";

    // An id that no party has and a mark of 5 are both refused. The checks accept any status but
    // 1, so they do not depend on which failure is reported.
    EXPECT_NE(post("account_party_add_update", {{"customer_id", "99999"}, {"name", "x"}}, token).status(), 1);
    EXPECT_NE(post("account_party_add_update", {{"use_for_bank", 5}, {"name", "x"}}, token).status(), 1);
    EXPECT_EQ(post("account_party_delete", {{"party_id", std::to_string(id)}}, token).status(), 1);
    // The created account made three banks; after the delete the two seeded ones remain.
    EXPECT_EQ(post("customer_list", {{"type", "bank_list"}, {"page", 1}}, token).body["data"].size(), 2u);
}

TEST_F(PartyRoadTest, BankNamesAreSuggestedByTheTypedText)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer answer = post("bank_suggestion", {{"search", "baro"}}, token);
    ASSERT_EQ(answer.status(), 1);
    // The typed text matches inside the name and ignores case, so baro finds Bank of Baroda. The
    // whole array is compared, so a second suggestion or an extra key would fail.
    EXPECT_EQ(answer.body["bank"], (Json::array({Json{{"name", "Bank of Baroda"}}})));
}

} // namespace
} // namespace bx::test
