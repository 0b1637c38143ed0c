#include "app/widget/controller/user/generic_user_home_controller.h"

#include "app/api/server_call.h"
#include "app/controllers/feature_slots.h"
#include "app/models/json/decode_error.h"
#include "app/models/json/decode_reply.h"
#include "app/utils/constants.h"
#include "app/utils/helper/location_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/helper/version_check_helper.h"
#include "app/utils/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/after_frame.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QScopeGuard>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <exception>
#include <string_view>

namespace {

using JobRow = GarageShopCustomerEmployeeReminderJobCardListData;
using Element = simdjson::dom::element;

QString errorOf(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The rows of a customer list reply: job cards and reminders through the business home's
// parser (which straightens `vehicle_info`), inquiries from `leads`.
template <class Item>
QList<Item> rowsOf(const QByteArray& body);

template <>
QList<JobRow> rowsOf<JobRow>(const QByteArray& body)
{
    static const auto parse = GarageEmpHomeController::hooks().parseJobList;
    QList<JobRow> rows;
    bx::json::detail::readReplyObject(
        std::string_view(body.constData(), std::size_t(body.size())),
        [](const Element& root, void* out) { *static_cast<QList<JobRow>*>(out) = parse(root); }, &rows);
    return rows;
}

template <>
QList<LeadListLeads> rowsOf<LeadListLeads>(const QByteArray& body)
{
    return bx::json::decodeReply<LeadListEntity>(body).leads.value_or(QList<LeadListLeads>());
}

void put(nlohmann::ordered_json& body, const char* key, const std::optional<QString>& value)
{
    if (value && !value->isEmpty())
        body[key] = value->toStdString();
}

std::optional<QString> nonEmpty(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

const QString kFailedToUpdateStatus = QStringLiteral("Failed to update status");

} // namespace

// The access slot the core helpers reach the customer home through.
class GenericUserHomeController::Slots final : public CustomerHomeAccess {
public:
    explicit Slots(GenericUserHomeController* home) : m_home(home) {}
    bx::Rx<std::optional<int>>& requestedTab() override { return m_home->requestedTab; }
    void removeFromRegistry() override { bx::remove<GenericUserHomeController>({}, true); }

private:
    GenericUserHomeController* m_home;
    FeatureSlot<CustomerHomeAccess>::Registration m_slot{this};
};

GenericUserHomeController::GenericUserHomeController(QObject* parent) : QObject(parent), m_slots(std::make_unique<Slots>(this)) {}

GenericUserHomeController::~GenericUserHomeController() = default;

// ---- start ----

void GenericUserHomeController::onInit()
{
    AppLogger::d(QStringLiteral("GenericUserHomeController.onInit: Starting initialization"));
    // After the first frame, so the check never delays the home's own requests.
    bx::afterFrame(this, [this] { bx::startDetached(VersionCheckHelper::checkAndPromptUpdate(this), QStringLiteral("version check")); });
    bx::startDetached(_fetchLoginTypeLogged(), QStringLiteral("customer home login type"));
    if (!isInitialized)
        bx::afterFrame(this, [this] { bx::startDetached(_initializeData(), QStringLiteral("customer home first load")); });
}

void GenericUserHomeController::onClose() { garageSearchDebouncer.cancel(); }

QCoro::Task<void> GenericUserHomeController::_initializeData()
{
    if (isInitialized || isInitializing)
        co_return;
    isInitializing = true;
    const auto alive = bx::guard(this);
    const qint64 started = bx::Clock::instance().nowMs();
    try {
        AppLogger::d(QStringLiteral("_initializeData: Starting data initialization"));
        co_await LocationHelper::restoreLocationData(this, {&isLocationLoading, &latitude, &longitude, &locationController, &placeName});
        if (!alive)
            co_return;
        AppLogger::d(QStringLiteral("_initializeData: Location data restored"));
        co_await getCurrentLocation();
        AppLogger::d(QStringLiteral("_initializeData: Completed in %1ms").arg(bx::Clock::instance().nowMs() - started));
        loadedTabs.update([](QSet<int>& tabs) { tabs.insert(0); });
        isFirstLoad.set(false);
        isInitialized = true;
        isInitializing = false;
    } catch (...) {
        if (alive)
            isInitializing = false;
        throw;
    }
}

QCoro::Task<void> GenericUserHomeController::_fetchLoginTypeLogged()
{
    try {
        co_await fetchLoginType();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("GenericUserHomeController.onInit: Error fetching login type: ") + errorOf(e));
    }
}

QCoro::Task<void> GenericUserHomeController::fetchLoginType()
{
    // The helper may answer after this home went; its answer is then nobody's.
    co_await LoginTypeHelper::fetchAndUpdateLoginType(this, &isLoading, &loginType, QString(),
                                                      [this, alive = bx::guard(this)](LoginTypeEntity entity) {
                                                          return alive ? _onLoginTypeFetched(entity) : bx::finishedTask();
                                                      });
}

QCoro::Task<void> GenericUserHomeController::_onLoginTypeFetched(LoginTypeEntity entity)
{
    // A business role never counts as switched to the customer side.
    const QString type = entity.loginType.value_or(QString()).trimmed().toLower();
    static const QStringList business{QStringLiteral("garage"), QStringLiteral("shop"), QStringLiteral("garage_employee"),
                                      QStringLiteral("shop_employee")};
    if (type.isEmpty() || business.contains(type))
        co_await bx::ownedBy(this, Constants::saveSwitchCustomer(false));
    else
        co_await bx::ownedBy(this, Constants::loadSwitchCustomer());
}

// ---- location ----

QCoro::Task<void> GenericUserHomeController::getCurrentLocation()
{
    AppLogger::d(QStringLiteral("getCurrentLocation: Starting location fetch"));
    const qint64 started = bx::Clock::instance().nowMs();
    if (!latitude.peek().isEmpty() && !longitude.peek().isEmpty()) {
        AppLogger::d(QStringLiteral("getCurrentLocation: Using existing location - Lat: ") + latitude.peek() + QStringLiteral(", Lng: ") +
                     longitude.peek());
        co_await fetchUserGarageList({.latitude = latitude.peek(), .longitude = longitude.peek(), .page = 1, .reset = true, .silent = true});
        co_return;
    }
    const bool hasLocation = co_await bx::ownedBy(
        this, LocationHelper::getCurrentLocation(this, {&isLocationLoading, &latitude, &longitude, &locationController, &placeName},
                                                 kLocationTimeLimitMs, [this](QString lat, QString lng) { return _garagesAt(lat, lng); }));
    AppLogger::d(QStringLiteral("getCurrentLocation: Completed in %1ms, hasLocation: %2")
                     .arg(bx::Clock::instance().nowMs() - started)
                     .arg(hasLocation ? QStringLiteral("true") : QStringLiteral("false")));
    if (!hasLocation) {
        AppLogger::d(QStringLiteral("getCurrentLocation: No location available, fetching garages without coordinates"));
        co_await fetchUserGarageList({.latitude = QString(), .longitude = QString(), .page = 1, .reset = true, .silent = true});
    }
}

QCoro::Task<void> GenericUserHomeController::_garagesAt(QString lat, QString lng)
{
    AppLogger::d(QStringLiteral("getCurrentLocation: Location obtained - Lat: ") + lat + QStringLiteral(", Lng: ") + lng);
    co_await fetchUserGarageList({.latitude = lat, .longitude = lng, .page = 1, .reset = true, .silent = true});
}

QCoro::Task<void> GenericUserHomeController::saveLocationData()
{
    co_await bx::ownedBy(this, LocationHelper::saveLocationData(this, {&isLocationLoading, &latitude, &longitude, &locationController, &placeName}));
}

// ---- Near Me ----

QCoro::Task<void> GenericUserHomeController::fetchUserGarageList(UserGarageListArgs args)
{
    const QString lat = args.latitude.value_or(latitude.peek());
    const QString lng = args.longitude.value_or(longitude.peek());
    QStringList services;
    for (const qint64 id : args.serviceIds)
        services << QString::number(id);
    const auto idText = [](const std::optional<qint64>& id) { return id ? QString::number(*id) : QString(); };
    const QString key = QStringList{lat, lng, QString::number(args.page), args.query.value_or(QString()), idText(args.categoryId),
                                    idText(args.subCategoryId), services.join(QLatin1Char(','))}
                            .join(QLatin1Char('|'));
    if (isFetchingGarages && key == lastGarageRequestKey) {
        AppLogger::d(QStringLiteral("Skipping duplicate fetchUserGarageList for key: ") + key);
        co_return;
    }
    if (!args.reset && key == lastGarageRequestKey && !garageList.peek().isEmpty())
        co_return;

    const bool furtherPage = args.page != 1 && !args.reset;
    isFetchingGarages = true;
    lastGarageRequestKey = key;
    if (furtherPage)
        isLoadingMoreGarages.set(true);
    else if (!(args.silent && !garageList.peek().isEmpty()))
        isGarageLoading.set(true);
    if (!args.silent && !furtherPage)
        isLoading.set(true);
    const quint64 ticket = furtherPage ? m_garagePages.startFurtherPage() : m_garagePages.startFirstPage();
    const auto alive = bx::guard(this);
    const auto finish = qScopeGuard([this, alive, ticket, silent = args.silent] {
        if (!alive || !m_garagePages.isCurrent(ticket))
            return; // the load that overtook this one owns the flags
        isFetchingGarages = false;
        isGarageLoading.set(false);
        isLoadingMoreGarages.set(false);
        if (!silent)
            isLoading.set(false);
    });

    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = args.page;
    put(body, "latitude", lat);
    put(body, "longitude", lng);
    put(body, "search", args.query);
    if (args.categoryId)
        body["category_id"] = *args.categoryId;
    if (args.subCategoryId)
        body["sub_category_id"] = *args.subCategoryId;
    if (!services.isEmpty())
        body["service_id"] = services.join(QLatin1Char(',')).toStdString();
    AppLogger::d(QStringLiteral("Fetching garage list with body: ") + QString::fromStdString(body.dump()));
    const auto reply = co_await serverCall<HomeListEnvelope>(this, {.endpoint = QStringLiteral("user_garage_list"), .body = std::move(body)});
    if (!m_garagePages.isCurrent(ticket))
        co_return;
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching Garage List: ") + reply.errorText());
        co_return;
    }
    if (!reply.hasRecord())
        co_return;
    try {
        QList<SalesGarageAddListGarage> rows =
            bx::json::decodeReply<SalesGarageAddListEntity>(reply.bodyBytes()).garage.value_or(QList<SalesGarageAddListGarage>());
        const qsizetype count = rows.size();
        if (furtherPage)
            garageList.update([&rows](QList<SalesGarageAddListGarage>& list) { list.append(std::move(rows)); });
        else
            garageList.set(std::move(rows));
        garageHasMore.set(home_detail::hasMoreAfter(args.page, count, reply->totalPageCount()));
        garagePage.set(args.page);
        AppLogger::d(QStringLiteral("Garage list fetched. Count: %1").arg(garageList.peek().size()));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching Garage List: ") + errorOf(e));
    }
}

