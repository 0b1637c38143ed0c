#pragma once
// The job card page of the business logins: it picks the laundry or the generic form body,
// starts the job sheet engine, keeps a shop's business category current, holds employees to
// their rights, chooses the customer and the vehicle, submits the card with its payment
// checks and keeps an unfinished card as a draft when it is left. Every card value lives in
// the engine; the page keeps only the vehicle it chose and the id of the card it works on.
//
//   auto* page = new JobSheetForm(engine, CountryInitializer(), true, vehicles,
//                                 {.jobSheetId = id, .onFetchJobSheetDetail = load, .hideScaffold = true});

#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/utils/helper/core_business_refresh_helper.h"
#include "app/core/country/country_code_helper.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"
#include "app/widget/screen/jobsheet/garage/generic/laundry_jobsheet_form.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class EmployeePermissionController;
class GenericJobsheetController;
class GenericVehicleController;
class ProfileDetailController;
struct DraftSaveOptions;
class QVBoxLayout;

struct JobSheetFormArgs {
    std::optional<QString> jobSheetId{};
    std::optional<QString> vehicleId{};
    std::function<void(QWidget* context, bool result)> onSubmit{};
    std::function<void()> onCancel{};
    std::function<QCoro::Task<void>(QString)> onFetchJobSheetDetail{};
    bool hideScaffold = false;
    bool isNestedInTabBar = false;
};

// What the vehicle form is opened with.
struct AddVehicleArgs {
    std::optional<QString> preFilledVehicleNumber{};
    std::optional<QString> preFilledCustomerPhone{};
    std::optional<QString> preFilledCustomerName{};
    std::optional<QString> preFilledCustomerEmail{};
    std::optional<QString> preFilledCountryCode{};
    bool shouldSearchAfterAdd = false;
};

class JobSheetForm : public QWidget, private CoreBusinessRefreshMixin {
    Q_OBJECT
public:
    JobSheetForm(GenericJobsheetController* controller, CountryInitializer countryInitializer, bool showVehicleSection,
                 GenericVehicleController* vehicleController, JobSheetFormArgs args = {}, QWidget* parent = nullptr);
    ~JobSheetForm() override;

    // The caller built the page again with new arguments.
    void setArgs(JobSheetFormArgs args);

signals:
    // A save from the desktop home's slot went through and reset the card, before the home's
    // list reloads: the holder takes the form out of sight at once.
    void savedInSlot();

public:

    // The vehicle chosen on the page and the id of the card it works on.
    bx::Rx<std::optional<GarageVehicleListData>> chosenVehicle;
    // Raised by the vehicle card after a pick or an add request, lowered on its reset and clear.
    bx::Rx<bool> vehicleListShown{false};
    std::shared_ptr<bx::Rx<std::optional<QString>>> selectedJobSheetId;

    // ---- what the shells reach through the page ----
    QString getImageStatuses() const;
    QStringList getImageFiles() const;
    std::vector<MultipartFile> getWebImageFiles() const;

    GenericJobsheetController* controller() const { return m_c; }
    GenericJobsheetForm* genericForm() const { return m_genericFormKey; }
    LaundryJobsheetForm* laundryForm() const { return m_laundryFormKey; }
    // True once the stored login type was read; rights fail closed until then.
    bool permissionsKnown() const { return m_permissionsKnown; }

    // The application's lifecycle: a pause saves a changed card unasked as a draft, a resume
    // re-reads the login type and rebuilds the page.
    void didChangeAppLifecycleState(bx::AppLifecycleState state);
    // Tears the page down: its shortcuts, the profile listener, the login type watcher and the
    // lifecycle observation. Runs once; the destructor calls it.
    void dispose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class JobSheetFormTestAccess;

    // ---- life cycle ----
    void _registerShortcuts();
    void _startUpAfterFirstFrame();
    QCoro::Task<void> _resetFormOnInit();
    QCoro::Task<void> _initializePermissions();
    void _didChangeDependencies();
    QCoro::Task<void> _refreshCoreBusiness();
    void _ensureDefaultFollowUpNow();
    void _watchNavigation();
    bool _isShop() const;
    bool _isLaundryBody() const;
    void _rebuildBody();

