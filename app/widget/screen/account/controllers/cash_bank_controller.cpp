#include "app/widget/screen/account/controllers/cash_bank_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

CashBankController::CashBankController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

// A later visit to its page reloads a registered instance.
namespace {
const bool kCashBankControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<CashBankController>(QStringLiteral("/cashEntry"), QStringLiteral("cash"))
    && ReportForceRefreshHelper::registerRoute<CashBankController>(QStringLiteral("/bankEntry"), QStringLiteral("bank"));
}
