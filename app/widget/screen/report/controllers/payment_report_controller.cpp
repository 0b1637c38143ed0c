/*
 * Loads the received-payment report page by page and keeps its filters in step with the requests.
 * The filter methods store the employee, range or search, put the paging back to page 1 and go
 * through fetchPaymentReportData, which decides whether the load may run. An admitted load leaves
 * its arguments in m_load, from which the query's callbacks build the body, and readReply turns
 * the reply into totals and rows. Loads wait until the login type is known, so onInit has to run
 * before a load can get through.
 */
#include "app/widget/screen/report/controllers/payment_report_controller.h"

#include "app/models/json/decode_reply.h"
#include "app/core/date_preset_helper.h"
#include "app/utils/helper/employee_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/screen/report/controllers/generic_report_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <simdjson.h>

namespace {

// The constant exists for its initialiser: the route is registered while the statics of this file
// are set up.
const bool kPaymentReportRefreshRoute = ReportForceRefreshHelper::registerRoute<PaymentReportController>(QStringLiteral("/paymentReport"));

// An empty text becomes an absent argument, and requestBody then falls back to the stored employee
// or search. Callers therefore store the new value first: updateSearch("") stores "", the fallback
// reads "", and no `search` is sent.
std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QCoro::Task<void> discard(QCoro::Task<bool> task)
{
    (void)co_await std::move(task);
}

} // namespace

// query is declared before the selected employee and the m_ members, so queryConfig() runs while
// those are not yet constructed. It may capture `this` in its callbacks but must not read such
// members itself.
PaymentReportController::PaymentReportController(EmployeeListGetter employeeListGetter, EmployeeListLoader employeeListLoader, QObject* parent)
    : QObject(parent), query(this, queryConfig()), m_employeeListGetter(std::move(employeeListGetter)), m_employeeListLoader(std::move(employeeListLoader))
{
}

PaymentReportController::~PaymentReportController()
{
    m_userKnown.abandon();
}

void PaymentReportController::onInit()
{
    bx::startDetached(_checkUserType(), QStringLiteral("payment report login type"));
}

QCoro::Task<void> PaymentReportController::_checkUserType()
{
    // The controller may be destroyed during either await below, so no member is touched until
    // this pointer has been checked.
    const QPointer<PaymentReportController> self(this);
    const bool employee = co_await EmployeeHelper::isEmployeeUser();
    const std::optional<QString> ownId = employee ? co_await EmployeeHelper::getEmployeeProfileId() : std::nullopt;
    if (!self)
        co_return;
    isEmployee.set(employee);
    m_ownEmployeeId = ownId.value_or(QString());
    // Completed last, because the waiting loads read isEmployee and m_ownEmployeeId as soon as
    // they go on.
    m_userKnown.complete(true);
}

QCoro::Task<void> PaymentReportController::waitForUserType()
{
    return discard(m_userKnown.future());
}

ListQuery<ReceivePayementReportData>::Config PaymentReportController::queryConfig()
{
    ListQuery<ReceivePayementReportData>::Config config;
    config.endpoint = [] { return kEndpoint; };
    // The filters come from m_load but the page from the query, which does its own page counting.
    config.body = [this](const ListQuery<ReceivePayementReportData>&, int page) {
        PaymentReportFetch args = m_load;
        args.page = page;
        return requestBody(args);
    };
    // The rows callback receives only the reply, so the page kind is kept here for readReply.
    config.onReply = [this](const simdjson::dom::element&, bool further) { m_replyIsFurther = further; };
    config.accepts = [](const ListEnvelope& reply) { return generic_report_detail::replySucceeded(reply); };
    config.refusedText = QStringLiteral("Payment report data not loaded: ");
    config.rows = [this](const simdjson::dom::element& root) { return readReply(root); };
    // More while a page brings rows, counted before the merge.
    config.hasMore = ListQuery<ReceivePayementReportData>::byPageSize(1);
    config.errorText = QStringLiteral("Error fetching payment report data: ");
    return config;
}

QList<ReceivePayementReportData> PaymentReportController::readReply(const simdjson::dom::element& root)
{
    ReceivePayementReportEntity reply = ReceivePayementReportEntity::fromJson(root);
    // Copied out before the reply is moved into reportData below. A further page leaves reportData
    // alone, so the totals stay those of the first page.
    QList<ReceivePayementReportData> rows = reply.data.value_or(QList<ReceivePayementReportData>());
    if (!m_replyIsFurther) {
        reportData.set(std::move(reply));
        return rows;
    }
    // A job card already shown is not appended twice; one without an invoice number cannot be
    // told apart from another and is always kept.
    QSet<QString> shown;
    for (const ReceivePayementReportData& row : query.rows.peek()) {
        if (row.invoiceNumber)
            shown.insert(*row.invoiceNumber);
    }
    QList<ReceivePayementReportData> fresh;
    // With A1 and A2 shown, a page of A2, A3 and a row without a number appends A3 and the
    // unnumbered row. The set holds only the rows of earlier pages and does not grow in this loop.
    for (ReceivePayementReportData& row : rows) {
        if (row.invoiceNumber && shown.contains(*row.invoiceNumber))
            continue;
        fresh.append(std::move(row));
    }
    return fresh;
}

