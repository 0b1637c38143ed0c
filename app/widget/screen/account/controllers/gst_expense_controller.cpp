#include "app/widget/screen/account/controllers/gst_expense_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

#include <QCoro/QCoroTask>

GstExpenseController::GstExpenseController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

QString GstExpenseController::listErrorText() const { return QStringLiteral("Error fetching GST Expense entries: "); }

QCoro::Task<bool> GstExpenseController::saveEntry(std::optional<AccountingEntryData> entry)
{
    if (type == QLatin1String("Expense")) {
        VoucherSave how = _plainExpenseSave(true, QStringLiteral("Error saving GST Expense entry: "));
        // Still this controller's save: the screen and the picker's HSN codes as for a GST one.
        how.needsScreen = true;
        how.syncsHsn = true;
        return _saveVoucher(std::move(entry), std::move(how));
    }
    return _saveVoucher(std::move(entry), _gstExpenseSave());
}

// A later visit to its page reloads a registered instance.
namespace {
const bool kGstExpenseControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<GstExpenseController>(QStringLiteral("/gstExpenseEntry"));
}
