// The attendance controller: time texts, the live work time, the report decode, reuse and
// latest wins, marks, leave changes, exports and the session end.

#include "tests/attendance/attendance_test_support.h"

#include "app/core/logger_helper.h"

#include <QCoroTask>
#include <QScopeGuard>
#include <QStandardPaths>

using namespace attendance_test;
using bx::test::run;
using bx::test::waitUntil;

namespace {

class AttendanceControllerTest : public AttendanceTest {};

// The report in the attendance-map form: employee 12 with two days, 13 with none.
std::string mapReport()
{
    // No is_check_in here, so the state has to come from the pairs: the last check-out is "-",
    // which counts as checked in. The next day states its 0 outright.
    const ordered_json day10{{"status", "Present"},
                             {"check_in_history", {pair("09:00 AM", "01:00 PM"), pair("02:00 PM", "-")}},
                             {"total_work_time", "05 Hr 15 Min"},
                             {"total_break_time", "01 Hr 00 Min"}};
    const ordered_json day09{{"status", "Present"}, {"is_check_in", 0}, {"check_in_history", {pair("09:30 AM", "06:00 PM")}}, {"total_work_time", "08 Hr 30 Min"}};
    // Days are keyed day first, as in "10-01-2025", while the requests use year first. Two of the
    // three names contain "ram", which the search check relies on.
    return listReply({{{"user_id", 12}, {"name", "Ramesh Pawar"}, {"role", "Mechanic"}, {"attendance", {{"10-01-2025", day10}, {"09-01-2025", day09}}}},
                      {{"user_id", 13}, {"name", "Sriram Iyer"}, {"attendance", ordered_json::object()}},
                      {{"user_id", 14}, {"name", "Kavita Joshi"}, {"attendance", ordered_json::object()}}});
}

} // namespace

TEST_F(AttendanceControllerTest, TimeTextsTable)
{
    struct Case {
        std::optional<QString> in;
        QString shortText;
    };
    // The hour turns to 12 at both ends: 00:10 is 12:10 AM, and 12:05 PM stays as it is. A date in
    // front is dropped, a missing leading zero is added, and no time at all reads "-".
    for (const Case& k : std::vector<Case>{{"13:05", "01:05 PM"},
                                           {"00:10", "12:10 AM"},
                                           {"-", "-"},
                                           {std::nullopt, "-"},
                                           {"9:30pm", "09:30 PM"},
                                           {"9:30 PM", "09:30 PM"},
                                           {"12:05 am", "12:05 AM"},
                                           {"12:05 PM", "12:05 PM"},
                                           {"2025-01-05 09:30:00", "09:30 AM"},
                                           {"2025-01-05 21:30:00", "09:30 PM"}})
        EXPECT_EQ(AttendanceController::formatTimeShort(k.in), k.shortText) << k.in.value_or("none").toStdString();

    struct Duration {
        std::optional<QString> in, out, fallback;
        QString line;
    };
    // Eight hours is the limit for a full day and belongs to it: 7 h 59 is half, 8 h 00 is full.
    // Without a check-in the fallback text is used as given, with no day label.
    for (const Duration& k : std::vector<Duration>{
             {"09:00 AM", "04:59 PM", {}, "Duration: 07 Hr 59 Min • Half Day"},
             {"09:00 AM", "05:00 PM", {}, "Duration: 08 Hr 00 Min • Full Day"},
             {"-", "05:00 PM", "2h 5m", "Duration: 2h 5m"},
             {std::nullopt, std::nullopt, std::nullopt, "Duration: -"},
             {"05:00 PM", "09:00 AM", {}, "Duration: 00 Hr 00 Min • Half Day"}, // a check-out before its check-in counts nothing
             {"10:00 AM", "-", {}, "Duration: 02 Hr 15 Min • Half Day"},       // open: up to now (12:15)
         })
        EXPECT_EQ(AttendanceController::computeDurationAndDayLabel(k.in, k.out, k.fallback), k.line) << k.in.value_or("none").toStdString();

    EXPECT_EQ(AttendanceController::parseTime(QStringLiteral("21:30:15")).time(), QTime(21, 30, 15));
    // A text without a date gets the clock's day, which is 10 January 2025 in these tests.
    EXPECT_EQ(AttendanceController::parseTime(QStringLiteral("21:30:15")).date(), QDate(2025, 1, 10));
    // Turns the year-first form of a request into the day-first key of the attendance map; without
    // a date it is today's key.
    EXPECT_EQ(AttendanceController::dayKeyOf(QStringLiteral("2025-01-10")), QStringLiteral("10-01-2025"));
    EXPECT_EQ(AttendanceController::dayKeyOf(std::nullopt), QStringLiteral("10-01-2025"));
}

