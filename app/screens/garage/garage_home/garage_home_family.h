#pragma once
// What the garage owner's and employee's homes share: a thin state around the tabbed home
// that finds or registers the controllers its tabs use, builds the six tab records, owns the
// two desktop form slots (the job card form, shown by the Job Card and Reminder tabs, and the
// customer and inquiry form of the Inquiry tab) and lets the first screens steer the home.
//
// A form put into a slot belongs to the home: it lives as the home's child while the slot
// holds it (the tabbed home shows it in the tab area) and is deleted when the slot empties.

#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/core/country/country_code_helper.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class BackButtonHandler;
class CustomListController;
class EmployeePermissionController;
class GarageEmpHomeController;
class GenericJobsheetController;
class GenericVehicleController;
class JobSheetForm;
class ScrollController;

class GarageHomeFamilyState : public QObject {
    Q_OBJECT
public:
    ~GarageHomeFamilyState() override;

    // The tabbed home this state built, when it is there.
    GenericHome* genericHome() const { return _homeKey.data(); }
    QWidget* view() const { return m_view; }

    // The tabbed home's tab `index` (ignored outside its tabs), with its overview when asked.
    void changeSubTab(int index, bool showOverview);
    void scrollToTop();
    QCoro::Task<void> refresh();
    // Opens an empty job card form, for the vehicle with that id when one is given.
    virtual void openNewJobCardForm(std::optional<QString> vehicleId = std::nullopt) = 0;
    // The job card opened for editing: in the slot on wide windows (it empties on cancel, or
    // after the job cards reloaded on a saved card), as a page on narrow ones. The employee
    // needs the edit right.
    void openJobCardForEdit(const GarageShopCustomerEmployeeReminderJobCardListData& job, bool logged);
    // True when it closed a form; a job card form leaves through the forced draft save,
    // unless the caller asked about the card already.
    bool closeActiveCustomWebForm(bool saveDraft = true);
    bool isWebFormOpen() const { return _jobsheetCustomWebForm->peek() != nullptr; }
    // The back key on the home: a form in a slot closes first (false); otherwise the home's
    // back handler answers (true when the user confirmed leaving the application).
    QCoro::Task<bool> handleBack();

    // The registered business home controller, registered permanently when there is none.
    GarageEmpHomeController* homeController() const;
    GenericJobsheetController* jobsheetController() const;
    JobSheetForm* jobsheetFormInSlot() const;
    HomeFormSlot jobsheetSlot() const { return _jobsheetCustomWebForm; }
    HomeFormSlot customerSlot() const { return _customerCustomWebForm; }
    ScrollController* scrollController(int tab) const;

    bx::Rx<int> _currentTabNotifier{0};
    bx::Rx<int> _tabChangeRequestNotifier{0};

protected:
    GarageHomeFamilyState(bool employee, QWidget* view);
    // The last steps of initState, once the derived state is complete: the back handler and
    // the tabbed home with `props` (tabs and notifiers are filled in here).
    void start(GenericHome::Props props);

    QList<HomeTabPtr> _buildTabConfigurations();
    // A home of another role trims or renames the six tabs before the tabbed home gets them.
    virtual void adjustTabs(QList<HomeTabPtr>&) {}
    // A shop's job cards name the product or the garments instead of the vehicle.
    virtual bool showsShopCards() const { return false; }
    virtual std::function<void()> newJobCardAction() = 0;
    // Puts a form into the job card slot; the slot's last form goes.
    void putJobsheetForm(JobSheetForm* form);
    void emptySlot(const HomeFormSlot& slot);
    // The narrow window's form page; the list reloads when it returns true.
    QCoro::Task<void> pushJobSheetPage(std::function<QWidget*()> page);
    // A slot form's submit: with true the job cards reload before the slot empties.
    QCoro::Task<void> submitted(bool result, bool logged);
    static QCoro::Task<void> inquirySaved(QPointer<GarageHomeFamilyState> self);
    // The embedded customer form's save; the leads reload after a saved customer.
    static QCoro::Task<bool> inquiryCustomerSubmitted(QPointer<GarageHomeFamilyState> self, std::optional<QString> id);
    static QCoro::Task<void> inquiryPage(QPointer<GarageHomeFamilyState> self);
    static QCoro::Task<void> editPage(QPointer<GarageHomeFamilyState> self, std::function<QWidget*()> page, bool reload);
    static QCoro::Task<void> editSubmitted(QPointer<GarageHomeFamilyState> self, bool result, bool logged);
    // The Job Card tile's work report: the owner's report page, the employee shell's report tab.
    void openWorkReport();
    // The inquiry form: the customer and inquiry form in the slot on wide windows, a page on
    // narrow ones; the leads reload once the customer was saved.
    virtual void openInquiryForm();
    virtual std::optional<QString> coreBusiness() const { return std::nullopt; }
    // The employee's rights; none in the owner's home.
    virtual EmployeePermissionController* rights() const { return nullptr; }
    bool isEmployeeHome() const { return m_employee; }

    QWidget* m_view;
    bool m_employee;
    QPointer<GenericHome> _homeKey;
    QPointer<CustomListController> _listController;
    QPointer<GenericJobsheetController> _jobsheetController;
    QPointer<GenericVehicleController> _vehicleController;
    CountryInitializer _countryInitializer;
    // Job Card, Appointment, Reminder, Salesmen Access, Inquiry, Order.
    ScrollController* _jobsheetScrollController = nullptr;
    ScrollController* _appointmentScrollController = nullptr;
    ScrollController* _reminderScrollController = nullptr;
    ScrollController* _salesmenScrollController = nullptr;
    ScrollController* _inquiryScrollController = nullptr;
    ScrollController* _orderScrollController = nullptr;
    HomeFormSlot _customerCustomWebForm = std::make_shared<bx::Rx<QPointer<QWidget>>>();
    HomeFormSlot _jobsheetCustomWebForm = std::make_shared<bx::Rx<QPointer<QWidget>>>();
    // A saved card's form, out of the slot while the save finishes; deleted with the slot's next emptying.
    QPointer<QWidget> m_savedForm;
    std::unique_ptr<BackButtonHandler> _backButtonHandler;
};
