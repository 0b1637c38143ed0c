// The account groups on the stand-in server: the standard groups and the business's own two,
// the under groups grouped by main group, an add under "Current Assets", the refusals (blank
// name, a group under itself or its own group, a system group), the delete and the exports.

#include "standin_fixture.h"

#include <httplib.h>

namespace bx::test {
namespace {

class AccountGroupStandinTest : public StandinFixture {
protected:
    // Returns a copy of the first row with exactly this name, so the result outlives a list reply
    // passed in as a temporary. No match gives nullopt.
    static std::optional<Json> named(const Answer& list, const std::string& name)
    {
        for (const Json& g : list.body["data"])
            if (g["name"] == name)
                return g;
        return std::nullopt;
    }
};

TEST_F(AccountGroupStandinTest, GroupsAreSavedUnderTheirGroupAndRefusedWhereTheyCannotBe)
{
    const std::string owner = signIn(kOwnerPhone);
    const Answer all = post("group_name_list", Json::object(), owner);
    ASSERT_EQ(all.status(), 1);
    const auto petty = named(all, "PETTY CASH");
    ASSERT_TRUE(petty);
    EXPECT_EQ((*petty)["is_editable"], 1);
    EXPECT_EQ((*petty)["super_group_name"], "Current Assets");
    EXPECT_EQ((*petty)["main_group_name"], "ASSETS");
    EXPECT_EQ((*named(all, "Cash-in-Hand"))["is_editable"], 0);

    const Answer under = post("under_group_name_list", Json::object(), owner);
    ASSERT_EQ(under.status(), 1);
    // Stops before element 0 is read if the list is too short.
    ASSERT_GE(under.body["data"].size(), 4u);
    EXPECT_EQ(under.body["data"][0]["main_group"], "ASSETS");
    EXPECT_TRUE(under.body["data"][0]["group"].is_array());

    const Answer added = post("group_name_add_update", {{"name", "ROAD FUND"}, {"under_group_id", "14"}, {"sequence", "7"}}, owner);
    ASSERT_EQ(added.status(), 1) << added.body.dump();
    // The id comes back as a number and is turned into text, the form in which the requests below
    // send group_id.
    const std::string id = std::to_string(added.body["data"]["id"].get<std::int64_t>());
    // The search is in small letters and still finds ROAD FUND. The main group was not sent: it
    // follows from the group chosen by under_group_id.
    const auto fund = named(post("group_name_list", {{"search", "road"}}, owner), "ROAD FUND");
    ASSERT_TRUE(fund);
    EXPECT_EQ((*fund)["main_group_name"], "ASSETS");
    // Sent as the text "7", read back as a number.
    EXPECT_EQ((*fund)["sequence"], 7);

    // Each body breaks one rule and must get status 0 with exactly this message.
    const struct {
        Json body;
        const char* message;
    } refused[] = {
        {{{"name", "  "}}, "Please enter group name"},
        {{{"name", "ROAD FUND"}, {"group_id", id}, {"under_group_id", id}}, "A group cannot be under itself"},
        {{{"name", "Cash-in-Hand"}, {"group_id", "10"}}, "System group cannot be edited"},
        {{{"name", "X"}, {"under_group_id", "999999"}}, "Under group not found"},
    };
    for (const auto& r : refused) {
        const Answer answer = post("group_name_add_update", r.body, owner);
        EXPECT_EQ(answer.status(), 0) << r.body.dump();
        EXPECT_EQ(answer.message(), r.message);
    }
    // Nor under a group of its own.
    const Answer child = post("group_name_add_update", {{"name", "ROAD CHILD"}, {"under_group_id", id}}, owner);
    ASSERT_EQ(child.status(), 1);
    // ROAD CHILD now sits under ROAD FUND, so moving ROAD FUND under it would close a loop. The
    // server answers as it does for a group placed directly under itself.
    const std::string childId = std::to_string(child.body["data"]["id"].get<std::int64_t>());
    EXPECT_EQ(post("group_name_add_update", {{"name", "ROAD FUND"}, {"group_id", id}, {"under_group_id", childId}}, owner).message(),
              "A group cannot be under itself");

    EXPECT_EQ(post("group_name_delete", {{"group_id", "10"}}, owner).message(), "System group cannot be deleted");
    EXPECT_EQ(post("group_name_delete", {{"group_id", id}}, owner).message(), "This group has groups under it");
    // The child goes first: its parent was refused a line earlier only because it still had a
    // group under it, and the same request succeeds next.
    EXPECT_EQ(post("group_name_delete", {{"group_id", childId}}, owner).status(), 1);
    EXPECT_EQ(post("group_name_delete", {{"group_id", id}}, owner).status(), 1);
    EXPECT_FALSE(named(post("group_name_list", Json::object(), owner), "ROAD FUND"));
}

TEST_F(AccountGroupStandinTest, TheExportsNeedASession)
{
    const std::string owner = signIn(kOwnerPhone);
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    const httplib::Headers auth{{"Authorization", "Bearer " + owner}};
    const auto pdf = client.Get("/api/group_name_list_export?format=pdf", auth);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->status, 200);
    // Searching backwards from position 0 can match only at the start, so this tests for the PDF
    // signature as a prefix.
    EXPECT_EQ(pdf->body.rfind("%PDF", 0), 0u);
    const auto sheet = client.Get("/api/group_name_list_export?format=excel", auth);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->get_header_value("Content-Type"), "text/csv");
    EXPECT_NE(sheet->body.find("PETTY CASH"), std::string::npos);
    // The same export without the Authorization header.
    const auto anonymous = client.Get("/api/group_name_list_export?format=pdf");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
}

} // namespace
} // namespace bx::test
