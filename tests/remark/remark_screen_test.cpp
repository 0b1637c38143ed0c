// The remark thread on screen: the composer's checks and what a submit sends, the status pick
// that waits for the host, own remarks with edit and delete, and both layouts.

#include "tests/remark/remark_test_support.h"

#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"

#include <QPlainTextEdit>

using namespace remark_test;

namespace {

// Bare endpoint names, as server.reply takes them. The server records requests under "/api/",
// which sentTo and the direct requestsTo calls put in front.
constexpr const char* kList = "garage_shop_customer_jobsheet_remark_list";
constexpr const char* kSave = "garage_shop_customer_jobsheet_remark_add_update";
constexpr const char* kDelete = "garage_shop_customer_jobsheet_remark_delete";

// Keys into the composer, as a user types them (through its input filter).
void typeInto(GenericRemarkScreen* screen, const QString& text)
{
    auto* input = screen->findChild<QPlainTextEdit*>(QStringLiteral("remarkInput"));
    // A fatal assertion leaves only this helper, not the calling test, and it needs the helper to
    // return void.
    ASSERT_NE(input, nullptr);
    input->setFocus();
    QTest::keyClicks(input, text);
}

size_t sentTo(const FakeServer& server, const char* endpoint) { return server.requestsTo(std::string("/api/") + endpoint).size(); }

// Three submits in a row: with nothing entered, with a status that needs a date, and complete. The
// first two must stop at a toast without a request, so the count of saves stays at 0 until the
// third.
TEST_F(RemarkTest, SubmitChecksTextStatusAndFollowUpAndSendsTheDateAsTheServerReadsIt)
{
    setLoginType(QStringLiteral("customer"));
    server.reply("POST", kList, FakeReply::json(threadReply({})));
    server.reply("POST", kSave, FakeReply::json(R"({"status":1,"message":"ok"})"));
    open(jobThread());

    run(screen->_handleSubmit());
    EXPECT_TRUE(shown().contains(QStringLiteral("Please select a status or enter a remark"))) << shown().join('|').toStdString();
    EXPECT_EQ(sentTo(server, kSave), 0u);
    EXPECT_FALSE(screen->sendEnabled()) << "grey while text and status are empty";
    EXPECT_EQ(screen->findChild<QPushButton*>(QStringLiteral("sendButton"))->property("fillColor").value<QColor>(), QColor::fromRgba(0xFFE0E0E0));

    // A row written in lower case still asks for a date.
    run(screen->pickStatus(QStringLiteral("callback scheduled")));
    // The follow-up field and the send button are read only after pending events have run.
    settle();
    EXPECT_TRUE(screen->followUpFieldShown());
    EXPECT_TRUE(screen->sendEnabled());
    run(screen->_handleSubmit());
    EXPECT_TRUE(shown().contains(QStringLiteral("Please select a follow-up date")));
    EXPECT_EQ(sentTo(server, kSave), 0u);

    typeInto(screen, QStringLiteral("call her"));
    // 5 March 2025 at 14:30 must arrive in the body as "2025-03-05 14:30:00", seconds included.
    screen->setFollowUpDate(QDateTime(QDate(2025, 3, 5), QTime(14, 30)));
    run(screen->_handleSubmit());
    settle();
    // Fatal, because the next check indexes the first request.
    ASSERT_EQ(sentTo(server, kSave), 1u);
    // The typed "call her" is sent with each word capitalised. Objects of ordered_json compare in
    // key order, so the expected literal also settles the sequence of the fields.
    EXPECT_EQ(server.requestsTo(std::string("/api/") + kSave)[0].json(),
              (ordered_json{{"jobsheet_id", "41"}, {"remark", "Call Her"}, {"status", "callback scheduled"}, {"follow_up", "2025-03-05 14:30:00"}}));
    EXPECT_TRUE(shown().contains(QStringLiteral("Remark added successfully")));
    // A successful save empties the whole composer: text, status in both screen and controller,
    // and date. With the status gone the date field hides and the chip returns to its placeholder.
    EXPECT_EQ(screen->remarkText(), QString());
    EXPECT_EQ(screen->statusText(), QString());
    EXPECT_EQ(screen->controller()->selectedStatus.peek(), QString());
    EXPECT_FALSE(screen->followUpDate());
    EXPECT_FALSE(screen->followUpFieldShown());
    EXPECT_TRUE(screen->findChild<RemarkStatusChip*>(QStringLiteral("remarkStatusChip"))->shownText() == QStringLiteral("Select Status"));
}

// An empty part is left out of the body altogether: the first save has no remark key and the
// second no status key. The third save is refused, and there the composer must not be cleared, so
// the user can try again.
TEST_F(RemarkTest, AStatusAloneOrATextAloneIsSentAndARefusalKeepsWhatWasTyped)
{
    setLoginType(QStringLiteral("garage"));
    server.reply("POST", kList, FakeReply::json(threadReply({})));
    server.reply("POST", kSave, FakeReply::json(R"({"status":1})"));
    open(jobThread());
    run(screen->pickStatus(QStringLiteral("Ready")));
    run(screen->_handleSubmit());
    settle();
    // An empty pick means no status, which makes sure the second body can carry only the text.
    run(screen->pickStatus(QString()));
    typeInto(screen, QStringLiteral("Parts came"));
    run(screen->_handleSubmit());
    settle();
    const auto saves = server.requestsTo(std::string("/api/") + kSave);
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].json(), (ordered_json{{"jobsheet_id", "41"}, {"status", "Ready"}}));
    EXPECT_EQ(saves[1].json(), (ordered_json{{"jobsheet_id", "41"}, {"remark", "Parts Came"}}));

    // A later reply for the same endpoint takes over from the earlier one, so the next save is
    // answered with status 0.
    server.reply("POST", kSave, FakeReply::json(R"({"status":0,"message":"Job card is closed"})"));
    typeInto(screen, QStringLiteral("Late note"));
    run(screen->pickStatus(QStringLiteral("Pending")));
    run(screen->_handleSubmit());
    settle();
    EXPECT_TRUE(shown().contains(QStringLiteral("Job card is closed")));
    // The kept text is the capitalised form that typing produced, not the raw keys.
    EXPECT_EQ(screen->remarkText(), QStringLiteral("Late Note"));
    EXPECT_EQ(screen->statusText(), QStringLiteral("Pending"));
}