    // ---- permissions ----
    bool isSubmitBlocked() const;
    void onSubmitBlocked();
    QCoro::Task<void> onAddEmployee();

    // ---- images ----
    void _clearImages();
    bx::Bound<QList<EmployeeListData>> _getEmployeeList() const;

    // ---- submit and drafts ----
    bool _validateChildForm() const;
    QCoro::Task<void> _handleJobCardSubmit();
    QCoro::Task<void> _submitSteps();
    void _triggerSilentAutoSave(bool askConfirmation = true, bool force = false);
    DraftSaveOptions _draftOptions(bool askConfirmation) const;
    // The desktop header's back: asks about the card while the form still shows and runs
    // onCancel on an answer; the question closed without one keeps the form as it was.
    void _leaveWithDraft();
    void _leave();
    static QCoro::Task<void> _leaveAfterDraftAnswer(QPointer<JobSheetForm> self, QPointer<GenericJobsheetController> c, DraftSaveOptions options);
    // The card on screen exists on the server as a live card, not as a draft: a pause leaves
    // it alone rather than turning it into a draft.
    bool _isLiveCardOnServer() const;

    // ---- customer and vehicle ----
    QWidget* _buildCustomerSelectionWidget();
    QWidget* _buildVehicleListWidget();
    QWidget* _buildVehicleSelectionWidget();
    QCoro::Task<void> _onCustomerSelected(CustomerListData customer);
    QCoro::Task<void> _openAddCustomerForm(std::optional<QString> customerId, std::optional<QString> prefilledQuery);
    // Takes a picked vehicle into the engine; false when the page went meanwhile.
    QCoro::Task<bool> _takeVehicle(GarageVehicleListData vehicle);
    QCoro::Task<void> _onListVehicleSelected(GarageVehicleListData vehicle);
    QCoro::Task<void> _onSearchVehicleSelected(GarageVehicleListData vehicle);
    void _onClearVehicle();
    QCoro::Task<void> _onAddNewVehicle(std::optional<QString> number);
    void _handleAddVehicleShortcut();
    QCoro::Task<void> _openAddVehicleForm(AddVehicleArgs args);
    void _handlePreSelectedVehicle();
    void _registerVehicleWatchers();
    void _copyOwnerAddress(const GarageVehicleListData& vehicle);

    // The engine is the route's; a page outliving it sees null rather than a freed engine.
    QPointer<GenericJobsheetController> m_c;
    CountryInitializer m_countryInitializerArg;
    bool m_showVehicleSection;
    JobSheetFormArgs m_args;

    GenericVehicleController* vehicleController = nullptr;
    ProfileDetailController* profileController = nullptr;
    CountryInitializer countryInitializer;
    bool countryInitialized = false;
    bool isRefreshingCoreBusiness = false;
    bool didRefreshLoginType = false;
    bool isEmployee = false;
    QPointer<EmployeePermissionController> permissionController;
    bool m_permissionsKnown = false;
    bx::Worker loginTypeWatcher;
    QMetaObject::Connection coreBusinessListener;
    bx::Worker m_profileUpdates;

    std::shared_ptr<ImageSectionKey> imageSectionKey;
    QPointer<GenericJobsheetForm> m_genericFormKey;
    QPointer<LaundryJobsheetForm> m_laundryFormKey;
    QVBoxLayout* m_bodyLayout = nullptr;
    std::optional<bool> m_bodyIsLaundry;
    bool m_firstShown = false;
    bool m_leftRoute = false;
    // The back's draft question is open: another back waits for its answer.
    bool m_leaving = false;
    bx::BusyFlag m_submitting;
    QMetaObject::Connection m_lifecycle;
    bool m_disposed = false;
    // The card a draft save of this page created.
    std::optional<QString> m_draftCreatedId;
};
