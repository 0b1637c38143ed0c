#pragma once
// The business home of the garage, shop and employee roles. So far it holds the dashboard
// overview, which other screens refresh after a change (a job-card payment); the home's tabs
// and lists join it with the home screens.

#include "app/models/json/any_value.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QString>

#include <optional>

class GarageEmpHomeController : public QObject {
    Q_OBJECT
public:
    // The signed-in business's figures: the session clean-up removes it.
    static constexpr bool kSessionScoped = true;

    explicit GarageEmpHomeController(QObject* parent = nullptr);
    ~GarageEmpHomeController() override;

    // The last `garage_shop_dashboard_overview` reply, as the server sent it; empty until one loaded.
    bx::Rx<bx::json::AnyValue> dashboardOverview;
    bx::Rx<bool> isLoading{false};

    // A quiet load raises isLoading only while no overview is shown yet. An older load's
    // late reply is dropped. Never fails; failures are logged.
    QCoro::Task<void> fetchDashboardOverview(bool quiet = false, std::optional<QString> startDate = std::nullopt,
        std::optional<QString> endDate = std::nullopt);
    // Reloads what the home shows.
    QCoro::Task<void> refreshAllData();

private:
    bx::Latest m_overviewLoads;
    bx::LoadingCount m_loads{isLoading};
};
