/*
 * Loads and refreshes the business home: the signed-in role decides which list a tab shows, and
 * each list is a query configured here with its endpoint, request body, row parser and paging
 * rule. A start runs through initializeData, which fetches the registration step, then the login
 * type, then the overview together with the job cards. Later tabs load when first opened, and
 * loadedTabs and loadingTabs keep one tab from being fetched twice. The overview and the lists
 * share one loading count, and overview replies overtaken by a newer load are dropped. Coroutines
 * here can outlast the controller, so their cleanup checks that it still lives before touching its
 * members.
 */
#pragma once
// The member definitions of GenericGarageEmpHomeController; included by the one source that
// instantiates it.

#include "app/api/server_call.h"
#include "app/models/json/decode_error.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/success_flag.h"
#include "app/core/constants.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/helper/version_check_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/profile_dialog_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/generic_garage_emp_home_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QScopeGuard>
#include <QTimer>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <exception>
#include <string_view>

namespace home_detail {

// Leaves the key out when there is no value, so the server sees a missing field and not a null. A
// value that is set but empty is still written, which is why callers turn empty text into none
// beforehand where it should not be sent.
inline void put(nlohmann::ordered_json& body, const char* key, const std::optional<QString>& value)
{
    if (value)
        body[key] = value->toStdString();
}

inline QString errorOf(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace home_detail

// Members are built in the order the class declares them, so the five queries exist before _hooks
// and _loads do. The configurations may therefore only capture `this` and take the address of
// _loads; calling a hook while one is being made would read a member that is not constructed yet.
template <class O, class J, class R, class A, class S, class L>
GenericGarageEmpHomeController<O, J, R, A, S, L>::GenericGarageEmpHomeController(Hooks hooks, QObject* parent)
    : QObject(parent), jobs(this, jobQuery()), reminders(this, reminderQuery()), appointments(this, appointmentQuery()),
      salesmen(this, salesmenQuery()), leads(this, leadQuery()), _hooks(std::move(hooks))
{
}

// ---- the five lists ----
// The hooks are read when a list loads, never while the queries are made.

namespace home_detail {
// `search`, `page`, `start_date`, `end_date`: how the dated home list bodies begin.
template <class Row>
nlohmann::ordered_json datedBody(const ListQuery<Row>& q, int page)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    put(body, "search", q.searchOrNone());
    // The page goes out as a JSON number here, while textPagedBody sends it as a string; the two
    // bodies are not interchangeable.
    body["page"] = page;
    put(body, "start_date", q.startDateText());
    put(body, "end_date", q.endDateText());
    return body;
}

// Page 1 of 3 has more and page 3 of 3 has not. With a total of 1 the row count decides: 10 rows
// on page 1 mean another page is asked for, 9 rows end the list.
inline bool hasMoreByPages(const ListEnvelope& reply, int page, qsizetype count) { return hasMoreAfter(page, count, reply.totalPageCount()); }
} // namespace home_detail

template <class O, class J, class R, class A, class S, class L>
typename ListQuery<J>::Config GenericGarageEmpHomeController<O, J, R, A, S, L>::jobQuery()
{
    // Designated initialisers have to follow the order in which Config declares its fields, so a
    // new entry cannot go just anywhere. A reply with status 0 is refused, and alongRange gives
    // the list the overview load for the same two dates, which keeps the figures and the cards on
    // one range.
    return {.endpoint = [this] { return _hooks.jobListEndpoint(); },
            .body =
                [this](const ListQuery<J>& q, int page) {
                    using home_detail::put;
                    nlohmann::ordered_json body = home_detail::datedBody(q, page);
                    // The branch is read each time a body is built, so a page asked for after a
                    // branch change carries the new id. Without a selected branch, or with one
                    // that has no id, the field is left out.
                    if (const auto& branch = selectedBranch.peek(); branch && branch->id)
                        body["branch_id"] = *branch->id;
                    put(body, "status", q.statusText());
                    put(body, "draft_tag", q.filterText(QStringLiteral("draft_tag")));
                    return body;
                },
            .rows = [this](const simdjson::dom::element& reply) { return _hooks.parseJobList(reply); },
            .hasMore = &home_detail::hasMoreByPages,
            .id = [](const J& row) { return row.id; },
            .accepts = [](const ListEnvelope& reply) { return !reply.statusIs(0); },
            .refusedText = QStringLiteral("fetchJobList returned status 0: "),
            .alongRange = [this] { return fetchDashboardOverview(false, jobs.startDateText(), jobs.endDateText()); },
            .sharedLoading = &_loads,
            .filterNames = {QStringLiteral("draft_tag")},
            .errorText = QStringLiteral("Error fetching Job List: ")};
}

template <class O, class J, class R, class A, class S, class L>
typename ListQuery<R>::Config GenericGarageEmpHomeController<O, J, R, A, S, L>::reminderQuery()
{
    // `enabled` works out the role at each call and not once at construction, because the login
    // type may arrive only after this query was made.
    return {.endpoint = [this] { return _hooks.reminderListEndpoint(); },
            .body =
                [](const ListQuery<R>& q, int page) {
                    using home_detail::put;
                    nlohmann::ordered_json body = home_detail::datedBody(q, page);
                    // Lowercased for the request, so a choice shown as "Pre" is sent as "pre"; the
                    // service name below keeps its case.
                    if (const auto prePost = q.filterText(QStringLiteral("reminder_pre_post")))
                        body["reminder_pre_post"] = prePost->toLower().toStdString();
                    put(body, "service_name", q.filterText(QStringLiteral("service_name")));
                    // The chosen statuses travel as "reminder_status" in this list, not as
                    // "status" like in the other four.
                    put(body, "reminder_status", q.statusText());
                    return body;
                },
            .rows = [this](const simdjson::dom::element& reply) { return _hooks.parseReminderList(reply); },
            .hasMore = &home_detail::hasMoreByPages,
            .id = [](const R& row) { return row.id; },
            // The used-vehicle dealer has no reminders.
            .enabled = [this] { return effectiveLoginType() != Role::kUsedVehicleDealer; },
            .sharedLoading = &_loads,
            .filterNames = {QStringLiteral("reminder_pre_post"), QStringLiteral("service_name")},
            .errorText = QStringLiteral("Error fetching Reminder List: ")};
}

template <class O, class J, class R, class A, class S, class L>
typename ListQuery<A>::Config GenericGarageEmpHomeController<O, J, R, A, S, L>::appointmentQuery()
{
    return {.endpoint = [this] { return _hooks.appointmentListEndpoint(); },
            .body =
                [](const ListQuery<A>& q, int page) {
                    using home_detail::put;
                    nlohmann::ordered_json body = home_detail::datedBody(q, page);
                    put(body, "status", q.statusText());
                    return body;
                },
            .rows = [this](const simdjson::dom::element& reply) { return _hooks.parseAppointmentList(reply); },
            .hasMore = &home_detail::hasMoreByPages,
            .id = [](const A& row) { return row.id; },
            .sharedLoading = &_loads,
            .errorText = QStringLiteral("Error fetching garage appointments: ")};
}

namespace home_detail {
// The inquiry and access lists send their page as text and search only when one is given.
template <class Row>
nlohmann::ordered_json textPagedBody(const ListQuery<Row>& q, int page)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = std::to_string(page);
    put(body, "search", q.searchOrNone());
    put(body, "status", q.statusText());
    put(body, "start_date", q.startDateText());
    put(body, "end_date", q.endDateText());
    return body;
}
} // namespace home_detail

