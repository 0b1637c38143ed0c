// End to end on the stand-in: the demo garage owner opens "Commission Report" from the desktop
// menu at 1280 px, sees the seeded delivered job cards with the totals and both charts, starts
// in the search box, picks an employee and a preset, opens a row's PDF in place and closes it
// with Escape, and reloads with F5; at 390 px the same report comes from the More screen
// with its employee cards, and a card's commission details open.

#include "tests/e2e/standin_road_fixture.h"

#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/commission_report/generic/generic_commission_report_list.h"
#include "app/widget/screen/commission_report/ui/commission_report.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace road_test;

namespace commission_report_road {

const QString kGarageOwner = QStringLiteral("9876543210");

class CommissionReportRoadTest : public MenuRoadTest {
protected:
    CommissionReport* page() const
    {
        for (CommissionReport* p : host->findChildren<CommissionReport*>())
            if (p->isVisible())
                return p;
        return nullptr;
    }
    int rows() const { return page() ? page()->list()->model()->rowCount() : -1; }
    void key(int k)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k));
        QCoreApplication::processEvents();
    }
};

TEST_F(CommissionReportRoadTest, TheOwnerReadsTheReportFiltersItAndOpensAPdfInPlace)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // A garage's sidebar keeps the report in its "Employee" group.
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Employee")) != nullptr; }));
    if (!shownNamed(QStringLiteral("navRow:Commission Report")))
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Employee"))));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Commission Report")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Commission Report"))));
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && idle(); })) << "the report rows did not show";
    CommissionReportController* c = page()->controller();
    EXPECT_EQ(rows(), 10) << "page 1 of the twelve delivered cards";
    EXPECT_TRUE(c->query.hasMore.peek());
    EXPECT_TRUE(page()->list()->isDesktopLayout());
    ASSERT_TRUE(c->reportData.peek());
    EXPECT_EQ(c->reportData.peek()->totalJobsheet, 12);
    EXPECT_EQ(page()->findChildren<ReportChartCard*>().size(), 2) << "both charts";
    WebListLayout* frame = page()->list()->webFrame();
    ASSERT_TRUE(frame);
    // The offscreen window is made the active one, as a person's window would be.
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(settleUntil([&] { return frame->searchFocus() && frame->searchFocus()->hasFocus(); }))
        << "the search has the focus, not " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing") << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string()) << " search " << (frame->searchField() ? "yes" : "no")
        << " focus node " << (frame->searchFocus() ? "yes" : "no");
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-commission-report-1280")).isEmpty());
    checkScreen(QStringLiteral("commission report 1280"));

    // Tab leaves the search for the next control to its right.
    QWidget* searchFocus = QApplication::focusWidget();
    key(Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_TRUE(next);
    EXPECT_NE(next, searchFocus);
    EXPECT_GE(next->mapTo(host.get(), QPoint(0, 0)).x(), searchFocus->mapTo(host.get(), QPoint(0, 0)).x()) << "Tab follows the visual order";

    // An employee and a preset.
    const QString employeeId = c->reportData.peek()->employeeWiseCount->first().employeeId ? QString::number(*c->reportData.peek()->employeeWiseCount->first().employeeId) : QString();
    ASSERT_FALSE(employeeId.isEmpty());
    bx::startDetached(c->selectEmployee(employeeId, QStringLiteral("Picked")), QStringLiteral("pick"));
    ASSERT_TRUE(settleUntil([&] { return idle() && c->selectedEmployeeId.peek() == employeeId; }));
    EXPECT_GT(rows(), 0);
    bx::startDetached(page()->list()->_handleDateFilterSelect(QStringLiteral("Last 30 Days")), QStringLiteral("preset"));
    ASSERT_TRUE(settleUntil([&] { return idle() && c->query.preset.peek() == QStringLiteral("Last 30 Days") && c->firstPageLoaded.peek(); }));
    EXPECT_GT(rows(), 0) << "the seeded cards lie within the last 30 days";

    // A row's PDF in place of the report, and back.
    const CommissionReport::Row row = page()->list()->model()->at(0);
    bx::startDetached(page()->list()->args().onPdfView(row), QStringLiteral("pdf"));
    ASSERT_TRUE(settleUntil([&] { return page() && page()->desktopForm() != nullptr && idle(); })) << "the PDF did not open in place";
    clock.clock.advance(500);
    settleUntil([&] { return idle(); });
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-commission-report-pdf-1280")).isEmpty());
    checkScreen(QStringLiteral("commission report pdf 1280"));
    // Escape closes the PDF: the report comes back as it was.
    key(Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return page() && !page()->desktopForm() && page()->list()->isVisible() && rows() > 0; })) << "Escape did not close the PDF";
    EXPECT_EQ(c->query.preset.peek(), QStringLiteral("Last 30 Days")) << "the filters stay";

    // F5 reloads.
    const size_t before = c->query.rows.peek().size();
    host->setFocus();
    c->query.rows.set({});
    key(Qt::Key_F5);
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && idle(); })) << "F5 did not reload";
    EXPECT_EQ(size_t(rows()), before);

}

TEST_F(CommissionReportRoadTest, OnAPhoneTheReportComesFromTheMoreScreenWithEmployeeCards)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("barSlot:Dashboard")) != nullptr && idle(); }))
        << "no bottom bar " << saveScreenshot(host.get(), QStringLiteral("e2e-commission-no-bar-390")).toStdString();
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("barSlot:Dashboard"))));
    QAbstractButton* tile = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        if (QWidget* more = shownNamed(QStringLiteral("genericMoreScreen")))
            for (QAbstractButton* t : more->findChildren<QAbstractButton*>(QStringLiteral("menuGridCard")))
                if (t->text() == QStringLiteral("Commission Report"))
                    tile = t;
        return tile != nullptr;
    })) << "no Commission Report tile " << saveScreenshot(host.get(), QStringLiteral("e2e-commission-no-more-390")).toStdString();
    ASSERT_NO_FATAL_FAILURE(press(tile));
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && idle(); })) << "the report rows did not show";
    EXPECT_FALSE(page()->list()->isDesktopLayout());
    ASSERT_TRUE(settleUntil([&] { return page()->findChild<QAbstractButton*>(QStringLiteral("employeeCard_2")) != nullptr; })) << "no employee cards";
    EXPECT_EQ(page()->findChildren<ReportChartCard*>().size(), 2);
    // A card's commission details open.
    const CommissionReport::Row row = page()->list()->model()->at(0);
    page()->toggleDetails(row.id ? QString::number(*row.id) : QString());
    page()->list()->rowsChanged();
    QCoreApplication::processEvents();
    // The charts' end and the first card with its details in sight.
    settleUntil([&] { return idle(); });
    if (QScrollArea* scroll = page()->list()->narrowScroll()) {
        const int top = page()->list()->cardList()->mapTo(scroll->widget(), QPoint(0, 0)).y();
        scroll->verticalScrollBar()->setValue(top - 380);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-commission-report-390")).isEmpty());
    checkScreen(QStringLiteral("commission report 390"));
}

} // namespace commission_report_road
