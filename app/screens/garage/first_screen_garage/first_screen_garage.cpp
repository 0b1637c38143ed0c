/*
 * Fills the shared garage shell with the owner's screens and decides what becomes of an unfinished
 * job card when its form is left. A tab switch passes through mayLeaveTab, _handleTabNavigation
 * and onLeavingTab in that order, and two flags carry the draft's answer along so that the user is
 * asked once. Calls meant for the home go through builtHome and do nothing while there is no home.
 */
#include "app/screens/garage/first_screen_garage/first_screen_garage.h"

#include "app/screens/garage/more/garage_more.h"

#include "app/controllers/send_email_controller.h"
#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/screens/garage/first_screen_garage/job_card_draft.h"
#include "app/screens/garage/garage_home/garage_home.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/commission/due_payments.h"
#include "app/widget/screen/customer/ui/customer_list.h"
#include "app/widget/screen/employee/ui/employee_list.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/report/ui/garage_employee_report.h"
#include "app/widget/screen/shop/generic_shop_screen.h"
#include "app/widget/screen/vehicle/ui/vehicle_list.h"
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

#include <utility>

namespace {
// The owner's home this shell built, while it is there.
GarageHomeState* builtHome(const GarageFirstScreen* shell)
{
    // Screen 0 is null until the home is built, and the cast keeps null as null, so callers need
    // just one check.
    auto* home = qobject_cast<GarageHome*>(shell->screenAt(0));
    return home ? home->state() : nullptr;
}
} // namespace

const QStringList& FirstScreenGarage::bottomBarTextsGarage()
{
    static const QStringList texts{QStringLiteral("Home"), QStringLiteral("Marketplace"), QStringLiteral("Job Card"), QStringLiteral("App Share"),
                                   QStringLiteral("Dashboard")};
    return texts;
}

const QStringList& FirstScreenGarage::bottomBarIconsGarage()
{
    static const QStringList icons{QStringLiteral("home_outlined"), QStringLiteral("storefront_outlined"), QStringLiteral("add"),
                                   QStringLiteral("share_outlined"), QStringLiteral("menu")};
    return icons;
}

FirstScreenGarage::FirstScreenGarage(QWidget* parent)
    : FirstScreenGarage({.employee = false,
                         .barTexts = bottomBarTextsGarage(),
                         .barIcons = bottomBarIconsGarage(),
                         .userRole = QStringLiteral("Admin"),
                         .raisedButton = 60,
                         .barArea = kBarHeight},
                        bx::screenController<FirstScreenGarageController>(), parent)
{
    // Called from this body because, inside the base constructor, virtual calls would not yet
    // reach the overrides of this class.
    startUp();
}

FirstScreenGarage::FirstScreenGarage(Role role, GarageShellIndex* controller, QWidget* parent)
    : GarageFirstScreen(std::move(role), controller, parent)
{
    bx::screenController<SendEmailController>();
    auto* profile = bx::screenController<ProfileDetailController>();
    bx::startDetached(profile->fetchUserProfile(false, true), QStringLiteral("shell profile"));
}

