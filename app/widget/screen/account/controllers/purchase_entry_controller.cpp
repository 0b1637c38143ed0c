#include "app/widget/screen/account/controllers/purchase_entry_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

PurchaseEntryController::PurchaseEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

// A later visit to its page reloads a registered instance.
namespace {
const bool kPurchaseEntryControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<PurchaseEntryController>(QStringLiteral("/purchaseEntry"));
}
