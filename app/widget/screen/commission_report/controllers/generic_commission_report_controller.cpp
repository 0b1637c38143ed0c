/*
 * Loads the commission report page by page through the base class's query and decodes each reply
 * into rows and totals. fetchReportData admits one load at a time and parks later callers on a
 * shared completer. It runs _doFetchReportData, which stores the arguments in m_load and starts
 * the query. The query calls back for the body, built by requestBody from m_load, and for the
 * rows, which readReply decodes while it puts the whole reply in reportData.
 */
#include "app/widget/screen/commission_report/controllers/generic_commission_report_controller.h"

#include "app/models/json/decode_reply.h"
#include "app/core/logger_helper.h"

#include <QCoroTask>
#include <QScopeGuard>
#include <simdjson.h>

namespace {

// The constant exists for its initialiser, which registers the route when the program's statics
// are set up.
const bool kCommissionReportRefreshRoute = ReportForceRefreshHelper::registerRoute<CommissionReportController>(QStringLiteral("/commissionReport"));

} // namespace

template <class Row, class Reply>
GenericCommissionReportController<Row, Reply>::GenericCommissionReportController(typename Base::EmployeeListGetter employeeListGetter, QObject* parent)
    : Base(std::move(employeeListGetter), {}, queryConfig(), parent)
{
}

template <class Row, class Reply>
GenericCommissionReportController<Row, Reply>::~GenericCommissionReportController()
{
    // Wakes callers still parked in fetchReportData, which would otherwise wait on a load that no
    // longer has a controller.
    if (m_pendingFetch)
        m_pendingFetch->abandon();
}

template <class Row, class Reply>
typename GenericCommissionReportController<Row, Reply>::Base::Query::Config GenericCommissionReportController<Row, Reply>::queryConfig()
{
    typename Base::Query::Config config;
    config.endpoint = [] { return kEndpoint; };
    // Further pages reuse the filters of the load that m_load describes, and just the page number
    // comes from the query.
    config.body = [this](const typename Base::Query&, int page) {
        ReportFetch args = this->m_load;
        args.page = page;
        return requestBody(args);
    };
    config.rows = [this](const simdjson::dom::element& root) { return readReply(root); };
    config.errorText = QStringLiteral("Error fetching commission report data: ");
    config.loadedText = QStringLiteral("Commission report data fetched. Count: ");
    return config;
}

template <class Row, class Reply>
nlohmann::ordered_json GenericCommissionReportController<Row, Reply>::requestBody(const ReportFetch& args) const
{
    nlohmann::ordered_json body;
    body["page"] = args.page;
    if (args.startDate && !args.startDate->isEmpty())
        body["start_date"] = args.startDate->toStdString();
    if (args.endDate && !args.endDate->isEmpty())
        body["end_date"] = args.endDate->toStdString();
    // Order of choice: an employee's own id, the id asked for, the picked one, then every known
    // id. With ids 3, 7 and 12 and nothing picked, "3,7,12" is sent.
    QString employee;
    if (this->isEmployee.peek()) {
        // Whatever was asked, an employee's report is their own.
        employee = this->ownEmployeeId();
    } else if (args.employeeId && !args.employeeId->isEmpty()) {
        employee = *args.employeeId;
    } else if (!this->selectedEmployeeId.peek().isEmpty()) {
        employee = this->selectedEmployeeId.peek();
    } else {
        QStringList ids;
        for (const QVariantMap& e : this->employeeList()) {
            const QVariant id = e.value(QStringLiteral("id"));
            if (id.isValid() && !id.isNull() && !id.toString().isEmpty())
                ids.append(id.toString());
        }
        employee = ids.join(QLatin1Char(','));
    }
    if (!employee.isEmpty())
        body["employee_id"] = employee.toStdString();
    // An empty search in the arguments still wins over the query's text, so a caller can ask for
    // no search.
    const QString search = args.search ? *args.search : this->query.searchText.peek();
    if (!search.isEmpty())
        body["search"] = search.toStdString();
    return body;
}