template <class O, class J, class R, class A, class S, class L>
typename ListQuery<S>::Config GenericGarageEmpHomeController<O, J, R, A, S, L>::salesmenQuery()
{
    // Acceptance is stricter than for the job cards: those refuse only status 0, while this list
    // goes by the NumberOne success rule.
    return {.endpoint = [this] { return _hooks.salesmenListEndpoint(); },
            .body = &home_detail::textPagedBody<S>,
            .rows = [this](const simdjson::dom::element& reply) { return _hooks.parseSalesmenList(reply); },
            .hasMore = &home_detail::hasMoreByPages,
            .id = [](const S& row) { return row.id; },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOne),
            .clearOnReload = true,
            .firstPageWaitsForMore = true,
            .sharedLoading = &_loads,
            .errorText = QStringLiteral("Error fetching salesmen list: ")};
}

template <class O, class J, class R, class A, class S, class L>
typename ListQuery<L>::Config GenericGarageEmpHomeController<O, J, R, A, S, L>::leadQuery()
{
    return {.endpoint = [this] { return _hooks.leadListEndpoint(); },
            .body = &home_detail::textPagedBody<L>,
            .rows = [this](const simdjson::dom::element& reply) { return _hooks.parseLeadList(reply); },
            // `totalPage` when the server counts pages, else more while a page brings rows.
            .hasMore =
                [](const ListEnvelope& reply, int page, qsizetype count) {
                    // Without a page total the end shows only when a page comes back empty, so a
                    // list of two filled pages costs a third request.
                    if (reply.totalPageCamel.isEmpty())
                        return count > 0;
                    // A total of another type raises a decode error, so a malformed reply is not
                    // mistaken for the end of the list.
                    if (!reply.totalPageCamel.isNumber())
                        throw bx::json::DecodeError("totalPage is not a number");
                    // Only the total counts here: page 1 of 1 ends the list even with 10 rows,
                    // unlike hasMoreByPages, which would ask for another page.
                    return page < reply.totalPageCamel.number();
                },
            .id = [](const L& row) { return row.id; },
            .clearOnReload = true,
            .sharedLoading = &_loads,
            .errorText = QStringLiteral("Error fetching lead list: ")};
}

