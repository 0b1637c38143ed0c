#include "app/widget/controller/user/generic_user_home_controller.h"

#include "app/api/server_call.h"
#include "app/slots/feature_slots.h"
#include "app/models/json/decode_error.h"
#include "app/models/json/decode_reply.h"
#include "app/core/constants.h"
#include "app/utils/helper/location_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/helper/version_check_helper.h"
#include "app/core/logger_helper.h"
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

// One paged customer list: `page` as text, then `search`, `start_date` and `end_date` when set.
// A reply with `status` 0 keeps the rows shown. No `total_page`, no more; else more while the
// page before this one is below it, so the paging ends one load after the count.
template <class Row>
typename ListQuery<Row>::Config customerList(const char* endpoint, QString loadedText, QString errorText,
                                            typename ListQuery<Row>::RowReader rows)
{
    return {.endpoint = [endpoint] { return QString::fromLatin1(endpoint); },
            .body =
                [](const ListQuery<Row>& q, int page) {
                    nlohmann::ordered_json body = nlohmann::ordered_json::object();
                    body["page"] = std::to_string(page);
                    for (const auto& [key, value] : {std::pair{"search", q.searchOrNone()}, std::pair{"start_date", q.startDateText()},
                                                     std::pair{"end_date", q.endDateText()}}) {
                        if (value && !value->isEmpty())
                            body[key] = value->toStdString();
                    }
                    return body;
                },
            .rows = std::move(rows),
            .hasMore =
                [](const ListEnvelope& reply, int page, qsizetype) {
                    const bx::json::AnyValue& total = reply.totalPage;
                    if (total.isEmpty())
                        return false;
                    if (!total.isNumber())
                        throw bx::json::DecodeError("total_page is not a number: " + total.text().toStdString());
                    return std::max(page - 1, 1) < total.number();
                },
            .accepts = [](const ListEnvelope& reply) { return !reply.statusIs(0); },
            .refusedText = QString::fromLatin1(endpoint) + QStringLiteral(" returned status 0: "),
            .reloadsInPlace = true,
            .clearAlwaysReloads = true,
            .errorText = std::move(errorText),
            .loadedText = std::move(loadedText)};
}

// Job cards and reminders through the business home's parser, which straightens `vehicle_info`.
QList<JobRow> jobRows(const Element& reply)
{
    static const auto parse = GarageEmpHomeController::hooks().parseJobList;
    return parse(reply);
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

GenericUserHomeController::GenericUserHomeController(QObject* parent)
    : QObject(parent),
      jobs(this, customerList<JobRow>("customer_jobsheet_dashboard_list", {}, QStringLiteral("Error fetching Job List: "), &jobRows)),
      reminders(this, customerList<JobRow>("customer_reminder_jobsheet_list", QStringLiteral("Reminder list fetched. Count: "),
                                           QStringLiteral("Error fetching Reminder List: "), &jobRows)),
      leads(this, [] {
          auto config = customerList<LeadListLeads>("lead_list", QStringLiteral("Lead list fetched. Count: "), QStringLiteral("Error fetching Lead List: "),
                                                    [](const Element& reply) { return LeadListEntity::fromJson(reply).leads.value_or(QList<LeadListLeads>()); });
          config.emptiedSearchKeepsRows = true;
          return config;
      }()),
      vehicles(this, {.endpoint = [] { return QStringLiteral("customer_vehicle_list"); },
                      .body =
                          [](const ListQuery<CustomerVehicleListVehicle>& q, int page) {
                              nlohmann::ordered_json body = nlohmann::ordered_json::object();
                              put(body, "search", q.searchOrNone());
                              body["page"] = page;
                              return body;
                          },
                      .rows = [](const Element& reply) { return CustomerVehicleListEntity::fromJson(reply).vehicle.value_or(QList<CustomerVehicleListVehicle>()); },
                      .hasMore = ListQuery<CustomerVehicleListVehicle>::byPageSize(1),
                      // The lookup lists count the customer's vehicles as loaded, also after an error.
                      .afterLoad =
                          [] {
                              if (auto* lists = bx::findOrNull<CustomListController>())
                                  lists->isVehicleLoaded.set(true);
                          },
                      .sharedLoading = &m_sharedLoading,
                      .errorText = QStringLiteral("Error fetching Vehicle list: "),
                      .loadedText = QStringLiteral("Vehicle list fetched. Count: ")}),
      m_slots(std::make_unique<Slots>(this))
{
}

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
    const quint64 ticket = furtherPage ? m_garagePages.current() : m_garagePages.next();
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

QCoro::Task<void> GenericUserHomeController::refreshJobCards()
{
    try {
        co_await jobs.reloadSilently();
        AppLogger::d(QStringLiteral("Job cards refreshed: %1 items").arg(jobs.rows.peek().size()));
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
        co_await jobs.reloadSilently();
        break;
    case 2:
        co_await fetchAppointmentList(true);
        break;
    case 3:
        co_await reminders.reloadSilently();
        break;
    case 4:
        co_await leads.reloadSilently();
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
    // A pull-to-refresh forgets the search and range, which it does not send.
    case 1:
        co_await jobs.resetFilters();
        break;
    case 2:
        co_await fetchAppointmentList(false);
        break;
    case 3:
        co_await reminders.resetFilters();
        break;
    case 4:
        co_await leads.resetFilters();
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