UserGarageListArgs GenericUserHomeController::_garageFilterArgs(int page, bool reset) const
{
    UserGarageListArgs args{.page = page, .reset = reset, .silent = true};
    if (!latitude.peek().isEmpty())
        args.latitude = latitude.peek();
    if (!longitude.peek().isEmpty())
        args.longitude = longitude.peek();
    args.query = nonEmpty(garageSearch.peek());
    args.categoryId = selectedCategoryId.peek();
    args.subCategoryId = selectedSubCategoryId.peek();
    args.serviceIds = selectedServiceIds.peek();
    return args;
}

QCoro::Task<void> GenericUserHomeController::loadMoreUserGarages(std::optional<QString> search)
{
    if (isLoadingMoreGarages.peek() || !garageHasMore.peek())
        co_return;
    UserGarageListArgs args = _garageFilterArgs(garagePage.peek() + 1, false);
    if (search && !search->trimmed().isEmpty())
        args.query = search->trimmed();
    co_await fetchUserGarageList(std::move(args));
}

void GenericUserHomeController::updateSearchGarages(const QString& text)
{
    garageSearch.set(text.trimmed());
    garageHasMore.set(true);
    garagePage.set(1);
    garageSearchDebouncer.run([guard = bx::guard(this), this] {
        if (guard)
            bx::startDetached(fetchUserGarageList(_garageFilterArgs(1, true)), QStringLiteral("garage search"));
    });
}

