// The people a business attaches and its branches on the stand-in server: a manager verified
// by the two printed codes, the branch saved with them and listed after the business, the
// partners listed and searched, and nobody else's account reaching them.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Adds the two steps these tests share. verifyPerson takes a person through both codes and returns
// the user id; saveBranch posts that id as a form field to attach the person to a branch. Branch
// saves travel as multipart forms, while the other calls send JSON.
class BranchRoadTest : public StandinFixture {
protected:
    // Builds one form field: the boundary line with its two leading dashes, the header naming the
    // field, an empty line, then the value. Nothing is escaped, so a name must hold no quote and a
    // value must not contain the boundary.
    static std::string part(const std::string& name, const std::string& value)
    {
        return "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    // Returns the answer unchecked, so that a test can expect a refusal as well as a success.
    // Fields are sent in the order given.
    Answer saveBranch(const std::string& endpoint, const std::vector<std::pair<std::string, std::string>>& fields, const std::string& token)
    {
        std::string body;
        for (const auto& [name, value] : fields)
            body += part(name, value);
        // The two dashes after the boundary mark the end of the form; without them the body would
        // be an unfinished multipart message.
        body += "--b0undary--\r\n";
        // The header gives the boundary without the leading dashes that the body lines put before
        // it. The two spellings must change together, or no field would be found.
        return postRaw(endpoint, body, "multipart/form-data; boundary=b0undary", "Bearer " + token);
    }

    // Verifies a person's mobile and e-mail in `role`; their user id.
    std::int64_t verifyPerson(const std::string& token, const std::string& phone, const std::string& email, const std::string& role)
    {
        // The order matters: this call yields the user id that the later ones need, and a code
        // must be sent before otpFor can read it. The checks are EXPECT because gtest's ASSERT
        // cannot be used in a function that returns a value.
        const Answer sent = post("send_resend_otp", {{"countryCode", kIndia}, {"phoneno", phone}}, token);
        EXPECT_EQ(sent.status(), 1) << sent.body.dump();
        const std::int64_t id = sent.body["user_id"].get<std::int64_t>();
        // The phone's code is looked up under target(phone), the e-mail's under the bare address.
        // Both verify calls carry the same role in is_verify.
        const Answer phoneOk = post("verify_phone",
                                    {{"countryCode", kIndia}, {"phoneno", phone}, {"user_id", std::to_string(id)}, {"otp", otpFor(target(phone))},
                                     {"is_verify", role}},
                                    token);
        EXPECT_EQ(phoneOk.status(), 1) << phoneOk.body.dump();
        // Confirming the phone alone must leave the e-mail unverified, which is why the second
        // round follows.
        EXPECT_EQ(phoneOk.body["verify_email"], 0);
        EXPECT_EQ(post("send_resend_email_otp", {{"user_id", std::to_string(id)}, {"username", "Ravi"}, {"email", email}}, token).status(), 1);
        const Answer emailOk = post("verify_email",
                                    {{"user_id", std::to_string(id)}, {"username", "Ravi"}, {"email", email}, {"otp", otpFor(email)},
                                     {"is_verify", role}},
                                    token);
        EXPECT_EQ(emailOk.status(), 1) << emailOk.body.dump();
        EXPECT_EQ(emailOk.body["user"]["email"], email);
        return id;
    }
};

TEST_F(BranchRoadTest, AVerifiedManagerGetsABranchThatIsListedAfterTheBusiness)
{
    const std::string token = signIn(kOwnerPhone);
    // No branch without a verified manager.
    EXPECT_NE(saveBranch("main_branch_add_update_business_profile", {{"user_id", "1"}, {"business_name", "East"}}, token).status(), 1);

    const std::int64_t manager = verifyPerson(token, "9811111111", "ravi@example.com", "branch");
    // The same endpoint refused a save a moment ago; this time the user id belongs to a person
    // verified for the branch role. The services are a comma-separated text, and "1,2" comes back
    // as two entries.
    const Answer saved =
        saveBranch("main_branch_add_update_business_profile",
                   {{"user_id", std::to_string(manager)}, {"business_name", "East"}, {"business_phoneno", "9822222222"}, {"service_id", "1,2"}}, token);
    ASSERT_EQ(saved.status(), 1) << saved.body.dump();
    const Json all = post("branch_list", {{"page", 1}}, token).body["branchs"];
    // A lower bound, because only the business and the new branch are certain to be listed. It
    // also guards the back() below, which relies on the newest branch coming last.
    ASSERT_GE(all.size(), 2u);
    const Json east = all.back();
    EXPECT_EQ(east["business_name"], "East");
    // The user id posted with the form comes back as the branch's first partner, as a number and
    // not as the text that was sent.
    EXPECT_EQ(east["partner"][0]["id"], manager);
    EXPECT_EQ(east["business_service"].size(), 2u);

    // A sub-branch hangs under it and is left out of the parent candidates.
    const std::string eastId = std::to_string(east["id"].get<std::int64_t>());
    ASSERT_EQ(saveBranch("sub_branch_add_update_business_profile",
                         {{"user_id", std::to_string(manager)}, {"business_name", "East Annexe"}, {"main_branch_id", eastId}}, token)
                  .status(),
              1);
    // If the list held the business and one branch before, it now holds three entries, while the
    // parent candidates below stay at two.
    EXPECT_EQ(post("branch_list", {{"page", 1}}, token).body["branchs"].size(), all.size() + 1);
    const Json parents = post("branch_list", {{"branch_type", "headquarter_main_branch"}}, token).body["branchs"];
    EXPECT_EQ(parents.size(), all.size());

    // An edit changes the stored branch.
    ASSERT_EQ(saveBranch("main_branch_add_update_business_profile",
                         {{"user_id", std::to_string(manager)}, {"branch_id", eastId}, {"business_name", "East Side"}}, token)
                  .status(),
              1);
    // The edit went through the endpoint that creates branches; the branch_id field is what names
    // an existing one. Its new name is read from the last parent candidate, the place the branch
    // held before.
    EXPECT_EQ(post("branch_list", {{"branch_type", "headquarter_main_branch"}}, token).body["branchs"].back()["business_name"], "East Side");
}

TEST_F(BranchRoadTest, PartnersAreListedSearchedAndKeptToTheirAccount)
{
    const std::string token = signIn(kOwnerPhone);
    verifyPerson(token, "9833333333", "meera@example.com", "partner");
    // A second person with the other role, so that a partner list of exactly one entry shows that
    // branch managers are kept out of it.
    const std::int64_t branchManager = verifyPerson(token, "9844444444", "ravi@example.com", "branch");
    const Json partners = post("partner_list", {{"page", 1}}, token).body["partners"];
    ASSERT_EQ(partners.size(), 1u);
    EXPECT_EQ(partners[0]["phoneno"], "9833333333");
    // Both flags are the number 1 only after the two rounds in verifyPerson; after the phone round
    // alone the e-mail flag was still 0.
    EXPECT_EQ(partners[0]["verify_sms"], 1);
    EXPECT_EQ(partners[0]["verify_email"], 1);
    // A search without a match, and on the next line a page past the end, give an empty array and
    // not a missing key.
    EXPECT_EQ(post("partner_list", {{"page", 1}, {"search", "zzz"}}, token).body["partners"].size(), 0u);
    EXPECT_EQ(post("partner_list", {{"page", 2}}, token).body["partners"].size(), 0u);

    // A wrong code is refused; another account cannot reach the person.
    const Answer wrong = post("verify_phone",
                              {{"countryCode", kIndia}, {"phoneno", "9844444444"}, {"user_id", std::to_string(branchManager)}, {"otp", "0000"},
                               {"is_verify", "branch"}},
                              token);
    // Anything but 1 counts as a refusal, so the test does not depend on which failure status is
    // used.
    EXPECT_NE(wrong.status(), 1);
    const std::string other = signIn(kEmployeePhone);
    // The person exists and the fields are complete; what differs from the accepted calls is the
    // account behind the token.
    EXPECT_NE(post("send_resend_email_otp", {{"user_id", std::to_string(branchManager)}, {"username", "X"}, {"email", "x@example.com"}}, other)
                  .status(),
              1);
    // The owner's list held one partner a few lines earlier, so an empty list shows that the
    // result depends on who asks.
    EXPECT_EQ(post("partner_list", {{"page", 1}}, other).body["partners"].size(), 0u);
}

} // namespace
} // namespace bx::test
