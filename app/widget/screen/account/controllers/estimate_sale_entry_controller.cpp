/*
 * Saves and lists estimates and sales orders by giving the shared voucher save its endpoints,
 * error prefix and body builder. The body is the common sales body with the estimate flag raised,
 * so field changes in the sales input reach this voucher too. Static initialization registers the
 * controller for its page route.
 */
#include "app/widget/screen/account/controllers/estimate_sale_entry_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

#include <QCoro/QCoroTask>

EstimateSaleEntryController::EstimateSaleEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

QString EstimateSaleEntryController::listErrorText() const { return QStringLiteral("Error fetching Estimate Sales entries: "); }

QCoro::Task<bool> EstimateSaleEntryController::saveEntry(std::optional<AccountingEntryData> entry)
{
    return _saveVoucher(std::move(entry), {.addEndpoint = QStringLiteral("estimate_sale_add"),
                                           .updateEndpoint = QStringLiteral("estimate_sale_update"),
                                           .errorText = QStringLiteral("Error saving Estimate Sales entry: "),
                                           .body = [this](std::optional<qint64> updateId, bool sendGst) {
                                               entry_rules::SalesBodyInput input = _salesBodyInput(updateId, sendGst);
                                               // Must be set before salesBodyOf reads the input.
                                               // The id key stays as _salesBodyInput left it.
                                               input.estimate = true;
                                               return entry_rules::salesBodyOf(input);
                                           }});
}

// A later visit to its page reloads a registered instance.
namespace {
const bool kEstimateSaleEntryControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<EstimateSaleEntryController>(QStringLiteral("/estimateSaleEntry"));
}
