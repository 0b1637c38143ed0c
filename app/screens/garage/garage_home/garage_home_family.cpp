/*
 * Hosts a garage home's tabs and opens its job card and inquiry forms. start builds one
 * GenericHome from tab settings whose callbacks lead back to this state. On a wide view a form
 * sits in one of two slots, one for job cards and one for customers, and its closing callbacks
 * empty that slot; on a narrow view it is a navigation page whose result decides whether lists
 * reload. The callbacks hold the state by QPointer, because the home may be gone when they run.
 */
#include "app/screens/garage/garage_home/garage_home_family.h"

#include "app/screens/garage/first_screen_garage/job_card_draft.h"
#include "app/screens/garage/garage_home/garage_home_tabs.h"
#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/ui/customer_form.h"
#include "app/controllers/employee_permission_controller.h"
#include "app/widget/common/responsive_helper.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/back_button_handler.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QVBoxLayout>

namespace {
QCoro::Task<void> noTask() { co_return; }
} // namespace

// The view is both the QObject parent and the widget that slot forms are parented to, so this
// state is destroyed with it. Nothing is shown yet: the tabs and the layout come with start.
GarageHomeFamilyState::GarageHomeFamilyState(bool employee, QWidget* view) : QObject(view), m_view(view), m_employee(employee)
{
    _listController = bx::screenController<CustomListController>();
    _jobsheetController = bx::screenController<GenericJobsheetController>();
    _vehicleController = bx::screenController<GenericVehicleController>();
    _jobsheetScrollController = new ScrollController(this);
    _appointmentScrollController = new ScrollController(this);
    _reminderScrollController = new ScrollController(this);
    _salesmenScrollController = new ScrollController(this);
    _inquiryScrollController = new ScrollController(this);
    _orderScrollController = new ScrollController(this);
}

GarageHomeFamilyState::~GarageHomeFamilyState() = default;

// To be called once, from the derived constructor or later. It reaches the virtual
// newJobCardAction through _buildTabConfigurations, and a call from this base class's constructor
// would not find the derived override. The country setup is started without waiting, so the home
// is built while it may still be running.
void GarageHomeFamilyState::start(GenericHome::Props props)
{
    if (_jobsheetController)
        bx::startDetached(_countryInitializer.initCountry(this, _jobsheetController->mobileCountry), QStringLiteral("job card country"));
    Q_ASSERT(!_backButtonHandler);
    // Made before GenericHome, which receives it as a plain pointer while this state keeps the
    // ownership. The handler and the home are bound to the same two notifiers, so both work on one
    // current tab and one tab request.
    _backButtonHandler = std::make_unique<BackButtonHandler>(bx::BoundField<int>(this, _currentTabNotifier),
                                                             bx::BoundField<int>(this, _tabChangeRequestNotifier), [](int) {}, 0);
    props.tabs = _buildTabConfigurations();
    adjustTabs(props.tabs);
    props.currentTabNotifier = {this, _currentTabNotifier};
    props.tabChangeRequestNotifier = {this, _tabChangeRequestNotifier};
    props.backButtonHandler = _backButtonHandler.get();
    auto* home = new GenericHome(std::move(props), m_view);
    _homeKey = home;
    auto* column = new QVBoxLayout(m_view);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(home);
}

QList<HomeTabPtr> GarageHomeFamilyState::_buildTabConfigurations()
{
    // The scroll controllers are listed in the order that scrollController uses; change both
    // together, or a tab number would give another tab's controller. newJobCardAction is called
    // once here, and the function it returns is what the tabs keep.
    return GarageHomeTabs::build({.scrollControllers = {_jobsheetScrollController, _reminderScrollController, _appointmentScrollController,
                                                        _inquiryScrollController, _salesmenScrollController, _orderScrollController},
                                  .jobsheetForm = _jobsheetCustomWebForm,
                                  .customerForm = _customerCustomWebForm,
                                  .onNewJobCard = newJobCardAction(),
                                  .jobRows = {.employee = m_employee,
                                              .rights = rights(),
                                              .openForEdit = [self = QPointer(this)](const GarageShopCustomerEmployeeReminderJobCardListData& job) {
                                                  if (self)
                                                      self->openJobCardForEdit(job, !self->m_employee);
                                              },
                                              .shopCards = showsShopCards()},
                                  .home = [self = QPointer(this)]() -> GenericHome* { return self ? self->genericHome() : nullptr; },
                                  .openWorkReport = [self = QPointer(this)] {
                                      if (self)
                                          self->openWorkReport();
                                  },
                                  .coreBusiness = [self = QPointer(this)]() -> std::optional<QString> {
                                      return self ? self->coreBusiness() : std::nullopt;
                                  },
                                  .onAddInquiry = [self = QPointer(this)] {
                                      if (self)
                                          self->openInquiryForm();
                                  }});
}

