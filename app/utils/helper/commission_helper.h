#pragma once
// The commission data an employee assignment carries: for every assigned employee and every
// service or part line of the job card, the commission the catalogue sets for that employee on
// that item and whether the pair is ticked on the job card.

#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/models/entity/service_list_entity.h"
#include "app/models/entity/vehicle_product_list_entity.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class CommissionHelper {
public:
    using JobCard = GarageShopCustomerEmployeeReminderJobCardListData;
    // A catalogue announcing more pages is read this far.
    static constexpr qint64 kMostCataloguePages = 50;

    // {"service_commission": [...], "product_commission": [...]}, both always present; each
    // entry's values are texts. The shop card is used when `isShop`, else the garage card; a
    // catalogue that fails to load leaves its list empty (no made-up "0" for every pair); an
    // item the loaded catalogue does not list gets "0".
    static QCoro::Task<nlohmann::ordered_json> buildCommissionJson(QList<EmployeeListData> employees,
        std::optional<JobCard> garageJobsheet, bool isShop, std::optional<JobCard> shopJobsheet);

    // Every catalogue page with the employees' commissions; empty on any failure.
    static QCoro::Task<QList<std::shared_ptr<ServiceListVehicleService>>> fetchServiceListWithEmployees(QList<qint64> employeeIds);
    static QCoro::Task<QList<std::shared_ptr<VehicleProductListVehicleProducts>>> fetchVehicleProductListWithEmployees(
        QList<qint64> employeeIds);

    // The job card's line ids above 0, in line order, each once.
    static QList<qint64> extractServiceIdsFromGarageJobsheet(const JobCard& jobCard);
    static QList<qint64> extractProductIdsFromGarageJobsheet(const JobCard& jobCard);
};