TEST_F(AttendanceControllerTest, LiveWorkTimeFollowsTheClock)
{
    // Comes before the controller is made, since its first load already picks out the employee's
    // own entry.
    signInAsEmployee(12);
    server.reply("POST", "attendance_employee_list",
                 FakeReply::json(listReply(ordered_json::array({employee(12, "Ramesh Pawar",
                                                     {{"is_check_in", 1},
                                                      {"check_in_history", {pair("09:00", "10:30"), pair("11:00", "-"), pair("11:30", "11:10")}},
                                                      {"total_work_time", "01 Hr 00 Min"},
                                                      {"total_break_time", "00 Hr 30 Min"}})}))));
    auto* c = registered();
    ASSERT_TRUE(c->ownAttendance.peek());
    // 1 h 30 of the closed pair, 1 h 15 of the open one up to 12:15; the reversed pair adds nothing.
    EXPECT_EQ(c->liveWorkTime.peek(), QStringLiteral("02 Hr 45 Min"));
    // The break is the server's text and is not worked out from the gaps between the pairs.
    EXPECT_EQ(c->breakTime.peek(), QStringLiteral("00 Hr 30 Min"));
    clock.clock.advance(10 * 60'000);
    // Ten minutes later only the open pair has grown, from 1 h 15 to 1 h 25, so the sum with the
    // closed 1 h 30 is 2 h 55. No request is needed for this.
    EXPECT_EQ(c->liveWorkTime.peek(), QStringLiteral("02 Hr 55 Min"));

    // Not checked in: the server's total.
    auto own = *c->ownAttendance.peek();
    own.isCheckIn = 0;
    // The signal is given a whole changed copy; altering a value read with peek would leave the
    // signal as it was.
    c->ownAttendance.set(own);
    clock.clock.advance(1'000);
    // The pairs are still in the entry, but they no longer count once isCheckIn is 0.
    EXPECT_EQ(c->liveWorkTime.peek(), QStringLiteral("01 Hr 00 Min"));

    // No own entry: zero twice.
    c->ownAttendance.set(std::nullopt);
    clock.clock.advance(1'000);
    EXPECT_EQ(c->liveWorkTime.peek(), AttendanceController::kZeroDuration);
    EXPECT_EQ(c->breakTime.peek(), AttendanceController::kZeroDuration);
}

TEST_F(AttendanceControllerTest, OwnerHasNoOwnAttendance)
{
    // The list has a checked-in employee, so the zero texts below show that an owner does not take
    // over someone else's entry.
    server.reply("POST", "attendance_employee_list", FakeReply::json(listReply(ordered_json::array({employee(12, "Ramesh Pawar", {{"is_check_in", 1}})}))));
    auto* c = registered();
    EXPECT_FALSE(c->ownAttendance.peek());
    EXPECT_EQ(c->employeeList.peek().size(), 1);
    EXPECT_EQ(c->liveWorkTime.peek(), QStringLiteral("00 Hr 00 Min"));
    EXPECT_EQ(c->breakTime.peek(), QStringLiteral("00 Hr 00 Min"));
}

TEST_F(AttendanceControllerTest, ReportDecodeOfTheAttendanceMap)
{
    server.reply("POST", "attendance_report", FakeReply::json(mapReport()));
    auto* c = registered();
    // No range: today's key.
    ASSERT_EQ(c->reportList.peek().size(), 3);

    run(c->fetchReportData(std::nullopt, QStringLiteral("2025-01-10"), QStringLiteral("2025-01-10"), std::nullopt, false, true));
    // A copy of the list, so the checks on single rows still refer to this load when a later one
    // replaces the signal's value.
    const auto rows = c->reportList.peek();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].date, QStringLiteral("10-01-2025"));
    EXPECT_EQ(rows[0].status, QStringLiteral("Present"));
    EXPECT_EQ(rows[0].isCheckIn, 1); // the last check-out is "-"
    ASSERT_EQ(rows[0].checkInHistory->size(), 2);
    EXPECT_EQ(rows[0].checkInHistory->at(1).checkOutTime, QStringLiteral("-"));
    // The raw day is kept under the user id, an underscore and the day key, so the details of one
    // employee and day can be found without a search.
    EXPECT_TRUE(c->attendanceDetails.peek().contains(QStringLiteral("12_10-01-2025")));
    EXPECT_EQ(c->attendanceDetails.peek().value(QStringLiteral("12_10-01-2025")).value("total_work_time", ""), "05 Hr 15 Min");
    // A missing day: empty texts, not checked in.
    EXPECT_EQ(rows[1].userId, 13);
    // The field is an optional, so this asks for a text that is present and empty; nullopt would
    // not be equal.
    EXPECT_EQ(rows[1].status, QString());
    EXPECT_EQ(rows[1].totalWorkTime, QString());
    EXPECT_EQ(rows[1].isCheckIn, 0);
    EXPECT_EQ(rows[1].role, QString());

    // Two days: one record per employee and day, newest first.
    run(c->fetchReportData(std::nullopt, QStringLiteral("2025-01-09"), QStringLiteral("2025-01-10"), std::nullopt, false, true));
    // Three employees times two days. Rows 0 to 2 are 10 January and rows 3 to 5 are 9 January, so
    // row 3 is Ramesh's earlier day.
    ASSERT_EQ(c->reportList.peek().size(), 6);
    EXPECT_EQ(c->reportList.peek()[3].date, QStringLiteral("09-01-2025"));
    EXPECT_EQ(c->reportList.peek()[3].isCheckIn, 0);
    EXPECT_EQ(c->reportList.peek()[3].totalWorkTime, QStringLiteral("08 Hr 30 Min"));
    EXPECT_TRUE(c->attendanceDetails.peek().contains(QStringLiteral("12_09-01-2025")));

    // Last 7 Days: seven records for each employee.
    c->setPresetLast7Days();
    // Seven days including today run from 4 to 10 January, which gives 3 * 7 = 21 records.
    run(c->refreshAllData(true));
    EXPECT_EQ(c->reportList.peek().size(), 21);
    // Compares the whole body, so an empty search or employee id must be left out and not sent as
    // an empty text.
    EXPECT_EQ(lastBody("attendance_report"), (ordered_json{{"start_date", "2025-01-04"}, {"end_date", "2025-01-10"}}));

    // Search on the client: "ram" keeps Ramesh and Sriram.
    run(c->fetchReportData(std::nullopt, QStringLiteral("2025-01-10"), QStringLiteral("2025-01-10"), QStringLiteral("ram"), false, true));
    // The match ignores case and may lie inside a name; Kavita Joshi has no "ram" and drops out.
    ASSERT_EQ(c->reportList.peek().size(), 2);
    EXPECT_EQ(c->reportList.peek()[1].name, QStringLiteral("Sriram Iyer"));

    // "all" sends no employee id; another id does.
    run(c->fetchReportData(QStringLiteral("all"), std::nullopt, std::nullopt, std::nullopt, false, true));
    EXPECT_FALSE(lastBody("attendance_report").contains("employee_id"));
    run(c->fetchReportData(QStringLiteral("12"), std::nullopt, std::nullopt, std::nullopt, false, true));
    EXPECT_EQ(lastBody("attendance_report").value("employee_id", ""), "12");
}

TEST_F(AttendanceControllerTest, PlainReportAndTheUserIdBackfill)
{
    // " ravi " differs from "Ravi" in spaces and case only, and is meant to count as the same
    // name.
    server.reply("POST", "attendance_employee_list",
                 FakeReply::json(listReply(ordered_json::array({employee(21, "Ravi"), employee(22, " ravi "), employee(23, "Asha Rao")}))));
    // An id of 0 and a missing id both mean that the row has none, so its name is looked up in the
    // employee list.
    server.reply("POST", "attendance_report",
                 FakeReply::json(listReply({{{"user_id", 0}, {"name", "Ravi"}, {"status", "Present"}}, {{"name", "asha rao"}}, {{"user_id", 30}, {"name", "Asha Rao"}}})));
    auto* c = registered();
    const auto rows = c->reportList.peek();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].userId, 0);  // two employees named Ravi: neither is taken
    EXPECT_EQ(rows[1].userId, 23); // one Asha Rao: taken
    EXPECT_EQ(rows[2].userId, 30); // an id of its own stays
    // These rows have no attendance map, so there is no raw day to keep.
    EXPECT_TRUE(c->attendanceDetails.peek().isEmpty());

    // A refused reply empties nothing on another HTTP status, and empties the rows on status 0.
    server.reply("POST", "attendance_report", FakeReply::json(R"({"status":0})", 500));
    run(c->fetchReportData(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, true));
    // The body also says status 0, but with HTTP 500 it is not taken as an answer, and the rows of
    // the first load remain.
    EXPECT_EQ(c->reportList.peek().size(), 3);
    server.reply("POST", "attendance_report", FakeReply::json(R"({"status":0,"data":[]})"));
    run(c->fetchReportData(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, true));
    EXPECT_TRUE(c->reportList.peek().isEmpty());
    // An empty answer is still a finished load: the screen can tell "nothing found" from "not
    // loaded yet".
    EXPECT_TRUE(c->hasLoaded.peek());
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(AttendanceControllerTest, ReuseAndLatestWins)
{
    server.reply("POST", "attendance_report", FakeReply::json(mapReport()));
    auto* c = registered();
    // Making the controller sends one report by itself; the counts below build on this 1.
    ASSERT_EQ(sent("attendance_report"), 1u);

    // The same filters within 30 s: nothing is sent.
    run(c->refreshAllData());
    EXPECT_EQ(sent("attendance_report"), 1u);
    // Another range sends.
    c->setPresetYesterday();
    run(c->applyDateFilter());
    EXPECT_EQ(sent("attendance_report"), 2u);
    run(c->applyDateFilter());
    // Yesterday was just loaded, so applying the same range again is answered from the rows
    // already held.
    EXPECT_EQ(sent("attendance_report"), 2u);
    // force sends.
    run(c->refreshAllData(true));
    EXPECT_EQ(sent("attendance_report"), 3u);
    // After 30 s the same filters send again.
    clock.clock.advance(AttendanceController::kReportReuseMs);
    run(c->refreshAllData());
    EXPECT_EQ(sent("attendance_report"), 4u);

    // A search loads after the debounce; clearing it with rows shown loads again.
    c->updateSearch(QStringLiteral("ram"));
    // The debounce runs on the test clock, so no real waiting is needed.
    clock.clock.advance(AttendanceController::kSearchDebounceMs);
    settle(c);
    // Typing sends a request even though the names are filtered on the client, because the search
    // belongs to the filters that decide about reuse.
    EXPECT_EQ(sent("attendance_report"), 5u);
    EXPECT_EQ(c->reportList.peek().size(), 2);
    c->updateSearch(QString());
    clock.clock.advance(AttendanceController::kSearchDebounceMs);
    settle(c);
    EXPECT_EQ(sent("attendance_report"), 6u);
    EXPECT_EQ(c->reportList.peek().size(), 3);

    // A second load while one runs returns at once; its other filters follow once it ends.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "attendance_report", FakeReply::json(mapReport()).heldBy(gate));
    // The task is kept instead of run to its end, so the load stays open at the gate while the
    // second one is tried.
    auto first = c->fetchReportData(std::nullopt, QStringLiteral("2025-01-10"), QStringLiteral("2025-01-10"), std::nullopt, false, true);
    // Only when the server has the seventh request is the first load surely under way; starting
    // the second one earlier would prove less.
    ASSERT_TRUE(waitUntil([&] { return sent("attendance_report") == 7u; }));
    auto second = c->fetchReportData(std::nullopt, QStringLiteral("2025-01-09"), QStringLiteral("2025-01-10"), std::nullopt, false, true);
    EXPECT_TRUE(second.isReady());
    EXPECT_EQ(sent("attendance_report"), 7u);
    // The follow-up load needs a reply that is not held, so this is set before the gate opens.
    server.reply("POST", "attendance_report", FakeReply::json(mapReport()));
    gate->open();
    // Finishing the first task also finishes the follow-up, which is why the eighth request can be
    // counted right after it.
    run(std::move(first));
    EXPECT_EQ(sent("attendance_report"), 8u);
    // The follow-up uses the filters of the second call: two days for three employees, so six
    // rows.
    EXPECT_EQ(lastBody("attendance_report").value("start_date", ""), "2025-01-09");
    EXPECT_EQ(c->reportList.peek().size(), 6);
}

