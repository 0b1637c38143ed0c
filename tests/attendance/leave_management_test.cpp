// Leave management: what a request shows and offers in each mode, the owner's approve in the
// dialog, the employee's delete behind its question, the add form's checks and what opens
// above the dialog.

#include "tests/attendance/attendance_test_support.h"

#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/date/date_picker_dialog.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/attendance/ui/leave_management_screen.h"
#include "platform/state/rx_list_model.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace attendance_test;
using bx::test::run;
using bx::test::saveScreenshot;
using bx::test::waitUntil;

namespace {

// Builds a request with the fixed id 5. A null user leaves userInfo unset, rather than setting it
// with an empty name, and that is the case in which the owner's title falls back to "Unknown".
// Passing {} as the status means no status at all.
LeaveListData leave(std::optional<QString> status, std::optional<QString> user = QStringLiteral("Ravi"))
{
    LeaveListData l;
    l.id = 5;
    l.status = status;
    if (user) {
        l.userInfo = LeaveListDataUserInfo{};
        l.userInfo->username = user;
    }
    return l;
}

// The three rows differ on purpose: the first has no status, so it counts as pending and can be
// decided. The second is approved and covers a single day. The third is rejected, with an empty
// reason and no user_info. Tests that click row 0 rely on the undecided request coming first.
const char* kThreeLeaves = R"({"status":1,"data":[
  {"id":5,"user_id":12,"start_date":"2025-01-12","end_date":"2025-01-13","reason":"Fever","user_info":{"username":"Ramesh Pawar"}},
  {"id":6,"user_id":14,"start_date":"2025-01-02","end_date":"2025-01-02","status":"Approved","reason":"Wedding","user_info":{"username":"Sriram K"}},
  {"id":7,"user_id":14,"start_date":"2025-01-05","end_date":"2025-01-05","status":"rejected","reason":""}]})";

// Fixture that runs the leave screen against the fake server and a clock moved by hand. A test
// opens the screen with openLeaves, acts on its rows with clickChild, and can stack the add form
// on top with openForm.
class LeaveManagementTest : public AttendanceTest {
protected:
    // The replies must be in place before openLeaves, because opening the screen loads the list
    // and the helper waits for rows. A test that needs another list gives leave_list a new reply
    // first.
    void SetUp() override
    {
        AttendanceTest::SetUp();
        server.reply("POST", "leave_list", FakeReply::json(kThreeLeaves));
        server.reply("POST", "attendance_employee_list", FakeReply::json(listReply(ordered_json::array({employee(12, "Ramesh Pawar"), employee(14, "Sriram K")}))));
    }
    // Destroys the screens while the clock and the server of the base fixture are still there, and
    // lets the dialog lock run out before the next test opens a dialog.
    void TearDown() override
    {
        host.reset();
        // The lock is released by time, so the fake clock has to pass kLockReleaseMs. The extra 5
        // ms puts it clearly beyond the limit, and the event pass after it lets queued work run
        // before the base teardown.
        clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
        QCoreApplication::processEvents();
        AttendanceTest::TearDown();
    }
    // The leave screen opened by `show` over a registered controller, its list loaded.
    LeaveManagementScreen* openLeaves(QSize size, bool owner)
    {
        // Polls for the screen, then for the replies, then for the "rows" state, so a caller can
        // click a card straight away. A list that loads empty would fail here. The checks are
        // EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        host = std::make_unique<feature_test::ScreenHost>(size);
        // A blank page goes underneath first, so the leave screen is shown over an existing page
        // as a dialog or a page of its own.
        host->push([] { return new QWidget; });
        registered();
        // The task of show is started without waiting for it, and the test then looks for the
        // widget by its object name.
        bx::startDetached(LeaveManagementScreen::show(host.get(), owner), QStringLiteral("leaves"));
        EXPECT_TRUE(waitUntil([&] { return host->visible<LeaveManagementScreen>(QStringLiteral("leaveManagementScreen")) != nullptr; }));
        auto* screen = host->visible<LeaveManagementScreen>(QStringLiteral("leaveManagementScreen"));
        EXPECT_TRUE(waitForReplies());
        EXPECT_TRUE(waitUntil([&] { return screen->shownState() == QLatin1String("rows"); }));
        return screen;
    }
    // Clicks a button inside a list card. The event goes to the list's viewport and not to the
    // button widget, so the button's centre is first mapped into the card and then moved by the
    // card's place in the list. With a card at (0, 100) and a button centred at (50, 20) inside
    // it, the click lands at (50, 120).
    void clickChild(LeaveManagementScreen* screen, int row, const QString& name)
    {
        CardListView* list = screen->list();
        QWidget* card = list->cardDelegate()->cardFor(list->model()->index(row, 0));
        auto* child = card->findChild<QWidget*>(name);
        // A failed ASSERT leaves this helper and not the test that called it, so the button's name
        // is printed to show which click was missing.
        ASSERT_NE(child, nullptr) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRect(row).topLeft() + child->mapTo(card, child->rect().center()));
    }
    // Opens the add form as its button would, without waiting for the dialog's task, and returns
    // the form once it is visible. The caller checks the result for null.
    AddLeaveForm* openForm(LeaveManagementScreen* screen)
    {
        bx::startDetached(screen->_showAddLeaveDialog(), QStringLiteral("form"));
        EXPECT_TRUE(waitUntil([&] { return host->visible<AddLeaveForm>(QStringLiteral("addLeaveForm")) != nullptr; }));
        return host->visible<AddLeaveForm>(QStringLiteral("addLeaveForm"));
    }
    // Owns the window and the screens in it. The raw screen and form pointers that the helpers
    // return must not be used after it is reset.
    std::unique_ptr<feature_test::ScreenHost> host;
};

} // namespace

