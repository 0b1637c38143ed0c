#include "app/widget/screen/account/controllers/expense_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

ExpenseController::ExpenseController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

// A later visit to its page reloads a registered instance.
namespace {
const bool kExpenseControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<ExpenseController>(QStringLiteral("/expenseEntry"));
}
