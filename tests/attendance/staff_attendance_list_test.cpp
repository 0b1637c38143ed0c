// The owner's staff attendance list: its row values and chips, the narrow cards with their
// mark button and day sheet, the empty texts, the employee picker, and the desktop table with
// its side panel.

#include "tests/attendance/attendance_test_support.h"

#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/date/picker_overlay.h"
#include "app/widget/fields/custom_search_dropdown.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/attendance/ui/staff_attendance_list_screen.h"
#include "app/widget/screen/attendance/widgets/activity_log_bottom_sheet.h"
#include "app/widget/screen/attendance/widgets/attendance_mark_button.h"
#include "app/widget/common/responsive_container.h"
#include "app/widget/screen/employee/ui/attendance_screen.h"
#include "platform/state/rx_list_model.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace attendance_test;
using bx::test::run;
using bx::test::saveScreenshot;
using bx::test::waitUntil;

namespace {

// Builds a record with a fixed name. The id and the status can be left out separately, since a
// missing id and a missing status lead to different rules. Without pairs the check-in history is
// empty.
AttendenceEmlpoyeeListData row(std::optional<qint64> id, std::optional<QString> status, QList<AttendenceEmlpoyeeListDataCheckInHistory> pairs = {})
{
    AttendenceEmlpoyeeListData r;
    r.userId = id;
    r.name = QStringLiteral("Ramesh Pawar");
    r.status = status;
    r.checkInHistory = pairs;
    return r;
}

// The map form for 10 January 2025: Ramesh checked in, Sriram absent.
std::string weekReport()
{
    // Days are keyed as day-month-year, and the side panel test expects the same "10-01-2025"
    // back. The "-" as check-out means that the session is still open, and is_check_in 1 is what
    // makes his button read "Check Out".
    const ordered_json ramesh{{"user_id", 12}, {"name", "Ramesh Pawar"}, {"role", "Mechanic"},
                              {"attendance", {{"10-01-2025", {{"status", "Present"}, {"is_check_in", 1},
                                                              {"check_in_history", {pair("09:00 AM", "-")}},
                                                              {"total_work_time", "03 Hr 15 Min"}, {"total_break_time", "00 Hr 10 Min"}}}}}};
    // The empty day map is written as object(), because a bare pair of braces would become a JSON
    // null. With no entry for the day, Sriram is shown as absent.
    const ordered_json sriram{{"user_id", 14}, {"name", "Sriram K"}, {"role", "Helper"}, {"attendance", ordered_json::object()}};
    return listReply(ordered_json::array({ramesh, sriram}));
}

// Fixture for the owner's list, shared by the narrow cards and the desktop table. The window size
// given to open picks the layout, and a test sets its attendance_report reply before that call
// because opening the screen sends the request.
class StaffAttendanceListTest : public AttendanceTest {
protected:
    void TearDown() override
    {
        // The screen goes before the base fixture is taken down, so its widgets do not outlive
        // what that fixture provides.
        host.reset();
        AttendanceTest::TearDown();
    }
    // Returns the screen once its first report has been sent and the controller has settled. After
    // that a test can count requests without the opening ones still arriving.
    StaffAttendanceListScreen* open(QSize size)
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        host->push([] { return new StaffAttendanceListScreen; });
        EXPECT_TRUE(waitUntil([&] { return host->visible<StaffAttendanceListScreen>(QStringLiteral("staffAttendanceListScreen")) != nullptr; }));
        auto* screen = host->visible<StaffAttendanceListScreen>(QStringLiteral("staffAttendanceListScreen"));
        EXPECT_TRUE(waitUntil([&] { return sent("attendance_report") >= 1; }));
        settle(bx::find<AttendanceController>());
        // Waits for the end of the controller's start-up too, so that a search or a mark made by
        // the test does not run into it.
        EXPECT_TRUE(waitUntil([&] { return bx::find<AttendanceController>()->hasLoaded.peek() && !AttendanceController::_isInitializing; }));
        return screen;
    }
    // Where row `index`'s child `name` is drawn, in the list's viewport.
    static QPoint childPoint(CardListView* list, int index, const QString& name)
    {
        // The card is used to find out where the child lies. The child's centre is mapped into the
        // card and then moved by the row's position in the list, which gives a point that can be
        // clicked on the viewport.
        QWidget* card = list->cardDelegate()->cardFor(list->model()->index(index, 0));
        auto* child = card->findChild<QWidget*>(name);
        return list->cardRect(index).topLeft() + child->mapTo(card, child->rect().center());
    }
    // Owns the window and the screen in it, so the pointer returned by open is good until this is
    // reset.
    std::unique_ptr<feature_test::ScreenHost> host;
};

} // namespace