TEST_F(LeaveManagementTest, WhatARequestShowsAndOffers)
{
    // Both modes are built side by side without a host, since text, colour and actions depend on
    // the request and the mode alone and need no loaded list.
    LeaveManagementScreen owner(true);
    LeaveManagementScreen staff(false);
    // One request with the text and colour expected for it, and the actions expected for the owner
    // and for the employee.
    struct Case {
        const char* what;
        LeaveListData l;
        QString status;
        QColor colour;
        QStringList ownerActions, staffActions;
    };
    const QStringList decide{"approve", "reject"};
    // A missing status reads as "Pending", while a given one keeps its own spelling, as "PENDING"
    // does. Matching ignores case: "PENDING" still offers the pending actions and "rejected" in
    // lower case still gets its red. An unknown status such as "On hold" is grey and offers
    // nothing to either side.
    const std::vector<Case> cases{
        {"no status", leave(std::nullopt), "Pending", QColor(0xFFFF9800), decide, {"delete"}},
        {"PENDING", leave(QStringLiteral("PENDING")), "PENDING", QColor(0xFFFF9800), decide, {"delete"}},
        {"Approved", leave(QStringLiteral("Approved")), "Approved", QColor(0xFF4CAF50), {}, {}},
        {"rejected", leave(QStringLiteral("rejected")), "rejected", QColor(0xFFF44336), {}, {}},
        {"other", leave(QStringLiteral("On hold")), "On hold", QColor(0xFF64748B), {}, {}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(LeaveManagementScreen::statusOf(k.l), k.status) << k.what;
        // The colour is looked up from the text that statusOf returns, so a missing status gets
        // its orange by way of "Pending".
        EXPECT_EQ(LeaveManagementScreen::_getLeaveStatusColor(LeaveManagementScreen::statusOf(k.l)), k.colour) << k.what;
        EXPECT_EQ(owner.actionsOf(k.l), k.ownerActions) << k.what;
        EXPECT_EQ(staff.actionsOf(k.l), k.staffActions) << k.what;
    }
    // The owner sees whose request it is, with a fallback for a missing user. The employee's own
    // list has a fixed title, even when the request carries a name.
    EXPECT_EQ(owner.titleOf(leave({}, std::nullopt)), QStringLiteral("Unknown"));
    EXPECT_EQ(owner.titleOf(leave({})), QStringLiteral("Ravi"));
    EXPECT_EQ(staff.titleOf(leave({})), QStringLiteral("Leave Request"));
}

// Follows one approval from the click to the reloaded list and the toast, then checks how the
// form, its calendar and the leave dialog stack and close one at a time.
TEST_F(LeaveManagementTest, TheOwnerApprovesOnceInTheDialog)
{
    auto* screen = openLeaves(QSize(1280, 800), true);
    ASSERT_NE(screen, nullptr);
    // At 1280 pixels the screen is a dialog of fixed width. The narrow tests get a full page
    // instead.
    EXPECT_EQ(screen->width(), LeaveManagementScreen::kDialogWidth);
    ASSERT_EQ(screen->model()->rowCount(), 3);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/leave_dialog_1280")).isEmpty());

    // Approve pressed twice while the first runs sends one request.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // The gate holds the reply back, so the first request is still running when the second click
    // comes. Without it the first could finish early and the double press would go untested.
    server.reply("POST", "leave_status_update", FakeReply::json(R"({"status":1,"message":"Leave approved"})").heldBy(gate));
    clickChild(screen, 0, QStringLiteral("approve"));
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    clickChild(screen, 0, QStringLiteral("approve"));
    // Gives a second request the chance to go out before the count is read, so that a count of one
    // means something.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("leave_status_update"), 1u);
    // The id is sent as the string "5", although the list delivers it as a number.
    EXPECT_EQ(lastBody("leave_status_update"), (ordered_json{{"leave_id", "5"}, {"status", "Approved"}}));
    // Must be set before the gate opens, because the approval is followed by a reload of the list.
    // The fall from three rows to one shows that the reload took place.
    server.reply("POST", "leave_list", FakeReply::json(R"({"status":1,"data":[{"id":5,"status":"Approved","user_info":{"username":"Ramesh Pawar"}}]})"));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return screen->model()->rowCount() == 1; }));
    // The reloaded request is approved, so the owner has nothing left to decide on it.
    EXPECT_TRUE(screen->actionsOf(screen->model()->at(0)).isEmpty());
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_EQ(host->toast()->text, QStringLiteral("Leave approved"));

    // The add form and its calendar open above the leave dialog.
    AddLeaveForm* form = openForm(screen);
    ASSERT_NE(form, nullptr);
    // Not awaited, because the calendar has to stay open while the test looks at it and closes it.
    bx::startDetached(form->startField()->showPicker(), QStringLiteral("calendar"));
    EXPECT_TRUE(waitUntil([&] { return host->findChild<DatePickerDialog*>() != nullptr && host->findChild<DatePickerDialog*>()->isVisible(); }));
    EXPECT_TRUE(AppDialogHelper::maybePop()); // the calendar
    // A closed calendar may already be destroyed or just hidden, and either counts as gone.
    EXPECT_TRUE(waitUntil([&] { return host->findChild<DatePickerDialog*>() == nullptr || !host->findChild<DatePickerDialog*>()->isVisible(); }));
    EXPECT_NE(host->visible<AddLeaveForm>(QStringLiteral("addLeaveForm")), nullptr) << "the form stays";
    // Escape closes the form, the leave dialog stays.
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return host->visible<AddLeaveForm>(QStringLiteral("addLeaveForm")) == nullptr; }));
    EXPECT_NE(host->visible<LeaveManagementScreen>(QStringLiteral("leaveManagementScreen")), nullptr);
    // With only the leave dialog up, an unrelated dialog is still refused.
    auto other = AppDialogHelper::getDialog(new QWidget);
    // A task that is ready straight after the call has not waited for a dialog to be closed, which
    // is how the refusal shows.
    EXPECT_TRUE(other.isReady());
}

