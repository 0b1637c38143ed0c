// End to end on the stand-in: at 1280 px the garage owner opens "Ledger" from the desktop menu
// (the search box takes the typing), applies a group in the side panel (Enter applies, Escape
// closes), opens an account's ledger and a line's voucher and comes back; at
// 390 px it filters through the sheet and opens an account's ledger from its card.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/common/back_to_list_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_filter_tab.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_controller.h"
#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_screen.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_controller.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"
#include "app/widget/screen/account/report/report_page.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QTest>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

using namespace road_test;

namespace ledger_road {

// Runs the account ledger through two scripted sessions, one in a wide window and one in a narrow
// one, with loads that finish asynchronously. The tests act by clicks, key presses or direct
// calls, then poll with settleUntil until the controller's state and the shown screen agree before
// they check anything. The shared fixture waits for a loaded ledger, loads the account groups and
// picks one by name. Picking does not wait, so both tests load the groups first. Within a test
// each step builds on the state the last one left, so the order matters.
const QString kGarageOwner = QStringLiteral("9876543210");

class LedgerRoadTest : public MenuRoadTest {
protected:
    // Looks the screen up afresh on each poll and settles once it has rows and nothing is loading.
    // An empty ledger never counts as loaded here, so this does not suit a filter that matches
    // nothing.
    AccountLedgerScreen* waitForLedger()
    {
        AccountLedgerScreen* s = nullptr;
        settleUntil([&] {
            s = shown<AccountLedgerScreen>();
            return s && !s->controller()->ledgerList.peek().isEmpty() && !s->controller()->isLoading.peek() && idle();
        });
        return s;
    }
    // The shared account groups, as a form that uses them has loaded them.
    CustomListController* groups()
    {
        // The fetch starts only while the list is empty, so a repeated call reuses the names
        // already loaded.
        auto* lists = bx::screenController<CustomListController>();
        if (lists->groupNameList.peek().isEmpty())
            bx::startDetached(lists->fetchGroupNameList(), QStringLiteral("account groups"));
        settleUntil([&] { return !lists->groupNameList.peek().isEmpty() && idle(); });
        return lists;
    }
    // Picks the group named `name` among the panel's or sheet's suggestions.
    void pickGroup(AccountLedgerScreen* s, const QString& name)
    {
        // The local vector keeps the tabs alive while their callbacks run. The group tab has to
        // stay first, since it is taken by index.
        const std::vector<GenericFilterTab> tabs = s->_getFilterTabs();
        for (const QVariant& g : tabs[0].suggestions()) {
            // Matches on the displayed text, exactly and with case, then runs the tap callback
            // directly. That is why the same helper serves both the panel and the sheet.
            if (tabs[0].getDisplayText(g) == name) {
                tabs[0].onSuggestionTap(g);
                return;
            }
        }
        // This failure is not fatal: the caller carries on, and its own check of groupId is what
        // notices that nothing was picked.
        ADD_FAILURE() << "no group " << name.toStdString();
    }
};

TEST_F(LedgerRoadTest, TheOwnerFiltersTheLedgerByGroupOpensAnAccountAndComesBack)
{
    // A fatal assertion inside a helper only returns from that helper; the wrapper makes the test
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report")}, QStringLiteral("Ledger")));
    AccountLedgerScreen* s = waitForLedger();
    ASSERT_NE(s, nullptr) << "the account ledger did not show";
    AccountLedgerController* c = s->controller();
    // The F5 step below sends its key to whatever has the focus, so the focus must have settled on
    // the search box by now.
    ASSERT_TRUE(settleUntil([&] { return s->window()->focusWidget() == s->filterRow()->searchField()->input(); })) << "the search box has the focus";
    EXPECT_NE(host->visible(QStringLiteral("ledgerTotalsWide")), nullptr);
    checkScreen(QStringLiteral("account ledger 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-ledger-1280")).isEmpty());

    // F5 from the search box reloads page 1.
    {
        QList<bool> loading;
        // Records the values isLoading takes. Waiting for it to be false would not be enough,
        // because it is already false before the reload starts; the list must also contain a true.
        bx::Worker watch = bx::obx(host.get(), [&] { loading << c->isLoading(); });
        QTest::keyClick(s->window()->focusWidget(), Qt::Key_F5);
        ASSERT_TRUE(settleUntil([&] { return loading.contains(true) && !c->isLoading.peek() && idle(); })) << "F5 did not reload";
        EXPECT_GE(int(c->ledgerList.peek().size()), 10);
        // The watcher's lambda holds a reference to the local list, so it is disposed of before
        // the list goes out of scope.
        watch.dispose();
    }

