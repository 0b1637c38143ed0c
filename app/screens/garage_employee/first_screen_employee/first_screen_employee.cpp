/*
 * Runs the employee's shell: builds the screen of each tab and lets a switch through only when
 * mayOpen() agrees. The constructor puts an index guard into the shell controller, so changes of
 * the index are tested there, and checkTabPermission() gives the shell the same answer as a task.
 * Calls meant for the home are forwarded to the home screen this shell built and do nothing while
 * there is none. Rights, denial texts and screens go by the same tab numbers, so a new tab has to
 * be considered in rightOf(), mayOpen(), showDenial() and buildScreen() together.
 */
#include "app/screens/garage_employee/first_screen_employee/first_screen_employee.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/controllers/send_email_controller.h"
#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/screens/garage_employee/employee_home/employee_home.h"
#include "app/screens/garage_employee/employe_more/employee_more.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/commission/due_payments.h"
#include "app/widget/screen/customer/ui/customer_list.h"
#include "app/widget/screen/employee/ui/attendance_screen.h"
#include "app/widget/screen/employee/ui/employee_list.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/report/ui/garage_employee_report.h"
#include "app/widget/screen/vehicle/ui/vehicle_list.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include "app/utils/navigation/back_button_handler.h"
#include "app/web/widgets/web_scaffold.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// The right of each tab by name; tab 2 is the add-job-card right, tab 3 any report right.
QString rightOf(int tab)
{
    // Tabs 0, 3 and 4 end in the empty default. mayOpen() settles them before it asks here, and it
    // reads an empty name as no right needed.
    switch (tab) {
    case 1:
        return QStringLiteral("ATTENDANCE");
    case 2:
        return QStringLiteral("ADD JOB CARD");
    case 5:
        return QStringLiteral("VIEW CUSTOMER");
    case 6:
        return QStringLiteral("VIEW VEHICLE");
    case 7:
        return QStringLiteral("VIEW EMPLOYEE");
    case 8:
        return QStringLiteral("DUE PAYMENT");
    default:
        return {};
    }
}

const QStringList kReportRights{QStringLiteral("WORK REPORT"), QStringLiteral("PAYMENT REPORT"), QStringLiteral("EMPLOYEE REPORT")};

} // namespace

// Pairs by position with bottomBarIconsGarageEmployee(), so both lists need the same length and
// order. A position in the bar is not a tab number: position 3 is App Share, while tab 3 is the
// report.
const QStringList& FirstScreenEmployee::bottomBarTextsGarageEmployee()
{
    static const QStringList texts{QStringLiteral("Home"), QStringLiteral("Attendence"), QStringLiteral("Job Card"), QStringLiteral("App Share"),
                                   QStringLiteral("Dashboard")};
    return texts;
}

const QStringList& FirstScreenEmployee::bottomBarIconsGarageEmployee()
{
    static const QStringList icons{QStringLiteral("home_outlined"), QStringLiteral("access_time_filled"), QStringLiteral("add"),
                                   QStringLiteral("share_outlined"), QStringLiteral("menu")};
    return icons;
}

FirstScreenEmployee::FirstScreenEmployee(QWidget* parent)
    : GarageFirstScreen({.employee = true,
                         .barTexts = bottomBarTextsGarageEmployee(),
                         .barIcons = bottomBarIconsGarageEmployee(),
                         .userRole = QStringLiteral("Employee"),
                         .raisedButton = 65,
                         .barArea = 100},
                        bx::screenController<FirstScreenEmployeeController>(), parent)
{
    // The results are dropped on purpose: these calls make sure the controllers exist for code
    // that only looks them up, as mayOpen() does for the rights and the employee's home for the
    // profile.
    bx::screenController<GarageEmpHomeController>();
    bx::screenController<SendEmailController>();
    bx::screenController<ProfileDetailController>();
    rights();
    if (auto* c = qobject_cast<FirstScreenEmployeeController*>(m_controller.data())) {
        const QPointer<FirstScreenEmployee> self(this);
        // True lets the change go ahead, false refuses it. The guard lives in the controller and
        // could be called after this screen is gone, so it holds a weak pointer and then has
        // nothing to object to. The shell's index is turned into a tab number first, since the
        // rights go by tab.
        c->indexGuard = [self](int index) {
            if (!self)
                return true;
            const int tab = GarageShellRules::tabOf(index);
            if (self->mayOpen(tab))
                return true;
            self->showDenial(tab);
            return false;
        };
        // An index taken over from before (a pending tab applied by onInit) is checked too.
        if (const int now = c->currentIndex.peek(); now != 0 && !mayOpen(GarageShellRules::tabOf(now)))
            QTimer::singleShot(0, this, [self, now] {
                // Runs from the event loop, after construction, and compares the index again: if
                // something has moved the shell in the meantime, there is neither a toast nor a
                // jump to Home.
                if (self && self->m_controller && self->m_controller->currentIndex.peek() == now) {
                    self->showDenial(GarageShellRules::tabOf(now));
                    self->m_controller->changeIndex(0);
                }
            });
    }
    // Called after the guard is in place, so a switch made during start-up is checked too. It also
    // has to be called from this constructor: in the base class constructor, virtual calls would
    // not yet reach the overrides below.
    startUp();
}

FirstScreenEmployee::~FirstScreenEmployee()
{
    // Takes the guard out of the controller, which can outlive this screen. The cast gives null
    // for a controller that is already gone.
    if (auto* c = qobject_cast<FirstScreenEmployeeController*>(m_controller.data()))
        c->indexGuard = nullptr;
}

