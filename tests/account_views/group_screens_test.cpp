// The group list and the group form as a user drives them: sections in the server's order, the
// desktop search and keys, the inline form kept across a narrow window, the long-press delete
// question, and the form's marks, label, Enter and Escape.

#include "tests/account_views/account_views_support.h"

#include "app/web/widgets/generic_web_table.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/ui/account_group_list_screen.h"
#include "app/widget/screen/account/ui/group_form.h"
#include "tests/support/screenshot.h"

#include "app/widget/common/normal_button.h"

#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace account_views_test;
using bx::test::FakeReply;
using bx::test::saveScreenshot;

namespace {

// The fifth argument is false for id 3 alone, and that is the group the tests below see refused as
// a system group. Main groups alternate (LIABILITIES, ASSETS, LIABILITIES), so sectioning has to
// move BANK LOANS ahead of CASH, and a row's number differs from its place in the reply. SUSPENSE
// has neither an under group nor a main group. Tests address rows by number, so adding or moving
// an entry here shifts their indexes.
ordered_json someGroups()
{
    return ordered_json::array({group(3, "SUNDRY CREDITORS", "CURRENT LIABILITIES", "LIABILITIES", false, 1),
                                group(7, "CASH", "CURRENT ASSETS", "ASSETS", true, 2, 14),
                                group(8, "BANK LOANS", "LOANS", "LIABILITIES", true),
                                group(9, "SUSPENSE", nullptr, nullptr, true),
                                group(10, "PETTY", "BANK ACCOUNTS", "ASSETS", true, 5)});
}

// Fixture for the list tests and base of the form tests. A test that needs a different reply
// registers it again before opening its screen, as the ten-thousand-group test does.
class GroupScreensTest : public AccountViewsTest {
protected:
    // The canned replies go in before any screen exists, because a screen starts its loads by
    // itself. They do not react to what is sent: after a save or a delete the reload brings back
    // the same five groups, so row numbers still hold afterwards.
    void SetUp() override
    {
        AccountViewsTest::SetUp();
        server.reply("POST", "group_name_list", FakeReply::json(listReply(someGroups())));
        // CURRENT ASSETS (id 14) has no parent, and CASH (id 7) sits under it. The label test
        // needs both: CASH gives a parent plus a main group, CURRENT ASSETS the main group alone.
        server.reply("POST", "under_group_name_list",
                     FakeReply::json(underReply(ordered_json::array(
                         {{{"main_group", "ASSETS"},
                           {"group", ordered_json::array({group(14, "CURRENT ASSETS", nullptr, nullptr, false), group(7, "CASH", "CURRENT ASSETS", nullptr, true, 2, 14)})}}}))));
        server.reply("POST", "group_name_add_update", FakeReply::json(R"({"status":1,"message":"Group added successfully"})"));
        server.reply("POST", "group_name_delete", FakeReply::json(R"({"status":1,"message":"Group deleted successfully"})"));
    }