QCoro::Task<void> GenericUserHomeController::_refreshFirstTabData(bool silent)
{
    try {
        if (latitude.peek().isEmpty() || longitude.peek().isEmpty())
            co_await LocationHelper::restoreLocationData(this, {&isLocationLoading, &latitude, &longitude, &locationController, &placeName});
        garageHasMore.set(true);
        garagePage.set(1);
        UserGarageListArgs args{.page = 1, .reset = true, .silent = silent};
        if (!latitude.peek().isEmpty())
            args.latitude = latitude.peek();
        if (!longitude.peek().isEmpty())
            args.longitude = longitude.peek();
        co_await fetchUserGarageList(std::move(args));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error refreshing first tab data: ") + errorOf(e));
    }
}

QCoro::Task<void> GenericUserHomeController::refreshHome() { co_await _refreshFirstTabData(true); }

// ---- paged customer lists ----

GenericUserHomeController::ListSlots<JobRow> GenericUserHomeController::jobSlots()
{
    return {&jobList, &jobSearch, &jobStartDate, &jobEndDate, &jobDatePreset, &jobPage, &jobHasMore, &isLoadingMoreJobs, &isJobLoading,
            &m_jobPages, "customer_jobsheet_dashboard_list", nullptr, "Error fetching Job List: "};
}