TEST_F(AttendanceControllerTest, MarksTable)
{
    auto* c = registered();
    // The checks compare with this count, so marks sent before this point would not disturb them.
    const size_t before = sent("check_in_check_out");

    // An owner mark of an id that is no employee id: nothing is sent.
    for (const char* id : {"abc", "0"}) {
        toasts.toasts.clear();
        run(c->markAttendance(QString::fromLatin1(id)));
        EXPECT_EQ(toastTexts(), QStringList{"Invalid employee ID"}) << id;
        // An id that is turned down must leave no row in the marking state.
        EXPECT_TRUE(c->markingUserIds.peek().isEmpty());
    }
    EXPECT_EQ(sent("check_in_check_out"), before);

    // The own mark without a position.
    toasts.toasts.clear();
    // Takes the answer away from the position source, as when no position can be read.
    position.answer.reset();
    run(c->markAttendance());
    EXPECT_EQ(toastTexts(), QStringList{"Unable to fetch current location"});
    EXPECT_EQ(sent("check_in_check_out"), before);
    // Both flags must be down again after the failure, or the button would stay busy.
    EXPECT_FALSE(c->isMarking.peek());
    EXPECT_FALSE(c->isFetchingLocation.peek());

    struct Case {
        const char* what;
        FakeReply reply;
        QString toast;
        bool refreshes;
    };
    // The server's message replaces the standard text when there is one. HTTP 500 counts as a
    // failure even though its body says status 1, and a body that is no JSON gets the same text.
    const std::vector<Case> cases{
        {"status 1 alone", FakeReply::json(R"({"status":1})"), "Attendance marked successfully", true},
        {"status 1 with a message", FakeReply::json(R"({"status":1,"message":"Checked in at 12:15 PM"})"), "Checked in at 12:15 PM", true},
        {"status 0", FakeReply::json(R"({"status":0})"), "Failed", false},
        {"HTTP 500", FakeReply::json(R"({"status":1})", 500), "Could not mark attendance. Please try again.", false},
        {"no JSON", FakeReply::text("oops"), "Could not mark attendance. Please try again.", false},
    };
    position.answer = bx::GeoPosition{18.5308, 73.8475};
    for (const Case& k : cases) {
        server.reply("POST", "check_in_check_out", k.reply);
        toasts.toasts.clear();
        // Taken before each mark, so every row is judged by its own refresh.
        const size_t reports = sent("attendance_report");
        run(c->markAttendance());
        // Waits for a refresh that a successful mark starts, and gives an unwanted one the chance
        // to show up after a failed mark.
        settle(c);
        EXPECT_EQ(toastTexts(), QStringList{k.toast}) << k.what;
        // The own mark sends the position and no user id; the server has to know the employee from
        // the sign-in.
        EXPECT_EQ(lastBody("check_in_check_out"), (ordered_json{{"latitude", 18.5308}, {"longitude", 73.8475}})) << k.what;
        EXPECT_EQ(sent("attendance_report"), reports + (k.refreshes ? 1 : 0)) << k.what;
        EXPECT_FALSE(c->isMarking.peek());
    }

    // An owner mark sends the id as a number and holds its row's entry while it runs.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "check_in_check_out", FakeReply::json(R"({"status":1})").heldBy(gate));
    auto mark = c->markAttendance(QStringLiteral("12"));
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // Seen while the reply is held, the only moment at which the row is busy.
    EXPECT_TRUE(c->markingUserIds.peek().value(QStringLiteral("12")));
    gate->open();
    run(std::move(mark));
    // The entry is removed, not set to false, so the map holds only rows that are being marked.
    EXPECT_FALSE(c->markingUserIds.peek().contains(QStringLiteral("12")));
    // A number and not the text "12", and without a position, since an owner is not where the
    // employee is.
    EXPECT_EQ(lastBody("check_in_check_out"), (ordered_json{{"user_id", 12}}));
}