ScrollController* GarageHomeFamilyState::scrollController(int tab) const
{
    const std::array<ScrollController*, 6> inTabOrder{_jobsheetScrollController, _reminderScrollController, _appointmentScrollController,
                                                      _inquiryScrollController,  _salesmenScrollController, _orderScrollController};
    // Tab 0 gives the job sheet controller and tab 2 the appointment one; -1 and 6 are outside the
    // range and give null, so callers must check the result.
    return tab >= 0 && tab < 6 ? inTabOrder[std::size_t(tab)] : nullptr;
}

GenericJobsheetController* GarageHomeFamilyState::jobsheetController() const { return _jobsheetController; }

GarageEmpHomeController* GarageHomeFamilyState::homeController() const { return bx::screenController<GarageEmpHomeController>(); }

void GarageHomeFamilyState::changeSubTab(int index, bool showOverview)
{
    if (GenericHome* home = genericHome())
        home->state()->changeTab(index, showOverview);
}

void GarageHomeFamilyState::scrollToTop()
{
    if (GenericHome* home = genericHome())
        home->state()->scrollToTop();
}

QCoro::Task<void> GarageHomeFamilyState::refresh()
{
    if (GenericHome* home = genericHome())
        co_await home->state()->refreshCurrentTab();
}

JobSheetForm* GarageHomeFamilyState::jobsheetFormInSlot() const { return qobject_cast<JobSheetForm*>(_jobsheetCustomWebForm->peek().data()); }

// Takes over a form that has no owner yet. Parenting it to the view before the slot is set means
// it is destroyed with the home even if no tab page takes it. The form that was there before is
// deleted later, unless it is the same one put in again.
void GarageHomeFamilyState::putJobsheetForm(JobSheetForm* form)
{
    QPointer<QWidget> old = _jobsheetCustomWebForm->peek();
    form->hide();
    form->setParent(m_view);
    _jobsheetCustomWebForm->set(form);
    if (old && old != form)
        old->deleteLater();
    // The list shows again as soon as the card is saved, not its emptied form while the list
    // reloads; the form itself goes once its save has finished (the slot's next emptying).
    const QPointer<QWidget> saved(form);
    connect(form, &JobSheetForm::savedInSlot, this, [this, saved] {
        // A save can end after the slot was emptied or given another form. The slot is then left
        // alone, so that a late signal does not remove the newer form.
        if (!saved || _jobsheetCustomWebForm->peek() != saved)
            return;
        _jobsheetCustomWebForm->set(nullptr);
        // Out of the home's pages, which may be rebuilt while the save still refers to it.
        saved->hide();
        saved->setParent(m_view);
        // The form is only parked here, since its submit may still be running. It is deleted when
        // emptySlot next runs for the job card slot, normally at the end of submitted or
        // editSubmitted.
        m_savedForm = saved;
    });
}

// The pointer is copied first because the slot forgets it on the next step, and the slot is
// cleared before the form goes so that nothing reading it finds a dying widget. deleteLater is
// needed because the form's own cancel callback leads here: deleting at once would destroy the
// form while its code is still running.
void GarageHomeFamilyState::emptySlot(const HomeFormSlot& slot)
{
    QPointer<QWidget> form = slot->peek();
    slot->set(nullptr);
    if (form) {
        form->hide();
        form->deleteLater();
    }
    // This also runs when the slot was already empty, which is the usual case after a save:
    // savedInSlot has cleared the slot, and the parked form is what remains to be deleted.
    // Emptying the customer slot leaves the parked form alone.
    if (slot == _jobsheetCustomWebForm && m_savedForm) {
        m_savedForm->deleteLater();
        m_savedForm = nullptr;
    }
}

bool GarageHomeFamilyState::closeActiveCustomWebForm(bool saveDraft)
{
    // The job card slot goes first and one call closes one form: with both slots filled, the
    // customer form stays until the next call.
    if (_jobsheetCustomWebForm->peek()) {
        // The card goes to the drafts with what the form shows; the slot empties meanwhile.
        if (saveDraft)
            JobCardDraft::start(_jobsheetController, jobsheetFormInSlot());
        // The draft save has read the form's images by the time start returns, so the form can be
        // deleted while the save continues.
        emptySlot(_jobsheetCustomWebForm);
        return true;
    }
    if (_customerCustomWebForm->peek()) {
        emptySlot(_customerCustomWebForm);
        return true;
    }
    return false;
}

