#pragma once
// The business home behind every business role (garage and shop owners and employees, and the
// used-vehicle dealer's menu): the dashboard overview, the login type and registration step,
// the five home lists with their paging and filters, lazy tab loading and the refreshes other
// features ask for. It knows none of the reply records: the subclass hands it the endpoints
// and the parsers in one GenericHomeHooks and picks the six record types.
//
// The member definitions live in generic_garage_emp_home_controller_impl.h, which only the
// subclass's source includes, where the one instantiation is made.

#include "app/models/entity/get_branch_list_entity.h"
#include "app/models/entity/login_type_entity.h"
#include "app/models/entity/step_counter_entity.h"
#include "app/models/json/any_value.h"
#include "app/utils/date_preset_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/widget/controller/paged_generation.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "platform/state/shared_run.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

class QWidget;

namespace simdjson::dom {
class element;
}

// What the subclass supplies: each endpoint as the path below the API root, each parser from
// the decoded reply object. A list parser gives an empty list when the reply holds no rows.
template <class Overview, class Job, class Reminder, class Appointment, class Salesmen, class Lead>
struct GenericHomeHooks {
    template <class T>
    using Parser = std::function<T(const simdjson::dom::element& reply)>;

    std::function<QString()> jobListEndpoint;
    std::function<QString()> reminderListEndpoint;
    std::function<QString()> appointmentListEndpoint;
    std::function<QString()> salesmenListEndpoint;
    std::function<QString()> leadListEndpoint;
    std::function<QString()> overviewEndpoint;
    std::function<QString()> loginTypeEndpoint;
    std::function<QString()> stepEndpoint;
    Parser<Overview> parseOverview;
    Parser<QList<Job>> parseJobList;
    Parser<QList<Reminder>> parseReminderList;
    Parser<QList<Appointment>> parseAppointmentList;
    Parser<QList<Salesmen>> parseSalesmenList;
    Parser<QList<Lead>> parseLeadList;
};

// The named arguments of one page of a home list. Dates are "yyyy-MM-dd".
struct HomeListArgs {
    std::optional<QString> search{};
    std::optional<QString> status{};
    int page = 1;
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
    bool silent = false;
};

// The envelope of a home list reply: what decides the paging, read beside the rows.
struct HomeListEnvelope {
    bx::json::AnyValue status;
    bx::json::AnyValue message;
    bx::json::AnyValue totalPage;
    bx::json::AnyValue totalPages;
    bx::json::AnyValue totalPagesCamel;
    bx::json::AnyValue totalPageCamel;

    static HomeListEnvelope fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
    // The rows are read whatever `status` says; each list decides on it.
    bool succeeded() const { return true; }
    bool statusIs(double value) const { return status.isNumber() && status.number() == value; }
    QString messageText() const { return message.isEmpty() ? QString() : message.text(); }
    // `total_page`, else `total_pages`, else `totalPages`, else 1; throws DecodeError when the
    // value found is not a whole number.
    qint64 totalPageCount() const;
};

namespace home_detail {
// Whether a further page follows page `page` that brought `rows` rows: below the total, or,
// when the server counts a single page, a full page of 10 or more.
bool hasMoreAfter(int page, qsizetype rows, qint64 total);
// "yyyy-MM-dd" of a set date.
std::optional<QString> dateText(const std::optional<QDate>& date);
// The chosen values joined by ",", else the argument, else the stored text; empty when none.
std::optional<QString> statusKey(const QStringList& chosen, const std::optional<QString>& argument, const QString& stored);
// The text when it is not empty.
std::optional<QString> nonEmpty(const QString& text);
} // namespace home_detail

template <class Overview, class Job, class Reminder, class Appointment, class Salesmen, class Lead>
class GenericGarageEmpHomeController : public QObject {
public:
    using Hooks = GenericHomeHooks<Overview, Job, Reminder, Appointment, Salesmen, Lead>;
    using BranchValue = std::optional<GetBranchListBranchs>;

    explicit GenericGarageEmpHomeController(Hooks hooks, QObject* parent = nullptr);
    ~GenericGarageEmpHomeController() override;

