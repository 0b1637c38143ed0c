// Attendance and leaves on the stand-in server: the demo garage's week, the owner marking an
// employee in and out, the employee's own mark needing a position, the leave requests and
// their decisions by the owner alone, and the exports to signed-in callers only.

#include "standin_fixture.h"

#include <httplib.h>

namespace bx::test {
namespace {

class AttendanceStandinTest : public StandinFixture {};

TEST_F(AttendanceStandinTest, TheWeekTheMarksAndTheLeaves)
{
    const std::string owner = signIn(kOwnerPhone);
    const Answer employees = post("attendance_employee_list", Json::object(), owner);
    ASSERT_EQ(employees.status(), 1) << employees.body.dump();
    ASSERT_FALSE(employees.body["data"].empty());
    const std::int64_t meena = employees.body["data"][0]["user_id"].get<std::int64_t>();

    // Seven days: a key for each, and past days with pairs.
    const Answer report = post("attendance_report", {{"start_date", "2023-11-08"}, {"end_date", "2023-11-14"}}, owner);
    ASSERT_EQ(report.status(), 1) << report.body.dump();
    const Json attendance = report.body["data"][0]["attendance"];
    EXPECT_EQ(attendance.size(), 7u);
    EXPECT_TRUE(attendance.contains("14-11-2023"));
    EXPECT_EQ(post("attendance_report", {{"start_date", "2023-11-14"}, {"end_date", "2023-11-01"}}, owner).status(), 0);

    // The owner marks the employee in, then out.
    const Answer in = post("check_in_check_out", {{"user_id", meena}}, owner);
    ASSERT_EQ(in.status(), 1) << in.body.dump();
    EXPECT_EQ(post("attendance_employee_list", Json::object(), owner).body["data"][0].value("is_check_in", -1), 1);
    EXPECT_EQ(post("check_in_check_out", {{"user_id", meena}}, owner).status(), 1);
    EXPECT_EQ(post("attendance_employee_list", Json::object(), owner).body["data"][0].value("is_check_in", -1), 0);
    EXPECT_EQ(post("check_in_check_out", {{"user_id", 999}}, owner).message(), "Employee not found");

    // The employee's own mark needs a position.
    const std::string employee = signIn(kEmployeePhone);
    EXPECT_EQ(post("check_in_check_out", Json::object(), employee).status(), 0);
    EXPECT_EQ(post("check_in_check_out", {{"latitude", 18.5308}, {"longitude", 73.8475}}, employee).status(), 1);
    EXPECT_EQ(post("attendance_report", Json::object(), employee).status(), 0);

    // Leaves: three seeded; the employee files one, the owner decides it, the employee cannot.
    const Answer leaves = post("leave_list", Json::object(), owner);
    ASSERT_EQ(leaves.body["data"].size(), 3u);
    EXPECT_EQ(post("leave_add", {{"start_date", "2023-11-20"}, {"end_date", "2023-11-19"}, {"reason", "x"}}, employee).status(), 0);
    ASSERT_EQ(post("leave_add", {{"start_date", "2023-11-20"}, {"end_date", "2023-11-21"}, {"reason", "Wedding"}}, employee).status(), 1);
    const Json mine = post("leave_list", Json::object(), employee).body["data"];
    ASSERT_EQ(mine.size(), 4u);
    const std::int64_t id = mine[0]["id"].get<std::int64_t>();
    EXPECT_EQ(mine[0]["user_info"].value("username", ""), "Meena Patil");
    EXPECT_EQ(post("leave_status_update", {{"leave_id", std::to_string(id)}, {"status", "Approved"}}, employee).status(), 0);
    EXPECT_EQ(post("leave_status_update", {{"leave_id", std::to_string(id)}, {"status", "Done"}}, owner).status(), 0);
    EXPECT_EQ(post("leave_status_update", {{"leave_id", std::to_string(id)}, {"status", "Approved"}}, owner).status(), 1);
    EXPECT_EQ(post("leave_delete", {{"leave_id", std::to_string(id)}}, employee).status(), 0); // no longer pending
}

TEST_F(AttendanceStandinTest, ExportsNeedASession)
{
    const std::string owner = signIn(kOwnerPhone);
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    const httplib::Headers auth{{"Authorization", "Bearer " + owner}};
    const auto pdf = client.Get("/api/attendance_report_export?format=pdf", auth);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->status, 200);
    EXPECT_EQ(pdf->body.rfind("%PDF", 0), 0u);
    const auto sheet = client.Get("/api/attendance_report_single_export?format=excel&employee_id=2", auth);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->get_header_value("Content-Type"), "text/csv");
    const auto anonymous = client.Get("/api/attendance_report_export?format=pdf");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
}

} // namespace
} // namespace bx::test