// Answers the delete question twice, first with cancel and then with confirm, so both the request
// that must not go out and the one that must are covered.
TEST_F(LeaveManagementTest, TheEmployeesDeleteAsksFirst)
{
    // This row has no status, so it counts as pending and the employee is offered the delete.
    server.reply("POST", "leave_list", FakeReply::json(R"({"status":1,"data":[{"id":5,"start_date":"2025-01-12","end_date":"2025-01-13","reason":"Fever"}]})"));
    auto* screen = openLeaves(QSize(390, 800), false);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->refreshIndicator(), nullptr) << "the narrow page pulls to refresh";
    EXPECT_EQ(screen->titleOf(screen->model()->at(0)), QStringLiteral("Leave Request"));

    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/leave_page_390")).isEmpty());
    clickChild(screen, 0, QStringLiteral("delete"));
    ASSERT_TRUE(waitUntil([&] { return host->visible<CustomLogoutDialog>(QStringLiteral("yesNoDialog")) != nullptr; }));
    auto* dialog = host->visible<CustomLogoutDialog>(QStringLiteral("yesNoDialog"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Delete Leave"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text(), QStringLiteral("Are you sure you want to delete this leave request?"));
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("dialogCancelButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return host->visible<CustomLogoutDialog>(QStringLiteral("yesNoDialog")) == nullptr; }));
    // Lets a request that was wrongly queued by the cancel reach the server before the count of
    // zero is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("leave_delete"), 0u);

    // The first question has just closed, so the clock must pass the dialog lock before the second
    // one can be expected to open.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
    server.reply("POST", "leave_delete", FakeReply::json(R"({"status":1})"));
    clickChild(screen, 0, QStringLiteral("delete"));
    ASSERT_TRUE(waitUntil([&] { return host->visible<CustomLogoutDialog>(QStringLiteral("yesNoDialog")) != nullptr; }));
    QTest::mouseClick(host->visible<CustomLogoutDialog>(QStringLiteral("yesNoDialog"))->findChild<QAbstractButton*>(QStringLiteral("dialogConfirmButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sent("leave_delete") == 1u; }));
    EXPECT_EQ(lastBody("leave_delete"), (ordered_json{{"leave_id", "5"}}));
}

// Takes one form through an empty submit, a bad date order, a refusal by the server and at last a
// success, keeping its contents from step to step.
TEST_F(LeaveManagementTest, TheAddFormChecksEveryFieldAndKeepsARefusedRequest)
{
    auto* screen = openLeaves(QSize(1280, 800), true);
    ASSERT_NE(screen, nullptr);
    AddLeaveForm* form = openForm(screen);
    ASSERT_NE(form, nullptr);
    // The focus may sit on the field itself or on an editor inside it, so both are accepted.
    ASSERT_TRUE(waitUntil([&] { return form->employeeField()->isAncestorOf(QApplication::focusWidget()) || form->employeeField() == QApplication::focusWidget(); }))
        << "opens on its first field";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/add_leave_form_1280")).isEmpty());

    // An empty submit marks every field and sends nothing.
    run(form->submit());
    for (const char* f : {"employee", "start", "end", "reason"})
        EXPECT_TRUE(form->isError(QString::fromLatin1(f))) << f;
    EXPECT_EQ(sent("leave_add"), 0u);

    // A start after the end moves the end; a typed end before the start is refused.
    form->chooseEmployee(QStringLiteral("12"));
    // The end is set first so that the later start has something to push: start 14 January is
    // after end 12 January, so the end becomes 14 January and is valid again.
    form->setEndDate(QDate(2025, 1, 12));
    form->setStartDate(QDate(2025, 1, 14));
    EXPECT_EQ(form->endDate(), QDate(2025, 1, 14));
    EXPECT_TRUE(form->isValid(QStringLiteral("end")));
    // In the other direction nothing is corrected. An end on the 13th stays before the start on
    // the 14th, and submit marks it as an error.
    form->setEndDate(QDate(2025, 1, 13));
    // The text is typed into the inner editor with key events, so the path from the keyboard to
    // reasonText is tested too.
    auto* reason = form->reasonField()->findChild<QPlainTextEdit*>();
    ASSERT_NE(reason, nullptr);
    reason->setFocus();
    QTest::keyClicks(reason, QStringLiteral(" Fever "));
    ASSERT_EQ(form->reasonText(), QStringLiteral(" Fever ")) << "typed into the reason";
    run(form->submit());
    EXPECT_TRUE(form->isError(QStringLiteral("end")));
    // The reason is filled in by now, so the date alone stops the request.
    EXPECT_FALSE(form->isError(QStringLiteral("reason")));
    EXPECT_EQ(sent("leave_add"), 0u);

    // A refused request keeps the form and what was typed.
    form->setEndDate(QDate(2025, 1, 15));
    // The refusal is in the body, as status 0 with a message, and that message becomes the toast.
    server.reply("POST", "leave_add", FakeReply::json(R"({"status":0,"message":"Overlaps another request"})"));
    run(form->submit());
    // The employee was chosen by the string "12" but goes out as the number 12. The dates are
    // written year first, and the spaces around the reason are kept.
    EXPECT_EQ(lastBody("leave_add"), (ordered_json{{"start_date", "2025-01-14"}, {"end_date", "2025-01-15"}, {"reason", " Fever "}, {"user_id", 12}}));
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_EQ(host->toast()->text, QStringLiteral("Overlaps another request"));
    ASSERT_NE(host->visible<AddLeaveForm>(QStringLiteral("addLeaveForm")), nullptr);
    EXPECT_EQ(form->reasonText(), QStringLiteral(" Fever "));

    // Enter sends it; taken, the form closes.
    server.reply("POST", "leave_add", FakeReply::json(R"({"status":1})"));
    QTest::keyClick(form, Qt::Key_Return);
    // The count runs over the whole test, so the refused request was the first and this one is the
    // second.
    ASSERT_TRUE(waitUntil([&] { return sent("leave_add") == 2u; }));
    EXPECT_TRUE(waitUntil([&] { return host->visible<AddLeaveForm>(QStringLiteral("addLeaveForm")) == nullptr; }));
}

// Crosses the layout breakpoint in both directions on one open page. The screen pointer is kept
// throughout, so the same screen must rebuild its layout and hold on to its three loaded rows.
TEST_F(LeaveManagementTest, TheNarrowPageFollowsTheWidth)
{
    auto* screen = openLeaves(QSize(390, 800), true);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->refreshIndicator(), nullptr);
    host->resize(1000, 800);
    // The title label is waited for as well, since a missing refresh indicator alone could also
    // mean a layout that is half built.
    ASSERT_TRUE(waitUntil([&] { return screen->refreshIndicator() == nullptr && screen->findChild<QLabel*>(QStringLiteral("leaveTitle")) != nullptr; }))
        << "the wide layout has no pull-to-refresh";
    EXPECT_EQ(screen->shownState(), QStringLiteral("rows"));
    EXPECT_EQ(screen->model()->rowCount(), 3);
    host->resize(390, 800);
    ASSERT_TRUE(waitUntil([&] { return screen->refreshIndicator() != nullptr; }));
    EXPECT_EQ(screen->shownState(), QStringLiteral("rows"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/leave_page_after_resize_390")).isEmpty());
}

// The delete question has to open while the leave dialog is still up. Unlike an unrelated dialog,
// it must not be refused.
TEST_F(LeaveManagementTest, TheDeleteQuestionOpensAboveTheLeaveDialog)
{
    server.reply("POST", "leave_list", FakeReply::json(R"({"status":1,"data":[{"id":5,"start_date":"2025-01-12","end_date":"2025-01-13","reason":"Fever"}]})"));
    auto* screen = openLeaves(QSize(1280, 800), false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->width(), LeaveManagementScreen::kDialogWidth) << "the employee's leaves in a dialog";
    clickChild(screen, 0, QStringLiteral("delete"));
    ASSERT_TRUE(waitUntil([&] { return host->visible<CustomLogoutDialog>(QStringLiteral("yesNoDialog")) != nullptr; }))
        << "the question is not refused by the open dialog";
    EXPECT_NE(host->visible<LeaveManagementScreen>(QStringLiteral("leaveManagementScreen")), nullptr) << "the leave dialog stays under it";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("attendance/leave_delete_question_1280")).isEmpty());

    // Both replies are set before the confirm click, because the delete is followed by a reload
    // that must already find the empty list.
    server.reply("POST", "leave_delete", FakeReply::json(R"({"status":1,"message":"Leave deleted"})"));
    server.reply("POST", "leave_list", FakeReply::json(R"({"status":1,"data":[]})"));
    QTest::mouseClick(host->visible<CustomLogoutDialog>(QStringLiteral("yesNoDialog"))->findChild<QAbstractButton*>(QStringLiteral("dialogConfirmButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sent("leave_delete") == 1u; }));
    EXPECT_EQ(lastBody("leave_delete"), (ordered_json{{"leave_id", "5"}}));
    EXPECT_TRUE(waitForReplies());
    // The question must be gone and the one row must have left the model, so the wait covers the
    // dialog's end and the reload together.
    ASSERT_TRUE(waitUntil([&] { return host->visible<CustomLogoutDialog>(QStringLiteral("yesNoDialog")) == nullptr && screen->model()->rowCount() == 0; }));
    EXPECT_NE(host->visible<LeaveManagementScreen>(QStringLiteral("leaveManagementScreen")), nullptr) << "the leave dialog stays";
}
