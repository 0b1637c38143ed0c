#include "app/screens/garage/garage_home/garage_home_family.h"

#include "app/screens/garage/first_screen_garage/job_card_draft.h"
#include "app/screens/garage/garage_home/garage_home_tabs.h"
#include "app/utils/logger_helper.h"
#include "app/utils/navigation/back_button_handler.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QVBoxLayout>

GarageHomeFamilyState::GarageHomeFamilyState(bool employee, QWidget* view) : QObject(view), m_view(view)
{
    _listController = bx::findOrPut<CustomListController>([] { return new CustomListController; });
    _jobsheetController = bx::findOrPut<GenericJobsheetController>([] { return new GenericJobsheetController; }, {}, true);
    Q_UNUSED(employee);
    _vehicleController = bx::findOrPut<GenericVehicleController>([] { return new GenericVehicleController; });
    _jobsheetScrollController = new ScrollController(this);
    _appointmentScrollController = new ScrollController(this);
    _reminderScrollController = new ScrollController(this);
    _salesmenScrollController = new ScrollController(this);
    _inquiryScrollController = new ScrollController(this);
    _orderScrollController = new ScrollController(this);
}

GarageHomeFamilyState::~GarageHomeFamilyState() = default;

void GarageHomeFamilyState::start(GenericHome::Props props)
{
    if (_jobsheetController)
        bx::startDetached(_countryInitializer.initCountry(this, _jobsheetController->mobileCountry), QStringLiteral("job card country"));
    Q_ASSERT(!_backButtonHandler);
    _backButtonHandler = std::make_unique<BackButtonHandler>(bx::BoundField<int>(this, _currentTabNotifier),
                                                             bx::BoundField<int>(this, _tabChangeRequestNotifier), [](int) {}, 0);
    props.tabs = _buildTabConfigurations();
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
    return GarageHomeTabs::build({.scrollControllers = {_jobsheetScrollController, _reminderScrollController, _appointmentScrollController,
                                                        _inquiryScrollController, _salesmenScrollController, _orderScrollController},
                                  .jobsheetForm = _jobsheetCustomWebForm,
                                  .customerForm = _customerCustomWebForm,
                                  .onNewJobCard = newJobCardAction()});
}

ScrollController* GarageHomeFamilyState::scrollController(int tab) const
{
    const std::array<ScrollController*, 6> inTabOrder{_jobsheetScrollController, _reminderScrollController, _appointmentScrollController,
                                                      _inquiryScrollController,  _salesmenScrollController, _orderScrollController};
    return tab >= 0 && tab < 6 ? inTabOrder[std::size_t(tab)] : nullptr;
}

GenericJobsheetController* GarageHomeFamilyState::jobsheetController() const { return _jobsheetController; }

GarageEmpHomeController* GarageHomeFamilyState::homeController() const { return GarageEmpHomeController::findOrCreate(); }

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

void GarageHomeFamilyState::putJobsheetForm(JobSheetForm* form)
{
    QPointer<QWidget> old = _jobsheetCustomWebForm->peek();
    form->hide();
    form->setParent(m_view);
    _jobsheetCustomWebForm->set(form);
    if (old && old != form)
        old->deleteLater();
}

void GarageHomeFamilyState::emptySlot(const HomeFormSlot& slot)
{
    QPointer<QWidget> form = slot->peek();
    slot->set(nullptr);
    if (form) {
        form->hide();
        form->deleteLater();
    }
}

bool GarageHomeFamilyState::closeActiveCustomWebForm()
{
    if (_jobsheetCustomWebForm->peek()) {
        // The card goes to the drafts with what the form shows; the slot empties meanwhile.
        JobCardDraft::start(_jobsheetController, jobsheetFormInSlot());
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
    if (closeActiveCustomWebForm())
        co_return false;
    if (!_backButtonHandler)
        co_return false;
    co_return co_await _backButtonHandler->handleBackButton(m_view);
}

QCoro::Task<void> GarageHomeFamilyState::pushJobSheetPage(std::function<QWidget*()> page)
{
    const QPointer<GarageHomeFamilyState> self(this);
    const QVariant result = co_await bx::Navigation::toPage(std::move(page), QStringLiteral("/jobSheetForm"));
    if (self && result.toBool())
        co_await bx::ownedBy(this, homeController()->refreshJobsheetData());
}

QCoro::Task<void> GarageHomeFamilyState::submitted(bool result, bool logged)
{
    if (result)
        co_await bx::ownedBy(this, homeController()->refreshJobsheetData());
    if (logged)
        AppLogger::d(QStringLiteral("[GarageHome webForm] Closing web form -> setting _jobsheetCustomWebForm.value = null"));
    emptySlot(_jobsheetCustomWebForm);
}