    // Pushes the list screen and returns once its data is in place. ASSERT macros need a void
    // function, so this one uses EXPECT and may return null; callers assert on the result before
    // using it.
    AccountGroupListScreen* openList(QSize size)
    {
        openHost(size);
        host->push([] { return new AccountGroupListScreen; });
        auto* screen = host->findChild<AccountGroupListScreen*>();
        EXPECT_NE(screen, nullptr);
        // The first loads start after the first frame.
        clock.clock.advance(0);
        // The two requests are the group list and the under group list. Later waits in the tests
        // count on from these, so a save or a delete is request 3 and the reload after it is
        // request 4.
        EXPECT_TRUE(server.waitForRequests(2));
        EXPECT_TRUE(waitForReplies());
        // An answered request is not yet a filled list, so this waits for the loading flag to drop
        // and for groups to appear. With an empty group list the wait could not succeed.
        EXPECT_TRUE(waitUntil([this] { return !groups()->isLoading.peek() && !lists()->groupNameList.peek().isEmpty(); }));
        return screen;
    }
    // The key goes to whichever widget really holds the focus after setFocus. Without an active
    // window Qt reports no focus widget, and the screen itself then gets the key.
    void key(AccountGroupListScreen* screen, Qt::Key k)
    {
        screen->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, k);
    }
    // Folds each section into "title:count", such as "[ASSETS]:2", so one list comparison checks
    // order, titles and sizes together.
    static QStringList titlesOf(const QList<SectionData<AccountMasterData>>& sections)
    {
        QStringList out;
        for (const auto& s : sections)
            out << s.title + QStringLiteral(":") + QString::number(s.items.size());
        return out;
    }
    // The index is -1 for no selection and counts groups only, skipping section titles: CASH is
    // table row 4 but selection 2.
    int selected() { return lists()->selectedTableRowIndex.peek(); }
    // Runs the work queued for after the frame (on the test's clock) until `done` holds.
    bool settle(const std::function<bool()>& done)
    {
        // The clock is advanced on each poll and not just once, since work run in one round can
        // queue more for the next.
        return waitUntil([&] {
            clock.clock.advance(0);
            return done();
        });
    }
};

TEST_F(GroupScreensTest, SectionsFollowTheServersOrderWithOtherForNoMainGroup)
{
    auto* screen = openList(QSize(1280, 800));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(server.requestsTo("group_name_list").size(), 1u);
    EXPECT_EQ(server.requestsTo("under_group_name_list").size(), 1u);
    // Sections stand in the order their main group first appears in the reply. BANK LOANS, third
    // in the reply, joins the LIABILITIES section that SUNDRY CREDITORS opened, giving 2, 2 and 1.
    EXPECT_EQ(titlesOf(AccountGroupListScreen::sectionsOf(lists()->groupNameList.peek(), QString())),
              (QStringList{"[LIABILITIES]:2", "[ASSETS]:2", "[Other]:1"}));
    // The flattened list is in section order, which is what the arrow keys step through: BANK
    // LOANS is second here although CASH is second in the reply.
    QStringList flat;
    for (const auto& g : screen->_flattenedList())
        flat << g.name.value_or(QString());
    EXPECT_EQ(flat, (QStringList{"SUNDRY CREDITORS", "BANK LOANS", "CASH", "PETTY", "SUSPENSE"}));
    // Index 3 is the reply position, not the table row. SUSPENSE lacks an under group and a
    // sequence number, and each gap is shown as "--".
    EXPECT_EQ(AccountGroupListScreen::cellsOf(lists()->groupNameList.peek()[3]), (QStringList{"SUSPENSE", "--", "--"}));
    EXPECT_EQ(AccountGroupListScreen::cellsOf(lists()->groupNameList.peek()[1]), (QStringList{"CASH", "CURRENT ASSETS", "2"}));
    ASSERT_NE(screen->table(), nullptr);
    EXPECT_EQ(screen->table()->items()->rowCount(), 8) << "three titles and five groups";
    EXPECT_TRUE(screen->table()->isVisible());
    // The Seq column keeps its 40 inside the card, beside the shares of the others.
    const QList<QWidget*> heads = screen->table()->headerBand()->findChildren<QWidget*>(QStringLiteral("webTableCell"), Qt::FindDirectChildrenOnly);
    // The lookup takes direct children only, so cells nested deeper do not count. The size is
    // asserted first because index 2 is read next.
    ASSERT_EQ(heads.size(), 3);
    EXPECT_EQ(heads[2]->width(), 40);
    EXPECT_LE(heads[2]->geometry().right(), screen->table()->headerBand()->width());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("account_views/group_list_1280")).isEmpty());
}