QCoro::Task<bool> GarageHomeFamilyState::handleBack()
{
    // A back press that closes a form ends here with false, and the tab stays as it is. The back
    // handler is asked only when both slots were empty.
    if (closeActiveCustomWebForm())
        co_return false;
    if (!_backButtonHandler)
        co_return false;
    co_return co_await _backButtonHandler->handleBackButton(m_view);
}

QCoro::Task<void> GarageHomeFamilyState::pushJobSheetPage(std::function<QWidget*()> page)
{
    const QPointer<GarageHomeFamilyState> self(this);
    // The wait lasts as long as the page is open, so self is checked before any member is used. A
    // page closed without a result gives an empty QVariant, which reads as false and skips the
    // reload.
    const QVariant result = co_await bx::Navigation::toPage(std::move(page), QStringLiteral("/jobSheetForm"));
    if (self && result.toBool())
        co_await bx::ownedBy(this, homeController()->refreshJobsheetData());
}

// The list is reloaded before the slot is emptied, so a form still in the slot stays until the
// fresh rows are there. A false result skips the reload but still empties the slot.
QCoro::Task<void> GarageHomeFamilyState::submitted(bool result, bool logged)
{
    if (result)
        co_await bx::ownedBy(this, homeController()->refreshJobsheetData());
    if (logged)
        AppLogger::d(QStringLiteral("[GarageHome webForm] Closing web form -> setting _jobsheetCustomWebForm.value = null"));
    emptySlot(_jobsheetCustomWebForm);
}

void GarageHomeFamilyState::openJobCardForEdit(const GarageShopCustomerEmployeeReminderJobCardListData& job, bool logged)
{
    if (m_employee) {
        // Only the edit right opens a stored card; the add right alone does not.
        EmployeePermissionController* r = rights();
        if (!r || !r->checkEditJobCardPermission(m_view))
            return;
    }
    if (!_jobsheetController || !job.id)
        return;
    // The engine may still hold the previous card, so it is emptied and switched to edit mode
    // before a form is built on it.
    _jobsheetController->resetForm();
    _jobsheetController->isEditMode.set(true);
    // Everything needed from job is copied now, because it is only a reference and the fetch and
    // the page run later. A job with id 41 and no vehicle gives "41" and nullopt, not "0".
    const QString id = QString::number(*job.id);
    const std::optional<QString> vehicleId = job.vehicleId ? std::optional(QString::number(*job.vehicleId)) : std::nullopt;
    const QPointer<GenericJobsheetController> engine = _jobsheetController;
    // With the engine gone, the form still gets a task it can await, one that ends at once.
    auto fetch = [engine](QString jobId) { return engine ? engine->fetchJobListDetail(std::move(jobId)) : noTask(); };
    const QPointer<GarageHomeFamilyState> self(this);
    if (!ResponsiveHelper::isWebDesktop(m_view)) {
        const bool reload = !m_employee;
        const QPointer<GenericVehicleController> vehicles = _vehicleController;
        CountryInitializer country = _countryInitializer;
        // The page captures the engine, the vehicle controller and a copy of the country data
        // instead of this state, so it can be built without the home. Only the engine is required:
        // without it there is no page.
        auto page = [engine, vehicles, country, id, vehicleId, fetch]() -> QWidget* {
            if (!engine)
                return nullptr;
            auto* form = new JobSheetForm(engine, country, true, vehicles, {.jobSheetId = id, .vehicleId = vehicleId, .onFetchJobSheetDetail = fetch});
            form->setObjectName(QStringLiteral("homeJobSheetForm"));
            return form;
        };
        bx::startDetached(editPage(self, page, reload), QStringLiteral("edit job card page"));
        return;
    }
    JobSheetFormArgs args{.jobSheetId = id, .vehicleId = vehicleId, .onFetchJobSheetDetail = fetch, .hideScaffold = true};
    args.onSubmit = [self, logged](QWidget*, bool result) {
        if (logged)
            AppLogger::d(QStringLiteral("[GarageHome edit webForm] onSubmit called with result: ") + (result ? QStringLiteral("true") : QStringLiteral("false")));
        if (!self)
            return;
        bx::startDetached(editSubmitted(self, result, logged), QStringLiteral("edited job card submitted"));
    };
    args.onCancel = [self, logged] {
        if (logged)
            AppLogger::d(QStringLiteral("[GarageHome edit webForm] onCancel clicked -> setting _jobsheetCustomWebForm.value = null"));
        if (self)
            self->emptySlot(self->_jobsheetCustomWebForm);
    };
    auto* form = new JobSheetForm(_jobsheetController, _countryInitializer, true, _vehicleController, std::move(args));
    form->setObjectName(QStringLiteral("homeEditJobSheetForm"));
    putJobsheetForm(form);
}

