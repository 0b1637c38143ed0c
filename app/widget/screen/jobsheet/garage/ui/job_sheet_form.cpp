/*
 * Builds the job card page around a controller that holds the card, showing a laundry or a generic
 * body and swapping them when the login type or core business changes. The constructor sets up
 * watchers and the first body; loading form data and resetting a new card wait until after the
 * first frame. A submit gathers photos, passes validation, payment and rights checks, and ends in
 * an add or edit request. Going back, losing the route or pausing the app leads to the draft
 * methods instead. Much of this is asynchronous, so the coroutines work through guarded pointers
 * to the form and controller.
 */
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"

#include "app/widget/common/responsive_helper.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/utils/helper/core_business_flow_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/images/generic_business_image_section.h"
#include "app/widget/screen/employee/ui/employee_form.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/laundry_jobsheet_form.h"
#include "app/widget/screen/jobsheet/cards/product_and_service_selection_card.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

namespace {

// Gives callbacks that must return a task something to return once the form is gone; awaiting it
// ends at once.
QCoro::Task<void> nothingToDo() { co_return; }

QString flagText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

JobSheetForm::JobSheetForm(GenericJobsheetController* controller, CountryInitializer countryInitializerArg, bool showVehicleSection,
                           GenericVehicleController* vehicles, JobSheetFormArgs args, QWidget* parent)
    : QWidget(parent),
      selectedJobSheetId(std::make_shared<bx::Rx<std::optional<QString>>>()),
      m_c(controller),
      m_countryInitializerArg(std::move(countryInitializerArg)),
      m_showVehicleSection(showVehicleSection),
      m_args(std::move(args)),
      imageSectionKey(std::make_shared<ImageSectionKey>())
{
    setObjectName(QStringLiteral("jobSheetForm"));
    m_bodyLayout = new QVBoxLayout(this);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    // Without a controller the form stays an empty widget with no body and no watchers.
    if (!m_c)
        return;

    didRefreshLoginType = false;
    _registerShortcuts();
    if (m_c->isShopUserSync())
        jobsheet_parts::collapseShopCustomerSections(m_c);
    vehicleController = vehicles;
    profileController = bx::screenController<ProfileDetailController>();
    initCoreBusinessHelper(profileController);

    // Covers a login type that arrives late: when it turns out to be a shop or shop employee and
    // no core business is known yet, the business is reloaded from the profile. The flag keeps a
    // second login type change from starting another reload meanwhile.
    loginTypeWatcher = bx::ever(m_c->loginType, [this](QString type) {
        const QString lower = type.toLower();
        if ((lower != Role::kShop && lower != Role::kShopEmployee) || !m_c->coreBusiness.peek().isEmpty()
            || isRefreshingCoreBusiness)
            return;
        isRefreshingCoreBusiness = true;
        // The form comes in as a parameter and not as a capture: parameters are kept in the
        // coroutine frame, while captures would die with this lambda when the handler returns.
        auto run = [](QPointer<JobSheetForm> self) -> QCoro::Task<void> {
            // The flag comes down however the reload ends.
            struct Lower {
                QPointer<JobSheetForm> self;
                ~Lower()
                {
                    // The form may be deleted while the reload is waiting, so the flag is touched
                    // through the guarded pointer.
                    if (self)
                        self->isRefreshingCoreBusiness = false;
                }
            } lower{self};
            co_await self->_refreshCoreBusiness();
            if (self)
                self->update();
        };
        bx::startDetached(run(QPointer(this)), QStringLiteral("job card core business"));
    }, this);

    TextEditingController* category = profileController->coreBusinessController;
    // A changed business text in the profile starts a reload for shop logins. Blank text is
    // ignored, so clearing the field does not throw away the business in use.
    coreBusinessListener = connect(category, &TextEditingController::textChanged, this, [this](const QString& text) {
        if (!m_c || text.trimmed().isEmpty() || !m_c->isShopUserSync())
            return;
        // When the card already has the profile's sub category, or its services are still loading,
        // a reload would repeat work, so it is skipped.
        if (m_c->coreBusinessId.peek() == profileController->businessSubCategoryId() || m_c->customListController->isBusinessServiceLoading.peek())
            return;
        bx::startDetached(m_c->refreshCoreBusinessFromProfile(), QStringLiteral("core business from profile"));
    });
    // Unlike the text listener above, this does not compare ids: a counted profile update reloads
    // even when the sub category stayed the same.
    m_profileUpdates = bx::ever(profileController->profileUpdateCount, [this] {
        if (m_c && m_c->isShopUserSync())
            bx::startDetached(m_c->refreshCoreBusinessFromProfile(), QStringLiteral("core business after profile update"));
    }, this);
    m_lifecycle = connect(&bx::AppLifecycle::instance(), &bx::AppLifecycle::stateChanged, this, &JobSheetForm::didChangeAppLifecycleState);
    bx::startDetached(_initializePermissions(), QStringLiteral("job card rights"));

    // The body follows the business: laundry or generic.
    bx::ever(m_c->coreBusiness, [this] { _rebuildBody(); }, this);
    // The login type matters as well as the business, because _isLaundryBody asks for a shop login
    // and a laundry flow together.
    bx::ever(m_c->loginType, [this] { _rebuildBody(); }, this);
    // The first body is built here directly, so there is one in the layout before the start-up
    // step touches images or fields.
    _rebuildBody();

    bx::afterFrame(this, [self = QPointer(this)] {
        if (self)
            self->_startUpAfterFirstFrame();
    });
}

// Detaches the watchers first, then frees a photo section that _rebuildBody left without a parent.
// A section that still has a parent is deleted by that parent, so deleting it here is limited to
// the parentless case.
JobSheetForm::~JobSheetForm()
{
    dispose();
    // A section taken out for a body without images belongs to no widget.
    if (GenericBusinessImageSection* section = imageSectionKey ? imageSectionKey->section.data() : nullptr; section && !section->parent())
        delete section;
}

// Can be called ahead of the destructor, which calls it again; m_disposed makes the second call do
// nothing. The flag also stops didChangeAppLifecycleState from saving a draft for a form that is
// shutting down.
void JobSheetForm::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    WebShortcutHelper::instance().unregister(this);
    if (coreBusinessListener && profileController)
        disconnect(coreBusinessListener);
    m_profileUpdates.dispose();
    loginTypeWatcher.dispose();
    disconnect(m_lifecycle);
}

