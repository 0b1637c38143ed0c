// End to end on the stand-in: the demo garage owner opens the employee master from the desktop
// menu at 1280 px, sees the demo staff, adds an employee after verifying the mobile number and
// the e-mail address with the codes the server prints, saves and finds the new row; the add
// form opens focused on its first field, Tab moves on, Escape closes, F5 reloads; at 390 px the
// list comes from the More menu's route.

#include "tests/e2e/standin_road_fixture.h"

#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/screen/employee/controllers/employee_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/employee/controllers/generic_employee_controller.h"
#include "app/widget/screen/employee/generic/generic_employee_form.h"
#include "app/widget/screen/employee/generic/generic_employee_list.h"
#include "app/widget/screen/employee/ui/employee_form.h"
#include "app/widget/screen/employee/ui/employee_list.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"
#include "app/utils/navigation/app_navigation.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>

using namespace road_test;

namespace employee_master_road {

const QString kGarageOwner = QStringLiteral("9876543210");

// The helpers look widgets up again on each call and keep no pointer, because the test replaces
// the host window halfway; a stored list or form would outlive the window it belonged to.
class EmployeeMasterRoadTest : public DesktopRoadTest {
protected:
    // Goes through the lists under the current host and takes the first visible one, so an
    // instance that is still alive but hidden is passed over. Null means that no list is on
    // screen, and the helpers below test for that.
    EmployeeList* listScreen() const
    {
        for (EmployeeList* s : host->findChildren<EmployeeList*>())
            if (s->isVisible())
                return s;
        return nullptr;
    }
    // Tells a missing list from an empty one: -1 when there is no visible list or it has no
    // controller, 0 when the list is there without rows. Both fail the "> 0" and ">= 4" waits, so
    // callers need no null check of their own.
    int rows() const
    {
        EmployeeList* s = listScreen();
        return s && s->listController() ? int(s->listController()->employees.rows.peek().size()) : -1;
    }
    // The list's first load waits for the search check.
    bool rowsShow()
    {
        // The clock moves only while nothing is on its way: a request's own time limit runs on it.
        return settleUntil([&] {
            // The test clock stands still unless it is stepped by hand. Each idle poll moves it
            // 100 ms, so a 300 ms delay would be over after three idle polls.
            if (ApiHelper::requestsInFlight() == 0)
                clock.clock.advance(100);
            // Rows alone are not enough: with a request still running, the list could change under
            // the next step.
            return rows() > 0 && ApiHelper::requestsInFlight() == 0;
        });
    }
    // Sends the key where a user's would go, to the focused widget, or to the host window when
    // nothing has the focus. Events already queued are handled before it returns, but an effect
    // that needs a server answer is not, so callers follow it with settleUntil.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k), mods);
        QCoreApplication::processEvents();
    }
    // Null covers three cases: no list on screen, no form open in it, or a form of another type,
    // since qobject_cast passes null through and rejects other classes.
    EmployeeForm* openForm() const { return listScreen() ? qobject_cast<EmployeeForm*>(listScreen()->activeWebForm()) : nullptr; }
};

