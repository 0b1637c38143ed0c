// The paged lists of customers, vehicles, employees and job cards with money due, and the
// silent customer search of the pickers.

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/custom_list_fetch.h"

#include "app/models/json/decode_reply.h"
#include "app/models/json/readers.h"
#include "app/utils/helper/module_config_helper.h"
#include "platform/state/clock.h"

#include <QCoroTask>
#include <QPointer>

using custom_list::text;
using Json = nlohmann::ordered_json;

namespace {

// A reply read by its record at once, or kept whole when it must be reshaped first.
template <class T, bool (*NeedsReshape)(const simdjson::dom::element&)>
struct ReshapedReply {
    std::optional<T> record;
    std::optional<Json> raw;

    static ReshapedReply fromJson(const simdjson::dom::element& json)
    {
        if (NeedsReshape(json))
            return {std::nullopt, bx::json::copyValue(json).json()};
        return {T::fromJson(json), std::nullopt};
    }
};

// Vehicles come under `vehicle` from some servers, under `data` from others.
bool listsVehiclesUnderVehicle(const simdjson::dom::element& json)
{
    return bx::json::valueAt(json, "vehicle").type() == bx::json::ElementType::ARRAY;
}

// A due-payment row's `vehicle_info` comes as an object, a list or an empty object.
bool hasVehicleInfoToNormalise(const simdjson::dom::element& json)
{
    const bx::json::Value data = bx::json::valueAt(json, "data");
    if (data.type() != bx::json::ElementType::ARRAY)
        return false;
    for (const simdjson::dom::element row : simdjson::dom::array(data.element())) {
        if (row.type() != bx::json::ElementType::OBJECT)
            continue;
        const bx::json::Value info = bx::json::valueAt(row, "vehicle_info");
        if (info.type() == bx::json::ElementType::ARRAY)
            return true;
        if (info.type() == bx::json::ElementType::OBJECT && simdjson::dom::object(info.element()).size() == 0)
            return true;
    }
    return false;
}

using VehicleReply = ReshapedReply<GarageVehicleListEntity, listsVehiclesUnderVehicle>;
using DuePaymentReply = ReshapedReply<GarageShopCustomerEmployeeReminderJobCardListEntity, hasVehicleInfoToNormalise>;

// The first object of a list stands for the vehicle; an empty list or object, or a list of
// anything else, for none.
void normaliseVehicleInfo(Json& root)
{
    if (!root.contains("data") || !root["data"].is_array())
        return;
    for (Json& row : root["data"]) {
        if (!row.is_object() || !row.contains("vehicle_info"))
            continue;
        Json& info = row["vehicle_info"];
        if (info.is_array())
            info = !info.empty() && info.front().is_object() ? Json(info.front()) : Json();
        else if (info.is_object() && info.empty())
            info = Json();
    }
}

template <class T>
T decodeReshaped(const Json& root)
{
    return bx::json::decodeReply<T>(QByteArray::fromStdString(root.dump()));
}

ServerCall call(QString endpoint, Json body) { return {.endpoint = std::move(endpoint), .body = std::move(body)}; }

} // namespace

ListQuery<CustomerListData>::Config CustomListController::customerQuery()
{
    return {.endpoint = [] { return QStringLiteral("customer_list"); },
            .body =
                [this](const ListQuery<CustomerListData>&, int page) {
                    const CustomerQuery& args = m_customerCall.args;
                    Json body = Json::object();
                    body["customer_id"] = "";
                    body["search"] = text(args.query);
                    body["page"] = page;
                    body["type"] = text(m_customerCall.type);
                    body["group_name"] = text(args.groupName);
                    body["city"] = text(args.city);
                    body["state"] = text(args.state);
                    body["country"] = text(args.country);
                    body["company_brand"] = text(args.companyBrand);
                    body["vehicle_type"] = text(args.vehicleType);
                    body["fuel_type"] = text(args.fuelType);
                    body["gear_type"] = text(args.gearType);
                    body["start_date"] = text(args.startDate);
                    body["end_date"] = text(args.endDate);
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return CustomerListEntity::fromJson(reply).data.value_or(QList<CustomerListData>()); },
            .errorText = QStringLiteral("Error fetching Customer: "),
            .hasMoreIn = [](const simdjson::dom::element& reply, int page,
                            qsizetype) { return page < CustomerListEntity::fromJson(reply).totalPage.value_or(1); },
            .onTaken =
                [this](bool further) {
                    // The newest first page is the one in flight.
                    if (further)
                        return;
                    _lastCustomer = _inFlightCustomer;
                    _lastCustomerFetchTime = bx::Clock::instance().nowMs();
                },
            .flagsFollowLatest = true,
            .afterFirstPage =
                [this] {
                    isCustomerLoaded.set(true);
                    _inFlightCustomer.reset();
                }};
}