void GarageHomeFamilyState::openWorkReport()
{
    if (!m_employee) {
        bx::startDetached(AppNavigation::toNamedFromDashboard(QStringLiteral("/workReport")), QStringLiteral("open /workReport"));
        return;
    }
    // The employee's report is a tab of the employee shell.
    auto* shell = bx::screenController<FirstScreenEmployeeController>();
    // On a narrow view the pending tab is stored before changeIndex, so whatever reacts to the
    // change already finds it. On a wide view the index change alone is used.
    const bool wide = ResponsiveHelper::isWebDesktop(m_view);
    if (!wide)
        shell->setPendingInitialTab(3);
    shell->changeIndex(3);
}

void GarageHomeFamilyState::openInquiryForm()
{
    const QPointer<GarageHomeFamilyState> self(this);
    if (!ResponsiveHelper::isWebDesktop(m_view)) {
        bx::startDetached(inquiryPage(self), QStringLiteral("inquiry page"));
        return;
    }
    // The slot empties and the leads reload only after a saved customer; a refused save
    // keeps the form with what was typed.
    auto* form = new CustomerForm({.title = QStringLiteral("Add Customer & Inquiry"),
                                   .onSubmit = [self](QWidget*, std::optional<QString> id) { return inquiryCustomerSubmitted(self, std::move(id)); },
                                   .isEmbedded = true,
                                   .onClose = [self] {
                                       if (self)
                                           self->emptySlot(self->_customerCustomWebForm);
                                   }});
    form->setObjectName(QStringLiteral("homeInquiryForm"));
    QPointer<QWidget> old = _customerCustomWebForm->peek();
    form->hide();
    form->setParent(m_view);
    // Set after the form has its parent, as in putJobsheetForm, so the view already owns the form
    // when the slot's watchers learn of it.
    _customerCustomWebForm->set(form);
    if (old && old != form)
        old->deleteLater();
}

// Takes the state as a parameter rather than from the form's callback: the coroutine keeps its own
// copy, which stays valid if the form and its callback are deleted during the wait. The returned
// value tells the form whether the customer was saved, and a false one leaves the slot untouched.
QCoro::Task<bool> GarageHomeFamilyState::inquiryCustomerSubmitted(QPointer<GarageHomeFamilyState> self, std::optional<QString> id)
{
    const QPointer<GenericCustomerController> c(bx::screenController<GenericCustomerController>());
    const bool saved = co_await bx::ownedBy(c.data(), c->customerAddUpdate(std::move(id), true));
    if (saved)
        co_await inquirySaved(self);
    co_return saved;
}

QCoro::Task<void> GarageHomeFamilyState::inquirySaved(QPointer<GarageHomeFamilyState> self)
{
    if (!self)
        co_return;
    co_await bx::ownedBy(self.data(), self->homeController()->leads.reload());
    // Checked a second time because the home can be closed while the leads reload.
    if (self)
        self->emptySlot(self->_customerCustomWebForm);
}

QCoro::Task<void> GarageHomeFamilyState::inquiryPage(QPointer<GarageHomeFamilyState> self)
{
    const QVariant result = co_await bx::Navigation::toPage(
        [] { return new CustomerForm({.title = QStringLiteral("Add Customer & Inquiry")}); }, QStringLiteral("/customerForm"));
    if (self && result.toBool())
        co_await bx::ownedBy(self.data(), self->homeController()->leads.reload());
}

// The caller sets reload to true for the owner and false for an employee, so after an employee's
// edit this page does not refresh the job list, even when its result is true.
QCoro::Task<void> GarageHomeFamilyState::editPage(QPointer<GarageHomeFamilyState> self, std::function<QWidget*()> page, bool reload)
{
    const QVariant result = co_await bx::Navigation::toPage(std::move(page), QStringLiteral("/jobSheetForm"));
    if (self && reload && result.toBool())
        co_await bx::ownedBy(self.data(), self->homeController()->refreshJobsheetData());
}

QCoro::Task<void> GarageHomeFamilyState::editSubmitted(QPointer<GarageHomeFamilyState> self, bool result, bool logged)
{
    if (result && self)
        co_await bx::ownedBy(self.data(), self->homeController()->refreshJobsheetData());
    // The home may have gone during the reload, and then there is no slot left to empty. A false
    // result comes here without waiting and just closes the form.
    if (!self)
        co_return;
    if (logged)
        AppLogger::d(QStringLiteral("[GarageHome edit webForm] Closing web form -> setting _jobsheetCustomWebForm.value = null"));
    self->emptySlot(self->_jobsheetCustomWebForm);
}