    // ---- state ----
    bx::Rx<std::optional<Overview>> dashboardOverview;
    bx::Rx<std::optional<LoginTypeEntity>> loginType;
    bx::Rx<std::optional<StepCounterEntity>> stepCounter;
    bx::Rx<QList<Job>> jobList;
    bx::Rx<QList<Appointment>> appointmentList;
    bx::Rx<QList<Reminder>> reminderList;
    bx::Rx<QList<Salesmen>> salesmenList;
    bx::Rx<QList<Lead>> leadList;
    bx::Rx<int> jobPage{1};
    bx::Rx<bool> jobHasMore{true};
    bx::Rx<bool> isLoadingMoreJobs{false};
    bx::Rx<int> reminderPage{1};
    bx::Rx<bool> reminderHasMore{true};
    bx::Rx<bool> isLoadingMoreReminders{false};
    bx::Rx<int> appointmentPage{1};
    bx::Rx<bool> appointmentHasMore{true};
    bx::Rx<bool> isLoadingMoreAppointments{false};
    bx::Rx<int> salesmenPage{1};
    bx::Rx<bool> salesmenHasMore{true};
    bx::Rx<bool> isLoadingMoreSalesmen{false};
    bx::Rx<int> leadPage{1};
    bx::Rx<bool> leadHasMore{true};
    bx::Rx<bool> isLoadingMoreLeads{false};
    bx::Rx<int> orderPage{1};
    bx::Rx<bool> orderHasMore{true};
    bx::Rx<bool> isLoadingMoreOrders{false};
    // Up while any load of the controller runs.
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isFirstLoad{true};
    bool isInitialized = false;
    bool isInitializing = false;
    QSet<int> loadedTabs;
    QSet<int> loadingTabs;
    bx::Rx<std::optional<QDate>> jobStartDate;
    bx::Rx<std::optional<QDate>> jobEndDate;
    bx::Rx<QString> jobDatePreset;
    bx::Rx<std::optional<QDate>> reminderStartDate;
    bx::Rx<std::optional<QDate>> reminderEndDate;
    bx::Rx<QString> reminderDatePreset;
    bx::Rx<std::optional<QDate>> appointmentStartDate;
    bx::Rx<std::optional<QDate>> appointmentEndDate;
    bx::Rx<QString> appointmentDatePreset;
    bx::Rx<std::optional<QDate>> salesmenStartDate;
    bx::Rx<std::optional<QDate>> salesmenEndDate;
    bx::Rx<QString> salesmenDatePreset;
    bx::Rx<std::optional<QDate>> leadStartDate;
    bx::Rx<std::optional<QDate>> leadEndDate;
    bx::Rx<QString> leadDatePreset;
    bx::Rx<QString> jobSearch;
    bx::Rx<QString> jobStatus;
    bx::Rx<QString> reminderSearch;
    bx::Rx<QString> reminderStatus;
    bx::Rx<QString> appointmentSearch;
    bx::Rx<QString> appointmentStatus;
    bx::Rx<QString> salesmenSearch;
    bx::Rx<QString> salesmenStatus;
    bx::Rx<QString> leadSearch;
    bx::Rx<QString> leadStatus;
    bx::Rx<QString> orderStatus;
    bx::Rx<QStringList> selectedJobStatuses;
    bx::Rx<QStringList> selectedDraftTags;
    bx::Rx<QStringList> selectedReminderTypes;
    bx::Rx<QStringList> selectedReminderStatuses;
    bx::Rx<QStringList> selectedReminderPrePost;
    bx::Rx<QStringList> selectedAppointmentStatuses;
    bx::Rx<QStringList> selectedSalesmenStatuses;
    bx::Rx<QStringList> selectedLeadStatuses;
    bx::Rx<QStringList> selectedOrderStatuses;
    // None until a step arrived; the role shells read none as complete.
    std::optional<int> registrationStep;
    bx::Rx<bool> isProfileDialogShown{false};
    bx::Rx<bool> suppressProfileDialog{false};
    QPointer<QObject> branchProfileController;
    bx::Rx<bool> isChangingBranch{false};
    bx::Rx<BranchValue> selectedBranch;
    bx::Rx<BranchValue> currentBranch;
    // The running unfiltered overview-and-job-cards load, which callers arriving meanwhile join.
    bx::SharedRun overviewAndJobsInFlight;

    // ---- operations; each completes normally, failures are logged ----
    // The registry calls it once the controller is registered.
    void onInit();
    virtual QCoro::Task<void> initializeData(bool forceRefresh = false);

    // The role of every role decision: the login-type reply's, else the stored one, else "garage".
    QString effectiveLoginType() const;
    bool isGarageUser() const;
    bool isShopAdminUser() const;
    bool isShopEmployeeUser() const;

    QCoro::Task<void> fetchLoginType();
    QCoro::Task<void> fetchStep();
    void showCustomDialog(QWidget* context);

