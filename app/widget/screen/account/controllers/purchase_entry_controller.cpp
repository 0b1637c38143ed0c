/*
 * Turns a supplier's bill, typed in or read from a PDF, into a purchase request. An imported bill
 * is kept on the controller and written into the form, from which the save then reads like any
 * other. _beforeSend makes sure of the party and settles the invoice type, the body callback
 * reshapes the sales input for a purchase, and the saved callback drops the imported bill.
 */
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_mapping_service.h"

#include <QCoro/QCoroTask>

PurchaseEntryController::PurchaseEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

QString PurchaseEntryController::listErrorText() const { return QStringLiteral("Error fetching Purchase entries: "); }

void PurchaseEntryController::applyPdfExtractedPurchaseData(const PurchasePdfExtractedEntity& bill)
{
    // Kept as well as applied: the copy stays on the controller until the saved callback clears
    // it.
    pdfExtractedData = bill;
    PurchasePdfMappingService::applyExtractedDataToController(this, bill);
}

QCoro::Task<bool> PurchaseEntryController::_beforeSend()
{
    // The supplier must exist on the server before the bill can name it.
    const std::optional<qint64> partyId = co_await ensurePartyCreatedIfNeeded();
    // A missing id and one of 0 or below both count as no party, and the save stops with a
    // message.
    if (!partyId || *partyId <= 0) {
        _showMessage(QStringLiteral("Please select a valid party / customer."));
        co_return false;
    }
    // A bill with tax is a GST bill; the form shows the type it is sent with.
    const QString chosen = invoiceType.peek().value_or(QString());
    // A chosen GST or IGST is left alone. With tax 18 under "Without GST", an IGST amount of 18
    // gives "IGST" and one of 0 gives "GST"; with tax 0 the type stays as chosen.
    if (totalTaxAmount.peek() > 0 && (chosen.isEmpty() || chosen == QLatin1String("Without GST")))
        invoiceType.set(igstAmount.peek() > 0 ? QStringLiteral("IGST") : QStringLiteral("GST"));
    co_return true;
}

QCoro::Task<bool> PurchaseEntryController::saveEntry(std::optional<AccountingEntryData> entry)
{
    return _saveVoucher(std::move(entry), {.addEndpoint = QStringLiteral("purchase_add"),
                                           .updateEndpoint = QStringLiteral("purchase_update"),
                                           .errorText = QStringLiteral("Error saving Purchase entry: "),
                                           .body =
                                               [this](std::optional<qint64> updateId, bool sendGst) {
                                                   entry_rules::SalesBodyInput input = _salesBodyInput(updateId, sendGst);
                                                   // The sales body is reused for a purchase, with the
                                                   // vehicle part switched off and the id under the
                                                   // purchase's own key.
                                                   input.withVehicle = false;
                                                   input.idKey = QStringLiteral("purchase_id");
                                                   return entry_rules::salesBodyOf(input);
                                               },
                                           .saved =
                                               [this] {
                                                   // The form no longer applies the imported amounts again.
                                                   isFromPdfImport.set(false);
                                                   // Done in the saved callback, so a save that fails
                                                   // leaves the imported bill in place for another try.
                                                   pdfExtractedData.reset();
                                                   hasUserEdits.set(false);
                                               }});
}

// A later visit to its page reloads a registered instance.
namespace {
const bool kPurchaseEntryControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<PurchaseEntryController>(QStringLiteral("/purchaseEntry"));
}