// Takes new arguments for a form that stays in place. A running generic body is told the new job
// sheet id directly; values such as onSubmit, onCancel and vehicleId are read from m_args when
// they are needed.
void JobSheetForm::setArgs(JobSheetFormArgs args)
{
    m_args = std::move(args);
    _registerShortcuts();
    if (m_genericFormKey)
        m_genericFormKey->setJobSheetId(m_args.jobSheetId);
}

bool JobSheetForm::_isShop() const { return m_c && m_c->isShopUserSync(); }

bool JobSheetForm::_isLaundryBody() const
{
    return m_c && m_c->isShopUserSync() && CoreBusinessFlowHelper::isLaundryFlow(m_c->coreBusiness.peek());
}

// Swaps the body when the wanted kind differs from the one in place. The old form goes, the new
// one gets the same controller and the shared selectedJobSheetId, and the key of the other kind is
// cleared, so later code can tell by the keys which body is up.
void JobSheetForm::_rebuildBody()
{
    const bool laundry = _isLaundryBody();
    // A change that leads to the same kind of body keeps the existing form. For example, moving
    // from one non-laundry business to another gives false both times and returns here.
    if (m_bodyIsLaundry == laundry)
        return;
    m_bodyIsLaundry = laundry;
    if (m_genericFormKey) {
        // The photos outlive this form: the section is taken out before the form goes.
        if (GenericBusinessImageSection* section = imageSectionKey->section.data(); section && m_genericFormKey->isAncestorOf(section)) {
            section->hide();
            section->setParent(nullptr);
        }
        // deleteLater puts the deletion off to the event loop, so a handler of the old form that
        // is still on the call stack can finish.
        m_genericFormKey->deleteLater();
    }
    if (m_laundryFormKey)
        m_laundryFormKey->deleteLater();
    // The bodies keep these callbacks and may run them late, so they hold a guarded pointer: a
    // submit or add then becomes an empty task, and the submit gate answers denied once this form
    // is gone.
    const QPointer<JobSheetForm> self(this);
    auto submit = [self] { return self ? self->_handleJobCardSubmit() : nothingToDo(); };
    auto addEmployee = [self] { return self ? self->onAddEmployee() : nothingToDo(); };
    if (laundry) {
        auto* form = new LaundryJobsheetForm({.title = QStringLiteral("Laundry Job Card"),
                                              .controller = m_c,
                                              .vehicleId = m_args.vehicleId,
                                              .observedJobSheetId = selectedJobSheetId,
                                              .jobSheetId = m_args.jobSheetId,
                                              .onFetchJobSheetDetail = m_args.onFetchJobSheetDetail,
                                              .employeeList = _getEmployeeList(),
                                              .onAddEmployee = addEmployee,
                                              .onSubmit = submit,
                                              .isSubmitDenied = [self] { return !self || self->isSubmitBlocked(); },
                                              .isNestedInTabBar = m_args.isNestedInTabBar,
                                              .hideScaffold = m_args.hideScaffold},
                                             this);
        m_laundryFormKey = form;
        // With this key empty the image getters answer empty and a submit carries no photos, as
        // the laundry body has no photo section here.
        m_genericFormKey = nullptr;
        m_bodyLayout->addWidget(form);
        return;
    }
    auto* form = new GenericJobsheetForm({.title = QStringLiteral("Job Card"),
                                          .controller = m_c,
                                          .vehicleId = m_args.vehicleId,
                                          .showVehicleSection = m_showVehicleSection,
                                          .observedJobSheetId = selectedJobSheetId,
                                          .jobSheetId = m_args.jobSheetId,
                                          .onFetchJobSheetDetail = m_args.onFetchJobSheetDetail,
                                          .employeeList = _getEmployeeList(),
                                          .onAddEmployee = addEmployee,
                                          .onBack =
                                              [self] {
                                                  if (self)
                                                      self->_leaveWithDraft();
                                              },
                                          .onSubmit = submit,
                                          .isSubmitDenied = [self] { return !self || self->isSubmitBlocked(); },
                                          .onSubmitDenied =
                                              [self] {
                                                  if (self)
                                                      self->onSubmitBlocked();
                                              },
                                          .vehicleSelectionView = _buildVehicleSelectionWidget(),
                                          .vehicleListView = _buildVehicleListWidget(),
                                          .customerSelectionView = _buildCustomerSelectionWidget(),
                                          .productServiceCard = new ProductAndServiceSelectionCard(m_c),
                                          .leadingView = new QWidget,
                                          .imageSectionKey = imageSectionKey,
                                          .isNestedInTabBar = m_args.isNestedInTabBar,
                                          .hideScaffold = m_args.hideScaffold},
                                         this);
    m_genericFormKey = form;
    m_laundryFormKey = nullptr;
    jobsheet_parts::followBodySize(form);
    m_bodyLayout->addWidget(form);
}

