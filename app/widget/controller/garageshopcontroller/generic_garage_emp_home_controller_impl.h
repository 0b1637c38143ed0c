#pragma once
// The member definitions of GenericGarageEmpHomeController; included by the one source that
// instantiates it.

#include "app/api/server_call.h"
#include "app/models/json/decode_error.h"
#include "app/models/json/decode_reply.h"
#include "app/utils/constants.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/helper/version_check_helper.h"
#include "app/utils/logger_helper.h"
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

// Runs `parse` over the reply body's root object; throws DecodeError when the body is no JSON
// object or the parser refuses it.
template <class T>
T parseReply(const QByteArray& body, const std::function<T(const simdjson::dom::element&)>& parse)
{
    struct Context {
        const std::function<T(const simdjson::dom::element&)>* parse;
        std::optional<T> out;
    } context{&parse, std::nullopt};
    bx::json::detail::readReplyObject(
        std::string_view(body.constData(), std::size_t(body.size())),
        [](const simdjson::dom::element& root, void* c) {
            auto* x = static_cast<Context*>(c);
            x->out.emplace((*x->parse)(root));
        },
        &context);
    return std::move(*context.out);
}

inline void put(nlohmann::ordered_json& body, const char* key, const std::optional<QString>& value)
{
    if (value)
        body[key] = value->toStdString();
}