// The host callback is held open by a gate, so the test can look at the screen between the call to
// the host and its answer. The pick must reach the host at once, while the chip keeps its old
// status until the gate completes.
TEST_F(RemarkTest, APickedStatusShowsOnlyAfterTheHostHasChangedTheRecord)
{
    setLoginType(QStringLiteral("customer"));
    server.reply("POST", kList, FakeReply::json(threadReply({{.id = 3, .remark = "Mine", .status = "Pending"}})));
    std::vector<std::pair<QString, QString>> calls;
    QStringList shownWhenCalled;
    auto props = jobThread();
    auto gate = std::make_shared<bx::Completer<QVariant>>();
    // The outer lambda captures by reference, so each call sees the completer that gate holds at
    // that moment, and the second half can swap in a new one. The inner coroutine takes the
    // pointer as a parameter, which is copied into its frame. A capture there would be gone with
    // the temporary lambda once the coroutine suspends.
    props.onStatusUpdate = [&](QString id, QString status) -> QCoro::Task<> {
        calls.emplace_back(id, status);
        shownWhenCalled << screen->statusText();
        return [](std::shared_ptr<bx::Completer<QVariant>> gate) -> QCoro::Task<> { co_await gate->future(); }(gate);
    };
    open(std::move(props));
    // Started detached because the pick cannot end before the gate is completed further down;
    // waiting for it here would block the test.
    bx::startDetached(screen->pickStatus(QStringLiteral("Ready")), QStringLiteral("pick"));
    // One round of events gives the pick the chance to reach the host.
    QCoreApplication::processEvents();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::pair{QStringLiteral("41"), QStringLiteral("Ready")}));
    EXPECT_EQ(screen->statusText(), QString()) << "not before the host answered";
    gate->complete(QVariant());
    // Completing the gate only lets the pick continue, so the new status is waited for and not
    // read directly.
    ASSERT_TRUE(waitUntil([&] { return screen->statusText() == QStringLiteral("Ready"); }));

    // The edit dialog's chip waits the same way.
    gate = std::make_shared<bx::Completer<QVariant>>();
    // The single remark has no profile_id, which counts as the customer's own, so it has an edit
    // button.
    auto* edit = screen->findChild<QPushButton*>(QStringLiteral("editRemark"));
    ASSERT_NE(edit, nullptr);
    edit->click();
    ASSERT_TRUE(waitUntil([&] { return host->visible<QWidget>(QStringLiteral("editRemarkDialog")) != nullptr; }));
    auto* chip = host->visible<RemarkStatusChip>(QStringLiteral("editStatusChip"));
    ASSERT_NE(chip, nullptr);
    // The dialog's chip starts from the remark's own status, not from the "Ready" just picked in
    // the composer.
    EXPECT_EQ(chip->status(), QStringLiteral("Pending"));
    bx::startDetached(chip->pick(QStringLiteral("In Process")), QStringLiteral("edit pick"));
    QCoreApplication::processEvents();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].second, QStringLiteral("In Process"));
    EXPECT_EQ(chip->status(), QStringLiteral("Pending"));
    gate->complete(QVariant());
    ASSERT_TRUE(waitUntil([&] { return chip->status() == QStringLiteral("In Process"); }));
    // Cancelling ends the dialog without a save, for which this test registers no reply.
    host->visible<QPushButton>(QStringLiteral("editCancel"))->click();
    settle();
}

