/*
 * Connects the commission controller to a generic form that knows nothing about it. The
 * constructor fills an argument struct and moves it into the form: state reaches the form through
 * bound values, and the form's actions come back through callbacks. These hold guarded pointers
 * and turn into a no-op or an empty result when their target is gone. Leaving the form is decided
 * here, by the caller's callback, the nearest navigator or the app-wide navigation, in that order.
 */
#include "app/widget/screen/manage_commission/ui/manage_commission_form.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/widget/bottomsheets/services/generic/show_service_bottom_sheet.h"
#include "app/widget/screen/employee/ui/employee_form.h"
#include "app/widget/screen/manage_commission/controllers/commission_registration.h"
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"
#include "app/widget/screen/manage_commission/generic/generic_manage_commission_form.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QPointer>
#include <QVBoxLayout>

ManageCommissionForm::ManageCommissionForm(ManageCommissionFormArgs args, QWidget* parent) : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("manageCommissionForm"));
    setMinimumSize(1, 1);
    m_controller = registerCommissionControllers(QStringLiteral("jobcard_list")).controller;
    GenericManageCommissionController* c = m_controller;
    // Its toasts show here, and this page is what a narrow save leaves.
    c->screenContext = this;
    // The page does not own the controller, so each gets its own guard: alive for the controller's
    // operations, self for what the page does.
    const QPointer<GenericManageCommissionController> alive(c);
    const QPointer<ManageCommissionForm> self(this);

    GenericManageCommissionForm<EmployeeListData>::Args a;
    auto& f = a.form;
    f.commissionId = m_args.commissionId;
    f.isEditModeArgument = m_args.isEditMode;
    f.embedded = m_args.isEmbedded;
    f.controller = c;
    f.isLoading = {c, c->isLoading};
    f.isCheckingExisting = {c, c->isCheckingExisting};
    f.isSubmitting = {c, c->isSubmitting};
    f.isEditMode = {c, c->isEditMode};
    f.showValidation = {c, c->showValidation.rx()};
    f.hasSelectedEmployee = bx::Bound<bool>::of(c, [](GenericManageCommissionController* c) { return c->selectedEmployee().has_value(); });
    // The record keeps a number while the form works with text. No selection, or a selection
    // without an id, gives none.
    f.selectedCommissionId = [alive]() -> std::optional<QString> {
        if (!alive)
            return std::nullopt;
        const auto& s = alive->selectedCommission.peek();
        return s && s->id ? std::optional<QString>(QString::number(*s->id)) : std::nullopt;
    };
    f.setLoading = [alive](bool on) { if (alive) alive->isLoading.set(on); };
    f.setEditMode = [alive](bool on) { if (alive) alive->isEditMode.set(on); };
    f.hideValidation = [alive] { if (alive && alive->showValidation.peek()) alive->showValidation.set(false); };
    // When the controller is gone the form still receives a task it can await, one that is already
    // finished.
    f.loadForEdit = [alive](QString id) -> QCoro::Task<void> { return alive ? alive->getCommissionForEdit(std::move(id)) : bx::finishedTask(); };
    f.clearAll = [alive] { if (alive) alive->clearAllSelections(); };
    f.clearItems = [alive] { if (alive) alive->clearServicesAndParts(); };
    f.startValidation = [alive] { if (alive) alive->triggerInitialValidation(); };
    f.openPicker = [alive](QWidget* context) {
        if (!alive)
            return;
        showGenericServiceBottomSheet(context, alive.data());
        // At once, not after the picker closes.
        alive->updatePricesFromControllers();
    };
    f.serviceCommissionOf = [alive](qint64 id) { return alive ? alive->getServiceCommission(id) : std::nullopt; };
    f.partCommissionOf = [alive](qint64 id) { return alive ? alive->getProductCommission(id) : std::nullopt; };
    // Copied out so that the submit callback can run it without reaching back into this page.
    const auto onSuccess = m_args.onSuccess;
    f.submit = [alive, onSuccess](std::optional<QString> id) -> QCoro::Task<void> {
        return alive ? alive->submitCommission(std::move(id), onSuccess) : bx::finishedTask();
    };
    f.refreshEmployees = [alive]() -> QCoro::Task<void> { return alive ? alive->refreshEmployeeList() : bx::finishedTask(); };
    f.close = [self] { if (self) self->close(); };

    a.selectedEmployee = {c, c->selectedEmployee};
    a.employeeList = [alive] { return alive ? alive->_getEmployeeList() : QList<EmployeeListData>(); };
    a.employeeChosen = [alive](std::optional<EmployeeListData> e) -> QCoro::Task<void> {
        return alive ? alive->selectEmployee(std::move(e)) : bx::finishedTask();
    };
    // A record without a user name is shown as "Unknown Employee", and one without an id reports
    // 0.
    a.employeeNameOf = [](const EmployeeListData& e) { return std::optional<QString>(e.username.value_or(QStringLiteral("Unknown Employee"))); };
    a.employeeIdOf = [](const EmployeeListData& e) { return e.id.value_or(0); };
    a.employeePhoneOf = [](const EmployeeListData& e) { return e.phoneno; };
    a.addEmployee = [self] { if (self) self->addEmployee(); };
    a.employeeSelectionChanged = [alive](const QList<EmployeeListData>& chosen) {
        if (!alive)
            return;
        // The controller hands out its picker by a more general type. Reloading per employee
        // exists on this type, so with a picker of another kind the change has no effect here.
        auto* picker = dynamic_cast<GenericServiceSelectionController*>(&alive->serviceSelectionController());
        if (!picker)
            return;
        // The first employee counts: a selection of ids 7 and 9 reloads for 7. An empty selection
        // passes none.
        const std::optional<qint64> id = chosen.isEmpty() ? std::nullopt : chosen.first().id;
        bx::startDetached(picker->refreshListsForEmployee(id), QStringLiteral("commission employee items"));
    };

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* form = new GenericManageCommissionForm<EmployeeListData>(std::move(a), this);
    // m_form has the type of the base view, so users of the page need not know the employee type
    // of the template.
    m_form = form;
    root->addWidget(form);
}

// Takes the focus away from the current field before the employee screen opens. There may be no
// window or no focused widget yet, hence the two tests.
void ManageCommissionForm::addEmployee()
{
    if (QWidget* focused = window() ? window()->focusWidget() : nullptr)
        focused->clearFocus();
    bx::startDetached(AppNavigation::toFromDashboard([] { return new EmployeeForm; }, QStringLiteral("/employeelist")), QStringLiteral("add employee"));
}

// Hides QWidget::close inside this class: it leaves by navigation and does not close the widget
// itself. A caller's onClose replaces the navigation altogether.
void ManageCommissionForm::close()
{
    if (m_args.onClose) {
        m_args.onClose();
        return;
    }
    // The nearest navigator steps back only if it has something to pop and this page is its
    // current one; otherwise the app-wide back is used.
    if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->canPop() && navigator->isCurrent(this)) {
        navigator->back();
        return;
    }
    AppNavigation::back();
}
