// Road test of the employee report and the receivable report against the stand-in: the demo
// garage owner opens both from the desktop menu at 1280 px (the search box has the focus, F5
// reloads, the filter panel applies with Enter and closes with Escape), opens an employee's
// detail and a party's ledger; the same on a 390 px window with the filter sheet; and the
// garage's employee sees only their own row.

#include "tests/e2e/standin_road_fixture.h"

#include "app/controllers/employee_permission_controller.h"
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
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_controller.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"
#include "app/widget/screen/account/report/payable_receivable/payable_receivable_report_controller.h"
#include "app/widget/screen/account/report/payable_receivable/payable_receivable_report_screen.h"
#include "app/widget/screen/report/controllers/employee_report_controller.h"
#include "app/widget/screen/report/employee_report/employee_report_screen.h"
#include "platform/state/async.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QScrollArea>

using namespace road_test;

namespace employee_report_road {

const QString kGarageOwner = QStringLiteral("9876543210");
// Signing in with this number lands on "/employee" instead of "/garage", and the report then holds
// a single row, Meena Patil's.
const QString kGarageEmployee = QStringLiteral("9876543211");

// Both page helpers wait until a report is loaded and idle and then hand it to the test, so the
// tests can read rows straight away. The pages are looked up through the host, and their
// controllers are reached through the page.
class EmployeeReportRoadTest : public MenuRoadTest {
protected:
    // Finds a chip by its exact text among the visible ones. A hidden chip does not count, so a
    // null result also serves as the sign that the panel or sheet is not open yet.
    QAbstractButton* chip(const QString& text) const
    {
        for (auto* b : host->findChildren<QAbstractButton*>(QStringLiteral("filterChip")))
            if (b->isVisible() && b->text() == text)
                return b;
        return nullptr;
    }
    // Uses EXPECT because the ASSERT macros return without a value and so do not compile in a
    // function that returns one. On a timeout the failure is recorded and the last page found, or
    // null, is returned; the tests check for null before going on.
    EmployeeReportScreen* employeeReport()
    {
        // Declared outside the lambda so that the failure message can describe the last page the
        // wait saw.
        EmployeeReportScreen* page = nullptr;
        EXPECT_TRUE(settleUntil([&] {
            // Looked up again on each poll, since the page may not be there on the first ones. The
            // null test must stay first, as the later conditions go through the pointer.
            page = shown<EmployeeReportScreen>();
            return page && page->controller()->isInitialized && !page->controller()->rows.peek().isEmpty() && !page->controller()->isLoading.peek() &&
                   idle();
        })) << "the employee report did not show its rows: " << host->navigator->currentRoute().toStdString() << " page " << (page != nullptr)
           << " rows " << (page ? page->controller()->rows.peek().size() : -1) << " employee " << (page ? page->controller()->isEmployeeUser.peek() : false)
           << " id " << (page ? page->controller()->employeeProfileId.peek().toStdString() : std::string());
        return page;
    }
    // Works like employeeReport(), with one more condition: the controller carries a report type,
    // so finding a page of this class is not enough and the type must be receivable.
    PayableReceivableReportScreen* receivableReport()
    {
        PayableReceivableReportScreen* page = nullptr;
        EXPECT_TRUE(settleUntil([&] {
            page = shown<PayableReceivableReportScreen>();
            return page && page->controller()->reportType == ReportBalanceType::receivable && !page->controller()->rows.peek().isEmpty() &&
                   !page->controller()->isLoading.peek() && idle();
        })) << "the receivable report did not show its parties";
        return page;
    }
    // Null when no detail is shown or the widget has another class. The tests use it both ways:
    // not null for opened, null for closed.
    EmployeeDetailView* detail() const { return qobject_cast<EmployeeDetailView*>(shownNamed(QStringLiteral("employeeDetailView"))); }
};

TEST_F(EmployeeReportRoadTest, TheOwnerReadsTheEmployeeAndReceivableReportsOnTheDesktop)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Employee Report")}));
    EmployeeReportScreen* page = employeeReport();
    ASSERT_NE(page, nullptr);
    // Belongs to the page, and is used until the receivable report is opened. The page check after
    // Escape also confirms that this pointer still belongs to the page on screen.
    EmployeeReportController* c = page->controller();
    EXPECT_EQ(c->rows.peek().front().employeeName, QStringLiteral("Meena Patil"));
    EXPECT_TRUE(c->summary.peek().has_value());
    EXPECT_NE(page->findChild<WebTableView*>(QStringLiteral("reportTable")), nullptr);