GenericUserHomeController::ListSlots<JobRow> GenericUserHomeController::reminderSlots()
{
    return {&reminderList, &reminderSearch, &reminderStartDate, &reminderEndDate, &reminderDatePreset, &reminderPage, &reminderHasMore,
            &isLoadingMoreReminders, &isReminderLoading, &m_reminderPages, "customer_reminder_jobsheet_list", "Reminder list fetched. Count: ",
            "Error fetching Reminder List: "};
}

GenericUserHomeController::ListSlots<LeadListLeads> GenericUserHomeController::leadSlots()
{
    return {&leadList, &leadSearch, &leadStartDate, &leadEndDate, &leadDatePreset, &leadPage, &leadHasMore, &isLoadingMoreLeads,
            &isLeadLoading, &m_leadPages, "lead_list", "Lead list fetched. Count: ", "Error fetching Lead List: "};
}

template <class Item>
QCoro::Task<void> GenericUserHomeController::_fetchPage(ListSlots<Item> list, int page, bool reset, bool silent, CustomerListArgs args)
{
    const bool furtherPage = page != 1 && !reset;
    if (furtherPage)
        list.loadingMore->set(true);
    else if (!(silent && !list.list->peek().isEmpty()))
        list.loading->set(true);
    const quint64 ticket = furtherPage ? list.pages->startFurtherPage() : list.pages->startFirstPage();
    const auto alive = bx::guard(this);
    const auto finish = qScopeGuard([list, alive, ticket] {
        if (!alive || !list.pages->isCurrent(ticket))
            return; // the load that overtook this one owns the flags
        list.loading->set(false);
        list.loadingMore->set(false);
    });

    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = std::to_string(page);
    put(body, "search", args.search);
    put(body, "start_date", args.startDate);
    put(body, "end_date", args.endDate);
    const auto reply = co_await serverCall<HomeListEnvelope>(this, {.endpoint = QString::fromLatin1(list.endpoint), .body = std::move(body)});
    if (!list.pages->isCurrent(ticket))
        co_return;
    if (reply.threw()) {
        AppLogger::e(QString::fromLatin1(list.errorText) + reply.errorText());
        co_return;
    }
    if (!reply.hasRecord())
        co_return;
    if (reply->statusIs(0)) {
        // A refusal is no empty list: the rows shown stay.
        AppLogger::w(QStringLiteral("%1 returned status 0: %2").arg(QString::fromLatin1(list.endpoint), reply->messageText()));
        co_return;
    }
    try {
        QList<Item> rows = rowsOf<Item>(reply.bodyBytes());
        if (furtherPage)
            list.list->update([&rows](QList<Item>& shown) { shown.append(std::move(rows)); });
        else
            list.list->set(std::move(rows));
        if (list.fetchedLog)
            AppLogger::d(QString::fromLatin1(list.fetchedLog) + QString::number(list.list->peek().size()));
        // The page as it stood before this reply, below the count; no count, no more.
        const bx::json::AnyValue& total = reply->totalPage;
        if (total.isEmpty()) {
            list.hasMore->set(false);
        } else {
            if (!total.isNumber())
                throw bx::json::DecodeError("total_page is not a number: " + total.text().toStdString());
            list.hasMore->set(list.page->peek() < total.number());
        }
        list.page->set(page);
    } catch (const std::exception& e) {
        AppLogger::e(QString::fromLatin1(list.errorText) + errorOf(e));
    }
}