TEST_F(AttendanceControllerTest, LeaveChanges)
{
    auto* c = registered();
    // One pending request, id 5, which the changes below refer to.
    server.reply("POST", "leave_list", FakeReply::json(R"({"status":1,"data":[{"id":5,"status":"Pending","user_info":{"username":"Ravi"}}]})"));
    run(c->fetchLeaveList());
    ASSERT_EQ(c->leaveList.peek().size(), 1);
    EXPECT_FALSE(c->isLeaveLoading.peek());

    // Approve pressed twice while the first runs: one request.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "leave_status_update", FakeReply::json(R"({"status":1})").heldBy(gate));
    auto first = c->updateLeaveStatus(5, QStringLiteral("Approved"));
    // The second press has to come while the first request is still held, otherwise both would be
    // sent one after the other.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    auto second = c->updateLeaveStatus(5, QStringLiteral("Approved"));
    EXPECT_TRUE(second.isReady());
    // Counted before the gate opens, because the reload follows as soon as the change is accepted.
    const size_t lists = sent("leave_list");
    gate->open();
    run(std::move(first));
    EXPECT_EQ(sent("leave_status_update"), 1u);
    // The leave id goes out as a text here, unlike the user id in leave_add, which is a number.
    EXPECT_EQ(lastBody("leave_status_update"), (ordered_json{{"leave_id", "5"}, {"status", "Approved"}}));
    EXPECT_EQ(sent("leave_list"), lists + 1); // the silent reload
    EXPECT_EQ(toastTexts().last(), QStringLiteral("Status updated successfully"));

    // A refused or failed change toasts an error and keeps the list.
    server.reply("POST", "leave_delete", FakeReply::json(R"({"status":0,"message":"Only a pending request can be deleted."})"));
    run(c->deleteLeave(5));
    // A message from the server is shown word for word; the HTTP 500 below has none and gets the
    // general text.
    EXPECT_EQ(toastTexts().last(), QStringLiteral("Only a pending request can be deleted."));
    server.reply("POST", "leave_delete", FakeReply::json("{}", 500));
    run(c->deleteLeave(5));
    EXPECT_EQ(toastTexts().last(), QStringLiteral("Could not update the leave request. Please try again."));
    // Neither failure removes the entry from the list on the client.
    EXPECT_EQ(c->leaveList.peek().size(), 1);

    // addLeave tells whether the server took it.
    server.reply("POST", "leave_add", FakeReply::json(R"({"status":0,"message":"Overlaps another request"})"));
    EXPECT_FALSE(run(c->addLeave("2025-01-12", "2025-01-13", " Fever ", 12)));
    // The reason is sent with its spaces, so the controller does not trim it.
    EXPECT_EQ(lastBody("leave_add"), (ordered_json{{"start_date", "2025-01-12"}, {"end_date", "2025-01-13"}, {"reason", " Fever "}, {"user_id", 12}}));
    // The form is free again after a refusal, so the user can correct the dates and send it once
    // more.
    EXPECT_FALSE(c->isLeaveSubmitting.peek());
    server.reply("POST", "leave_add", FakeReply::json(R"({"status":1})"));
    EXPECT_TRUE(run(c->addLeave("2025-01-12", "2025-01-13", "Fever")));
    // Without an id the field is left out and not sent as 0 or null.
    EXPECT_FALSE(lastBody("leave_add").contains("user_id"));
    EXPECT_EQ(toastTexts().last(), QStringLiteral("Leave added successfully"));
}

