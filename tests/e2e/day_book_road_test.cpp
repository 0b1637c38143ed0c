// End to end on the stand-in: the demo garage owner opens "Day Book" from the desktop's Report
// menu at 1280 px and sees the seeded summary, charts and table; the search has the focus and Tab
// walks the page's controls in order; F5 reloads; the new-entry dialog closes with Escape. At
// 390 px the same day book shows its cards and the new-entry sheet.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/day_book/day_book_controller.h"
#include "app/widget/screen/account/report/day_book/day_book_screen.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/state/async.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace road_test;

namespace day_book_road {

// Drives the day book page through a hosted program window and a hand-moved clock, in two tests
// that share one fixture: a wide window steered by menu and keys, and a narrow one opened by its
// route. Each step acts first and then polls until the screen, its controller's data and the
// pending requests have come to rest, and only then measures or takes a picture. The pointers to
// the screen and its controller found at the start are used to the end, so the page has to stay
// alive through the reload and the dialog.
const QString kGarageOwner = QStringLiteral("9876543210");

class DayBookRoadTest : public MenuRoadTest {
protected:
    // Moves the clock on by four lock periods in all. Events are processed after each step, so a
    // timer started by the events of one step can still fall due in a later one; a single long
    // jump would not give it that chance.
    void afterClose()
    {
        for (int i = 0; i < 4; ++i) {
            clock.clock.advance(AppDialogHelper::kLockReleaseMs);
            QCoreApplication::processEvents();
        }
    }
    // Where the focus stands: the widget itself or the control that holds it.
    // The focus inside the program's window (the offscreen window need not be the active one).
    QWidget* focused() const { return host ? host->window()->focusWidget() : nullptr; }
    // True for the widget itself or anything inside it. A compound control such as the search
    // field passes when its inner line edit has the focus. A null widget or no focus at all gives
    // false rather than a crash.
    bool focusIn(QWidget* w) const
    {
        QWidget* f = focused();
        return f && w && (f == w || w->isAncestorOf(f));
    }
};

TEST_F(DayBookRoadTest, TheOwnerReadsTheDayBookAtItsDesktopAndWalksItWithTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Day Book")}));
    DayBookScreen* screen = nullptr;
    // The predicate looks the screen up anew on each poll and needs rows, summary data, a finished
    // load and no pending work together. The rows alone would not do, because the cards read below
    // depend on the summary.
    ASSERT_TRUE(settleUntil([&] {
        screen = shown<DayBookScreen>();
        return screen && !screen->controller()->items.peek().isEmpty() && screen->controller()->dayBookData.peek().has_value() &&
               !screen->controller()->isLoading.peek() && idle();
    })) << "the day book did not show";
    DayBookController* c = screen->controller();
    EXPECT_EQ(c->selectedPresetLabel.peek(), QStringLiteral("Today"));
    // The seeded day: every kind has a total, and the bank holds money.
    QStringList cards;
    // Titles are gathered first and then looked up one by one, so the order of the cards and extra
    // cards do not matter; a failure prints the whole list that was found.
    for (AccountingStatCard* card : screen->statCards())
        cards << card->labelText();
    for (const char* title : {"Opening Balance", "Total Debit", "Total Credit", "Closing Balance", "Total Sales", "Total Purchases", "Total Receipts",
                              "Total Payments", "Total Expenses", "Total Credit Notes", "Total Debit Notes", "Total Journals", "Closing Cash in Hand"})
        EXPECT_TRUE(cards.contains(QString::fromLatin1(title))) << title << " in " << cards.join(", ").toStdString();
    EXPECT_TRUE(settleUntil([&] { return shown<ReportDonutChart>() != nullptr && shown<ReportBarChart>() != nullptr; })) << "the charts";
    ASSERT_NE(screen->table(), nullptr);
    EXPECT_TRUE(screen->table()->isVisible());
    checkScreen(QStringLiteral("day book 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-day-book-1280")).isEmpty());