// ---- life cycle ----

void JobSheetForm::_registerShortcuts()
{
    auto& shortcuts = WebShortcutHelper::instance();
    const WebShortcutConfig base = shortcuts.activeConfig().value_or(WebShortcutHelper::defaultConfig());
    const QPointer<JobSheetForm> self(this);
    // The back shortcut leaves as the header's back does, asking about the card first.
    std::function<void()> back = [self] {
        if (self)
            self->_leaveWithDraft();
    };
    shortcuts.registerConfig(this, base.copyWith({.onAdd =
                                                      [self] {
                                                          if (self)
                                                              self->_handleAddVehicleShortcut();
                                                      },
                                                  .onBack = back,
                                                  .isFormPage = true}));
}

// Start-up steps whose order matters: the reset runs before the preselected vehicle and the
// default follow-up time are filled in. The login type is refreshed last, and the steps above use
// the type known at this moment.
void JobSheetForm::_startUpAfterFirstFrame()
{
    if (!m_c)
        return;
    const bool shop = _isShop();
    if (shop && m_c->coreBusiness.peek().isEmpty())
        bx::startDetached(m_c->refreshCoreBusinessFromProfile(), QStringLiteral("core business at start"));
    m_c->loadFormData();
    // A QCoro task starts running when it is called, so the fields are already reset when this
    // line is done; for a shop just the reload of the core business is left waiting.
    bx::startDetached(_resetFormOnInit(), QStringLiteral("job card reset"));
    // For logins other than a shop the reset contains no wait and has already cleared the chosen
    // vehicle. Picking the preselected one before it would lose that choice.
    if (!shop)
        _handlePreSelectedVehicle();
    _ensureDefaultFollowUpNow();
    _registerVehicleWatchers();
    m_c->triggerOpeningValidation(shop);
    auto refresh = [](QPointer<JobSheetForm> self, QPointer<GenericJobsheetController> c) -> QCoro::Task<void> {
        co_await c->refreshLoginType();
        if (self)
            self->update();
    };
    bx::startDetached(refresh(QPointer(this), QPointer(m_c)), QStringLiteral("job card login type"));
}