template <class Item>
CustomerListArgs GenericUserHomeController::storedArgs(const ListSlots<Item>& list, bool withDates)
{
    CustomerListArgs args{.search = nonEmpty(list.search->peek())};
    if (withDates) {
        args.startDate = home_detail::dateText(list.start->peek());
        args.endDate = home_detail::dateText(list.end->peek());
    }
    return args;
}

template <class Item>
QCoro::Task<void> GenericUserHomeController::_loadMore(ListSlots<Item> list)
{
    if (list.loadingMore->peek() || !list.hasMore->peek())
        co_return;
    co_await _fetchPage(list, list.page->peek() + 1, false, true, storedArgs(list));
}

template <class Item>
QCoro::Task<void> GenericUserHomeController::_updateSearch(ListSlots<Item> list, QString text)
{
    list.search->set(text);
    list.hasMore->set(true);
    list.page->set(1);
    co_await _fetchPage(list, 1, true, true, storedArgs(list));
}

template <class Item>
QCoro::Task<void> GenericUserHomeController::_applyRange(ListSlots<Item> list)
{
    list.hasMore->set(true);
    list.page->set(1);
    co_await _fetchPage(list, 1, true, true, storedArgs(list));
}

template <class Item>
QCoro::Task<void> GenericUserHomeController::_clearRange(ListSlots<Item> list)
{
    list.start->set(std::nullopt);
    list.end->set(std::nullopt);
    list.label->set(QString());
    list.hasMore->set(true);
    list.page->set(1);
    co_await _fetchPage(list, 1, true, true, storedArgs(list, false));
}

template <class Item>
PresetRangeCallback GenericUserHomeController::storeInto(ListSlots<Item> list)
{
    return [list](QDate start, QDate end, const QString& label) {
        list.start->set(start);
        list.end->set(end);
        list.label->set(label);
    };
}

template <class Item>
QCoro::Task<void> GenericUserHomeController::_handlePreset(ListSlots<Item> list, QString label)
{
    // Exact labels only; anything else applies the stored range again.
    DatePresetHelper::applyPreset(label, storeInto(list));
    co_await _applyRange(list);
}

template <class Item>
QCoro::Task<void> GenericUserHomeController::_pullToRefresh(ListSlots<Item> list)
{
    list.hasMore->set(true);
    list.page->set(1);
    co_await _fetchPage(list, 1, true, false, {});
}

QCoro::Task<void> GenericUserHomeController::fetchJobList(int page, bool reset, bool silent, CustomerListArgs args)
{
    co_await _fetchPage(jobSlots(), page, reset, silent, std::move(args));
}

QCoro::Task<void> GenericUserHomeController::fetchReminderList(int page, bool reset, bool silent, CustomerListArgs args)
{
    co_await _fetchPage(reminderSlots(), page, reset, silent, std::move(args));
}

QCoro::Task<void> GenericUserHomeController::fetchLeadList(int page, bool reset, bool silent, CustomerListArgs args)
{
    co_await _fetchPage(leadSlots(), page, reset, silent, std::move(args));
}