template <class O, class J, class R, class A, class S, class L>
GenericGarageEmpHomeController<O, J, R, A, S, L>::~GenericGarageEmpHomeController() = default;

// ---- start ----

template <class O, class J, class R, class A, class S, class L>
void GenericGarageEmpHomeController<O, J, R, A, S, L>::onInit()
{
    // After the first frame, so the check never delays the home's own requests.
    // Owned by the home, so the request goes with it.
    QTimer::singleShot(0, this, [this] { bx::startDetached(VersionCheckHelper::checkAndPromptUpdate(this), QStringLiteral("version check")); });
    // The load runs detached because onInit cannot wait for it; initializeData itself turns away a
    // call that comes while another one is loading.
    if (!isInitialized)
        bx::startDetached(initializeData(), QStringLiteral("business home first load"));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::initializeData(bool forceRefresh)
{
    if (isInitializing)
        co_return;
    const auto store = co_await bx::ownedBy(this, Constants::store());
    // Without an access token nothing is marked, so isInitialized stays false and a later call,
    // once signed in, does the full load.
    if (!store || store->getString(QString::fromLatin1(StoreKeys::kAccessToken)).value_or(QString()).isEmpty()) {
        AppLogger::w(QStringLiteral("Cannot initialize GarageEmpHomeController: No access token found"));
        co_return;
    }
    // The shortcut needs both the overview and at least one job card. A business with no job cards
    // therefore loads again on every call, even when isInitialized is set.
    if (isInitialized && !forceRefresh && dashboardOverview.peek() && !jobs.rows.peek().isEmpty())
        co_return;

    isInitializing = true;
    // Tab 0 and its desktop menu form 100 are the same tab. Marking both before the first request
    // keeps loadTabDataIfNeeded from starting a second load of it meanwhile.
    loadingTabs << 0 << 100;
    isFirstLoad.set(true);
    const auto alive = bx::guard(this);
    // Runs on every way out, including an exception, so the home cannot stay stuck in its
    // first-load state. The controller may be destroyed while a request is awaited, hence the
    // check before any member is touched.
    const auto finish = qScopeGuard([this, alive] {
        if (!alive)
            return;
        loadingTabs.remove(0);
        loadingTabs.remove(100);
        isFirstLoad.set(false);
        isInitializing = false;
    });

    co_await LoginTypeHelper::fetchAndUpdateStep(this, &isLoading, stepCallbacks(), &stepCounter, _hooks.stepEndpoint());
    // A login type already known is not asked for again. While isInitializing is set,
    // fetchLoginType skips its own overview and job card load, so the one below stays the only
    // one.
    if (!loginType.peek())
        co_await fetchLoginType();
    co_await fetchOverviewAndJobs(true);
    // One half is enough: an overview without job cards, or job cards without an overview, counts
    // as initialised. If neither arrived, tab 0 stays unmarked and opening it tries again.
    if (dashboardOverview.peek() || !jobs.rows.peek().isEmpty()) {
        loadedTabs << 0 << 100;
        isInitialized = true;
    }
}

template <class O, class J, class R, class A, class S, class L>
QString GenericGarageEmpHomeController<O, J, R, A, S, L>::effectiveLoginType() const
{
    // The text is trimmed and lowercased before it is compared with the Role constants, so " Shop
    // " reads as "shop". A reply whose role is blank is passed over and the stored role is used.
    if (const auto& type = loginType.peek(); type && type->loginType) {
        const QString role = type->loginType->trimmed().toLower();
        if (!role.isEmpty())
            return role;
    }
    // The preferences are a pointer that may not be set yet, so this can be called before the
    // store is open and then falls through to the default.
    if (Constants::prefs) {
        const QString stored = Constants::prefs->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)).value_or(QString()).trimmed().toLower();
        if (!stored.isEmpty())
            return stored;
    }
    return QStringLiteral("garage");
}

