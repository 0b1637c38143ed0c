#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/number_parse.h"
#include "app/utils/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {

double typedNumber(const QString& text)
{
    return bx::json::parseDecimalNumber(text.trimmed().toStdString()).value_or(0.0);
}

// A commission as the field shows it: a whole amount without a fraction.
QString commissionText(double value)
{
    if (value == double(qint64(value)))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}


// Merges the catalogue's commission entries into a picked line's: a missing employee is added,
// an entry is replaced when the catalogue's commission is set and not "0".
template <class Entry>
void mergeCommissions(std::optional<QList<Entry>>& line, const std::optional<QList<Entry>>& catalogue)
{
    if (!catalogue)
        return;
    QList<Entry> merged = line.value_or(QList<Entry>());
    for (const Entry& fromCatalogue : *catalogue) {
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const Entry& e) { return e.employeeId == fromCatalogue.employeeId; });
        const QString value = fromCatalogue.commission.value_or(QString()).trimmed();
        if (same == merged.end())
            merged.append(fromCatalogue);
        else if (!value.isEmpty() && value != QLatin1String("0"))
            *same = fromCatalogue;
    }
    line = merged;
}

// The highest commission of 1 or more among `employees`; "0" when there is none.
template <class Entry>
QString highestCommission(const std::optional<QList<Entry>>& entries, const QList<qint64>& employees)
{
    double best = 0;
    for (const Entry& e : entries.value_or(QList<Entry>())) {
        if (!e.employeeId || !employees.contains(*e.employeeId))
            continue;
        const double value = typedNumber(e.commission.value_or(QString()));
        if (value >= 1 && value > best)
            best = value;
    }
    return best >= 1 ? commissionText(best) : QStringLiteral("0");
}

} // namespace

GenericServiceSelectionController::GenericServiceSelectionController(BodyBuilder complaintBody, BodyBuilder serviceBody, BodyBuilder partBody,
                                                                     ServiceSelectionOptions options, QObject* parent)
    : QObject(parent),
      complaintFavouriteBody(std::move(complaintBody)),
      serviceFavouriteBody(std::move(serviceBody)),
      vehicleProductFavouriteBody(std::move(partBody)),
      onSelectionChanged(std::move(options.onSelectionChanged)),
      serviceListUrl(options.serviceListUrl.value_or(QStringLiteral("service_list"))),
      productListUrl(options.productListUrl.value_or(QStringLiteral("product_list")))
{
}

GenericServiceSelectionController::~GenericServiceSelectionController() = default;

Json GenericServiceSelectionController::catalogueBody(const CatalogueQuery& query)
{
    if (query.page == 1 && query.coreServiceId)
        coreServiceId = query.coreServiceId;
    Json body = Json::object();
    body["page"] = query.page;
    if (query.search && !query.search->trimmed().isEmpty())
        body["search"] = query.search->trimmed().toStdString();
    if (coreServiceId && *coreServiceId > 0)
        body["core_service_id"] = std::to_string(*coreServiceId);
    return body;
}

QCoro::Task<void> GenericServiceSelectionController::fetchServiceList(CatalogueQuery query)
{
    const bool first = query.reset || query.page == 1;
    const auto reply = co_await serverCall<ServiceListEntity>(this, {.endpoint = serviceListUrl, .body = catalogueBody(query), .latest = &m_serviceLoads});
    if (!reply.hasRecord()) {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching services: ") + reply.errorText());
        co_return;
    }
    const auto rows = reply->vehicleService.value_or(QList<std::shared_ptr<ServiceListVehicleService>>());
    serviceList.update([&](auto& list) {
        if (first)
            list.clear();
        list.append(rows);
    });
}

QCoro::Task<void> GenericServiceSelectionController::fetchSpareproductList(CatalogueQuery query)
{
    const bool first = query.reset || query.page == 1;
    const auto reply =
        co_await serverCall<VehicleProductListEntity>(this, {.endpoint = productListUrl, .body = catalogueBody(query), .latest = &m_partLoads});
    if (!reply.hasRecord()) {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching spare parts: ") + reply.errorText());
        co_return;
    }
    const auto rows = reply->vehicleProducts.value_or(QList<std::shared_ptr<VehicleProductListVehicleProducts>>());
    vehicleproductList.update([&](auto& list) {
        if (first)
            list.clear();
        list.append(rows);
    });
}

QCoro::Task<void> GenericServiceSelectionController::complaintServiceList(CatalogueQuery query)
{
    const bool first = query.reset || query.page == 1;
    const auto reply = co_await serverCall<ComplainListEntity>(
        this, {.endpoint = QStringLiteral("complaint_list"), .body = catalogueBody(query), .latest = &m_complaintLoads});
    if (!reply.hasRecord()) {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching complaints: ") + reply.errorText());
        co_return;
    }
    const auto rows = reply->complaints.value_or(QList<ComplainListComplaints>());
    complainServiceList.update([&](auto& list) {
        if (first)
            list.clear();
        list.append(rows);
    });
}

TextEditingController* GenericServiceSelectionController::fieldIn(QMap<qint64, TextEditingController*>& map, qint64 id, const QString& initialText)
{
    auto found = map.find(id);
    if (found != map.end())
        return *found;
    auto* field = new TextEditingController(initialText, this);
    map.insert(id, field);
    return field;
}

TextEditingController* GenericServiceSelectionController::getPriceController(qint64 serviceId, const QString& initialText)
{
    return fieldIn(priceControllers, serviceId, initialText);
}