// Fills in the current time when either the follow-up value or its text is missing, so the two are
// set together. A follow-up that has both is left as it is.
void JobSheetForm::_ensureDefaultFollowUpNow()
{
    if (!m_c->followUpDateTime.peek() || m_c->followUpDateTimeText.peek().isEmpty())
        m_c->setFollowUpDateTime(QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()));
}

QCoro::Task<void> JobSheetForm::_resetFormOnInit()
{
    // A card being edited or already selected must keep its data. With no id set, value_or gives
    // an empty string, which counts as a new card and goes on to the reset.
    if (m_c->isEditMode.peek() || !selectedJobSheetId->peek().value_or(QString()).isEmpty())
        co_return;
    m_c->resetAllFormFields();
    _clearImages();
    // Shop cards leave here after reloading their business; the vehicle and job lists below are
    // cleared for the other logins.
    if (_isShop()) {
        co_await _refreshCoreBusiness();
        co_return;
    }
    chosenVehicle.set(std::nullopt);
    m_c->vehicleList.set({});
    m_c->selectedVehicle().set(std::nullopt);
    m_c->jobListDetail().set({});
    m_c->jobList.set({});
}

// Finds out whether the login is a garage or shop employee and, if so, fetches the controller with
// the rights. Until the last line has run, isSubmitBlocked refuses a submit and onSubmitBlocked
// stays silent.
QCoro::Task<void> JobSheetForm::_initializePermissions()
{
    const QPointer<JobSheetForm> self(this);
    const std::optional<QString> type = co_await LoginTypeHelper::getLoginType();
    if (!self)
        co_return;
    const QString lower = type.value_or(QString()).toLower();
    if (lower == Role::kGarageEmployee || lower == Role::kShopEmployee) {
        isEmployee = true;
        permissionController = bx::screenController<EmployeePermissionController>();
    }
    m_permissionsKnown = true;
}

void JobSheetForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Connecting to the navigator happens at the first show alone; doing it at a later show again
    // would handle a single route change twice.
    if (!m_firstShown) {
        m_firstShown = true;
        _watchNavigation();
    }
    _didChangeDependencies();
}

// Follows route changes for as long as the form exists. Without a navigator around the form
// nothing is watched, and the draft on a lost route does not happen.
void JobSheetForm::_watchNavigation()
{
    bx::Navigator* navigator = bx::Navigator::of(this);
    if (!navigator)
        return;
    connect(navigator, &bx::Navigator::routeChanged, this, [this, navigator = QPointer(navigator)] {
        if (!navigator)
            return;
        // The page's route left the stack: keep the card as a draft.
        if (navigator->settingsOf(this).name.isEmpty() && !m_leftRoute) {
            // Raised before saving so that further route changes do not start a second draft.
            // _leave raises the same flag, since by then the user has already answered.
            m_leftRoute = true;
            _triggerSilentAutoSave(true, true);
            return;
        }
        _didChangeDependencies();
    });
}

// Runs at each show and at route changes while the form's route is still there, so its one-time
// steps are guarded by flags. Past the login type refresh, the work is for shop logins alone.
void JobSheetForm::_didChangeDependencies()
{
    if (!m_c)
        return;
    if (!didRefreshLoginType) {
        didRefreshLoginType = true;
        auto refresh = [](QPointer<JobSheetForm> self, QPointer<GenericJobsheetController> c) -> QCoro::Task<void> {
            co_await c->refreshLoginType();
            if (self)
                self->update();
        };
        bx::startDetached(refresh(QPointer(this), QPointer(m_c)), QStringLiteral("job card login type"));
    }
    if (!_isShop())
        return;
    const QPointer<JobSheetForm> self(this);
    checkRouteAndRefresh(this, m_c->isEditMode.peek(), [self] {
        if (self)
            bx::startDetached(self->_refreshCoreBusiness(), QStringLiteral("core business on return"));
    });
    // Tried again on later shows and route changes while a new card has no core business. Once the
    // business is filled in, or the card is in edit mode, this is passed over.
    if (m_c->coreBusiness.peek().isEmpty() && !m_c->isEditMode.peek()) {
        bx::afterFrame(this, [self] {
            if (self && self->coreBusinessHelper())
                bx::startDetached(self->_refreshCoreBusiness(), QStringLiteral("core business while empty"));
        });
    }
    // Set before the deferred call, so a second show before that frame does not set up the country
    // twice.
    if (!countryInitialized) {
        countryInitialized = true;
        bx::afterFrame(this, [self] {
            if (self && self->m_c)
                bx::startDetached(self->countryInitializer.initCountry(self->m_c, self->m_c->mobileCountry), QStringLiteral("job card country"));
        });
    }
}

