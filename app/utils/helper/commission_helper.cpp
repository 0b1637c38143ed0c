#include "app/utils/helper/commission_helper.h"

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"

#include <QCoroTask>
#include <QStringList>

#include <algorithm>

namespace {

using JobCard = CommissionHelper::JobCard;

QList<qint64> validEmployeeIds(const QList<EmployeeListData>& employees)
{
    QList<qint64> ids;
    for (const EmployeeListData& employee : employees) {
        if (employee.id.value_or(0) >= 1)
            ids.append(*employee.id);
    }
    return ids;
}

nlohmann::ordered_json catalogueBody(const QList<qint64>& employeeIds)
{
    nlohmann::ordered_json body{{"page", 1}};
    QStringList ids;
    for (const qint64 id : employeeIds) {
        if (id > 0)
            ids << QString::number(id);
    }
    if (!ids.isEmpty())
        body["employee_id"] = ids.join(QLatin1Char(',')).toStdString();
    return body;
}

void addOnce(QList<qint64>& ids, const std::optional<qint64>& id)
{
    if (id.value_or(0) > 0 && !ids.contains(*id))
        ids.append(*id);
}

// The catalogue's commission text for the employee, trimmed, or "0".
template <class Item>
QString catalogueCommission(const QList<std::shared_ptr<Item>>& catalogue, qint64 itemId, qint64 employeeId)
{
    const auto item = std::find_if(catalogue.cbegin(), catalogue.cend(), [&](const auto& i) { return i && i->id == itemId; });
    if (item == catalogue.cend() || !(*item)->employeeCommission)
        return QStringLiteral("0");
    for (const auto& entry : *(*item)->employeeCommission) {
        if (entry.employeeId == employeeId) {
            const QString text = entry.commission.value_or(QString()).trimmed();
            return text.isEmpty() ? QStringLiteral("0") : text;
        }
    }
    return QStringLiteral("0");
}

// "1" when the job card's first line of the item ticks the employee's first entry.
template <class Line, class IdOf>
QString ticked(const std::optional<QList<Line>>& lines, qint64 itemId, qint64 employeeId, IdOf idOf)
{
    if (!lines)
        return QStringLiteral("0");
    const auto line = std::find_if(lines->cbegin(), lines->cend(), [&](const Line& l) { return idOf(l) == itemId; });
    if (line == lines->cend() || !line->employeeCommission)
        return QStringLiteral("0");
    for (const auto& entry : *line->employeeCommission) {
        if (entry.employeeId == employeeId)
            return entry.isCheck == 1 ? QStringLiteral("1") : QStringLiteral("0");
    }
    return QStringLiteral("0");
}

QString idText(qint64 id) { return QString::number(id); }

} // namespace

QList<qint64> CommissionHelper::extractServiceIdsFromGarageJobsheet(const JobCard& jobCard)
{
    QList<qint64> ids;
    for (const auto& line : jobCard.jobsheetService.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetService>()))
        addOnce(ids, line.serviceId);
    return ids;
}

QList<qint64> CommissionHelper::extractProductIdsFromGarageJobsheet(const JobCard& jobCard)
{
    QList<qint64> ids;
    for (const auto& line : jobCard.jobsheetProduct.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetProduct>()))
        addOnce(ids, line.productId);
    return ids;
}

namespace {

// Every page the catalogue announces; none when a page fails or answers with another HTTP
// status, so no commission is made up from a part of it.
template <class Entity, class Item, class ItemsOf>
QCoro::Task<std::optional<QList<std::shared_ptr<Item>>>> loadCatalogue(QString endpoint, QList<qint64> employeeIds, ItemsOf itemsOf,
                                                                      QString errorPrefix)
{
    QList<std::shared_ptr<Item>> items;
    qint64 pages = 1;
    for (qint64 page = 1; page <= pages && page <= CommissionHelper::kMostCataloguePages; ++page) {
        nlohmann::ordered_json body = catalogueBody(employeeIds);
        body["page"] = page;
        const auto reply = co_await serverCall<Entity>(nullptr, {.endpoint = endpoint, .body = std::move(body)});
        // The reply's `status` is not looked at: a decoded page is the catalogue.
        if (!reply.hasRecord()) {
            if (reply.threw())
                AppLogger::e(errorPrefix + reply.errorText());
            co_return std::nullopt;
        }
        const QList<std::shared_ptr<Item>> pageItems = itemsOf(reply.record()).value_or(QList<std::shared_ptr<Item>>());
        items += pageItems;
        pages = reply->totalPage.value_or(1);
        if (pageItems.isEmpty())
            break;
    }
    co_return items;
}

QCoro::Task<std::optional<QList<std::shared_ptr<ServiceListVehicleService>>>> loadServices(QList<qint64> employeeIds)
{
    return loadCatalogue<ServiceListEntity, ServiceListVehicleService>(
        QStringLiteral("service_list"), std::move(employeeIds), [](const ServiceListEntity& e) { return e.vehicleService; },
        QStringLiteral("CommissionHelper.fetchServiceListWithEmployees error: "));
}

QCoro::Task<std::optional<QList<std::shared_ptr<VehicleProductListVehicleProducts>>>> loadParts(QList<qint64> employeeIds)
{
    return loadCatalogue<VehicleProductListEntity, VehicleProductListVehicleProducts>(
        QStringLiteral("product_list"), std::move(employeeIds), [](const VehicleProductListEntity& e) { return e.vehicleProducts; },
        QStringLiteral("CommissionHelper.fetchVehicleProductListWithEmployees error: "));
}

} // namespace