QCoro::Task<void> GenericUserHomeController::loadMoreJobs() { co_await _loadMore(jobSlots()); }
QCoro::Task<void> GenericUserHomeController::loadMoreReminders() { co_await _loadMore(reminderSlots()); }
QCoro::Task<void> GenericUserHomeController::loadMoreLeads() { co_await _loadMore(leadSlots()); }
QCoro::Task<void> GenericUserHomeController::updateSearchJobCards(QString text) { co_await _updateSearch(jobSlots(), std::move(text)); }
QCoro::Task<void> GenericUserHomeController::updateSearchReminder(QString text) { co_await _updateSearch(reminderSlots(), std::move(text)); }

QCoro::Task<void> GenericUserHomeController::updateSearchLead(QString text)
{
    if (text.isEmpty() && !leadList.peek().isEmpty()) {
        leadSearch.set(text);
        leadHasMore.set(true);
        leadPage.set(1);
        co_return;
    }
    co_await _updateSearch(leadSlots(), std::move(text));
}

QCoro::Task<void> GenericUserHomeController::applyJobDateFilter() { co_await _applyRange(jobSlots()); }
QCoro::Task<void> GenericUserHomeController::applyReminderDateFilter() { co_await _applyRange(reminderSlots()); }
QCoro::Task<void> GenericUserHomeController::applyLeadDateFilter() { co_await _applyRange(leadSlots()); }
QCoro::Task<void> GenericUserHomeController::clearJobDateFilter() { co_await _clearRange(jobSlots()); }
QCoro::Task<void> GenericUserHomeController::clearReminderDateFilter() { co_await _clearRange(reminderSlots()); }
QCoro::Task<void> GenericUserHomeController::clearLeadDateFilter() { co_await _clearRange(leadSlots()); }
void GenericUserHomeController::setJobCustomRange(QDate start, QDate end) { DatePresetHelper::setCustomRange(start, end, storeInto(jobSlots())); }
void GenericUserHomeController::setReminderCustomRange(QDate start, QDate end)
{
    DatePresetHelper::setCustomRange(start, end, storeInto(reminderSlots()));
}
void GenericUserHomeController::setLeadCustomRange(QDate start, QDate end) { DatePresetHelper::setCustomRange(start, end, storeInto(leadSlots())); }
QCoro::Task<void> GenericUserHomeController::handleJobPresetSelection(QString label) { co_await _handlePreset(jobSlots(), std::move(label)); }
QCoro::Task<void> GenericUserHomeController::handleReminderPresetSelection(QString label)
{
    co_await _handlePreset(reminderSlots(), std::move(label));
}
QCoro::Task<void> GenericUserHomeController::handleLeadPresetSelection(QString label) { co_await _handlePreset(leadSlots(), std::move(label)); }

#define BX_USER_HOME_PRESETS(Prefix, listSlots)                                                                                   \
    void GenericUserHomeController::set##Prefix##PresetToday() { DatePresetHelper::setToday(storeInto(listSlots())); }            \
    void GenericUserHomeController::set##Prefix##PresetYesterday() { DatePresetHelper::setYesterday(storeInto(listSlots())); }    \
    void GenericUserHomeController::set##Prefix##PresetLast7Days() { DatePresetHelper::setLast7Days(storeInto(listSlots())); }    \
    void GenericUserHomeController::set##Prefix##PresetLast30Days() { DatePresetHelper::setLast30Days(storeInto(listSlots())); }  \
    void GenericUserHomeController::set##Prefix##PresetThisMonth() { DatePresetHelper::setThisMonth(storeInto(listSlots())); }    \
    void GenericUserHomeController::set##Prefix##PresetLastMonth() { DatePresetHelper::setLastMonth(storeInto(listSlots())); }
BX_USER_HOME_PRESETS(Job, jobSlots)
BX_USER_HOME_PRESETS(Reminder, reminderSlots)
BX_USER_HOME_PRESETS(Lead, leadSlots)
#undef BX_USER_HOME_PRESETS

QCoro::Task<void> GenericUserHomeController::refreshJobCards()
{
    try {
        jobHasMore.set(true);
        jobPage.set(1);
        co_await _fetchPage(jobSlots(), 1, true, true, storedArgs(jobSlots()));
        AppLogger::d(QStringLiteral("Job cards refreshed: %1 items").arg(jobList.peek().size()));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error refreshing job cards: ") + errorOf(e));
        ModernToast::showError(QStringLiteral("Failed to refresh job cards"), nullptr);
    }
}

