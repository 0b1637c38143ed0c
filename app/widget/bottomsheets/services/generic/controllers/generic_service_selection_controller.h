#pragma once
// The item picker behind job cards, vouchers, AMC plans and commission forms: the service,
// spare-part and complaint catalogues with their paging and search, what was picked, one editor
// state per picked item (price, quantity, GST switch and rate, HSN code, commission) with its
// write-back to the catalogue, the AMC plans and subscriptions on offer, and a refresh counter
// that its views and its owner follow. The sheet and the confirm step build on this.

#include "app/models/entity/amc_list_entity.h"
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/models/entity/master_list_entities.h"
#include "app/models/entity/service_list_entity.h"
#include "app/models/entity/vehicle_product_list_entity.h"
#include "app/core/debounce_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/picked_line.h"
#include "app/widget/bottomsheets/services/generic/controllers/service_selection_controller_interface.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class AccountSettingController;
class AmcController;
class GenericProductServiceController;
class QWidget;
class TextEditingController;

struct ServiceSelectionOptions {
    std::function<void()> onSelectionChanged{};
    std::optional<QString> serviceListUrl{}; // default "service_list"
    std::optional<QString> productListUrl{}; // default "product_list"
};

// Named arguments of the three catalogue loads (complaints take no employees).
struct CatalogueQuery {
    bool reset = false;
    std::optional<qint64> coreServiceId{};
    int page = 1;
    std::optional<QString> search{};
    std::optional<qint64> employeeId{};
    std::optional<QList<qint64>> employeeIds{};
};

// Named arguments of a catalogue update besides the price.
struct CatalogueUpdate {
    std::optional<double> quantity{}; // parts only
    std::optional<bool> isGst{};
    std::optional<QString> hsnCode{};
    std::optional<QString> gstTax{};
    // A refusal puts the old price back into the catalogue copy only; the field keeps what was typed.
    bool keepTypedPrice = false;
};

// Named arguments of the confirm step.
struct SaveSelectionOptions {
    bool validateQuantity = true;
    bool showCommissionFields = false;
    // Off for the sheet's back run: the chosen AMC plan is neither bought nor cleared there.
    bool purchaseAmcPlan = true;
};

class GenericServiceSelectionController : public QObject, public ServiceSelectionControllerInterface {
    Q_OBJECT
public:
    using BodyBuilder = std::function<nlohmann::ordered_json(const QString& id)>;
    using QuantityRx = std::shared_ptr<bx::Rx<double>>;
    using LockedFields = std::shared_ptr<bx::Rx<QSet<QString>>>;
    using ServiceRow = std::shared_ptr<ServiceListVehicleService>;
    using PartRow = std::shared_ptr<VehicleProductListVehicleProducts>;

    static constexpr qint64 kSearchPauseMs = 350;
    static constexpr qint64 kHsnPauseMs = 500;

    GenericServiceSelectionController(BodyBuilder complaintFavouriteBody, BodyBuilder serviceFavouriteBody,
                                      BodyBuilder vehicleProductFavouriteBody, ServiceSelectionOptions options = {},
                                      QObject* parent = nullptr);
    ~GenericServiceSelectionController() override;

    const BodyBuilder complaintFavouriteBody;
    const BodyBuilder serviceFavouriteBody;
    const BodyBuilder vehicleProductFavouriteBody;
    const std::function<void()> onSelectionChanged;
    const QString serviceListUrl;
    const QString productListUrl;

    // Registered under its own type (job cards, vouchers) it keeps that entry's scope; under
    // ServiceSelectionControllerInterface (the commission forms) it goes with the session.
    static constexpr bool kSessionScoped = false;

    GenericServiceSelectionController& serviceSelectionController() override { return *this; }

    // The registry calls these; the AMC plan controller calls onInit itself.
    void onInit() override;
    void onClose() override;

