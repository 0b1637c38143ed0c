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
#include "app/controllers/list_query.h"
#include "app/models/json/any_value.h"
#include "app/core/date_preset_helper.h"
#include "app/utils/helper/login_type_helper.h"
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

// The envelope of a home list reply: what decides the paging, read beside the rows.
using HomeListEnvelope = ListEnvelope;

namespace home_detail {
// Whether a further page follows page `page` that brought `rows` rows: below the total, or,
// when the server counts a single page, a full page of 10 or more.
bool hasMoreAfter(int page, qsizetype rows, qint64 total);
// "yyyy-MM-dd" of a set date.
std::optional<QString> dateText(const std::optional<QDate>& date);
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
    // Up while any load of the controller runs.
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isFirstLoad{true};
    // The five home lists. The job cards' range also narrows the overview; the reminders'
    // filters "reminder_pre_post" and "service_name", the job cards' "draft_tag".
    ListQuery<Job> jobs;
    ListQuery<Reminder> reminders;
    ListQuery<Appointment> appointments;
    ListQuery<Salesmen> salesmen;
    ListQuery<Lead> leads;
    bool isInitialized = false;
    bool isInitializing = false;
    QSet<int> loadedTabs;
    QSet<int> loadingTabs;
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

    // The overview and page 1 of the job cards together, both for the job cards' range.
    QCoro::Task<void> fetchOverviewAndJobs(bool silent = false);
    QCoro::Task<void> fetchDashboardOverview(bool silent, std::optional<QString> startDate = std::nullopt,
                                             std::optional<QString> endDate = std::nullopt);
    // Tab n of the home, or 100 + n from the desktop menu.
    virtual QCoro::Task<void> loadTabDataIfNeeded(int index);
    virtual QCoro::Task<void> refreshTabData(int index);
    virtual QCoro::Task<void> refreshAllData();
    QCoro::Task<void> refreshJobsheetData();
    QCoro::Task<void> refreshCustomerData(QString type);
    QCoro::Task<void> changeBranch(GetBranchListBranchs branch);

    // Page 1 of the reminders without search, statuses, kinds or dates.
    QCoro::Task<void> resetReminderFilters();
    // Forgets what was loaded; filters, ranges, paging and the branch stay.
    virtual void resetState();

protected:
    QCoro::Task<void> _performFetchOverviewAndJobs(bool silent);
    QCoro::Task<void> _refreshFirstTabData();

    // The registry step callbacks of initializeData and fetchStep.
    RegistrationStepCallbacks stepCallbacks();

    Hooks _hooks;
    bx::LoadingCount _loads{isLoading};

private:
    enum class TabLoad { None, FirstTab, OverviewOnly, Reminders, Appointments, Leads, SalesmenAccess, LeftToSubclass };
    TabLoad tabLoadFor(int n) const;
    // The tab of refreshTabData for the index as given.
    TabLoad tabRefreshFor(int index) const;

    // The configurations of the five lists.
    typename ListQuery<Job>::Config jobQuery();
    typename ListQuery<Reminder>::Config reminderQuery();
    typename ListQuery<Appointment>::Config appointmentQuery();
    typename ListQuery<Salesmen>::Config salesmenQuery();
    typename ListQuery<Lead>::Config leadQuery();

    bx::Latest _overviewLoads;
};
