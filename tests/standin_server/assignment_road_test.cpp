// Assigning employees to a home job card through the stand-in server: the card's lines with
// their commission entries, the catalogue's commissions, and an assignment that stores the
// employees and both commission lists, refusing lists that name no assigned employee or line.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Assigns an employee to the demo job card and reads the card again to see what was stored on its
// service and part lines. The employee's id is taken from the card's own commission entries, so
// the tests do not fix its value. The commission lists travel as JSON text inside the JSON body.
// The first test carries one card through assigning, clearing and a status change, in that order;
// the second sends faulty lists and checks that the card stays without an employee.
class AssignmentRoadTest : public StandinFixture {
protected:
    Json demoCard(const std::string& token)
    {
        // Posts the search at each call and takes the first row, so a caller sees the card as it
        // stands at that moment and must call again after a change.
        return post("garage_shop_jobcard_list", Json{{"search", "JC-1006"}}, token).body["data"][0];
    }
};

TEST_F(AssignmentRoadTest, TheCreatedDemoCardTakesItsEmployeeWithBothCommissionLists)
{
    const std::string token = signIn(kOwnerPhone);
    Json card = demoCard(token);
    ASSERT_TRUE(card.is_object());
    EXPECT_EQ(card["status"], "Created");
    ASSERT_EQ(card["jobsheet_service"].size(), 2u);
    ASSERT_EQ(card["jobsheet_product"].size(), 1u);
    // Refers into card, which is assigned anew further down, so it may be read only until then.
    const Json& first = card["jobsheet_service"][0];
    ASSERT_EQ(first["employee_commission"].size(), 1u);
    const std::int64_t employee = first["employee_commission"][0]["employee_id"].get<std::int64_t>();
    // Starts checked. The list below sends "0" for this line, so the 0 read back later can only
    // come from the assignment.
    EXPECT_EQ(first["employee_commission"][0]["is_check"], 1);
    EXPECT_EQ(card["jobsheet_product"][0]["product_id"], 1);

    // The catalogue names the employee's commission on the card's first service and its part.
    const Json services = post("service_list", Json{{"page", 1}, {"employee_id", std::to_string(employee)}}, token).body["services"];
    EXPECT_EQ(services[0]["id"], first["service_id"]);
    EXPECT_EQ(services[0]["employee_commission"][0]["commission"], "150");

    // Ids, commissions and checks are all sent as text here and come back from the card partly as
    // numbers: is_check "0" is read as 0, while the commission stays the text "150".
    const Json serviceList = Json::array({Json{{"employee_id", std::to_string(employee)}, {"service_id", "1"}, {"commission", "150"}, {"is_check", "0"}},
                                          Json{{"employee_id", std::to_string(employee)}, {"service_id", "2"}, {"commission", "50"}, {"is_check", "1"}}});
    const Json partList = Json::array({Json{{"employee_id", std::to_string(employee)}, {"product_id", "1"}, {"commission", "50"}, {"is_check", "1"}}});
    const Answer done = post("garage_shop_jobcard_assign_employee",
                             Json{{"jobsheet_id", card["id"]}, {"employee_id", std::to_string(employee)},
                                  {"employee_service_commisson", serviceList.dump()}, {"employee_product_commisson", partList.dump()}},
                             token);
    ASSERT_EQ(done.status(), 1) << done.body.dump();
    // This reply gives the employee as text; the card's assigneemployee entry below gives the same
    // id as a number.
    EXPECT_EQ(done.body["garage_jobsheet"]["assigned_employee_id"], std::to_string(employee));

    card = demoCard(token);
    ASSERT_EQ(card["assigneemployee"].size(), 1u);
    EXPECT_EQ(card["assigneemployee"][0]["employee_id"], employee);
    EXPECT_EQ(card["jobsheet_service"][0]["employee_commission"][0]["is_check"], 0);
    EXPECT_EQ(card["jobsheet_service"][0]["employee_commission"][0]["commission"], "150");
    EXPECT_EQ(card["jobsheet_service"][1]["employee_commission"][0]["is_check"], 1);
    EXPECT_EQ(card["jobsheet_product"][0]["employee_commission"][0]["commission"], "50");

    // Removing every employee drops their commissions too.
    ASSERT_EQ(post("garage_shop_jobcard_assign_employee", Json{{"jobsheet_id", card["id"]}}, token).status(), 1);
    card = demoCard(token);
    // The request named only the card: leaving out employee_id is what clears the assignment.
    EXPECT_TRUE(card["assigneemployee"].empty());
    EXPECT_TRUE(card["jobsheet_service"][0]["employee_commission"].empty());

    // The status chip's change.
    ASSERT_EQ(post("garage_shop_jobcard_status_update", Json{{"jobsheet_id", card["id"]}, {"status", "In Process"}}, token).status(), 1);
    EXPECT_EQ(demoCard(token)["status"], "In Process");
}

TEST_F(AssignmentRoadTest, CommissionListsMustNameAnAssignedEmployeeAndALineOfTheCard)
{
    const std::string token = signIn(kOwnerPhone);
    const Json card = demoCard(token);
    const std::int64_t employee = card["jobsheet_service"][0]["employee_commission"][0]["employee_id"].get<std::int64_t>();
    // The card and the employee are valid in each call, so a refusal can come only from the list
    // passed in.
    const auto assign = [&](const Json& services) {
        return post("garage_shop_jobcard_assign_employee",
                    Json{{"jobsheet_id", card["id"]}, {"employee_id", std::to_string(employee)}, {"employee_service_commisson", services}}, token);
    };
    // Each list is text, as the endpoint takes it. Service 7 is off the card, whose two service
    // lines are the 1 and 2 assigned in the test above.
    const struct {
        const char* what;
        Json services;
    } refused[] = {
        {"not JSON", "not json"},
        {"an object", Json{{"employee_id", "1"}}.dump()},
        {"another employee", Json::array({Json{{"employee_id", "999"}, {"service_id", "1"}}}).dump()},
        {"a service not on the card", Json::array({Json{{"employee_id", std::to_string(employee)}, {"service_id", "7"}}}).dump()},
        {"no service id", Json::array({Json{{"employee_id", std::to_string(employee)}}}).dump()},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        const Answer answer = assign(r.services);
        EXPECT_EQ(answer.status(), 0) << answer.body.dump();
    }
    EXPECT_TRUE(demoCard(token)["assigneemployee"].empty()) << "a refused assignment stores nothing";
    // An unknown employee is refused even when no commission list is sent.
    EXPECT_EQ(post("garage_shop_jobcard_assign_employee", Json{{"jobsheet_id", card["id"]}, {"employee_id", "424242"}}, token).status(), 0);
}

} // namespace
} // namespace bx::test