QCoro::Task<void> CustomListController::fetchCustomers(int page, std::optional<QString> type, CustomerQuery args)
{
    const qint64 now = bx::Clock::instance().nowMs();
    const CustomerKey key{args.query,       type,         args.groupName, args.city,     args.state,     args.country,
                          args.companyBrand, args.vehicleType, args.fuelType, args.gearType, args.startDate, args.endDate};
    const bool first = page == 1 || args.reset;
    // A repeat of the page just loaded: every filter equal, within 2 whole seconds.
    if (page == 1 && args.reset && !customerList.peek().isEmpty() && _lastCustomer == key && _lastCustomerFetchTime &&
        (now - *_lastCustomerFetchTime) / 1000 < 2) {
        AppLogger::d(QStringLiteral("fetchCustomers: duplicate sequential fetch requested within 2s, skipping."));
        co_return;
    }
    // The same request already on its way; another query or filter runs beside it, and the
    // newest first page fills the list.
    if (first && isCustomerLoading.peek() && _inFlightCustomer == key)
        co_return;
    m_customerCall = {std::move(type), std::move(args)};
    if (!first) {
        co_await customers.loadPage(page);
        co_return;
    }
    _inFlightCustomer = key;
    isCustomerLoaded.set(false);
    co_await customers.reloadAt(page);
}

QCoro::Task<QList<CustomerListData>> CustomListController::fetchCustomersList(std::optional<QString> query, int page, std::optional<QString> type)
{
    if (_isCustomerSearchRunning && _customerSearchQuery == query) {
        AppLogger::d(QStringLiteral("fetchCustomersList: skipping duplicate call for query=") + query.value_or(QString()));
        co_return QList<CustomerListData>();
    }
    _isCustomerSearchRunning = true;
    _customerSearchQuery = query;
    const auto reply = co_await serverCall<CustomerListEntity>(
        this, call(QStringLiteral("customer_list"), {{"customer_id", ""}, {"search", text(query)}, {"page", page}, {"type", text(type)}}));
    _isCustomerSearchRunning = false;
    _customerSearchQuery.reset();
    if (reply.hasRecord())
        co_return reply->data.value_or(QList<CustomerListData>());
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching Customer List (silent): ") + reply.errorText());
    co_return QList<CustomerListData>();
}

ListQuery<GarageVehicleListData>::Config CustomListController::vehicleQuery()
{
    return {.endpoint = [this] { return m_vehicleEndpoint; },
            .body =
                [this](const ListQuery<GarageVehicleListData>&, int page) {
                    Json body = Json::object();
                    body["search"] = text(m_vehicleCall.query);
                    body["customer_id"] = text(m_vehicleCall.customerId);
                    body["start_date"] = text(m_vehicleCall.startDate);
                    body["end_date"] = text(m_vehicleCall.endDate);
                    body["page"] = page;
                    return body;
                },
            .rows =
                [this](const simdjson::dom::element& json) {
                    const VehicleReply reply = VehicleReply::fromJson(json);
                    GarageVehicleListEntity vehicles;
                    if (reply.record) {
                        vehicles = *reply.record;
                    } else {
                        Json root = *reply.raw;
                        root["data"] = root["vehicle"];
                        vehicles = decodeReshaped<GarageVehicleListEntity>(root);
                    }
                    if (vehicles.status)
                        vehicleListStatus.set(*vehicles.status);
                    return vehicles.data.value_or(QList<GarageVehicleListData>());
                },
            // More while a page holds vehicles.
            .hasMore = ListQuery<GarageVehicleListData>::byPageSize(1),
            .errorText = QStringLiteral("Error fetching vehicle list: "),
            .flagsFollowLatest = true,
            .afterFirstPage = [this] { isVehicleLoaded.set(true); }};
}

