/*
 * Keeps the state of the general commission form and puts the picker's interface in front of the
 * one shared picker. To edit, a caller sets selectedCommission, calls
 * populateFormFromSelectedCommission, lets the user change the picker's fields and then awaits
 * submitCommission, which validates by itself. Picked items, fields and quantities live in the
 * picker; this class adds the loaded rules, the price maps, the form's flags and the guards
 * against overlapping loads and saves. The accessors return references, so a write through them
 * changes the shared picker.
 */
#pragma once
// The business's general commission rules, one rule set for all employees: its load into the
// item picker for editing, the amount rule against each item's catalogue price, and the save.
// It builds (or finds) the shared item picker itself and answers the picker's interface by
// handing calls on to it.

#include "app/models/entity/genaral_commission_list_entity.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/validation/validation_rx_bool.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "platform/state/shared_run.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QWidget;
class TextEditingController;

// The arguments of one load of the general rule set.
struct GeneralCommissionListArgs {
    // None and an empty text mean the same: no search is sent.
    std::optional<QString> search{};
    // Empties the held rule set before the request instead of replacing it when the reply arrives.
    bool isRefresh = false;
    // Keeps the load out of isLoading. A waiting request that differs from the running one only in
    // this starts no second load.
    bool silent = false;
};

// QObject has to stay the first base, as Qt's meta-object compiler requires with multiple
// inheritance.
class GeneralManageCommissionController : public QObject, public ServiceSelectionControllerInterface {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr bool kPermanent = true;

    explicit GeneralManageCommissionController(QObject* parent = nullptr);

    // ---- state ----
    bx::Rx<bool> isLoading{false};
    // Driven by m_submits: true from a passed validation until the save and the reload after it
    // have ended.
    bx::Rx<bool> isSubmitting{false};
    // Empty until a first reply has decoded, and again while a refresh runs.
    bx::Rx<std::optional<GenaralCommissionListEntity>> generalCommission;
    // The search text sent with refreshAllData and with the reload after a save; resetSearchState
    // empties it.
    bx::Rx<QString> searchQuery;
    // The running load, which callers arriving meanwhile join.
    bx::SharedRun pendingFetch;
    // The record to edit. This controller only reads it, so it must be set before
    // populateFormFromSelectedCommission, which does nothing without it.
    bx::Rx<std::optional<GenaralCommissionListEntity>> selectedCommission;
    // Catalogue prices as text by item id, written when a record fills the form and emptied with
    // the picked items. Services and parts have a map each, so service 7 and part 7 do not
    // collide.
    QMap<qint64, QString> servicePrices;
    QMap<qint64, QString> productPrices;
    ValidationRxBool showValidation;
    // Set when a record fills the form, reset by clearAllSelections but not by
    // clearServicesAndPartsOnly.
    bx::Rx<bool> isEditMode{false};
    // Where toasts show and which window's width decides whether a saved form closes.
    QPointer<QWidget> screenContext;

    void onInit() override;

    // Completes when the whole run is over, which for a joined caller includes the follow-up load
    // its own arguments may cause.
    QCoro::Task<void> fetchCommissionList(GeneralCommissionListArgs args);
    QCoro::Task<void> refreshAllData(bool silent = false);
    void populateFormFromSelectedCommission();
    // Leaves isEditMode and showValidation as they are; clearAllSelections resets those too.
    void clearServicesAndPartsOnly();
    void clearAllSelections();
    void triggerInitialValidation();
    // Shows a toast on failure; areAllCommissionsValid gives the same answer without touching any
    // state.
    bool validateForm();
    bool areAllCommissionsValid() const;
    // Gives the message for one amount, or none when it passes. `isService` chooses whose price is
    // the reference, as the id alone does not tell a service from a part.
    std::optional<QString> validateCommissionValue(qint64 itemId, const QString& value, bool isService) const;
    QString getServicePrice(qint64 serviceId) const;
    QString getProductPrice(qint64 productId) const;
    // None means that no field is held for the id, which differs from a field holding empty text.
    std::optional<QString> getServiceCommission(qint64 serviceId) const;
    std::optional<QString> getProductCommission(qint64 productId) const;
    // Returns without sending while another save runs or when an amount fails validation.
    QCoro::Task<void> submitCommission();

