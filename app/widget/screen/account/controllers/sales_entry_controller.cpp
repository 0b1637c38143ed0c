/*
 * Saves sales invoices by handing _saveVoucher the sale endpoints and a body made from the form,
 * while listing and the save's course are left to GenericEntryController. The body callback reads
 * the form when it is called, so it sends the values of that moment.
 */
#include "app/widget/screen/account/controllers/sales_entry_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

#include <QCoro/QCoroTask>

SalesEntryController::SalesEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

QString SalesEntryController::listErrorText() const { return QStringLiteral("Error fetching Sales entries: "); }

QCoro::Task<bool> SalesEntryController::saveEntry(std::optional<AccountingEntryData> entry)
{
    return _saveVoucher(std::move(entry), {.addEndpoint = QStringLiteral("sale_add"),
                                           .updateEndpoint = QStringLiteral("sale_update"),
                                           .errorText = QStringLiteral("Error saving Sales entry: "),
                                           .body = [this](std::optional<qint64> updateId, bool sendGst) {
                                               entry_rules::SalesBodyInput input = _salesBodyInput(updateId, sendGst);
                                               // The same input can also describe an estimate, so
                                               // an invoice says outright that it is none.
                                               input.estimate = false;
                                               return entry_rules::salesBodyOf(input);
                                           }});
}

// A later visit to its page reloads a registered instance.
namespace {
// Initialising this constant does the registration, before a page of this kind is opened.
const bool kSalesEntryControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<SalesEntryController>(QStringLiteral("/salesEntry"));
}