TEST_F(AttendanceControllerTest, ExportsCarryTheTokenOnlyAsAHeader)
{
    auto* c = registered();
    c->setPresetToday();
    c->searchQuery.set(QStringLiteral("ram"));
    {
        // A given employee id chooses the single export, and the current filters go along: today's
        // range and the search text.
        const auto [endpoint, params] = c->exportRequest(QStringLiteral("excel"), QStringLiteral("12"));
        EXPECT_EQ(endpoint, QStringLiteral("attendance_report_single_export"));
        EXPECT_EQ(params.value(QStringLiteral("employee_id")).toString(), QStringLiteral("12"));
        EXPECT_EQ(params.value(QStringLiteral("start_date")).toString(), QStringLiteral("2025-01-10"));
        EXPECT_EQ(params.value(QStringLiteral("search")).toString(), QStringLiteral("ram"));
    }
    c->selectedEmployeeId.set(QStringLiteral("all"));
    // With no id passed, the selected employee decides; "all" leads to the export of everyone and
    // adds no employee_id.
    EXPECT_EQ(c->exportRequest(QStringLiteral("pdf"), std::nullopt).first, QStringLiteral("attendance_report_export"));
    EXPECT_FALSE(c->exportRequest(QStringLiteral("pdf"), std::nullopt).second.contains(QStringLiteral("employee_id")));
    // The text "0" counts as a given id here, so the single export is chosen although no employee
    // has that number.
    EXPECT_EQ(c->exportRequest(QStringLiteral("pdf"), QStringLiteral("0")).first, QStringLiteral("attendance_report_single_export"));

    QStandardPaths::setTestModeEnabled(true);
    const auto testMode = qScopeGuard([] { QStandardPaths::setTestModeEnabled(false); });
    server.reply("GET", "/api/attendance_report_export", FakeReply::text("a,b\r\n", "text/csv"));
    run(c->exportAttendanceReport(QStringLiteral("excel")));
    const auto exports = server.requestsTo("/api/attendance_report_export");
    // Stops the test if there is no request, since the checks below read the first one.
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports[0].queryParam("format"), "excel");
    EXPECT_NE(exports[0].header("Authorization").find("tok-76"), std::string::npos);
    EXPECT_FALSE(exports[0].hasQueryParam("userToken"));
    // Looks through the whole request target, so the token is found under any parameter name.
    EXPECT_EQ(exports[0].target.find("tok-76"), std::string::npos);
    EXPECT_TRUE(linesWith(QStringLiteral("tok-76")).isEmpty());
}