    // ---- catalogues, paging and search ----
    bx::Rx<QList<ServiceRow>> serviceList;
    bx::Rx<QList<PartRow>> vehicleproductList;
    bx::Rx<QList<ComplainListComplaints>> complainServiceList;
    bx::Rx<int> servicePage{1}, vehicleProductPage{1}, complaintPage{1};
    bx::Rx<bool> hasMoreServices{true}, hasMoreVehicleProducts{true}, hasMoreComplaints{true};
    bx::Rx<bool> servicesLoading{true}, productsLoading{true}, complainServicesLoading{true};
    bx::Rx<bool> isLoadingMoreServices{false}, isLoadingMoreVehicleProducts{false}, isLoadingMoreComplaints{false};
    bx::Rx<QString> serviceFilterType{QStringLiteral("all")}, productFilterType{QStringLiteral("all")};
    TextEditingController* const newServiceController;
    TextEditingController* const newVehicleProductController;
    TextEditingController* const newComplaintController;
    TextEditingController* const newAmcPlanController;
    DebounceHelper serviceSearchDebounce{int(kSearchPauseMs)};
    DebounceHelper vehicleProductSearchDebounce{int(kSearchPauseMs)};
    DebounceHelper complaintSearchDebounce{int(kSearchPauseMs)};
    std::optional<QString> lastServiceSearch, lastVehicleProductSearch, lastComplaintSearch;
    std::optional<qint64> lastServiceEmployeeId, lastVehicleProductEmployeeId;
    std::optional<QList<qint64>> lastServiceEmployeeIds, lastVehicleProductEmployeeIds;
    // Kept from the last first-page load that named one; sent when above 0.
    std::optional<qint64> coreServiceId;
    bx::Rx<std::optional<qint64>> selectedEmployeeId;
    bx::Rx<QList<qint64>> selectedEmployeeIds;

    QCoro::Task<void> fetchServiceList(CatalogueQuery query = {}) override;
    QCoro::Task<void> fetchSpareproductList(CatalogueQuery query = {}) override;
    QCoro::Task<void> complaintServiceList(CatalogueQuery query = {});
    // The next page with the remembered search, employees and core service; nothing while one
    // loads or after an empty page.
    QCoro::Task<void> loadMoreServices();
    QCoro::Task<void> loadMoreVehicleProducts();
    QCoro::Task<void> loadMoreComplaints();
    // Each keystroke of a search box; the search runs 350 ms after the last one.
    void onServiceSearchChanged(const QString& query);
    void onVehicleProductSearchChanged(const QString& query);
    void onComplaintSearchChanged(const QString& query);
    void resetSearchState() override;
    // The loaded list for display: matches of the remembered search, then picked, then
    // favourites, then list order.
    QList<ServiceRow> sortedServiceList() const;
    QList<PartRow> sortedVehicleProductList() const;
    QList<ComplainListComplaints> sortedComplaintList() const;
    // All three lists from the first page, for the signed-in employee when one is.
    QCoro::Task<void> refreshAllData(bool force = true);
    QCoro::Task<void> refreshListsForEmployee(std::optional<qint64> employeeId);
    QCoro::Task<void> refreshListsForEmployees(QList<qint64> employeeIds);

    // ---- selections ----
    bx::Rx<QList<ServiceListVehicleService>> selectedServices;
    bx::Rx<QList<VehicleProductListVehicleProducts>> selectedVehicleProducts;
    bx::Rx<QList<ComplainListComplaints>> selectedComplaints;
    // Raised by one whenever the selection or a line's price, quantity or GST switch changed.
    bx::Rx<int> refreshUI{0};
    void bumpRefresh() { refreshUI.set(refreshUI.peek() + 1); }

    bool isServiceSelected(const ServiceListVehicleService& service) const;
    bool isVehicleProductSelected(const VehicleProductListVehicleProducts& part) const;
    bool isComplaintSelected(const ComplainListComplaints& complaint) const;
    void toggleServiceSelection(const ServiceListVehicleService& service);
    void toggleVehicleProductsSelection(const VehicleProductListVehicleProducts& part);
    void toggleComplaintSelection(const ComplainListComplaints& complaint);
    // The star flips at once; it counts only when the server takes it, else it comes back.
    QCoro::Task<void> serviceFaviourite(QString serviceId, QWidget* context = nullptr);
    QCoro::Task<void> vehicleproductFaviourite(QString partId, QWidget* context = nullptr);
    QCoro::Task<void> complainFaviourite(QString complaintId, QWidget* context = nullptr);