QWidget* FirstScreenGarage::buildScreen(int tab)
{
    switch (tab) {
    case 0:
        return new GarageHome;
    case 1:
        return new GenericShopScreen(QStringLiteral("Marketplace"), ShopScreenType::products, 0);
    case 2: {
        QString vehicleId;
        // The form is given the engine's selected vehicle as text; without a vehicle or without
        // its id the text stays empty.
        if (m_engine) {
            if (const auto& v = m_engine->selectedVehicle().peek(); v && v->id)
                vehicleId = QString::number(*v->id);
        }
        return makeJobCardTab(vehicleId);
    }
    case 3:
        // Opened on the work report: for an employee that is tab 0 (tab 1 is the payments).
        return new GarageEmployeeReport(false, m_role.employee ? 0 : 1);
    case 4:
        return new WebSettingsOrGarageMore;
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

void FirstScreenGarage::homeChangeSubTab(int index, bool showOverview)
{
    if (GarageHomeState* home = builtHome(this))
        home->changeSubTab(index, showOverview);
}

void FirstScreenGarage::homeScrollToTop()
{
    if (GarageHomeState* home = builtHome(this))
        home->scrollToTop();
}

QCoro::Task<void> FirstScreenGarage::homeRefresh()
{
    GarageHomeState* home = builtHome(this);
    // Callers co_await the result, so a missing home still has to yield a task.
    return home ? home->refresh() : bx::finishedTask();
}

QCoro::Task<bool> FirstScreenGarage::homeHandleBack()
{
    GarageHomeState* home = builtHome(this);
    return home ? home->handleBack() : bx::finishedTask(false);
}

GarageHomeFamilyState* FirstScreenGarage::homeFamily() const { return builtHome(this); }

void FirstScreenGarage::homeOpenNewJobCardForm()
{
    if (GarageHomeState* home = builtHome(this))
        home->openNewJobCardForm();
}

QCoro::Task<bool> FirstScreenGarage::mayLeaveTab(int current, int tab)
{
    // The card is asked about while its form still shows, so that closing the question keeps
    // the form as it was; only Discard gives the card up.
    const QPointer<FirstScreenGarage> self(this);
    // The outcome is Skipped until a save has been tried; the paths with nothing to ask about
    // return true before it is looked at.
    DraftOutcome outcome = DraftOutcome::Skipped;
    if (current == 2 && tab != 2) {
        // handleBackKey has already put the question and set this flag, so the switch to Home that
        // follows passes without asking again.
        if (m_draftSavedByBack)
            co_return true;
        outcome = co_await JobCardDraft::saveWithOutcome(m_engine, _jobSheetFormKey);
    } else if (ResponsiveHelper::isWebDesktop(this) && tab != 0) {
        // On a wide window the card can also be open inside Home. Leaving Home then asks about
        // that form, with the home's own engine instead of the shell's.
        GarageHomeState* home = builtHome(this);
        if (!home || !home->isWebFormOpen())
            co_return true;
        outcome = co_await JobCardDraft::saveWithOutcome(home->jobsheetController(), home->jobsheetFormInSlot());
    } else {
        co_return true;
    }
    // The shell may be gone by the time the question is answered, so self is tested before a
    // member is touched.
    if (!self || !JobCardDraft::mayLeave(outcome))
        co_return false;
    m_draftAskedOnLeave = true;
    co_return true;
}

void FirstScreenGarage::onLeavingTab(int current, int tab)
{
    // Reads and clears the flag in one step, so that an answer given for this switch does not
    // count for the next one.
    const bool asked = std::exchange(m_draftAskedOnLeave, false);
    if (current == 2 && tab != 2) {
        // Three cases: back has saved the card, so its flag is used up; mayLeaveTab has asked, so
        // nothing is left to do; otherwise the draft is started here.
        if (m_draftSavedByBack)
            m_draftSavedByBack = false;
        else if (!asked)
            JobCardDraft::start(m_engine, _jobSheetFormKey);
        return;
    }
    if (ResponsiveHelper::isWebDesktop(this) && tab != 0) {
        // The argument is false once mayLeaveTab has settled the draft, and true when the form
        // closes without a question.
        if (GarageHomeState* home = builtHome(this); home && home->isWebFormOpen())
            home->closeActiveCustomWebForm(!asked);
    }
}

// On a wide window 0 becomes 100, the first home sub-tab; 103 stays 103 and 5 stays 5. On a narrow
// window 0 stays 0.
int FirstScreenGarage::storedIndexFor(int index, bool wide) const { return wide && index == 0 ? 100 : index; }

QCoro::Task<void> FirstScreenGarage::_handleTabNavigation(int tab)
{
    if (tab == 1) {
        // The list is loaded in the background, so the switch does not wait for it, and an
        // exception thrown here does not stop the switch.
        try {
            auto* lists = bx::screenController<CustomListController>();
            lists->ownerTag.set(QStringLiteral("All"));
            bx::startDetached(lists->fetchProductServiceList(1, true), QStringLiteral("marketplace products"));
        } catch (const std::exception&) {
        }
        // The base method has work for tabs 2 and 3 alone, so returning here skips nothing.
        co_return;
    }
    co_await GarageFirstScreen::_handleTabNavigation(tab);
}

// Goes through onNavTap rather than setting the index, so that the checks and draft handling of a
// normal switch apply to back as well.
void FirstScreenGarage::backFromTab() { bx::startDetached(onNavTap(0), QStringLiteral("back to home")); }

void FirstScreenGarage::loadHomeData()
{
    auto* home = homeController();
    // With an overview and job rows already held, the registration step is the one thing fetched;
    // otherwise the home data is loaded in full.
    if (home->dashboardOverview.peek() && !home->jobs.rows.peek().isEmpty())
        bx::startDetached(home->fetchStep(), QStringLiteral("registration step"));
    else
        bx::startDetached(home->initializeData(true), QStringLiteral("home data"));
}

void FirstScreenGarage::applyInitialTab(std::optional<int> requested)
{
    // No requested tab means Home: 0 on a narrow window, 100 on a wide one. A request for 5 stays
    // 5 on both.
    int tab = requested.value_or(0);
    if (tab == 0 && ResponsiveHelper::isWebDesktop(this))
        tab = 100;
    _initialTabHandled = true;
    _visitedTabs.insert(GarageShellRules::tabOf(tab));
    if (m_controller)
        m_controller->changeIndex(tab);
    const QPointer<GarageShellIndex> controller = m_controller;
    // Work queued in the meantime may have moved the index, so one turn later the opening tab is
    // set again if it differs.
    QTimer::singleShot(0, this, [controller, tab] {
        if (controller && controller->currentIndex.peek() != tab)
            controller->changeIndex(tab);
    });
    // Opening straight on the form gives it a clean engine, but false keeps the lists the engine
    // already holds.
    if (tab == 2)
        resetEngineForNewCard(false);
}
