// End to end on the stand-in: the demo garage owner opens "Work Report" from the desktop menu
// at 1280 px, sees the delivered job cards with both charts, starts in the search box, moves on
// with Tab, reloads with F5, opens a job card's PDF in place and closes it, opens the sales
// invoices' section and a new invoice's form in it and closes that, then opens the payment
// report with its tiles and table; at 390 px the report tab of the
// garage's first screen shows the job cards.

#include "tests/e2e/standin_road_fixture.h"

#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/web/widgets/web_stat_card.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/entry_list/generic_entry_list_screen.h"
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
    int payments() const { return page() && page()->paymentController() ? int(page()->paymentController()->query.rows.peek().size()) : -1; }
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

    // Section 3 is the sales invoices' own list, embedded; its add opens the form in place and
    // closing the form brings the list back.
    c->selectedTabIndex.set(3);
    GenericEntryListScreen* sales = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        sales = qobject_cast<GenericEntryListScreen*>(view->entrySection());
        return sales && sales->isVisible() && sales->model()->rowCount() == 10 && idle();
    })) << view->shownSection().toStdString();
    EXPECT_EQ(view->shownSection(), QStringLiteral("entries"));
    EXPECT_EQ(view->breadcrumbs(), (QStringList{"Report", "Work Report", "Sales Invoice"}));
    EXPECT_TRUE(sales->props().isEmbedded);
    EXPECT_EQ(sales->controller(), view->entryControllerFor(3));
    EXPECT_EQ(sales->webFrame()->cardTitle(), QStringLiteral("Sales Invoices"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-work-report-sales-1280")).isEmpty());
    checkScreen(QStringLiteral("work report sales section 1280"));
    ASSERT_NO_FATAL_FAILURE(press(sales->webFrame()->addButton()));
    GenericEntryFormScreen* form = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        form = qobject_cast<GenericEntryFormScreen*>(view->inlineEntryForm());
        return form && form->isVisible() && idle();
    })) << "the sales form did not open in the section";
    EXPECT_FALSE(form->props().entry.has_value()) << "a new invoice";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-work-report-sales-form-1280")).isEmpty());
    QTest::keyClick(form->firstField() ? form->firstField() : static_cast<QWidget*>(form), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] {
        sales = qobject_cast<GenericEntryListScreen*>(view->entrySection());
        return !view->inlineEntryForm() && sales && sales->isVisible() && sales->model()->rowCount() == 10;
    })) << "closing the form did not bring the list back";

    // The payment report: the payments received, their tiles and table.
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/paymentReport")), QStringLiteral("open the payment report"));
    ASSERT_TRUE(settleUntil([&] { return page() && page()->initialTabIndex() == 2 && payments() > 0 && idle(); })) << "the payments did not show";
    PaymentReportController* p = page()->paymentController();
    ASSERT_TRUE(p->reportData.peek());
    EXPECT_EQ(page()->reportView()->breadcrumbs(), (QStringList{"Report", "Payment"}));
    EXPECT_EQ(page()->reportView()->shownSection(), QStringLiteral("payments"));
    ASSERT_TRUE(settleUntil([&] { return shownAll(QStringLiteral("allPaymentsTitle")).size() == 1; }));
    const QString total = QStringLiteral("₹") + QString::number(p->reportData.peek()->totalAmount.value_or(0), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    const auto tile = [&](const QString& title) {
        for (WebStatCard* card : page()->findChildren<WebStatCard*>())
            if (card->isVisible() && card->props().title == title)
                return card->valueText();
        return QStringLiteral("no tile");
    };
    EXPECT_TRUE(settleUntil([&] { return tile(QStringLiteral("Payment")) == QString::number(payments()) && tile(QStringLiteral("Total Amount")) == total; }))
        << "the tiles: " << tile(QStringLiteral("Payment")).toStdString() << ", " << tile(QStringLiteral("Total Amount")).toStdString() << " for "
        << payments() << ", " << total.toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-payment-report-1280")).isEmpty());
    checkScreen(QStringLiteral("payment report 1280"));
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
