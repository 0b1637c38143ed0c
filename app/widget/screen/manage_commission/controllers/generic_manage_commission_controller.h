#pragma once
// The employees' own commission rules: the list of employees with a rule set (search, date
// presets, pages), one employee's rule set loaded into the item picker for editing, the amount
// rule against each item's reference price, and the save. The picked items live in the item
// picker it is given; this adds the employee, the rule sets and the submit, and answers the
// picker's interface by handing calls on to it.

#include "app/controllers/list_query.h"
#include "app/models/entity/employee_commission_list_entity.h"
#include "app/models/entity/employee_list_entity.h"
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
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TextEditingController;

// The arguments of one rule-set list load; dates as "yyyy-MM-dd".
struct CommissionListArgs {
    int page = 1;
    std::optional<QString> search{};
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
    bool isRefresh = false;
    bool silent = false;
};

class GenericManageCommissionController : public QObject, public ServiceSelectionControllerInterface {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr bool kPermanent = true;

    using EmployeeLoader = std::function<QCoro::Task<void>()>;
    using EmployeeReader = std::function<QList<EmployeeListData>()>;

    GenericManageCommissionController(EmployeeLoader fetchEmployees, EmployeeReader getEmployees,
                                      ServiceSelectionControllerInterface* serviceSelectionController, QObject* parent = nullptr);

    const EmployeeLoader fetchEmployees;
    const EmployeeReader getEmployees;

    // ---- state ----
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isSubmitting{false};
    bx::Rx<bool> hasLoaded{false};
    // The employees with rules: rows, page (currentPage), search (searchQuery), the date range
    // and its preset (selectedPreset), and the further page's flag (isLoadingMore).
    ListQuery<EmployeeCommissionListData> commissions;
    bx::Rx<int> totalPages{0};
    // The running list load, which callers arriving meanwhile join.
    bx::SharedRun pendingFetch;
    bx::Rx<std::optional<EmployeeCommissionListData>> selectedCommission;
    bx::Rx<std::optional<EmployeeListData>> selectedEmployee;
    bx::Rx<QString> selectedEmployeeId;
    QMap<qint64, QString> servicePrices;
    QMap<qint64, QString> productPrices;
    ValidationRxBool showValidation;
    bx::Rx<bool> isEditMode{false};
    bx::Rx<bool> isCheckingExisting{false};
    // Where toasts show and which window's width decides whether a saved form closes.
    QPointer<QWidget> screenContext;

    void onInit() override;

    // ---- the list ----
    QCoro::Task<void> fetchCommissionList(CommissionListArgs args);
    void searchCommissions(const QString& query);
    QCoro::Task<void> loadMoreCommissions();
    QCoro::Task<void> applyDateFilter();
    QCoro::Task<void> clearDateFilter();
    void setPresetToday();
    void setPresetYesterday();
    void setPresetLast7Days();
    void setPresetLast30Days();
    void setPresetThisMonth();
    void setPresetLastMonth();
    void setCustomRange(QDate start, QDate end);
    QCoro::Task<void> refreshAllData(bool silent = false);
    QCoro::Task<void> refreshEmployeeList();
    // For the employee field's reload of its choices.
    std::function<QCoro::Task<void>()> employeeListRefresher();

    // ---- one employee's rule set ----
    QCoro::Task<void> fetchCommissionDetails(QString employeeId);
    void selectCommission(EmployeeCommissionListData record);
    QCoro::Task<void> getCommissionForEdit(QString employeeId);
    QCoro::Task<void> selectEmployee(std::optional<EmployeeListData> employee);
    void clearAllSelections();
    QList<EmployeeListData> _getEmployeeList() const;