// Reloads the business into the controller's fields. A change of coreBusiness then reaches the
// watcher from the constructor, which may swap the body. The id callback does nothing here.
QCoro::Task<void> JobSheetForm::_refreshCoreBusiness()
{
    if (!_isShop() || !coreBusinessHelper())
        co_return;
    const QPointer<GenericJobsheetController> c = m_c;
    co_await coreBusinessHelper()->reloadCoreBusinessFromProfile(*c->coreBusinessController, c->coreBusiness,
                                                                  [](qint64) -> QCoro::Task<void> { co_return; }, c->coreBusinessId);
}

// Pausing saves a draft without a question and resuming refreshes the login type. Both are ignored
// while a photo is being taken, because the camera can send the app to the background without the
// user leaving the card.
void JobSheetForm::didChangeAppLifecycleState(bx::AppLifecycleState state)
{
    if (m_disposed || !m_c || m_c->isTakingPhoto.peek())
        return;
    if (state == bx::AppLifecycleState::Paused) {
        if (_isLiveCardOnServer()) {
            AppLogger::d(QStringLiteral("[JobSheetForm] Paused on a saved card that is no draft: nothing saved, the edits stay in the form"));
            return;
        }
        // Neither asks nor forces: a paused app is out of sight, so nobody could answer a
        // question.
        _triggerSilentAutoSave(false, false);
    } else if (state == bx::AppLifecycleState::Resumed) {
        auto refresh = [](QPointer<JobSheetForm> self, QPointer<GenericJobsheetController> c) -> QCoro::Task<void> {
            co_await c->refreshLoginType();
            if (self && self->isVisible())
                self->update();
        };
        bx::startDetached(refresh(QPointer(this), QPointer(m_c)), QStringLiteral("job card resume"));
    }
}

// Tells a real saved card from a new one or a draft, so that a pause does not turn a saved card
// into a draft. Drafts are known by their tag or by the id this form noted when it created them.
bool JobSheetForm::_isLiveCardOnServer() const
{
    if (!m_c || !m_c->isEditMode.peek())
        return false;
    // Spaces and case in the tag do not matter: " Draft " becomes "draft" and the answer is false.
    const QList<JobCardRecord>& details = m_c->jobListDetail().peek();
    if (!details.isEmpty() && details.first().draftTag.value_or(QString()).trimmed().toLower() == QLatin1String("draft"))
        return false;
    // The selected id comes first; the first detail record fills in when that is empty.
    QString id = m_c->selectedJobsheetId().peek().value_or(QString());
    if (id.isEmpty() && !details.isEmpty() && details.first().id)
        id = QString::number(*details.first().id);
    // If this form created draft 42 and the card's id is 42, the comparison holds and the answer
    // is false, so later pauses go on saving it. With another id, or none noted, the card counts
    // as live.
    return !(m_draftCreatedId && *m_draftCreatedId == id);
}

// ---- permissions ----

bool JobSheetForm::isSubmitBlocked() const
{
    // Rights fail closed until the login type is known.
    if (!m_permissionsKnown)
        return true;
    // Logins that are not employees are not limited by rights, so they have no permission
    // controller to ask.
    if (!isEmployee || !permissionController)
        return false;
    // The right asked for follows the mode, so an employee may be allowed to add cards and still
    // be refused when editing one.
    return !permissionController->permission(m_c->isEditMode.peek() ? QStringLiteral("EDIT JOB CARD") : QStringLiteral("ADD JOB CARD"));
}

// The generic body calls this after a refused press. The answer of the check is dropped because
// the refusal is already decided; while the login type is unknown, nothing happens.
void JobSheetForm::onSubmitBlocked()
{
    if (!m_permissionsKnown || !isEmployee || !permissionController)
        return;
    if (m_c->isEditMode.peek())
        permissionController->checkEditJobCardPermission(this);
    else
        permissionController->checkAddJobCardPermission(this);
}

QCoro::Task<void> JobSheetForm::onAddEmployee()
{
    const QPointer<JobSheetForm> self(this);
    const QVariant result = co_await AppNavigation::toFromDashboard([] { return new EmployeeForm; }, QStringLiteral("/employeelist"));
    // Closing the employee page without a result gives an empty QVariant, which converts to false,
    // so the list is fetched again just for a positive answer.
    if (!self || !result.toBool())
        co_return;
    co_await self->m_c->customListController->fetchEmployeeList({.listType = QStringLiteral("jobcard_list"), .reset = true});
}

