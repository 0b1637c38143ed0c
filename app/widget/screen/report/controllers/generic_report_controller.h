#pragma once
// The paged employee report controller that the report screens share: the last reply, the rows
// with their paging, search and date range (one ListQuery), the employee filter and the tab of
// the report page (in the owner's layout 1 is the work report, in the employee's 0 is).
//
//   auto* c = bx::screenController<GarageShopEmployeeReportController>();
//   c->selectEmployee("12", "Ravi");     // page 1 for that employee
//   c->setPresetLast7Days();             // the range, then page 1
//
// Every operation ends in fetchReportData, which a report may replace with its own load. Its
// own load asks `garage_shop_employee_delivery_report`. One load runs at a time: a call made
// meanwhile joins it, and when the filters it was made with differ from what the running load
// sent, one more load follows with them before the joined callers go on. An employee login is
// locked to its own profile id, and loads nothing while that id is unknown.

#include "app/controllers/list_query.h"
#include "app/models/entity/garage_shop_employee_report_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/core/debounce_helper.h"
#include "app/utils/helper/employee_helper.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <functional>
#include <memory>
#include <optional>

// Named arguments of one report load; a text left empty is not passed.
struct ReportFetch {
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
    std::optional<QString> employeeId{};
    std::optional<QString> search{};
    int page = 1;
    bool reset = false;
    bool silent = false;

    bool isFirstPage() const { return page == 1 || reset; }
};

namespace generic_report_detail {
// `vehicle_info` of each row of `data`: a list gives its first object (else null), an empty
// object null; anything else stays.
inline void normaliseVehicleInfo(nlohmann::ordered_json& reply)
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
        if (info->is_object() && info->empty())
            *info = nullptr;
        else if (info->is_array())
            *info = !info->empty() && info->front().is_object() ? nlohmann::ordered_json(info->front()) : nlohmann::ordered_json(nullptr);
    }
}
// Only `status` 1 is a reply to show.
inline bool replySucceeded(const ListEnvelope& reply)
{
    return reply.statusHolds(bx::json::SuccessRule::NumberOrTrimmedTextOne);
}
// "all" resolved to every known id, else the id itself.
inline QString resolveEmployees(const QString& id, const QList<QVariantMap>& known)
{
    if (id != QStringLiteral("all"))
        return id;
    QStringList ids;
    for (const QVariantMap& e : known) {
        const QVariant value = e.value(QStringLiteral("id"));
        const QString text = value.isValid() && !value.isNull() ? value.toString() : QString();
        if (!text.isEmpty() && text != QStringLiteral("all"))
            ids.append(text);
    }
    return ids.join(QLatin1Char(','));
}
} // namespace generic_report_detail

template <class Row, class Reply>
class GenericReportController : public QObject, public ForceRefreshOnOpen {
public:
    static constexpr bool kSessionScoped = true;
    static constexpr int kSearchDebounceMs = 500;
    static inline const QString kEndpoint = QStringLiteral("garage_shop_employee_delivery_report");
    using Query = ListQuery<Row>;
    // One map per known employee with at least "id" (and "name").
    using EmployeeListGetter = std::function<QList<QVariantMap>()>;

    explicit GenericReportController(EmployeeListGetter employeeListGetter = {}, std::function<QCoro::Task<void>()> onFetchEmployeeList = {},
                                     std::optional<typename Query::Config> config = std::nullopt, QObject* parent = nullptr)
        : QObject(parent), query(this, config ? std::move(*config) : deliveryQuery()), m_employeeListGetter(std::move(employeeListGetter)),
          m_onFetchEmployeeList(std::move(onFetchEmployeeList))
    {
    }
    ~GenericReportController() override
    {
        m_userKnown.abandon();
        if (_activeFetch)
            _activeFetch->abandon();
    }

    // The report page's visible tab (see the page for what each index shows).
    bx::Rx<int> selectedTabIndex{1};