QCoro::Task<void> CustomListController::fetchVehicleList(VehicleQuery args)
{
    const bool first = args.page == 1 || args.reset;
    // A reset goes through while a first page loads; its reply wins.
    if (first && isVehicleLoading.peek() && !args.reset)
        co_return;
    const QString role = ReminderModuleConfigHelper::getEffectiveLoginType();
    static const QStringList businessRoles = {QStringLiteral("garage"), QStringLiteral("shop"), QStringLiteral("garage_employee"),
                                              QStringLiteral("shop_employee"), QStringLiteral("used_vehicle_dealer")};
    if (!first && (isVehicleLoadingMore.peek() || isVehicleLoading.peek()))
        co_return;
    m_vehicleEndpoint = role.isEmpty() || businessRoles.contains(role) ? QStringLiteral("garage_shop_vehicle_list")
                                                                       : QStringLiteral("customer_vehicle_list");
    const int page = args.page;
    m_vehicleCall = std::move(args);
    if (!first) {
        co_await vehicles.loadPage(page);
        co_return;
    }
    isVehicleLoaded.set(false);
    vehicleList.set({});
    co_await vehicles.reloadAt(page);
}

QCoro::Task<void> CustomListController::fetchemployee(EmployeeQuery args)
{
    const bool first = args.page == 1 || args.reset;
    // The list answers only a call for the list type it was loaded for: a job card's employees
    // are not the employee list screen's.
    if (!args.force && !args.reset && args.query.value_or(QString()).isEmpty() && !args.startDate && !args.endDate &&
        !employeeList.peek().isEmpty() && args.page == 1 && args.listType == _employeeListType) {
        AppLogger::d(QStringLiteral("fetchemployee: returning cached employeeList (count: %1)").arg(employeeList.peek().size()));
        co_return;
    }
    const EmployeeKey key{args.query.value_or(QString()), args.listType, args.startDate, args.endDate};
    // Only the same first page is shared: another search runs, and the newest fills the list.
    if (_employeeFetchFuture && first && _employeeFetchKey == key) {
        AppLogger::d(QStringLiteral("fetchemployee: duplicate fetch requested while fetch is in progress, reusing active future."));
        co_await _employeeFetchFuture.join(this);
        co_return;
    }
    // Every caller waiting on this fetch resumes however it ends.
    const auto run = _employeeFetchFuture.start();
    _employeeFetchKey = key;
    co_await _performEmployeeFetch(std::move(args));
}

QCoro::Task<void> CustomListController::fetchEmployeeList(EmployeeQuery args)
{
    co_await fetchemployee(std::move(args));
}

ListQuery<EmployeeListData>::Config CustomListController::employeeQuery()
{
    return {.endpoint = [] { return QStringLiteral("garage_shop_employee_list"); },
            .body =
                [this](const ListQuery<EmployeeListData>&, int page) {
                    Json body = Json::object();
                    body["employee_id"] = "";
                    body["search"] = text(m_employeeCall.query.value_or(QString()));
                    body["page"] = page;
                    body["list_type"] = text(m_employeeCall.listType);
                    body["start_date"] = text(m_employeeCall.startDate);
                    body["end_date"] = text(m_employeeCall.endDate);
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return EmployeeListEntity::fromJson(reply).data.value_or(QList<EmployeeListData>()); },
            // More while a page holds employees.
            .hasMore = ListQuery<EmployeeListData>::byPageSize(1),
            .errorText = QStringLiteral("Error fetching Employee: "),
            .loadedText = QStringLiteral("Employee list fetched. Count: "),
            .onTaken =
                [this](bool further) {
                    if (!further)
                        _employeeListType = m_employeeFirstPageListType;
                },
            .flagsFollowLatest = true,
            .afterFirstPage = [this] { isEmployeeLoaded.set(true); }};
}

