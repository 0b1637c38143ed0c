// End to end on the stand-in: the demo garage owner opens "Work Report" from the desktop menu
// at 1280 px, sees the delivered job cards with both charts, starts in the search box, moves on
// with Tab, reloads with F5, opens a job card's PDF in place and closes
// it; at 390 px the report tab of the garage's first screen shows the job cards.

#include "tests/e2e/standin_road_fixture.h"

#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "app/widget/screen/report/controllers/payment_report_controller.h"
#include "app/widget/screen/report/ui/garage_employee_report.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QDateTime>
#include <QScrollArea>

using namespace road_test;

namespace work_report_road {

const QString kGarageOwner = QStringLiteral("9876543210");

class WorkReportRoadTest : public MenuRoadTest {
protected:
    GarageEmployeeReport* page() const
    {
        GarageEmployeeReport* p = GarageEmployeeReport::activeInstance();
        return p && p->isVisible() ? p : nullptr;
    }
    int rows() const { return page() && page()->reportView() ? page()->reportView()->model()->rowCount() : -1; }
    void key(int k)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k));
        QCoreApplication::processEvents();
    }
};

TEST_F(WorkReportRoadTest, TheOwnerReadsTheWorkAndPaymentReportsAndOpensAPdfInPlace)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Report")) != nullptr; }));
    if (!shownNamed(QStringLiteral("navRow:Work Report")))
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Report"))));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Work Report")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Work Report"))));
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && idle(); })) << "the job cards did not show";
    GarageShopEmployeeReport* view = page()->reportView();
    auto* c = page()->reportController();
    EXPECT_EQ(rows(), 10) << "page 1 of the 25 delivered cards";
    ASSERT_TRUE(c->reportData.peek());
    EXPECT_EQ(c->reportData.peek()->totalDeleverCount, 25);
    EXPECT_TRUE(view->isDesktopLayout());
    EXPECT_EQ(view->breadcrumbs(), (QStringList{"Report", "Work Report", "Job Card"}));
    EXPECT_EQ(view->findChildren<ReportChartCard*>().size(), 2) << "both charts";
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(settleUntil([&] {
        return view->filterRow() && view->filterRow()->searchField() && QApplication::focusWidget() &&
               view->filterRow()->searchField()->isAncestorOf(QApplication::focusWidget());
    })) << "the search has the focus";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-work-report-1280")).isEmpty());
    checkScreen(QStringLiteral("work report 1280"));

    // Tab leaves the search for the next control to its right.
    QWidget* searchFocus = QApplication::focusWidget();
    key(Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_TRUE(next);
    EXPECT_NE(next, searchFocus);
    EXPECT_GE(next->mapTo(host.get(), QPoint(0, 0)).x(), searchFocus->mapTo(host.get(), QPoint(0, 0)).x()) << "Tab follows the layout";

    // F5 reloads.
    host->setFocus();
    c->query.rows.set({});
    key(Qt::Key_F5);
    ASSERT_TRUE(settleUntil([&] { return rows() == 10 && idle(); })) << "F5 did not reload";

    // A job card's PDF in place of the report, and back.
    const GarageShopEmployeeReportData row = view->model()->at(0);
    bx::startDetached(view->args().onPdfView(row), QStringLiteral("pdf"));
    ASSERT_TRUE(settleUntil([&] { return page() && page()->inlineForm() != nullptr && idle(); })) << "the PDF did not open in place";
    clock.clock.advance(500);
    settleUntil([&] { return idle(); });
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-work-report-pdf-1280")).isEmpty());
    checkScreen(QStringLiteral("work report pdf 1280"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return page() && !page()->inlineForm() && page()->reportView()->isVisible(); })) << "Escape did not close the PDF";

}

TEST_F(WorkReportRoadTest, OnAPhoneTheReportTabOfTheGarageShowsTheJobCards)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return bx::findOrNull<FirstScreenGarageController>() != nullptr && idle(); }));
    bx::findOrNull<FirstScreenGarageController>()->changeIndex(3);
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && idle(); })) << "the report tab did not show its job cards";
    EXPECT_FALSE(page()->reportView()->isDesktopLayout());
    EXPECT_EQ(page()->reportView()->shownSection(), QStringLiteral("jobCards"));
    EXPECT_EQ(page()->reportView()->findChildren<ReportChartCard*>().size(), 2);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-work-report-390")).isEmpty());
    checkScreen(QStringLiteral("work report 390"));
}

} // namespace work_report_road
