// The garage employee's first screen: tab rights on every way in, the report tab's three
// rights, the back key, the pending tab and a second sign-in in the same run.

#include "tests/first_screens/first_screens_test_support.h"

#include "app/utils/helper/session_cleanup.h"
#include "app/widget/screen/report/controllers/generic_report_controller.h"
#include "app/widget/screen/report/ui/garage_employee_report.h"

#include <QLineEdit>
#include <QTest>

using namespace first_screens_test;

class EmployeeShellTest : public FirstScreensTest {
protected:
    FirstScreenEmployeeController* controller() const { return bx::findOrNull<FirstScreenEmployeeController>(); }
    std::optional<feature_test::Toast> toast() const { return host->toast(); }
    static QString denial(const char* action)
    {
        return QStringLiteral("Permission Denied: ") + EmployeePermissionController::deniedMessage(QString::fromLatin1(action));
    }
};

TEST_F(EmployeeShellTest, WithoutViewCustomerTheCustomerTabIsRefusedAndNeverBuilt)
{
    employeeWith({"ATTENDANCE", "ADD JOB CARD", "EMPLOYEE REPORT"});
    GarageFirstScreen* s = open("/employee", 390);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->currentIndex(), 0);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("first_screens/employee_390")).isEmpty());
    nav(5);
    EXPECT_EQ(s->currentIndex(), 0);
    EXPECT_EQ(s->screenAt(5), nullptr) << "the customer screen is never built";
    ASSERT_TRUE(toast().has_value());
    EXPECT_EQ(toast()->text, denial("view customer"));
    closeToasts();

    // Another screen moving the shell is held to the same right.
    controller()->changeIndex(5);
    settle();
    EXPECT_EQ(s->currentIndex(), 0);
    EXPECT_EQ(s->screenAt(5), nullptr);
    EXPECT_EQ(toasts(), 1);
    closeToasts();

    nav(1);
    EXPECT_EQ(s->currentIndex(), 1) << "ATTENDANCE opens the attendance screen";
    EXPECT_EQ(toasts(), 0);
}

TEST_F(EmployeeShellTest, TheReportOpensWithAnyOfItsRightsAndOneToastOnlyWithNone)
{
    employeeWith({"EMPLOYEE REPORT"});
    GarageFirstScreen* s = open("/employee", 1280);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->currentIndex(), 0) << "0 stays 0 on a wide window";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("first_screens/employee_1280")).isEmpty());
    nav(3);
    EXPECT_EQ(s->currentIndex(), 3);
    EXPECT_EQ(toasts(), 0) << "no toast for the rights tried on the way";
    auto* report = bx::findOrNull<GarageShopEmployeeReportController>();
    ASSERT_NE(report, nullptr);
    // The page opens on the employee's work report: it sets that tab itself after its first frame.
    ASSERT_NE(GarageEmployeeReport::activeInstance(), nullptr);
    EXPECT_EQ(GarageEmployeeReport::activeInstance()->initialTabIndex(), 0) << "the employee's work-report tab";

    // Home from another tab asks the home for its overview 50 ms later.
    nav(0);
    EXPECT_EQ(s->currentIndex(), 0);
    genericHome()->state()->changeTab(2);
    settle();
    nav(4);
    nav(0);
    later(50);
    EXPECT_EQ(genericHome()->state()->currentTabIndex(), 0);
    EXPECT_TRUE(genericHome()->state()->isWebOverview());
}

TEST_F(EmployeeShellTest, AReportWithoutAnyRightShowsOneToastNamingTheWorkReport)
{
    employeeWith({"ATTENDANCE"});
    GarageFirstScreen* s = open("/employee", 1280);
    ASSERT_NE(s, nullptr);
    nav(3);
    EXPECT_EQ(s->currentIndex(), 0);
    EXPECT_EQ(toasts(), 1);
    ASSERT_TRUE(toast().has_value());
    EXPECT_EQ(toast()->text, denial("work report"));
}

