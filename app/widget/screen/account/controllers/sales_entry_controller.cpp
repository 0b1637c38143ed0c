#include "app/widget/screen/account/controllers/sales_entry_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

SalesEntryController::SalesEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

// A later visit to its page reloads a registered instance.
namespace {
const bool kSalesEntryControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<SalesEntryController>(QStringLiteral("/salesEntry"));
}
