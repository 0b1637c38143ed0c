/*
 * Saves expenses in one of two shapes, chosen by the voucher's current type: a plain total against
 * an account, or a GST expense with a sales-like body. Each shape is a VoucherSave recipe that
 * _saveVoucher carries out. The recipes are members of GenericEntryController, defined here beside
 * the controller that uses them, and they read the form's state only when the body is built.
 */
#include "app/widget/screen/account/controllers/expense_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QCoro/QCoroTask>

namespace {

// onClose deletes the base's text fields, so a field that is gone reads as empty text.
QString fieldText(const QPointer<TextEditingController>& field) { return field ? field->text() : QString(); }

} // namespace

ExpenseController::ExpenseController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

QString ExpenseController::listErrorText() const { return QStringLiteral("Error fetching Expense entries: "); }

void ExpenseController::_takeListSummaries(const simdjson::dom::element&, const AccountingEntryEntity& list)
{
    // A missing total and an empty one both show as "0.00", so the label never goes blank.
    listTotalAmount.set(list.totalAmount && !list.totalAmount->isEmpty() ? *list.totalAmount : QStringLiteral("0.00"));
}

QCoro::Task<bool> ExpenseController::saveEntry(std::optional<AccountingEntryData> entry)
{
    // Decided at save time, because the type can differ from the one the controller was built
    // with.
    if (type == QLatin1String("GstExpense"))
        return _saveVoucher(std::move(entry), _gstExpenseSave());
    return _saveVoucher(std::move(entry), _plainExpenseSave(false, QStringLiteral("Error saving Expense entry: ")));
}

GenericEntryController::VoucherSave GenericEntryController::_plainExpenseSave(bool idLast, QString errorText)
{
    return {.addEndpoint = QStringLiteral("expense_add"),
            .updateEndpoint = QStringLiteral("expense_update"),
            .errorText = std::move(errorText),
            .body =
                [this, idLast](std::optional<qint64> updateId, bool) {
                    // The lambda captures idLast by value and reads the form through `this`, so
                    // the controller must outlive the save. Its second argument, the GST switch,
                    // is ignored: a plain expense sends no tax.
                    entry_rules::ExpenseBodyInput in;
                    in.updateId = updateId;
                    in.idLast = idLast;
                    // Without a party the input's partyId keeps its default; the account below
                    // works the same way.
                    if (const auto& party = selectedParty.peek())
                        in.partyId = party->id;
                    if (const auto& account = expenseAccount.peek())
                        in.expenseAccountId = account->id;
                    in.entryType = selectedPaymentType.peek().value_or(QString());
                    in.invNumber = fullInvNumber();
                    in.invoiceDate = invoiceDate.peek();
                    in.voucherDate = voucherDate.peek();
                    in.showVoucherNumber = showVoucherNumber.peek();
                    in.voucherNumber = fullVoucherNumber();
                    in.showDocumentNumberDate = showDocumentNumberDate.peek();
                    in.docNumber = fieldText(docNumberController);
                    in.docDate = docDate.peek();
                    // As typed; the checks let only a plain number above 0 through.
                    in.totalAmount = fieldText(amountController).trimmed();
                    return entry_rules::expenseBodyOf(in);
                },
            .needsScreen = false,
            .syncsHsn = false};
}

GenericEntryController::VoucherSave GenericEntryController::_gstExpenseSave()
{
    return {.addEndpoint = QStringLiteral("gst_expense_add"),
            .updateEndpoint = QStringLiteral("gst_expense_update"),
            .errorText = QStringLiteral("Error saving GST Expense entry: "),
            .body = [this](std::optional<qint64> updateId, bool sendGst) {
                entry_rules::SalesBodyInput input = _salesBodyInput(updateId, sendGst);
                // The common sales input is filled first and the account is added to it, so lines,
                // tax and totals come from the same state as in a sale.
                if (const auto& account = expenseAccount.peek())
                    input.expenseAccountId = account->id;
                return entry_rules::gstExpenseBodyOf(input);
            }};
}

// A later visit to its page reloads a registered instance.
namespace {
const bool kExpenseControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<ExpenseController>(QStringLiteral("/expenseEntry"));
}
