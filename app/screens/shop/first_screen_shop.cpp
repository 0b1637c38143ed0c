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
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QVBoxLayout>

FirstScreenShopController* FirstScreenShopController::findOrCreate() { return bx::screenController<FirstScreenShopController>(); }

const QStringList& FirstScreenShop::bottomBarTextsShop()
{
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
    startUp();
}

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

void FirstScreenShop::homeChangeSubTab(int index, bool showOverview) { ShopHome::changeSubTab(index, showOverview); }
void FirstScreenShop::homeScrollToTop() { ShopHome::scrollToTop(); }
QCoro::Task<void> FirstScreenShop::homeRefresh() { return ShopHome::refresh(); }
QCoro::Task<bool> FirstScreenShop::homeHandleBack() { return ShopHome::handleBackButton(); }

void FirstScreenShop::homeOpenNewJobCardForm()
{
    if (ShopHomeState* home = ShopHomeState::activeInstance())
        home->openNewJobCardForm();
}

void FirstScreenShop::onLeavingTab(int current, int tab)
{
    if (current == 2 && tab != 2) {
        if (m_draftSavedByBack)
            m_draftSavedByBack = false;
        else
            JobCardDraft::start(m_engine, _jobSheetFormKey);
        return;
    }
    if (ResponsiveHelper::isWebDesktop(this) && tab != 0) {
        if (ShopHomeState* home = ShopHomeState::activeInstance(); home && home->isWebFormOpen())
            home->closeActiveCustomWebForm();
    }
}
