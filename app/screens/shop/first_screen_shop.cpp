/*
 * Fills the garage owner's shell with the shop's own tabs and passes the shell's requests on to
 * the shop's home. The constructor hands the base class its labels, icons and index controller,
 * then starts it; buildScreen makes the page for a tab number. The home... overrides reach the
 * page at tab 0 through builtHome and do nothing when it is not there. onLeavingTab keeps the job
 * card draft and closes a form left open on Home.
 */
#include "app/screens/shop/first_screen_shop.h"

#include "app/screens/garage/first_screen_garage/job_card_draft.h"
#include "app/screens/garage/more/garage_more.h"
#include "app/screens/shop/shop_home.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/report/ui/garage_employee_report.h"
#include "app/widget/screen/shop/generic_shop_screen.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QVBoxLayout>

FirstScreenShopController* FirstScreenShopController::findOrCreate() { return bx::screenController<FirstScreenShopController>(); }

const QStringList& FirstScreenShop::bottomBarTextsShop()
{
    // The order is tied to the case numbers in buildScreen: "Job Card" is entry 2 and case 2
    // builds it, so both must change together.
    static const QStringList texts{QStringLiteral("Home"), QStringLiteral("Marketplace"), QStringLiteral("Job Card"), QStringLiteral("App Share"),
                                   QStringLiteral("Dashboard")};
    return texts;
}

FirstScreenShop::FirstScreenShop(QWidget* parent)
    : FirstScreenGarage({.employee = false,
                         .barTexts = bottomBarTextsShop(),
                         .barIcons = bottomBarIconsGarage(),
                         .userRole = QStringLiteral("Admin"),
                         .raisedButton = 60,
                         .barArea = kBarHeight,
                         .shell = RoleShell::Shop},
                        bx::screenController<FirstScreenShopController>(), parent)
{
    // Called from this body because the overrides below take effect only after the base
    // constructor has finished; a virtual call made from there would not reach this class.
    startUp();
}

// Makes a new widget on each call and keeps no reference to it, so the caller takes charge of it.
// A number outside 0 to 4 gives null.
QWidget* FirstScreenShop::buildScreen(int tab)
{
    switch (tab) {
    case 0:
        return new ShopHome;
    case 1:
        return new GenericShopScreen(QStringLiteral("Marketplace"), ShopScreenType::products, 0);
    case 2:
        return makeJobCardTab(std::nullopt);
    case 3:
        return new GarageEmployeeReport(false, 1);
    case 4: {
        // The plain wrapper carries the object name and adds no margins, so the page inside fills
        // the tab.
        auto* more = new QWidget;
        more->setObjectName(QStringLiteral("webSettingsOrShopMore"));
        auto* layout = new QVBoxLayout(more);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new GarageMore(GarageMore::Flavour::Shop, more));
        return more;
    }
    default:
        return nullptr;
    }
}

namespace {
// The shop's home this shell built, while it is there.
ShopHomeState* builtHome(const GarageFirstScreen* shell)
{
    // qobject_cast gives null both for a tab that holds no page and for a page of another type, so
    // one test covers both.
    auto* home = qobject_cast<ShopHome*>(shell->screenAt(0));
    return home ? home->state() : nullptr;
}
} // namespace

void FirstScreenShop::homeChangeSubTab(int index, bool showOverview)
{
    if (ShopHomeState* home = builtHome(this))
        home->changeSubTab(index, showOverview);
}

void FirstScreenShop::homeScrollToTop()
{
    if (ShopHomeState* home = builtHome(this))
        home->scrollToTop();
}

QCoro::Task<void> FirstScreenShop::homeRefresh()
{
    ShopHomeState* home = builtHome(this);
    // Without a home the caller still gets a task it can await, one that is already done.
    return home ? home->refresh() : bx::finishedTask();
}

QCoro::Task<bool> FirstScreenShop::homeHandleBack()
{
    ShopHomeState* home = builtHome(this);
    // False tells the caller that the home did not use up the back action.
    return home ? home->handleBack() : bx::finishedTask(false);
}

void FirstScreenShop::homeOpenNewJobCardForm()
{
    if (ShopHomeState* home = builtHome(this))
        home->openNewJobCardForm();
}

void FirstScreenShop::onLeavingTab(int current, int tab)
{
    // The flag spares one save: if it is set when going from tab 2 to 4, it is cleared and no
    // draft is started, and the next departure from tab 2 saves again. Without the reset, later
    // cards would go unsaved.
    if (current == 2 && tab != 2) {
        if (m_draftSavedByBack)
            m_draftSavedByBack = false;
        else
            JobCardDraft::start(m_engine, _jobSheetFormKey);
        // Leaving the job card tab ends here, so the check of Home's form below applies to
        // departures from other tabs.
        return;
    }
    // The test looks at the target, not at the tab being left, so going from 3 to 1 also closes a
    // form still open on Home.
    if (ResponsiveHelper::isWebDesktop(this) && tab != 0) {
        if (ShopHomeState* home = builtHome(this); home && home->isWebFormOpen())
            home->closeActiveCustomWebForm();
    }
}