EmployeePermissionController* FirstScreenEmployee::rights()
{
    return bx::screenController<EmployeePermissionController>();
}

// Only looks for the rights controller and creates nothing. Home and the Dashboard tab (0 and 4)
// are decided without it and so stay reachable; without the controller the other tabs are refused.
// For example, PAYMENT REPORT alone opens tab 3, while tab 5 needs VIEW CUSTOMER.
bool FirstScreenEmployee::mayOpen(int tab) const
{
    const auto* r = bx::findOrNull<EmployeePermissionController>();
    if (tab == 0 || tab == 4)
        return true;
    if (!r)
        return false;
    if (tab == 3) {
        for (const QString& name : kReportRights) {
            if (r->hasPermissionName(name))
                return true;
        }
        return false;
    }
    const QString right = rightOf(tab);
    return right.isEmpty() || r->hasPermissionName(right);
}

void FirstScreenEmployee::showDenial(int tab)
{
    // Tab 3 has no single right to name, and tab 2 has its own wording. The others show the
    // right's name in lower case, so tab 8 reads "due payment".
    const QString action = tab == 2 ? QStringLiteral("add job cards") : tab == 3 ? QStringLiteral("work report") : rightOf(tab).toLower();
    ModernToast::showError(EmployeePermissionController::deniedMessage(action), this,
                           {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
}

QCoro::Task<bool> FirstScreenEmployee::checkTabPermission(int tab)
{
    // Called for its effect: mayOpen() only looks the controller up and would refuse if it did not
    // exist yet.
    rights();
    // One toast for a refused tab; the report opens with any of its three rights.
    if (mayOpen(tab))
        co_return true;
    showDenial(tab);
    co_return false;
}

// Tab 0 has to stay an EmployeeHome, because homeFamily() casts to that type; with another widget
// the home calls would quietly do nothing. An unknown tab gives nullptr.
QWidget* FirstScreenEmployee::buildScreen(int tab)
{
    switch (tab) {
    case 0:
        return new EmployeeHome;
    case 1:
        return new AttendanceScreen(QStringLiteral("employee"));
    case 2:
        return makeJobCardTab(std::nullopt);
    case 3:
        // Opened on the work report: for an employee that is tab 0 (tab 1 is the payments).
        return new GarageEmployeeReport(false, 0);
    case 4:
        return new WebSettingsOrEmployeeMore;
    case 5:
        return new CustomerList;
    case 6:
        return new VehicleList;
    case 7:
        return new EmployeeList;
    case 8:
        return new DuePayments;
    default:
        return nullptr;
    }
}

void FirstScreenEmployee::homeChangeSubTab(int index, bool showOverview)
{
    if (GarageHomeFamilyState* home = homeFamily())
        home->changeSubTab(index, showOverview);
}

void FirstScreenEmployee::homeScrollToTop()
{
    if (GarageHomeFamilyState* home = homeFamily())
        home->scrollToTop();
}

QCoro::Task<void> FirstScreenEmployee::homeRefresh()
{
    // Without a home a finished task is returned, so the caller can await the result without a
    // null check.
    GarageHomeFamilyState* home = homeFamily();
    return home ? home->refresh() : bx::finishedTask();
}

QCoro::Task<bool> FirstScreenEmployee::homeHandleBack()
{
    GarageHomeFamilyState* home = homeFamily();
    return home ? home->handleBack() : bx::finishedTask(false);
}

// The employee's home this shell built, while it is there.
GarageHomeFamilyState* FirstScreenEmployee::homeFamily() const
{
    // The cast gives null both for a screen that is not there and for one of another type, so
    // callers have a single case to test.
    auto* home = qobject_cast<EmployeeHome*>(screenAt(0));
    return home ? home->state() : nullptr;
}

void FirstScreenEmployee::homeOpenNewJobCardForm()
{
    if (GarageHomeFamilyState* home = homeFamily())
        home->openNewJobCardForm();
}

void FirstScreenEmployee::backFromTab()
{
    if (m_controller)
        m_controller->changeIndex(0);
}

void FirstScreenEmployee::loadHomeData() { bx::startDetached(homeController()->fetchStep(), QStringLiteral("registration step")); }

// A tab passed in wins over the controller's pending one: nullopt with a pending 5 opens tab 5.
// When there is a tab, the start counts as handled at once; with neither, only after 100 ms.
void FirstScreenEmployee::applyInitialTab(std::optional<int> tab)
{
    auto* c = qobject_cast<FirstScreenEmployeeController*>(m_controller.data());
    if (!tab && c)
        tab = c->pendingInitialTab.peek();
    if (!tab) {
        const QPointer<FirstScreenEmployee> self(this);
        bx::Clock::instance().singleShot(100, [self] {
            if (self)
                self->_initialTabHandled = true;
        }, this);
        return;
    }
    _initialTabHandled = true;
    const int t = *tab;
    if (m_controller)
        m_controller->changeIndex(t);
    // A refused tab stays refused: no second try, no second toast.
    if (currentIndex() != t)
        return;
    // Applies the tab once more on the next turn of the event loop, in case something else in the
    // start-up has moved the index since. Weak and local copies are captured, as the controller
    // may be gone by then.
    const QPointer<GarageShellIndex> controller = m_controller;
    QTimer::singleShot(0, this, [controller, t] {
        if (controller && controller->currentIndex.peek() != t)
            controller->changeIndex(t);
    });
    // Reached only when the tab was accepted above, so a refused job card tab leaves the job sheet
    // engine as it was.
    if (t == 2)
        resetEngineForNewCard(false);
}
