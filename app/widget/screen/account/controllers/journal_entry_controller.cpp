/*
 * Lists, fetches and saves journal vouchers on top of the shared list and voucher code of
 * GenericEntryController. The list request is built from the list query, and the totals in the
 * reply are copied into two observables that the screen can follow. A single journal is fetched
 * through the same endpoint by its id, under a loading count, and a pending reload is run when
 * that call ends. Saving hands _saveVoucher the endpoints, the texts and the callbacks; the body
 * callback reads the form when it is called, not when it is made.
 */
#include "app/widget/screen/account/controllers/journal_entry_controller.h"

#include "app/models/json/readers.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QCoro/QCoroTask>
#include <QScopeGuard>

namespace {

// Both the list filter's starting value and the entry type sent when that filter is empty, so the
// two cannot drift apart.
const QString kJournalEntry = QStringLiteral("Journal Entry");

// A summary as it came, "0.00" when absent.
QString summaryText(const simdjson::dom::element& reply, std::string_view key)
{
    const bx::json::Value value = bx::json::valueAt(reply, key);
    return value.missing() ? QStringLiteral("0.00") : bx::json::textForm(value.element());
}

// A controller that is gone gives an empty text, so the body still carries its key.
QString fieldText(const QPointer<TextEditingController>& field) { return field ? field->text() : QString(); }

} // namespace

JournalEntryController::JournalEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent)
{
    // Starts the filter on a real value, so that what it shows agrees with what _listBody would
    // send for an empty one.
    entries.status.set(kJournalEntry);
}

QString JournalEntryController::listErrorText() const { return QStringLiteral("Error fetching Journal entries: "); }

nlohmann::ordered_json JournalEntryController::_listBody(const ListQuery<AccountingEntryData>& query, int page) const
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = page;
    body["search"] = query.searchText.peek().toStdString();
    // Only a missing status falls back to "Journal Entry"; an empty text would be sent as it is.
    body["entry_type"] = query.statusText().value_or(kJournalEntry).toStdString();
    // An unset date leaves its key out of the request instead of sending an empty text.
    if (const auto start = query.startDateText())
        body["start_date"] = start->toStdString();
    if (const auto end = query.endDateText())
        body["end_date"] = end->toStdString();
    return body;
}

void JournalEntryController::_takeListSummaries(const simdjson::dom::element& reply, const AccountingEntryEntity&)
{
    // Both totals are written on each reply, so one that lacks them resets the old figures to
    // "0.00".
    listTotalCredit.set(summaryText(reply, "total_credit_amount"));
    listTotalDebit.set(summaryText(reply, "total_debit_amount"));
}

void JournalEntryController::_listRefused(bool further)
{
    // A refusal ends paging; a forced load shows nothing rather than the old rows.
    if (!further)
        entries.rows.set({});
    entries.hasMore.set(false);
}

QCoro::Task<std::optional<AccountingEntryData>> JournalEntryController::fetchEntryDetails(qint64 id)
{
    // Runs on each way out, the thrown and the empty reply included. The controller may have gone
    // during the await, hence the weak pointer and the isGone test. Locals are destroyed in
    // reverse order, so `loading`, declared after this guard, is released before the reload
    // starts.
    const auto after = qScopeGuard([self = QPointer<JournalEntryController>(this)] {
        if (self && !bx::isGone(self.data()))
            self->_runPendingReload();
    });
    const auto loading = loadingCount().start();
    const auto reply = co_await serverCall<AccountingEntryEntity>(this, {.endpoint = QStringLiteral("journal_list"), .body = {{"journal_id", id}}});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching Journal details: ") + reply.errorText());
        co_return std::nullopt;
    }
    // The details come as a list, of which the first row is the journal. A refused reply or an
    // empty list ends in no value without a log line; only a thrown error is logged.
    if (reply.ok() && reply->data && !reply->data->isEmpty())
        co_return reply->data->first();
    co_return std::nullopt;
}

QCoro::Task<bool> JournalEntryController::saveEntry(std::optional<AccountingEntryData> entry)
{
    return _saveVoucher(std::move(entry),
                        {.addEndpoint = QStringLiteral("journal_add"),
                         .updateEndpoint = QStringLiteral("journal_update"),
                         .errorText = QStringLiteral("Error during entry submit: "),
                         .body =
                             [this](std::optional<qint64> updateId, bool) {
                                 // The callback's second argument, which notes and purchases take
                                 // as their GST flag, is ignored here.
                                 nlohmann::ordered_json body = nlohmann::ordered_json::object();
                                 if (updateId)
                                     body["journal_id"] = *updateId;
                                 body["voucher_type"] = journalVoucherType.peek().value_or(QString()).toStdString();
                                 body["voucher_date"] = entry_rules::dateText(voucherDate.peek()).toStdString();
                                 // The number as typed: the server adds the sequence's prefix and suffix.
                                 if (showVoucherNumber.peek())
                                     body["voucher_number"] = fieldText(voucherNumberController).toStdString();
                                 // Text left in hidden document fields is not sent.
                                 if (showDocumentNumberDate.peek()) {
                                     body["doc_number"] = fieldText(docNumberController).toStdString();
                                     body["doc_date"] = entry_rules::dateText(docDate.peek()).toStdString();
                                 }
                                 body["remark"] = fieldText(remarkController).toStdString();
                                 nlohmann::ordered_json lines = nlohmann::ordered_json::array();
                                 for (const AccountingEntryItem& line : items.peek())
                                     lines.push_back(entry_rules::journalLineOf(line));
                                 body["items"] = std::move(lines);
                                 return body;
                             },
                         .savedText = QStringLiteral("Saved successfully"),
                         .needsScreen = false,
                         .syncsHsn = false,
                         .refused =
                             [this](const nlohmann::ordered_json& reply) {
                                 // end() stands for "no message" when the reply is no object, so
                                 // `given` can test one iterator. The tests run in order: found, a
                                 // string, not empty. A reply of {"message": ""} or {"message": 5}
                                 // therefore shows "Failed to save".
                                 const auto message = reply.is_object() ? reply.find("message") : reply.end();
                                 const bool given = message != reply.end() && message->is_string() && !message->get<std::string>().empty();
                                 _showMessage(given ? QString::fromStdString(message->get<std::string>()) : QStringLiteral("Failed to save"));
                             },
                         .thrownMessage = QStringLiteral("Something went wrong. Please check logs.")});
}

// A later visit to its page reloads a registered instance.
namespace {
// The registration runs while this constant is initialised, so no other code has to call it.
const bool kJournalEntryControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<JournalEntryController>(QStringLiteral("/journalEntry"));
}