// Checks the static helpers directly on built records, with no screen or server involved:
// presence, status text, first check-in, whether a row can be marked or opened, and the colour of
// its button.
TEST_F(StaffAttendanceListTest, RowValuesTable)
{
    // A check-in without AM or PM, so that the table can show the formatting: "09:05" comes out as
    // "09:05 AM".
    const AttendenceEmlpoyeeListDataCheckInHistory morning{QStringLiteral("09:05"), QStringLiteral("-"), std::nullopt};
    struct Case {
        const char* what;
        AttendenceEmlpoyeeListData r;
        bool present;
        QString status;
        QString firstIn;
    };
    // Absent covers the word in any case, a dash, an empty text and no status. They are shown
    // alike as "Absent". Other texts count as present and are shown as given, so "Half Day" is a
    // kind of present. An empty check-in time gives "-", just like no history.
    const std::vector<Case> cases{
        {"Present", row(12, QStringLiteral("Present"), {morning}), true, "Present", "09:05 AM"},
        {"absent", row(12, QStringLiteral("absent")), false, "Absent", "-"},
        {"ABSENT", row(12, QStringLiteral("ABSENT")), false, "Absent", "-"},
        {"dash", row(12, QStringLiteral("-")), false, "Absent", "-"},
        {"empty", row(12, QString()), false, "Absent", "-"},
        {"none", row(12, std::nullopt), false, "Absent", "-"},
        {"empty check-in", row(12, QStringLiteral("Half Day"), {{QString(), QStringLiteral("-"), std::nullopt}}), true, "Half Day", "-"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(StaffAttendanceListScreen::isPresent(k.r), k.present) << k.what;
        EXPECT_EQ(StaffAttendanceListScreen::statusText(k.r), k.status) << k.what;
        EXPECT_EQ(StaffAttendanceListScreen::firstCheckIn(k.r), k.firstIn) << k.what;
    }
    EXPECT_EQ(StaffAttendanceListScreen::chipColors(true).text, QColor(0xFF047857));
    EXPECT_EQ(StaffAttendanceListScreen::chipColors(false).text, QColor(0xFFDC2626));

    // A null id: no mark and no sheet; 0: no sheet, but the mark goes to the controller's check.
    EXPECT_FALSE(StaffAttendanceListScreen::markEnabled({row(std::nullopt, {}), false, false}));
    EXPECT_FALSE(StaffAttendanceListScreen::isSelectable(row(std::nullopt, {})));
    // Zero differs from a missing id here: the button stays enabled so that the controller can
    // deal with it, but there is no day to open.
    EXPECT_TRUE(StaffAttendanceListScreen::markEnabled({row(0, {}), false, false}));
    EXPECT_FALSE(StaffAttendanceListScreen::isSelectable(row(0, {})));
    // The two flags after the record stand for a mark running for this row and for the user's own
    // mark. Either one alone disables the button.
    EXPECT_FALSE(StaffAttendanceListScreen::markEnabled({row(12, {}), true, false})) << "its own mark runs";
    EXPECT_FALSE(StaffAttendanceListScreen::markEnabled({row(12, {}), false, true})) << "the user's own mark runs";
    AttendenceEmlpoyeeListData in = row(12, QStringLiteral("Present"));
    in.isCheckIn = 1;
    // Red means that the next press checks out, green that it checks in, and grey that the row
    // cannot be marked.
    EXPECT_EQ(StaffAttendanceListScreen::markColor({in, false, false}), QColor(0xFFEF4444));
    EXPECT_EQ(StaffAttendanceListScreen::markColor({row(12, {}), false, false}), QColor(0xFF22C55E));
    EXPECT_EQ(StaffAttendanceListScreen::markColor({row(std::nullopt, {}), false, false}), QColor(0xFFE0E0E0));
}

// Enters through AttendanceScreen with "employee" instead of building the list directly, so the
// choice of the screen is what is tested.
TEST_F(StaffAttendanceListTest, TheOwnersRouteShowsTheList)
{
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 800));
    host->push([] { return new AttendanceScreen(QStringLiteral("employee")); });
    EXPECT_TRUE(waitUntil([&] { return host->visible<StaffAttendanceListScreen>(QStringLiteral("staffAttendanceListScreen")) != nullptr; }));
    bool titled = false;
    // The title label is found by its text among the host's labels. Hidden ones are skipped, so a
    // label on a page that is not showing cannot satisfy the check.
    for (auto* l : host->findChildren<QLabel*>())
        titled = titled || (l->isVisible() && l->text() == QLatin1String("Staff Attendance"));
    EXPECT_TRUE(titled);
}

