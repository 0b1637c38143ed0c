/*
 * Keeps the filters of one product's ledger and turns them into a single request whose reply fills
 * both the rows and the totals. The filter and date setters store their values first and then
 * start a load, because the request body is read from that stored state. A failed load empties
 * rows and totals together. The text fields are a separate editing copy: applying reads them into
 * the filters, and syncing writes the filters back. Deleting a voucher maps its type text to the
 * server's word and leaves reloading to the caller.
 */
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/report/stock_report/stockreport/stock_report_controller.h"

#include <simdjson.h>

namespace {

std::string textOf(const QString& text)
{
    // toStdString() gives UTF-8, the encoding nlohmann::json expects of its strings.
    return text.toStdString();
}

} // namespace

// The query member is initialised before the filter members declared after it, such as groupId and
// city. So config() may capture this for later use but must not read those members while it runs.
StockProductLedgerController::StockProductLedgerController(qint64 id, QObject* parent)
    : QObject(parent), productId(id), query(this, config()), cityField(new TextEditingController(this)),
      stateField(new TextEditingController(this)), countryField(new TextEditingController(this)),
      groupNameField(new TextEditingController(this))
{
}

StockProductLedgerController::~StockProductLedgerController() = default;

QString StockProductLedgerController::tagFor(qint64 id)
{
    // Product 42 gives "stock_product_ledger_42", so ledgers of different products get different
    // tags.
    return QStringLiteral("stock_product_ledger_") + QString::number(id);
}

// An unset filter leaves its key out instead of sending an empty value. The product id goes as
// text, so 42 is sent as "42". The group is sent by id alone; its name stays on this side.
nlohmann::ordered_json StockProductLedgerController::bodyFor() const
{
    nlohmann::ordered_json body = {{"product_id", textOf(QString::number(productId))}};
    if (!searchText.peek().isEmpty())
        body["search"] = textOf(searchText.peek());
    if (!groupId.peek().isEmpty())
        body["customer_group_id"] = textOf(groupId.peek());
    // Each date is tested by itself, so a range with one open end sends just the end it has.
    if (const auto d = startDate.peek())
        body["start_date"] = textOf(DatePresetHelper::formatDate(*d));
    if (const auto d = endDate.peek())
        body["end_date"] = textOf(DatePresetHelper::formatDate(*d));
    if (!city.peek().isEmpty())
        body["city"] = textOf(city.peek());
    if (!state.peek().isEmpty())
        body["state"] = textOf(state.peek());
    if (!country.peek().isEmpty())
        body["country"] = textOf(country.peek());
    return body;
}

ListQuery<StockProductLedgerData>::Config StockProductLedgerController::config()
{
    return {.endpoint = [] { return QStringLiteral("stock_product_ledger"); },
            .body = [this](const ListQuery<StockProductLedgerData>&, int) { return bodyFor(); },
            .rows =
                [](const simdjson::dom::element& reply) {
                    // A reply without data counts as an empty ledger, not as an error.
                    return StockProductLedgerEntity::fromJson(reply).data.value_or(QList<StockProductLedgerData>());
                },
            // One request brings every movement.
            .hasMore = [](const ListEnvelope&, int, qsizetype) { return false; },
            .accepts = acceptsStatus(bx::json::SuccessRule::IntegerOne),
            .debounceMs = kSearchDebounceMs,
            .clearAlwaysReloads = true,
            .errorText = QStringLiteral("Error fetching Stock Product Ledger: "),
            .oneAtATime = true,
            .onReply =
                [this](const simdjson::dom::element& reply, bool) {
                    // The same rule as accepts above, so the totals come from a reply only when
                    // its rows are accepted too.
                    if (bx::json::statusHolds(reply, bx::json::SuccessRule::IntegerOne))
                        reportData.set(StockProductLedgerEntity::fromJson(reply));
                },
            // Whatever failed, the ledger shows nothing rather than an earlier product state.
            .onFailure = [this](const ListFailure&) { clearLedger(); }};
}

