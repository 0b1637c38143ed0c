/*
 * Adapts the shared garage home to an employee: its titles, its refresh, the right needed for a
 * new job card and the way the form opens. EmployeeHome is a thin widget around the state object,
 * which prepares its controllers and then calls start() with the configuration. The New Job Card
 * action checks the right first and then calls openNewJobCardForm(), which clears the job sheet
 * controller and shows the form as a pushed page or, on a wide window, inside the home.
 */
#include "app/screens/garage_employee/employee_home/employee_home.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>

EmployeeHome::EmployeeHome(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("employeeHome"));
    m_state = new EmployeeHomeState(this);
}

EmployeeHome::~EmployeeHome() = default;

EmployeeHomeState::EmployeeHomeState(EmployeeHome* home) : GarageHomeFamilyState(true, home)
{
    _permissionController = bx::screenController<EmployeePermissionController>();
    // Fetches only while the list is empty, so employees that are already loaded are used as they
    // are. The fetch is detached and the home does not wait for it.
    if (_listController && _listController->employeeList.peek().isEmpty())
        bx::startDetached(_listController->fetchemployee(), QStringLiteral("employee list"));
    const QPointer<GarageEmpHomeController> c = homeController();
    // The refresh callback holds the controller weakly and returns a finished task when it is
    // gone, so the caller can await the result in both cases.
    start({.title = QStringLiteral("Employee Dashboard"),
           .subtitle = QStringLiteral("Track your business insights"),
           .onRefresh = [c]() -> QCoro::Task<void> { return c ? c->refreshAllData() : bx::finishedTask(); },
           .onNotificationTap =
               [] { bx::startDetached(AppNavigation::toNamedFromDashboard(QStringLiteral("/notification")), QStringLiteral("open /notification")); },
           .showBranchSelector = false});
}

EmployeeHomeState::~EmployeeHomeState() = default;

// The right is tested at the tap and not when the action is made, so rights that arrive in between
// count.
std::function<void()> EmployeeHomeState::newJobCardAction()
{
    return [self = QPointer(this)] {
        if (!self)
            return;
        // Rights fail closed: a missing or not yet loaded right refuses the new card.
        if (!self->_permissionController || !self->_permissionController->checkAddJobCardPermission(self->m_view))
            return;
        self->openNewJobCardForm();
    };
}

// The right is checked in newJobCardAction(), before this call; nothing here asks for it again.
void EmployeeHomeState::openNewJobCardForm(std::optional<QString> vehicleId)
{
    auto* engine = bx::screenController<GenericJobsheetController>();
    // The controller may still hold the values of an earlier card. Both steps must come before the
    // form is built on it, or a new card could open with old entries or in edit mode.
    engine->resetForm();
    engine->isEditMode.set(false);
    auto* vehicles = bx::screenController<GenericVehicleController>(kHomeFormVehicleTag);
    const bool wide = ResponsiveHelper::isWebDesktop(m_view);
    if (!wide) {
        // The builder can run after this function has returned, so it keeps weak pointers and its
        // own copy of vehicleId instead of references to locals.
        const QPointer<GenericJobsheetController> e(engine);
        const QPointer<GenericVehicleController> v(vehicles);
        bx::startDetached(pushJobSheetPage([e, v, vehicleId]() -> QWidget* {
                              return new JobSheetForm(e, CountryInitializer(), true, v, {.vehicleId = vehicleId});
                          }),
                          QStringLiteral("job card page"));
        return;
    }
    // In the wide layout the form sits in a slot of the home and reports back through callbacks:
    // cancelling empties the slot, submitting goes on to submitted(). The narrow branch has
    // returned by now, so vehicleId can be moved.
    const QPointer<EmployeeHomeState> self(this);
    auto* form = new JobSheetForm(engine, CountryInitializer(), true, vehicles,
                                  {.vehicleId = std::move(vehicleId),
                                   .onSubmit =
                                       [self](QWidget*, bool result) {
                                           if (self)
                                               bx::startDetached(self->submitted(result, false), QStringLiteral("job card submitted"));
                                       },
                                   .onCancel =
                                       [self] {
                                           if (self)
                                               self->emptySlot(self->_jobsheetCustomWebForm);
                                       },
                                   .hideScaffold = true});
    form->setObjectName(QStringLiteral("homeJobSheetForm"));
    putJobsheetForm(form);
}

// Only looks for a profile controller and never creates one. The field is trimmed first, so "  Car
// Wash " gives "Car Wash", while a field of spaces counts as empty and a first sub-category
// "Tyres" gives "Tyres". A standard exception on the way ends as nullopt, the same answer as for
// no controller.
std::optional<QString> EmployeeHomeState::_getCoreBusinessValue() const
{
    try {
        const auto* holder = bx::findOrNull<ProfileDetailController>();
        if (!holder)
            return std::nullopt;
        const QString core = holder->coreBusinessController->text().trimmed();
        if (!core.isEmpty())
            return core;
        const auto businesses = holder->businessProfiles.peek();
        if (businesses.isEmpty())
            return core;
        // The check above is needed because first() must not be called on an empty list. Later
        // profiles are not consulted, even when the first has no sub-category.
        const QString sub = businesses.first().subCategoryName.value_or(QString());
        return sub.isEmpty() ? core : sub;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