// Starts from a report without rows and goes on to a search and the employee picker, checking
// which text explains the empty list and which request the picker sends.
TEST_F(StaffAttendanceListTest, NarrowEmptyTextsAndThePicker)
{
    auto* screen = open(QSize(390, 800));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->shownState(), QStringLiteral("empty"));
    EXPECT_EQ(screen->emptyText(), QStringLiteral("No attendance records found"));
    auto* picker = screen->employeePicker();
    ASSERT_NE(picker, nullptr);
    // Before employees are loaded the picker holds the one entry that stands for everybody.
    ASSERT_EQ(picker->props().items.size(), 1u);
    EXPECT_EQ(picker->props().items[0].name, QStringLiteral("All Employees"));

    // A search: still nothing, now "No Data found".
    auto* c = bx::find<AttendanceController>();
    c->updateSearch(QStringLiteral("zz"));
    // The search is sent after a pause in typing. Moving the clock 10 ms past that pause makes it
    // go out without a real wait.
    clock.clock.advance(AttendanceController::kSearchDebounceMs + 10);
    settle(c);
    EXPECT_EQ(screen->shownState(), QStringLiteral("empty"));
    EXPECT_EQ(screen->emptyText(), QStringLiteral("No Data found"));

    // The picker offers the employees that can be chosen, and choosing one filters the report.
    server.reply("POST", "attendance_employee_list",
                 FakeReply::json(listReply(ordered_json::array({employee(12, "Ramesh Pawar"), employee(0, "Nobody"), {{"user_id", nullptr}, {"name", "Guest"}}}))));
    // Three employees come back, but those with the id 0 and with no id cannot be filtered by and
    // are left out. That leaves "All Employees" and Ramesh, two entries.
    run(c->fetchEmployeeList());
    ASSERT_EQ(picker->props().items.size(), 2u);
    EXPECT_EQ(picker->props().items[1].name, QStringLiteral("Ramesh Pawar"));
    screen->choosePicker(QStringLiteral("12"));
    settle(c);
    EXPECT_EQ(c->selectedEmployeeName.peek(), QStringLiteral("Ramesh Pawar"));
    // The empty default makes a missing employee_id a plain mismatch in the test output instead of
    // an exception.
    EXPECT_EQ(lastBody("attendance_report").value("employee_id", std::string()), "12");
    // Choosing "all" has to drop the key from the request altogether, not send it with an empty
    // value.
    screen->choosePicker(QStringLiteral("all"));
    settle(c);
    EXPECT_FALSE(lastBody("attendance_report").contains("employee_id")) << "all sends no employee";
}