// ---- images ----

QString JobSheetForm::getImageStatuses() const { return m_genericFormKey ? m_genericFormKey->getImageStatuses() : QString(); }
// The getters depend on the generic form: under the laundry body they give empty values instead of
// failing.
QStringList JobSheetForm::getImageFiles() const { return m_genericFormKey ? m_genericFormKey->getImageFiles() : QStringList(); }
std::vector<MultipartFile> JobSheetForm::getWebImageFiles() const
{
    return m_genericFormKey ? m_genericFormKey->getWebImageFiles() : std::vector<MultipartFile>();
}

void JobSheetForm::_clearImages()
{
    if (m_genericFormKey)
        m_genericFormKey->clearImages();
}

// Binds the bodies to the employee list of the registered list controller, so they can follow its
// changes. If none is registered, they get a fixed empty list.
bx::Bound<QList<EmployeeListData>> JobSheetForm::_getEmployeeList() const
{
    if (auto* lists = bx::findOrNull<CustomListController>())
        return {lists, lists->employeeList};
    return bx::Bound<QList<EmployeeListData>>::constant({});
}

// ---- submit ----

bool JobSheetForm::_validateChildForm() const
{
    if (_isLaundryBody())
        return m_laundryFormKey ? m_laundryFormKey->validateFormState() : true;
    // With no form in place this step passes, and the controller's own field checks in
    // _submitSteps still have to succeed.
    return m_genericFormKey ? m_genericFormKey->validateFormState() : true;
}

QCoro::Task<void> JobSheetForm::_handleJobCardSubmit()
{
    // One press, one request: a press while a submit runs does nothing.
    auto press = m_submitting.tryStart();
    if (!press)
        co_return;
    // Awaiting here keeps press alive in this coroutine's frame until the whole save has ended.
    co_await _submitSteps();
}