    // The reply of the last first page; empty before the first.
    bx::Rx<std::optional<Reply>> reportData;
    // The rows (reportList), page (currentPage), has-more, loading flags, search (searchText)
    // and date range with its label (selectedPresetLabel).
    Query query;
    // False from the start of a first-page load until it ends.
    bx::Rx<bool> firstPageLoaded{false};
    // Empty: no filter; "all": every known employee.
    bx::Rx<QString> selectedEmployeeId;
    bx::Rx<QString> selectedEmployeeName;
    bx::Rx<bool> isEmployee{false};
    DebounceHelper _searchDebounce{kSearchDebounceMs};

    QList<QVariantMap> employeeList() const { return m_employeeListGetter ? m_employeeListGetter() : QList<QVariantMap>(); }
    // An employee login's own profile id once known; empty for every other login.
    const QString& ownEmployeeId() const { return m_ownEmployeeId; }
    bool isUserTypeKnown() const { return m_userKnown.isCompleted(); }
    bool isFetching() const { return bool(_activeFetch); }

    void onInit() { bx::startDetached(_checkUserType(), QStringLiteral("report login type")); }
    void onClose() { _searchDebounce.cancel(); }

    // Loads only while no rows are held.
    QCoro::Task<void> initializeData()
    {
        co_await waitForUserType();
        if (!query.rows.peek().isEmpty())
            co_return;
        if (isEmployee.peek()) {
            if (m_ownEmployeeId.isEmpty())
                co_return;
            selectedEmployeeId.set(m_ownEmployeeId);
            for (const QVariantMap& e : employeeList()) {
                if (e.value(QStringLiteral("id")).toString() == m_ownEmployeeId) {
                    if (e.contains(QStringLiteral("name")))
                        selectedEmployeeName.set(e.value(QStringLiteral("name")).toString());
                    break;
                }
            }
            co_await fetchReportData({.employeeId = m_ownEmployeeId, .reset = true, .silent = true});
            co_return;
        }
        if (m_onFetchEmployeeList && employeeList().isEmpty())
            co_await bx::ownedBy(this, m_onFetchEmployeeList());
        co_await fetchReportData({.silent = true});
    }

    QCoro::Task<void> selectEmployee(QString id, QString name)
    {
        co_await waitForUserType();
        // An employee sees only their own report.
        if (isEmployee.peek() && id != m_ownEmployeeId)
            co_return;
        selectedEmployeeId.set(id);
        selectedEmployeeName.set(name);
        restartPaging();
        co_await fetchReportData({.startDate = startText(), .endDate = endText(), .employeeId = nonEmpty(id), .search = nonEmpty(query.searchText.peek()),
                                  .reset = true});
    }

    QCoro::Task<void> clearEmployeeFilter()
    {
        co_await waitForUserType();
        if (isEmployee.peek())
            co_return;
        selectedEmployeeId.set(QString());
        selectedEmployeeName.set(QString());
        restartPaging();
        co_await fetchReportData({.startDate = startText(), .endDate = endText(), .search = nonEmpty(query.searchText.peek()), .reset = true});
    }

    QCoro::Task<void> applyDateFilter()
    {
        restartPaging();
        return fetchReportData({.startDate = startText(), .endDate = endText(), .employeeId = nonEmpty(selectedEmployeeId.peek()),
                                .search = nonEmpty(query.searchText.peek()), .reset = true});
    }

    QCoro::Task<void> clearDateFilter()
    {
        query.startDate.set(std::nullopt);
        query.endDate.set(std::nullopt);
        query.preset.set(QString());
        restartPaging();
        return fetchReportData({.employeeId = nonEmpty(selectedEmployeeId.peek()), .search = nonEmpty(query.searchText.peek()), .reset = true});
    }

    void setPresetToday() { DatePresetHelper::setToday(storeRange()); }
    void setPresetYesterday() { DatePresetHelper::setYesterday(storeRange()); }
    void setPresetLast7Days() { DatePresetHelper::setLast7Days(storeRange()); }
    void setPresetLast30Days() { DatePresetHelper::setLast30Days(storeRange()); }
    void setPresetThisMonth() { DatePresetHelper::setThisMonth(storeRange()); }
    void setPresetLastMonth() { DatePresetHelper::setLastMonth(storeRange()); }
    void setCustomRange(QDate start, QDate end) { DatePresetHelper::setCustomRange(start, end, storeRange()); }