QCoro::Task<QList<std::shared_ptr<ServiceListVehicleService>>> CommissionHelper::fetchServiceListWithEmployees(QList<qint64> employeeIds)
{
    co_return (co_await loadServices(std::move(employeeIds))).value_or(QList<std::shared_ptr<ServiceListVehicleService>>());
}

QCoro::Task<QList<std::shared_ptr<VehicleProductListVehicleProducts>>> CommissionHelper::fetchVehicleProductListWithEmployees(
    QList<qint64> employeeIds)
{
    co_return (co_await loadParts(std::move(employeeIds))).value_or(QList<std::shared_ptr<VehicleProductListVehicleProducts>>());
}

QCoro::Task<nlohmann::ordered_json> CommissionHelper::buildCommissionJson(QList<EmployeeListData> employees,
    std::optional<JobCard> garageJobsheet, bool isShop, std::optional<JobCard> shopJobsheet)
{
    nlohmann::ordered_json result{{"service_commission", nlohmann::ordered_json::array()},
                                  {"product_commission", nlohmann::ordered_json::array()}};
    const QList<qint64> employeeIds = validEmployeeIds(employees);
    if (employeeIds.isEmpty()) {
        AppLogger::w(QStringLiteral("CommissionHelper: No valid employee IDs provided"));
        co_return result;
    }
    // A shop flag with only a garage card (or the reverse) leaves no card.
    const std::optional<JobCard>& chosen = isShop ? shopJobsheet : garageJobsheet;
    const QList<qint64> serviceIds = chosen ? extractServiceIdsFromGarageJobsheet(*chosen) : QList<qint64>();
    const QList<qint64> productIds = chosen ? extractProductIdsFromGarageJobsheet(*chosen) : QList<qint64>();
    AppLogger::d(QStringLiteral("CommissionHelper: Extracted %1 service IDs, %2 part IDs").arg(serviceIds.size()).arg(productIds.size()));

    // Both catalogues load at once.
    std::optional<QCoro::Task<std::optional<QList<std::shared_ptr<ServiceListVehicleService>>>>> servicesLoad;
    std::optional<QCoro::Task<std::optional<QList<std::shared_ptr<VehicleProductListVehicleProducts>>>>> productsLoad;
    if (!serviceIds.isEmpty())
        servicesLoad.emplace(loadServices(employeeIds));
    if (!productIds.isEmpty())
        productsLoad.emplace(loadParts(employeeIds));
    std::optional<QList<std::shared_ptr<ServiceListVehicleService>>> services;
    std::optional<QList<std::shared_ptr<VehicleProductListVehicleProducts>>> products;
    if (servicesLoad)
        services = co_await std::move(*servicesLoad);
    if (productsLoad)
        products = co_await std::move(*productsLoad);
    AppLogger::d(QStringLiteral("CommissionHelper: Fetched %1 services, %2 parts with commission data")
                     .arg(services ? services->size() : 0)
                     .arg(products ? products->size() : 0));
    // A catalogue that could not be read leaves its list out rather than sending "0" for all.
    if (servicesLoad && !services)
        AppLogger::w(QStringLiteral("CommissionHelper: service catalogue unavailable, no service commissions sent"));
    if (productsLoad && !products)
        AppLogger::w(QStringLiteral("CommissionHelper: part catalogue unavailable, no part commissions sent"));
    const QList<qint64> servicedIds = services ? serviceIds : QList<qint64>();
    const QList<qint64> partIds = products ? productIds : QList<qint64>();

    for (const qint64 serviceId : servicedIds) {
        for (const qint64 employeeId : employeeIds) {
            result["service_commission"].push_back(nlohmann::ordered_json{
                {"employee_id", idText(employeeId).toStdString()},
                {"service_id", idText(serviceId).toStdString()},
                {"commission", catalogueCommission(*services, serviceId, employeeId).toStdString()},
                {"is_check", ticked(chosen->jobsheetService, serviceId, employeeId, [](const auto& l) { return l.serviceId; }).toStdString()},
            });
        }
    }
    for (const qint64 productId : partIds) {
        for (const qint64 employeeId : employeeIds) {
            result["product_commission"].push_back(nlohmann::ordered_json{
                {"employee_id", idText(employeeId).toStdString()},
                {"product_id", idText(productId).toStdString()},
                {"commission", catalogueCommission(*products, productId, employeeId).toStdString()},
                {"is_check", ticked(chosen->jobsheetProduct, productId, employeeId, [](const auto& l) { return l.productId; }).toStdString()},
            });
        }
    }
    AppLogger::d(QStringLiteral("CommissionHelper.buildCommissionJson: Built %1 service commissions, %2 part commissions")
                     .arg(result["service_commission"].size())
                     .arg(result["product_commission"].size()));
    co_return result;
}