// For other logins an explicit id wins over the stored selection, and "all" becomes the known ids
// joined by commas: 3 and 7 give "3,7". With no known ids it gives an empty text, and requestBody
// leaves `employee_id` out.
QString PaymentReportController::employeeFor(const PaymentReportFetch& args) const
{
    if (isEmployee.peek())
        return m_ownEmployeeId;
    const QString id = args.employeeId ? *args.employeeId : selectedEmployeeId.peek();
    return generic_report_detail::resolveEmployees(id, employeeList());
}

// Absent arguments are not treated alike: a missing date is left out of the body, while a missing
// employee or search is taken from the stored filter. This lets clearDateFilter drop the range
// simply by not passing it.
nlohmann::ordered_json PaymentReportController::requestBody(const PaymentReportFetch& args) const
{
    nlohmann::ordered_json body;
    if (args.startDate && !args.startDate->isEmpty())
        body["start_date"] = args.startDate->toStdString();
    if (args.endDate && !args.endDate->isEmpty())
        body["end_date"] = args.endDate->toStdString();
    const QString employee = employeeFor(args);
    if (!employee.isEmpty())
        body["employee_id"] = employee.toStdString();
    const QString search = args.search ? *args.search : query.searchText.peek();
    if (!search.isEmpty())
        body["search"] = search.toStdString();
    body["page"] = args.page;
    return body;
}

QCoro::Task<void> PaymentReportController::fetchPaymentReportData(PaymentReportFetch args)
{
    co_await waitForUserType();
    // An employee whose own id is unknown loads nothing: the report would be everyone's.
    if (isEmployee.peek() && m_ownEmployeeId.isEmpty())
        co_return;
    const bool first = args.isFirstPage();
    if (first) {
        if (m_shownLoads > 0)
            co_return;
        // Needed for callers that have not reset the paging themselves, such as initializeData.
        restartPaging();
    } else if (!query.hasMore.peek() || query.isLoadingMore.peek() || m_shownLoads > 0) {
        co_return;
    }
    if (isEmployee.peek())
        selectedEmployeeId.set(m_ownEmployeeId);
    // Written only after the refusals above, because the body callback reads it: a refused call
    // must not change the filters of a load already admitted.
    m_load = args;
    if (!first) {
        co_await query.loadMore();
        co_return;
    }
    // Silent loads are not counted in m_shownLoads, so one keystroke's search does not block the
    // next.
    if (args.silent) {
        co_await query.reloadSilently();
        co_return;
    }
    // No await lies between the check of m_shownLoads and this increment, so a second call on the
    // same thread cannot slip in between.
    ++m_shownLoads;
    const QPointer<PaymentReportController> self(this);
    // The guard lowers the count however this frame ends, an exception included; a count left
    // above zero would refuse every later page. The pointer check covers a controller destroyed
    // during the reload.
    const auto done = qScopeGuard([self] {
        if (self)
            --self->m_shownLoads;
    });
    co_await query.reload();
}

QCoro::Task<void> PaymentReportController::initializeData()
{
    co_await waitForUserType();
    if (isEmployee.peek() && !m_ownEmployeeId.isEmpty()) {
        selectedEmployeeId.set(m_ownEmployeeId);
        for (const QVariantMap& e : employeeList()) {
            // Compared as text, so an id held as the number 12 matches "12". Without a match the
            // stored name stays as it was.
            if (e.value(QStringLiteral("id")).toString() == m_ownEmployeeId) {
                if (e.contains(QStringLiteral("name")))
                    selectedEmployeeName.set(e.value(QStringLiteral("name")).toString());
                break;
            }
        }
        co_await fetchPaymentReportData({.startDate = startText(), .endDate = endText(), .employeeId = m_ownEmployeeId, .reset = true, .silent = true});
        co_return;
    }
    // The list is awaited first because "all" is resolved against it when the body is built. An
    // employee login without a known id skips the loader and is turned away in
    // fetchPaymentReportData.
    if (!isEmployee.peek() && m_employeeListLoader && employeeList().isEmpty())
        co_await bx::ownedBy(this, m_employeeListLoader());
    // With the stored range: the rows shown match the range the filter row shows.
    co_await fetchPaymentReportData({.startDate = startText(), .endDate = endText(), .silent = true});
}