    QCoro::Task<void> refreshAllData(bool silent = false)
    {
        restartPaging();
        return fetchReportData({.startDate = startText(), .endDate = endText(), .employeeId = nonEmpty(selectedEmployeeId.peek()),
                                .search = nonEmpty(query.searchText.peek()), .page = 1, .reset = true, .silent = silent});
    }

    // Page 1 again when the report's page is opened anew, with the stored range: the rows
    // shown then match the range the page shows.
    QCoro::Task<void> forceRefreshOnOpen() override
    {
        restartPaging();
        return fetchReportData({.startDate = startText(), .endDate = endText(), .reset = true});
    }

    // Stores the text at once; page 1 follows once the typing has paused.
    void updateSearch(const QString& text)
    {
        query.searchText.set(text);
        const QPointer<GenericReportController> self(this);
        _searchDebounce.run([self, text] {
            // An emptied box over unfiltered rows changes nothing; over searched rows it brings
            // the unfiltered ones back.
            if (!self || (text.isEmpty() && !self->query.rows.peek().isEmpty() && self->m_shownSearch.isEmpty()))
                return;
            self->restartPaging();
            bx::startDetached(self->fetchReportData({.startDate = self->startText(), .endDate = self->endText(),
                                                     .employeeId = nonEmpty(self->selectedEmployeeId.peek()), .search = nonEmpty(text), .page = 1,
                                                     .reset = true, .silent = true}),
                              QStringLiteral("report search"));
        });
    }

    QCoro::Task<void> loadMoreData()
    {
        if (query.isLoadingMore.peek() || !query.hasMore.peek())
            return bx::finishedTask();
        return fetchReportData({.startDate = startText(), .endDate = endText(), .employeeId = nonEmpty(selectedEmployeeId.peek()),
                                .search = nonEmpty(query.searchText.peek()), .page = query.page.peek() + 1});
    }

    // The one load every operation ends in; a report may replace it with its own.
    virtual QCoro::Task<void> fetchReportData(ReportFetch args)
    {
        if (_activeFetch) {
            AppLogger::d(QStringLiteral("fetchReportData already in progress, merging request."));
            // A further page asked meanwhile would follow rows not shown yet: it is dropped.
            if (args.isFirstPage())
                m_joined = args;
            const std::shared_ptr<bx::Completer<bool>> running = _activeFetch;
            (void)co_await running->future();
            co_return;
        }
        // Set before the first suspension, so a second call in the same turn joins this one.
        const auto done = std::make_shared<bx::Completer<bool>>();
        _activeFetch = done;
        m_joined.reset();
        // However this frame ends, the joined callers go on.
        const auto release = qScopeGuard([done] { done->abandon(); });
        co_await waitForUserType();
        ReportFetch load = std::move(args);
        for (;;) {
            const nlohmann::ordered_json sent = requestBody(load);
            co_await _doFetchReportData(load);
            if (!m_joined)
                break;
            ReportFetch next = *m_joined;
            m_joined.reset();
            // The same request again (a preset applying its range twice) is not sent.
            if (requestBody(next) == sent && next.page == load.page)
                break;
            load = std::move(next);
        }
        _activeFetch.reset();
        done->complete(true);
    }

    // The body a load with these arguments sends now: `start_date`, `end_date`,
    // `employee_id`, `search`, `page`, each text only when set.
    nlohmann::ordered_json requestBody(const ReportFetch& args) const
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

    // `vehicle_info` of each row: an empty object gives null, a list its first object (else null).
    static void normaliseVehicleInfo(nlohmann::ordered_json& reply) { generic_report_detail::normaliseVehicleInfo(reply); }

protected:
    // Completes once the login type (and an employee's own id) is known.
    QCoro::Task<void> waitForUserType() { return discard(m_userKnown.future()); }

    QCoro::Task<void> _checkUserType()
    {
        const QPointer<GenericReportController> self(this);
        const bool employee = co_await EmployeeHelper::isEmployeeUser();
        const std::optional<QString> ownId = employee ? co_await EmployeeHelper::getEmployeeProfileId() : std::nullopt;
        if (!self)
            co_return;
        isEmployee.set(employee);
        m_ownEmployeeId = ownId.value_or(QString());
        m_userKnown.complete(true);
    }