QCoro::Task<void> CustomListController::_performEmployeeFetch(EmployeeQuery args)
{
    const int page = args.page;
    if (args.page == 1 || args.reset) {
        m_employeeFirstPageListType = args.listType;
        m_employeeCall = std::move(args);
        isEmployeeLoaded.set(false);
        co_await employees.reloadAt(page);
        co_return;
    }
    if (isEmployeeLoadingMore.peek() || isEmployeeLoading.peek())
        co_return;
    m_employeeCall = std::move(args);
    co_await employees.loadPage(page);
}

void CustomListController::updateSearchEmployee(QString query, std::optional<QString> endDate, std::optional<QString> startDate)
{
    employeeSearch.set(query);
    employeeHasMore.set(true);
    employeePage.set(1);
    bx::startDetached(fetchEmployeeList({.endDate = std::move(endDate),
                                         .page = 1,
                                         .query = query.isEmpty() ? std::nullopt : std::optional<QString>(query),
                                         .reset = true,
                                         .startDate = std::move(startDate)}),
                      QStringLiteral("employee search"));
}

QCoro::Task<void> CustomListController::loadMoreEmployees(std::optional<QString> endDate, std::optional<QString> startDate)
{
    if (isEmployeeLoadingMore.peek() || !employeeHasMore.peek())
        co_return;
    const QString search = employeeSearch.peek();
    co_await fetchEmployeeList({.endDate = std::move(endDate),
                                .page = employeePage.peek() + 1,
                                .query = search.isEmpty() ? std::nullopt : std::optional<QString>(search),
                                .reset = false,
                                .startDate = std::move(startDate)});
}

namespace {

GarageShopCustomerEmployeeReminderJobCardListEntity duePaymentsOf(const simdjson::dom::element& json)
{
    const DuePaymentReply reply = DuePaymentReply::fromJson(json);
    if (reply.record)
        return *reply.record;
    Json root = *reply.raw;
    normaliseVehicleInfo(root);
    return decodeReshaped<GarageShopCustomerEmployeeReminderJobCardListEntity>(root);
}

} // namespace

ListQuery<GarageShopCustomerEmployeeReminderJobCardListData>::Config CustomListController::duePaymentQuery()
{
    using Row = GarageShopCustomerEmployeeReminderJobCardListData;
    return {.endpoint = [] { return QStringLiteral("garage_shop_jobcard_due_payment_list"); },
            .body =
                [this](const ListQuery<Row>&, int page) {
                    Json body = Json::object();
                    body["search"] = text(m_duePaymentCall.search);
                    body["start_date"] = text(m_duePaymentCall.startDate);
                    body["end_date"] = text(m_duePaymentCall.endDate);
                    body["page"] = page;
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return duePaymentsOf(reply).data.value_or(QList<Row>()); },
            .errorText = QStringLiteral("Error fetching Due Payment List: "),
            .hasMoreIn = [](const simdjson::dom::element& reply, int page, qsizetype) { return page < duePaymentsOf(reply).totalPage.value_or(1); },
            .flagsFollowLatest = true,
            .afterFirstPage = [this] { isDuePaymentLoaded.set(true); }};
}

QCoro::Task<void> CustomListController::fetchDuePaymentList(std::optional<QString> endDate, int page, std::optional<QString> search, bool reset,
                                                            std::optional<QString> startDate)
{
    const bool first = page == 1 || reset;
    // A reset goes through while a first page loads; its reply wins.
    if (first && isDuePaymentLoading.peek() && !reset)
        co_return;
    if (!first && (isDuePaymentLoadingMore.peek() || isDuePaymentLoading.peek()))
        co_return;
    m_duePaymentCall = {std::move(endDate), std::move(search), std::move(startDate)};
    if (!first) {
        co_await duePayments.loadPage(page);
        co_return;
    }
    isDuePaymentLoaded.set(false);
    co_await duePayments.reloadAt(page);
}

QCoro::Task<void> CustomListController::loadMoreDuePaymentList(std::optional<QString> endDate, std::optional<QString> search,
                                                               std::optional<QString> startDate)
{
    if (isDuePaymentLoadingMore.peek() || !duePaymentHasMore.peek())
        co_return;
    co_await fetchDuePaymentList(std::move(endDate), duePaymentPage.peek() + 1, std::move(search), false, std::move(startDate));
}
