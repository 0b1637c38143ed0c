#include "app/widget/screen/account/controllers/estimate_purchase_entry_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

EstimatePurchaseEntryController::EstimatePurchaseEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

// A later visit to its page reloads a registered instance.
namespace {
const bool kEstimatePurchaseEntryControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<EstimatePurchaseEntryController>(QStringLiteral("/estimatePurchaseEntry"));
}
