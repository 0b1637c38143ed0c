/*
 * Adapts the shared garage home to a shop and controls how a new job card is opened. ShopHome is a
 * thin widget that creates ShopHomeState, which gives the base class its titles and callbacks and
 * then changes the tab list through adjustTabs. A new card goes into the Job Card slot on wide
 * windows and onto a page of its own on narrow ones. Both ways use the same job sheet controller,
 * so it is reset before a new form is made.
 */
#include "app/screens/shop/shop_home.h"

#include "app/screens/garage/first_screen_garage/job_card_draft.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>

ShopHome::ShopHome(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shopHome"));
    m_state = new ShopHomeState(this);
}

ShopHome::~ShopHome() = default;

ShopHomeState::ShopHomeState(ShopHome* home) : GarageHomeFamilyState(false, home)
{
    // The result is not used; the call is made so that the controller exists for the home's
    // widgets.
    bx::screenController<ProfileDetailController>();
    // Held weakly because the refresh callback can be called after the controller is gone; it then
    // returns a finished task.
    const QPointer<GarageEmpHomeController> c = homeController();
    start({.title = QStringLiteral("Shop Reports"),
           .subtitle = QStringLiteral("Track your business insights"),
           .onRefresh = [c]() -> QCoro::Task<void> { return c ? c->refreshAllData() : bx::finishedTask(); },
           .onNotificationTap =
               [] { bx::startDetached(AppNavigation::toNamedFromDashboard(QStringLiteral("/notification")), QStringLiteral("open /notification")); },
           .showBranchSelector = true});
}

ShopHomeState::~ShopHomeState() = default;

void ShopHomeState::adjustTabs(QList<HomeTabPtr>& tabs)
{
    // A shop takes no appointments; its sub-tabs are Job Card, Reminders, Inquiry, Salesmen
    // Access and Order, as the shop's sidebar numbers them.
    tabs.removeIf([](const HomeTabPtr& tab) { return tab && tab->title == QLatin1String("Appointment"); });
    // Matching is by exact title, so renaming a tab in the base list would silently switch off the
    // removal or the rename here. Null entries stay in the list.
    for (const HomeTabPtr& tab : tabs) {
        if (tab && tab->title == QLatin1String("Reminder"))
            tab->title = QStringLiteral("Reminders");
    }
}

std::function<void()> ShopHomeState::newJobCardAction()
{
    // The returned action may outlive this state, so it holds a weak pointer and does nothing once
    // the state is destroyed.
    return [self = QPointer(this)] {
        if (self)
            self->openNewJobCardForm();
    };
}

// Builds the form for either place. Only a form in the slot gets the submit and cancel callbacks
// and drops its own scaffold, since the home around it handles closing; a form on its own page
// keeps the defaults.
JobSheetForm* ShopHomeState::makeForm(std::optional<QString> vehicleId, bool inSlot)
{
    JobSheetFormArgs args{.vehicleId = std::move(vehicleId)};
    if (inSlot) {
        const QPointer<ShopHomeState> self(this);
        // The form can report back after the state has gone, hence the weak pointer in both
        // callbacks.
        args.onSubmit = [self](QWidget*, bool result) {
            if (self)
                bx::startDetached(self->submitted(result, true), QStringLiteral("job card submitted"));
        };
        args.onCancel = [self] {
            if (self)
                self->emptySlot(self->_jobsheetCustomWebForm);
        };
        args.hideScaffold = true;
    }
    auto* form = new JobSheetForm(_jobsheetController, _countryInitializer, false, _vehicleController, std::move(args));
    form->setObjectName(QStringLiteral("homeJobSheetForm"));
    return form;
}

// Has three outcomes: a new card already in the slot is drafted and emptied in place, a narrow
// window pushes a page, and otherwise a fresh form is put in the slot.
void ShopHomeState::openNewJobCardForm(std::optional<QString> vehicleId)
{
    if (!_jobsheetController)
        return;
    const bool wide = ResponsiveHelper::isWebDesktop(m_view);
    // All three conditions are needed: in edit mode the form shows an existing card, which must
    // not be filed as a new draft, so it goes on to the reset below.
    if (wide && _jobsheetCustomWebForm->peek() && !_jobsheetController->isEditMode.peek()) {
        // The shown new card is kept as a draft before the same form shows an empty card.
        bx::startDetached(draftThenEmptyForm(), QStringLiteral("new job card"));
        return;
    }
    // The reset comes before the form is built, so that the new form does not start from the
    // previous card's values in the shared controller.
    _jobsheetController->resetForm();
    _jobsheetController->isEditMode.set(false);
    if (!wide) {
        const QPointer<ShopHomeState> self(this);
        // The page is built through a callback, which yields null if the home has been destroyed
        // by then.
        bx::startDetached(pushJobSheetPage([self, vehicleId]() -> QWidget* { return self ? self->makeForm(vehicleId, false) : nullptr; }),
                          QStringLiteral("job card page"));
        return;
    }
    putJobsheetForm(makeForm(std::move(vehicleId), true));
}

QCoro::Task<void> ShopHomeState::draftThenEmptyForm()
{
    // The save has to finish before the reset, which would otherwise wipe the fields being saved.
    co_await bx::ownedBy(this, JobCardDraft::save(_jobsheetController, jobsheetFormInSlot()));
    // Checked again because the controller may have gone away during the wait.
    if (!_jobsheetController)
        co_return;
    _jobsheetController->resetForm();
    _jobsheetController->isEditMode.set(false);
}