    QCoro::Task<void> fetchOverviewAndJobs(bool silent = false, std::optional<QString> startDate = std::nullopt,
                                           std::optional<QString> endDate = std::nullopt);
    QCoro::Task<void> fetchDashboardOverview(bool silent, std::optional<QString> startDate = std::nullopt,
                                             std::optional<QString> endDate = std::nullopt);
    QCoro::Task<void> fetchJobList(bool reset, HomeListArgs args = {});
    QCoro::Task<void> fetchReminderList(bool reset, HomeListArgs args = {});
    QCoro::Task<void> fetchAppointmentList(HomeListArgs args = {}, bool reset = false);
    QCoro::Task<void> fetchLeadList(bool reset, HomeListArgs args = {});
    QCoro::Task<void> fetchSalesmenList(bool reset, HomeListArgs args = {});

    // Tab n of the home, or 100 + n from the desktop menu.
    virtual QCoro::Task<void> loadTabDataIfNeeded(int index);
    virtual QCoro::Task<void> refreshTabData(int index);
    virtual QCoro::Task<void> refreshAllData();
    QCoro::Task<void> refreshJobsheetData();
    QCoro::Task<void> refreshCustomerData(QString type);
    QCoro::Task<void> changeBranch(GetBranchListBranchs branch);

    // ---- search, next pages and date ranges of the five lists ----
    // Each search stores the text as typed and starts the list's page-1 load without waiting;
    // a change from empty to empty loads nothing. A reply of a load overtaken by a newer one
    // is dropped.
    void updateSearch(const QString& text);
    void updateSearchReminder(const QString& text);
    void updateSearchAppointment(const QString& text);
    void updateSearchSalesmen(const QString& text);
    void updateSearchLead(const QString& text);

    QCoro::Task<void> loadMoreJobs();
    QCoro::Task<void> loadMoreReminders();
    QCoro::Task<void> loadMoreAppointments();
    QCoro::Task<void> loadMoreSalesmen();
    // The page count rises only once the page arrived, so a failed page is asked again.
    QCoro::Task<void> loadMoreLeads();

    // Store a range and its label; nothing is loaded until the apply.
    void setJobCustomRange(QDate start, QDate end);
    void setJobPresetToday();
    void setJobPresetYesterday();
    void setJobPresetLast7Days();
    void setJobPresetLast30Days();
    void setJobPresetThisMonth();
    void setJobPresetLastMonth();
    void setReminderCustomRange(QDate start, QDate end);
    void setReminderPresetToday();
    void setReminderPresetYesterday();
    void setReminderPresetLast7Days();
    void setReminderPresetLast30Days();
    void setReminderPresetThisMonth();
    void setReminderPresetLastMonth();
    void setAppointmentCustomRange(QDate start, QDate end);
    void setAppointmentPresetToday();
    void setAppointmentPresetYesterday();
    void setAppointmentPresetLast7Days();
    void setAppointmentPresetLast30Days();
    void setAppointmentPresetThisMonth();
    void setAppointmentPresetLastMonth();
    void setSalesmenCustomRange(QDate start, QDate end);
    void setSalesmenPresetToday();
    void setSalesmenPresetYesterday();
    void setSalesmenPresetLast7Days();
    void setSalesmenPresetLast30Days();
    void setSalesmenPresetThisMonth();
    void setSalesmenPresetLastMonth();
    void setLeadCustomRange(QDate start, QDate end);
    void setLeadPresetToday();
    void setLeadPresetYesterday();
    void setLeadPresetLast7Days();
    void setLeadPresetLast30Days();
    void setLeadPresetThisMonth();
    void setLeadPresetLastMonth();

    // A preset's exact label stores its range; any other label keeps the stored one. Both apply.
    QCoro::Task<void> handleJobPresetSelection(QString label);
    QCoro::Task<void> handleReminderPresetSelection(QString label);
    QCoro::Task<void> handleAppointmentPresetSelection(QString label);
    QCoro::Task<void> handleSalesmenPresetSelection(QString label);
    QCoro::Task<void> handleLeadPresetSelection(QString label);

