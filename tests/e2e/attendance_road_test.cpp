// End to end on the stand-in: the demo garage owner opens "Staff Attendance" from the desktop
// menu at 1280 px, opens a day's work sessions beside the table, checks an employee in,
// approves a leave request and files one with the keyboard; at 390 px the cards come from
// the More screen. The demo employee opens her attendance from the bottom bar at 390 px,
// checks in at the fixed position and, the window widened to 1280 px, checks out.

#include "tests/e2e/standin_road_fixture.h"

#include "app/widget/screen/employee/ui/attendance_screen.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/attendance/controllers/attendance_controller.h"
#include "app/widget/screen/attendance/ui/employee_attendance_mark_screen.h"
#include "app/widget/screen/attendance/ui/leave_management_screen.h"
#include "app/widget/screen/attendance/ui/staff_attendance_list_screen.h"
#include "app/widget/screen/attendance/widgets/activity_log_bottom_sheet.h"
#include "app/widget/screen/attendance/widgets/attendance_mark_button.h"
#include "platform/location/position_source.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/rx_list_model.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

using namespace road_test;

namespace attendance_road {

const QString kGarageOwner = QStringLiteral("9876543210");
const QString kEmployee = QStringLiteral("9876543211");

class AttendanceRoadTest : public StandinRoadTest {
protected:
    void SetUp() override
    {
        // The base comes first, so the time set at the end of this method replaces whatever time
        // the base gave the clock.
        StandinRoadTest::SetUp();
        WebShortcutHelper::instance().init();
        // What is registered is the address of a fixture member, so it has to be taken back before
        // the fixture is destroyed. TearDown() does that.
        bx::PositionSource::setInstance(&position);
        // The report's day is the program's today: the same day as the server's.
        clock.clock.setNow(QDateTime::currentMSecsSinceEpoch());
    }
    void TearDown() override
    {
        // The base is taken down while the position source is still registered. The pointer is
        // cleared afterwards, yet before the test framework destroys the fixture and with it
        // `position`.
        StandinRoadTest::TearDown();
        bx::PositionSource::setInstance(nullptr);
        // This route is static and outlives the test. Emptied here, it does not carry this test's
        // page into the next test of the same process.
        WebMenuData::activeNestedRoute.set(QString());
    }
    // Searches the whole widget tree of the host and gives the first match that is visible, which
    // in Qt means that its ancestors are visible too. A hidden widget of the same name is passed
    // over, and nullptr means "not yet" to the waits that poll this method.
    template<typename T>
    T* shown(const QString& name) const
    {
        for (T* w : host->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Keys go to the widget that has the focus, as from a real keyboard, so the caller decides
        // the receiver by where the focus stands. The host takes the key when nothing is focused.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k), mods);
        QCoreApplication::processEvents();
    }
    AttendanceController* controller() const { return bx::findOrNull<AttendanceController>(); }
    bool quiet()
    {
        // The controller may not exist yet, hence the null check first. `isLoading` being false is
        // not enough, since it is also false before the first load begins; `hasLoaded` tells the
        // two apart.
        return settleUntil([&] {
            auto* c = controller();
            return c && ApiHelper::requestsInFlight() == 0 && c->hasLoaded.peek() && !c->isLoading.peek() && !AttendanceController::_isInitializing;
        });
    }
    void clickCardChild(CardListView* list, int row, const QString& name)
    {
        // The click goes to the list's viewport, at the place where the child lies, not to the
        // child itself. The child's centre is taken in card coordinates and shifted by the card's
        // corner: a card at (0, 200) with a button centred at (300, 40) is clicked at (300, 240).
        // The row must exist in the model.
        QWidget* card = list->cardDelegate()->cardFor(list->model()->index(row, 0));
        auto* child = card->findChild<QWidget*>(name);
        ASSERT_TRUE(child) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRect(row).topLeft() + child->mapTo(card, child->rect().center()));
        QCoreApplication::processEvents();
    }
    std::optional<QString> toastText()
    {
        const auto t = host->toast();
        return t ? std::optional(t->text) : std::nullopt;
    }