TEST_F(AttendanceControllerTest, AFailedExportSaysWhy)
{
    auto* c = registered();
    // The print downloads the PDF first; a refused download is an error of the export.
    server.reply("GET", "/api/attendance_report_export", FakeReply::text("busy", "text/plain", 500));
    // The last argument asks for a print, which takes another way than the plain export but ends
    // in the same error toast.
    run(c->exportAttendanceReport(QStringLiteral("pdf"), std::nullopt, QStringLiteral("print")));
    ASSERT_EQ(server.requestsTo("/api/attendance_report_export").size(), 1u);
    ASSERT_FALSE(toastTexts().isEmpty());
    EXPECT_TRUE(toastTexts().last().startsWith(QStringLiteral("Could not open Excel export: "))) << toastTexts().last().toStdString();
    // The status code from the server has to be in the text, so the user can report more than the
    // fact that it failed.
    EXPECT_TRUE(toastTexts().last().contains(QStringLiteral("500"))) << "the error follows";
    EXPECT_EQ(toasts.toasts.back().kind, feature_test::Toast::Kind::Error);
}

TEST_F(AttendanceControllerTest, SessionEndRemovesTheControllerAndResetsTheClassFlags)
{
    auto* c = registered();
    // Gives the old controller a value that the new one must not have.
    c->searchQuery.set(QStringLiteral("ram"));
    // A load of the signed-out user that never came back must not block the next user's.
    AttendanceController::_isFetchingReport = true;
    // Both flags belong to the class and not to an object, so deleting the controller would not
    // reset them by itself.
    AttendanceController::_isFetchingEmployees = true;
    bx::Registry::instance().endSession(bx::SessionEndReason::SignOut, {});
    // Ending the session and removing its objects are two steps; the checks below need both.
    bx::Registry::instance().removeSessionScoped();
    EXPECT_EQ(bx::findOrNull<AttendanceController>(), nullptr);
    EXPECT_FALSE(AttendanceController::_isFetchingReport);
    EXPECT_FALSE(AttendanceController::_isFetchingEmployees);
    // With the last fetch forgotten, the next user's first load can't be taken for a repeat within
    // the reuse time.
    EXPECT_FALSE(AttendanceController::_lastReportFetch);
    // Ticks after the deletion must not reach it (the sanitizer tells).
    feature_test::flushDeletes();
    // Enough time for several one-second ticks after the object is gone.
    clock.clock.advance(5'000);

    // The next user's controller loads at once.
    const size_t before = sent("attendance_report");
    auto* next = registered();
    // One new request shows that neither the flags nor the reuse time held back the first load.
    EXPECT_EQ(sent("attendance_report"), before + 1);
    EXPECT_TRUE(next->searchQuery.peek().isEmpty());
}

TEST(FixedPositionSource, ReadsOnlyAPositionOnTheGlobe)
{
    // The space after the comma is accepted.
    const auto pune = bx::FixedPositionSource::fromText("18.5308, 73.8475");
    ASSERT_TRUE(pune);
    EXPECT_DOUBLE_EQ(pune->latitude, 18.5308);
    EXPECT_DOUBLE_EQ(pune->longitude, 73.8475);
    // Each text breaks one rule: nothing, one number, no number, a latitude above 90, a longitude
    // above 180, and three parts.
    for (const char* text : {"", "18.5", "x,73", "91,10", "10,181", "1,2,3"})
        EXPECT_FALSE(bx::FixedPositionSource::fromText(text)) << text;
    std::optional<bx::GeoPosition> told;
    // The callback runs before requestPosition returns, so the local variable it refers to still
    // exists and can be read on the next line.
    bx::FixedPositionSource(*pune).requestPosition(0, [&](std::optional<bx::GeoPosition> p) { told = p; });
    ASSERT_TRUE(told);
    EXPECT_DOUBLE_EQ(told->latitude, 18.5308);
}