    // ---- creating and editing items ----
    // Creates the item from its name alone and picks it.
    QCoro::Task<void> serviceAdd(QString name);
    QCoro::Task<void> vehicleProductsAdd(QString name);
    QCoro::Task<void> complainServiceadd(QString name);
    // The catalogue form for a new item; the saved item is picked. Ends when the form closes.
    QCoro::Task<void> openAddService(QWidget* context, std::optional<QString> name = std::nullopt);
    QCoro::Task<void> openAddProduct(QWidget* context, std::optional<QString> name = std::nullopt);
    QCoro::Task<void> openAddAmcPlan(QWidget* context, std::optional<QString> name = std::nullopt);
    // The catalogue form for a listed item; a picked one is refreshed from the saved record.
    QCoro::Task<void> openEditService(QWidget* context, ServiceListVehicleService service);
    QCoro::Task<void> openEditProduct(QWidget* context, VehicleProductListVehicleProducts part);

    // ---- confirming ----
    // Checks the picked lines, writes typed prices to the catalogue and back into the lines,
    // buys a chosen AMC plan and answers whether the sheet may close.
    QCoro::Task<bool> save(QWidget* context = nullptr, SaveSelectionOptions options = {});
    bool canConfirmSelection(bool validateQuantity) const;
    bool validateGstConfiguration();

    // ---- prices and quantities ----
    // The picked services, then the picked parts, with their prices, quantities, HSN and GST as
    // typed. Creates the GST rate field of a line whose rate is not kept yet, as the editors do.
    QList<PickedLine> pickedLines();
    // A saved card's line picked again: its fields show what `line` holds and `record` is listed.
    void restoreService(const RestoredLine& line, ServiceListVehicleService record);
    void restorePart(const RestoredLine& line, VehicleProductListVehicleProducts record);
    QMap<qint64, TextEditingController*> priceControllers;
    QMap<qint64, TextEditingController*> vehicleProductPriceControllers;
    // The last initial price handed to each field, trimmed; a typed price that differs is a change.
    QMap<qint64, QString> initialServicePrices;
    QMap<qint64, QString> initialProductPrices;
    QMap<qint64, QuantityRx> vehicleProductQuantityControllers;
    QMap<qint64, TextEditingController*> vehicleProductQuantityTextControllers;

    // A field follows a new initial value only while it is blank or still shows the previous one.
    TextEditingController* getPriceController(qint64 serviceId, const QString& initialText) override;
    TextEditingController* getvehicleproductsPriceController(qint64 partId, const QString& initialText) override;
    QuantityRx getVehicleProductQuantityController(qint64 partId, double initialQuantity = 1.0) override;
    TextEditingController* getVehicleProductQuantityTextController(qint64 partId, double initialQuantity = 1.0);
    void updateQuantityTextController(qint64 partId);
    // Hand a changed price (or a part's quantity) to the catalogue; not awaited.
    void handlePriceFocusLost(qint64 serviceId) override;
    void handlevehicleproductsPriceFocusLost(qint64 partId) override;
    void handleVehicleProductQuantityFocusLost(qint64 partId) override;
    // A positive number, commas allowed.
    static bool hasValidPrice(const QString& text);
    QList<ServiceListVehicleService> getServicesWithoutPrice() const;
    QList<VehicleProductListVehicleProducts> getVehicleProductsWithoutPrice() const;
    // The picked parts whose quantity is missing or not above 0.
    QList<VehicleProductListVehicleProducts> getVehicleProductsWithoutQuantity() const;
    // Clears and disposes the price and quantity text fields; drops the quantities.
    void clearPriceControllers();
    // Empties the price, quantity and commission maps without disposing or announcing anything.
    void disposePriceControllers();
    // "2" for 2.0, "2.5", "1.33" for 1.333.
    static QString formatQuantity(double quantity);