    // The id or ids a load sends. An employee's own id whatever was asked: the report of an
    // employee is their own.
    QString employeeFor(const ReportFetch& args) const
    {
        if (isEmployee.peek())
            return m_ownEmployeeId;
        const QString id = args.employeeId ? *args.employeeId : selectedEmployeeId.peek();
        return generic_report_detail::resolveEmployees(id, employeeList());
    }

    // One page through the query, with the flags around it.
    QCoro::Task<void> _doFetchReportData(ReportFetch args)
    {
        // An employee whose own id is unknown loads nothing: the report would be everyone's.
        if (isEmployee.peek() && m_ownEmployeeId.isEmpty())
            co_return;
        if (isEmployee.peek())
            selectedEmployeeId.set(m_ownEmployeeId);
        const bool first = args.isFirstPage();
        if (first)
            firstPageLoaded.set(false);
        m_load = args;
        const QPointer<QObject> self(this);
        const auto ended = qScopeGuard([self, first, flag = &firstPageLoaded] {
            if (self && first)
                flag->set(true);
        });
        if (first)
            co_await (args.silent ? query.reloadSilently() : query.reload());
        else if (firstPageLoaded.peek())
            co_await query.loadMore(); // before page 1 landed, a further page is for rows not shown yet
    }

    void restartPaging()
    {
        query.hasMore.set(true);
        query.page.set(1);
    }
    std::optional<QString> startText() const { return query.startDateText(); }
    std::optional<QString> endText() const { return query.endDateText(); }
    static std::optional<QString> nonEmpty(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

    // The arguments of the load on its way (what the body reads).
    ReportFetch m_load;

private:
    typename Query::Config deliveryQuery()
    {
        typename Query::Config config;
        config.endpoint = [] { return kEndpoint; };
        config.body = [this](const Query&, int page) {
            ReportFetch args = m_load;
            args.page = page;
            return requestBody(args);
        };
        config.onReply = [this](const simdjson::dom::element&, bool further) { m_replyIsFurther = further; };
        config.accepts = [](const ListEnvelope& reply) { return generic_report_detail::replySucceeded(reply); };
        config.refusedText = QStringLiteral("Report data not loaded: ");
        config.rows = [this](const simdjson::dom::element& root) {
            nlohmann::ordered_json json = nlohmann::ordered_json::parse(simdjson::minify(root));
            generic_report_detail::normaliseVehicleInfo(json);
            Reply reply = bx::json::decodeReply<Reply>(std::string_view(json.dump()));
            QList<Row> rows = reply.data.value_or(QList<Row>());
            if (!m_replyIsFurther) {
                m_shownSearch = m_load.search.value_or(query.searchText.peek());
                reportData.set(std::move(reply));
            }
            return rows;
        };
        // More while a page brings rows.
        config.hasMore = Query::byPageSize(1);
        config.errorText = QStringLiteral("Error fetching report data: ");
        return config;
    }
    static QCoro::Task<void> discard(QCoro::Task<bool> task) { (void)co_await std::move(task); }

    // The preset stores its range, then page 1 starts without being awaited.
    PresetRangeCallback storeRange()
    {
        return [this](QDate start, QDate end, const QString& label) {
            query.startDate.set(start);
            query.endDate.set(end);
            query.preset.set(label);
            bx::startDetached(applyDateFilter(), QStringLiteral("report date filter"));
        };
    }

    EmployeeListGetter m_employeeListGetter;
    std::function<QCoro::Task<void>()> m_onFetchEmployeeList;
    bx::Completer<bool> m_userKnown;
    QString m_ownEmployeeId;
    // The running load, which later calls join.
    std::shared_ptr<bx::Completer<bool>> _activeFetch;
    // The latest first-page arguments asked for while a load ran.
    std::optional<ReportFetch> m_joined;
    bool m_replyIsFurther = false;
    // The search the shown first page was loaded with.
    QString m_shownSearch;
};

using GarageShopEmployeeReportController = GenericReportController<GarageShopEmployeeReportData, GarageShopEmployeeReportEntity>;