// Takes a submit from photos to request. The checks up to the rights run without waiting, and the
// first one that fails ends the submit before a flag is raised or a request goes out.
QCoro::Task<void> JobSheetForm::_submitSteps()
{
    const QPointer<JobSheetForm> self(this);
    const QPointer<GenericJobsheetController> c = m_c;
    // 1. The new photos and their labels.
    QStringList files, labels;
    // Under the laundry body there is no generic form, so files and labels stay empty. Otherwise
    // both lists grow together, which keeps a label at the same index as its file.
    if (GenericBusinessImageSection* section = m_genericFormKey ? imageSectionKey->section.data() : nullptr) {
        const auto fixed = section->getFixedImagesList();
        for (int i = 0; i < fixed.size(); ++i) {
            // Slots without a local file are skipped: they are empty or hold a photo that is not
            // new on this device.
            if (!fixed[i] || !fixed[i]->hasLocalFile())
                continue;
            files << *fixed[i]->file;
            const QString status = fixed[i]->label.trimmed();
            // The number follows the slot, not the count of files: an unlabelled photo in the
            // second slot becomes "Jobcard 2" even if the first slot is empty.
            labels << (status.isEmpty() ? QStringLiteral("Jobcard %1").arg(i + 1) : status);
        }
        const auto others = section->getOtherImagesList();
        for (int j = 0; j < others.size(); ++j) {
            if (!others[j].hasLocalFile())
                continue;
            files << *others[j].file;
            const QString status = others[j].label.trimmed();
            // Numbering goes on after the fixed slots, filled or not. With 4 fixed slots, the
            // first other photo has j = 0 and gets 0 + 4 + 1, so "Jobcard 5".
            labels << (status.isEmpty() ? QStringLiteral("Jobcard %1").arg(j + int(fixed.size()) + 1) : status);
        }
    }
    const QString imageStatuses = labels.join(QLatin1Char(','));
    // 2.
    AppLogger::d(QStringLiteral("[JobSheetForm Submit] _handleJobCardSubmit triggered. JobSheetId: ") + m_args.jobSheetId.value_or(QString())
                 + QStringLiteral(", status: ") + c->jobStatus.peek() + QStringLiteral(", callbackSelected: ") + flagText(c->reopenDeliveredOnSave.peek())
                 + QStringLiteral(", paymentReceiveOrPending: ") + c->paymentReceiveOrPending().peek());
    // 3, 4.
    if (!_validateChildForm())
        co_return;
    const bool shop = c->isShopUserSync();
    // Shop logins have their own field check, which is passed true outside the garage flow and
    // false inside it.
    if (!(shop ? c->validateFieldsShop(!c->isCoreBusinessGarageFlow()) : c->validateFields()))
        co_return;

    // 5. Payments against the due: the engine's rules, the first that fails is shown.
    const bool edited = c->isEditMode.peek();
    // Captures by reference and uses this form as the parent, so it may be called just before the
    // first wait, as is done here.
    const auto fail = [&](const QString& message) { ModernToast::showError(message, this); };
    if (const QStringList problems = c->paymentProblems(); !problems.isEmpty()) {
        fail(problems.first());
        co_return;
    }

    // 7. Rights.
    if (isEmployee && permissionController) {
        // The rights are asked at the submit itself too, besides the isSubmitDenied gate of the
        // bodies.
        const bool allowed = edited ? permissionController->checkEditJobCardPermission(this) : permissionController->checkAddJobCardPermission(this);
        if (!allowed)
            co_return;
    }

    // 8. The id, the vehicle, then the save.
    const bool garageFlowShop = shop && c->isCoreBusinessGarageFlow();
    // Gives the id of the controller's vehicle as text, for example 17 as "17", and nothing when
    // no vehicle is selected or it has no id yet.
    const auto selectedVehicleId = [&]() -> std::optional<QString> {
        const auto& v = c->selectedVehicle().peek();
        return v && v->id ? std::optional<QString>(QString::number(*v->id)) : std::nullopt;
    };
    bool result = false;
    // A form in the desktop home's slot closes once its card is saved: it goes out of sight
    // before the list reloads instead of showing its emptied fields meanwhile.
    const auto leaveSlot = [self, slotForm = bool(m_args.onSubmit)] {
        // The form pointer and the slot flag are copied into the callback, so it can run during
        // the save without reading a form that may be gone. Pages without onSubmit, or outside the
        // web desktop layout, get no signal.
        if (self && slotForm && ResponsiveHelper::isWebDesktop(self))
            emit self->savedInSlot();
    };
    // The delivery and closing moves are raised only for a save that goes out, and come down
    // when it fails, so a stopped or failed submit never moves the card later.
    const auto raiseFlags = [&] {
        // At most one of the two flags is raised, since the first needs a login other than a shop
        // and the second needs a shop.
        if (!shop && c->isReadyStatus())
            c->markDeliveredOnSave.set(true);
        if (shop && c->isReadyForDeliveryStatusShop())
            c->closeJobOnSave.set(true);
    };
    if (edited) {
        // Looks for the id in the selected card, then in the arguments, then in the controller,
        // and takes the first that is not empty. With nothing selected and "88" in the arguments,
        // card 88 is edited.
        QString id = selectedJobSheetId->peek().value_or(QString());
        if (id.isEmpty())
            id = m_args.jobSheetId.value_or(QString());
        if (id.isEmpty())
            id = c->selectedJobsheetId().peek().value_or(QString());
        if (id.isEmpty()) {
            fail(QStringLiteral("Job Sheet ID is missing. Cannot update job sheet."));
            co_return;
        }
        // A shop in the garage flow sends the vehicle selected in the controller. Others send the
        // one from the arguments, where a missing one becomes an empty string; the add branch
        // passes it on as no value.
        const std::optional<QString> vehicleId = garageFlowShop ? selectedVehicleId() : std::optional<QString>(m_args.vehicleId.value_or(QString()));
        raiseFlags();
        result = co_await c->editJobSheet(files, imageStatuses, id, vehicleId, {}, {.context = this, .onSaved = leaveSlot});
    } else {
        c->writeAdvanceAsShortestText();
        std::optional<QString> vehicleId;
        // For a new card outside the shop garage flow, the vehicle chosen in this form wins over
        // the one from the arguments.
        if (garageFlowShop) {
            vehicleId = selectedVehicleId();
        } else if (const auto& chosen = chosenVehicle.peek(); chosen && chosen->id) {
            vehicleId = QString::number(*chosen->id);
        } else {
            vehicleId = m_args.vehicleId;
        }
        raiseFlags();
        result = co_await c->addJobSheet(files, imageStatuses, vehicleId, {}, {.context = this, .onSaved = leaveSlot});
    }
    // Comes before the check on the form, so the flags are lowered after a failed save even when
    // the form was closed during it. The controller is checked because it can go away during the
    // wait too.
    if (!result && c) {
        c->markDeliveredOnSave.set(false);
        c->closeJobOnSave.set(false);
    }
    // The code below reads m_args, which needs the form to be alive.
    if (!self)
        co_return;
    AppLogger::d(QStringLiteral("[JobSheetForm Submit] API submission completed. Success result: ") + flagText(result)
                 + QStringLiteral(", onSubmit is null: ") + flagText(!m_args.onSubmit));
    // The host hears about a successful save alone; after a failed one the form stays open with no
    // callback.
    if (result && m_args.onSubmit) {
        AppLogger::d(QStringLiteral("[JobSheetForm Submit] Triggering onSubmit callback"));
        m_args.onSubmit(this, true);
    }
}

