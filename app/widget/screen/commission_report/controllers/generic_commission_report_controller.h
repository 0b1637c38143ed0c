#pragma once
// The employee commission report: job cards of a period with the commission each employee
// earned on them, a page of ten at a time, from `garage_shop_employee_commission_report`.
//
//   auto* c = bx::screenController<CommissionReportController>([] { return new CommissionReportController(employees); });
//   co_await c->fetchReportData({.employeeId = "12", .reset = true});
//
// One load runs at a time. A call that arrives meanwhile joins it; when it asked for other
// filters than the running load used, one more load follows with the latest of them, and the
// joined callers complete after that one. "All employees" is sent as every known id joined by
// ","; an employee login always sends its own id.

#include "app/models/entity/garage_shop_employee_commission_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/report/controllers/generic_report_controller.h"

#include <nlohmann/json.hpp>

template <class Row, class Reply>
class GenericCommissionReportController : public GenericReportController<Row, Reply> {
    using Base = GenericReportController<Row, Reply>;

public:
    static inline const QString kEndpoint = QStringLiteral("garage_shop_employee_commission_report");

    explicit GenericCommissionReportController(typename Base::EmployeeListGetter employeeListGetter = {}, QObject* parent = nullptr);
    ~GenericCommissionReportController() override;

    QCoro::Task<void> fetchReportData(ReportFetch args) override;
    QCoro::Task<void> forceRefreshOnOpen() override;

    // The body a load with these arguments sends now.
    nlohmann::ordered_json requestBody(const ReportFetch& args) const;
    // `vehicle_info` of each row: an empty object gives null, a list its first object (else null).
    static void normaliseVehicleInfo(nlohmann::ordered_json& reply);
    bool isFetching() const { return bool(m_pendingFetch); }

private:
    QCoro::Task<void> _doFetchReportData(ReportFetch args);
    typename Base::Query::Config queryConfig();
    QList<Row> readReply(const simdjson::dom::element& root);

    // The running load, which later calls join.
    std::shared_ptr<bx::Completer<bool>> m_pendingFetch;
    // The latest first-page arguments asked for while a load ran.
    std::optional<ReportFetch> m_latest;
};

extern template class GenericCommissionReportController<GarageShopEmployeeCommissionReportData, GarageShopEmployeeCommissionReportEntity>;
using CommissionReportController = GenericCommissionReportController<GarageShopEmployeeCommissionReportData, GarageShopEmployeeCommissionReportEntity>;