    // A widget has the keyboard focus in Qt only while its window is the active one, so without
    // these two calls the focus check below could fail for a reason that has nothing to do with
    // the page.
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    // The search field is a wrapper; the focus sits on the line edit inside it.
    QLineEdit* search = page->frame()->webFrame()->searchField()->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(settleUntil([&] { return search->hasFocus(); })) << "the search box has the focus";

    // F5 reloads page 1.
    bool reloaded = false;
    // A load could start and end between two polls of settleUntil, and polling isLoading would
    // then miss it. The watcher notes it when it happens, and the "reloaded ||" part keeps the
    // flag true once loading has ended.
    bx::Worker loads = bx::obx(host.get(), [&] { reloaded = reloaded || c->isLoading(); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    // The flag is needed because the other two conditions already hold before the reload has
    // begun.
    EXPECT_TRUE(settleUntil([&] { return reloaded && !c->isLoading.peek() && idle(); })) << "F5 reloads";
    // The callback refers to local variables of this test, while the host it is tied to lives on
    // in the fixture. It must be stopped before those variables go out of scope.
    loads.dispose();
    EXPECT_FALSE(c->rows.peek().isEmpty());
    checkScreen(QStringLiteral("employee report 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-report-1280")).isEmpty());

    // The filter panel: a type chosen and applied with Enter, then Escape closes it.
    ASSERT_NE(page->frame()->filterRow()->webFilterButton(), nullptr);
    ASSERT_NO_FATAL_FAILURE(press(page->frame()->filterRow()->webFilterButton()));
    // Waits for a type chip and an employee's chip, so the panel has its fixed choices as well as
    // the names from the data before it is measured and pictured.
    ASSERT_TRUE(settleUntil([&] { return chip(QStringLiteral("Work")) != nullptr && chip(QStringLiteral("Meena Patil")) != nullptr; })) << "the panel shows its tabs";
    EXPECT_EQ(shownNamed(QStringLiteral("employeeFilterPanel"))->width(), 320);
    checkScreen(QStringLiteral("employee report panel 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-report-panel-1280")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(press(chip(QStringLiteral("Work"))));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Idle alone would be true before Enter has had an effect; the chosen type shows that the
    // panel was applied, and the rest that its reload has ended.
    EXPECT_TRUE(settleUntil([&] { return c->selectedType.peek() == QLatin1String("work") && !c->isLoading.peek() && idle(); })) << "Enter applies the panel";
    EXPECT_FALSE(c->showFilterPanel.peek()) << "Apply closes the panel";
    EXPECT_FALSE(c->rows.peek().isEmpty()) << "the employee with delivered cards stays";
    // Applying has closed the panel, so it is opened once more to try Escape on it.
    ASSERT_NO_FATAL_FAILURE(press(page->frame()->filterRow()->webFilterButton()));
    ASSERT_TRUE(settleUntil([&] { return c->showFilterPanel.peek() && shownNamed(QStringLiteral("employeeFilterPanel")) != nullptr; }));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : host.get(), Qt::Key_Escape);
    // Checks the flag and the widget, because a cleared flag does not prove that the panel has
    // left the screen.
    EXPECT_TRUE(settleUntil([&] { return !c->showFilterPanel.peek() && shownNamed(QStringLiteral("employeeFilterPanel")) == nullptr; })) << "Escape closes the panel";
    // Compares the pointers: the very same page must still be shown, so Escape closed the panel
    // without also going back a page.
    EXPECT_EQ(shown<EmployeeReportScreen>(), page) << "and leaves the page open";

    // A row opens its detail; Escape closes it.
    auto* table = page->findChild<WebTableView*>(QStringLiteral("reportTable"));
    // The controller can have rows before the table has built widgets for them, and builtRow(0)
    // needs at least one.
    ASSERT_TRUE(settleUntil([&] { return table->builtRowCount() > 0; }));
    ASSERT_NO_FATAL_FAILURE(press(table->builtRow(0)));
    ASSERT_TRUE(settleUntil([&] { return detail() != nullptr; })) << "a row click opens the detail";
    EXPECT_EQ(detail()->headText(), QStringLiteral("Meena Patil - View Detail"));
    // Timed steps do not run out by themselves on the test clock, so it is moved 500 ms before the
    // picture is taken.
    clock.clock.advance(500);
    settleUntil([&] { return idle(); });
    checkScreen(QStringLiteral("employee detail 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-report-detail-1280")).isEmpty());
    // Sent to the detail view itself, so the result does not hang on which widget has the focus.
    QTest::keyClick(detail(), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return detail() == nullptr; })) << "Escape closes the detail";
    // Moves the clock 5 ms past the dialog helper's lock release time, so the next step does not
    // fall inside that lock.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);

    // The receivable report, and a party's ledger.
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Payment"), QStringLiteral("Receivable")}));
    PayableReceivableReportScreen* receivable = receivableReport();
    ASSERT_NE(receivable, nullptr);
    // The total is formatted text, so "0.00" is what a report without any open amount would show.
    EXPECT_NE(receivable->controller()->totalAmount.peek(), QStringLiteral("0.00"));
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    QLineEdit* partySearch = receivable->frame()->webFrame()->searchField()->findChild<QLineEdit*>();
    EXPECT_TRUE(settleUntil([&] { return partySearch->hasFocus(); })) << "the search box has the focus";
    checkScreen(QStringLiteral("receivable report 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-receivable-report-1280")).isEmpty());
    auto* parties = receivable->findChild<WebTableView*>(QStringLiteral("reportTable"));
    // As with the employee table, the first row has to be built before it can be pressed.
    ASSERT_TRUE(settleUntil([&] { return parties->builtRowCount() > 0; }));
    // Read before the click, while the report is still the page on screen. The name is optional; a
    // missing one becomes an empty string.
    const QString party = receivable->controller()->rows.peek().front().name.value_or(QString());
    ASSERT_NO_FATAL_FAILURE(press(parties->builtRow(0)));
    ASSERT_TRUE(settleUntil([&] { return shown<PersonalLedgerScreen>() != nullptr && idle(); })) << "a party opens its ledger";
    EXPECT_EQ(shown<PersonalLedgerScreen>()->controller()->accountName, party);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-receivable-ledger-1280")).isEmpty());
}