TEST_F(GroupScreensTest, ASearchKeepsMatchingSectionsAndTheKeysCountVisibleRows)
{
    auto* screen = openList(QSize(1280, 800));
    ASSERT_NE(screen, nullptr);
    // BANK LOANS matches by its name and PETTY by its under group BANK ACCOUNTS, so the search
    // covers both columns and ignores case.
    screen->searchText->set(QStringLiteral("bank"));
    QCoreApplication::processEvents();
    EXPECT_EQ(titlesOf(AccountGroupListScreen::sectionsOf(lists()->groupNameList.peek(), QStringLiteral("bank"))),
              (QStringList{"[LIABILITIES]:1", "[ASSETS]:1"}));
    // Two titles and two groups remain; a section without a match loses its title as well.
    EXPECT_EQ(screen->table()->items()->rowCount(), 4);
    key(screen, Qt::Key_Down);
    EXPECT_EQ(selected(), 0) << "from none to the first row";
    key(screen, Qt::Key_Down);
    EXPECT_EQ(selected(), 1);
    key(screen, Qt::Key_Down);
    EXPECT_EQ(selected(), 1) << "the last visible row stays";
    // Selection 1 must be looked up in the filtered rows. In the unfiltered order index 1 would be
    // BANK LOANS and the wrong group would open.
    key(screen, Qt::Key_Return);
    ASSERT_NE(screen->inlineForm(), nullptr);
    EXPECT_EQ(groups()->nameController->text(), QStringLiteral("PETTY")) << "the second visible group, not the second of all";
}

TEST_F(GroupScreensTest, ArrowsStopAtTheEndsAndEnterOpensTheInlineForm)
{
    auto* screen = openList(QSize(1280, 800));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(selected(), -1);
    // With nothing selected, Up has no row to move to and must not wrap round to the last one.
    key(screen, Qt::Key_Up);
    EXPECT_EQ(selected(), -1);
    key(screen, Qt::Key_Down);
    EXPECT_EQ(selected(), 0);
    key(screen, Qt::Key_Up);
    EXPECT_EQ(selected(), 0) << "Up on the first row keeps it";
    // Enter on a system group leaves the selection where it is, so the next Down goes on from row
    // 0 to row 1, BANK LOANS.
    key(screen, Qt::Key_Return);
    EXPECT_EQ(screen->inlineForm(), nullptr) << "row 0 is a system group";
    EXPECT_EQ(messages->shown.back(), (ShownMessage{QStringLiteral("info"), QStringLiteral("System Group Cannot be edited or deleted")}));
    key(screen, Qt::Key_Down);
    key(screen, Qt::Key_Return);
    ASSERT_NE(screen->inlineForm(), nullptr);
    EXPECT_TRUE(screen->inlineForm()->isVisible());
    EXPECT_EQ(screen->inlineForm()->title(), QStringLiteral("Edit Group"));
    EXPECT_EQ(groups()->nameController->text(), QStringLiteral("BANK LOANS"));
    // Escape closes the form and the table comes back.
    GroupForm* form = screen->inlineForm();
    // The name field gets its focus from work queued after the frame. Escape is sent to that
    // field, so the test first waits until it holds the focus.
    ASSERT_TRUE(settle([form] { return form->nameField()->input()->hasFocus(); }));
    QTest::keyClick(form->nameField()->input(), Qt::Key_Escape);
    EXPECT_EQ(screen->inlineForm(), nullptr);
    EXPECT_TRUE(screen->table()->isVisible());
}

TEST_F(GroupScreensTest, ASystemGroupsRowShowsTheToastAndNoForm)
{
    auto* screen = openList(QSize(1280, 800));
    ASSERT_NE(screen, nullptr);
    // Table rows include the titles: 0 is [LIABILITIES], 1 SUNDRY CREDITORS, 2 BANK LOANS, 3
    // [ASSETS], 4 CASH.
    QWidget* row = screen->table()->builtRow(1);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, row->height() / 2));
    EXPECT_EQ(screen->inlineForm(), nullptr);
    // Comparing the whole list, not just its last entry, also proves that the click raised a
    // single toast.
    EXPECT_EQ(messages->shown, (QList<ShownMessage>{{QStringLiteral("info"), QStringLiteral("System Group Cannot be edited or deleted")}}));
    QWidget* cash = screen->table()->builtRow(4);
    ASSERT_NE(cash, nullptr);
    QTest::mouseClick(cash, Qt::LeftButton, {}, QPoint(40, cash->height() / 2));
    ASSERT_NE(screen->inlineForm(), nullptr);
    EXPECT_EQ(groups()->nameController->text(), QStringLiteral("CASH"));
    // Table row 4 becomes selection 2, because the two titles above CASH are not counted.
    EXPECT_EQ(selected(), 2);
}

