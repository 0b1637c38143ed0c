// End to end on the stand-in: at 1280 px the demo garage owner opens "Cash Report" from the
// desktop menu, picks "Last 30 Days", searches, scrolls to the second page, leaves for the day
// book and opens the cash report again, which reloads its first page with the filters kept; at
// 390 px the owner opens the day book and sees today's vouchers as cards.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_screen.h"
#include "app/widget/screen/account/report/day_book/day_book_controller.h"
#include "app/widget/screen/account/report/day_book/day_book_screen.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/report_page.h"
#include "platform/state/async.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace road_test;

namespace account_report_road {

const QString kGarageOwner = QStringLiteral("9876543210");

class AccountReportRoadTest : public MenuRoadTest {
protected:
};

TEST_F(AccountReportRoadTest, TheCashReportKeepsItsFiltersWhenItOpensAgain)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Cash & Bank"), QStringLiteral("Cash Report")}));
    CashBankReportScreen* screen = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        screen = shown<CashBankReportScreen>();
        return screen && screen->controller()->items.peek().size() >= 10 && ApiHelper::requestsInFlight() == 0;
    })) << "page 1 of the cash book did not show";
    CashBankReportController* c = screen->controller();
    EXPECT_NE(screen->findChild<WebTableView*>(QStringLiteral("reportTable")), nullptr);
    checkScreen(QStringLiteral("cash report 1280"));

    // "Last 30 Days" from the preset menu, then a search typed in the box.
    auto* filters = screen->findChild<GenericSearchFilterRow*>(QStringLiteral("reportFilterRow"));
    ASSERT_NE(filters, nullptr);
    filters->props().onPresetSelected(QStringLiteral("Last 30 Days"));
    ASSERT_TRUE(settleUntil([&] { return c->selectedPresetLabel.peek() == QStringLiteral("Last 30 Days") && !c->isLoading.peek(); }));
    // The desktop page's search box is the list frame's.
    QLineEdit* search = screen->frame()->webFrame()->searchField()->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("C"));
    // Page 1 of the filtered book (the page asks page 2 itself as soon as its end is in reach).
    ASSERT_TRUE(settleUntil([&] {
        return c->searchText.peek() == QStringLiteral("C") && !c->isLoading.peek() && !c->isLoadingMore.peek() && c->items.peek().size() >= 10;
    }));
    const std::optional<QDate> start = c->startDate.peek();
    ASSERT_TRUE(start.has_value());

    // Scrolling to the end asks page 2.
    QScrollBar* bar = screen->frame()->wideScroll()->verticalScrollBar();
    ASSERT_TRUE(settleUntil([&] {
        bar->setValue(bar->maximum());
        return c->items.peek().size() > 10 && !c->isLoadingMore.peek();
    })) << "page 2 did not come";
    EXPECT_EQ(c->currentPage.peek(), 2);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-cash-report-1280")).isEmpty());
    // Every page the book shows from here on.
    QList<int> pages;
    bx::Worker watch = bx::obx(host.get(), [&] { pages << c->currentPage(); });

    // Away to the day book and back: page 1 again, with the preset and the search kept.
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Day Book")}));
    ASSERT_TRUE(settleUntil([&] { return shown<DayBookScreen>() != nullptr && ApiHelper::requestsInFlight() == 0; }));
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Cash & Bank"), QStringLiteral("Cash Report")}));
    ASSERT_TRUE(settleUntil([&] {
        screen = shown<CashBankReportScreen>();
        return screen && screen->controller() == c && pages.contains(1) && ApiHelper::requestsInFlight() == 0 && !c->isLoading.peek();
    })) << "the reopened report did not reload page 1";
    EXPECT_GE(c->items.peek().size(), 10);
    EXPECT_EQ(c->searchText.peek(), QStringLiteral("C"));
    EXPECT_EQ(c->selectedPresetLabel.peek(), QStringLiteral("Last 30 Days"));
    EXPECT_EQ(c->startDate.peek(), start);
    QLineEdit* again = screen->frame()->webFrame()->searchField()->findChild<QLineEdit*>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), QStringLiteral("C")) << "the search box shows the kept search";
    checkScreen(QStringLiteral("cash report reopened 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-cash-report-reopened-1280")).isEmpty());
    watch.dispose();
}

TEST_F(AccountReportRoadTest, TheDayBookOnANarrowWindowShowsTodaysVouchersAsCards)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/dayBookReport")), QStringLiteral("open the day book"));
    DayBookScreen* screen = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        screen = shown<DayBookScreen>();
        return screen && screen->controller()->items.peek().size() == 10 && ApiHelper::requestsInFlight() == 0;
    })) << "today's day book did not show";
    EXPECT_EQ(screen->controller()->selectedPresetLabel.peek(), QStringLiteral("Today"));
    auto* cards = shown<CardListView>();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->model()->rowCount(), 10);
    EXPECT_EQ(screen->findChild<WebTableView*>(QStringLiteral("reportTable"))->isVisible(), false);
    checkScreen(QStringLiteral("day book 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-day-book-390")).isEmpty());
}

} // namespace account_report_road
