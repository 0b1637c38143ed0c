// The entry list around the form: its pages, one entry in full, delete, export, the date
// filter with its presets and the search.

#include "app/core/date_preset_helper.h"
#include "app/models/json/success_flag.h"
#include "app/utils/helper/failure_text.h"
#include "app/core/logger_helper.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/actions/export_helper.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"

#include <QCoro/QCoroTask>
#include <QScopeGuard>
#include <QUrl>

#include <array>

namespace {

// A summary text of the reply, "0.00" when absent.
QString summaryOf(const std::optional<QString>& value) { return value && !value->isEmpty() ? *value : QStringLiteral("0.00"); }

// The callback keeps a reference to the query, so it must not outlive the controller that owns
// `entries`. It writes start, end and label together and sends no request.
PresetRangeCallback storeIn(ListQuery<AccountingEntryData>& query)
{
    return [&query](QDate start, QDate end, const QString& label) {
        query.startDate.set(start);
        query.endDate.set(end);
        query.preset.set(label);
    };
}

} // namespace

// Every callback here captures the controller, so the list query must not call them once the
// controller is gone.
ListQuery<AccountingEntryData>::Config GenericEntryController::entryListConfig()
{
    using Query = ListQuery<AccountingEntryData>;
    return {.endpoint = [this] { return listUrl(); },
            .body =
                [this](const Query& query, int page) {
                    // The rows callback receives only the reply, so the page number is noted here
                    // for it. This holds only while one list request runs at a time, which
                    // `m_listLoad` in fetchEntryList sees to.
                    m_pageAsked = page;
                    return _listBody(query, page);
                },
            .rows =
                [this](const simdjson::dom::element& reply) {
                    AccountingEntryEntity list = AccountingEntryEntity::fromJson(reply);
                    // Totals are taken from page 1 alone: scrolling on to page 2 leaves them as
                    // they are, while a new search or date range starts at page 1 and replaces
                    // them.
                    if (m_pageAsked == 1)
                        _takeListSummaries(reply, list);
                    // A reply without data counts as 0 rows, which ends the paging in
                    // _listHasMore. With exactly 20 entries, pages 1 and 2 bring 10 rows each, so
                    // page 3 is still asked and its 0 rows end the list.
                    return list.data.value_or(QList<AccountingEntryData>());
                },
            .hasMore = [this](const ListEnvelope& reply, int page, qsizetype count) { return _listHasMore(reply, page, count); },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOne),
            // The journal and the cash and bank books show their rows until the reply.
            .clearOnReload = !entry_rules::forcedLoadKeepsRows(type),
            .sharedLoading = &m_loads,
            .errorTextNow = [this] { return listErrorText(); },
            .onFailure =
                [this](const ListFailure& failure) {
                    if (failure.kind == ListFailure::Kind::Refused)
                        _listRefused(failure.further);
                },
            // The cash and bank books read their reply by its status, whatever the HTTP status.
            .readsAnyStatus = entry_rules::listReadsAnyStatus(type)};
}

nlohmann::ordered_json GenericEntryController::_listBody(const ListQuery<AccountingEntryData>& query, int page) const
{
    // All four keys are sent on each request. The page goes as text, "2" rather than 2, and an
    // unset date goes as an empty string instead of being left out.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = std::to_string(page);
    body["search"] = query.searchText.peek().toStdString();
    body["start_date"] = query.startDateText().value_or(QString()).toStdString();
    body["end_date"] = query.endDateText().value_or(QString()).toStdString();
    return body;
}

void GenericEntryController::_takeListSummaries(const simdjson::dom::element&, const AccountingEntryEntity& list)
{
    // A total missing from the reply is set to "0.00" rather than skipped, so no figure of the
    // previous filter stays on screen.
    listTotalTaxable.set(summaryOf(list.totalTaxableAmount));
    listTotalSgst.set(summaryOf(list.totalSgstAmount));
    listTotalCgst.set(summaryOf(list.totalCgstAmount));
    listTotalIgst.set(summaryOf(list.totalIgstAmount));
    listTotalTax.set(summaryOf(list.totalTax));
    listTotalAmount.set(summaryOf(list.totalAmount));
}

// A page holds 10 rows; `total_page` is not read.
bool GenericEntryController::_listHasMore(const ListEnvelope&, int, qsizetype count) const { return count >= 10; }

bool GenericEntryController::_listBusy() const
{
    // `m_deleting` is left out on purpose of the flow: deleteEntry still holds it while it awaits
    // fetchEntryList, so counting it here would turn that reload into a pending one.
    return m_listLoad.isBusy() || m_saving.isBusy() || isLoading.peek() || entries.isLoadingMore.peek();
}

void GenericEntryController::_runPendingReload()
{
    // While other work still runs the flag stays set, and the next guard that calls this method
    // tries again. Several reloads asked for in the meantime end up as one.
    if (!m_reloadPending || _listBusy())
        return;
    // Cleared before the start, because the reload calls this method again when it ends and would
    // otherwise start itself over and over. It runs detached since the callers are scope guards,
    // which cannot await.
    m_reloadPending = false;
    bx::startDetached(fetchEntryList(true), QStringLiteral("entry list reload"));
}

