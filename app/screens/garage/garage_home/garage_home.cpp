/*
 * Sets up the owner's home and decides where a new job card appears. On a wide view the form goes
 * into the home's slot and reports through callbacks; on a narrow one it is a navigation page
 * whose result comes back through pushJobSheetPage. All these forms work on the one job sheet
 * engine, so it is reset before it takes a new card.
 */
#include "app/screens/garage/garage_home/garage_home.h"

#include "app/screens/garage/first_screen_garage/job_card_draft.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoroTask>

GarageHome::GarageHome(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("garageHome"));
    m_state = new GarageHomeState(this);
}

GarageHome::~GarageHome() = default;

GarageHomeState::GarageHomeState(GarageHome* home) : GarageHomeFamilyState(false, home)
{
    bx::screenController<ProfileDetailController>();
    const QPointer<GarageEmpHomeController> c = homeController();
    // The refresh holds the controller by QPointer and returns an already finished task once that
    // is gone, so the caller can await it either way.
    start({.title = QStringLiteral("Bronti Vex"),
           .onRefresh = [c]() -> QCoro::Task<void> { return c ? c->refreshAllData() : bx::finishedTask(); },
           .onNotificationTap =
               [] { bx::startDetached(AppNavigation::toNamedFromDashboard(QStringLiteral("/notification")), QStringLiteral("open /notification")); },
           .showBranchSelector = true});
}

GarageHomeState::~GarageHomeState() = default;

std::function<void()> GarageHomeState::newJobCardAction()
{
    return [self = QPointer(this)] {
        if (self)
            self->openNewJobCardForm();
    };
}

JobSheetForm* GarageHomeState::makeForm(std::optional<QString> vehicleId, bool inSlot)
{
    JobSheetFormArgs args{.vehicleId = std::move(vehicleId)};
    // Only a slot form gets these callbacks, since no page closes to deliver its result. A submit
    // waits for submitted, which may reload the list first; a cancel empties the slot at once.
    if (inSlot) {
        const QPointer<GarageHomeState> self(this);
        args.onSubmit = [self](QWidget*, bool result) {
            AppLogger::d(QStringLiteral("[GarageHome webForm] onSubmit called with result: ") + (result ? QStringLiteral("true") : QStringLiteral("false")));
            if (self)
                bx::startDetached(self->submitted(result, true), QStringLiteral("job card submitted"));
        };
        args.onCancel = [self] {
            AppLogger::d(QStringLiteral("[GarageHome webForm] onCancel clicked -> setting _jobsheetCustomWebForm.value = null"));
            if (self)
                self->emptySlot(self->_jobsheetCustomWebForm);
        };
        args.hideScaffold = true;
    }
    auto* form = new JobSheetForm(_jobsheetController, _countryInitializer, true, _vehicleController, std::move(args));
    form->setObjectName(QStringLiteral("homeJobSheetForm"));
    return form;
}

void GarageHomeState::openNewJobCardForm(std::optional<QString> vehicleId)
{
    if (!_jobsheetController)
        return;
    const bool wide = ResponsiveHelper::isWebDesktop(m_view);
    // Read before the flag is cleared below, because it tells what the slot shows. Wide with an
    // unsaved new card: the card is drafted and the same form stays. Wide with a card being
    // edited, or with an empty slot: a fresh form is put in. Narrow: a page opens.
    const bool wasEditMode = _jobsheetController->isEditMode.peek();
    if (wide && _jobsheetCustomWebForm->peek() && !wasEditMode) {
        // The shown new card is kept as a draft before the same form shows an empty card.
        bx::startDetached(draftThenEmptyForm(), QStringLiteral("new job card"));
        return;
    }
    _jobsheetController->resetForm();
    _jobsheetController->isEditMode.set(false);
    if (!wide) {
        const QPointer<GarageHomeState> self(this);
        // The form is built only when navigation calls this function, and by then the home may be
        // gone; it then returns null.
        bx::startDetached(pushJobSheetPage([self, vehicleId]() -> QWidget* { return self ? self->makeForm(vehicleId, false) : nullptr; }),
                          QStringLiteral("job card page"));
        return;
    }
    _jobsheetController->resetForm();
    _jobsheetController->isEditMode.set(false);
    putJobsheetForm(makeForm(std::move(vehicleId), true));
}

QCoro::Task<void> GarageHomeState::draftThenEmptyForm()
{
    // The save must finish before the reset, which would otherwise empty the card while it is
    // being saved. The engine is checked again because it may go during the wait.
    co_await bx::ownedBy(this, JobCardDraft::save(_jobsheetController, jobsheetFormInSlot()));
    if (!_jobsheetController)
        co_return;
    _jobsheetController->resetForm();
    _jobsheetController->isEditMode.set(false);
}