// Reads both cards, marks the second employee and opens the first one's day. The two clicks go to
// the same list and are told apart by where they land on a card.
TEST_F(StaffAttendanceListTest, NarrowCardsMarkAndOpenTheDay)
{
    server.reply("POST", "attendance_report", FakeReply::json(weekReport()));
    auto* screen = open(QSize(390, 800));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->shownState() == QLatin1String("rows"); }));
    auto* list = screen->cardList();
    ASSERT_EQ(list->model()->rowCount(), 2);
    // The first card is read completely before the second is asked for, so the checks do not
    // depend on the delegate keeping two cards at once.
    QWidget* first = list->cardDelegate()->cardFor(list->model()->index(0, 0));
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("rowCheckIn"))->text(), QStringLiteral("09:00 AM"));
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("statusChip"))->text(), QStringLiteral("Present"));
    EXPECT_EQ(first->findChild<QPushButton*>(QStringLiteral("markButton"))->text(), QStringLiteral("Check Out"));
    QWidget* second = list->cardDelegate()->cardFor(list->model()->index(1, 0));
    // Sriram's empty day map has to produce a full card, with "Absent" and a dash rather than
    // blanks.
    EXPECT_EQ(second->findChild<QLabel*>(QStringLiteral("statusChip"))->text(), QStringLiteral("Absent"));
    EXPECT_EQ(second->findChild<QLabel*>(QStringLiteral("rowCheckIn"))->text(), QStringLiteral("-"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/staff_list_390")).isEmpty());

    // The mark button of Sriram's card checks him in, holding his row while it runs.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // Holding the reply keeps the mark running long enough to look at the row's marking flag,
    // which would otherwise be cleared again by the time it is read.
    server.reply("POST", "check_in_check_out", FakeReply::json(R"({"status":1,"message":"Checked in"})").heldBy(gate));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, childPoint(list, 1, QStringLiteral("markButton")));
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    EXPECT_EQ(lastBody("check_in_check_out"), (ordered_json{{"user_id", 14}}));
    // The flag belongs to the row and not to the list: Sriram's is set while Ramesh's stays clear.
    EXPECT_TRUE(screen->model()->at(1).marking);
    EXPECT_FALSE(screen->model()->at(0).marking);
    gate->open();
    auto* c = bx::find<AttendanceController>();
    // Running marks are kept by the id as text, so the number 14 from the request is looked up
    // here as "14". The set must have lost it before the toast is checked.
    ASSERT_TRUE(waitUntil([&] { return !c->markingUserIds.peek().contains(QStringLiteral("14")); }));
    settle(c);
    ASSERT_TRUE(host->toast().has_value());
    EXPECT_EQ(host->toast()->text, QStringLiteral("Checked in"));

    // A tap on Ramesh's card opens his day.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRect(0).topLeft() + QPoint(30, 20));
    // The tap was placed near the card's top left corner, away from the mark button, so it opens
    // the day and does not send a mark.
    ASSERT_TRUE(waitUntil([&] { return host->visible<ActivityLogBottomSheet>(QStringLiteral("activityLogSheet")) != nullptr; }));
    auto* sheet = host->visible<ActivityLogBottomSheet>(QStringLiteral("activityLogSheet"));
    // The sheet's values come from the day entry in the report: its status, its work time, and the
    // one session that has no check-out yet.
    EXPECT_EQ(sheet->status(), QStringLiteral("Present"));
    EXPECT_EQ(sheet->workTime(), QStringLiteral("03 Hr 15 Min"));
    ASSERT_EQ(sheet->sessions().size(), 1);
    EXPECT_EQ(sheet->sessions()[0].checkOutTime, QStringLiteral("-"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/activity_sheet_390")).isEmpty());
}

// A record without an id can neither be marked nor opened, even though it is shown as a card with
// a status.
TEST_F(StaffAttendanceListTest, ARowWithoutAnIdOpensNothing)
{
    // The plain form keeps a missing id as none.
    server.reply("POST", "attendance_report",
                 FakeReply::json(listReply(ordered_json::array({{{"user_id", nullptr}, {"name", "Guest"}, {"status", "Present"}}}))));
    auto* screen = open(QSize(390, 800));
    ASSERT_TRUE(waitUntil([&] { return screen->shownState() == QLatin1String("rows"); }));
    auto* list = screen->cardList();
    QWidget* card = list->cardDelegate()->cardFor(list->model()->index(0, 0));
    EXPECT_FALSE(card->findChild<QPushButton*>(QStringLiteral("markButton"))->isEnabled());
    // One click lands on the disabled button and the next on the card itself, so both ways into
    // the row are tried.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, childPoint(list, 0, QStringLiteral("markButton")));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRect(0).topLeft() + QPoint(30, 20));
    // Gives a request or a sheet the time to appear, so that finding neither is a real result.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("check_in_check_out"), 0u);
    EXPECT_EQ(host->visible<ActivityLogBottomSheet>(QStringLiteral("activityLogSheet")), nullptr);
}

// Covers two things that must leave the table in order: a search that closes the side panel, and a
// date range dialog that is closed without a choice.
TEST_F(StaffAttendanceListTest, DesktopSidePanelClosesOnSearchAndCustomRangeDismissedKeepsTheList)
{
    server.reply("POST", "attendance_report", FakeReply::json(weekReport()));
    auto* screen = open(QSize(1280, 800));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isDesktopLayout());
    auto* table = screen->table();
    // In the table the rows are real widgets, so the test waits until they are built and then
    // clicks one directly, without the mapping that the cards need.
    ASSERT_TRUE(waitUntil([&] { return table->builtRowCount() == 2; }));
    QWidget* rowWidget = table->builtRow(0);
    // The point is near the left edge at half the row's height, on the row and away from its mark
    // button.
    QTest::mouseClick(rowWidget, Qt::LeftButton, {}, QPoint(40, rowWidget->height() / 2));
    ASSERT_TRUE(waitUntil([&] { return screen->sidePanel() != nullptr; }));
    EXPECT_EQ(screen->sidePanel()->props().employeeName, QStringLiteral("Ramesh Pawar"));
    // The panel gets the day along with the person. Both come from the row that was clicked.
    EXPECT_EQ(screen->sidePanel()->props().date, QStringLiteral("10-01-2025"));
    EXPECT_TRUE(screen->sidePanel()->props().attendanceMap.has_value());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/staff_list_side_panel_1280")).isEmpty());

    // Typing a search closes the panel.
    auto* search = screen->webLayout()->searchField()->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("ram"));
    // No clock has been moved since the typing, so the panel must close with the keystrokes and
    // not wait for the delayed search.
    EXPECT_EQ(screen->sidePanel(), nullptr);
    EXPECT_FALSE(screen->selectedRecord());
    auto* c = bx::find<AttendanceController>();
    // Lets the typed search send its report now. If it were still pending, it would raise the
    // request count that the next step compares.
    clock.clock.advance(AttendanceController::kSearchDebounceMs + 10);
    settle(c);

    // "Custom Range" dismissed with no range before: no reload.
    const size_t reports = sent("attendance_report");
    // The task is kept and not run to its end yet, because it waits for the picker, which the test
    // first has to find and close.
    auto choice = screen->choosePreset(QStringLiteral("Custom Range"));
    DateRangePicker* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = host->findChild<DateRangePicker*>()) != nullptr; }));
    PickerOverlay::close(picker);
    // Finishes the preset's task after the picker was closed, so whatever it does with the missing
    // range has happened before the count is compared.
    run(std::move(choice));
    settle(c);
    EXPECT_EQ(sent("attendance_report"), reports);
    // With no range before, dismissing must leave none behind, not a half-set one.
    EXPECT_FALSE(c->startDate.peek());
}