    // The search has the focus; Tab follows search, presets, "View PDF", "Export", "New Entry", the table.
    QLineEdit* search = screen->webFrame()->searchField()->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(settleUntil([&] { return focusIn(screen->webFrame()->searchField()); }))
        << "the search box has the focus, not " << (focused() ? focused()->objectName().toStdString() : std::string("none"));
    // This is null when no such child exists. The loop below then reports "presets" as not
    // reached, since focusIn refuses a null target.
    QWidget* presets = screen->findChild<QWidget*>(QStringLiteral("dayBookWebPresets"));
    const QList<std::pair<const char*, QWidget*>> order{{"presets", presets},
                                                        {"View PDF", screen->pdfButton()},
                                                        {"Export", screen->exportButton()},
                                                        {"New Entry", static_cast<QWidget*>(screen->webFrame()->addButton())},
                                                        {"table", screen->table()}};
    QStringList visited;
    for (const auto& [what, target] : order) {
        bool reached = false;
        // Up to six Tabs are allowed for each target, counted from the one before, so stops in
        // between are accepted. If the presets hold several buttons, the first Tab that enters
        // them ends their turn, and the rest are walked through on the way to "View PDF". A target
        // seven presses away fails, and so does one that comes before its predecessor, unless the
        // focus wraps round to it in time.
        for (int step = 0; step < 6 && !reached; ++step) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            reached = focusIn(target);
            QWidget* f = focused();
            // Each stop is kept as object name and class, so that a failure shows the path the
            // focus really took.
            visited << (f ? f->objectName() + QLatin1Char('/') + QString::fromLatin1(f->metaObject()->className()) : QStringLiteral("none"));
        }
        EXPECT_TRUE(reached) << what << " after " << visited.join(" > ").toStdString();
    }

    // F5 reloads page 1.
    const int before = int(c->items.peek().size());
    QList<bool> loading;
    // The watcher writes down the values of isLoading as they change. Polling alone could miss a
    // load that starts and ends between two looks.
    bx::Worker watch = bx::obx(host.get(), [&] { loading << c->isLoading(); });
    QTest::keyClick(focused(), Qt::Key_F5);
    // The recorded true is what proves a reload. Before the key is pressed the page is already
    // idle and not loading, so without it the wait could end at once with nothing done.
    ASSERT_TRUE(settleUntil([&] { return loading.contains(true) && !c->isLoading.peek() && idle(); })) << "F5 did not reload";
    EXPECT_EQ(int(c->items.peek().size()), before);
    watch.dispose();

    // The new-entry dialog, closed with Escape.
    afterClose();
    ASSERT_NO_FATAL_FAILURE(press(static_cast<QWidget*>(screen->webFrame()->addButton())));
    QWidget* dialog = nullptr;
    // The assignment inside the predicate keeps the dialog found by the last poll for the steps
    // after the wait.
    ASSERT_TRUE(settleUntil([&] { return (dialog = shownNamed(QStringLiteral("newEntryDialog"))) != nullptr; }));
    checkScreen(QStringLiteral("day book new entry 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-day-book-new-entry-1280")).isEmpty());
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("newEntryDialog")) == nullptr; })) << "Escape closes it";
    // Comparing the pointer shows that the same screen is still there: Escape closed the dialog
    // and did not leave the day book or build it again.
    EXPECT_EQ(shown<DayBookScreen>(), screen);
}

TEST_F(DayBookRoadTest, OnANarrowWindowTheDayBookShowsItsCardsAndTheNewEntrySheet)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // Nothing waits for the navigation itself; the poll below finds out when the page has arrived.
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/dayBookReport")), QStringLiteral("open the day book"));
    DayBookScreen* screen = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        screen = shown<DayBookScreen>();
        // Exactly ten rows are expected, so the wait ends with one page loaded, not with a partial
        // or a longer list.
        return screen && screen->controller()->items.peek().size() == 10 && screen->controller()->dayBookData.peek().has_value() && idle();
    })) << "today's day book did not show";
    auto* cards = screen->mobileList();
    ASSERT_TRUE(cards && cards->isVisible());
    ASSERT_NE(cards->headWidget(), nullptr);
    // The stat cards are searched for inside the list's head widget, so cards placed elsewhere on
    // the page would not count.
    EXPECT_NE(cards->headWidget()->findChild<AccountingStatCards*>(QStringLiteral("dayBookStatCards")), nullptr);
    checkScreen(QStringLiteral("day book 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-day-book-cards-390")).isEmpty());

    ASSERT_NO_FATAL_FAILURE(press(screen->newEntryButton()));
    QWidget* sheet = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (sheet = shownNamed(QStringLiteral("newEntrySheet"))) != nullptr; }));
    // The limit is a share of the 800 px window height, cut to whole pixels, with one pixel
    // allowed for rounding. A share of 0.5, for example, would give 400 and let the sheet be 401
    // high.
    EXPECT_LE(sheet->height(), int(800 * DayBookScreen::kNewEntrySheetHeightShare) + 1);
    checkScreen(QStringLiteral("day book new entry 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-day-book-new-entry-390")).isEmpty());
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("newEntrySheet")) == nullptr; }));
}

} // namespace day_book_road