// The same initialStatus property is ignored for a thread opened by jobsheetId and taken for one
// opened by leadId, where it reaches both the screen and the controller.
TEST_F(RemarkTest, AJobCardThreadIgnoresItsInitialStatusAndALeadThreadShowsIt)
{
    setLoginType(QStringLiteral("garage"));
    server.reply("POST", kList, FakeReply::json(threadReply({})));
    server.reply("POST", "garage_shop_customer_lead_remark_list", FakeReply::json(threadReply({})));
    auto job = jobThread();
    job.initialStatus = QStringLiteral("Vehicle Received");
    open(std::move(job));
    EXPECT_EQ(screen->statusText(), QString());
    EXPECT_EQ(screen->findChild<RemarkStatusChip*>(QStringLiteral("remarkStatusChip"))->shownText(), QStringLiteral("Select Status"));

    // Opening again replaces the window, and screen now points to the lead thread.
    open({.leadId = QStringLiteral("8"), .initialStatus = QStringLiteral("New Lead"), .controllerTag = QStringLiteral("8")});
    EXPECT_EQ(screen->statusText(), QStringLiteral("New Lead"));
    EXPECT_EQ(screen->controller()->selectedStatus.peek(), QStringLiteral("New Lead"));
    // The list request names the thread by lead_id alone, as a string.
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"lead_id", "8"}}));
}

// Ownership follows profile_id: absent or 0 marks a customer's remark, another number the
// garage's. A customer owns ids 1 and 2, while garage and shop_employee own id 3 and the one
// without an id. That last one counts as own but gets no icons, so the garage roles see one edit
// button where the customer sees two.
TEST_F(RemarkTest, OwnRemarksDependOnTheRoleAndARemarkWithoutIdHasNoIcons)
{
    const std::vector<RemarkRow> thread{{.id = 1, .remark = "From customer"},
                                        {.id = 2, .profile = 0, .remark = "Also customer"},
                                        {.id = 3, .profile = 5, .remark = "From garage"},
                                        {.id = std::nullopt, .profile = 5, .remark = "No id"}};
    // Registered once, this reply serves all three passes of the loop.
    server.reply("POST", kList, FakeReply::json(threadReply(thread)));
    for (const char* role : {"customer", "garage", "shop_employee"}) {
        SCOPED_TRACE(role);
        // The role is set before the screen opens, since open waits until the controller holds a
        // login type.
        setLoginType(QString::fromLatin1(role));
        open(jobThread(QStringLiteral("77")));
        const auto bubbles = visibleAll<QFrame>(QStringLiteral("remarkBubble"));
        // Fatal, as the next lines index four bubbles.
        ASSERT_EQ(bubbles.size(), 4);
        const bool customer = QString::fromLatin1(role) == QLatin1String("customer");
        // Shown newest first: the one without id, 3, 2, 1.
        const QList<bool> own{bubbles[0]->property("own").toBool(), bubbles[1]->property("own").toBool(), bubbles[2]->property("own").toBool(),
                              bubbles[3]->property("own").toBool()};
        EXPECT_EQ(own, customer ? (QList<bool>{false, false, true, true}) : (QList<bool>{true, true, false, false}));
        EXPECT_EQ(visibleAll<QPushButton>(QStringLiteral("editRemark")).size(), customer ? 2 : 1) << "no icons without an id";
        EXPECT_EQ(visibleAll<QPushButton>(QStringLiteral("deleteRemark")).size(), customer ? 2 : 1);
        // Closing the window here lets each role start without the previous role's bubbles.
        host.reset();
    }
}

