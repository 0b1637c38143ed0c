// The demo's job card: the first card of the home list opens by its id with lines that the
// business's employee works on, and a work check or a change of a line's employees shows on
// the next load.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class DemoCardRoadTest : public StandinFixture {};

Json workOn(const Json& card, const char* lines, std::int64_t employee)
{
    for (const Json& line : card[lines]) {
        for (const Json& work : line["employee_commission"]) {
            if (work["employee_id"] == employee)
                return work;
        }
    }
    return Json();
}

TEST_F(DemoCardRoadTest, TheFirstHomeCardOpensWithItsEmployeesAndKeepsTheirChecks)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer list = post("garage_shop_jobcard_list", {{"page", "1"}}, token);
    ASSERT_EQ(list.status(), 1) << list.body.dump();
    const std::string id = std::to_string(list.body["data"][0]["id"].get<std::int64_t>());

    const Answer loaded = post("garage_shop_jobcard_list", {{"jobsheet_id", id}}, token);
    ASSERT_EQ(loaded.status(), 1) << loaded.body.dump();
    const Json card = loaded.body["data"][0];
    ASSERT_EQ(card["jobsheet_service"].size(), 2u) << card.dump();
    ASSERT_EQ(card["jobsheet_product"].size(), 1u);
    EXPECT_EQ(card["jobsheet_complaint"].size(), 1u);
    ASSERT_FALSE(card["assigneemployee"].empty());
    const std::int64_t employee = card["assigneemployee"][0]["employee_id"].get<std::int64_t>();
    EXPECT_EQ(workOn(card, "jobsheet_service", employee)["is_check"], 0);
    const std::string service = std::to_string(card["jobsheet_service"][0]["service_id"].get<std::int64_t>());

    ASSERT_EQ(post("garage_shop_jobsheet_check_work", {{"jobsheet_id", id}, {"employee_id", std::to_string(employee)}, {"service_id", service}, {"is_check", "1"}},
                   token)
                  .status(),
              1);
    const Json again = post("garage_shop_jobcard_list", {{"jobsheet_id", id}}, token).body["data"][0];
    EXPECT_EQ(again["jobsheet_service"][0]["employee_commission"][0]["is_check"], 1) << again.dump();
    EXPECT_EQ(again["jobsheet_service"].size(), 2u) << "a second load seeds nothing more";

    // Nobody left on the part line: the next load shows it without employees.
    const std::string part = std::to_string(card["jobsheet_product"][0]["product_id"].get<std::int64_t>());
    ASSERT_EQ(post("garage_shop_jobsheet_service_part_assign_employee_change", {{"jobsheet_id", id}, {"product_id", part}}, token).status(), 1);
    const Json after = post("garage_shop_jobcard_list", {{"jobsheet_id", id}}, token).body["data"][0];
    EXPECT_TRUE(after["jobsheet_product"][0]["employee_commission"].empty()) << after.dump();
}

} // namespace
} // namespace bx::test
