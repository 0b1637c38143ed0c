/*
 * Builds the list request and the add and update requests of credit and debit notes, with a flag
 * from the constructor choosing between the two sets of names. The stock status is taken from the
 * current route on init and again before each list fetch, because both the list body and the saved
 * body send it. Saving goes through _saveVoucher, whose body callback starts from the sales input,
 * adds the note's own fields and leaves the final layout to entry_rules::noteBodyOf.
 */
#include "app/widget/screen/account/controllers/note_entry_controller.h"

#include "app/widget/fields/text_editing_controller.h"
#include "platform/navigation/navigation.h"

#include <QCoro/QCoroTask>

NoteEntryController::NoteEntryController(QString type, bool credit, QObject* parent) : GenericEntryController(std::move(type), parent), m_credit(credit) {}

void NoteEntryController::onInit()
{
    // The base goes first, so the route's stock status has the last word over anything its init
    // sets.
    GenericEntryController::onInit();
    _applyStockStatusFromContext();
}

void NoteEntryController::_applyStockStatusFromContext()
{
    isWithStock.set(entry_rules::stockStatusFrom(bx::Navigation::arguments(), bx::Navigation::parameters(), isWithStock.peek()));
}

QString NoteEntryController::listErrorText() const
{
    return m_credit ? QStringLiteral("Error fetching Credit Note entries: ") : QStringLiteral("Error fetching Debit Note entries: ");
}

QCoro::Task<void> NoteEntryController::fetchEntryList(bool forceRefresh, bool silent)
{
    // Must precede the base's fetch: _listBody reads `isWithStock`, and a page opened again by
    // another route would otherwise ask for the earlier status.
    _applyStockStatusFromContext();
    co_await GenericEntryController::fetchEntryList(forceRefresh, silent);
}

nlohmann::ordered_json NoteEntryController::_listBody(const ListQuery<AccountingEntryData>& query, int page) const
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // The page goes as text, "2" and not 2, unlike in the journal list.
    body["page"] = std::to_string(page);
    body["search"] = query.searchText.peek().toStdString();
    body["entry_type"] = m_credit ? "Credit Note" : "Debit Note";
    body["stock_status"] = entry_rules::stockStatusText(isWithStock.peek()).toStdString();
    // Unset dates are sent as empty texts, so both keys are present in each request.
    body["start_date"] = query.startDateText().value_or(QString()).toStdString();
    body["end_date"] = query.endDateText().value_or(QString()).toStdString();
    return body;
}

QCoro::Task<bool> NoteEntryController::saveEntry(std::optional<AccountingEntryData> entry)
{
    const bool credit = m_credit;
    return _saveVoucher(std::move(entry),
                        {.addEndpoint = credit ? QStringLiteral("credit_note_add") : QStringLiteral("debit_note_add"),
                         .updateEndpoint = credit ? QStringLiteral("credit_note_update") : QStringLiteral("debit_note_update"),
                         .errorText = credit ? QStringLiteral("Error saving Credit Note entry: ") : QStringLiteral("Error saving Debit Note entry: "),
                         .body = [this, credit](std::optional<qint64> updateId, bool sendGst) {
                             entry_rules::SalesBodyInput input = _salesBodyInput(updateId, sendGst);
                             // With no account chosen, the id stays as _salesBodyInput left it.
                             if (const auto& account = expenseAccount.peek())
                                 input.expenseAccountId = account->id;
                             input.effectOn = effectOn.peek();
                             input.withStock = isWithStock.peek();
                             input.originalBillDate = originalBillDate.peek();
                             input.originalBillNumber = originalBillNumberController ? originalBillNumberController->text() : QString();
                             std::optional<entry_rules::NoteReturn> returnFlow;
                             // Outside a return the source fields are not passed on, even if the
                             // observables still hold values from an earlier one.
                             if (isReturnFlow.peek())
                                 returnFlow = entry_rules::NoteReturn{returnType.peek(), sourceEntryType.peek(), sourceEntryId.peek()};
                             return entry_rules::noteBodyOf(input, credit, returnFlow);
                         }});
}