TEST_F(EmployeeReportRoadTest, TheOwnerReadsBothReportsOnAPhone)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // Goes to the route directly; the menu path is covered by the desktop test.
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/employeeReport")), QStringLiteral("open the employee report"));
    EmployeeReportScreen* page = employeeReport();
    ASSERT_NE(page, nullptr);
    // Below the desktop layout the frame shows a card list, so the steps that follow work on cards
    // and not on the table.
    EXPECT_FALSE(page->frame()->isDesktop());
    // The card list is tested for null first, as the frame may not have built it on the first
    // polls.
    ASSERT_TRUE(settleUntil([&] { return page->frame()->cardList() && page->frame()->cardList()->model()->rowCount() > 0; }));
    checkScreen(QStringLiteral("employee report 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-report-390")).isEmpty());

    ASSERT_NE(page->frame()->filterRow()->filterButton(), nullptr);
    ASSERT_NO_FATAL_FAILURE(press(page->frame()->filterRow()->filterButton()));
    ASSERT_TRUE(settleUntil([&] { return chip(QStringLiteral("Attendance")) != nullptr; })) << "the filter sheet opens";
    clock.clock.advance(500);
    settleUntil([&] { return idle(); });
    checkScreen(QStringLiteral("employee filter sheet 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-report-sheet-390")).isEmpty());
    // Choosing the chip is not the end of it: the type is applied with the sheet's own button
    // below, where the desktop test used Enter.
    ASSERT_NO_FATAL_FAILURE(press(chip(QStringLiteral("Attendance"))));
    GenericFilterSheet* sheet = nullptr;
    // Hidden sheets are skipped; should several be visible, the last one found is used. The check
    // below stops the test when there is none.
    for (auto* s : host->findChildren<GenericFilterSheet*>())
        if (s->isVisible())
            sheet = s;
    ASSERT_NE(sheet, nullptr);
    ASSERT_NO_FATAL_FAILURE(press(sheet->applyButton()));
    EXPECT_TRUE(settleUntil([&] { return page->controller()->selectedType.peek() == QLatin1String("attendance") && !page->controller()->isLoading.peek() && idle(); }));
    // The sheet has just closed, so the clock is moved past the lock before the detail is opened.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
    // The filter has reloaded the list, and card 0 must exist before its button can be reported as
    // clicked.
    ASSERT_TRUE(settleUntil([&] { return page->frame()->cardList()->model()->rowCount() > 0; }));

    // Sends the card list's signal by hand for card 0. This tests what the page does with a click
    // on Detail, not where the button lies on the card.
    emit page->frame()->cardList()->cardChildClicked(0, QStringLiteral("detailButton"));
    ASSERT_TRUE(settleUntil([&] { return detail() != nullptr; })) << "Detail opens the sheet";
    clock.clock.advance(500);
    settleUntil([&] { return idle(); });
    checkScreen(QStringLiteral("employee detail 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-report-detail-390")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(press(detail()->findChild<QAbstractButton*>(QStringLiteral("detailCloseButton"))));
    ASSERT_TRUE(settleUntil([&] { return detail() == nullptr; }));
    clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);

    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/receivableReport")), QStringLiteral("open the receivable report"));
    PayableReceivableReportScreen* receivable = receivableReport();
    ASSERT_NE(receivable, nullptr);
    CardListView* cards = receivable->frame()->cardList();
    // Covers a null pointer, a hidden list and an empty model, so that card 0 has a place on
    // screen for the click below.
    ASSERT_TRUE(settleUntil([&] { return cards && cards->isVisible() && cards->model()->rowCount() > 0; }));
    QWidget* filterButton = receivable->frame()->filterRow()->filterButton();
    // Passes whether the button was never made or is merely hidden; the pointer is tested first
    // for that reason.
    EXPECT_TRUE(!filterButton || !filterButton->isVisible()) << "no Filter button without an action";
    checkScreen(QStringLiteral("receivable report 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-receivable-report-390")).isEmpty());
    // Scrolling views in Qt get their mouse events through the viewport, so the click goes there,
    // at the centre of the first card.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->cardRect(0).center());
    ASSERT_TRUE(settleUntil([&] { return shown<PersonalLedgerScreen>() != nullptr && idle(); })) << "a tap opens the party's ledger";
}

