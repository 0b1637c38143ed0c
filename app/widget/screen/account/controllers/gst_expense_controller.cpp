#include "app/widget/screen/account/controllers/gst_expense_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

GstExpenseController::GstExpenseController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

// A later visit to its page reloads a registered instance.
namespace {
const bool kGstExpenseControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<GstExpenseController>(QStringLiteral("/gstExpenseEntry"));
}