// ---- appointments, orders, vehicles ----

QCoro::Task<void> GenericUserHomeController::fetchAppointmentList(bool silent)
{
    const bool shows = !(silent && !appointmentList.peek().isEmpty());
    if (shows)
        isAppointmentLoading.set(true);
    const auto alive = bx::guard(this);
    const auto finish = qScopeGuard([this, alive] {
        if (alive)
            isAppointmentLoading.set(false);
    });
    const auto reply = co_await serverCall<HomeListEnvelope>(
        this, {.endpoint = QStringLiteral("customer_garage_book_appointment_list"), .latest = &m_appointmentLoads});
    if (reply.isSuperseded())
        co_return;
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching appointments: ") + reply.errorText());
        co_return;
    }
    if (!reply.hasRecord())
        co_return;
    if (reply->statusIs(0)) {
        AppLogger::w(QStringLiteral("customer_garage_book_appointment_list returned status 0: ") + reply->messageText());
        co_return;
    }
    try {
        appointmentList.set(bx::json::decodeReply<BookAppointmentListEntity>(reply.bodyBytes())
                                .appointmentLists.value_or(QList<BookAppointmentListAppointmentLists>()));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching appointments: ") + errorOf(e));
    }
}

QCoro::Task<void> GenericUserHomeController::fetchOrderList(bool silent)
{
    if (!(silent && !orderList.peek().isEmpty()))
        isOrderLoading.set(true);
    const auto alive = bx::guard(this);
    const auto finish = qScopeGuard([this, alive] {
        if (alive)
            isOrderLoading.set(false);
    });
    const auto reply = co_await serverCall<HomeListEnvelope>(this, {.endpoint = QStringLiteral("order_list"), .latest = &m_orderLoads});
    if (reply.isSuperseded())
        co_return;
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching orders: ") + reply.errorText());
        co_return;
    }
    if (!reply.hasRecord())
        co_return;
    if (reply->statusIs(0)) {
        AppLogger::w(QStringLiteral("order_list returned status 0: ") + reply->messageText());
        co_return;
    }
    try {
        orderList.set(bx::json::decodeReply<OrderAcceptRejectListEntity>(reply.bodyBytes()).orders.value_or(QList<OrderAcceptRejectListOrders>()));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching orders: ") + errorOf(e));
    }
}

QCoro::Task<void> GenericUserHomeController::fetchVehicleList(int page, bool reset, std::optional<QString> query, bool silent)
{
    const bool furtherPage = page != 1 && !reset;
    if (!silent) {
        if (furtherPage) {
            isLoadingMoreVehicles.set(true);
        } else {
            isVehicleLoading.set(true);
            isLoading.set(true);
        }
    }
    const quint64 ticket = furtherPage ? m_vehiclePages.startFurtherPage() : m_vehiclePages.startFirstPage();
    const auto alive = bx::guard(this);
    const auto finish = qScopeGuard([this, alive, silent] {
        if (!alive)
            return;
        if (auto* lists = bx::findOrNull<CustomListController>())
            lists->isVehicleLoaded.set(true);
        if (!silent) {
            isVehicleLoading.set(false);
            isLoading.set(false);
            isLoadingMoreVehicles.set(false);
        }
    });
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    put(body, "search", query);
    body["page"] = page;
    const auto reply = co_await serverCall<HomeListEnvelope>(this, {.endpoint = QStringLiteral("customer_vehicle_list"), .body = std::move(body)});
    if (!m_vehiclePages.isCurrent(ticket))
        co_return;
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching Vehicle list: ") + reply.errorText());
        co_return;
    }
    if (!reply.hasRecord())
        co_return;
    try {
        QList<CustomerVehicleListVehicle> rows =
            bx::json::decodeReply<CustomerVehicleListEntity>(reply.bodyBytes()).vehicle.value_or(QList<CustomerVehicleListVehicle>());
        const bool brought = !rows.isEmpty();
        if (furtherPage)
            vehicleList.update([&rows](QList<CustomerVehicleListVehicle>& list) { list.append(std::move(rows)); });
        else
            vehicleList.set(std::move(rows));
        vehicleHasMore.set(brought);
        vehiclePage.set(page);
        AppLogger::d(QStringLiteral("Vehicle list fetched. Count: %1").arg(vehicleList.peek().size()));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching Vehicle list: ") + errorOf(e));
    }
}

