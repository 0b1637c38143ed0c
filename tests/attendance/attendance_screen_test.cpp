// The attendance tab and the employee's own marking screen: the role decides the view, the
// profile card and the live times, the mark button, and the log narrowed by a preset.

#include "tests/attendance/attendance_test_support.h"

#include "app/screens/shop_employee/controllers/first_screen_shop_employee_controller.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/screen/attendance/ui/employee_attendance_mark_screen.h"
#include "app/widget/screen/attendance/widgets/attendance_history_card.h"
#include "app/widget/screen/attendance/widgets/attendance_mark_button.h"
#include "app/widget/screen/employee/ui/attendance_screen.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QTest>

using namespace attendance_test;
using bx::test::run;
using bx::test::waitUntil;
using bx::test::saveScreenshot;

namespace {

// Owns the screen host on top of the base fixture. Each test picks the stored login type and the
// server replies first, then calls openMarking, because the page reads both while it opens.
class AttendanceScreenTest : public AttendanceTest {
protected:
    void TearDown() override
    {
        // The host goes before the base teardown, since that resets the registry holding the
        // controllers the screens use. Left to the member destructor, the widgets would outlive
        // them.
        host.reset();
        AttendanceTest::TearDown();
    }
    QString text(const char* name) const
    {
        auto* l = host->visible<QLabel>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Pushes the attendance tab and waits first for the marking page, then for its replies, so
    // callers see loaded data. A failed wait is only recorded, as ASSERT cannot be used in a
    // function returning a value; the result can then be null, which is why callers that use it
    // check it.
    EmployeeAttendanceMarkScreen* openMarking(QSize size = QSize(390, 800))
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        host->push([] { return new AttendanceScreen(QStringLiteral("employee")); });
        EXPECT_TRUE(waitUntil([&] { return host->visible<EmployeeAttendanceMarkScreen>(QStringLiteral("employeeAttendanceMarkScreen")) != nullptr; }));
        EXPECT_TRUE(waitForReplies());
        return host->visible<EmployeeAttendanceMarkScreen>(QStringLiteral("employeeAttendanceMarkScreen"));
    }
    std::unique_ptr<feature_test::ScreenHost> host;
};

} // namespace

TEST_F(AttendanceScreenTest, TheStoredTypeDecidesTheView)
{
    EXPECT_TRUE(AttendanceScreen::opensStaffList(QStringLiteral("garage")));
    EXPECT_TRUE(AttendanceScreen::opensStaffList(QStringLiteral("shop")));
    EXPECT_FALSE(AttendanceScreen::opensStaffList(QStringLiteral("garage_employee")));
    // No stored type: the argument never opens the owner's view.
    EXPECT_FALSE(AttendanceScreen::opensStaffList(std::nullopt));

    // SetUp stored "garage", so the key has to be removed to reach the no-type case. The "garage"
    // argument pushed below must still end on the marking page.
    run(store().remove(StoreKeys::kSelectedLoginType));
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 800));
    host->push([] { return new AttendanceScreen(QStringLiteral("garage")); });
    EXPECT_TRUE(waitUntil([&] { return host->visible<EmployeeAttendanceMarkScreen>(QStringLiteral("employeeAttendanceMarkScreen")) != nullptr; }));
}

TEST_F(AttendanceScreenTest, ALoginWithoutOwnAttendanceShowsTheDefaults)
{
    // Replaces the "garage" type from SetUp, which would open the staff list. "customer" leads to
    // the marking page but has no attendance of its own, so the placeholders must remain even
    // after the replies are in.
    run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("customer")));
    openMarking();
    EXPECT_EQ(text("ownName"), QStringLiteral("Loading..."));
    EXPECT_EQ(text("ownRole"), QStringLiteral("Employee"));
    EXPECT_EQ(text("dutyBadge"), QStringLiteral("OFF DUTY"));
    EXPECT_EQ(text("totalWork"), QStringLiteral("00 Hr 00 Min"));
    EXPECT_EQ(text("breakTime"), QStringLiteral("00 Hr 00 Min"));
    auto* mark = host->visible<AttendanceMarkButton>(QStringLiteral("markButton"));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text(), QStringLiteral("Check In"));
    EXPECT_EQ(text("emptyLog"), QStringLiteral("No logs for today"));
}

