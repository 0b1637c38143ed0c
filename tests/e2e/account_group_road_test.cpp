// End to end on the stand-in: the demo garage owner opens "Group Manage" from the desktop menu
// at 1280 px, adds a group under "Current Assets" with the keyboard alone, finds it in its
// section and edits it; at 390 px opens the list from the More menu and deletes the group
// after the question.

#include "tests/e2e/standin_road_fixture.h"

#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_group_controller.h"
#include "app/widget/screen/account/ui/account_group_list_screen.h"
#include "app/widget/screen/account/ui/group_form.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QScrollArea>

using namespace road_test;

namespace account_group_road {

const QString kGarageOwner = QStringLiteral("9876543210");
// The test types this name in lower case and looks it up in capitals, so the change of case on the
// way is checked as well.
const QString kNewGroup = QStringLiteral("ROAD FUND");

// Adds keyboard input and group lookup to the desktop fixture. Keys go to whichever widget holds
// the focus, so a wrong focus move shows up as a failed step.
class AccountGroupRoadTest : public DesktopRoadTest {
protected:
    // Falls back to the host window when nothing has the focus. The target is looked up anew for
    // each key, since the previous one may have moved the focus.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k), mods);
        QCoreApplication::processEvents();
    }
    // Unlike key, this has no fallback: text without a focused field is a failure, which ends this
    // helper.
    void typeText(const QString& text)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        QTest::keyClicks(target, text);
        QCoreApplication::processEvents();
    }
    // Takes the visible screen only, and gives null when none is shown, so the waiting conditions
    // test it before using it.
    AccountGroupListScreen* screen() const
    {
        for (auto* s : host->findChildren<AccountGroupListScreen*>())
            if (s->isVisible())
                return s;
        return nullptr;
    }
    // Searches the controller's loaded list rather than the widgets. It returns a copy, which
    // stays usable after the list is reloaded.
    static std::optional<AccountMasterData> groupNamed(const QString& name)
    {
        for (const AccountMasterData& g : bx::screenController<CustomListController>()->groupNameList.peek())
            if (g.name == name)
                return g;
        return std::nullopt;
    }
};