    // The demo's thirty-two accounts come in four pages: four groups, three cities, and the
    // creditor owed 90000 at the head of the top accounts.
    for (int page = 0; page < 4 && c->hasMore.peek(); ++page) {
        // The first page is already loaded, so four pages need three turns; the bound of four ends
        // the loop even if hasMore stays true. Each page is awaited before the next is requested.
        bx::startDetached(c->fetchLedgerReport(false), QStringLiteral("next ledger page"));
        ASSERT_TRUE(settleUntil([&] { return !c->isLoadingMore.peek() && idle(); }));
    }
    {
        QSet<QString> groupsSeen, cities;
        for (const AccountLedgerData& row : c->ledgerList.peek()) {
            // A row without a group counts as an empty name, so it would add one to the number of
            // distinct groups. Cities work the same way.
            groupsSeen << row.group.value_or(QString());
            cities << row.city.value_or(QString());
        }
        EXPECT_EQ(c->ledgerList.peek().size(), 32);
        EXPECT_EQ(groupsSeen.size(), 4) << QStringList(groupsSeen.values()).join(", ").toStdString();
        EXPECT_EQ(cities.size(), 3) << QStringList(cities.values()).join(", ").toStdString();
        // Worked out from the rows loaded so far, so it belongs after the last page.
        const QList<ChartItem> top = AccountLedgerScreen::topAccountItems(c->ledgerList.peek());
        ASSERT_FALSE(top.isEmpty());
        EXPECT_EQ(top.first().label, QStringLiteral("Shree Auto Distributors"));
        EXPECT_DOUBLE_EQ(top.first().value, 90000);
    }

    // The side panel: a group, then Enter applies.
    groups();
    click(s->filterRow()->webFilterButton());
    // The pointer is tested before use because the screen may have no panel until it is opened.
    ASSERT_TRUE(settleUntil([&] { return s->filterPanel() && s->filterPanel()->isVisible(); })) << "the filter opens its side panel";
    EXPECT_EQ(s->filterPanel()->width(), GenericFilterSheet::kInlineWidth);
    pickGroup(s, QStringLiteral("Sundry Debtors"));
    ASSERT_FALSE(c->groupId.peek().isEmpty());
    // The pick sets groupId at once, before anything is applied. The value is kept to show that
    // applying leaves it unchanged.
    const QString group = c->groupId.peek();
    checkScreen(QStringLiteral("account ledger filter panel 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-ledger-panel-1280")).isEmpty());
    QLineEdit* any = nullptr;
    // findChildren also returns hidden fields, which cannot take the focus. The last visible one
    // wins, and any will do, since Return only has to come from a field inside the panel.
    for (QLineEdit* e : s->filterPanel()->findChildren<QLineEdit*>())
        if (e->isVisible())
            any = e;
    ASSERT_NE(any, nullptr);
    any->setFocus();
    QTest::keyClick(any, Qt::Key_Return);
    // The list must also be non-empty, or the loop over its rows would pass without checking one.
    ASSERT_TRUE(settleUntil([&] { return !c->showFilterPanel.peek() && !c->isLoading.peek() && idle() && !c->ledgerList.peek().isEmpty(); }))
        << "Enter applies and closes the panel";
    for (const AccountLedgerData& row : c->ledgerList.peek())
        EXPECT_EQ(row.group, QStringLiteral("Sundry Debtors")) << row.displayAccountName().toStdString();
    EXPECT_TRUE(s->filterRow()->webFilterButton()->isActive());
    EXPECT_EQ(c->groupId.peek(), group);
    // Escape closes it without applying.
    click(s->filterRow()->webFilterButton());
    ASSERT_TRUE(settleUntil([&] { return s->filterPanel() && s->filterPanel()->isVisible(); }));
    // Escape goes to the panel itself, whereas Return above went to a field inside it.
    s->filterPanel()->setFocus();
    QTest::keyClick(s->filterPanel(), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return !c->showFilterPanel.peek(); })) << "Escape closes the panel";

    // An account's ledger in the nested page, and back without a reload.
    const int before = int(c->ledgerList.peek().size());
    auto* table = s->findChild<WebTableView*>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    // A row has no widget to click until the table has built it.
    ASSERT_TRUE(settleUntil([&] { return table->builtRow(0) != nullptr; }));
    click(table->builtRow(0));
    PersonalLedgerScreen* personal = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        // The lookup is stored from inside the wait, so the steps below use the screen that met
        // the condition.
        personal = shown<PersonalLedgerScreen>();
        return personal && !personal->controller()->isLoading.peek() && idle() && !personal->controller()->ledgerEntries.peek().isEmpty();
    })) << "the account's ledger did not show";
    EXPECT_EQ(personal->titleLine()->text().isEmpty(), false);
    checkScreen(QStringLiteral("personal ledger 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-personal-ledger-1280")).isEmpty());
    // A line's voucher opens in its entry form; Escape closes the form and the ledger is there again.
    bx::startDetached(personal->controller()->handleEdit(personal->controller()->ledgerEntries.peek().first()), QStringLiteral("open a voucher"));
    GenericEntryFormScreen* form = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (form = shown<GenericEntryFormScreen>()) != nullptr && idle(); })) << "the line's voucher did not open";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-personal-ledger-voucher-1280")).isEmpty());
    // The key goes to the focused widget, as a real key press would, and to the form only when
    // nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Escape);
    // Comparing pointers shows that the same ledger screen is back, not a new one.
    ASSERT_TRUE(settleUntil([&] { return shown<GenericEntryFormScreen>() == nullptr && shown<PersonalLedgerScreen>() == personal; }))
        << "Escape did not close the voucher";
    ASSERT_NE(personal->frame()->header()->backButton(), nullptr);
    click(personal->frame()->header()->backButton());
    ASSERT_TRUE(settleUntil([&] { return shown<AccountLedgerScreen>() == s && shown<PersonalLedgerScreen>() == nullptr; })) << "back to the ledger";
    EXPECT_EQ(int(c->ledgerList.peek().size()), before);

}