QCoro::Task<void> GenericEntryController::fetchEntryList(bool forceRefresh, bool silent)
{
    if (listUrl().isEmpty())
        co_return;
    if (_listBusy()) {
        // Run with the search and dates as they stand once the running work ends.
        if (forceRefresh)
            m_reloadPending = true;
        // A request for the next page that arrives while busy is simply dropped; only a forced
        // reload is remembered.
        co_return;
    }
    if (!forceRefresh && !entries.hasMore.peek())
        co_return;
    // Must be declared before `running`. Locals are destroyed in reverse order, so `m_listLoad` is
    // released first and _runPendingReload then finds it free; the other way round the pending
    // reload would see a busy list and not start. The QPointer covers a controller destroyed
    // during the await.
    const auto after = qScopeGuard([self = QPointer<GenericEntryController>(this)] {
        if (self && !bx::isGone(self.data()))
            self->_runPendingReload();
    });
    // The result is not tested: _listBusy has just found `m_listLoad` free and nothing is awaited
    // in between.
    const auto running = m_listLoad.tryStart();
    // The previous filter may have ended on a short page with `hasMore` false, so both values go
    // back to their starting state.
    if (forceRefresh) {
        entries.page.set(1);
        entries.hasMore.set(true);
    }
    if (forceRefresh)
        co_await (silent ? entries.reloadSilently() : entries.reload());
    else
        co_await entries.loadMore();
}

// ---- one entry in full ----

QCoro::Task<std::optional<AccountingEntryData>> GenericEntryController::fetchEntryDetails(qint64 id)
{
    // Takes up a forced reload that was put off while the entry was being fetched. It stands
    // before `loading` so that it runs after that is released.
    const auto after = qScopeGuard([self = QPointer<GenericEntryController>(this)] {
        if (self && !bx::isGone(self.data()))
            self->_runPendingReload();
    });
    const auto loading = m_loads.start();
    const nlohmann::ordered_json body{{"id", std::to_string(id)}};
    // Kept from before the first await, so the sibling is derived from the endpoint that was
    // really asked.
    const QString endpoint = listUrl();
    auto reply = co_await serverCall<AccountingEntryEntity>(this, {.endpoint = endpoint, .body = body});
    const auto found = [](const CallResult<AccountingEntryEntity>& r) { return r.ok() && r->data && !r->data->isEmpty(); };
    // Only a successful reply without an entry leads to the sibling; a failed call is not repeated
    // there.
    if (reply.ok() && !found(reply)) {
        // The entry may have been saved under the sibling type; "gst_expense_list" holds
        // "expense_list", so it is tested first.
        static const QList<std::array<QString, 3>> siblings{
            {QStringLiteral("cash_list"), QStringLiteral("bank_list"), QStringLiteral("Bank")},
            {QStringLiteral("bank_list"), QStringLiteral("cash_list"), QStringLiteral("Cash")},
            {QStringLiteral("gst_expense_list"), QStringLiteral("expense_list"), QStringLiteral("Expense")},
            {QStringLiteral("expense_list"), QStringLiteral("gst_expense_list"), QStringLiteral("GstExpense")}};
        for (const auto& [own, other, otherType] : siblings) {
            if (!endpoint.contains(own))
                continue;
            // The replacement works on a copy. Were the "expense_list" row tested first,
            // "gst_expense_list" would match it and become "gst_gst_expense_list".
            reply = co_await serverCall<AccountingEntryEntity>(this, {.endpoint = QString(endpoint).replace(own, other), .body = body});
            // This changes the controller itself, not just the result: a later deleteEntry or
            // exportTo works with the sibling's type. If the sibling has no entry either, the type
            // stays.
            if (found(reply))
                type = otherType;
            break;
        }
    }
    // The caller gets the same empty result for a failure as for an entry that was not found; only
    // the log tells them apart.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching entry details: ") + reply.errorText());
        co_return std::nullopt;
    }
    if (found(reply))
        co_return reply->data->first();
    co_return std::nullopt;
}

// ---- delete ----

QCoro::Task<bool> GenericEntryController::deleteEntry(qint64 id)
{
    // Held until the method returns, the awaited reload included, so a second delete in that time
    // gives false without a request.
    const auto press = m_deleting.tryStart();
    if (!press)
        co_return false;
    // The id goes as a JSON number here, whereas fetchEntryDetails sends it as text.
    const nlohmann::ordered_json body{{"entry_id", id}, {"type", entry_rules::deleteTypeKeyOf(type).toStdString()}};
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("account_entry_delete"), .body = body});
    if (reply.ok()) {
        _showSuccess(reply->messageOr(QStringLiteral("Deleted successfully")));
        // If the list is busy this returns at once and leaves a pending reload, so true means the
        // entry was deleted, not that the rows are already fresh.
        co_await fetchEntryList(true);
        co_return true;
    }
    // A refusal that came with a record shows the server's own message, ahead of the generic error
    // for a thrown failure.
    if (reply.hasRecord()) {
        _showMessage(reply->messageOr(QStringLiteral("Failed to delete")));
        co_return false;
    }
    if (reply.threw())
        _showMessage(QStringLiteral("Error: ") + entry_rules::plainFailureText(reply.errorText()));
    co_return false;
}