QCoro::Task<void> PaymentReportController::loadMoreData()
{
    if (query.isLoadingMore.peek() || !query.hasMore.peek())
        return bx::finishedTask();
    // With page 1 shown this asks for page 2; reset stays false, so the load counts as a further
    // page.
    return fetchPaymentReportData({.startDate = startText(), .endDate = endText(), .employeeId = nonEmpty(selectedEmployeeId.peek()),
                                   .search = nonEmpty(query.searchText.peek()), .page = query.page.peek() + 1});
}

QCoro::Task<void> PaymentReportController::refreshAllData()
{
    restartPaging();
    return fetchPaymentReportData({.startDate = startText(), .endDate = endText(), .employeeId = nonEmpty(selectedEmployeeId.peek()),
                                   .search = nonEmpty(query.searchText.peek()), .page = 1, .reset = true});
}

QCoro::Task<void> PaymentReportController::forceRefreshOnOpen()
{
    restartPaging();
    // Employee and search are not passed, yet they still apply: requestBody takes them from the
    // stored filter.
    return fetchPaymentReportData({.startDate = startText(), .endDate = endText(), .reset = true});
}

QCoro::Task<void> PaymentReportController::selectEmployee(QString id, QString name)
{
    // isEmployee is false until the login type is known, so checking it before this wait would let
    // an employee login choose someone else.
    co_await waitForUserType();
    if (isEmployee.peek() && id != m_ownEmployeeId)
        co_return;
    selectedEmployeeId.set(id);
    selectedEmployeeName.set(name);
    restartPaging();
    co_await fetchPaymentReportData({.startDate = startText(), .endDate = endText(), .employeeId = nonEmpty(id), .search = nonEmpty(query.searchText.peek()),
                                     .reset = true});
}

QCoro::Task<void> PaymentReportController::clearEmployeeFilter()
{
    co_await waitForUserType();
    if (isEmployee.peek())
        co_return;
    // Cleared before the load, which passes no employee and would otherwise fall back to the old
    // selection.
    selectedEmployeeId.set(QString());
    selectedEmployeeName.set(QString());
    restartPaging();
    co_await fetchPaymentReportData({.startDate = startText(), .endDate = endText(), .search = nonEmpty(query.searchText.peek()), .reset = true});
}

QCoro::Task<void> PaymentReportController::applyDateFilter()
{
    restartPaging();
    return fetchPaymentReportData({.startDate = startText(), .endDate = endText(), .employeeId = nonEmpty(selectedEmployeeId.peek()),
                                   .search = nonEmpty(query.searchText.peek()), .reset = true});
}

QCoro::Task<void> PaymentReportController::clearDateFilter()
{
    query.startDate.set(std::nullopt);
    query.endDate.set(std::nullopt);
    query.preset.set(QString());
    restartPaging();
    return fetchPaymentReportData({.employeeId = nonEmpty(selectedEmployeeId.peek()), .search = nonEmpty(query.searchText.peek()), .reset = true});
}

void PaymentReportController::updateSearch(const QString& text)
{
    query.searchText.set(text);
    restartPaging();
    bx::startDetached(fetchPaymentReportData({.startDate = startText(), .endDate = endText(), .employeeId = nonEmpty(selectedEmployeeId.peek()),
                                              .search = nonEmpty(text), .page = 1, .reset = true, .silent = true}),
                      QStringLiteral("payment report search"));
}

void PaymentReportController::restartPaging()
{
    // Without this a list that had reached its end would keep refusing further pages.
    query.hasMore.set(true);
    query.page.set(1);
}

PresetRangeCallback PaymentReportController::storeRange()
{
    // The range is stored before applyDateFilter runs, because that method reads its dates back
    // from the query.
    return [this](QDate start, QDate end, const QString& label) {
        query.startDate.set(start);
        query.endDate.set(end);
        query.preset.set(label);
        bx::startDetached(applyDateFilter(), QStringLiteral("payment report date filter"));
    };
}

void PaymentReportController::setCustomRange(QDate start, QDate end)
{
    DatePresetHelper::setCustomRange(start, end, storeRange());
}
// This and the presets below differ only in the helper call; storing the range and loading page 1
// happen in the storeRange callback, so a preset needs no fetch of its own.
void PaymentReportController::setPresetToday()
{
    DatePresetHelper::setToday(storeRange());
}
void PaymentReportController::setPresetYesterday()
{
    DatePresetHelper::setYesterday(storeRange());
}
void PaymentReportController::setPresetLast7Days()
{
    DatePresetHelper::setLast7Days(storeRange());
}
void PaymentReportController::setPresetLast30Days()
{
    DatePresetHelper::setLast30Days(storeRange());
}
void PaymentReportController::setPresetThisMonth()
{
    DatePresetHelper::setThisMonth(storeRange());
}
void PaymentReportController::setPresetLastMonth()
{
    DatePresetHelper::setLastMonth(storeRange());
}
