#pragma once
// The paged report controller that the report screens share: the last reply, the rows with
// their paging, search and date range (one ListQuery), the employee filter and the report tab
// of the shells (in the owner's layout 1 is the work report, in the employee's 0 is).
//
//   auto* c = new GenericCommissionReportController<Row, Reply>(employees);
//   c->selectEmployee("12", "Ravi");     // page 1 for that employee
//   c->setPresetLast7Days();             // the range, then page 1
//
// Every operation ends in fetchReportData, which a report replaces with its own load. An
// employee login is locked to its own profile id: it can neither pick nor clear another.

#include "app/controllers/list_query.h"
#include "app/models/entity/garage_shop_employee_report_entity.h"
#include "app/utils/date_preset_helper.h"
#include "app/utils/debounce_helper.h"
#include "app/utils/helper/employee_helper.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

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

template <class Row, class Reply>
class GenericReportController : public QObject {
public:
    static constexpr bool kSessionScoped = true;
    static constexpr int kSearchDebounceMs = 500;
    using Query = ListQuery<Row>;
    // One map per known employee with at least "id" (and "name").
    using EmployeeListGetter = std::function<QList<QVariantMap>()>;

    explicit GenericReportController(EmployeeListGetter employeeListGetter = {}, std::function<QCoro::Task<void>()> onFetchEmployeeList = {},
                                     typename Query::Config config = idleQuery(), QObject* parent = nullptr)
        : QObject(parent), query(this, std::move(config)), m_employeeListGetter(std::move(employeeListGetter)),
          m_onFetchEmployeeList(std::move(onFetchEmployeeList))
    {
    }
    ~GenericReportController() override { m_userKnown.abandon(); }

    bx::Rx<int> selectedReportTab{0};

    // The last reply record; empty before the first.
    bx::Rx<std::optional<Reply>> reportData;
    // The rows (reportList), page (currentPage), has-more (hasMoreData), loading flags, search
    // (searchQuery) and date range with its label (selectedDateLabel).
    Query query;
    // False from the start of a first-page load until it ends.
    bx::Rx<bool> hasLoaded{false};
    // Empty: all employees.
    bx::Rx<QString> selectedEmployeeId;
    bx::Rx<QString> selectedEmployeeName;
    bx::Rx<bool> isEmployeeUser{false};
    DebounceHelper searchDebounce{kSearchDebounceMs};

    QList<QVariantMap> employeeList() const { return m_employeeListGetter ? m_employeeListGetter() : QList<QVariantMap>(); }
    // An employee login's own profile id once known; empty for every other login.
    const QString& ownEmployeeId() const { return m_ownEmployeeId; }
    bool isUserTypeKnown() const { return m_userKnown.isCompleted(); }

    void onInit() { bx::startDetached(_checkUserType(), QStringLiteral("report login type")); }
    void onClose() { searchDebounce.cancel(); }

    // Loads only while no rows are held.
    QCoro::Task<void> initializeData()
    {
        co_await waitForUserType();
        if (!query.rows.peek().isEmpty())
            co_return;
        if (isEmployeeUser.peek()) {
            if (m_ownEmployeeId.isEmpty())
                co_return;
            selectedEmployeeId.set(m_ownEmployeeId);
            for (const QVariantMap& e : employeeList()) {
                if (e.value(QStringLiteral("id")).toString() == m_ownEmployeeId && e.contains(QStringLiteral("name"))) {
                    selectedEmployeeName.set(e.value(QStringLiteral("name")).toString());
                    break;
                }
            }
            co_await fetchReportData({.employeeId = m_ownEmployeeId, .reset = true, .silent = true});
            co_return;
        }
        if (m_onFetchEmployeeList && employeeList().isEmpty())
            co_await m_onFetchEmployeeList();
        co_await fetchReportData({.silent = true});
    }

    QCoro::Task<void> selectEmployee(QString id, QString name)
    {
        co_await waitForUserType();
        // An employee sees only their own report.
        if (isEmployeeUser.peek() && id != m_ownEmployeeId)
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
        if (isEmployeeUser.peek())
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

    // Stores the text at once; page 1 follows once the typing has paused.
    void updateSearch(const QString& text)
    {
        query.searchText.set(text);
        const QPointer<GenericReportController> self(this);
        searchDebounce.run([self, text] {
            if (!self || (text.isEmpty() && !self->query.rows.peek().isEmpty()))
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

    // The one load every operation ends in; a report replaces it with its own.
    virtual QCoro::Task<void> fetchReportData(ReportFetch args)
    {
        co_await waitForUserType();
        const bool first = args.isFirstPage();
        if (first)
            hasLoaded.set(false);
        if (first)
            co_await (args.silent ? query.reloadSilently() : query.reload());
        else if (hasLoaded.peek())
            co_await query.loadMore(); // a further page before page 1 landed is for rows not shown yet
        if (first)
            hasLoaded.set(true);
    }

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
        isEmployeeUser.set(employee);
        m_ownEmployeeId = ownId.value_or(QString());
        m_userKnown.complete(true);
    }

    void restartPaging()
    {
        query.hasMore.set(true);
        query.page.set(1);
    }
    std::optional<QString> startText() const { return query.startDateText(); }
    std::optional<QString> endText() const { return query.endDateText(); }
    static std::optional<QString> nonEmpty(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

private:
    static typename Query::Config idleQuery()
    {
        typename Query::Config config;
        config.endpoint = [] { return QString(); };
        config.body = [](const Query&, int page) { return nlohmann::ordered_json{{"page", page}}; };
        config.rows = [](const simdjson::dom::element&) { return QList<Row>(); };
        config.enabled = [] { return false; };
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
};

struct GarageShopEmployeeReportData;
struct GarageShopEmployeeReportEntity;
using GarageShopEmployeeReportController = GenericReportController<GarageShopEmployeeReportData, GarageShopEmployeeReportEntity>;