// Totals and rows are separate values, so both are cleared here; otherwise old totals could stand
// above an empty list.
void StockProductLedgerController::clearLedger()
{
    reportData.set(std::nullopt);
    query.rows.set({});
}

QCoro::Task<void> StockProductLedgerController::fetchLedger(bool silent)
{
    // Lives in the coroutine's frame, so it lasts across the wait below and ends when the load
    // does. A silent load leaves it empty and does not raise isLoading through it.
    std::optional<bx::LoadingCount::Hold> shown;
    if (!silent)
        shown.emplace(m_loading.start());
    co_await query.reload();
}

void StockProductLedgerController::onSearchChanged(const QString& text)
{
    query.search(text);
}

// Not a coroutine itself: the filters are already stored when it returns, and the caller receives
// the load's task.
QCoro::Task<void> StockProductLedgerController::applyFilters(QString cityText, QString countryText, QString groupIdText,
                                                             QString groupNameText, QString stateText)
{
    city.set(std::move(cityText));
    country.set(std::move(countryText));
    groupId.set(std::move(groupIdText));
    groupName.set(std::move(groupNameText));
    state.set(std::move(stateText));
    return fetchLedger();
}

QCoro::Task<void> StockProductLedgerController::applyFieldFilters()
{
    const QString name = groupNameField ? groupNameField->text().trimmed() : QString();
    QString id = groupId.peek();
    // Both sides are trimmed, so stray spaces do not lose the group. With group 7 chosen as
    // "Retail", the text " Retail " keeps id 7, while "Ret" clears the id and the load runs
    // without a group. The typed name is stored either way.
    if (!id.isEmpty() && name != m_chosenGroupName.trimmed())
        id.clear();
    // The arguments are all strings, in the order city, country, group id, group name, state. The
    // compiler would not notice two of them swapped.
    return applyFilters(cityField ? cityField->text().trimmed() : QString(), countryField ? countryField->text().trimmed() : QString(), id,
                        name, stateField ? stateField->text().trimmed() : QString());
}

// Starts no load. The name is remembered so that applyFieldFilters() can tell whether the field
// was edited afterwards.
void StockProductLedgerController::chooseGroup(qint64 id, const QString& name)
{
    groupId.set(QString::number(id));
    m_chosenGroupName = name;
    if (groupNameField)
        groupNameField->setText(name);
}

// The search text is kept. The text fields keep their content too until syncFilterFields() runs,
// and applyFieldFilters() would read it back.
QCoro::Task<void> StockProductLedgerController::clearFilters()
{
    groupId.set(QString());
    groupName.set(QString());
    m_chosenGroupName.clear();
    city.set(QString());
    state.set(QString());
    country.set(QString());
    selectedPresetLabel.set(QString());
    startDate.set(std::nullopt);
    endDate.set(std::nullopt);
    return fetchLedger();
}

QCoro::Task<void> StockProductLedgerController::clearDateFilter()
{
    selectedPresetLabel.set(QString());
    startDate.set(std::nullopt);
    endDate.set(std::nullopt);
    return fetchLedger();
}

// The start date stands for the whole range, since setRange() and the clearing methods change both
// dates together. The search text and a group name without an id do not count.
bool StockProductLedgerController::hasActiveFilter() const
{
    return !groupId.peek().isEmpty() || !city.peek().isEmpty() || !state.peek().isEmpty() || !country.peek().isEmpty() ||
           startDate.peek().has_value();
}

// Overwrites edits not yet applied with the filters in force. The fields are held by QPointer, so
// one that has been destroyed is skipped.
void StockProductLedgerController::syncFilterFields()
{
    if (cityField)
        cityField->setText(city.peek());
    if (stateField)
        stateField->setText(state.peek());
    if (countryField)
        countryField->setText(country.peek());
    if (groupNameField)
        groupNameField->setText(groupName.peek());
}

QCoro::Task<void> StockProductLedgerController::setRange(QDate start, QDate end, QString label)
{
    startDate.set(start);
    endDate.set(end);
    selectedPresetLabel.set(std::move(label));
    return fetchLedger();
}