QCoro::Task<void> GenericUserHomeController::loadMoreVehicles()
{
    if (isLoadingMoreVehicles.peek() || !vehicleHasMore.peek())
        co_return;
    // Silent pages leave the flag alone; it marks this load so a second call waits its turn.
    isLoadingMoreVehicles.set(true);
    const auto alive = bx::guard(this);
    const auto finish = qScopeGuard([this, alive] {
        if (alive)
            isLoadingMoreVehicles.set(false);
    });
    co_await fetchVehicleList(vehiclePage.peek() + 1, false, nonEmpty(vehicleSearch.peek()), true);
}

QCoro::Task<void> GenericUserHomeController::updateSearchVehicle(QString text)
{
    vehicleSearch.set(text);
    vehicleHasMore.set(true);
    vehiclePage.set(1);
    co_await fetchVehicleList(1, true, nonEmpty(text), false);
}

// ---- tabs ----

QCoro::Task<void> GenericUserHomeController::loadTabDataIfNeeded(int index)
{
    if (loadedTabs.peek().contains(index) || loadingTabs.contains(index))
        co_return;
    loadingTabs.insert(index);
    const auto alive = bx::guard(this);
    const auto finish = qScopeGuard([this, alive, index] {
        if (alive)
            loadingTabs.remove(index);
    });
    switch (index) {
    case 1:
        co_await fetchJobList(1, true, true);
        break;
    case 2:
        co_await fetchAppointmentList(true);
        break;
    case 3:
        co_await fetchReminderList(1, true, true);
        break;
    case 4:
        co_await fetchLeadList(1, true, true);
        break;
    case 5:
        co_await fetchOrderList(true);
        break;
    default:
        break; // tab 0 is loaded by the start-up
    }
    loadedTabs.update([index](QSet<int>& tabs) { tabs.insert(index); });
}

QCoro::Task<void> GenericUserHomeController::refreshTabData(int index)
{
    switch (index) {
    case 0:
        co_await _refreshFirstTabData(false);
        break;
    case 1:
        co_await _pullToRefresh(jobSlots());
        break;
    case 2:
        co_await fetchAppointmentList(false);
        break;
    case 3:
        co_await _pullToRefresh(reminderSlots());
        break;
    case 4:
        co_await _pullToRefresh(leadSlots());
        break;
    case 5:
        co_await fetchOrderList(false);
        break;
    default:
        AppLogger::w(QStringLiteral("Unknown tab index: %1").arg(index));
        break;
    }
}

// ---- appointment status ----

QCoro::Task<bool> GenericUserHomeController::updateAppointmentStatus(QString appointmentId, QString status)
{
    // One change of an appointment at a time.
    const auto press = m_appointmentPresses[appointmentId].tryStart();
    if (!press)
        co_return false;
    isLoading.set(true);
    const auto alive = bx::guard(this);
    const auto finish = qScopeGuard([this, alive] {
        if (alive)
            isLoading.set(false);
    });
    const auto reply = co_await serverCall<StatusReply>(
        this, {.endpoint = QStringLiteral("customer_book_appointment_status_update"),
               .body = {{"appointment_id", appointmentId.toStdString()}, {"status", status.toStdString()}}});
    if (reply.ok()) {
        co_await fetchAppointmentList(true);
        ModernToast::showSuccess(QStringLiteral("Status updated successfully"), nullptr);
        co_return true;
    }
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error updating appointment status: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Something went wrong"), nullptr);
        co_return false;
    }
    ModernToast::showError(reply.hasRecord() ? reply->messageOr(kFailedToUpdateStatus) : kFailedToUpdateStatus, nullptr);
    co_return false;
}
