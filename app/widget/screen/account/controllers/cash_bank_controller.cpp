/*
 * Fills in the shared voucher controller for the cash and bank books: endpoints, list query,
 * paging, checks and the body to send. `type` decides the book wherever an endpoint is picked, and
 * a value other than "Bank" means cash. `validateForm` marks the fields, while `saveEntry` hands
 * the base class a recipe whose body is built from the same observables and text fields.
 * `saveEntry` does not itself call `validateForm`.
 */
#include "app/widget/screen/account/controllers/cash_bank_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"

#include <QCoro/QCoroTask>

namespace {

// Reads a field that may be gone: a null or destroyed controller counts as empty text, so callers
// need no check of their own.
QString fieldText(const QPointer<TextEditingController>& field) { return field ? field->text() : QString(); }

} // namespace

CashBankController::CashBankController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

QString CashBankController::listUrl() const { return type == QLatin1String("Bank") ? QStringLiteral("bank_list") : QStringLiteral("cash_list"); }

QString CashBankController::listErrorText() const { return QStringLiteral("Error fetching CashBank list: "); }

void CashBankController::resetForm(bool isNew)
{
    GenericEntryController::resetForm(isNew);
    // The default account comes back when the account lists next load.
    cashBankAccountName.set(std::nullopt);
    cashBankAccountId.set(std::nullopt);
    paymentReceiptType.set(std::nullopt);
    if (amountController)
        amountController->clear();
}

// All four results are taken before they are combined, so one pass marks each missing field
// instead of stopping at the first. An error is also cleared here once its field is filled.
bool CashBankController::validateForm()
{
    const bool account = cashBankAccountName.peek().has_value();
    const bool kind = paymentReceiptType.peek().has_value();
    const bool party = selectedParty.peek().has_value();
    // Sent as typed: only a plain number above 0 reaches the server as what it reads.
    const bool amount = entry_money::isPlainPositiveAmount(fieldText(amountController));
    cashBankAccountError.set(!account);
    paymentReceiptTypeError.set(!kind);
    partyError.set(!party);
    amountError.set(!amount);
    // The settings controller may be null, and the condition relies on `&&` to stop before reading
    // through it.
    if (const AccountSettingController* settings = accountSettingController(); settings && settings->checkDdNumber.peek()) {
        // The cheque or DD is never required.
        checkDdNumberError.set(false);
        checkDdDateError.set(false);
    }
    const bool valid = account && kind && party && amount;
    if (!valid)
        _showMessage(QStringLiteral("Please fill all required fields"));
    return valid;
}

// Dates and search are left out when unset rather than sent empty, while `entry_type` goes out
// empty on each request. The page number is sent as text, "2" for page 2.
nlohmann::ordered_json CashBankController::_listBody(const ListQuery<AccountingEntryData>& query, int page) const
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = std::to_string(page);
    body["entry_type"] = "";
    if (const auto start = query.startDateText())
        body["start_date"] = start->toStdString();
    if (const auto end = query.endDateText())
        body["end_date"] = end->toStdString();
    // These books search under search_query.
    if (const auto search = query.searchOrNone())
        body["search_query"] = search->toStdString();
    return body;
}

// With 3 pages in total, page 2 gives true and page 3 false. The row count is ignored.
bool CashBankController::_listHasMore(const ListEnvelope& reply, int page, qsizetype) const { return reply.totalPageCount() > page; }

QCoro::Task<bool> CashBankController::saveEntry(std::optional<AccountingEntryData> entry)
{
    const bool bank = type == QLatin1String("Bank");
    // This is not a coroutine itself: it returns the base class's task. The endpoints are chosen
    // now, but the body lambda reads the form through `this` when it is called, so the controller
    // must still be alive then.
    return _saveVoucher(std::move(entry), {.addEndpoint = bank ? QStringLiteral("bank_add") : QStringLiteral("cash_add"),
                                           .updateEndpoint = bank ? QStringLiteral("bank_update") : QStringLiteral("cash_update"),
                                           .errorText = QStringLiteral("Error saving CashBank entry: "),
                                           .body =
                                               [this](std::optional<qint64> updateId, bool) {
                                                   entry_rules::CashBankBodyInput in;
                                                   in.updateId = updateId;
                                                   in.accountId = cashBankAccountId.peek();
                                                   in.paymentReceiptType = paymentReceiptType.peek().value_or(QString());
                                                   // With no party chosen the id stays unset and is
                                                   // sent as an empty string.
                                                   if (const auto& party = selectedParty.peek())
                                                       in.oppositeAccountId = party->id;
                                                   in.showVoucherNumber = showVoucherNumber.peek();
                                                   in.voucherNumber = fullVoucherNumber();
                                                   in.entryDate = voucherDate.peek();
                                                   in.amount = fieldText(amountController).trimmed();
                                                   in.showDocumentNumberDate = showDocumentNumberDate.peek();
                                                   in.docNumber = fieldText(docNumberController);
                                                   in.docDate = docDate.peek();
                                                   in.checkDdNumber = fieldText(checkDdNumberController);
                                                   in.checkDdDate = checkDdDate.peek();
                                                   in.remark = fieldText(remarkController);
                                                   return entry_rules::cashBankBodyOf(in);
                                               },
                                           .successAtOnce = true,
                                           .needsScreen = false,
                                           .syncsHsn = false});
}

// A later visit to its page reloads a registered instance.
namespace {
// These constants exist for their side effect: initialising them registers the routes. The `&&`
// means the bank route is registered only after the cash route returned true.
const bool kCashBankControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<CashBankController>(QStringLiteral("/cashEntry"), QStringLiteral("cash"))
    && ReportForceRefreshHelper::registerRoute<CashBankController>(QStringLiteral("/bankEntry"), QStringLiteral("bank"));
}
