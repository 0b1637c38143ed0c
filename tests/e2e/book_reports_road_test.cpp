// Road test of the books against the stand-in: the demo garage owner opens the bank book, the
// cash book, the journal and the sales register from the desktop menu (the search box takes
// the focus, Tab moves on through the page, F5 reloads, the register's filter panel opens and
// closes) and on a narrow window.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_screen.h"
#include "app/widget/screen/account/report/journal_report/journal_report_controller.h"
#include "app/widget/screen/account/report/journal_report/journal_report_screen.h"
#include "app/widget/screen/account/report/register_report/register_report_controller.h"
#include "app/widget/screen/account/report/register_report/register_report_screen.h"
#include "platform/state/async.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

using namespace road_test;

namespace book_reports_road {

const QString kGarageOwner = QStringLiteral("9876543210");

// MenuRoadTest brings openMenu(), which takes the menu labels from the group down to the page. The
// tests wait for a page's rows before checking anything else, since the focus and the table settle
// together with the first load.
class BookReportsRoadTest : public MenuRoadTest {
protected:
    // The desktop page's search box, focused once the page settled.
    void expectSearchFocused(BookReportLayout* frame, const QString& where, bool opensFocused = true)
    {
        ASSERT_NE(frame->webFrame(), nullptr) << where.toStdString();
        // The search field is a wrapper; the line edit inside it is what takes the focus and the
        // keys, so the checks are made on that.
        QLineEdit* search = frame->webFrame()->searchField()->findChild<QLineEdit*>();
        ASSERT_NE(search, nullptr);
        if (opensFocused)
            EXPECT_TRUE(settleUntil([&] { return search->hasFocus(); })) << where.toStdString() << ": the search box has the focus";
        else
            search->setFocus();
        // Tab goes on to the next control of the page, not out of it.
        QTest::keyClick(search, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // Three things have to hold for the widget reached by Tab: there is one, it is not the
        // search box again, and it lies inside the page's frame. The null assertion comes first so
        // that the test does not go on without a focus.
        QWidget* next = QApplication::focusWidget();
        ASSERT_NE(next, nullptr) << where.toStdString();
        EXPECT_NE(next, search) << where.toStdString();
        EXPECT_TRUE(next && frame->isAncestorOf(next)) << where.toStdString() << ": Tab stays in the page";
        // The focus is put back for the caller. The bank book part relies on it, because its F5
        // goes to whatever widget has the focus.
        search->setFocus();
    }
};

TEST_F(BookReportsRoadTest, TheOwnerReadsTheBooksOnTheDesktop)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));

    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Cash & Bank"), QStringLiteral("Bank Report")}));
    CashBankReportScreen* bank = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        bank = shown<CashBankReportScreen>();
        // The bank and the cash book share one screen class, so the report type has to be checked
        // as well. When the cash book is opened below, the bank book may still be showing with ten
        // rows and would otherwise pass for it.
        return bank && bank->controller()->reportType == QLatin1String("bank") && bank->controller()->items.peek().size() >= 10 &&
               ApiHelper::requestsInFlight() == 0;
    })) << "the bank book did not show";
    EXPECT_NE(bank->findChild<WebTableView*>(QStringLiteral("reportTable")), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectSearchFocused(bank->frame(), QStringLiteral("bank book")));
    // Remembered to show that a reload does not count the pages onwards. From page 1 the book may
    // stand at page 2 at most afterwards, from page 3 at page 3 at most.
    const int bankPages = bank->controller()->currentPage.peek();
    bool reloaded = false;
    // A load can begin and end between two polls of the wait below. The observer notes that
    // `isLoading` was true at some moment, and `reloaded` then stays true. Without it, a page that
    // had ignored F5 would look just like one that had finished.
    bx::Worker loads = bx::obx(host.get(), [&] { reloaded = reloaded || bank->controller()->isLoading(); });
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(settleUntil([&] { return reloaded && !bank->controller()->isLoading.peek() && ApiHelper::requestsInFlight() == 0; })) << "F5 reloads";
    EXPECT_GE(bank->controller()->items.peek().size(), 10);
    EXPECT_LE(bank->controller()->currentPage.peek(), std::max(bankPages, 2));
    checkScreen(QStringLiteral("bank book 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-bank-book-1280")).isEmpty());
    // The observer holds references to `bank` and `reloaded`, so it is ended before the next menu
    // choice takes the bank page away.
    loads.dispose();

    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Cash & Bank"), QStringLiteral("Cash Report")}));
    ASSERT_TRUE(settleUntil([&] {
        auto* cash = shown<CashBankReportScreen>();
        return cash && cash->controller()->reportType == QLatin1String("cash") && cash->controller()->items.peek().size() >= 10 &&
               ApiHelper::requestsInFlight() == 0;
    })) << "the cash book did not show";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-cash-book-1280")).isEmpty());

    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Journal Report")}));
    JournalReportScreen* journal = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        journal = shown<JournalReportScreen>();
        return journal && journal->controller()->items.peek().size() == 8 && ApiHelper::requestsInFlight() == 0;
    })) << "the journal did not show";
    ASSERT_NO_FATAL_FAILURE(expectSearchFocused(journal->frame(), QStringLiteral("journal")));
    checkScreen(QStringLiteral("journal 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-journal-1280")).isEmpty());

    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Register"), QStringLiteral("Sales Register")}));
    RegisterReportScreen* sales = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        sales = shown<RegisterReportScreen>();
        return sales && sales->controller()->reportType == RegisterType::sales && !sales->controller()->items.peek().isEmpty() &&
               ApiHelper::requestsInFlight() == 0;
    })) << "the sales register did not show";
    // Unfolding the Register group leaves the window without an active focus: the window is
    // brought back first, then the page's own focus is checked.
    host->activateWindow();
    // Qt gives the keyboard focus within the active window. activateWindow() is a request to the
    // window system, while this call sets the active window in the application at once.
    QApplication::setActiveWindow(host.get());
    ASSERT_NO_FATAL_FAILURE(expectSearchFocused(sales->frame(), QStringLiteral("sales register")));
    auto* filter = sales->frame()->filterRow();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->webFilterButton(), nullptr);
    ASSERT_NO_FATAL_FAILURE(press(filter->webFilterButton()));
    ASSERT_TRUE(settleUntil([&] { return sales->frame()->sidePanel() && sales->frame()->sidePanel()->isVisible(); })) << "Filter opens the panel";
    checkScreen(QStringLiteral("sales register panel 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-sales-register-panel-1280")).isEmpty());
    // Escape (the focus on a field of the panel, else on "Filter") closes it and leaves the page open.
    {
        // The loop keeps the first visible line edit of the panel. If there is none, the "Filter"
        // button is the target, so Escape has a receiver in either case.
        QLineEdit* field = nullptr;
        for (QLineEdit* e : sales->frame()->sidePanel()->findChildren<QLineEdit*>())
            if (e->isVisible() && !field)
                field = e;
        QWidget* target = field ? static_cast<QWidget*>(field) : static_cast<QWidget*>(filter->webFilterButton());
        host->activateWindow();
        QApplication::setActiveWindow(host.get());
        target->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target, Qt::Key_Escape);
        // Escape might close the whole page, and `sales` would then point to a deleted screen. The
        // QPointer turns null in that case and ends the wait, and the assertion after it tells the
        // two outcomes apart. `sales` is used again once that has passed.
        const QPointer<RegisterReportScreen> still(sales);
        ASSERT_TRUE(settleUntil([&] { return !still || (!still->controller()->showFilterPanel.peek() && !still->frame()->sidePanel()->isVisible()); }));
        ASSERT_FALSE(still.isNull()) << "Escape left the register instead of closing its panel";
        EXPECT_FALSE(sales->controller()->showFilterPanel.peek()) << "Escape closes the panel";
        EXPECT_EQ(shown<RegisterReportScreen>(), sales);
        // Open again for the close control.
        ASSERT_NO_FATAL_FAILURE(press(filter->webFilterButton()));
        ASSERT_TRUE(settleUntil([&] { return sales->frame()->sidePanel()->isVisible(); }));
    }
    // The panel's close control shuts it and leaves the page open.
    auto* panel = qobject_cast<GenericFilterSheet*>(sales->frame()->sidePanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(press(panel->closeButton()));
    // Both sides are checked: the controller's flag and the widget itself. A flag cleared while
    // the panel still stands on the screen would not pass.
    EXPECT_TRUE(settleUntil([&] { return !sales->controller()->showFilterPanel.peek() && !sales->frame()->sidePanel()->isVisible(); }));
    EXPECT_EQ(shown<RegisterReportScreen>(), sales);
}