// "Vehicle Received" is not among jobRows, so the dialog can show it but must not send it back as
// if it had been picked. The update then carries only the text and the remark's id.
TEST_F(RemarkTest, EditingARemarkWhoseStatusIsNotARowSendsNoStatusUnlessOneIsPicked)
{
    setLoginType(QStringLiteral("garage"));
    server.reply("POST", kList, FakeReply::json(threadReply({{.id = 9, .profile = 1, .remark = "Old note", .status = "Vehicle Received"}})));
    server.reply("POST", kSave, FakeReply::json(R"({"status":1})"));
    // A width of 1280 gives the desktop layout.
    open(jobThread(), 1280);
    screen->findChild<QPushButton*>(QStringLiteral("editRemark"))->click();
    ASSERT_TRUE(waitUntil([&] { return host->visible<QWidget>(QStringLiteral("editRemarkDialog")) != nullptr; }));
    QWidget* dialog = host->visible<QWidget>(QStringLiteral("editRemarkDialog"));
    EXPECT_EQ(dialog->findChild<RemarkStatusChip*>(QStringLiteral("editStatusChip"))->shownText(), QStringLiteral("Vehicle Received"));
    // "Old note" has 8 characters, so the counter starts from the existing text.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("editCounter"))->text(), QStringLiteral("8/500"));
    saveScreenshot(host.get(), QStringLiteral("remark/edit_dialog_1280"));
    dialog->findChild<QPushButton*>(QStringLiteral("editUpdate"))->click();
    // An accepted update closes the dialog by itself, and that is awaited before the request is
    // examined.
    ASSERT_TRUE(waitUntil([&] { return host->visible<QWidget>(QStringLiteral("editRemarkDialog")) == nullptr; }));
    settle();
    const auto saves = server.requestsTo(std::string("/api/") + kSave);
    ASSERT_EQ(saves.size(), 1u);
    // The text goes out as it was stored, without the capitals that typing would give it, and the
    // id as a string.
    EXPECT_EQ(saves[0].json(), (ordered_json{{"jobsheet_id", "41"}, {"remark", "Old note"}, {"remark_id", "9"}}));
    EXPECT_TRUE(shown().contains(QStringLiteral("Remark updated successfully")));

    // A refused update keeps the dialog.
    server.reply("POST", kSave, FakeReply::json(R"({"status":0,"message":"Not yours"})"));
    // The fake clock is moved past the dialog helper's release time; otherwise its lock from the
    // first dialog could still hold back the second.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
    QCoreApplication::processEvents();
    screen->findChild<QPushButton*>(QStringLiteral("editRemark"))->click();
    ASSERT_TRUE(waitUntil([&] { return host->visible<QWidget>(QStringLiteral("editRemarkDialog")) != nullptr; }));
    host->visible<QPushButton>(QStringLiteral("editUpdate"))->click();
    settle();
    // With status 0 the dialog stays open and the server's message appears as a toast.
    EXPECT_NE(host->visible<QWidget>(QStringLiteral("editRemarkDialog")), nullptr);
    EXPECT_TRUE(shown().contains(QStringLiteral("Not yours")));
    host->visible<QPushButton>(QStringLiteral("editCancel"))->click();
    settle();
}