template <class O, class J, class R, class A, class S, class L>
bool GenericGarageEmpHomeController<O, J, R, A, S, L>::isGarageUser() const
{
    const QString role = effectiveLoginType();
    return role == Role::kGarage || role == Role::kGarageEmployee || role.isEmpty();
}

template <class O, class J, class R, class A, class S, class L>
bool GenericGarageEmpHomeController<O, J, R, A, S, L>::isShopAdminUser() const
{
    return effectiveLoginType() == Role::kShop;
}

template <class O, class J, class R, class A, class S, class L>
bool GenericGarageEmpHomeController<O, J, R, A, S, L>::isShopEmployeeUser() const
{
    return effectiveLoginType() == Role::kShopEmployee;
}

// ---- login type, registration step, profile prompt ----

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchLoginType()
{
    co_await LoginTypeHelper::fetchAndUpdateLoginType(this, &isLoading, &loginType, _hooks.loginTypeEndpoint());
    const bool business = isGarageUser() || isShopAdminUser() || isShopEmployeeUser();
    // Starts the first tab only when nobody else has or will: no rows yet, no initialisation
    // running, and tab 0 neither loaded nor loading. Dropping one of these tests would send the
    // same two requests twice.
    if (business && jobs.rows.peek().isEmpty() && !isInitializing && !loadedTabs.contains(0) && !loadingTabs.contains(0))
        co_await fetchOverviewAndJobs(true);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchStep()
{
    // Cleared first because the step callback opens the profile prompt only while this flag is
    // down; otherwise a prompt shown earlier would suppress the one for the new step.
    isProfileDialogShown.set(false);
    // A step that did not load is the caller's to handle (a profile save tries again).
    std::optional<StepCounterEntity> result;
    try {
        result = co_await LoginTypeHelper::fetchStep(_hooks.stepEndpoint(), &isLoading, stepCallbacks(), this);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error in fetchAndUpdateStep: ") + QString::fromUtf8(e.what()));
        throw;
    }
    // An absent result is turned into an exception, so the caller has a single way to learn of a
    // failure. The step counter keeps its previous value in that case.
    if (!result)
        throw std::runtime_error("the registration step did not load");
    stepCounter.set(std::move(result));
}

template <class O, class J, class R, class A, class S, class L>
void GenericGarageEmpHomeController<O, J, R, A, S, L>::showCustomDialog(QWidget* context)
{
    bx::startDetached(ProfileDialogHelper::showProfileCompletionDialog(context, suppressProfileDialog.peek()),
                      QStringLiteral("profile completion prompt"));
}

template <class O, class J, class R, class A, class S, class L>
RegistrationStepCallbacks GenericGarageEmpHomeController<O, J, R, A, S, L>::stepCallbacks()
{
    // The helper is handed this controller as owner and calls these only while it lives.
    RegistrationStepCallbacks callbacks;
    // The callbacks return tasks, but nothing here has to wait, so each hands back one that is
    // already finished.
    callbacks.onStepFetched = [this](StepCounterEntity, int step) {
        registrationStep = step;
        return bx::finishedTask();
    };
    callbacks.showCustomDialog = [this](QWidget* context, int) {
        // The flag goes up right after the prompt is started, so a second step reply does not
        // stack another dialog on top. While prompts are suppressed the flag stays down, and a
        // later step can still show one.
        if (!isProfileDialogShown.peek() && !suppressProfileDialog.peek()) {
            showCustomDialog(context);
            isProfileDialogShown.set(true);
        }
        return bx::finishedTask();
    };
    callbacks.onDialogShouldClose = [this](QWidget*) {
        // Closes a dialog only if this home put one up. The user may have closed it already, so a
        // pop is tried only while some dialog is open; the flag is lowered either way.
        if (isProfileDialogShown.peek()) {
            if (AppDialogHelper::openCount() > 0)
                AppDialogHelper::maybePop();
            isProfileDialogShown.set(false);
        }
        return bx::finishedTask();
    };
    return callbacks;
}

// ---- overview and job cards ----

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchOverviewAndJobs(bool silent)
{
    // A load counts as shareable only with no dates, no search text and no statuses. A caller who
    // set one of these needs an answer to its own request, so it neither joins a running load nor
    // offers its own to others.
    const bool shared = !jobs.startDate.peek() && !jobs.endDate.peek() && jobs.searchText.peek().isEmpty() && jobs.status.peek().isEmpty();
    if (!shared) {
        co_await _performFetchOverviewAndJobs(silent);
        co_return;
    }
    // A joining caller sends nothing and finishes with the running load. Its own `silent` has no
    // effect then; the caller who started the run decided that.
    if (overviewAndJobsInFlight) {
        AppLogger::d(QStringLiteral("🔵 [OverviewAndJobs] fetch already in progress, sharing in-flight request"));
        co_await overviewAndJobsInFlight.join(this);
        co_return;
    }
    // `run` has to stay in scope until the load is done: it is what later callers find as the load
    // in progress.
    const auto run = overviewAndJobsInFlight.start();
    co_await _performFetchOverviewAndJobs(silent);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::_performFetchOverviewAndJobs(bool silent)
{
    // Both requests go out before either is awaited; both follow the job cards' range.
    QCoro::Task<void> overview = fetchDashboardOverview(silent, jobs.startDateText(), jobs.endDateText());
    QCoro::Task<void> list = silent ? jobs.reloadSilently() : jobs.reload();
    // QCoro tasks start when they are called, so the list is already on its way while the overview
    // is awaited. The wait is about as long as the slower of the two, not their sum.
    co_await std::move(overview);
    co_await std::move(list);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchDashboardOverview(bool silent, std::optional<QString> startDate,
                                                                                            std::optional<QString> endDate)
{
    std::optional<bx::LoadingCount::Hold> loading;
    // A silent load still shows as loading when there is no overview yet, since there are no
    // earlier figures to keep on screen. The hold lives in an optional so that it lasts to the end
    // of the function, past this branch.
    if (!silent || !dashboardOverview.peek())
        loading.emplace(_loads.start());
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    home_detail::put(body, "start_date", startDate);
    home_detail::put(body, "end_date", endDate);
    const auto reply = co_await serverCall<HomeListEnvelope>(this, {.endpoint = _hooks.overviewEndpoint(), .body = std::move(body), .latest = &_overviewLoads});
    // Tested before anything else: if a newer overview load or resetState has moved on, neither
    // the data nor the error of this reply matters, and it must not overwrite the newer figures.
    if (reply.isSuperseded())
        co_return;
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching Dashboard Overview: ") + reply.errorText());
        co_return;
    }
    if (!reply.hasRecord())
        co_return;
    if (reply->statusIs(0)) {
        AppLogger::w(QStringLiteral("fetchDashboardOverview returned status 0: ") + reply->messageText());
        co_return;
    }
    try {
        // Parsed into a local first and published only when the whole reply was read, so a parser
        // that throws leaves the previous figures in place.
        std::optional<O> overview;
        list_query_detail::readRoot(reply.bodyBytes(), [this, &overview](const simdjson::dom::element& root) { overview.emplace(_hooks.parseOverview(root)); });
        dashboardOverview.set(std::move(overview));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching Dashboard Overview: ") + home_detail::errorOf(e));
    }
}

// ---- tabs ----

template <class O, class J, class R, class A, class S, class L>
typename GenericGarageEmpHomeController<O, J, R, A, S, L>::TabLoad GenericGarageEmpHomeController<O, J, R, A, S, L>::tabLoadFor(int n) const
{
    // The three flags exclude each other, with garage tested first, so the cases below can chain
    // them without checking for overlap.
    const bool garage = isGarageUser();
    const bool shop = !garage && isShopAdminUser();
    const bool shopEmployee = !garage && !shop && isShopEmployeeUser();
    switch (n) {
    case 0:
        // The used-vehicle dealer gets the figures without the job cards. Any other role that is
        // not recognised still gets the full first tab.
        return !garage && !shop && !shopEmployee && effectiveLoginType() == Role::kUsedVehicleDealer ? TabLoad::OverviewOnly
                                                                                                             : TabLoad::FirstTab;
    case 1:
        return TabLoad::Reminders;
    case 2:
        // Only garages have the appointments tab, which pushes their later tabs up by one: leads
        // are tab 2 in a shop but 3 in a garage, salesmen access is 3 and 4, and the tab left to
        // the subclass is 4 and 5.
        return garage ? TabLoad::Appointments : (shop || shopEmployee) ? TabLoad::Leads : TabLoad::None;
    case 3:
        return garage ? TabLoad::Leads : shop ? TabLoad::SalesmenAccess : shopEmployee ? TabLoad::LeftToSubclass : TabLoad::None;
    case 4:
        return garage ? TabLoad::SalesmenAccess : shop ? TabLoad::LeftToSubclass : TabLoad::None;
    case 5:
        return garage ? TabLoad::LeftToSubclass : TabLoad::None;
    default:
        return TabLoad::None;
    }
}

template <class O, class J, class R, class A, class S, class L>
typename GenericGarageEmpHomeController<O, J, R, A, S, L>::TabLoad GenericGarageEmpHomeController<O, J, R, A, S, L>::tabRefreshFor(int index) const
{
    // The index is not reduced by 100 as in loadTabDataIfNeeded: 3 finds a tab, while 103 falls to
    // the default case and refreshes nothing.
    const TabLoad load = tabLoadFor(index);
    switch (load) {
    case TabLoad::OverviewOnly:
        // A refresh is wider than the first load for the dealer, whose job cards are fetched here
        // as well.
        return TabLoad::FirstTab;
    case TabLoad::LeftToSubclass:
        return TabLoad::None;
    default:
        return load;
    }
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::loadTabDataIfNeeded(int index)
{
    // 103 from the desktop menu becomes tab 3, and 3 stays 3. Both forms are checked and marked,
    // so opening a tab from one place also counts for the other.
    const int n = index < 100 ? index : index - 100;
    if (loadingTabs.contains(n) || loadingTabs.contains(index) || loadedTabs.contains(n) || loadedTabs.contains(index))
        co_return;
    const TabLoad load = tabLoadFor(n);
    // Returns before anything is marked, which leaves the subclass free to load this tab and keep
    // its marks itself.
    if (load == TabLoad::LeftToSubclass)
        co_return;
    loadingTabs << n << index;
    const auto alive = bx::guard(this);
    // Takes the loading marks away on every exit, so a load that throws does not block the tab for
    // good; the loaded mark at the end is skipped then, and the next opening tries again.
    const auto finish = qScopeGuard([this, alive, n, index] {
        if (!alive)
            return;
        loadingTabs.remove(n);
        loadingTabs.remove(index);
    });
    switch (load) {
    case TabLoad::FirstTab:
        co_await fetchOverviewAndJobs(true);
        break;
    case TabLoad::OverviewOnly:
        // Asked for without dates, so the figures cover no particular range, whereas the first
        // tab's load passes on the job cards' range.
        co_await fetchDashboardOverview(true);
        break;
    case TabLoad::Reminders:
        co_await reminders.reloadSilently();
        break;
    case TabLoad::Appointments:
        co_await appointments.reloadSilently();
        break;
    case TabLoad::Leads:
        co_await leads.reloadSilently();
        break;
    case TabLoad::SalesmenAccess:
        co_await salesmen.reloadSilently();
        break;
    case TabLoad::None:
    case TabLoad::LeftToSubclass:
        break;
    }
    loadedTabs << n << index;
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::refreshTabData(int index)
{
    // Fetches whether or not the tab was loaded before, and leaves loadedTabs as it is.
    switch (tabRefreshFor(index)) {
    case TabLoad::FirstTab:
        co_await _refreshFirstTabData();
        break;
    case TabLoad::Reminders:
        co_await reminders.reloadSilently();
        break;
    case TabLoad::Appointments:
        co_await appointments.reloadSilently();
        break;
    case TabLoad::Leads:
        co_await leads.reloadSilently();
        break;
    case TabLoad::SalesmenAccess:
        co_await salesmen.reloadSilently();
        break;
    default:
        break;
    }
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::_refreshFirstTabData()
{
    co_await fetchOverviewAndJobs(true);
}

// ---- refreshes after changes elsewhere ----

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::refreshAllData()
{
    // Before the first load has finished there is nothing to refresh, so the call becomes that
    // load. If it is already running, initializeData returns at once and no second one starts.
    if (isFirstLoad.peek()) {
        co_await initializeData(false);
        co_return;
    }
    // The other tabs are forgotten and fetch fresh data when next opened; tab 0 stays marked
    // because it is reloaded right here. Its menu form 100 needs no entry, since
    // loadTabDataIfNeeded checks the reduced index too.
    loadedTabs = {0};
    co_await _refreshFirstTabData();
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::refreshJobsheetData()
{
    loadedTabs = {0};
    // Goes past fetchOverviewAndJobs on purpose of freshness: joining a run that began before the
    // job card changed could bring back the old row.
    QCoro::Task<void> overview = fetchDashboardOverview(true, jobs.startDateText(), jobs.endDateText());
    QCoro::Task<void> list = jobs.reloadSilently();
    co_await std::move(overview);
    co_await std::move(list);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::refreshCustomerData(QString type)
{
    try {
        auto* lists = bx::find<CustomListController>();
        co_await bx::ownedBy(this, lists->fetchCustomers(1, type, {.reset = true}));
        co_await fetchDashboardOverview(true);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error refreshing customer data: ") + home_detail::errorOf(e));
    }
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::changeBranch(GetBranchListBranchs branch)
{
    // A branch without an id could not be named in a request, so the call ends with both branch
    // values unchanged.
    if (!branch.id)
        co_return;
    co_await BranchChangeHelper::changeBranch(std::move(branch), &currentBranch, &selectedBranch, &isChangingBranch, this);
}

template <class O, class J, class R, class A, class S, class L>
void GenericGarageEmpHomeController<O, J, R, A, S, L>::resetState()
{
    isInitialized = false;
    isInitializing = false;
    loadedTabs.clear();
    loadingTabs.clear();
    // Back to the first-load state, so the next refreshAllData goes through initializeData and
    // does not just reload the first tab.
    isFirstLoad.set(true);
    dashboardOverview.set(std::nullopt);
    // With no login type the next initializeData asks for it again; until then effectiveLoginType
    // answers from the stored role or its default.
    loginType.set(std::nullopt);
    stepCounter.set(std::nullopt);
    // Replies still on their way belong to what was forgotten.
    _overviewLoads.next();
    jobs.reset();
    reminders.reset();
    appointments.reset();
    salesmen.reset();
    leads.reset();
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::resetReminderFilters()
{
    co_await reminders.resetFilters();
}
