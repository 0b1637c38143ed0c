// End to end on the stand-in: at 1280 px the demo garage owner opens "Balance Sheet",
// "Trading", "Profit & Loss" and "GST Report" from the desktop menu, types into the search box
// that has the focus, tabs on, reloads with F5, opens all the balance sheet's groups and an
// account's ledger and comes back, opens and closes the GST filter sheet with Escape; at 390 px
// the owner switches the trading account's sides and reads the GST cards.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/final_account_report/final_account_report_controller.h"
#include "app/widget/screen/account/report/final_account_report/final_account_report_screen.h"
#include "app/widget/screen/account/report/gst_report/gst_report_controller.h"
#include "app/widget/screen/account/report/gst_report/gst_report_screen.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

using namespace road_test;

namespace final_accounts_gst_road {

// Takes one screen type through three accounts and then goes on to a second report, checking that
// a screen keeps its state through a reload and a visit to another page. Because the accounts
// share that type, finalAccount tells them apart by endpoint and answers once the data is in,
// which makes it the condition the waits poll. The wide session relies on its order: groups are
// opened before the reload and the ledger visit, as both are then checked to leave groups open.
// The narrow session signs in afresh and covers the layout that shows one side at a time.
const QString kGarageOwner = QStringLiteral("9876543210");

class FinalAccountsGstRoadTest : public MenuRoadTest {
protected:
    // The final account of that endpoint, shown with a reply.
    FinalAccountReportScreen* finalAccount(const QString& endpoint) const
    {
        // All instances under the host are searched, because more than one may exist at a time,
        // and hidden ones are passed over. Null stands both for no such screen and for one still
        // loading, so a caller can poll until it gets a pointer that is ready to use.
        for (auto* s : host->findChildren<FinalAccountReportScreen*>())
            if (s->isVisible() && s->controller()->endpoint() == endpoint && s->controller()->reportData.peek() && !s->controller()->isLoading.peek())
                return s;
        return nullptr;
    }
    bool typingGoesTo(QWidget* area) const
    {
        // isAncestorOf is false for the widget itself, so focus on the area is tested separately.
        // No focus at all, or a null area, gives false.
        QWidget* focus = QApplication::focusWidget();
        return focus && area && (focus == area || area->isAncestorOf(focus));
    }
};

TEST_F(FinalAccountsGstRoadTest, TheOwnerOpensTheThreeAccountsAndTheGstReportFromTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));

    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Balance Sheet")}, QStringLiteral("Balance Sheet")));
    FinalAccountReportScreen* balance = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (balance = finalAccount(QStringLiteral("balance_sheet_report"))) != nullptr && idle(); }));
    FinalAccountReportController* c = balance->controller();
    auto* row = balance->findChild<QWidget*>(QStringLiteral("reportFilterRow"));
    ASSERT_TRUE(settleUntil([&] { return typingGoesTo(row); })) << "the search box has the focus";
    // Tab goes on along the row.
    QWidget* before = QApplication::focusWidget();
    QTest::keyClick(before, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), before);
    EXPECT_TRUE(balance->isAncestorOf(QApplication::focusWidget())) << "Tab stays on the page";

    // All groups open; the zero-balance box shows the hidden ones.
    click(host->visible<QPushButton>(QStringLiteral("expandAll")));
    ASSERT_FALSE(c->expandedGroups.peek().isEmpty());
    EXPECT_EQ(balance->leftSide()->title(), QStringLiteral("Liabilities"));
    EXPECT_EQ(balance->rightSide()->title(), QStringLiteral("Assets"));
    auto* scroll = balance->findChild<QScrollArea*>(QStringLiteral("finalAccountScroll"));
    ASSERT_NE(scroll, nullptr);
    // mapTo turns the side's top into a position within the scrolled content, and taking off 8 px
    // leaves a small gap above it: a side at y 640 gives a scroll value of 632. The scroll bar
    // clamps values outside its range.
    scroll->verticalScrollBar()->setValue(balance->leftSide()->mapTo(scroll->widget(), QPoint()).y() - 8);
    settleUntil([&] { return idle(); });
    checkScreen(QStringLiteral("balance sheet expanded 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-balance-sheet-expanded-1280")).isEmpty());

    // F5 loads again.
    auto loads = std::make_shared<int>(0);
    auto* watcher = new QObject(balance);
    // isLoading is read by call here, not by peek, so that the observer runs again when it
    // changes; each run that finds it true adds one.
    bx::obx(watcher, [c, loads] {
        if (c->isLoading())
            ++*loads;
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    // Loading is already false before the key is pressed, so that test alone could pass at once.
    // The count shows that a load began, and the false flag that it has ended.
    ASSERT_TRUE(settleUntil([&] { return *loads > 0 && !c->isLoading.peek() && idle(); })) << "F5 did not reload";
    EXPECT_FALSE(c->expandedGroups.peek().isEmpty()) << "the open groups stay across a load";

    // An account's ledger, and back.
    FinalAccountLine* account = nullptr;
    // Left lines come before right ones, and the first of kind Account is kept. If the first line
    // is of another kind and the next two are accounts, the second line is clicked.
    for (FinalAccountLine* line : balance->leftSide()->lines() + balance->rightSide()->lines())
        if (line->kind() == FinalAccountLine::Kind::Account && !account)
            account = line;
    ASSERT_NE(account, nullptr);
    const QString accountName = account->name();
    click(account);
    PersonalLedgerScreen* ledger = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (ledger = shown<PersonalLedgerScreen>()) != nullptr && idle(); })) << "the ledger did not open";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-balance-sheet-ledger-1280")).isEmpty());
    AppNavigation::back();
    // Back has to return to the same instance, not a new one of the same type, since c and the
    // open groups checked below belong to it.
    ASSERT_TRUE(settleUntil([&] { return shown<PersonalLedgerScreen>() == nullptr && shown<FinalAccountReportScreen>() == balance; }))
        << "Back did not come to the balance sheet";
    EXPECT_FALSE(c->expandedGroups.peek().isEmpty());

    // The account left behind may still exist under the host; matching on the endpoint keeps the
    // wait from taking it for the next one.
    for (const auto& [page, endpoint] : {std::pair{QStringLiteral("Trading"), QStringLiteral("trading_report")},
                                         std::pair{QStringLiteral("Profit & Loss"), QStringLiteral("profit_loss_report")}}) {
        ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Balance Sheet")}, page));
        FinalAccountReportScreen* s = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (s = finalAccount(endpoint)) != nullptr && idle(); })) << page.toStdString();
        EXPECT_EQ(s->leftSide()->title(), QStringLiteral("Debit"));
        EXPECT_FALSE(s->controller()->filteredLeftGroups().isEmpty()) << page.toStdString();
        checkScreen(page + QStringLiteral(" 1280"));
    }

    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report")}, QStringLiteral("GST Report")));
    GstReportScreen* gst = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        gst = shown<GstReportScreen>();
        return gst && !gst->controller()->reportList.peek().isEmpty() && !gst->controller()->isLoading.peek() && idle();
    })) << "the GST report did not show";
    EXPECT_NE(host->visible(QStringLiteral("gstCharts")), nullptr);
    checkScreen(QStringLiteral("gst report 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-gst-report-1280")).isEmpty());
    gst->_showFilterSheet();
    GenericFilterSheet* sheet = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (sheet = shown<GenericFilterSheet>()) != nullptr; })) << "the filter sheet did not open";
    EXPECT_EQ(sheet->props().title, QStringLiteral("Filter GST Report"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-gst-filter-1280")).isEmpty());
    // The key goes to whatever has the focus, as a real key press would, and to the sheet itself
    // when nothing has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(sheet), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return shown<GenericFilterSheet>() == nullptr; })) << "Escape closes the sheet";
    EXPECT_EQ(shown<GstReportScreen>(), gst);
}

TEST_F(FinalAccountsGstRoadTest, AtNarrowWidthTheSidesSwitchAndTheGstRowsAreCards)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/balanceSheetReport")), QStringLiteral("balance sheet"));
    FinalAccountReportScreen* balance = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (balance = finalAccount(QStringLiteral("balance_sheet_report"))) != nullptr && idle(); }));
    ASSERT_TRUE(balance->sideTab(0)->isVisible());
    // Just the start is compared, so what stands in the brackets may vary with the data.
    EXPECT_TRUE(balance->sideTab(0)->text().startsWith(QStringLiteral("Liabilities (")));
    balance->controller()->expandAll();
    // Down to the switch and the open groups.
    auto* scroll = balance->findChild<QScrollArea*>(QStringLiteral("finalAccountScroll"));
    ASSERT_NE(scroll, nullptr);
    // Open groups can change the height of the page, so it settles before the tab's position is
    // measured.
    settleUntil([&] { return idle(); });
    scroll->verticalScrollBar()->setValue(balance->sideTab(0)->mapTo(scroll->widget(), QPoint()).y() - 8);
    settleUntil([&] { return idle(); });
    checkScreen(QStringLiteral("balance sheet 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-balance-sheet-390")).isEmpty());
    click(balance->sideTab(1));
    // Switching changes which side is visible, so the wait asks for one shown and the other
    // hidden; a state with both visible does not pass.
    ASSERT_TRUE(settleUntil([&] { return balance->rightSide()->isVisible() && !balance->leftSide()->isVisible(); }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-balance-sheet-assets-390")).isEmpty());

    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/gstReport")), QStringLiteral("GST report"));
    GstReportScreen* gst = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        gst = shown<GstReportScreen>();
        return gst && !gst->controller()->reportList.peek().isEmpty() && idle();
    }));
    ASSERT_FALSE(gst->isDesktopLayout());
    EXPECT_TRUE(gst->cards()->isVisible());
    checkScreen(QStringLiteral("gst report 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-gst-report-390")).isEmpty());
}

} // namespace final_accounts_gst_road