// Goes through the dialog twice, first cancelling and then confirming, and only the confirmed pass
// may send a request.
TEST_F(RemarkTest, DeleteAsksThenSendsTheRemarkIdAndDropsTheRow)
{
    setLoginType(QStringLiteral("garage"));
    server.reply("POST", kList, FakeReply::json(threadReply({{.id = 4, .profile = 1, .remark = "A"}, {.id = 5, .profile = 1, .remark = "B"}})));
    server.reply("POST", kDelete, FakeReply::json(R"({"status":1})"));
    open(jobThread());
    // Remarks are shown newest first, so index 0 is id 5, the last row of the reply. The body
    // expected at the end names that id.
    visibleAll<QPushButton>(QStringLiteral("deleteRemark")).at(0)->click();
    ASSERT_TRUE(waitUntil([&] { return host->visible<CustomLogoutDialog>(QStringLiteral("deleteRemarkDialog")) != nullptr; }));
    auto* dialog = host->visible<CustomLogoutDialog>(QStringLiteral("deleteRemarkDialog"));
    EXPECT_TRUE(dialog->findChildren<QLabel*>().size() > 0);
    dialog->cancelButton()->click();
    settle();
    EXPECT_EQ(sentTo(server, kDelete), 0u);
    // As with the edit dialog, the helper's release time has to pass before another dialog is
    // opened.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
    QCoreApplication::processEvents();

    visibleAll<QPushButton>(QStringLiteral("deleteRemark")).at(0)->click();
    ASSERT_TRUE(waitUntil([&] { return host->visible<CustomLogoutDialog>(QStringLiteral("deleteRemarkDialog")) != nullptr; }));
    host->visible<CustomLogoutDialog>(QStringLiteral("deleteRemarkDialog"))->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return host->visible<CustomLogoutDialog>(QStringLiteral("deleteRemarkDialog")) == nullptr; }));
    settle();
    ASSERT_EQ(sentTo(server, kDelete), 1u);
    EXPECT_EQ(server.requestsTo(std::string("/api/") + kDelete)[0].json(), (ordered_json{{"jobsheet_id", "41"}, {"remark_id", "5"}}));
    EXPECT_TRUE(shown().contains(QStringLiteral("Remark deleted successfully")));
    // The list reply still holds both rows, so a single bubble shows that the row was dropped on
    // the screen and not by loading the list again.
    EXPECT_EQ(visibleAll<QFrame>(QStringLiteral("remarkBubble")).size(), 1);
}

// The two widths lie on either side of the 760 limit, so 390 gives the narrow layout and 1280 the
// desktop one; the empty state has to be shown once in each.
TEST_F(RemarkTest, BothLayoutsShowTheEmptyStateAndTheDesktopCounterKeepsCounting)
{
    setLoginType(QStringLiteral("garage"));
    server.reply("POST", kList, FakeReply::json(threadReply({})));
    for (int width : {390, 1280}) {
        SCOPED_TRACE(width);
        open(jobThread(), width);
        EXPECT_EQ(screen->isDesktopLayout(), width >= 760);
        ASSERT_EQ(visibleAll<QLabel>(QStringLiteral("emptyTitle")).size(), 1);
        EXPECT_EQ(visibleAll<QLabel>(QStringLiteral("emptyTitle"))[0]->text(), QStringLiteral("No remarks yet"));
        EXPECT_EQ(visibleAll<QLabel>(QStringLiteral("emptyText"))[0]->text(), QStringLiteral("Be the first to add a remark"));
        saveScreenshot(host.get(), QStringLiteral("remark/empty_%1").arg(width));
        host.reset();
    }
    open(jobThread(), 1280);
    auto* counter = screen->findChild<QLabel*>(QStringLiteral("remarkCounter"));
    EXPECT_EQ(counter->text(), QStringLiteral("0/500"));
    // Setting 520 characters directly, without typing, passes the limit of 500. The counter must
    // show the real length and not stop at 500.
    screen->setRemarkText(QString(520, QLatin1Char('a')));
    settle();
    EXPECT_EQ(counter->text(), QStringLiteral("520/500"));
}