TEST_F(AttendanceScreenTest, TheEmployeeChecksInAndTheLogFollowsThePreset)
{
    signInAsEmployee(12);
    // One closed pair and one still open, "-" standing for no check-out. At the fixture's 12:15
    // they give 1 h 30 min plus 1 h 15 min, the 02 Hr 45 Min expected below.
    server.reply("POST", "attendance_employee_list",
                 FakeReply::json(listReply(ordered_json::array({employee(12, "Ramesh Pawar",
                                                     {{"is_check_in", 1},
                                                      {"check_in_history", {pair("09:00 AM", "10:30 AM"), pair("11:00 AM", "-")}},
                                                      {"total_break_time", "00 Hr 30 Min"}})}))));
    auto* screen = openMarking(QSize(1280, 800));
    ASSERT_NE(screen, nullptr);
    // The name doubles as the sign that the employee's reply has reached the labels; the checks
    // after it rely on that.
    ASSERT_TRUE(waitUntil([&] { return text("ownName") == QStringLiteral("Ramesh Pawar"); }));
    EXPECT_EQ(text("dutyBadge"), QStringLiteral("ON DUTY"));
    EXPECT_EQ(text("totalWork"), QStringLiteral("02 Hr 45 Min"));
    // Sixty seconds on the manual clock lengthen only the open pair, so the total becomes 02 Hr 46
    // Min without a new request.
    clock.clock.advance(60'000);
    EXPECT_EQ(text("totalWork"), QStringLiteral("02 Hr 46 Min"));
    ASSERT_EQ(screen->logCards().size(), 2);
    // The second card is the open pair. It runs from 11:00 to the advanced clock, 12:16, hence 01
    // Hr 16 Min.
    auto* open = static_cast<AttendanceHistoryCard*>(screen->logCards()[1]);
    EXPECT_EQ(open->checkOutText(), QStringLiteral("Active"));
    EXPECT_EQ(open->durationText(), QStringLiteral("Duration: 01 Hr 16 Min • Half Day"));
    auto* mark = host->visible<AttendanceMarkButton>(QStringLiteral("markButton"));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text(), QStringLiteral("Check Out"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/marking_screen_1280")).isEmpty());

    // Yesterday hides every pair without a request; clearing the range reloads.
    auto* c = bx::find<AttendanceController>();
    // Counted before the preset is applied, so the later checks measure only what the preset and
    // the clearing send, whatever the page loaded on opening.
    const size_t lists = sent("attendance_employee_list");
    c->setPresetYesterday();
    EXPECT_TRUE(screen->logCards().isEmpty());
    EXPECT_EQ(screen->emptyLogText(), QStringLiteral("No logs found for selected date range"));
    EXPECT_EQ(sent("attendance_employee_list"), lists);
    // Clearing is a task run to its end here, so the reloaded cards and the extra request can be
    // checked right away.
    run(c->clearDateFilter());
    EXPECT_EQ(screen->logCards().size(), 2);
    EXPECT_EQ(sent("attendance_employee_list"), lists + 1);

    // The press sends the fixed position.
    position.answer = bx::GeoPosition{18.5308, 73.8475};
    server.reply("POST", "check_in_check_out", FakeReply::json(R"({"status":1,"message":"Checked out"})"));
    mark = host->visible<AttendanceMarkButton>(QStringLiteral("markButton"));
    ASSERT_NE(mark, nullptr);
    QTest::mouseClick(mark, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sent("check_in_check_out") == 1u; }));
    // Compared as ordered_json, so the key order counts as well as the values, and any additional
    // field would fail the check.
    EXPECT_EQ(lastBody("check_in_check_out"), (ordered_json{{"latitude", 18.5308}, {"longitude", 73.8475}}));
    // The mark and the reloads it sets off must finish before the resize, otherwise their updates
    // could mix with the switch of layout.
    settle(c);
    host->resize(390, 800);
    // The width below 390 rules out a button still laid out for the 1280 window, and the app bar
    // shows that the narrow page has been built.
    ASSERT_TRUE(waitUntil([&] {
        auto* m = host->visible<AttendanceMarkButton>(QStringLiteral("markButton"));
        return m && m->width() > 0 && m->width() < 390 && host->visible<EmployeeAttendanceMarkScreen>(QStringLiteral("employeeAttendanceMarkScreen"))->findChild<CustomAppBar*>() != nullptr;
    }));
    EXPECT_EQ(text("ownName"), QStringLiteral("Ramesh Pawar")) << "the narrow page keeps what it showed";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/marking_screen_390")).isEmpty());
}