// One group lives through the whole test: it is created and renamed in the wide window, then
// deleted in the narrow one. Steps that later ones depend on use ASSERT and stop the test; the
// rest use EXPECT.
TEST_F(AccountGroupRoadTest, TheOwnerAddsEditsAndDeletesAGroupAtBothWidths)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Account Master")) != nullptr; }));
    // The parent row is pressed only if its child is not already showing.
    if (!shownNamed(QStringLiteral("navRow:Group Manage")))
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Account Master"))));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Group Manage")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Group Manage"))));
    // Rows alone are not enough: waiting for zero requests in flight keeps a late reply from
    // changing the list during the next steps. The null checks come first because the condition is
    // polled while the screen is still being built.
    ASSERT_TRUE(settleUntil([&] { return screen() && screen()->table() && screen()->table()->items()->rowCount() > 0 && ApiHelper::requestsInFlight() == 0; }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-groups-none-1280")).toStdString();
    EXPECT_TRUE(groupNamed(QStringLiteral("PETTY CASH")).has_value()) << "the demo's own group";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-group-list-1280")).isEmpty());

    // Ctrl+Ins opens the add form with the focus in Group Name.
    host->activateWindow();
    // With the focus on the screen itself, key sends the shortcut there and not to a menu row.
    screen()->setFocus();
    key(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_TRUE(settleUntil([&] { return screen()->inlineForm() && screen()->inlineForm()->nameField()->input()->hasFocus(); }));
    // This pointer serves only until the form closes after saving; the edit step below asks the
    // screen for its form again.
    GroupForm* form = screen()->inlineForm();
    EXPECT_EQ(form->title(), QStringLiteral("Add Group"));
    typeText(QStringLiteral("road fund"));
    key(Qt::Key_Tab);
    ASSERT_TRUE(form->underGroupField()->input()->hasFocus());
    typeText(QStringLiteral("current assets"));
    auto* c = bx::screenController<AccountGroupController>();
    // The panel may open before its suggestions arrive, so both are awaited before the arrow keys
    // are used.
    ASSERT_TRUE(settleUntil([&] { return form->underGroupField()->isPanelShown() && !c->filteredUnderGroups.peek().isEmpty(); }));
    bool found = false;
    // Steps down until the focused row is Current Assets, so the test does not depend on its
    // position. The index is checked against the list because there may be no focused row, and
    // twelve steps bound the search.
    for (int i = 0; i < 12 && !found; ++i) {
        key(Qt::Key_Down);
        const int at = form->underGroupField()->focusedIndex();
        found = at >= 0 && at < c->filteredUnderGroups.peek().size() && c->filteredUnderGroups.peek()[at].name == QStringLiteral("Current Assets");
    }
    ASSERT_TRUE(found) << "no Current Assets among the suggestions";
    key(Qt::Key_Return);
    // Return must choose the suggestion, not just close the panel: the controller then holds the
    // id of Current Assets, and the label shows the main group it belongs to.
    ASSERT_TRUE(settleUntil([&] { return c->selectedUnderGroupId.peek() == 14; }));
    EXPECT_EQ(form->underGroupField()->props().label, QStringLiteral("Under Group ([ASSETS])"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-group-form-1280")).isEmpty());
    // Return saves the form from the name field, so the focus goes back there first.
    form->nameField()->requestFocus();
    key(Qt::Key_Return);
    // Saving is complete when the form has closed, the list holds the new group and no request is
    // running.
    ASSERT_TRUE(settleUntil([&] { return screen()->inlineForm() == nullptr && groupNamed(kNewGroup).has_value() && ApiHelper::requestsInFlight() == 0; }));
    // The wait above guarantees a value here. The copy keeps the id for comparison after the
    // rename.
    const AccountMasterData added = *groupNamed(kNewGroup);
    EXPECT_EQ(added.mainGroupName, QStringLiteral("ASSETS"));
    EXPECT_EQ(added.superGroupName, QStringLiteral("Current Assets"));
    EXPECT_EQ(added.isEditable, true);

    // Found in its section: the search leaves [ASSETS] with the new group; Enter edits it.
    screen()->searchText->set(QStringLiteral("road"));
    // The size of 1 is the single matching group; the section title is not counted.
    ASSERT_TRUE(settleUntil([&] { return screen()->_flattenedList().size() == 1; }));
    EXPECT_EQ(AccountGroupListScreen::sectionsOf(bx::screenController<CustomListController>()->groupNameList.peek(), QStringLiteral("road"))[0].title,
              QStringLiteral("[ASSETS]"));
    screen()->setFocus();
    // Down moves from the screen to the first row, which the search has made the new group, and
    // Return opens it.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return screen()->inlineForm() && screen()->inlineForm()->nameField()->input()->hasFocus(); }));
    EXPECT_EQ(screen()->inlineForm()->title(), QStringLiteral("Edit Group"));
    EXPECT_EQ(c->nameController->text(), kNewGroup);
    // End places the cursor after the existing text, so the typed words are appended and give ROAD
    // FUND TWO.
    key(Qt::Key_End);
    typeText(QStringLiteral(" two"));
    key(Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return screen()->inlineForm() == nullptr && groupNamed(kNewGroup + QStringLiteral(" TWO")).has_value(); }));
    // The same id shows that the group was changed in place and not added a second time.
    EXPECT_EQ(groupNamed(kNewGroup + QStringLiteral(" TWO"))->id, added.id);

    // At 390 from the More menu: Account Master, Group Manage; a long press deletes it.
    host.reset();
    // The old window's deferred deletes must run now, because the tile lookup below searches all
    // top-level widgets and could otherwise meet leftovers.
    feature_test::flushDeletes();
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    // The start route leads to the garage page with no second sign-in, so the session outlives the
    // first window.
    host->open(QStringLiteral("/"));
    clock.clock.advance(500);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("barSlot:Dashboard")) != nullptr && ApiHelper::requestsInFlight() == 0; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("barSlot:Dashboard"))));
    // Looks through every top-level widget, since a sheet may be a window of its own. Hidden tiles
    // are skipped, and null means no visible match.
    const auto tile = [&](const QString& text) {
        QAbstractButton* out = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QAbstractButton* t : top->findChildren<QAbstractButton*>(QStringLiteral("menuGridCard")))
                if (t->isVisible() && t->text() == text)
                    out = t;
        return out;
    };
    // Under "Account Master": a section of its own, or a tile whose sheet holds it.
    ASSERT_TRUE(settleUntil([&] { return tile(QStringLiteral("Group Manage")) || tile(QStringLiteral("Account Master")); }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-groups-no-more-390")).toStdString();
    if (!tile(QStringLiteral("Group Manage")))
        ASSERT_NO_FATAL_FAILURE(press(tile(QStringLiteral("Account Master"))));
    ASSERT_TRUE(settleUntil([&] { return tile(QStringLiteral("Group Manage")) != nullptr; }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-group-more-390")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(press(tile(QStringLiteral("Group Manage"))));
    ASSERT_TRUE(settleUntil([&] { return screen() && screen()->mobileList()->model()->rowCount() > 0 && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-group-list-390")).isEmpty());
    int row = -1;
    // A row may hold no group, so itemAt is tested before the name is compared. The row stays -1
    // if the renamed group is absent, and the assertion below stops the test.
    for (int i = 0; i < screen()->mobileList()->model()->rowCount(); ++i)
        if (const auto g = screen()->mobileList()->itemAt(i); g && g->name == kNewGroup + QStringLiteral(" TWO"))
            row = i;
    ASSERT_GE(row, 0);
    // The menu position is given in screen coordinates, hence the mapping from a point inside the
    // host.
    screen()->mobileList()->longPressRow(row, host->mapToGlobal(QPoint(120, 300)));
    QMenu* menu = screen()->findChild<QMenu*>(QStringLiteral("groupOptionsMenu"));
    ASSERT_NE(menu, nullptr);
    // The second action is delete. Triggering it from code does not close the menu as a click
    // would, so the menu is closed by hand.
    menu->actions().at(1)->trigger();
    menu->close();
    CustomLogoutDialog* dialog = nullptr;
    // The question may appear a few turns later and under any top-level widget, so the search is
    // repeated until a visible dialog turns up.
    ASSERT_TRUE(settleUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = top->findChild<CustomLogoutDialog*>(); d && d->isVisible())
                dialog = d;
        return dialog != nullptr;
    }));
    QStringList texts;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        texts << l->text();
    // The question must name the group by its new name, which shows that the long press reached
    // the right row.
    EXPECT_TRUE(texts.contains(QStringLiteral("Are you sure you want to delete ROAD FUND TWO?"))) << texts.join('|').toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-group-delete-390")).isEmpty());
    click(dialog->confirmButton());
    // The group has to leave the loaded list, and the check after it makes sure that the demo's
    // own group was not removed with it.
    ASSERT_TRUE(settleUntil([&] { return !groupNamed(kNewGroup + QStringLiteral(" TWO")).has_value() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_TRUE(groupNamed(QStringLiteral("PETTY CASH")).has_value());
    // Overlays are global, so they are closed here and the open count is awaited at zero to keep
    // them out of a later test.
    for (const auto kind : {bx::OverlayKind::BottomSheet, bx::OverlayKind::Dialog, bx::OverlayKind::Toast})
        bx::OverlayTracker::instance().closeAll(kind);
    EXPECT_TRUE(settleUntil([] { return AppDialogHelper::openCount() == 0; }));
    // Moves the clock 50 ms past the dialog helper's release delay, so that a release still
    // waiting can run before the test ends.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs + 50);
    QCoreApplication::processEvents();
}

} // namespace account_group_road
