#pragma once
// The item picker behind a job card: the service, spare-part and complaint catalogues, what
// was picked, one editor state per picked item (price, quantity, GST rate and switch,
// commission), the AMC plans and subscriptions on offer, and a refresh counter its views and
// the job card follow. The picker's sheet and its own editing rules build on this.

#include "app/models/entity/amc_list_entity.h"
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/models/entity/master_list_entities.h"
#include "app/models/entity/service_list_entity.h"
#include "app/models/entity/vehicle_product_list_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

class TextEditingController;

struct ServiceSelectionOptions {
    std::function<void()> onSelectionChanged{};
    std::optional<QString> serviceListUrl{}; // default "service_list"
    std::optional<QString> productListUrl{}; // default "product_list"
};

// Named arguments of the three catalogue loads.
struct CatalogueQuery {
    bool reset = false;
    std::optional<qint64> coreServiceId{};
    int page = 1;
    std::optional<QString> search{};
};

class GenericServiceSelectionController : public QObject {
    Q_OBJECT
public:
    using BodyBuilder = std::function<nlohmann::ordered_json(const QString& id)>;
    using QuantityRx = std::shared_ptr<bx::Rx<double>>;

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

    // ---- catalogues ----
    bx::Rx<QList<std::shared_ptr<ServiceListVehicleService>>> serviceList;
    bx::Rx<QList<std::shared_ptr<VehicleProductListVehicleProducts>>> vehicleproductList;
    bx::Rx<QList<ComplainListComplaints>> complainServiceList;
    // Kept from the last first-page load that named one; sent when above 0.
    std::optional<qint64> coreServiceId;

    QCoro::Task<void> fetchServiceList(CatalogueQuery query = {});
    QCoro::Task<void> fetchSpareproductList(CatalogueQuery query = {});
    QCoro::Task<void> complaintServiceList(CatalogueQuery query = {});

    // ---- selections ----
    bx::Rx<QList<ServiceListVehicleService>> selectedServices;
    bx::Rx<QList<VehicleProductListVehicleProducts>> selectedVehicleProducts;
    bx::Rx<QList<ComplainListComplaints>> selectedComplaints;
    // Raised by one whenever the selection or a line's price, quantity or GST switch changed.
    bx::Rx<int> refreshUI{0};
    void bumpRefresh() { refreshUI.set(refreshUI.peek() + 1); }

    // ---- per-item editor state ----
    QMap<qint64, TextEditingController*> priceControllers;
    QMap<qint64, TextEditingController*> vehicleProductPriceControllers;
    QMap<qint64, QuantityRx> vehicleProductQuantityControllers;
    QMap<qint64, TextEditingController*> commissionControllers;
    QMap<qint64, TextEditingController*> vehicleProductCommissionControllers;
    QMap<qint64, QString> initialServiceCommissionTexts;
    QMap<qint64, QString> initialPartCommissionTexts;
    QMap<qint64, TextEditingController*> serviceGstTaxControllers;
    QMap<qint64, TextEditingController*> productGstTaxControllers;
    bx::Rx<QMap<qint64, QString>> serviceGstTaxs;
    bx::Rx<QMap<qint64, QString>> productGstTaxs;
    QMap<qint64, bool> serviceIsGstOn;
    QMap<qint64, bool> productIsGstOn;
    QMap<qint64, bool> initialServiceIsGst;
    QMap<qint64, bool> initialProductIsGst;

    // Each creates the item's field with `initialText` when it has none yet.
    TextEditingController* getPriceController(qint64 serviceId, const QString& initialText);
    TextEditingController* getvehicleproductsPriceController(qint64 partId, const QString& initialText);
    TextEditingController* getServiceGstTaxController(qint64 serviceId, const QString& initialText);
    TextEditingController* getProductGstTaxController(qint64 partId, const QString& initialText);
    TextEditingController* getCommissionController(qint64 serviceId, const QString& initialText);
    TextEditingController* getVehicleProductCommissionController(qint64 partId, const QString& initialText);
    QuantityRx getVehicleProductQuantityController(qint64 partId, double initialQuantity = 1.0);

    // Whether the item's price includes GST: its switch, else its own flag in the picked or
    // loaded lines (missing counts as on); false for an item the picker does not know.
    bool getServiceIsGstOn(qint64 serviceId) const;
    bool getProductIsGstOn(qint64 partId) const;

    // The picked parts whose quantity is not above 0.
    QList<VehicleProductListVehicleProducts> getVehicleProductsWithoutQuantity() const;

    // Clears and disposes the price, part price and third price fields, then empties those
    // maps and the quantity map.
    void clearPriceControllers();
    // Empties the price, part price, quantity and commission maps without disposing.
    void disposePriceControllers();

    // ---- employees ----
    bx::Rx<QList<qint64>> selectedEmployeeIds;
    bx::Rx<std::optional<qint64>> selectedEmployeeId;
    // The ids become the selection (the first one current); each picked line then takes the
    // catalogue's commissions of these employees and shows the highest of them.
    QCoro::Task<void> refreshListsForEmployees(QList<qint64> employeeIds);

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
    // Covered by the chosen subscription or plan, or a picked line already marked as covered.
    bool isServiceInAMC(qint64 serviceId) const;

private:
    TextEditingController* fieldIn(QMap<qint64, TextEditingController*>& map, qint64 id, const QString& initialText);
    nlohmann::ordered_json catalogueBody(const CatalogueQuery& query);

    bx::Latest m_serviceLoads, m_partLoads, m_complaintLoads, m_planLoads, m_subscriptionLoads;
};