    QCoro::Task<void> applyDashboardDateFilter();
    QCoro::Task<void> applyReminderDateFilter();
    QCoro::Task<void> applyAppointmentDateFilter();
    QCoro::Task<void> applySalesmenDateFilter();
    QCoro::Task<void> applyLeadDateFilter();
    // A clear reloads only when a range was set.
    QCoro::Task<void> clearDashboardDateFilter();
    QCoro::Task<void> clearReminderDateFilter();
    QCoro::Task<void> clearAppointmentDateFilter();
    QCoro::Task<void> clearSalesmenDateFilter();
    QCoro::Task<void> clearLeadDateFilter();
    // Page 1 of the reminders without search, status, kinds or dates.
    QCoro::Task<void> resetReminderFilters();
    // Forgets what was loaded; filters, ranges, paging and the branch stay.
    virtual void resetState();

protected:
    QCoro::Task<void> _performFetchOverviewAndJobs(bool silent, std::optional<QString> startDate, std::optional<QString> endDate);
    QCoro::Task<void> _refreshFirstTabData();
    QCoro::Task<void> _refreshReminderTabData();
    QCoro::Task<void> _refreshAppointmentTabData();
    QCoro::Task<void> _refreshLeadTabData();
    QCoro::Task<void> _refreshSalesmenTabData();

    // The registry step callbacks of initializeData and fetchStep.
    RegistrationStepCallbacks stepCallbacks();

    Hooks _hooks;
    bx::LoadingCount _loads{isLoading};

    // What one page load of a list works on.
    template <class Item>
    struct PageSlots {
        bx::Rx<QList<Item>>* list;
        bx::Rx<int>* page;
        bx::Rx<bool>* hasMore;
        bx::BusyFlag* more;
        PagedGeneration* pages;
        QString endpoint;
        const std::function<QList<Item>(const simdjson::dom::element&)>* parse;
        QString errorText;
        const char* statusZeroWarning = nullptr; // a reply with `status` 0 keeps the list and logs this
        bool statusOneOnly = false;
        std::optional<bool> showLoading{}; // else: a first page raises isLoading unless silent over rows
    };
    // One page: replaces the rows on page 1 or a reset, else appends; the has-more rule; the page.
    template <class Item>
    QCoro::Task<void> _fetchPage(PageSlots<Item> list, bool reset, int page, bool silent, nlohmann::ordered_json body);
    static nlohmann::ordered_json _textPagedBody(const HomeListArgs& args, const QStringList& chosen, const QString& storedStatus);
    // A silent page-1 reload with the stored search, status text and range.
    static HomeListArgs _refreshArgs(const QString& search, const QString& status, const std::optional<QDate>& start,
                                     const std::optional<QDate>& end);

private:
    enum class TabLoad { None, FirstTab, OverviewOnly, Reminders, Appointments, Leads, SalesmenAccess, LeftToSubclass };
    TabLoad tabLoadFor(int n) const;
    // The tab of refreshTabData for the index as given.
    TabLoad tabRefreshFor(int index) const;

    // The three fields of one list's date range.
    struct RangeSlots {
        bx::Rx<std::optional<QDate>>* start;
        bx::Rx<std::optional<QDate>>* end;
        bx::Rx<QString>* label;
    };
    RangeSlots jobRange() { return {&jobStartDate, &jobEndDate, &jobDatePreset}; }
    RangeSlots reminderRange() { return {&reminderStartDate, &reminderEndDate, &reminderDatePreset}; }
    RangeSlots appointmentRange() { return {&appointmentStartDate, &appointmentEndDate, &appointmentDatePreset}; }
    RangeSlots salesmenRange() { return {&salesmenStartDate, &salesmenEndDate, &salesmenDatePreset}; }
    RangeSlots leadRange() { return {&leadStartDate, &leadEndDate, &leadDatePreset}; }
    static PresetRangeCallback storeInto(RangeSlots range);
    // Forgets the range; true when one was set.
    static bool clearRange(RangeSlots range);
    // Page 1 (or the given page) with the stored search and status texts and the range, not silent.
    static HomeListArgs _listArgs(const QString& search, const QString& status, RangeSlots range, int page = 1, bool withDates = true);

    PagedGeneration _jobPages;
    PagedGeneration _reminderPages;
    PagedGeneration _appointmentPages;
    PagedGeneration _leadPages;
    PagedGeneration _salesmenPages;
    bx::Latest _overviewLoads;
    bx::BusyFlag _moreJobs{&isLoadingMoreJobs};
    bx::BusyFlag _moreReminders{&isLoadingMoreReminders};
    bx::BusyFlag _moreAppointments{&isLoadingMoreAppointments};
    bx::BusyFlag _moreSalesmen{&isLoadingMoreSalesmen};
    bx::BusyFlag _moreLeads{&isLoadingMoreLeads};
};