inline QString errorOf(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace home_detail

template <class O, class J, class R, class A, class S, class L>
GenericGarageEmpHomeController<O, J, R, A, S, L>::GenericGarageEmpHomeController(Hooks hooks, QObject* parent)
    : QObject(parent), _hooks(std::move(hooks))
{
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
    if (!isInitialized)
        bx::startDetached(initializeData(), QStringLiteral("business home first load"));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::initializeData(bool forceRefresh)
{
    if (isInitializing)
        co_return;
    const auto store = co_await bx::ownedBy(this, Constants::store());
    if (!store || store->getString(QString::fromLatin1(StoreKeys::kAccessToken)).value_or(QString()).isEmpty()) {
        AppLogger::w(QStringLiteral("Cannot initialize GarageEmpHomeController: No access token found"));
        co_return;
    }
    if (isInitialized && !forceRefresh && dashboardOverview.peek() && !jobList.peek().isEmpty())
        co_return;

    isInitializing = true;
    loadingTabs << 0 << 100;
    isFirstLoad.set(true);
    const auto alive = bx::guard(this);
    const auto finish = qScopeGuard([this, alive] {
        if (!alive)
            return;
        loadingTabs.remove(0);
        loadingTabs.remove(100);
        isFirstLoad.set(false);
        isInitializing = false;
    });

    co_await LoginTypeHelper::fetchAndUpdateStep(this, &isLoading, stepCallbacks(), &stepCounter, _hooks.stepEndpoint());
    if (!loginType.peek())
        co_await fetchLoginType();
    co_await fetchOverviewAndJobs(true);
    if (dashboardOverview.peek() || !jobList.peek().isEmpty()) {
        loadedTabs << 0 << 100;
        isInitialized = true;
    }
}

template <class O, class J, class R, class A, class S, class L>
QString GenericGarageEmpHomeController<O, J, R, A, S, L>::effectiveLoginType() const
{
    if (const auto& type = loginType.peek(); type && type->loginType) {
        const QString role = type->loginType->trimmed().toLower();
        if (!role.isEmpty())
            return role;
    }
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
    return role == QLatin1String("garage") || role == QLatin1String("garage_employee") || role.isEmpty();
}

template <class O, class J, class R, class A, class S, class L>
bool GenericGarageEmpHomeController<O, J, R, A, S, L>::isShopAdminUser() const
{
    return effectiveLoginType() == QLatin1String("shop");
}

template <class O, class J, class R, class A, class S, class L>
bool GenericGarageEmpHomeController<O, J, R, A, S, L>::isShopEmployeeUser() const
{
    return effectiveLoginType() == QLatin1String("shop_employee");
}

// ---- login type, registration step, profile prompt ----

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchLoginType()
{
    co_await LoginTypeHelper::fetchAndUpdateLoginType(this, &isLoading, &loginType, _hooks.loginTypeEndpoint());
    const bool business = isGarageUser() || isShopAdminUser() || isShopEmployeeUser();
    if (business && jobList.peek().isEmpty() && !isInitializing && !loadedTabs.contains(0) && !loadingTabs.contains(0))
        co_await fetchOverviewAndJobs(true);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchStep()
{
    isProfileDialogShown.set(false);
    // A step that did not load is the caller's to handle (a profile save tries again).
    std::optional<StepCounterEntity> result;
    try {
        result = co_await LoginTypeHelper::fetchStep(_hooks.stepEndpoint(), &isLoading, stepCallbacks(), this);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error in fetchAndUpdateStep: ") + QString::fromUtf8(e.what()));
        throw;
    }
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
    callbacks.onStepFetched = [this](StepCounterEntity, int step) {
        registrationStep = step;
        return bx::finishedTask();
    };
    callbacks.showCustomDialog = [this](QWidget* context, int) {
        if (!isProfileDialogShown.peek() && !suppressProfileDialog.peek()) {
            showCustomDialog(context);
            isProfileDialogShown.set(true);
        }
        return bx::finishedTask();
    };
    callbacks.onDialogShouldClose = [this](QWidget*) {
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
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchOverviewAndJobs(bool silent, std::optional<QString> startDate,
                                                                                          std::optional<QString> endDate)
{
    const bool shared = !startDate && !endDate && jobSearch.peek().isEmpty() && jobStatus.peek().isEmpty();
    if (!shared) {
        co_await _performFetchOverviewAndJobs(silent, std::move(startDate), std::move(endDate));
        co_return;
    }
    if (overviewAndJobsInFlight) {
        AppLogger::d(QStringLiteral("🔵 [OverviewAndJobs] fetch already in progress, sharing in-flight request"));
        co_await overviewAndJobsInFlight.join(this);
        co_return;
    }
    const auto run = overviewAndJobsInFlight.start();
    co_await _performFetchOverviewAndJobs(silent, std::nullopt, std::nullopt);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::_performFetchOverviewAndJobs(bool silent, std::optional<QString> startDate,
                                                                                                  std::optional<QString> endDate)
{
    // Both requests go out before either is awaited.
    QCoro::Task<void> overview = fetchDashboardOverview(silent, startDate, endDate);
    QCoro::Task<void> jobs = fetchJobList(true, {.search = home_detail::nonEmpty(jobSearch.peek()),
                                                 .status = home_detail::nonEmpty(jobStatus.peek()),
                                                 .page = 1,
                                                 .startDate = startDate,
                                                 .endDate = endDate,
                                                 .silent = silent});
    co_await std::move(overview);
    co_await std::move(jobs);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchDashboardOverview(bool silent, std::optional<QString> startDate,
                                                                                            std::optional<QString> endDate)
{
    std::optional<bx::LoadingCount::Hold> loading;
    if (!silent || !dashboardOverview.peek())
        loading.emplace(_loads.start());
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    home_detail::put(body, "start_date", startDate);
    home_detail::put(body, "end_date", endDate);
    const auto reply = co_await serverCall<HomeListEnvelope>(this, {.endpoint = _hooks.overviewEndpoint(), .body = std::move(body), .latest = &_overviewLoads});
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
        dashboardOverview.set(home_detail::parseReply(reply.bodyBytes(), _hooks.parseOverview));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching Dashboard Overview: ") + home_detail::errorOf(e));
    }
}

// ---- one page of a list ----

template <class O, class J, class R, class A, class S, class L>
template <class Item>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::_fetchPage(PageSlots<Item> list, bool reset, int page, bool silent,
                                                                                nlohmann::ordered_json body)
{
    const bool furtherPage = page != 1 && !reset;
    const std::optional<bx::BusyFlag::Hold> more = furtherPage ? list.more->tryStart() : std::nullopt;
    std::optional<bx::LoadingCount::Hold> loading;
    if (!furtherPage && list.showLoading.value_or(!silent || list.list->peek().isEmpty()))
        loading.emplace(_loads.start());
    const quint64 ticket = furtherPage ? list.pages->startFurtherPage() : list.pages->startFirstPage();

    const auto reply = co_await serverCall<HomeListEnvelope>(this, {.endpoint = list.endpoint, .body = std::move(body)});
    if (!list.pages->isCurrent(ticket))
        co_return; // a newer first page owns the list now
    if (reply.threw()) {
        AppLogger::e(list.errorText + reply.errorText());
        co_return;
    }
    if (!reply.hasRecord())
        co_return;
    if (list.statusZeroWarning && reply->statusIs(0)) {
        AppLogger::w(QString::fromLatin1(list.statusZeroWarning) + reply->messageText());
        co_return;
    }
    if (list.statusOneOnly && !reply->statusIs(1))
        co_return;
    try {
        QList<Item> items = home_detail::parseReply(reply.bodyBytes(), *list.parse);
        const qsizetype rows = items.size();
        if (furtherPage)
            list.list->update([&items](QList<Item>& rows) { rows.append(std::move(items)); });
        else
            list.list->set(std::move(items));
        list.hasMore->set(home_detail::hasMoreAfter(page, rows, reply->totalPageCount()));
        list.page->set(page);
    } catch (const std::exception& e) {
        AppLogger::e(list.errorText + home_detail::errorOf(e));
    }
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchJobList(bool reset, HomeListArgs args)
{
    using home_detail::put;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    put(body, "search", args.search ? args.search : jobSearch.peek());
    body["page"] = args.page;
    put(body, "start_date", args.startDate);
    put(body, "end_date", args.endDate);
    if (const auto& branch = selectedBranch.peek(); branch && branch->id)
        body["branch_id"] = *branch->id;
    put(body, "status", home_detail::statusKey(selectedJobStatuses.peek(), args.status, jobStatus.peek()));
    if (!selectedDraftTags.peek().isEmpty())
        body["draft_tag"] = selectedDraftTags.peek().join(QLatin1Char(',')).toStdString();
    co_await _fetchPage<J>({.list = &jobList, .page = &jobPage, .hasMore = &jobHasMore, .more = &_moreJobs, .pages = &_jobPages,
                            .endpoint = _hooks.jobListEndpoint(), .parse = &_hooks.parseJobList,
                            .errorText = QStringLiteral("Error fetching Job List: "),
                            .statusZeroWarning = "fetchJobList returned status 0: "},
                           reset, args.page, args.silent, std::move(body));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchReminderList(bool reset, HomeListArgs args)
{
    using home_detail::put;
    if (effectiveLoginType() == QLatin1String("used_vehicle_dealer"))
        co_return;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    put(body, "search", args.search ? args.search : reminderSearch.peek());
    body["page"] = args.page;
    put(body, "start_date", args.startDate);
    put(body, "end_date", args.endDate);
    if (!selectedReminderPrePost.peek().isEmpty()) {
        QStringList lowered;
        for (const QString& entry : selectedReminderPrePost.peek())
            lowered << entry.toLower();
        body["reminder_pre_post"] = lowered.join(QLatin1Char(',')).toStdString();
    }
    if (!selectedReminderTypes.peek().isEmpty())
        body["service_name"] = selectedReminderTypes.peek().join(QLatin1Char(',')).toStdString();
    put(body, "reminder_status", home_detail::statusKey(selectedReminderStatuses.peek(), args.status, reminderStatus.peek()));
    co_await _fetchPage<R>({.list = &reminderList, .page = &reminderPage, .hasMore = &reminderHasMore, .more = &_moreReminders,
                            .pages = &_reminderPages, .endpoint = _hooks.reminderListEndpoint(), .parse = &_hooks.parseReminderList,
                            .errorText = QStringLiteral("Error fetching Reminder List: ")},
                           reset, args.page, args.silent, std::move(body));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchAppointmentList(HomeListArgs args, bool reset)
{
    using home_detail::put;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    put(body, "search", args.search ? args.search : appointmentSearch.peek());
    body["page"] = args.page;
    put(body, "start_date", args.startDate);
    put(body, "end_date", args.endDate);
    put(body, "status", home_detail::statusKey(selectedAppointmentStatuses.peek(), args.status, appointmentStatus.peek()));
    co_await _fetchPage<A>({.list = &appointmentList, .page = &appointmentPage, .hasMore = &appointmentHasMore,
                            .more = &_moreAppointments, .pages = &_appointmentPages, .endpoint = _hooks.appointmentListEndpoint(),
                            .parse = &_hooks.parseAppointmentList, .errorText = QStringLiteral("Error fetching garage appointments: ")},
                           reset, args.page, args.silent, std::move(body));
}

// The lead and access lists send their page as text and search only when one is given.
template <class O, class J, class R, class A, class S, class L>
nlohmann::ordered_json GenericGarageEmpHomeController<O, J, R, A, S, L>::_textPagedBody(const HomeListArgs& args, const QStringList& chosen,
                                                                                        const QString& storedStatus)
{
    using home_detail::put;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = std::to_string(args.page);
    if (args.search && !args.search->isEmpty())
        body["search"] = args.search->toStdString();
    put(body, "status", home_detail::statusKey(chosen, args.status, storedStatus));
    put(body, "start_date", args.startDate);
    put(body, "end_date", args.endDate);
    return body;
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchLeadList(bool reset, HomeListArgs args)
{
    const bool wasEmpty = leadList.peek().isEmpty();
    if (reset) {
        leadList.set({});
        leadPage.set(1);
        leadHasMore.set(true);
    }
    if (!leadHasMore.peek())
        co_return;
    std::optional<bx::LoadingCount::Hold> loading;
    if (!args.silent || wasEmpty)
        loading.emplace(_loads.start());
    const quint64 ticket = reset ? _leadPages.startFirstPage() : _leadPages.startFurtherPage();
    const auto reply = co_await serverCall<HomeListEnvelope>(
        this, {.endpoint = _hooks.leadListEndpoint(), .body = _textPagedBody(args, selectedLeadStatuses.peek(), leadStatus.peek())});
    if (!_leadPages.isCurrent(ticket))
        co_return;
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching lead list: ") + reply.errorText());
        co_return;
    }
    if (!reply.hasRecord())
        co_return;
    try {
        QList<L> items = home_detail::parseReply(reply.bodyBytes(), _hooks.parseLeadList);
        const bool brought = !items.isEmpty();
        if (reset) {
            leadList.set(std::move(items));
        } else {
            leadList.update([&items](QList<L>& list) { list.append(std::move(items)); });
            // Raised only now, so a page that failed on its way is asked again.
            leadPage.set(args.page);
        }
        if (!reply->totalPageCamel.isEmpty()) {
            if (!reply->totalPageCamel.isNumber())
                throw bx::json::DecodeError("totalPage is not a number");
            leadHasMore.set(leadPage.peek() < reply->totalPageCamel.number());
        } else {
            leadHasMore.set(brought);
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching lead list: ") + home_detail::errorOf(e));
    }
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::fetchSalesmenList(bool reset, HomeListArgs args)
{
    // A next page on its way keeps the list as it is: emptying it first would leave only that page.
    if (_moreSalesmen.isBusy())
        co_return;
    const bool wasEmpty = salesmenList.peek().isEmpty();
    if (reset)
        salesmenList.set({});
    co_await _fetchPage<S>({.list = &salesmenList, .page = &salesmenPage, .hasMore = &salesmenHasMore, .more = &_moreSalesmen,
                            .pages = &_salesmenPages, .endpoint = _hooks.salesmenListEndpoint(), .parse = &_hooks.parseSalesmenList,
                            .errorText = QStringLiteral("Error fetching salesmen list: "), .statusOneOnly = true,
                            .showLoading = reset && (!args.silent || wasEmpty)},
                           reset, args.page, args.silent, _textPagedBody(args, selectedSalesmenStatuses.peek(), salesmenStatus.peek()));
}

// ---- tabs ----

template <class O, class J, class R, class A, class S, class L>
typename GenericGarageEmpHomeController<O, J, R, A, S, L>::TabLoad GenericGarageEmpHomeController<O, J, R, A, S, L>::tabLoadFor(int n) const
{
    const bool garage = isGarageUser();
    const bool shop = !garage && isShopAdminUser();
    const bool shopEmployee = !garage && !shop && isShopEmployeeUser();
    switch (n) {
    case 0:
        return !garage && !shop && !shopEmployee && effectiveLoginType() == QLatin1String("used_vehicle_dealer") ? TabLoad::OverviewOnly
                                                                                                             : TabLoad::FirstTab;
    case 1:
        return TabLoad::Reminders;
    case 2:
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
    const TabLoad load = tabLoadFor(index);
    switch (load) {
    case TabLoad::OverviewOnly:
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
    const int n = index < 100 ? index : index - 100;
    if (loadingTabs.contains(n) || loadingTabs.contains(index) || loadedTabs.contains(n) || loadedTabs.contains(index))
        co_return;
    const TabLoad load = tabLoadFor(n);
    if (load == TabLoad::LeftToSubclass)
        co_return;
    loadingTabs << n << index;
    const auto alive = bx::guard(this);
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
        co_await fetchDashboardOverview(true);
        break;
    case TabLoad::Reminders:
        co_await fetchReminderList(true, {.silent = true});
        break;
    case TabLoad::Appointments:
        co_await fetchAppointmentList({.silent = true}, true);
        break;
    case TabLoad::Leads:
        co_await fetchLeadList(true, {.silent = true});
        break;
    case TabLoad::SalesmenAccess:
        co_await fetchSalesmenList(true, {.silent = true});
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
    switch (tabRefreshFor(index)) {
    case TabLoad::FirstTab:
        co_await _refreshFirstTabData();
        break;
    case TabLoad::Reminders:
        co_await _refreshReminderTabData();
        break;
    case TabLoad::Appointments:
        co_await _refreshAppointmentTabData();
        break;
    case TabLoad::Leads:
        co_await _refreshLeadTabData();
        break;
    case TabLoad::SalesmenAccess:
        co_await _refreshSalesmenTabData();
        break;
    default:
        break;
    }
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::_refreshFirstTabData()
{
    co_await fetchOverviewAndJobs(true, home_detail::dateText(jobStartDate.peek()), home_detail::dateText(jobEndDate.peek()));
}

template <class O, class J, class R, class A, class S, class L>
HomeListArgs GenericGarageEmpHomeController<O, J, R, A, S, L>::_refreshArgs(const QString& search, const QString& status,
                                                                            const std::optional<QDate>& start, const std::optional<QDate>& end)
{
    return {.search = home_detail::nonEmpty(search),
            .status = home_detail::nonEmpty(status),
            .page = 1,
            .startDate = home_detail::dateText(start),
            .endDate = home_detail::dateText(end),
            .silent = true};
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::_refreshReminderTabData()
{
    reminderHasMore.set(true);
    reminderPage.set(1);
    co_await fetchReminderList(true, _refreshArgs(reminderSearch.peek(), reminderStatus.peek(), reminderStartDate.peek(), reminderEndDate.peek()));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::_refreshAppointmentTabData()
{
    appointmentHasMore.set(true);
    appointmentPage.set(1);
    co_await fetchAppointmentList(
        _refreshArgs(appointmentSearch.peek(), appointmentStatus.peek(), appointmentStartDate.peek(), appointmentEndDate.peek()), true);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::_refreshLeadTabData()
{
    leadHasMore.set(true);
    leadPage.set(1);
    co_await fetchLeadList(true, _refreshArgs(leadSearch.peek(), leadStatus.peek(), leadStartDate.peek(), leadEndDate.peek()));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::_refreshSalesmenTabData()
{
    salesmenHasMore.set(true);
    salesmenPage.set(1);
    co_await fetchSalesmenList(true, _refreshArgs(salesmenSearch.peek(), salesmenStatus.peek(), salesmenStartDate.peek(), salesmenEndDate.peek()));
}

// ---- refreshes after changes elsewhere ----

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::refreshAllData()
{
    if (isFirstLoad.peek()) {
        co_await initializeData(false);
        co_return;
    }
    loadedTabs = {0};
    co_await _refreshFirstTabData();
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::refreshJobsheetData()
{
    loadedTabs = {0};
    const std::optional<QString> start = home_detail::dateText(jobStartDate.peek());
    const std::optional<QString> end = home_detail::dateText(jobEndDate.peek());
    jobHasMore.set(true);
    jobPage.set(1);
    QCoro::Task<void> overview = fetchDashboardOverview(true, start, end);
    QCoro::Task<void> jobs = fetchJobList(true, _refreshArgs(jobSearch.peek(), jobStatus.peek(), jobStartDate.peek(), jobEndDate.peek()));
    co_await std::move(overview);
    co_await std::move(jobs);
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
    isFirstLoad.set(true);
    dashboardOverview.set(std::nullopt);
    loginType.set(std::nullopt);
    stepCounter.set(std::nullopt);
    jobList.set({});
    appointmentList.set({});
    reminderList.set({});
    salesmenList.set({});
    leadList.set({});
    // Replies still on their way belong to what was forgotten.
    _overviewLoads.next();
    _jobPages.reset();
    _reminderPages.reset();
    _appointmentPages.reset();
    _leadPages.reset();
    _salesmenPages.reset();
}