TEST_F(EmployeeReportRoadTest, AnEmployeeSeesOnlyTheirOwnRow)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), kGarageEmployee));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/employee")));
    // Her rights arrive after the landing; the report opens once they are known.
    ASSERT_TRUE(settleUntil([&] {
        // The lookup gives null until the rights controller exists, so it is repeated on each
        // poll. Loading must also have ended: a right that is still missing during the load says
        // nothing yet.
        auto* rights = bx::findOrNull<EmployeePermissionController>();
        return rights && !rights->isLoadingPermissions.peek() && rights->permission(QStringLiteral("EMPLOYEE REPORT")) && idle();
    })) << "her rights did not arrive";
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/employeeReport")), QStringLiteral("open the employee report"));
    EmployeeReportScreen* page = employeeReport();
    ASSERT_NE(page, nullptr);
    EmployeeReportController* c = page->controller();
    // The controller must know that it serves an employee; the single row and the empty dropdown
    // checked below go with that role.
    EXPECT_TRUE(c->isEmployeeUser.peek());
    // Fatal on purpose, since front() below is invalid on an empty list.
    ASSERT_EQ(c->rows.peek().size(), 1);
    EXPECT_EQ(c->rows.peek().front().employeeName, QStringLiteral("Meena Patil"));
    // The name alone would not prove whose row it is; the id ties it to the signed-in employee's
    // profile.
    EXPECT_EQ(c->rows.peek().front().employeeId, c->employeeProfileId.peek());
    EXPECT_TRUE(c->employeeDropdownList.peek().isEmpty()) << "an employee gets no employee list";
    checkScreen(QStringLiteral("employee's own report 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-report-own-390")).isEmpty());
}

} // namespace employee_report_road