TEST_F(BookReportsRoadTest, TheOwnerReadsTheBooksOnANarrowWindow)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // The title tells the pages apart in the loop below, since all three use BookReportLayout.
    // While the journal opens, the bank book's frame may still be visible, and its rows must not
    // count as the journal's.
    const struct {
        const char* route;
        const char* title;
        const char* shot;
    } pages[] = {{"/bankReport", "Bank Report", "e2e-bank-book-390"},
                 {"/journalReport", "Journal Report", "e2e-journal-390"},
                 {"/salesRegisterReport", "Sales Register", "e2e-sales-register-390"}};
    for (const auto& page : pages) {
        // The navigation is started and not awaited. Whether it worked shows in the wait that
        // follows, which looks for a visible frame with the right title and at least one card.
        bx::startDetached(AppNavigation::toNamed(QString::fromLatin1(page.route)), QStringLiteral("open a book"));
        ASSERT_TRUE(settleUntil([&] {
            BookReportLayout* frame = nullptr;
            for (BookReportLayout* f : host->findChildren<BookReportLayout*>())
                if (f->isVisible() && f->property("pageTitle").toString() == QString::fromLatin1(page.title))
                    frame = f;
            return frame && frame->cardList() && frame->cardList()->isVisible() && frame->cardList()->model()->rowCount() > 0 &&
                   ApiHelper::requestsInFlight() == 0;
        })) << page.route;
        // mid(1) drops the slash, so "/bankReport" is checked as "bankReport 390".
        checkScreen(QString::fromLatin1(page.route).mid(1) + QStringLiteral(" 390"));
        EXPECT_FALSE(saveScreenshot(host.get(), QString::fromLatin1(page.shot)).isEmpty());
    }
}

} // namespace book_reports_road