// ---- export ----

QCoro::Task<void> GenericEntryController::exportTo(QString format, QString mode)
{
    // A second press while the file is fetched asks for nothing.
    const auto press = m_exporting.tryStart();
    if (!press)
        co_return;
    const std::optional<QString> endpoint = entry_rules::exportEndpointOf(type);
    if (!endpoint) {
        _showMessage(QStringLiteral("Export not supported for this type"));
        co_return;
    }
    // In the endpoint's own query, so the address keeps the parameters' order.
    QStringList query;
    // Names and values are encoded one by one before joining: a search for "a&b" goes out as
    // "a%26b" and cannot split into two parameters.
    for (const auto& [name, value] :
         entry_rules::exportParametersOf(type, entries.startDateText(), entries.endDateText(), entries.searchText.peek(), isWithStock.peek(), format))
        query << QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    const QString address = *endpoint + QLatin1Char('?') + query.join(QLatin1Char('&'));
    const QString title = type + QStringLiteral(" Report");
    try {
        // The mode is decided before the format, so "print" and "whatsapp" take their own path
        // whatever the format; the format still travels in the address.
        if (mode == QLatin1String("print")) {
            co_await bx::ownedBy(this, CardActionHelper::printPdfFromUrl(co_await ExportHelper::getExportUrl(address)));
        } else if (mode == QLatin1String("whatsapp")) {
            PdfRecord record;
            record.pdfUrl = co_await ExportHelper::getExportUrl(address);
            record.title = title;
            co_await bx::ownedBy(this, CardActionHelper::handlePdfShareWhatsApp(record));
        } else if (format == QLatin1String("pdf")) {
            co_await bx::ownedBy(this, CardActionHelper::handlePdfViewSimple(co_await ExportHelper::getExportUrl(address), title, std::nullopt, title));
        } else {
            co_await bx::ownedBy(this, ExportHelper::exportFile(address));
        }
    } catch (const bx::OwnerGone&) {
        // Caught ahead of the general handler, which would call _showMessage on a controller that
        // no longer exists.
        throw;
    } catch (const std::exception& e) {
        const QString error = failureText(e);
        AppLogger::e(QStringLiteral("Error during accounting export: ") + error);
        _showMessage(QStringLiteral("Could not open Excel export: ") + error);
    }
}

// ---- date filter and search ----

void GenericEntryController::setPresetToday() { DatePresetHelper::setToday(storeIn(entries)); }
void GenericEntryController::setPresetYesterday() { DatePresetHelper::setYesterday(storeIn(entries)); }
void GenericEntryController::setPresetLast7Days() { DatePresetHelper::setLast7Days(storeIn(entries)); }
void GenericEntryController::setPresetLast30Days() { DatePresetHelper::setLast30Days(storeIn(entries)); }
void GenericEntryController::setPresetThisMonth() { DatePresetHelper::setThisMonth(storeIn(entries)); }
void GenericEntryController::setPresetLastMonth() { DatePresetHelper::setLastMonth(storeIn(entries)); }
void GenericEntryController::setCustomRange(QDate start, QDate end) { DatePresetHelper::setCustomRange(start, end, storeIn(entries)); }

// The presets and setCustomRange only store the dates; this sends them, starting again at page 1.
QCoro::Task<void> GenericEntryController::applyDateFilter() { co_await fetchEntryList(true); }

QCoro::Task<void> GenericEntryController::clearDateFilter()
{
    // The search text is kept. With both dates unset, _listBody sends them as empty strings.
    entries.startDate.set(std::nullopt);
    entries.endDate.set(std::nullopt);
    entries.preset.set(QString());
    co_await fetchEntryList(true);
}

void GenericEntryController::search(const QString& text)
{
    // Stored at once, with only the request delayed, so a reload that starts in the meantime
    // already sends the new text.
    entries.searchText.set(text);
    searchDebounce.run([this] { bx::startDetached(fetchEntryList(true), QStringLiteral("entry search")); });
}

// ---- messages ----

QWidget* GenericEntryController::currentScreen() const
{
    // Falls back to the root widget when no screen is set or it has been destroyed; callers still
    // test the result for null.
    if (screenContext)
        return screenContext.data();
    return bx::Navigation::root();
}

void GenericEntryController::_showMessage(const QString& text, bool force)
{
    // With no widget to show it on, the text is dropped.
    if (QWidget* screen = currentScreen())
        ModernToast::showError(text, screen, {.forceShow = force});
}

void GenericEntryController::_showSnackBar(const QString& text)
{
    // Shown directly: the form's validation run never holds it back.
    if (QWidget* screen = currentScreen())
        ModernToast::showError(text, screen, {.forceShow = true});
}

void GenericEntryController::_showSuccess(const QString& text)
{
    if (QWidget* screen = currentScreen())
        ModernToast::showSuccess(text, screen);
}