    // ---- GST and HSN ----
    bx::Rx<bool> isWithGst{false};
    bx::Rx<QString> gstType{QStringLiteral("GST")};
    QMap<qint64, bool> serviceIsGstOn;
    QMap<qint64, bool> productIsGstOn;
    QMap<qint64, bool> initialServiceIsGst;
    QMap<qint64, bool> initialProductIsGst;
    bx::Rx<QMap<qint64, QString>> serviceGstTaxs;
    bx::Rx<QMap<qint64, QString>> productGstTaxs;
    QMap<qint64, TextEditingController*> serviceGstTaxControllers;
    QMap<qint64, TextEditingController*> productGstTaxControllers;
    QMap<qint64, TextEditingController*> serviceHsnControllers;
    QMap<qint64, TextEditingController*> productHsnControllers;
    bx::Rx<QMap<qint64, QString>> serviceHsnDescriptions;
    bx::Rx<QMap<qint64, QString>> productHsnDescriptions;
    bx::Rx<QMap<qint64, LockedFields>> serviceLockedFields;
    bx::Rx<QMap<qint64, LockedFields>> productLockedFields;
    bx::Rx<QList<HsnCodeData>> hsnCodeSuggestions;
    bx::Rx<bool> isLoadingHsnCode{false};
    DebounceHelper hsnCodeDebounce{int(kHsnPauseMs)};

    // Marks that the entry validation paints on a picked item's row, by item id.
    bx::Rx<QMap<qint64, bool>> serviceHsnErrors, serviceGstErrors, productHsnErrors, productGstErrors;
    // The HSN synchronisation that the entry saves await: nothing is sent, it completes at once.
    QCoro::Task<void> syncHsnUpdates();

    // isWithGst and gstType from the settings and the job card being edited.
    void updateGstStatus();
    // The line's switch, else the catalogue item's flag (missing counts as on); false when unknown.
    bool getServiceIsGstOn(qint64 serviceId) const;
    bool getProductIsGstOn(qint64 partId) const;
    // `triggerApi`: the editor's switch also writes the flag to the catalogue.
    void setServiceIsGstOn(qint64 serviceId, bool on, bool triggerApi = false);
    void setProductIsGstOn(qint64 partId, bool on, bool triggerApi = false);
    void updateServiceGstTax(qint64 serviceId, const QString& rate);
    void updateProductGstTax(qint64 partId, const QString& rate);
    // Rate and code fields take an initial value only while blank.
    TextEditingController* getServiceGstTaxController(qint64 serviceId, const QString& initialText) override;
    TextEditingController* getProductGstTaxController(qint64 partId, const QString& initialText) override;
    TextEditingController* getServiceHsnController(qint64 serviceId, const QString& initialText,
                                                   std::optional<QString> description = std::nullopt) override;
    TextEditingController* getProductHsnController(qint64 partId, const QString& initialText,
                                                   std::optional<QString> description = std::nullopt) override;
    void captureInitialAccountingValues(qint64 itemId, bool isService, std::optional<QString> description = std::nullopt);
    void onHsnCodeChanged(const QString& text, bool isService) override;
    void onHsnCodeSuggestionTap(const HsnCodeData& suggestion, qint64 itemId, bool isService) override;

    // ---- commission ----
    QMap<qint64, TextEditingController*> commissionControllers;
    QMap<qint64, TextEditingController*> vehicleProductCommissionControllers;
    // The trimmed text each commission field was created with; the job card reads them.
    QMap<qint64, QString> initialServiceCommissionTexts;
    QMap<qint64, QString> initialPartCommissionTexts;
    // Read by the item editor; nothing here sets them.
    std::function<void()> serviceCommissionAdd;
    std::function<void()> vehicleProductCommissionAdd;

    // A commission field takes an initial value only while blank.
    TextEditingController* getCommissionController(qint64 serviceId, const QString& initialText) override;
    TextEditingController* getVehicleProductCommissionController(qint64 partId, const QString& initialText) override;
    QString getInitialCommissionForService(const ServiceListVehicleService& line) const;
    QString getInitialCommissionForPart(const VehicleProductListVehicleProducts& line) const;
    void clearCommissionControllers() override;
    void handleCommissionFocusLost(qint64) override {}
    void handleVehicleProductCommissionFocusLost(qint64) override {}

    // ---- catalogue updates ----
    // The local copies first; a request only when something changed; the old price back on refusal.
    QCoro::Task<void> servicePriceAdd(QString serviceId, std::optional<QString> price, CatalogueUpdate update = {});
    QCoro::Task<void> vehiclePriceAdd(QString partId, std::optional<QString> price, CatalogueUpdate update = {});

