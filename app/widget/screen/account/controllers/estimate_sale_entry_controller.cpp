#include "app/widget/screen/account/controllers/estimate_sale_entry_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

EstimateSaleEntryController::EstimateSaleEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

// A later visit to its page reloads a registered instance.
namespace {
const bool kEstimateSaleEntryControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<EstimateSaleEntryController>(QStringLiteral("/estimateSaleEntry"));
}