TEST_F(AttendanceScreenTest, TheShopEmployeesAttendanceTabShowsThePageTop)
{
    signInAsEmployee(12);
    ordered_json pairs = ordered_json::array();
    // Twelve pairs make the log taller than the 700-pixel window. The times repeat because only
    // the number of cards matters here.
    for (int h = 0; h < 12; ++h)
        pairs.push_back(pair("09:00 AM", "09:30 AM"));
    server.reply("POST", "attendance_employee_list",
                 FakeReply::json(listReply(ordered_json::array({employee(12, "Ramesh Pawar", {{"check_in_history", pairs}})}))));
    // Registered before the page opens so the page can follow its currentIndex. The registry reset
    // in the base TearDown drops it again.
    auto* shell = bx::put(new FirstScreenShopEmployeeController);
    auto* screen = openMarking(QSize(390, 700));
    ASSERT_NE(screen, nullptr);
    // Cards alone are not enough: until layout gives a scroll range, the jump to the end would
    // stay at 0 and the return to the top would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return screen->logCards().size() == 12 && screen->scrollController()->maxOffset() > 0; }));
    EXPECT_NE(screen->refreshIndicator(), nullptr);
    EXPECT_NE(host->visible<QWidget>(QStringLiteral("leaveManagementButton")), nullptr) << "the narrow page's calendar action";

    screen->scrollController()->jumpTo(screen->scrollController()->maxOffset());
    // Moving to another tab first also makes the next set a real change of index, which is what
    // sends the page back to the top.
    shell->currentIndex.set(0);
    EXPECT_GT(screen->scrollController()->offset(), 0) << "another tab moves nothing";
    shell->currentIndex.set(FirstScreenShopEmployeeController::kAttendanceTab);
    // The scroll to the top runs on the manual clock, so it ends only when time is advanced by
    // hand.
    clock.clock.advance(400);
    EXPECT_EQ(screen->scrollController()->offset(), 0);

    // Pull-to-refresh asks for the employees' day alone.
    const size_t lists = sent("attendance_employee_list");
    const size_t reports = sent("attendance_report");
    // Runs the refresh to completion, so the counts compared below include every request it made.
    run(screen->refreshIndicator()->show());
    EXPECT_EQ(sent("attendance_employee_list"), lists + 1);
    EXPECT_EQ(sent("attendance_report"), reports);
}

TEST_F(AttendanceScreenTest, TheOwnMarkSpinsWhileItIsSentAndTakesOnePress)
{
    signInAsEmployee(12);
    server.reply("POST", "attendance_employee_list", FakeReply::json(listReply(ordered_json::array({employee(12, "Ramesh Pawar")}))));
    auto* screen = openMarking(QSize(390, 800));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return text("ownName") == QStringLiteral("Ramesh Pawar"); }));
    auto* mark = screen->markButton();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text(), QStringLiteral("Check In"));
    EXPECT_EQ(mark->frame().background, QColor(0xFF22C55E));

    position.answer = bx::GeoPosition{18.5308, 73.8475};
    // The gate holds the server's answer back, which keeps the mark in flight for as long as the
    // checks on the spinner need.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "check_in_check_out", FakeReply::json(R"({"status":1,"message":"Checked in"})").heldBy(gate));
    // Swapped in before the press, so the reload after the mark finds the new state: checked in at
    // 12:15, the clock's own time. The page already on screen still shows the earlier reply.
    server.reply("POST", "attendance_employee_list",
                 FakeReply::json(listReply(ordered_json::array({employee(12, "Ramesh Pawar", {{"is_check_in", 1}, {"check_in_history", {pair("12:15 PM", "-")}}})}))));
    QTest::mouseClick(mark, Qt::LeftButton);
    // A reply waiting at the gate proves the request has arrived, so the button must now be in its
    // sending state.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    EXPECT_FALSE(mark->isEnabled());
    EXPECT_TRUE(mark->frame().to.spinning) << "a spinner in place of icon and label";
    // Lets the change to the spinner finish, so the second click meets the settled button and not
    // one in mid-animation.
    clock.clock.advance(MarkButtonLooks::kAnimationMs);
    QTest::mouseClick(mark, Qt::LeftButton);
    EXPECT_EQ(sent("check_in_check_out"), 1u) << "one press, one request";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/marking_spinning_390")).isEmpty());

    // Releases the held answer. Only then can settle succeed, because it waits for isMarking to
    // fall.
    gate->open();
    auto* c = bx::find<AttendanceController>();
    settle(c);
    ASSERT_TRUE(waitUntil([&] { return mark->text() == QLatin1String("Check Out") && mark->isEnabled(); }));
    // One frame beyond the animation's length, so the last step has been applied before the final
    // colour is read.
    clock.clock.advance(MarkButtonLooks::kAnimationMs + MarkButtonLooks::kFrameMs);
    EXPECT_FALSE(mark->frame().to.spinning);
    EXPECT_EQ(mark->frame().background, QColor(0xFFEF4444)) << "red to check out";
    EXPECT_EQ(text("dutyBadge"), QStringLiteral("ON DUTY"));
}