TEST_F(EmployeeMasterRoadTest, TheOwnerAddsAVerifiedEmployeeAndWorksTheMasterWithTheKeyboard)
{
    // A fatal assertion inside a helper leaves just that helper. The wrapper ends the test as
    // well, so the steps below do not run without a session.
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Employee")) != nullptr; }));
    // The parent row is pressed only when its child row is not on screen yet, so a menu that
    // already shows the child is left as it is.
    if (!shownNamed(QStringLiteral("navRow:Employee Manage")))
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Employee"))));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Employee Manage")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Employee Manage"))));
    // The streamed message is evaluated only when the assertion fails, so this screenshot is taken
    // just for a failed run.
    ASSERT_TRUE(rowsShow()) << "the employee rows did not show " << saveScreenshot(host.get(), QStringLiteral("e2e-employee-none-1280")).toStdString();
    EXPECT_GE(rows(), 4) << "the demo garage's staff";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-list-1280")).isEmpty());
    checkScreen(QStringLiteral("employee list 1280"));

    // F5 reloads page 1.
    EmployeeListController* lists = listScreen()->listController();
    // Emptied first so that the rows counted after F5 must come from the reload; the old ones
    // would meet the wait at once.
    lists->employees.rows.set({});
    // key() follows the focus, so this sends F5 to the window itself and not to a field that was
    // focused before.
    host->setFocus();
    key(Qt::Key_F5);
    ASSERT_TRUE(settleUntil([&] { return rows() >= 4 && ApiHelper::requestsInFlight() == 0; })) << "F5 did not reload";

    // The add form in place of the list, its first field focused, Tab moving on.
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("addEmployeeButton"))));
    ASSERT_TRUE(settleUntil([&] { return openForm() != nullptr; }));
    EmployeeForm* form = openForm();
    // A line edit outside the form, such as a search box, could hold the focus too, hence the
    // ancestor check. The cast comes first and yields null when nothing is focused, which ends the
    // condition there.
    ASSERT_TRUE(settleUntil([&] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) && form->isAncestorOf(QApplication::focusWidget()); }))
        << "the first field has the focus";
    QWidget* first = QApplication::focusWidget();
    key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), first) << "Tab moves on";
    // The detail cards stay hidden until both contacts are verified; the wait after the e-mail
    // step checks the other half of this.
    EXPECT_FALSE(form->form()->detailCards()->isVisible()) << "the verification card alone";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-add-unverified-1280")).isEmpty());
    checkScreen(QStringLiteral("employee add unverified 1280"));

    // The mobile number and the e-mail address, verified with the codes the server prints.
    GenericOtpController* otp = form->otpController();
    // Used three times: typed into the form, matched in the server's output, and looked for among
    // the saved rows.
    const QString mobile = QStringLiteral("9876577001");
    otp->mobileController->setText(mobile);
    // The send runs detached, so the test goes on at once and has to wait for its effects: first
    // the printed code, then the code section on the form.
    bx::startDetached(otp->sendMobileOtp(form), QStringLiteral("send code"));
    // With the number filled in, the pattern is "^OTP for \+91 9876577001: (\d{4})$". It is tied
    // to this number, so a code printed for another one, such as the sign-in's, does not match.
    const QString smsCode = waitForLine(QRegularExpression(QStringLiteral("^OTP for \\+91 %1: (\\d{4})$").arg(mobile)));
    ASSERT_EQ(smsCode.size(), 4);
    ASSERT_TRUE(settleUntil([&] { return otp->showMobileOtpSection.peek() && !otp->isLoading.peek(); }));
    otp->phoneOtpController->setText(smsCode);
    // Ends in either of two states: the code is already verified, or nothing is loading. The
    // explicit verify below then runs only in the second case, so a code that was accepted on
    // entry is not sent twice.
    ASSERT_TRUE(settleUntil([&] { return otp->isMobileVerified.peek() || !otp->isLoading.peek(); }));
    if (!otp->isMobileVerified.peek())
        bx::startDetached(otp->verifyMobileOtp(form), QStringLiteral("verify code"));
    ASSERT_TRUE(settleUntil([&] { return otp->isMobileVerified.peek() && !otp->isLoading.peek(); }));
    const QString email = QStringLiteral("road.employee@example.com");
    otp->nameController->setText(QStringLiteral("Road Test Employee"));
    otp->emailController->setText(email);
    bx::startDetached(otp->sendEmailOtp(form), QStringLiteral("send e-mail code"));
    // escape() makes the dots in the address literal; otherwise each would match any character.
    // The mobile pattern needs none of this, as the number is digits only.
    const QString mailCode = waitForLine(QRegularExpression(QStringLiteral("^OTP for %1: (\\d{4})$").arg(QRegularExpression::escape(email))));
    ASSERT_EQ(mailCode.size(), 4);
    ASSERT_TRUE(settleUntil([&] { return otp->showEmailOtpSection.peek() && !otp->isLoading.peek(); }));
    otp->emailOtpController->setText(mailCode);
    ASSERT_TRUE(settleUntil([&] { return otp->isEmailVerified.peek() || !otp->isLoading.peek(); }));
    if (!otp->isEmailVerified.peek())
        bx::startDetached(otp->verifyEmailOtp(form), QStringLiteral("verify e-mail code"));
    // The code controller and the form's controller each have their own verified flags. The steps
    // above watched the first; the form is ready once the second has them too.
    ASSERT_TRUE(settleUntil([&] { return form->controller()->isEmailVerified.peek() && form->controller()->isMobileVerified.peek(); }));
    ASSERT_TRUE(settleUntil([&] { return form->form()->detailCards()->isVisible(); }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-add-verified-1280")).isEmpty());
    checkScreen(QStringLiteral("employee add verified 1280"));

    // What the rules ask for, then Enter saves.
    GenericEmployeeController* c = form->controller();
    // Both lists must have arrived before the choices below: first() on an empty list is invalid.
    ASSERT_TRUE(settleUntil([&] { return !c->jobTitleList.peek().isEmpty() && !c->permissionList.peek().isEmpty(); }));
    // Sets a stored path directly, so no file is picked or uploaded here.
    c->profileImageUrl.set(QStringLiteral("uploads/employee/demo.jpg"));
    c->applyPlace({{"formattedAddress", "7 Law College Road, Pune"}, {"city", "Pune"}, {"state", "Maharashtra"}, {"country", "India"}, {"pincode", "411004"}});
    c->selectedJobTitle.set(c->jobTitleList.peek().first());
    c->togglePermissionTypeSelected(1, 0);
    // A toast left from the verification would meet the next wait at once, and its text would then
    // be compared with the save message.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    form->form()->saveButton()->setFocus();
    key(Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return host->toast().has_value() && ApiHelper::requestsInFlight() == 0; })) << "Enter sent no save";
    EXPECT_EQ(host->toast()->text, QStringLiteral("Employee registered"));
    // Passes only when the new row is in the list and the form is closed. While the row is there
    // but the form still open, it returns false and polls again.
    ASSERT_TRUE(settleUntil([&] {
        if (ApiHelper::requestsInFlight() == 0)
            clock.clock.advance(100);
        for (const EmployeeListData& e : lists->employees.rows.peek())
            if (e.phoneno == mobile)
                return listScreen() && !listScreen()->activeWebForm();
        return false;
    })) << "the saved employee's row shows and the form is gone";
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);

    // Escape closes a form opened again.
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("addEmployeeButton"))));
    ASSERT_TRUE(settleUntil([&] { return openForm() != nullptr; }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return openForm() == nullptr; })) << "Escape closes the form";

    // The saved employee in edit, verified.
    EmployeeListData saved;
    // Takes a copy, so the tap below does not depend on the list keeping its rows. The wait after
    // saving has already shown that a match exists.
    for (const EmployeeListData& e : lists->employees.rows.peek())
        if (e.phoneno == mobile)
            saved = e;
    bx::startDetached(listScreen()->onItemTap(saved), QStringLiteral("edit"));
    // openForm() is tested before its controller is used, as the form may not be there on the
    // first polls. Filled employee data tells this form from an empty add form.
    ASSERT_TRUE(settleUntil([&] { return openForm() && openForm()->controller()->employeeData.peek().has_value(); }));
    // The result is not asserted: this just gives open requests time to end before the picture.
    settleUntil([] { return ApiHelper::requestsInFlight() == 0; });
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-edit-1280")).isEmpty());
    checkScreen(QStringLiteral("employee edit 1280"));
    key(Qt::Key_Escape);

    // The same session on a phone-wide window.
    host.reset();
    // Carries out pending deletions, so the old window's objects are gone before a new one is
    // built. The pointers taken above are not used past this point.
    feature_test::flushDeletes();
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    host->open(QStringLiteral("/"));
    clock.clock.advance(500);
    // No second sign-in takes place; reaching the garage page from the root route shows that the
    // session outlived the first window.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/employeelist")), QStringLiteral("employees"));
    ASSERT_TRUE(rowsShow()) << "the employee rows did not show at 390";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-employee-list-390")).isEmpty());
    checkScreen(QStringLiteral("employee list 390"));
}

} // namespace employee_master_road