    // ---- entry ----
    bx::Rx<QString> entryType{QStringLiteral("sale")};
    bool isSavingSelection = false;
    bool isPurchaseEntry() const;

    // ---- AMC ----
    bx::Rx<QList<AmcListPlans>> availableAmcPlans;
    bx::Rx<std::optional<AmcListPlans>> selectedAmcPlan;
    bx::Rx<QList<VehicleAmcSubscription>> availableAmcSubscriptions;
    bx::Rx<std::optional<VehicleAmcSubscription>> selectedAmcSubscription;
    bx::Rx<std::optional<qint64>> purchasedAmcSubscriptionId;
    std::optional<qint64> customerId;
    std::optional<QString> currentShopName;
    std::function<QCoro::Task<void>()> onAmcPurchased;

    QCoro::Task<void> fetchAmcSubscriptions(std::optional<qint64> customerId = std::nullopt, std::optional<qint64> vehicleId = std::nullopt);
    QCoro::Task<void> fetchAmcPlanList(std::optional<QString> customerId = std::nullopt);
    // The plan list is never filtered.
    void onAmcPlanSearchChanged(const QString&) {}
    // Covered by the chosen subscription or plan, or a picked line already marked as covered.
    bool isServiceInAMC(qint64 serviceId) const override;
    // The chosen subscription's allowance for the service is used up and no picked line holds it.
    bool isServiceAmcExhausted(qint64 serviceId) const;
    // A subscription made from a chosen plan the customer does not hold yet.
    static bool isPendingSubscription(const VehicleAmcSubscription& subscription);

    // Latest wins per catalogue item: a price update overtaken by a newer price of the same item
    // changes nothing when its reply comes.
    std::map<QString, bx::Latest> catalogueUpdates;

private:
    void _initAmcReactions();
    void _syncPendingSubscription();
    void _applyAmcMarks(bool withSubscriptionId);
    void _addServiceToSelection(const ServiceListVehicleService& service);
    void _addPartToSelection(const VehicleProductListVehicleProducts& part);
    void _updateSelectedItemsWithLatestPrices();
    QCoro::Task<std::optional<qint64>> _resolveAmcCustomer();
    QCoro::Task<std::optional<qint64>> _createCustomerForAmc();
    QCoro::Task<bool> _purchaseSelectedPlan(qint64 customer);
    // Employees must hold the right to add items; everyone else may.
    QCoro::Task<bool> _mayAddItems(QWidget* context);
    QCoro::Task<void> _openCatalogueForm(QWidget* context, bool isService, std::optional<QString> name);
    QCoro::Task<void> _openCatalogueEdit(QWidget* context, bool isService, qint64 id);
    QCoro::Task<void> _fillEditForm(QPointer<GenericProductServiceController> form, bool isService, qint64 id, QString idText);

    void _initGst();
    void _announce();
    TextEditingController* _priceField(QMap<qint64, TextEditingController*>& fields, QMap<qint64, QString>& initials, qint64 id,
                                       const QString& initialText);
    TextEditingController* _accountingField(QMap<qint64, TextEditingController*>& fields, qint64 id, const QString& initialText,
                                            bool isService, std::optional<QString> description);
    TextEditingController* _commissionField(QMap<qint64, TextEditingController*>& fields, QMap<qint64, QString>& initials, qint64 id,
                                            const QString& initialText);
    void _ensurePartQuantities();
    QCoro::Task<void> _searchHsn(QString text, bool isService, quint64 generation);

    void _populateCommissionControllersForSelectedItems(qint64 employeeId);
    void _populateCommissionControllersForSelectedItemsWithMax(const QList<qint64>& employeeIds);
    void _updateEmployeeCommissionDataForSelectedItems();

    AccountSettingController* m_settings = nullptr;
    // Latest wins per list: a reply whose first page is no longer the newest is dropped.
    quint64 m_serviceGeneration = 0, m_partGeneration = 0, m_complaintGeneration = 0;
    quint64 m_hsnGeneration = 0;
    bx::Latest m_planLoads, m_subscriptionLoads;
};