// ---- drafts ----

DraftSaveOptions JobSheetForm::_draftOptions(bool askConfirmation) const
{
    // Collects the photos at the time of the call, so a draft save that outlives the form still
    // has them. Web files are set just when there are some.
    DraftSaveOptions options{.askConfirmation = askConfirmation, .imageFiles = getImageFiles(), .imageStatuses = getImageStatuses()};
    if (std::vector<MultipartFile> web = getWebImageFiles(); !web.empty())
        options.webImageFiles = std::move(web);
    return options;
}

void JobSheetForm::_leaveWithDraft()
{
    // A second back press while the draft question is still open is ignored, so the user is not
    // asked twice.
    if (m_leaving)
        return;
    // Logins that are neither garage nor shop have no drafts here and leave at once.
    if (!m_c || !(m_c->isGarageUserSync() || m_c->isShopUserSync())) {
        _leave();
        return;
    }
    m_leaving = true;
    bx::startDetached(_leaveAfterDraftAnswer(QPointer(this), QPointer(m_c), _draftOptions(true)), QStringLiteral("job card back"));
}

// Waits for the user's answer and then leaves or stays. The outcome starts as Skipped, so if the
// controller is already gone the form still leaves, without a save.
QCoro::Task<void> JobSheetForm::_leaveAfterDraftAnswer(QPointer<JobSheetForm> self, QPointer<GenericJobsheetController> c, DraftSaveOptions options)
{
    DraftOutcome outcome = DraftOutcome::Skipped;
    // Read before the save, because saving a new card can switch the controller to edit mode;
    // comparing before and after shows that this save created the card.
    const bool wasNew = c && !c->isEditMode.peek();
    if (c)
        outcome = co_await c->saveAsDraftWithOutcome(true, std::move(options));
    if (!self)
        co_return;
    // Lowered before the outcome is looked at, so back works again when the form stays open.
    self->m_leaving = false;
    // Remembers the new draft's id, so _isLiveCardOnServer does not take it for a finished card at
    // a later pause.
    if (outcome == DraftOutcome::Saved && c && wasNew && c->isEditMode.peek())
        self->m_draftCreatedId = c->selectedJobsheetId().peek();
    // Closed without an answer, or a save that failed: the form stays with what it shows.
    if (outcome == DraftOutcome::Dismissed || outcome == DraftOutcome::SaveFailed)
        co_return;
    self->_leave();
}

void JobSheetForm::_leave()
{
    // A host that gave onCancel closes the form its own way, and the route is left alone.
    if (m_args.onCancel) {
        m_args.onCancel();
        return;
    }
    // The page of its own: the card was answered for already, so leaving its route asks nothing more.
    m_leftRoute = true;
    AppNavigation::back();
}

// Saves a draft in the background for a pause or a lost route. It is limited to garage and shop
// logins, and the caller chooses whether a question may be asked and whether the save is forced.
void JobSheetForm::_triggerSilentAutoSave(bool askConfirmation, bool force)
{
    if (!m_c || bx::isGone(m_c) || !(m_c->isGarageUserSync() || m_c->isShopUserSync()))
        return;
    // Built before the coroutine starts, while the form and its photos are certainly there.
    DraftSaveOptions options = _draftOptions(askConfirmation);
    auto save = [](QPointer<JobSheetForm> self, QPointer<GenericJobsheetController> c, bool force, DraftSaveOptions options) -> QCoro::Task<void> {
        // Needs to be read before the wait, since the save itself may move the card into edit
        // mode.
        const bool wasNew = !c->isEditMode.peek();
        co_await c->saveAsDraft(force, std::move(options));
        // A card this page created as a draft stays a draft for later pauses.
        if (self && c && wasNew && c->isEditMode.peek())
            self->m_draftCreatedId = c->selectedJobsheetId().peek();
    };
    // The save runs detached and does not depend on the form: if the page closes meanwhile, just
    // the noting of the draft id is skipped.
    bx::startDetached(save(QPointer(this), QPointer(m_c), force, std::move(options)), QStringLiteral("job card draft"));
}