TEST_F(GroupScreensTest, TheInlineFormSurvivesANarrowWindowAndASaveReloads)
{
    auto* screen = openList(QSize(1280, 800));
    ASSERT_NE(screen, nullptr);
    screen->_onAddEdit();
    // A QPointer turns null when its widget is destroyed, which lets the later checks tell a form
    // that was kept from one that was built again.
    QPointer<GroupForm> form = screen->inlineForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("Add Group"));
    groups()->nameController->setText(QStringLiteral("RENT"));
    // Resizing does not switch the layout at once; the change comes with queued work, hence settle
    // instead of a direct check.
    host->resize(390, 800);
    ASSERT_TRUE(settle([screen] { return !screen->isDesktopLayout(); })) << "window " << host->width();
    EXPECT_TRUE(screen->mobileList()->isVisible());
    // The form is hidden, not closed, while the mobile list is shown. Closing it here would lose
    // what the user had typed.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(screen->mobileList()->shownState(), QStringLiteral("rows"));
    host->resize(1280, 800);
    ASSERT_TRUE(settle([screen] { return screen->isDesktopLayout(); }));
    EXPECT_EQ(screen->inlineForm(), form.data()) << "the same form";
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    // The text set before the window shrank is still there, so neither layout change reset the
    // controller.
    EXPECT_EQ(groups()->nameController->text(), QStringLiteral("RENT"));

    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForRequests(3));
    // The form closes after the save has been answered, so its end is waited for before the reload
    // is counted.
    ASSERT_TRUE(waitUntil([screen] { return screen->inlineForm() == nullptr; }));
    ASSERT_TRUE(server.waitForRequests(4));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(server.requestsTo("group_name_list").size(), 2u) << "the list reloads after the save";
    EXPECT_TRUE(screen->table()->isVisible());
}

TEST_F(GroupScreensTest, NarrowLongPressAsksBeforeDeleting)
{
    auto* screen = openList(QSize(390, 800));
    ASSERT_NE(screen, nullptr);
    auto* list = screen->mobileList();
    ASSERT_TRUE(list->isVisible()) << "window " << host->width();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("account_views/group_list_390")).isEmpty());
    // Rows: [LIABILITIES], SUNDRY CREDITORS, BANK LOANS, gap, [ASSETS], CASH, ...
    ASSERT_EQ(list->itemAt(5)->name, QStringLiteral("CASH"));
    // The row number follows the layout listed above, where titles and the gap between sections
    // take rows of their own. The desktop table has no such gap, so CASH is 5 here and 4 there.
    list->longPressRow(5, host->mapToGlobal(QPoint(100, 200)));
    QMenu* menu = screen->findChild<QMenu*>(QStringLiteral("groupOptionsMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* a : menu->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{"Edit", "Delete"}));
    // The action is triggered directly and the menu then closed by hand, so the test does not
    // depend on the pointer hitting a popup entry.
    menu->actions().at(1)->trigger();
    menu->close();
    CustomLogoutDialog* dialog = nullptr;
    // The dialog may hang below the host's window or below another top-level window, so both are
    // searched on each poll. The assignments inside the condition leave the dialog found in the
    // variable for the checks that follow.
    ASSERT_TRUE(waitUntil([&] { return (dialog = host->window()->findChild<CustomLogoutDialog*>()) != nullptr || (dialog = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = w->findChild<CustomLogoutDialog*>())
                return d;
        return static_cast<CustomLogoutDialog*>(nullptr);
    }()) != nullptr; }));
    QStringList texts;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Delete Group"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Are you sure you want to delete CASH?"))) << texts.join('|').toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("account_views/group_delete_390")).isEmpty());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForRequests(3));
    // The id travels as the string "7", not as a number, and is the only field in the body.
    EXPECT_EQ(server.requestsTo("group_name_delete").back().json(), (ordered_json{{"group_id", "7"}}));
    ASSERT_TRUE(server.waitForRequests(4));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(server.requestsTo("group_name_list").size(), 2u);

    // A system group is refused before any question.
    list->longPressRow(1, host->mapToGlobal(QPoint(100, 100)));
    // The menu from the first long press may still exist as a hidden child with the same name, so
    // the visible one is picked instead of the first found.
    QMenu* again = nullptr;
    for (QMenu* m : screen->findChildren<QMenu*>(QStringLiteral("groupOptionsMenu")))
        if (m->isVisible())
            again = m;
    ASSERT_NE(again, nullptr);
    // Delete is still offered for a system group; the refusal comes when it is chosen.
    again->actions().at(1)->trigger();
    again->close();
    EXPECT_EQ(messages->shown.back(), (ShownMessage{QStringLiteral("info"), QStringLiteral("System Group Cannot be edited or deleted")}));
}

