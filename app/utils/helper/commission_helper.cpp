#include "app/utils/helper/commission_helper.h"

#include "app/api/server_call.h"
#include "app/utils/logger_helper.h"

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

QCoro::Task<QList<std::shared_ptr<ServiceListVehicleService>>> CommissionHelper::fetchServiceListWithEmployees(QList<qint64> employeeIds)
{
    const auto reply = co_await serverCall<ServiceListEntity>(
        nullptr, {.endpoint = QStringLiteral("service_list"), .body = catalogueBody(employeeIds)});
    // The reply's `status` is not looked at: a decoded page is the catalogue.
    if (reply.hasRecord())
        co_return reply->vehicleService.value_or(QList<std::shared_ptr<ServiceListVehicleService>>());
    if (reply.threw())
        AppLogger::e(QStringLiteral("CommissionHelper.fetchServiceListWithEmployees error: ") + reply.errorText());
    co_return {};
}

QCoro::Task<QList<std::shared_ptr<VehicleProductListVehicleProducts>>> CommissionHelper::fetchVehicleProductListWithEmployees(
    QList<qint64> employeeIds)
{
    const auto reply = co_await serverCall<VehicleProductListEntity>(
        nullptr, {.endpoint = QStringLiteral("product_list"), .body = catalogueBody(employeeIds)});
    if (reply.hasRecord())
        co_return reply->vehicleProducts.value_or(QList<std::shared_ptr<VehicleProductListVehicleProducts>>());
    if (reply.threw())
        AppLogger::e(QStringLiteral("CommissionHelper.fetchVehicleProductListWithEmployees error: ") + reply.errorText());
    co_return {};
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
    std::optional<QCoro::Task<QList<std::shared_ptr<ServiceListVehicleService>>>> servicesLoad;
    std::optional<QCoro::Task<QList<std::shared_ptr<VehicleProductListVehicleProducts>>>> productsLoad;
    if (!serviceIds.isEmpty())
        servicesLoad.emplace(fetchServiceListWithEmployees(employeeIds));
    if (!productIds.isEmpty())
        productsLoad.emplace(fetchVehicleProductListWithEmployees(employeeIds));
    QList<std::shared_ptr<ServiceListVehicleService>> services;
    QList<std::shared_ptr<VehicleProductListVehicleProducts>> products;
    if (servicesLoad)
        services = co_await std::move(*servicesLoad);
    if (productsLoad)
        products = co_await std::move(*productsLoad);
    AppLogger::d(QStringLiteral("CommissionHelper: Fetched %1 services, %2 parts with commission data").arg(services.size()).arg(products.size()));

    for (const qint64 serviceId : serviceIds) {
        for (const qint64 employeeId : employeeIds) {
            result["service_commission"].push_back(nlohmann::ordered_json{
                {"employee_id", idText(employeeId).toStdString()},
                {"service_id", idText(serviceId).toStdString()},
                {"commission", catalogueCommission(services, serviceId, employeeId).toStdString()},
                {"is_check", ticked(chosen->jobsheetService, serviceId, employeeId, [](const auto& l) { return l.serviceId; }).toStdString()},
            });
        }
    }
    for (const qint64 productId : productIds) {
        for (const qint64 employeeId : employeeIds) {
            result["product_commission"].push_back(nlohmann::ordered_json{
                {"employee_id", idText(employeeId).toStdString()},
                {"product_id", idText(productId).toStdString()},
                {"commission", catalogueCommission(products, productId, employeeId).toStdString()},
                {"is_check", ticked(chosen->jobsheetProduct, productId, employeeId, [](const auto& l) { return l.productId; }).toStdString()},
            });
        }
    }
    AppLogger::d(QStringLiteral("CommissionHelper.buildCommissionJson: Built %1 service commissions, %2 part commissions")
                     .arg(result["service_commission"].size())
                     .arg(result["product_commission"].size()));
    co_return result;
}