template <class Row, class Reply>
void GenericCommissionReportController<Row, Reply>::normaliseVehicleInfo(nlohmann::ordered_json& reply)
{
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array())
        return;
    for (auto& row : *data) {
        if (!row.is_object())
            continue;
        const auto info = row.find("vehicle_info");
        if (info == row.end() || info->is_null())
            continue;
        // [{"id":5},{"id":6}] becomes {"id":5} and [] becomes null. The first object is copied
        // before the assignment, which destroys the list holding it.
        if (info->is_object() && info->empty())
            *info = nullptr;
        else if (info->is_array())
            *info = !info->empty() && info->front().is_object() ? nlohmann::ordered_json(info->front()) : nlohmann::ordered_json(nullptr);
    }
}

template <class Row, class Reply>
QList<Row> GenericCommissionReportController<Row, Reply>::readReply(const simdjson::dom::element& root)
{
    // The simdjson tree is read-only, so the reply goes through text into an editable one, is
    // normalised, and is written out again for the decoder.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(simdjson::minify(root));
    normaliseVehicleInfo(json);
    Reply reply = bx::json::decodeReply<Reply>(std::string_view(json.dump()));
    // The rows are taken before the reply is moved away; a reply without data gives an empty list.
    QList<Row> rows = reply.data.value_or(QList<Row>());
    this->reportData.set(std::move(reply));
    return rows;
}

template <class Row, class Reply>
QCoro::Task<void> GenericCommissionReportController<Row, Reply>::fetchReportData(ReportFetch args)
{
    if (m_pendingFetch) {
        AppLogger::d(QStringLiteral("fetchReportData already in progress, merging request."));
        // A further page asked meanwhile would follow rows not shown yet: it is dropped.
        if (args.isFirstPage())
            m_latest = args;
        // The local copy keeps the completer alive after the member is reset, and nothing of the
        // controller is touched once the wait ends.
        const std::shared_ptr<bx::Completer<bool>> running = m_pendingFetch;
        (void)co_await running->future();
        co_return;
    }
    // Set before the first suspension, so a second call in the same turn joins this one.
    const auto done = std::make_shared<bx::Completer<bool>>();
    m_pendingFetch = done;
    m_latest.reset();
    // However this frame ends, the joined callers go on.
    const auto release = qScopeGuard([done] { done->abandon(); });
    // requestBody depends on the login type, so it must be known before the first body is built.
    co_await this->waitForUserType();
    ReportFetch load = std::move(args);
    for (;;) {
        // Taken before the load, because requestBody also reads the current selection and search
        // text, which can change meanwhile.
        const nlohmann::ordered_json sent = requestBody(load);
        co_await _doFetchReportData(load);
        if (!m_latest)
            break;
        // With employees 7 and then 9 asked for during a load, just 9 follows. Clearing m_latest
        // first lets the next pass collect its own requests.
        ReportFetch next = *m_latest;
        m_latest.reset();
        // The same request again (a preset applying its range twice) is not sent.
        if (requestBody(next) == sent && next.page == load.page)
            break;
        load = std::move(next);
    }
    // Cleared before completing, so that a resumed caller that asks again starts a new load.
    m_pendingFetch.reset();
    done->complete(true);
}

template <class Row, class Reply>
QCoro::Task<void> GenericCommissionReportController<Row, Reply>::_doFetchReportData(ReportFetch args)
{
    // An employee whose own id is unknown loads nothing: the report would be everyone's.
    if (this->isEmployee.peek() && this->ownEmployeeId().isEmpty())
        co_return;
    const bool first = args.isFirstPage();
    if (first)
        this->firstPageLoaded.set(false);
    // Must be set before the query starts, since the body callback reads it.
    this->m_load = args;
    const QPointer<QObject> self(this);
    // Also runs when the load throws, so the page does not stay on its spinner. The flag lies
    // inside the controller, hence the check that it still lives.
    const auto ended = qScopeGuard([self, first, flag = &this->firstPageLoaded] {
        if (self && first)
            flag->set(true);
    });
    if (first)
        co_await (args.silent ? this->query.reloadSilently() : this->query.reload());
    else if (this->firstPageLoaded.peek())
        co_await this->query.loadMore(); // before page 1 landed, a further page is for rows not shown yet
}

template <class Row, class Reply>
QCoro::Task<void> GenericCommissionReportController<Row, Reply>::forceRefreshOnOpen()
{
    this->restartPaging();
    return fetchReportData({.reset = true});
}

// The member bodies are in this .cpp, so another Row and Reply pair needs its own instantiation
// here.
template class GenericCommissionReportController<GarageShopEmployeeCommissionReportData, GarageShopEmployeeCommissionReportEntity>;
