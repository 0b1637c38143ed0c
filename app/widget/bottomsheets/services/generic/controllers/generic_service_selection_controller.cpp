#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/api/server_call.h"
#include "app/utils/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>

using Json = nlohmann::ordered_json;

GenericServiceSelectionController::GenericServiceSelectionController(BodyBuilder complaintBody, BodyBuilder serviceBody, BodyBuilder partBody,
                                                                     ServiceSelectionOptions options, QObject* parent)
    : QObject(parent),
      complaintFavouriteBody(std::move(complaintBody)),
      serviceFavouriteBody(std::move(serviceBody)),
      vehicleProductFavouriteBody(std::move(partBody)),
      onSelectionChanged(std::move(options.onSelectionChanged)),
      serviceListUrl(options.serviceListUrl.value_or(QStringLiteral("service_list"))),
      productListUrl(options.productListUrl.value_or(QStringLiteral("product_list"))),
      newServiceController(new TextEditingController(this)),
      newVehicleProductController(new TextEditingController(this)),
      newComplaintController(new TextEditingController(this)),
      newAmcPlanController(new TextEditingController(this))
{
}

GenericServiceSelectionController::~GenericServiceSelectionController() = default;

void GenericServiceSelectionController::onInit()
{
    _initGst();
    // Each picked part keeps a quantity and its text.
    bx::ever(selectedVehicleProducts, [this] { _ensurePartQuantities(); }, this);
}

void GenericServiceSelectionController::onClose()
{
    serviceSearchDebounce.cancel();
    vehicleProductSearchDebounce.cancel();
    complaintSearchDebounce.cancel();
    disposePriceControllers();
}

void GenericServiceSelectionController::_announce()
{
    bumpRefresh();
    if (onSelectionChanged)
        onSelectionChanged();
}

bool GenericServiceSelectionController::isPurchaseEntry() const
{
    return entryType.peek().toLower().contains(QLatin1String("purchase"));
}

QCoro::Task<void> GenericServiceSelectionController::fetchAmcSubscriptions(std::optional<qint64> customer, std::optional<qint64> vehicleId)
{
    Json body = Json::object();
    if (vehicleId && *vehicleId > 0)
        body["vehicle_id"] = std::to_string(*vehicleId);
    const std::optional<qint64> forCustomer = customer ? customer : customerId;
    if (forCustomer && *forCustomer > 0)
        body["customer_id"] = std::to_string(*forCustomer);
    const auto reply = co_await serverCall<AmcSubscriptionListResponse>(
        this, {.endpoint = QStringLiteral("amc_subscription_list"), .body = std::move(body), .latest = &m_subscriptionLoads});
    if (!reply.hasRecord()) {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching AMC subscriptions: ") + reply.errorText());
        co_return;
    }
    QList<VehicleAmcSubscription> subscriptions;
    for (const VehicleAmcSubscription& entry : reply->amcList.value_or(QList<VehicleAmcSubscription>())) {
        VehicleAmcSubscription kept;
        kept.id = entry.id;
        kept.planName = entry.planName;
        kept.invoiceNumber = entry.invoiceNumber;
        kept.startDate = entry.startDate;
        kept.endDate = entry.endDate;
        kept.shopName = entry.shopName;
        kept.services = entry.services;
        subscriptions.append(std::move(kept));
    }
    const QString shop = currentShopName.value_or(QString()).trimmed().toLower();
    if (!shop.isEmpty()) {
        subscriptions.removeIf([&](const VehicleAmcSubscription& s) {
            const QString own = s.shopName.value_or(QString()).trimmed().toLower();
            return !own.isEmpty() && own != shop;
        });
    }
    availableAmcSubscriptions.set(subscriptions);
    if (!subscriptions.isEmpty())
        selectedAmcSubscription.set(subscriptions.first());
}

QCoro::Task<void> GenericServiceSelectionController::fetchAmcPlanList(std::optional<QString> forCustomer)
{
    Json body = Json::object();
    if (forCustomer && !forCustomer->isEmpty())
        body["customer_id"] = forCustomer->toStdString();
    const auto reply =
        co_await serverCall<AmcListResponse>(this, {.endpoint = QStringLiteral("amc_plan_list"), .body = std::move(body), .latest = &m_planLoads});
    if (reply.hasRecord()) {
        availableAmcPlans.set(reply->status == 1 ? reply->plans.value_or(QList<AmcListPlans>()) : QList<AmcListPlans>());
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("❌ Error fetching AMC plan list: ") + reply.errorText());
    }
}

bool GenericServiceSelectionController::isServiceInAMC(qint64 serviceId) const
{
    const auto covers = [serviceId](const auto& services, auto idOf) {
        for (const auto& s : services) {
            if (idOf(s) == serviceId)
                return true;
        }
        return false;
    };
    if (const auto& subscription = selectedAmcSubscription.peek()) {
        for (const VehicleAmcSubscriptionService& s : subscription->services.value_or(QList<VehicleAmcSubscriptionService>())) {
            if (s.serviceId == serviceId && s.remainingQuantity.value_or(0) >= 1)
                return true;
        }
    }
    if (const auto& plan = selectedAmcPlan.peek()) {
        if (covers(plan->services.value_or(QList<AmcListPlansServices>()), [](const AmcListPlansServices& s) { return s.serviceId.value_or(0); }))
            return true;
    }
    for (const ServiceListVehicleService& line : selectedServices.peek()) {
        if (line.id == serviceId)
            return line.isAmcService == QStringLiteral("1");
    }
    return false;
}