TEST_F(LedgerRoadTest, ANarrowWindowFiltersThroughTheSheetAndOpensAnAccountFromItsCard)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // Opens the ledger by its route; the menu path is covered by the wide test.
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/accountLedger")), QStringLiteral("open the ledger"));
    AccountLedgerScreen* s = waitForLedger();
    ASSERT_NE(s, nullptr) << "the account ledger did not show";
    AccountLedgerController* c = s->controller();
    EXPECT_TRUE(s->viewPdfIcon()->isVisible());
    checkScreen(QStringLiteral("account ledger 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-ledger-390")).isEmpty());

    groups();
    s->_onFilterTap();
    GenericFilterSheet* sheet = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (sheet = shown<GenericFilterSheet>()) != nullptr; })) << "the filter sheet opens";
    EXPECT_EQ(sheet->props().title, QStringLiteral("Filter Ledger Report"));
    pickGroup(s, QStringLiteral("Sundry Debtors"));
    checkScreen(QStringLiteral("account ledger filter sheet 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-ledger-sheet-390")).isEmpty());
    click(sheet->applyButton());
    ASSERT_TRUE(settleUntil([&] { return shown<GenericFilterSheet>() == nullptr && !c->isLoading.peek() && idle() && !c->groupId.peek().isEmpty(); }));
    // An empty list would pass this loop; the wait for a card below is what shows that rows came
    // back.
    for (const AccountLedgerData& row : c->ledgerList.peek())
        EXPECT_EQ(row.group, QStringLiteral("Sundry Debtors"));

    auto* cards = s->cardList();
    // The model can have a row before the view has laid it out. The click aims at the centre of
    // the card's rectangle, so that must not be empty.
    ASSERT_TRUE(settleUntil([&] { return cards->model()->rowCount() > 0 && !cards->cardRect(0).isEmpty(); }));
    // Cards are hit by position, so the click goes to the viewport and not to a widget for each
    // card.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->cardRect(0).center());
    PersonalLedgerScreen* personal = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        personal = shown<PersonalLedgerScreen>();
        return personal && !personal->controller()->isLoading.peek() && idle();
    })) << "the card opens the account's ledger";
    checkScreen(QStringLiteral("personal ledger 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-personal-ledger-390")).isEmpty());
    // Moves the test clock on by four lock-release spans and handles pending events after each, so
    // that work started in one round can finish in a later one.
    for (int i = 0; i < 4; ++i) {
        clock.clock.advance(AppDialogHelper::kLockReleaseMs);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(personal->titleLine()->text().isEmpty());
    EXPECT_FALSE(personal->controller()->ledgerEntries.peek().isEmpty());
    // The two-line title: the account's detail under its name, not drawn over it.
    ASSERT_FALSE(personal->subtitleLine()->text().isEmpty());
    // A label lower than its font's line height cuts the text: a 12 px label with a 16 px font
    // would fail here.
    for (QLabel* line : {personal->titleLine(), personal->subtitleLine()})
        EXPECT_GE(line->height(), line->fontMetrics().height()) << line->text().toStdString() << " is squeezed to " << line->height();

    // The app bar's back leads to the account ledger it was opened from, filters kept.
    CustomAppBar* bar = nullptr;
    // Bars that are not visible are skipped, so the click lands on one the user can see.
    for (CustomAppBar* b : personal->findChildren<CustomAppBar*>())
        if (b->isVisible())
            bar = b;
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->backButton(), nullptr);
    const QString group = c->groupId.peek();
    click(bar->backButton());
    // The screen must be the very one the test started from, which is how its controller and
    // filter can still be checked below.
    ASSERT_TRUE(settleUntil([&] { return shown<PersonalLedgerScreen>() == nullptr && shown<AccountLedgerScreen>() == s; }))
        << "back went to " << route().toStdString();
    EXPECT_EQ(route(), QStringLiteral("/accountLedger"));
    EXPECT_EQ(c->groupId.peek(), group);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-account-ledger-back-390")).isEmpty());
}

} // namespace ledger_road