QCoro::Task<void> StockProductLedgerController::choosePreset(QString label)
{
    // A label with no range changes nothing and starts no load. As this is a plain function
    // returning a task, it must still hand back a finished one for the caller to await.
    const auto range = StockReportController::presetRange(label);
    if (!range)
        return bx::finishedTask();
    return setRange(range->first, range->second, std::move(label));
}

// In these presets one label serves twice: choosePreset() looks up the dates by it, and setRange()
// stores it as the selected label.
QCoro::Task<void> StockProductLedgerController::setPresetToday() { return choosePreset(DatePresets::today); }
QCoro::Task<void> StockProductLedgerController::setPresetYesterday() { return choosePreset(DatePresets::yesterday); }
QCoro::Task<void> StockProductLedgerController::setPresetLast7Days() { return choosePreset(DatePresets::last7Days); }
QCoro::Task<void> StockProductLedgerController::setPresetLast30Days() { return choosePreset(DatePresets::last30Days); }
QCoro::Task<void> StockProductLedgerController::setPresetThisMonth() { return choosePreset(DatePresets::thisMonth); }
QCoro::Task<void> StockProductLedgerController::setPresetLastMonth() { return choosePreset(DatePresets::lastMonth); }

QCoro::Task<void> StockProductLedgerController::setCustomRange(QDate start, QDate end)
{
    // Goes straight to setRange(), because the dates come from the caller and need no lookup by
    // label.
    return setRange(start, end, DatePresets::customRange);
}

// Purchase orders and estimates come first: "purchase order" also holds "purchase", and an
// expense is a GST expense only when it says so.
QString StockProductLedgerController::deleteTypeFor(const QString& type)
{
    // Lowered first because the tests are case sensitive. "Estimate Purchase" becomes
    // "estimate_purchase" and "Sales Order" becomes "estimate_sale". The words are tested in the
    // same order as in StockEntryForms::kindForType(), so a voucher opens and deletes as the same
    // type; keep the two in step.
    const QString lower = type.toLower();
    const auto has = [&lower](const char* word) { return lower.contains(QLatin1String(word)); };
    if (has("purchase order") || (has("estimate") && has("purchase")))
        return QStringLiteral("estimate_purchase");
    if (has("estimate") || has("sales order"))
        return QStringLiteral("estimate_sale");
    if (has("purchase"))
        return QStringLiteral("purchase");
    if (has("sale"))
        return QStringLiteral("sale");
    if (has("journal"))
        return QStringLiteral("journal");
    if (has("credit note"))
        return QStringLiteral("credit_note");
    if (has("debit note"))
        return QStringLiteral("debit_note");
    if (has("expense"))
        return has("gst") ? QStringLiteral("gst_expense") : QStringLiteral("expense");
    // An unlisted type is passed on in lower case, so "Payment" is sent as "payment" and the
    // server decides.
    return lower;
}

QCoro::Task<bool> StockProductLedgerController::deleteEntry(qint64 entryId, QString type)
{
    // Each inner pair starts with a string, so nlohmann::json builds an object with two keys. Here
    // the id is sent as a number, unlike product_id in bodyFor().
    const nlohmann::ordered_json body{{"entry_id", entryId}, {"type", textOf(deleteTypeFor(type))}};
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("account_entry_delete"), .body = body});
    // A thrown error is logged and reported as false, so the caller needs no handling of its own
    // for it. The ledger is not reloaded here, even after a successful delete.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error deleting entry: ") + reply.errorText());
        co_return false;
    }
    // The record is tested first, because the status is read through it.
    co_return reply.hasRecord() && bx::json::isSuccess(reply->status.json(), bx::json::SuccessRule::NumberOne);
}

void StockProductLedgerController::onInit()
{
    // onInit() cannot await, so the first load runs detached. It is not silent, so it shows as
    // loading.
    bx::startDetached(fetchLedger(), QStringLiteral("stock product ledger"));
}

void StockProductLedgerController::onClose()
{
    query.reset();
}
