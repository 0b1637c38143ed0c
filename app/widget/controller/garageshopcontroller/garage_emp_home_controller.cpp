#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/readers.h"
#include "app/utils/logger_helper.h"

#include <QCoroTask>
#include <nlohmann/json.hpp>

namespace {

// The overview as it came; the home's figures are read from it where they are shown.
struct OverviewReply {
    bx::json::AnyValue overview;

    static OverviewReply fromJson(const simdjson::dom::element& json) { return {bx::json::copyValue(json)}; }
};

} // namespace

GarageEmpHomeController::GarageEmpHomeController(QObject* parent) : QObject(parent) {}

GarageEmpHomeController::~GarageEmpHomeController() = default;

QCoro::Task<void> GarageEmpHomeController::fetchDashboardOverview(bool quiet, std::optional<QString> startDate, std::optional<QString> endDate)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (startDate)
        body["start_date"] = startDate->toStdString();
    if (endDate)
        body["end_date"] = endDate->toStdString();
    const bool showLoading = !quiet || dashboardOverview.peek().isEmpty();
    const auto reply = co_await serverCall<OverviewReply>(this,
        {.endpoint = QStringLiteral("garage_shop_dashboard_overview"), .body = std::move(body), .latest = &m_overviewLoads,
         .loading = showLoading ? &m_loads : nullptr});
    if (reply.hasRecord())
        dashboardOverview.set(reply->overview);
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching dashboard overview: ") + reply.errorText());
}

QCoro::Task<void> GarageEmpHomeController::refreshAllData()
{
    co_await fetchDashboardOverview();
}