TEST_F(EmployeeShellTest, AnInitialOrPendingTabWithoutItsRightShowsTheToastAndHome)
{
    employeeWith({"ATTENDANCE"});
    GarageFirstScreen* s = open("/employee", 1280, QVariantMap{{QStringLiteral("initialTab"), 5}});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->currentIndex(), 0);
    EXPECT_EQ(s->screenAt(5), nullptr);
    ASSERT_TRUE(toast().has_value());
    EXPECT_EQ(toast()->text, denial("view customer"));
    closeToasts();

    host.reset();
    settle();
    controller()->setPendingInitialTab(5);
    s = open("/employee", 1280);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->currentIndex(), 0);
    EXPECT_EQ(toasts(), 1);

    controller()->setPendingInitialTab(1);
    controller()->changeIndex(4);
    EXPECT_EQ(controller()->pendingInitialTab.peek(), std::optional<int>(1)) << "another index leaves the pending tab";
    controller()->changeIndex(1);
    settle();
    EXPECT_FALSE(controller()->pendingInitialTab.peek().has_value());
}

TEST_F(EmployeeShellTest, TheBackKeyReturnsHomeWithoutAskingTheRights)
{
    employeeWith({"VIEW CUSTOMER"});
    GarageFirstScreen* s = open("/employee", 390);
    ASSERT_NE(s, nullptr);
    nav(5);
    ASSERT_EQ(s->currentIndex(), 5);
    ASSERT_NE(s->screenAt(5), nullptr);
    run(s->handleBackKey());
    settle();
    EXPECT_EQ(s->currentIndex(), 0);
    EXPECT_EQ(toasts(), 0);
    EXPECT_TRUE(drafts.empty()) << "the employee's shell saves no draft";
}

TEST_F(EmployeeShellTest, ASecondSignInStartsOnHomeAndAsksTheRightsAgain)
{
    employeeWith({"VIEW CUSTOMER"});
    GarageFirstScreen* s = open("/employee", 1280);
    ASSERT_NE(s, nullptr);
    nav(5);
    ASSERT_EQ(s->currentIndex(), 5);
    const std::size_t asked = server.requestsTo("/api/check_permission").size();
    host.reset();
    settle();
    run(SessionCleanup::run(SessionCleanup::Reason::SignIn));
    settle();
    EXPECT_EQ(controller(), nullptr) << "the shell's controller went with the session";
    EXPECT_EQ(bx::findOrNull<GenericJobsheetController>(), nullptr);

    signIn(QStringLiteral("token-2"));
    run(store().setBool(QString::fromLatin1(StoreKeys::kIsLoggedIn), true));
    storeLoginType("garage_employee");
    s = open("/employee", 1280);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->currentIndex(), 0);
    EXPECT_TRUE(waitUntil([&] { return server.requestsTo("/api/check_permission").size() > asked; })) << "the rights load again";
}

// The employee's home form crosses the 760 px breakpoint as the owner's does: the narrow
// shell carries it to a page of its own and the wide home takes it back, values kept.
TEST_F(EmployeeShellTest, AnOpenJobCardFormCrossesTheBreakpointWithItsValues)
{
    employeeWith({"ADD JOB CARD"});
    GarageFirstScreen* s = open("/employee", 1280);
    ASSERT_NE(s, nullptr);
    settle(30);
    EmployeeHomeState* home = employeeHome();
    ASSERT_NE(home, nullptr);
    home->openNewJobCardForm();
    settle(30);
    const QPointer<QWidget> form = home->jobsheetSlot()->peek();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    QWidget* km = form->findChild<QWidget*>(QStringLiteral("kmReadingField"));
    ASSERT_NE(km, nullptr);
    const QPointer<QLineEdit> typed = km->findChild<QLineEdit*>();
    ASSERT_NE(typed, nullptr);
    typed->setFocus();
    QTest::keyClicks(typed, QStringLiteral("42150"));

    host->resize(390, 844);
    settle(30);
    EXPECT_EQ(host->visible(QStringLiteral("webScaffold")), nullptr) << "the desktop shell stays on a narrow window";
    ASSERT_TRUE(form && typed);
    EXPECT_TRUE(form->isVisible()) << "the narrow shell hides the open form";
    EXPECT_NE(host->visible(QStringLiteral("slotFormAppBar")), nullptr) << "the form has no page of its own";
    EXPECT_EQ(typed->text(), QStringLiteral("42150"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("first_screens/employee_form_390")).isEmpty());

    host->resize(1280, 800);
    settle(30);
    ASSERT_TRUE(form && typed);
    EXPECT_TRUE(form->isVisible()) << "the wide home did not take the form back";
    EXPECT_TRUE(genericHome() && genericHome()->isAncestorOf(form));
    EXPECT_EQ(host->visible(QStringLiteral("slotFormAppBar")), nullptr);
    EXPECT_EQ(typed->text(), QStringLiteral("42150"));
    EXPECT_TRUE(drafts.empty()) << "the employee's shell saves no draft";
}