// Goes from the desktop to the narrow layout and back on one screen. Rows and search text have to
// survive the rebuild, while the selection is dropped with the side panel.
TEST_F(StaffAttendanceListTest, AResizeAcrossTheBreakpointKeepsTheRows)
{
    server.reply("POST", "attendance_report", FakeReply::json(weekReport()));
    auto* screen = open(QSize(1280, 800));
    ASSERT_TRUE(waitUntil([&] { return screen->table() && screen->table()->builtRowCount() == 2; }));
    // The row is opened by a call instead of a click, since the click has its own test and just an
    // open panel is needed here.
    screen->openRow(screen->model()->at(0).record);
    ASSERT_NE(screen->sidePanel(), nullptr);
    auto* c = bx::find<AttendanceController>();
    // The value is put straight into the controller, not typed. The search fields built after the
    // resize can therefore show it only by reading it from there.
    c->searchQuery.set(QStringLiteral("ra"));

    host->resize(390, 800);
    ASSERT_TRUE(waitUntil([&] { return !screen->isDesktopLayout() && screen->cardList() != nullptr; }));
    EXPECT_EQ(screen->shownState(), QStringLiteral("rows"));
    EXPECT_EQ(screen->cardList()->model()->rowCount(), 2);
    EXPECT_FALSE(screen->selectedRecord()) << "the panel belongs to the desktop";
    auto* search = screen->findChild<GenericSearchFilterRow*>();
    ASSERT_NE(search, nullptr);
    ASSERT_NE(search->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(search->findChild<QLineEdit*>()->text(), QStringLiteral("ra")) << "what was typed comes back";

    host->resize(1280, 800);
    ASSERT_TRUE(waitUntil([&] { return screen->isDesktopLayout() && screen->table() && screen->table()->builtRowCount() == 2; }));
    // The way back is checked too, because the desktop layout has a search field of its own that
    // must also pick up the text.
    EXPECT_EQ(screen->webLayout()->searchText(), QStringLiteral("ra"));
}

// Drives the button animation without widgets. Looks are kept by employee id, and the fake clock
// moves them, so a fade can be stopped in the middle and inspected.
TEST_F(StaffAttendanceListTest, AChangeOfLookFadesOver200MsAndASpinnerTurnsWhileSent)
{
    const QColor green(0xFF22C55E), red(0xFFEF4444), grey(0xFFE0E0E0);
    MarkButtonLooks looks;
    int frames = 0;
    // Counts the redraw requests, which shows both that the animation runs and, at the end, that
    // it has stopped.
    QObject::connect(&looks, &MarkButtonLooks::frameDue, [&] { ++frames; });
    const MarkButtonLooks::Look in{.checkedIn = false, .enabled = true, .spinning = false};
    const MarkButtonLooks::Look sending{.checkedIn = false, .enabled = false, .spinning = true};
    const MarkButtonLooks::Look out{.checkedIn = true, .enabled = true, .spinning = false};
    // The first look for an id has nothing to fade from, so it must appear at once. Otherwise a
    // list would fade in all its buttons when it opens.
    looks.set(QStringLiteral("12"), in);
    EXPECT_EQ(looks.frame(QStringLiteral("12")).background, green) << "a row seen first shows its look at once";
    EXPECT_FALSE(looks.animating());

    looks.set(QStringLiteral("12"), sending);
    // A second employee is added while the first one fades, to show later that the two do not
    // affect each other.
    looks.set(QStringLiteral("14"), in);
    EXPECT_EQ(looks.frame(QStringLiteral("12")).background, green) << "the fade starts from what showed";
    // 100 ms is in the middle of the 200 ms fade. The checks ask for a colour and a progress
    // between the ends, not for exact values, so the shape of the curve stays free.
    clock.clock.advance(100);
    const MarkButtonLooks::Frame half = looks.frame(QStringLiteral("12"));
    EXPECT_NE(half.background, green);
    EXPECT_NE(half.background, grey);
    EXPECT_GT(half.progress, 0.0);
    EXPECT_LT(half.progress, 1.0);
    EXPECT_TRUE(half.to.spinning);
    EXPECT_FALSE(half.from.spinning) << "the label fades out as the spinner fades in";
    // Together with the 100 ms before, this reaches exactly kAnimationMs, and the colour must have
    // arrived at grey.
    clock.clock.advance(MarkButtonLooks::kAnimationMs - 100);
    EXPECT_EQ(looks.frame(QStringLiteral("12")).background, grey);
    // 200 ms at 16 ms a frame gives about 12 frames, so asking for 10 leaves a little room.
    EXPECT_GE(frames, 10) << "about one frame each 16 ms";
    EXPECT_EQ(looks.frame(QStringLiteral("14")).background, green) << "another row keeps its look";

    // The spinner keeps turning while the mark is sent.
    EXPECT_TRUE(looks.animating());
    // The fade is over at this point, so a change of phase and further frames can come from the
    // spinner alone.
    const qreal phase = looks.frame(QStringLiteral("12")).spinPhase;
    const int before = frames;
    clock.clock.advance(350);
    EXPECT_NE(looks.frame(QStringLiteral("12")).spinPhase, phase);
    EXPECT_GT(frames, before);

    // Checked in: red after the fade, and then nothing moves.
    looks.set(QStringLiteral("12"), out);
    // One more frame than the fade needs is added, so the animation can notice its end and stop
    // its timer.
    clock.clock.advance(MarkButtonLooks::kAnimationMs + MarkButtonLooks::kFrameMs);
    EXPECT_EQ(looks.frame(QStringLiteral("12")).background, red);
    EXPECT_FALSE(looks.animating());
    const int settled = frames;
    // A whole idle second must bring no frame at all. A timer left running would keep redrawing a
    // list that does not change.
    clock.clock.advance(1000);
    EXPECT_EQ(frames, settled) << "no frames when nothing moves";
}

// Follows a mark through the real screen in both layouts: first on the table's button widgets,
// then, after a resize, on the painted cards, where the list itself has to repaint.
TEST_F(StaffAttendanceListTest, TheTableButtonSpinsForItsEmployeeAloneAndTheCardsRepaintWhileItTurns)
{
    server.reply("POST", "attendance_report", FakeReply::json(weekReport()));
    auto* screen = open(QSize(1280, 800));
    auto* table = screen->table();
    ASSERT_TRUE(waitUntil([&] { return table->builtRowCount() == 2; }));
    // The button is looked up anew at each use because a reload may rebuild the rows, and a
    // pointer kept from before could be stale. A row that is not built gives null, which the waits
    // below allow for.
    const auto button = [&](int row) { return table->builtRow(row) ? table->builtRow(row)->findChild<AttendanceMarkButton*>(QStringLiteral("markButton")) : nullptr; };
    ASSERT_NE(button(1), nullptr);
    EXPECT_EQ(button(1)->text(), QStringLiteral("Check In"));
    EXPECT_EQ(button(1)->frame().background, QColor(0xFF22C55E));
    // Ramesh is checked in, so his button starts out red next to Sriram's green one.
    EXPECT_EQ(button(0)->frame().background, QColor(0xFFEF4444));

    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "check_in_check_out", FakeReply::json(R"({"status":1,"message":"Checked in"})").heldBy(gate));
    QTest::mouseClick(button(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // The request can reach the gate before the row shows it, so the disabled button is waited for
    // separately.
    ASSERT_TRUE(waitUntil([&] { return button(1) && !button(1)->isEnabled(); }));
    EXPECT_TRUE(button(1)->frame().to.spinning);
    EXPECT_EQ(button(1)->text(), QStringLiteral("Check In")) << "the screen reader keeps its name";
    // The colour turns grey over the fade, so the clock has to run through it before the
    // background is compared.
    clock.clock.advance(MarkButtonLooks::kAnimationMs);
    EXPECT_EQ(button(1)->frame().background, QColor(0xFFE0E0E0));
    EXPECT_TRUE(button(0)->isEnabled()) << "another employee's button stays";
    EXPECT_FALSE(button(0)->frame().to.spinning);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/staff_mark_spinning_1280")).isEmpty());

    gate->open();
    auto* c = bx::find<AttendanceController>();
    ASSERT_TRUE(waitUntil([&] { return !c->markingUserIds.peek().contains(QStringLiteral("14")); }));
    settle(c);
    ASSERT_TRUE(waitUntil([&] { return button(1) && button(1)->isEnabled(); }));
    EXPECT_FALSE(button(1)->frame().to.spinning);
    clock.clock.advance(MarkButtonLooks::kAnimationMs + MarkButtonLooks::kFrameMs);
    // The message says "Checked in", but the report that is loaded again is still weekReport,
    // where Sriram has no day. The button follows the report and returns to green.
    EXPECT_EQ(button(1)->frame().background, QColor(0xFF22C55E)) << "the report still has him out";
    EXPECT_FALSE(screen->markLooks()->animating());

    // The narrow cards are painted: while a row spins the list redraws them.
    host->resize(390, 800);
    ASSERT_TRUE(waitUntil([&] { return !screen->isDesktopLayout() && screen->cardList() && screen->shownState() == QLatin1String("rows"); }));
    auto* list = screen->cardList();
    // The first gate is already open, so the second mark needs one of its own to be held.
    auto gate2 = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "check_in_check_out", FakeReply::json(R"({"status":1,"message":"Checked in"})").heldBy(gate2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, childPoint(list, 1, QStringLiteral("markButton")));
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // Clears the repaints that the click itself caused before the counter is set to zero. What is
    // counted afterwards comes from the animation.
    QCoreApplication::processEvents();
    list->cardDelegate()->resetPaintCount();
    clock.clock.advance(100);
    ASSERT_TRUE(waitUntil([&] { return list->cardDelegate()->paintCount() > 0; })) << "the fade repaints the cards";
    // The card is fetched again after the repaint, so it carries the row's current look: spinning
    // and disabled.
    auto* card = list->cardDelegate()->cardFor(list->model()->index(1, 0));
    auto* drawn = card->findChild<AttendanceMarkButton*>(QStringLiteral("markButton"));
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->frame().to.spinning);
    EXPECT_FALSE(drawn->isEnabled());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/staff_mark_spinning_390")).isEmpty());
    // Lets the held mark finish and the controller settle, so no request is still open when the
    // fixture is taken down.
    gate2->open();
    ASSERT_TRUE(waitUntil([&] { return !c->markingUserIds.peek().contains(QStringLiteral("14")); }));
    settle(c);
}

// Uses a window that still gets the narrow layout but is wider than its content may be, which is
// where the limit and the centring become visible.
TEST_F(StaffAttendanceListTest, TheNarrowBodyIsHeldToThePageWidth)
{
    server.reply("POST", "attendance_report", FakeReply::json(weekReport()));
    auto* screen = open(QSize(700, 800));
    ASSERT_FALSE(screen->isDesktopLayout());
    ASSERT_TRUE(waitUntil([&] { return screen->shownState() == QLatin1String("rows"); }));
    auto* frame = screen->findChild<ResponsiveContainer*>(QStringLiteral("staffAttendanceFrame"));
    ASSERT_NE(frame, nullptr);
    auto* list = screen->cardList();
    EXPECT_TRUE(frame->isAncestorOf(list));
    // The filter row has to be inside the same frame as the list, or the two would have different
    // widths.
    EXPECT_TRUE(frame->isAncestorOf(screen->findChild<GenericSearchFilterRow*>()));
    EXPECT_EQ(frame->width(), 700) << "the frame spans the page";
    // The content is limited to 600 of the 700 pixels. The remaining 100 are split evenly, which
    // puts its left edge at 50.
    EXPECT_EQ(frame->child()->width(), 600) << "its content is held to the narrow page width";
    EXPECT_EQ(frame->child()->x(), 50) << "and centred";
    EXPECT_EQ(frame->child()->height(), frame->height()) << "the list takes the page's height";
    EXPECT_EQ(list->model()->rowCount(), 2);
    // A row that has not been laid out would have an empty rectangle, so this goes beyond the row
    // count of the model.
    EXPECT_FALSE(list->cardRect(1).isEmpty()) << "both cards in sight";
    QCoreApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/staff_list_700")).isEmpty());
}
