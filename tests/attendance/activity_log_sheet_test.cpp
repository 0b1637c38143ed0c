// The day sheet of one employee: where its status, times and sessions come from, and the
// export it asks for.

#include "tests/attendance/attendance_test_support.h"

#include "app/widget/screen/attendance/widgets/activity_log_bottom_sheet.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>

using namespace attendance_test;
using bx::test::run;
using bx::test::waitUntil;

namespace {

class ActivityLogSheetTest : public AttendanceTest {};

// The user id 12 is the one that the export test expects in its request.
AttendenceEmlpoyeeListData record(std::optional<QString> status, QList<AttendenceEmlpoyeeListDataCheckInHistory> pairs = {})
{
    AttendenceEmlpoyeeListData r;
    r.userId = 12;
    r.status = status;
    r.checkInHistory = pairs;
    return r;
}

} // namespace

TEST_F(ActivityLogSheetTest, WhereTheDayComesFrom)
{
    // A check-in with neither a check-out nor a duration, used to show the record's own pairs.
    const AttendenceEmlpoyeeListDataCheckInHistory open{QStringLiteral("09:00 AM"), std::nullopt, std::nullopt};
    struct Case {
        const char* what;
        AttendenceEmlpoyeeListData r;
        std::optional<ordered_json> map;
        QString status, work, brk;
        QStringList outs; // the sessions' check-out texts
    };
    // In the third row the map's history is a text, so the record's pair is shown, with "-" for
    // its open end. In the fourth the map has a list: the 7 is skipped, and the object without a
    // check-out gives "N/A". Totals missing from the map fall back to "0h 0m" and "0m".
    const std::vector<Case> cases{
        {"no map, no pairs, no status", record(std::nullopt), std::nullopt, "N/A", "0h 0m", "0m", {}},
        {"no map, the record's status", record(QStringLiteral("Absent")), std::nullopt, "Absent", "0h 0m", "0m", {}},
        {"a map whose history is no list", record(QStringLiteral("Present"), {open}),
         ordered_json{{"attendance", "Present"}, {"check_in_history", "none"}, {"total_work_time", "3h 15m"}}, "Present", "3h 15m", "0m", {"-"}},
        {"a map's list: objects only, a missing check-out", record(std::nullopt),
         ordered_json{{"status", "present"}, {"check_in_history", {pair("09:00 AM", "10:00 AM"), 7, {{"check_in_time", "11:00 AM"}}}}, {"total_break_time", "15m"}},
         "present", "0h 0m", "15m", {"10:00 AM", "N/A"}},
    };
    for (const Case& k : cases) {
        ActivityLogBottomSheet sheet({.employeeName = QStringLiteral("Ramesh"), .date = QStringLiteral("10-01-2025"), .record = k.r, .attendanceMap = k.map});
        EXPECT_EQ(sheet.status(), k.status) << k.what;
        EXPECT_EQ(sheet.workTime(), k.work) << k.what;
        EXPECT_EQ(sheet.breakTime(), k.brk) << k.what;
        QStringList outs;
        for (const auto& s : sheet.sessions())
            outs << s.checkOutTime;
        EXPECT_EQ(outs, k.outs) << k.what;
        auto* none = sheet.findChild<QLabel*>(QStringLiteral("noWorkSessions"));
        // The notice exists only when there are no sessions, so its presence must match an empty
        // list of check-outs.
        EXPECT_EQ(none != nullptr, k.outs.isEmpty()) << k.what;
        if (none)
            EXPECT_EQ(none->text(), QStringLiteral("No work sessions recorded."));
    }
    // Only "Present" as written is green.
    ActivityLogBottomSheet present({.record = record(QStringLiteral("Present"))});
    // Differs from the sheet above only in the case of one letter, and gets the amber dot.
    ActivityLogBottomSheet lower({.record = record(QStringLiteral("present"))});
    EXPECT_EQ(present.statusDotColor(), QColor(0xFF22C55E));
    EXPECT_EQ(lower.statusDotColor(), QColor(0xFFF59E0B));
}

TEST_F(ActivityLogSheetTest, ReportExportsThatEmployee)
{
    // The controller is registered before the sheet is built, and its first requests are waited
    // for, so they are over when the export is triggered.
    auto* c = bx::put(new AttendanceController);
    EXPECT_TRUE(waitForReplies());
    // Sends the standard folders to test locations, so the exported file does not land among the
    // user's own. The guard below turns this off again even when an ASSERT leaves the test early.
    QStandardPaths::setTestModeEnabled(true);
    const auto testMode = qScopeGuard([] { QStandardPaths::setTestModeEnabled(false); });
    server.reply("GET", "/api/attendance_report_single_export", FakeReply::text("a,b\r\n", "text/csv"));
    ActivityLogBottomSheet sheet({.employeeName = QStringLiteral("Ramesh"), .date = QStringLiteral("10-01-2025"), .record = record(QStringLiteral("Present"))});
    auto* report = sheet.findChild<QPushButton*>(QStringLiteral("activityReportButton"));
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->menu(), nullptr);
    QAction* excel = report->menu()->findChild<QAction*>(QStringLiteral("exportExcel"));
    ASSERT_NE(excel, nullptr);
    // Triggers the menu entry directly, without opening the menu, which would need a user to close
    // it.
    excel->trigger();
    // The trigger returns at once and the request follows through the event loop, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/attendance_report_single_export").size() == 1u; }));
    EXPECT_TRUE(waitForReplies());
    const auto exports = server.requestsTo("/api/attendance_report_single_export");
    EXPECT_EQ(exports[0].queryParam("employee_id"), "12");
    EXPECT_EQ(exports[0].queryParam("format"), "excel");
    EXPECT_FALSE(exports[0].hasQueryParam("userToken"));
    // The token must travel in the header; the check above makes sure that it is not a query
    // parameter too.
    EXPECT_NE(exports[0].header("Authorization").find("tok-76"), std::string::npos);
    (void)c;
}