TextEditingController* GenericServiceSelectionController::getvehicleproductsPriceController(qint64 partId, const QString& initialText)
{
    return fieldIn(vehicleProductPriceControllers, partId, initialText);
}

TextEditingController* GenericServiceSelectionController::getServiceGstTaxController(qint64 serviceId, const QString& initialText)
{
    return fieldIn(serviceGstTaxControllers, serviceId, initialText);
}

TextEditingController* GenericServiceSelectionController::getProductGstTaxController(qint64 partId, const QString& initialText)
{
    return fieldIn(productGstTaxControllers, partId, initialText);
}

TextEditingController* GenericServiceSelectionController::getCommissionController(qint64 serviceId, const QString& initialText)
{
    const bool created = !commissionControllers.contains(serviceId);
    TextEditingController* field = fieldIn(commissionControllers, serviceId, initialText);
    if (created || !initialServiceCommissionTexts.contains(serviceId))
        initialServiceCommissionTexts.insert(serviceId, initialText.trimmed());
    return field;
}

TextEditingController* GenericServiceSelectionController::getVehicleProductCommissionController(qint64 partId, const QString& initialText)
{
    const bool created = !vehicleProductCommissionControllers.contains(partId);
    TextEditingController* field = fieldIn(vehicleProductCommissionControllers, partId, initialText);
    if (created || !initialPartCommissionTexts.contains(partId))
        initialPartCommissionTexts.insert(partId, initialText.trimmed());
    return field;
}

GenericServiceSelectionController::QuantityRx GenericServiceSelectionController::getVehicleProductQuantityController(qint64 partId,
                                                                                                                    double initialQuantity)
{
    auto found = vehicleProductQuantityControllers.find(partId);
    if (found != vehicleProductQuantityControllers.end())
        return *found;
    auto quantity = std::make_shared<bx::Rx<double>>(initialQuantity);
    vehicleProductQuantityControllers.insert(partId, quantity);
    return quantity;
}

bool GenericServiceSelectionController::getServiceIsGstOn(qint64 serviceId) const
{
    if (serviceIsGstOn.contains(serviceId))
        return serviceIsGstOn.value(serviceId);
    for (const ServiceListVehicleService& line : selectedServices.peek()) {
        if (line.id == serviceId)
            return line.isGst.value_or(1) == 1;
    }
    for (const auto& row : serviceList.peek()) {
        if (row && row->id == serviceId)
            return row->isGst.value_or(1) == 1;
    }
    return false;
}

bool GenericServiceSelectionController::getProductIsGstOn(qint64 partId) const
{
    if (productIsGstOn.contains(partId))
        return productIsGstOn.value(partId);
    for (const VehicleProductListVehicleProducts& line : selectedVehicleProducts.peek()) {
        if (line.id == partId)
            return line.isGst.value_or(1) == 1;
    }
    for (const auto& row : vehicleproductList.peek()) {
        if (row && row->id == partId)
            return row->isGst.value_or(1) == 1;
    }
    return false;
}

QList<VehicleProductListVehicleProducts> GenericServiceSelectionController::getVehicleProductsWithoutQuantity() const
{
    QList<VehicleProductListVehicleProducts> missing;
    for (const VehicleProductListVehicleProducts& part : selectedVehicleProducts.peek()) {
        const QuantityRx quantity = vehicleProductQuantityControllers.value(part.id.value_or(0));
        if (!quantity || quantity->peek() <= 0)
            missing.append(part);
    }
    return missing;
}

void GenericServiceSelectionController::clearPriceControllers()
{
    for (auto* map : {&priceControllers, &vehicleProductPriceControllers}) {
        for (TextEditingController* field : std::as_const(*map)) {
            field->clear();
            field->deleteLater();
        }
        map->clear();
    }
    vehicleProductQuantityControllers.clear();
}

void GenericServiceSelectionController::disposePriceControllers()
{
    priceControllers.clear();
    vehicleProductPriceControllers.clear();
    vehicleProductQuantityControllers.clear();
    commissionControllers.clear();
    vehicleProductCommissionControllers.clear();
}

QCoro::Task<void> GenericServiceSelectionController::refreshListsForEmployees(QList<qint64> employeeIds)
{
    selectedEmployeeIds.set(employeeIds);
    selectedEmployeeId.set(employeeIds.isEmpty() ? std::nullopt : std::optional<qint64>(employeeIds.first()));
    if (employeeIds.isEmpty())
        co_return;
    selectedServices.update([&](QList<ServiceListVehicleService>& lines) {
        for (ServiceListVehicleService& line : lines) {
            for (const auto& row : serviceList.peek()) {
                if (row && row->id == line.id)
                    mergeCommissions(line.employeeCommission, row->employeeCommission);
            }
            getCommissionController(line.id.value_or(0), QString())->setText(highestCommission(line.employeeCommission, employeeIds));
        }
    });
    selectedVehicleProducts.update([&](QList<VehicleProductListVehicleProducts>& lines) {
        for (VehicleProductListVehicleProducts& line : lines) {
            for (const auto& row : vehicleproductList.peek()) {
                if (row && row->id == line.id)
                    mergeCommissions(line.employeeCommission, row->employeeCommission);
            }
            getVehicleProductCommissionController(line.id.value_or(0), QString())
                ->setText(highestCommission(line.employeeCommission, employeeIds));
        }
    });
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
