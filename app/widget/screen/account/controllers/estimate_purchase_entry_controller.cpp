/*
 * Saves and lists purchase orders through the shared voucher path of GenericEntryController.
 * saveEntry hands _saveVoucher two endpoints, an error prefix and a body builder; the builder
 * starts from the common sales input and then changes what an order needs. Static initialization
 * also registers the controller for its page route.
 */
#include "app/widget/screen/account/controllers/estimate_purchase_entry_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

#include <QCoro/QCoroTask>

EstimatePurchaseEntryController::EstimatePurchaseEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

QString EstimatePurchaseEntryController::listErrorText() const { return QStringLiteral("Error fetching Purchase Order entries: "); }

QCoro::Task<bool> EstimatePurchaseEntryController::saveEntry(std::optional<AccountingEntryData> entry)
{
    return _saveVoucher(std::move(entry), {.addEndpoint = QStringLiteral("estimate_purchase_add"),
                                           .updateEndpoint = QStringLiteral("estimate_purchase_update"),
                                           .errorText = QStringLiteral("Error saving Purchase Order entry: "),
                                           .body = [this](std::optional<qint64> updateId, bool sendGst) {
                                               entry_rules::SalesBodyInput input = _salesBodyInput(updateId, sendGst);
                                               // Both fields are set after _salesBodyInput has
                                               // filled the common values, so they replace whatever
                                               // it gave. An update of order 12 therefore carries
                                               // its id under purchase_id.
                                               input.estimate = true;
                                               input.idKey = QStringLiteral("purchase_id");
                                               return entry_rules::salesBodyOf(input);
                                           }});
}

// A later visit to its page reloads a registered instance.
namespace {
const bool kEstimatePurchaseEntryControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<EstimatePurchaseEntryController>(QStringLiteral("/estimatePurchaseEntry"));
}
