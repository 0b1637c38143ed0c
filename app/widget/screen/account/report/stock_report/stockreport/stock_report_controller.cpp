/*
 * Keeps the state behind a paged stock list: it turns filters, search text and dates into request
 * bodies and takes rows and totals out of the replies. A ListQuery does the loading and calls back
 * into the functions set in config(): bodyFor builds the request, onReply stores the totals and
 * marks the page as taken, and afterLoad then moves currentPage on. The filter methods write their
 * values first and then go through fetchStockReport(true), which starts again at page 1. The
 * chosen group's name is kept beside the applied one, so that applyFieldFilters can tell when the
 * typed text no longer matches the id.
 */
#include "app/widget/screen/account/report/stock_report/stockreport/stock_report_controller.h"

#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/report/report_query.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/ui/product_service_form.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <simdjson.h>

#include <exception>
#include <limits>

namespace {

// The constant exists for its initialiser: the route is registered while the program's static
// objects are set up, so no other code has to call for it.
const bool kStockRoutes = ReportForceRefreshHelper::registerRoute<StockReportController>(QStringLiteral("/stockReport"));

// Rows without an id count as one id among the others: a further page brings a second such row
// only once.
constexpr qint64 kNoId = std::numeric_limits<qint64>::min();

// nlohmann::json expects its strings as UTF-8, which is what toStdString() produces, so names in
// any script survive the trip.
std::string textOf(const QString& text)
{
    return text.toStdString();
}

// Both parameters are taken by value because a coroutine copies them into its frame; a reference
// could dangle once the first co_await suspends. A failure of either load ends here with a log
// line and does not reach the form that started it.
QCoro::Task<void> loadProductForEdit(QPointer<GenericProductServiceController> product, QString id)
{
    if (!product)
        co_return;
    try {
        co_await bx::ownedBy(product.data(), product->ensureMasterDataLoaded());
        // The controller can be destroyed while the master data loads, so the pointer is tested
        // again before the second call. The details are asked for after the master data has
        // arrived, not alongside it.
        if (product)
            co_await bx::ownedBy(product.data(), product->fetchShopListDetail(id));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching product details on edit: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

StockReportController::StockReportController(QObject* parent)
    : QObject(parent), query(this, config()), cityField(new TextEditingController(this)), stateField(new TextEditingController(this)),
      countryField(new TextEditingController(this)), groupNameField(new TextEditingController(this))
{
    // The same default that clearFilters restores and hasActiveFilter treats as no filter; the
    // three have to change together.
    stockStatusFilter.set({kWithStock});
}

StockReportController::~StockReportController() = default;

QString StockReportController::formatDate(QDate date)
{
    return DatePresetHelper::formatDate(date);
}

// Empty filters are left out of the body instead of being sent as empty strings. The group goes by
// its id alone, so a typed group name without a chosen suggestion does not narrow the report. With
// page 2, the city "Pune" and the default status the body holds page "2", stock_status "With
// Stock" and city "Pune".
nlohmann::ordered_json StockReportController::bodyFor(int page) const
{
    nlohmann::ordered_json body = {{"page", textOf(QString::number(page))}};
    if (!searchText.peek().isEmpty())
        body["search"] = textOf(searchText.peek());
    if (!groupId.peek().isEmpty())
        body["customer_group_id"] = textOf(groupId.peek());
    // Both statuses chosen ask for every product, as none does.
    if (stockStatusFilter.peek().size() == 1)
        body["stock_status"] = textOf(stockStatusFilter.peek().constFirst());
    if (const auto d = startDate.peek())
        body["start_date"] = textOf(formatDate(*d));
    if (const auto d = endDate.peek())
        body["end_date"] = textOf(formatDate(*d));
    if (!city.peek().isEmpty())
        body["city"] = textOf(city.peek());
    if (!state.peek().isEmpty())
        body["state"] = textOf(state.peek());
    if (!country.peek().isEmpty())
        body["country"] = textOf(country.peek());
    return body;
}

// The callbacks capture this, which holds as long as the query stays a member of this controller.
// Rows without an id get kNoId here, so the id handed over has a value for every row.
ListQuery<StockReportData>::Config StockReportController::config()
{
    return {.endpoint = [] { return QStringLiteral("stock_product_list"); },
            .body = [this](const ListQuery<StockReportData>&, int page) { return bodyFor(page); },
            .rows = [](const simdjson::dom::element& reply) { return StockReportEntity::fromJson(reply).data.value_or(QList<StockReportData>()); },
            .id = [](const StockReportData& row) { return std::optional<qint64>(row.id.value_or(kNoId)); },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOrTextOne),
            .afterLoad =
                [this] {
                    // onReply sets the flag for a reply it took; without it currentPage stays
                    // where it was. When page 1 has landed and more follow, currentPage becomes 2;
                    // when page 3 was the last one, it stays at 3.
                    if (!m_pageTaken)
                        return;
                    m_pageTaken = false;
                    currentPage.set(hasMore.peek() ? query.page.peek() + 1 : query.page.peek());
                },
            .debounceMs = kSearchDebounceMs,
            .clearAlwaysReloads = true,
            .errorText = QStringLiteral("Error fetching stock report: "),
            .oneAtATime = true,
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    // This rule is narrower than the one in accepts. A reply that passes there but
                    // not here leaves the totals and the page marker untouched.
                    if (!bx::json::statusHolds(reply, bx::json::SuccessRule::NumberOne))
                        return;
                    m_pageTaken = true;
                    // The totals cover the whole report, so the first page's figures stand and
                    // further pages do not write them again.
                    if (further)
                        return;
                    const StockReportEntity record = StockReportEntity::fromJson(reply);
                    totalOpeningQty.set(report_detail::amountOrZero(record.totalOpeningQty));
                    totalInwardQty.set(report_detail::amountOrZero(record.totalInwardQty));
                    totalOutwardQty.set(report_detail::amountOrZero(record.totalOutwardQty));
                    totalClosingQty.set(report_detail::amountOrZero(record.totalClosingQty));
                    totalOutwardAmount.set(report_detail::amountOrZero(record.totalOutwardAmount));
                    totalClosingAmount.set(report_detail::amountOrZero(record.totalClosingAmount));
                },
            // Rows and totals stay as they are; paging stops until the next first page.
            .onFailure =
                [this](const ListFailure&) {
                    // Clears a mark left by a reply, so that a later afterLoad cannot move
                    // currentPage on for a page that failed.
                    m_pageTaken = false;
                    query.hasMore.set(false);
                }};
}

// Not a coroutine itself: currentPage is already 1 when the call returns, and the task handed back
// is the query's own. The methods that set filters and then return this call work the same way, so
// their values are in place before the caller awaits anything.
QCoro::Task<void> StockReportController::fetchStockReport(bool reset)
{
    if (!reset)
        return query.loadMore();
    currentPage.set(1);
    return query.reload();
}

QCoro::Task<void> StockReportController::refreshList()
{
    return fetchStockReport(true);
}

QCoro::Task<void> StockReportController::forceRefreshOnOpen()
{
    currentPage.set(1);
    // A failed load leaves hasMore false, and this controller outlives its page, so the flag is
    // raised again before the reopened page loads.
    hasMore.set(true);
    return fetchStockReport(true);
}

void StockReportController::onSearchChanged(const QString& text)
{
    query.search(text);
}

// Five strings in a row, in the order city, country, group id, group name, state: the compiler
// does not notice two of them swapped, so check the order at each call.
QCoro::Task<void> StockReportController::applyFilters(QString cityText, QString countryText, QString groupIdText, QString groupNameText,
                                                      QString stateText)
{
    city.set(std::move(cityText));
    country.set(std::move(countryText));
    groupId.set(std::move(groupIdText));
    groupName.set(std::move(groupNameText));
    state.set(std::move(stateText));
    return fetchStockReport(true);
}

QCoro::Task<void> StockReportController::applyFieldFilters()
{
    const QString name = groupNameField ? groupNameField->text().trimmed() : QString();
    QString id = groupId.peek();
    // An id is kept only while the field still shows the name it was chosen with. If "Retail" was
    // chosen with id 7 and the field now reads "Retail North", the id is dropped and no
    // customer_group_id is sent. Both sides are trimmed, so stray spaces do not count as a change.
    if (!id.isEmpty() && name != m_chosenGroupName.trimmed())
        id.clear();
    return applyFilters(cityField ? cityField->text().trimmed() : QString(), countryField ? countryField->text().trimmed() : QString(), id,
                        name, stateField ? stateField->text().trimmed() : QString());
}

void StockReportController::chooseGroup(qint64 id, const QString& name)
{
    groupId.set(QString::number(id));
    // Remembered before the field is filled; applyFieldFilters later compares the field's text
    // with this name.
    m_chosenGroupName = name;
    if (groupNameField)
        groupNameField->setText(name);
}

QCoro::Task<void> StockReportController::clearFilters()
{
    groupId.set(QString());
    groupName.set(QString());
    // Cleared together with the id, so that no old name is left to vouch for a group chosen later.
    m_chosenGroupName.clear();
    city.set(QString());
    state.set(QString());
    country.set(QString());
    selectedPresetLabel.set(QString());
    startDate.set(std::nullopt);
    endDate.set(std::nullopt);
    stockStatusFilter.set({kWithStock});
    return fetchStockReport(true);
}

QCoro::Task<void> StockReportController::clearDateFilter()
{
    selectedPresetLabel.set(QString());
    startDate.set(std::nullopt);
    endDate.set(std::nullopt);
    return fetchStockReport(true);
}

void StockReportController::toggleStockStatus(const QString& status)
{
    stockStatusFilter.update([&status](QStringList& chosen) {
        // removeAll returns how many entries it removed, and zero means the status was not chosen
        // yet. From ["With Stock"], a tap on "Without Stock" gives both, and a further tap on
        // "With Stock" leaves ["Without Stock"].
        if (!chosen.removeAll(status))
            chosen.append(status);
    });
}

bool StockReportController::hasActiveFilter() const
{
    const QStringList& statuses = stockStatusFilter.peek();
    // The start date stands for the whole range, because setRange and the two clearing methods
    // change both ends together. The isEmpty() test has to come before constFirst(), which needs
    // at least one element.
    return !groupId.peek().isEmpty() || !city.peek().isEmpty() || !state.peek().isEmpty() || !country.peek().isEmpty() ||
           startDate.peek().has_value() || statuses.isEmpty() || statuses.constFirst() != kWithStock || statuses.size() > 1;
}

void StockReportController::syncFilterFields()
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

QCoro::Task<void> StockReportController::setRange(QDate start, QDate end, QString label)
{
    startDate.set(start);
    endDate.set(end);
    selectedPresetLabel.set(std::move(label));
    return fetchStockReport(true);
}

// Both ends belong to the range. On 15 March 2024 "Last 7 Days" gives 8 to 15 March, and "Last
// Month" gives 1 to 29 February: one month back from 1 March, and the day before 1 March, which
// needs no table of month lengths.
std::optional<std::pair<QDate, QDate>> StockReportController::presetRange(const QString& label)
{
    const QDate today = DatePresetHelper::currentDate();
    const QDate firstOfThis(today.year(), today.month(), 1);
    if (label == DatePresets::today)
        return std::pair{today, today};
    if (label == DatePresets::yesterday)
        return std::pair{today.addDays(-1), today.addDays(-1)};
    // Seven and thirty whole days back, not six and twenty-nine as the shared presets.
    if (label == DatePresets::last7Days)
        return std::pair{today.addDays(-7), today};
    if (label == DatePresets::last30Days)
        return std::pair{today.addDays(-30), today};
    if (label == DatePresets::thisMonth)
        return std::pair{firstOfThis, today};
    if (label == DatePresets::lastMonth)
        return std::pair{firstOfThis.addMonths(-1), firstOfThis.addDays(-1)};
    return std::nullopt;
}

QCoro::Task<void> StockReportController::choosePreset(QString label)
{
    // The range is worked out before the label is moved into setRange. An unknown label returns a
    // finished task, so callers can await the result either way and nothing is reloaded.
    const auto range = presetRange(label);
    if (!range)
        return bx::finishedTask();
    return setRange(range->first, range->second, std::move(label));
}

QCoro::Task<void> StockReportController::setPresetToday() { return choosePreset(DatePresets::today); }
QCoro::Task<void> StockReportController::setPresetYesterday() { return choosePreset(DatePresets::yesterday); }
QCoro::Task<void> StockReportController::setPresetLast7Days() { return choosePreset(DatePresets::last7Days); }
QCoro::Task<void> StockReportController::setPresetLast30Days() { return choosePreset(DatePresets::last30Days); }
QCoro::Task<void> StockReportController::setPresetThisMonth() { return choosePreset(DatePresets::thisMonth); }
QCoro::Task<void> StockReportController::setPresetLastMonth() { return choosePreset(DatePresets::lastMonth); }

QCoro::Task<void> StockReportController::setCustomRange(QDate start, QDate end)
{
    return setRange(start, end, DatePresets::customRange);
}

QCoro::Task<void> StockReportController::editProduct(QWidget* context, qint64 productId)
{
    // A product form controller already registered is the one used.
    auto* product = bx::screenController<GenericProductServiceController>();
    // The form controller may still hold an earlier product, so it is reset first; the two flags
    // are set afterwards so that the reset cannot undo them.
    product->resetForm();
    product->isEdit.set(true);
    product->isService.set(false);
    const QPointer<GenericProductServiceController> held(product);
    ProductServiceFormArgs args{.productServiceId = QString::number(productId),
                                .isEdit = true,
                                .isService = false,
                                .onLoadForEdit = [held](QString id) { return loadProductForEdit(held, std::move(id)); },
                                .isEmbedded = false};
    const std::optional<int> navigator = context && ResponsiveHelper::isWebDesktop(context) ? std::optional<int>(1) : std::nullopt;
    // The page builder runs inside the navigation and tests held again, falling back to an empty
    // widget if the form controller is gone. It captures args by value, so the builder has its own
    // copy.
    const QVariant saved = co_await bx::ownedBy(this, AppNavigation::to(
                                                          [held, args]() -> QWidget* {
                                                              return held ? static_cast<QWidget*>(new ProductServiceForm(held.data(), args)) : new QWidget;
                                                          },
                                                          QStringLiteral("/productServiceForm/product"), navigator));
    // The type is tested first because QVariant::toBool() also turns other types into true, such
    // as a non-zero number or most non-empty strings. A page closed without a result gives an
    // invalid variant and causes no reload.
    if (saved.typeId() == QMetaType::Bool && saved.toBool())
        co_await fetchStockReport(true);
}

void StockReportController::onInit()
{
    bx::startDetached(fetchStockReport(true), QStringLiteral("stock report"));
}

void StockReportController::onClose()
{
    query.reset();
}