    // ---- the item picker's interface ----
    GenericServiceSelectionController& serviceSelectionController() override;
    bx::Rx<QList<std::shared_ptr<ServiceListVehicleService>>>& serviceList();
    bx::Rx<QList<std::shared_ptr<VehicleProductListVehicleProducts>>>& vehicleproductList();
    QCoro::Task<void> fetchServiceList(CatalogueQuery query) override;
    QCoro::Task<void> fetchSpareproductList(CatalogueQuery query) override;
    bx::Rx<QList<ServiceListVehicleService>>& selectedServices();
    bx::Rx<QList<VehicleProductListVehicleProducts>>& selectedVehicleProducts();
    bx::Rx<QList<ComplainListComplaints>>& selectedComplaints();
    QMap<qint64, TextEditingController*>& priceControllers();
    QMap<qint64, TextEditingController*>& vehicleProductPriceControllers();
    QMap<qint64, TextEditingController*>& commissionControllers();
    QMap<qint64, TextEditingController*>& vehicleProductCommissionControllers();
    QMap<qint64, std::shared_ptr<bx::Rx<double>>>& vehicleProductQuantityControllers();
    // Get or create: a field held for the id is returned as it is.
    TextEditingController* getPriceController(qint64 serviceId, const QString& initialText) override;
    TextEditingController* getvehicleproductsPriceController(qint64 partId, const QString& initialText) override;
    TextEditingController* getCommissionController(qint64 serviceId, const QString& initialText) override;
    // Created empty, whatever text is offered.
    TextEditingController* getVehicleProductCommissionController(qint64 partId, const QString& initialText) override;
    std::shared_ptr<bx::Rx<double>> getVehicleProductQuantityController(qint64 partId, double initialQuantity = 1.0) override;
    void clearCommissionControllers() override;
    void handlePriceFocusLost(qint64 serviceId) override;
    void handlevehicleproductsPriceFocusLost(qint64 partId) override;
    void handleCommissionFocusLost(qint64 serviceId) override;
    void handleVehicleProductCommissionFocusLost(qint64 partId) override;
    void handleVehicleProductQuantityFocusLost(qint64 partId) override;
    bx::Rx<QString>& entryType();
    bx::Rx<bool>& isWithGst();
    bx::Rx<QMap<qint64, QString>>& serviceGstTaxs();
    bx::Rx<QMap<qint64, QString>>& productGstTaxs();
    bx::Rx<QMap<qint64, QString>>& serviceHsnDescriptions();
    bx::Rx<QMap<qint64, QString>>& productHsnDescriptions();
    TextEditingController* getServiceGstTaxController(qint64 serviceId, const QString& initialText) override;
    TextEditingController* getProductGstTaxController(qint64 partId, const QString& initialText) override;
    TextEditingController* getServiceHsnController(qint64 serviceId, const QString& initialText, std::optional<QString> description) override;
    // The part's code field takes no description.
    TextEditingController* getProductHsnController(qint64 partId, const QString& initialText, std::optional<QString> description) override;
    bx::Rx<QList<HsnCodeData>>& hsnCodeSuggestions();
    bx::Rx<bool>& isLoadingHsnCode();
    void onHsnCodeChanged(const QString& text, bool isService) override;
    void onHsnCodeSuggestionTap(const HsnCodeData& suggestion, qint64 itemId, bool isService) override;
    bx::Rx<QMap<qint64, GenericServiceSelectionController::LockedFields>>& serviceLockedFields();
    bx::Rx<QMap<qint64, GenericServiceSelectionController::LockedFields>>& productLockedFields();
    bx::Rx<int>& refreshUI();
    bx::Rx<QList<AmcListPlans>>& availableAmcPlans();
    bx::Rx<QList<VehicleAmcSubscription>>& availableAmcSubscriptions();
    bx::Rx<std::optional<AmcListPlans>>& selectedAmcPlan();
    bx::Rx<std::optional<VehicleAmcSubscription>>& selectedAmcSubscription();
    bool isServiceInAMC(qint64 serviceId) const override;
    bool isServiceAmcExhausted(qint64 serviceId) const;
    // The plan list of a commission form is never searched.
    void onAmcPlanSearchChanged(const QString&) {}
    TextEditingController* newAmcPlanController();
    QCoro::Task<void> openAddAmcPlan(QWidget* context, std::optional<QString> name = std::nullopt);
    QCoro::Task<void> openAddService(QWidget* context, std::optional<QString> name = std::nullopt);
    QCoro::Task<void> openAddProduct(QWidget* context, std::optional<QString> name = std::nullopt);
    QCoro::Task<void> openEditService(QWidget* context, ServiceListVehicleService service);
    QCoro::Task<void> openEditProduct(QWidget* context, VehicleProductListVehicleProducts part);
    QCoro::Task<void> serviceAdd(QString name);
    QCoro::Task<void> vehicleProductsAdd(QString name);
    void resetSearchState() override;
    // Runs the picker's own confirm step. The commission rules are sent by submitCommission, not
    // here.
    QCoro::Task<bool> save(QWidget* context = nullptr, bool validateQuantity = true, bool showCommissionFields = false);
    // The picker's own members that only this controller offers.
    void toggleServiceSelection(const ServiceListVehicleService& service);
    void toggleVehicleProductsSelection(const VehicleProductListVehicleProducts& part);
    void toggleComplaintSelection(const ComplainListComplaints& complaint);
    QCoro::Task<void> serviceFaviourite(QString serviceId, QWidget* context = nullptr);
    QCoro::Task<void> vehicleproductFaviourite(QString partId, QWidget* context = nullptr);
    QCoro::Task<void> complainFaviourite(QString complaintId, QWidget* context = nullptr);
    QCoro::Task<void> complainServiceadd(QString name);
    void onServiceSearchChanged(const QString& query);
    void onVehicleProductSearchChanged(const QString& query);
    void onComplaintSearchChanged(const QString& query);
    QList<std::shared_ptr<ServiceListVehicleService>> sortedServiceList() const;
    QList<std::shared_ptr<VehicleProductListVehicleProducts>> sortedVehicleProductList() const;
    QList<ComplainListComplaints> sortedComplaintList() const;
    bx::Rx<bool>& servicesLoading();
    bx::Rx<bool>& productsLoading();
    bx::Rx<bool>& complainServicesLoading();
    // A plain value read at the time of the call, unlike the observables above, so it has to be
    // asked again to see a change.
    bool isLoadingMoreServices() const;
    bool isLoadingMoreVehicleProducts() const;
    bool isLoadingMoreComplaints() const;
    TextEditingController* newServiceController();
    TextEditingController* newVehicleProductController();
    TextEditingController* newComplaintController();

private:
    QCoro::Task<void> _doFetchCommissionList(GeneralCommissionListArgs args);
    void _populateFormForEdit(const GenaralCommissionListEntity& record);
    // Callable from const members because the constness covers the pointer, not the picker behind
    // it.
    GenericServiceSelectionController& _picker() const { return m_picker->serviceSelectionController(); }

    // Set once, at construction.
    ServiceSelectionControllerInterface* const m_picker;
    // isLoading is declared earlier, so it exists before this binds to it and outlives it; keep
    // that order. The same holds for isSubmitting and m_submits.
    bx::LoadingCount m_loads{isLoading};
    bx::BusyFlag m_submits{&isSubmitting};
    // The newest request made during a running load; an earlier one is overwritten. The running
    // load takes it out when its reply has been handled.
    std::optional<GeneralCommissionListArgs> m_latestAsked;
};