    bx::FixedPositionSource position{bx::GeoPosition{18.5308, 73.8475}};
};

TEST_F(AttendanceRoadTest, TheOwnerWorksTheStaffAttendanceAndTheLeaves)
{
    // An ASSERT inside a helper leaves that helper and not the test. The wrapper makes the test
    // stop as well, instead of going on with a window that is not signed in.
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // The menu has to be there before the next line looks for "Attendance". Otherwise a menu not
    // yet built would look the same as a folded group.
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("navRow:Employee")) != nullptr; }));
    if (!shown<QWidget>(QStringLiteral("navRow:Attendance")))
        ASSERT_NO_FATAL_FAILURE(press(shown<QWidget>(QStringLiteral("navRow:Employee"))));
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("navRow:Attendance")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(shown<QWidget>(QStringLiteral("navRow:Attendance"))));
    ASSERT_TRUE(settleUntil([&] { return shown<StaffAttendanceListScreen>(QStringLiteral("staffAttendanceListScreen")) != nullptr; }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-attendance-none-1280")).toStdString();
    auto* screen = shown<StaffAttendanceListScreen>(QStringLiteral("staffAttendanceListScreen"));
    ASSERT_TRUE(quiet());
    ASSERT_TRUE(settleUntil([&] { return screen->model()->rowCount() > 0; })) << "the demo staff's day";
    ASSERT_TRUE(screen->isDesktopLayout());

    // A day's sessions beside the table.
    auto* table = screen->table();
    // Rows in the model do not mean rows on the screen: the table builds its row widgets
    // separately, so they are awaited on their own before the first one is clicked.
    ASSERT_TRUE(settleUntil([&] { return table->builtRowCount() > 0; }));
    QWidget* first = table->builtRow(0);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(40, first->height() / 2));
    ASSERT_TRUE(settleUntil([&] { return screen->sidePanel() != nullptr; }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-attendance-staff-panel-1280")).isEmpty());
    checkScreen(QStringLiteral("staff attendance side panel 1280"));

    // An employee not checked in is checked in.
    int row = -1;
    // There is no break, so the last fitting row wins: if rows 0, 2 and 5 fit, `row` ends at 5.
    // With none it stays -1, and the assertion after the loop stops the test before the model is
    // asked for that index.
    for (int i = 0; i < screen->model()->rowCount(); ++i)
        if (screen->model()->at(i).record.isCheckIn != 1 && StaffAttendanceListScreen::isSelectable(screen->model()->at(i).record))
            row = i;
    ASSERT_GE(row, 0) << "someone to check in";
    // The user id is kept because a row number may stand for someone else once the report has
    // changed. It finds the same employee again after the check-in and is chosen once more in the
    // leave form below.
    const qint64 who = *screen->model()->at(row).record.userId;
    // builtRow() can still be null for a row that the model already has, so both the row and its
    // button are awaited.
    ASSERT_TRUE(settleUntil([&] { return table->builtRow(row) && table->builtRow(row)->findChild<QPushButton*>(QStringLiteral("markButton")); }));
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    ASSERT_NO_FATAL_FAILURE(press(table->builtRow(row)->findChild<QPushButton*>(QStringLiteral("markButton"))));
    // The report is searched afresh at each poll. A changed record alone does not end the wait:
    // the requests must be answered too, so a mark shown ahead of the server's reply is not taken
    // for the result.
    ASSERT_TRUE(settleUntil([&] {
        for (const auto& r : controller()->reportList.peek())
            if (r.userId == who && r.isCheckIn == 1)
                return ApiHelper::requestsInFlight() == 0;
        return false;
    })) << "the mark did not show";

    // Leave management: approve the pending request.
    ASSERT_NO_FATAL_FAILURE(press(shown<QWidget>(QStringLiteral("leaveManagementButton"))));
    ASSERT_TRUE(settleUntil([&] { return shown<LeaveManagementScreen>(QStringLiteral("leaveManagementScreen")) != nullptr; }));
    auto* leaves = shown<LeaveManagementScreen>(QStringLiteral("leaveManagementScreen"));
    ASSERT_TRUE(settleUntil([&] { return leaves->shownState() == QLatin1String("rows") && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-attendance-leave-dialog-1280")).isEmpty());
    checkScreen(QStringLiteral("leave dialog 1280"));
    int pending = -1;
    // A request counts as pending when the screen offers actions for it. As in the loop over the
    // staff, the last one found is used and -1 means none.
    for (int i = 0; i < leaves->model()->rowCount(); ++i)
        if (!leaves->actionsOf(leaves->model()->at(i)).isEmpty())
            pending = i;
    ASSERT_GE(pending, 0) << "a pending request";
    // Read before the approval, because afterwards the request is looked for by its id in a list
    // that may have been loaded anew.
    const qint64 pendingId = leaves->model()->at(pending).id.value_or(0);
    ASSERT_NO_FATAL_FAILURE(clickCardChild(leaves->list(), pending, QStringLiteral("approve")));
    // The status is compared in lower case, so "Approved" and "approved" both pass. A request
    // missing from the list gives false, and the wait goes on.
    ASSERT_TRUE(settleUntil([&] {
        for (const auto& l : controller()->leaveList.peek())
            if (l.id == pendingId)
                return l.status.value_or(QString()).toLower() == QLatin1String("approved") && ApiHelper::requestsInFlight() == 0;
        return false;
    })) << "the approval did not show";

    // F5 reloads the requests.
    controller()->leaveList.set({});
    key(Qt::Key_F5);
    ASSERT_TRUE(settleUntil([&] { return !controller()->leaveList.peek().isEmpty() && ApiHelper::requestsInFlight() == 0; })) << "F5 did not reload";

    // The add form: its first field focused, Tab moves on, Escape closes it.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
    ASSERT_NO_FATAL_FAILURE(press(shown<QWidget>(QStringLiteral("applyLeave"))));
    ASSERT_TRUE(settleUntil([&] { return shown<AddLeaveForm>(QStringLiteral("addLeaveForm")) != nullptr; }));
    auto* form = shown<AddLeaveForm>(QStringLiteral("addLeaveForm"));
    // isAncestorOf() is false for the widget itself, so the focus must be on an inner widget of
    // the field, not on the field as a whole.
    ASSERT_TRUE(settleUntil([&] { return QApplication::focusWidget() && form->employeeField()->isAncestorOf(QApplication::focusWidget()); }))
        << "the employee field has the focus";
    QWidget* focused = QApplication::focusWidget();
    key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), focused) << "Tab moves on";
    // The check above would also pass if the focus had left the form; this one closes that gap.
    EXPECT_TRUE(form->isAncestorOf(QApplication::focusWidget())) << "and stays in the form";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-attendance-add-leave-1280")).isEmpty());
    checkScreen(QStringLiteral("add leave 1280"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return shown<AddLeaveForm>(QStringLiteral("addLeaveForm")) == nullptr; })) << "Escape closes the form";
    EXPECT_NE(shown<LeaveManagementScreen>(QStringLiteral("leaveManagementScreen")), nullptr) << "the leave dialog stays";

    // Filed with Enter.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
    ASSERT_NO_FATAL_FAILURE(press(shown<QWidget>(QStringLiteral("applyLeave"))));
    ASSERT_TRUE(settleUntil([&] { return shown<AddLeaveForm>(QStringLiteral("addLeaveForm")) != nullptr; }));
    // The first form has been closed, so the old pointer is replaced by the form that is open now.
    form = shown<AddLeaveForm>(QStringLiteral("addLeaveForm"));
    // Counted before filing: with 4 requests in the list the wait after Enter looks for exactly 5.
    const qsizetype before = controller()->leaveList.peek().size();
    form->chooseEmployee(QString::number(who));
    // The day comes from the program's clock and not from the system's, so that the test and the
    // form agree on today. If today is the 10th, the leave runs from the 13th to the 14th.
    const QDate today = QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()).date();
    form->setStartDate(today.addDays(3));
    form->setEndDate(today.addDays(4));
    auto* reason = form->reasonField()->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(reason);
    // key() sends Return to the focused widget, so the text box must have the focus. A plain text
    // edit would by itself take Return as a new line; here the form has to take it as "file".
    reason->setFocus();
    QTest::keyClicks(reason, QStringLiteral("Family function"));
    key(Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return shown<AddLeaveForm>(QStringLiteral("addLeaveForm")) == nullptr && ApiHelper::requestsInFlight() == 0; }))
        << "Enter did not file the request";
    ASSERT_TRUE(settleUntil([&] { return controller()->leaveList.peek().size() == before + 1; }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return shown<LeaveManagementScreen>(QStringLiteral("leaveManagementScreen")) == nullptr; }));

    // The cards on a phone-wide window, from the More screen's "Attendance" tile.
    host.reset();
    feature_test::flushDeletes();
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    host->open(QStringLiteral("/"));
    clock.clock.advance(500);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("barSlot:Dashboard")) != nullptr && ApiHelper::requestsInFlight() == 0; }))
        << "no bottom bar " << saveScreenshot(host.get(), QStringLiteral("e2e-attendance-no-bar-390")).toStdString();
    ASSERT_NO_FATAL_FAILURE(press(shown<QWidget>(QStringLiteral("barSlot:Dashboard"))));
    // The tiles share one object name, so the right one is told by its text.
    QAbstractButton* tile = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        if (QWidget* more = shown<QWidget>(QStringLiteral("genericMoreScreen")))
            for (QAbstractButton* t : more->findChildren<QAbstractButton*>(QStringLiteral("menuGridCard")))
                if (t->isVisible() && t->text() == QStringLiteral("Attendance"))
                    tile = t;
        return tile != nullptr;
    })) << "no Attendance tile on the More screen " << saveScreenshot(host.get(), QStringLiteral("e2e-attendance-no-more-390")).toStdString();
    ASSERT_NO_FATAL_FAILURE(press(tile));
    ASSERT_TRUE(settleUntil([&] { return shown<StaffAttendanceListScreen>(QStringLiteral("staffAttendanceListScreen")) != nullptr; }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-attendance-none-390")).toStdString();
    screen = shown<StaffAttendanceListScreen>(QStringLiteral("staffAttendanceListScreen"));
    ASSERT_TRUE(settleUntil([&] { return screen->shownState() == QLatin1String("rows") && ApiHelper::requestsInFlight() == 0; }));
    bool titled = false;
    for (auto* l : host->findChildren<QLabel*>())
        titled = titled || (l->isVisible() && l->text() == QLatin1String("Staff Attendance"));
    EXPECT_TRUE(titled) << "the narrow page's title";
    EXPECT_FALSE(screen->isDesktopLayout());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-attendance-staff-390")).isEmpty());
    checkScreen(QStringLiteral("staff attendance 390"));
}

TEST_F(AttendanceRoadTest, TheEmployeeChecksInAtTheFixedPosition)
{
    // The phone's bottom bar has her attendance tab (the desktop sidebar of an employee has no
    // attendance row): she opens it at 390 px, checks in, widens the window past 760 px and
    // checks out on the desktop page.
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), kEmployee));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/employee")));
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("barSlot:Attendence")) != nullptr && ApiHelper::requestsInFlight() == 0; }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-attendance-employee-no-bar")).toStdString();
    ASSERT_NO_FATAL_FAILURE(press(shown<QWidget>(QStringLiteral("barSlot:Attendence"))));
    ASSERT_TRUE(settleUntil([&] { return shown<EmployeeAttendanceMarkScreen>(QStringLiteral("employeeAttendanceMarkScreen")) != nullptr; }))
        << "the tab did not open " << saveScreenshot(host.get(), QStringLiteral("e2e-attendance-employee-tab")).toStdString();
    // One body serves both marks: the first round checks in on the narrow page, the second checks
    // out on the wide one. It asserts that the button and the badge change, not which words they
    // show. The window already has the first size, so the resize runs in the second round.
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        if (host->size() != size) {
            host->resize(size);
            // It is the page's own width that must pass 760, not the window's. The page is looked
            // up at each poll, as the one from before the resize may have been replaced.
            ASSERT_TRUE(settleUntil([&] {
                auto* page = shown<EmployeeAttendanceMarkScreen>(QStringLiteral("employeeAttendanceMarkScreen"));
                return page && page->width() > 760;
            })) << saveScreenshot(host.get(), QStringLiteral("e2e-attendance-employee-wide")).toStdString();
        }
        ASSERT_TRUE(settleUntil([&] {
            auto* name = shown<QLabel>(QStringLiteral("ownName"));
            return name && name->text() == QLatin1String("Meena Patil") && ApiHelper::requestsInFlight() == 0;
        })) << saveScreenshot(host.get(), QStringLiteral("e2e-attendance-employee-none")).toStdString();
        auto* mark = shown<AttendanceMarkButton>(QStringLiteral("markButton"));
        ASSERT_TRUE(mark);
        // Both texts are kept as they were before the press, because the change is proved by
        // comparing with them. The wait also asks for the button to be enabled, so a button still
        // busy with the mark does not count as finished.
        const QString before = mark->text();
        const QString badgeBefore = shown<QLabel>(QStringLiteral("dutyBadge"))->text();
        ASSERT_NO_FATAL_FAILURE(press(mark));
        ASSERT_TRUE(settleUntil([&] {
            auto* now = shown<AttendanceMarkButton>(QStringLiteral("markButton"));
            return now && now->text() != before && now->isEnabled() && ApiHelper::requestsInFlight() == 0;
        })) << "the mark did not show " << saveScreenshot(host.get(), QStringLiteral("e2e-attendance-employee-stuck")).toStdString();
        EXPECT_NE(shown<QLabel>(QStringLiteral("dutyBadge"))->text(), badgeBefore);
        if (size.width() < 760)
            EXPECT_NE(shown<QWidget>(QStringLiteral("leaveManagementButton")), nullptr) << "the narrow page's calendar action";
        // The button's fade to its new look is over.
        clock.clock.advance(MarkButtonLooks::kAnimationMs + MarkButtonLooks::kFrameMs);
        // The clock was moved by the whole animation and one frame more, so the last step is due;
        // handling the events lets it happen before the frame is read. The background must then
        // equal the colour of the final look, not a blend on the way to it.
        QCoreApplication::processEvents();
        EXPECT_FALSE(mark->frame().to.spinning);
        EXPECT_EQ(mark->frame().background, MarkButtonLooks::backgroundOf(mark->frame().to));
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-attendance-marking-%1").arg(size.width())).isEmpty());
        checkScreen(QStringLiteral("marking %1").arg(size.width()));
    }
}

} // namespace attendance_road