// Each of the three rows takes another way to its colour and signature. They are displayed in
// reverse, so items[0] is "third" and items[2] is "first".
TEST_F(RemarkTest, TheTimelineJoinsAllButTheLastDotAndColoursAndSignsEachRemark)
{
    setLoginType(QStringLiteral("garage"));
    server.reply("POST", kList, FakeReply::json(threadReply({{.id = 1, .remark = "first", .status = "Vehicle Received", .loginType = "GARAGE"},
                                                            {.id = 2, .remark = "second", .status = "Ready"},
                                                            {.id = 3, .profile = 1, .remark = "third", .status = "Callback Scheduled",
                                                             .followUp = "2025-03-05 14:30:00", .businessName = "Kumar Auto"}})));
    open(jobThread(), 1280);
    const auto items = visibleAll<QWidget>(QStringLiteral("timelineItem"));
    ASSERT_EQ(items.size(), 3);
    const auto rail = [&](int i) { return items[i]->findChild<QWidget*>(QStringLiteral("timelineRail")); };
    // The line joins a dot to the one below it, so the last item, the oldest remark, has none.
    EXPECT_TRUE(rail(0)->property("hasLine").toBool());
    EXPECT_TRUE(rail(1)->property("hasLine").toBool());
    EXPECT_FALSE(rail(2)->property("hasLine").toBool());
    // Shown newest first: third, second, first.
    EXPECT_EQ(items[0]->findChild<QLabel*>(QStringLiteral("timelineText"))->text(), QStringLiteral("third"));
    // "Ready" is one of jobRows and takes the colour given there. "Vehicle Received" is not, so
    // its colour comes from the screen's built-in table.
    EXPECT_EQ(rail(1)->property("dotColor").value<QColor>(), QColor::fromRgba(0xFF10B981)) << "a listed status takes its row's colour";
    EXPECT_EQ(rail(2)->property("dotColor").value<QColor>(), QColor::fromRgba(0xFF3B82F6)) << "an unlisted one the table's";
    // A business name is used as it stands, a login type is shown capitalised ("GARAGE" becomes
    // "Garage"), and a remark with neither is signed "System".
    EXPECT_EQ(items[2]->findChild<QLabel*>(QStringLiteral("timelineBy"))->text(), QStringLiteral("By: Garage"));
    EXPECT_EQ(items[1]->findChild<QLabel*>(QStringLiteral("timelineBy"))->text(), QStringLiteral("By: System"));
    EXPECT_EQ(items[0]->findChild<QLabel*>(QStringLiteral("timelineBy"))->text(), QStringLiteral("By: Kumar Auto"));
    EXPECT_EQ(items[0]->findChild<QLabel*>(QStringLiteral("timelineFollowUp"))->text(), QStringLiteral("Follow-up: 05 Mar 2025, 02:30 PM"));
    // Only "third" has a non-zero profile_id; the other two have none and count as the customer's.
    EXPECT_EQ(visibleAll<QPushButton>(QStringLiteral("editRemark")).size(), 1) << "only the garage's own remark";
    saveScreenshot(host.get(), QStringLiteral("remark/timeline_1280"));
}

// Static functions of the screen, checked without a window, a server or the fixture.
TEST(RemarkRules, FollowUpTextsTimeRelatedStatusesAndColours)
{
    // Midnight counts as no time given, so only the date is shown. Both a space and a T may
    // separate date and time, and a text that is no date comes back unchanged.
    const struct {
        const char* text;
        const char* shown;
    } followUps[] = {{"2025-03-05 00:00:00", "05 Mar 2025"},
                     {"2025-03-05 14:30:00", "05 Mar 2025, 02:30 PM"},
                     {"2025-03-05T09:05:00", "05 Mar 2025, 09:05 AM"},
                     {"2025-03-05", "05 Mar 2025"},
                     {"next week", "next week"}};
    for (const auto& f : followUps)
        EXPECT_EQ(GenericRemarkScreen::_formatFollowUpDate(QString::fromLatin1(f.text)), QString::fromLatin1(f.shown)) << f.text;

    // Case does not matter, but the word alone is not enough: "Callback Scheduled" asks for a
    // date, while "Callback" does not.
    for (const char* timed : {"Callback Scheduled", "APPOINTMENT BOOKED", "ready for pickup", "Booked Appointment", "Callback Next Week", "callback next month"})
        EXPECT_TRUE(GenericRemarkScreen::_isTimeRelatedStatus(QString::fromLatin1(timed))) << timed;
    for (const char* other : {"Ready", "Callback", ""})
        EXPECT_FALSE(GenericRemarkScreen::_isTimeRelatedStatus(QString::fromLatin1(other))) << other;

    // A status in the given rows takes its row's colour, whatever its case.
    const StatusRows listed = rows({{"Vehicle Received", 0xFF123456}});
    EXPECT_EQ(GenericRemarkScreen::statusColorOf(listed, QStringLiteral("vehicle received")), QColor::fromRgba(0xFF123456));
    // With no rows given, the built-in table decides, again without regard to case. Unknown and
    // empty statuses share one default colour.
    const struct {
        const char* status;
        QRgb color;
    } table[] = {{"Interested", 0xFF10B981}, {"callback", 0xFFF59E0B}, {"In Process", 0xFF3B82F6}, {"Products Pending", 0xFF2563EB},
                 {"Not Connected", 0xFFEF4444}, {"Anything", 0xFF3E3C98}, {"", 0xFF3E3C98}};
    for (const auto& t : table)
        EXPECT_EQ(GenericRemarkScreen::statusColorOf({}, QString::fromLatin1(t.status)), QColor::fromRgba(t.color)) << t.status;
}

} // namespace