    // ---- the form ----
    QString getServicePrice(qint64 serviceId) const;
    QString getProductPrice(qint64 productId) const;
    std::optional<QString> getServiceCommission(qint64 serviceId) const;
    std::optional<QString> getProductCommission(qint64 productId) const;
    std::optional<QString> validateCommissionValue(qint64 itemId, const QString& value, bool isService) const;
    bool areAllCommissionsValid() const;
    bool validateForm();
    void triggerInitialValidation();
    void updatePricesFromControllers();
    void clearServicesAndParts();
    // `commissionId`: the employee whose rule set is edited; none when adding.
    QCoro::Task<void> submitCommission(std::optional<QString> commissionId = std::nullopt, std::function<void()> onSuccess = {});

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
    TextEditingController* getPriceController(qint64 serviceId, const QString& initialText) override;
    TextEditingController* getvehicleproductsPriceController(qint64 partId, const QString& initialText) override;
    TextEditingController* getCommissionController(qint64 serviceId, const QString& initialText) override;
    TextEditingController* getVehicleProductCommissionController(qint64 partId, const QString& initialText) override;
    std::shared_ptr<bx::Rx<double>> getVehicleProductQuantityController(qint64 partId, double initialQuantity = 1.0) override;
    void clearCommissionControllers() override;
    void handlePriceFocusLost(qint64 serviceId) override;
    void handlevehicleproductsPriceFocusLost(qint64 partId) override;
    void handleCommissionFocusLost(qint64 serviceId) override;
    void handleVehicleProductCommissionFocusLost(qint64 partId) override;
    void handleVehicleProductQuantityFocusLost(qint64 partId) override;
    // The tax and HSN members: the commission forms use none of them, so each read is a fresh,
    // empty stand-in that no one else sees.
    std::shared_ptr<bx::Rx<QString>> entryType();
    bx::Rx<bool>& isWithGst();
    std::shared_ptr<bx::Rx<QMap<qint64, QString>>> serviceGstTaxs();
    std::shared_ptr<bx::Rx<QMap<qint64, QString>>> productGstTaxs();
    std::shared_ptr<bx::Rx<QMap<qint64, QString>>> serviceHsnDescriptions();
    std::shared_ptr<bx::Rx<QMap<qint64, QString>>> productHsnDescriptions();
    TextEditingController* getServiceGstTaxController(qint64 serviceId, const QString& initialText) override;
    TextEditingController* getProductGstTaxController(qint64 partId, const QString& initialText) override;
    TextEditingController* getServiceHsnController(qint64 serviceId, const QString& initialText, std::optional<QString> description) override;
    TextEditingController* getProductHsnController(qint64 partId, const QString& initialText, std::optional<QString> description) override;
    std::shared_ptr<bx::Rx<QList<HsnCodeData>>> hsnCodeSuggestions();
    std::shared_ptr<bx::Rx<bool>> isLoadingHsnCode();
    void onHsnCodeChanged(const QString&, bool) override {}
    void onHsnCodeSuggestionTap(const HsnCodeData&, qint64, bool) override {}
    using LockedFieldMap = QMap<qint64, std::shared_ptr<bx::Rx<QSet<QString>>>>;
    std::shared_ptr<bx::Rx<LockedFieldMap>> serviceLockedFields();
    std::shared_ptr<bx::Rx<LockedFieldMap>> productLockedFields();
    std::shared_ptr<bx::Rx<int>> refreshUI();
    // AMC plans and subscriptions.
    bx::Rx<QList<AmcListPlans>>& availableAmcPlans();
    bx::Rx<QList<VehicleAmcSubscription>>& availableAmcSubscriptions();
    bx::Rx<std::optional<AmcListPlans>>& selectedAmcPlan();
    bx::Rx<std::optional<VehicleAmcSubscription>>& selectedAmcSubscription();
    bool isServiceInAMC(qint64 serviceId) const override;
    bool isServiceAmcExhausted(qint64 serviceId) const;
    void onAmcPlanSearchChanged(const QString& query);
    TextEditingController* newAmcPlanController();
    QCoro::Task<void> openAddAmcPlan(QWidget* context, std::optional<QString> name = std::nullopt);
    // Creating and editing catalogue items, search and the confirm step.
    QCoro::Task<void> openAddService(QWidget* context, std::optional<QString> name = std::nullopt);
    QCoro::Task<void> openAddProduct(QWidget* context, std::optional<QString> name = std::nullopt);
    QCoro::Task<void> openEditService(QWidget* context, ServiceListVehicleService service);
    QCoro::Task<void> openEditProduct(QWidget* context, VehicleProductListVehicleProducts part);
    QCoro::Task<void> serviceAdd(QString name);
    QCoro::Task<void> vehicleProductsAdd(QString name);
    void resetSearchState() override;
    QCoro::Task<bool> save(QWidget* context = nullptr, bool validateQuantity = true, bool showCommissionFields = false);

private:
    ListQuery<EmployeeCommissionListData>::Config listConfig();
    QCoro::Task<void> _doFetchCommissionList(CommissionListArgs args);
    QCoro::Task<void> _checkAndLoadExistingCommission(QString employeeId);
    QCoro::Task<void> _loadCataloguesWhenEmpty();
    void _populateFormForEdit(const EmployeeCommissionListData& record);
    void _storeRange(QDate start, QDate end, const QString& label);
    CommissionListArgs _pageOneArgs(bool isRefresh, bool silent, bool withDates) const;
    GenericServiceSelectionController& _picker() const;

    ServiceSelectionControllerInterface* m_picker;
    bx::LoadingCount m_loads{isLoading};
    bx::BusyFlag m_submits{&isSubmitting};
    // The arguments of the load on its way (its body reads them) and the newest ones asked
    // for meanwhile.
    CommissionListArgs m_inFlight;
    std::optional<CommissionListArgs> m_latestAsked;
    qint64 m_replyTotalPages = 0;
};