TEST_F(GroupScreensTest, LeavingTheScreenClearsTheSelectedRow)
{
    auto* screen = openList(QSize(1280, 800));
    ASSERT_NE(screen, nullptr);
    key(screen, Qt::Key_Down);
    EXPECT_EQ(selected(), 0);
    // The selection lives outside the screen, so it can still be read after the delete and would
    // otherwise carry over to the next visit.
    delete screen;
    EXPECT_EQ(selected(), -1);
}

TEST_F(GroupScreensTest, TenThousandGroupsBuildOnlyTheRowsInView)
{
    ordered_json many = ordered_json::array();
    // Even numbers go to LIABILITIES and odd ones to ASSETS, 5000 each, so the table has 10000
    // groups plus 2 titles, 10002 rows.
    for (int i = 0; i < 10000; ++i)
        many.push_back(group(100 + i, ("GROUP " + std::to_string(i)).c_str(), "CURRENT ASSETS", i % 2 ? "ASSETS" : "LIABILITIES", true, i));
    server.reply("POST", "group_name_list", FakeReply::json(listReply(many)));
    auto* screen = openList(QSize(1280, 800));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->table()->items()->rowCount(), 10002);
    // The limit of 60 leaves room for rows kept just outside the view, yet is far below what
    // building the whole list would give.
    EXPECT_LT(screen->table()->builtRowCount(), 60);
    host->resize(390, 800);
    ASSERT_TRUE(settle([screen] { return !screen->isDesktopLayout(); })) << "window " << host->width();
    CardListView* cards = screen->mobileList()->listView();
    // The narrow list paints its cards through a delegate, so paints are counted here instead of
    // widgets. Resetting right before repaint, which paints at once, limits the count to a single
    // pass.
    cards->cardDelegate()->resetPaintCount();
    cards->viewport()->repaint();
    // Without this lower bound a list that painted nothing would pass the next check.
    EXPECT_GT(cards->cardDelegate()->paintCount(), 0);
    EXPECT_LT(cards->cardDelegate()->paintCount(), 60);
    // Halfway down, a list that painted from the top to the current position would exceed the
    // limit. The reset comes after the scroll so that only the new position is counted.
    cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum() / 2);
    cards->cardDelegate()->resetPaintCount();
    cards->viewport()->repaint();
    EXPECT_LT(cards->cardDelegate()->paintCount(), 60);
}

// ---- the form ----

class GroupFormTest : public GroupScreensTest {};

// The form is opened without the list screen, so nothing has loaded the under groups yet and the
// form has to ask for them.
TEST_F(GroupFormTest, TheAddFormOpensWithTheNameInErrorAndOneLetterMakesItValid)
{
    openHost(QSize(1280, 800));
    host->push([] { return new GroupForm({.isInline = true, .onClose = [] {}}); });
    auto* form = host->findChild<GroupForm*>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->nameField()->look(), BorderTextField::Look::Error);
    ASSERT_TRUE(settle([form] { return form->nameField()->input()->hasFocus(); }));
    QTest::keyClicks(form->nameField()->input(), QStringLiteral("p"));
    EXPECT_EQ(groups()->nameController->text(), QStringLiteral("P")) << "typed in capitals";
    EXPECT_EQ(form->nameField()->look(), BorderTextField::Look::Valid);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(server.requestsTo("under_group_name_list").size(), 1u) << "a form with no under groups loads them";
}

TEST_F(GroupFormTest, TheLabelFollowsThePickAndTheCrossAndAnEditShowsTheHierarchy)
{
    openHost(QSize(1280, 800));
    // The under groups are loaded first, so that underGroupId 7 can be turned into a name as soon
    // as the form opens.
    bx::test::run(groups()->fetchUnderGroups());
    AccountMasterData record;
    record.id = 30;
    record.name = QStringLiteral("TILL");
    record.underGroupId = 7;
    host->push([record] { return new GroupForm({.group = record, .isInline = true, .onClose = [] {}}); });
    auto* form = host->findChild<GroupForm*>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(groups()->underGroupController->text(), QStringLiteral("CASH - CURRENT ASSETS [ASSETS]"));
    // The field text names the chosen group and its line, while the label holds only what lies
    // above it: CASH itself is left out, its parent and main group remain.
    EXPECT_EQ(form->underGroupField()->props().label, QStringLiteral("Under Group (CURRENT ASSETS [ASSETS])"));
    EXPECT_TRUE(form->clearUnderGroupButton()->isVisible());
    QTest::mouseClick(form->clearUnderGroupButton(), Qt::LeftButton);
    EXPECT_EQ(form->underGroupField()->props().label, QStringLiteral("Under Group"));
    EXPECT_EQ(groups()->underGroupController->text(), QString());
    EXPECT_FALSE(form->clearUnderGroupButton()->isVisible());
    // The first under group is CURRENT ASSETS, which has no parent, so only the main group is left
    // for the label. The pick is made on the shared state and not in the form, and the event pass
    // lets the form follow it.
    groups()->chooseUnderGroup(groups()->underGroups.peek()[0]);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->underGroupField()->props().label, QStringLiteral("Under Group ([ASSETS])"));
}

TEST_F(GroupFormTest, EnterSavesAndEscapeCloses)
{
    openHost(QSize(1280, 800));
    int closed = 0;
    int saved = 0;
    // The counters are captured by reference, so the test can tell a save from a close.
    host->push([&closed, &saved] { return new GroupForm({.isInline = true, .onSaved = [&saved] { ++saved; }, .onClose = [&closed] { ++closed; }}); });
    auto* form = host->findChild<GroupForm*>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(settle([form] { return form->nameField()->input()->hasFocus(); })) << "the focus starts in Group Name";
    QTest::keyClicks(form->nameField()->input(), QStringLiteral("rent"));
    QTest::keyClick(form->nameField()->input(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&saved] { return saved == 1; }));
    EXPECT_EQ(server.requestsTo("group_name_add_update").size(), 1u);
    EXPECT_EQ(server.requestsTo("group_name_add_update").back().json()["name"], "RENT");
    // Saving calls onSaved alone; the form leaves it to its owner to close it.
    EXPECT_EQ(closed, 0);
    form->nameField()->requestFocus();
    QTest::keyClick(form->nameField()->input(), Qt::Key_Tab);
    EXPECT_TRUE(form->underGroupField()->input()->hasFocus()) << "Tab follows the layout";
    form->nameField()->requestFocus();
    QTest::keyClick(form->nameField()->input(), Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
    // Still one request: Escape closed the form without saving again.
    EXPECT_EQ(server.requestsTo("group_name_add_update").size(), 1u);
}

} // namespace
