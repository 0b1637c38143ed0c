#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"

#include "app/slots/feature_slots.h"
#include "app/models/entity/job_sheet_remider_status_entity.h"
#include "app/widget/controller/custom_add_update_controller.h"
#include "app/widget/controller/garageshopcontroller/generic_garage_emp_home_controller_impl.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QSet>
#include <simdjson.h>

#include <cmath>

template class GenericGarageEmpHomeController<GarageShopDashBoardOverViewEntity, GarageShopCustomerEmployeeReminderJobCardListData,
                                              GarageShopCustomerEmployeeReminderJobCardListData, BookAppointmentListAppointmentLists,
                                              SalesmenAccsessListSalesmen, LeadListLeads>;

namespace {

using JobRow = GarageShopCustomerEmployeeReminderJobCardListData;
using VehicleInfo = GarageShopCustomerEmployeeReminderJobCardListDataVehicleInfo;
using Element = simdjson::dom::element;

const QString kFailedToUpdateStatus = QStringLiteral("Failed to update status");
const QString kSomethingWrong = QStringLiteral("Something went wrong. Please try again.");

// The job-card rows with `vehicle_info` as the cards read it: a list holding an object gives
// that object; any other list and an empty object give none.
QList<JobRow> parseJobRows(const Element& reply)
{
    GarageShopCustomerEmployeeReminderJobCardListEntity entity = GarageShopCustomerEmployeeReminderJobCardListEntity::fromJson(reply);
    QList<JobRow> rows = entity.data.value_or(QList<JobRow>());
    simdjson::dom::array data;
    if (reply["data"].get_array().get(data) != simdjson::SUCCESS)
        return rows;
    qsizetype index = 0;
    for (const Element row : data) {
        if (index >= rows.size())
            break;
        JobRow& out = rows[index++];
        Element info;
        if (!row.is_object() || row["vehicle_info"].get(info) != simdjson::SUCCESS || info.is_null())
            continue;
        if (info.is_array()) {
            Element first;
            const bool firstIsObject = info.get_array().value_unsafe().at(0).get(first) == simdjson::SUCCESS && first.is_object();
            out.vehicleInfo = firstIsObject ? std::optional<VehicleInfo>(VehicleInfo::fromJson(first)) : std::nullopt;
        } else if (info.is_object() && info.get_object().value_unsafe().size() == 0) {
            out.vehicleInfo = std::nullopt;
        }
    }
    return rows;
}

template <class List, class Row>
QList<Row> rowsOr(const std::optional<List>& rows)
{
    return rows.value_or(QList<Row>());
}

std::optional<qint64> idOf(const QString& text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

template <class Row>
qsizetype indexOfId(const QList<Row>& rows, std::optional<qint64> id)
{
    if (!id)
        return -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].id == id)
            return i;
    }
    return -1;
}

// The assigned employees' ids of 1 or more, joined by ","; none when no such id remains.
std::optional<QString> assignedIds(const JobRow& row)
{
    QStringList ids;
    for (const auto& employee : row.assigneemployee.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataAssigneemployee>())) {
        if (employee.employeeId && *employee.employeeId >= 1)
            ids << QString::number(*employee.employeeId);
    }
    if (ids.isEmpty())
        return std::nullopt;
    return ids.join(QLatin1Char(','));
}

std::optional<bx::BusyFlag::Hold> pressFor(std::map<QString, bx::BusyFlag>& presses, const QString& id)
{
    return presses[id].tryStart();
}

} // namespace

// The slots other features reach the home through, while it is registered.
class GarageEmpHomeController::Slots final : public BusinessHomeAccess, public ProfilePromptAccess<PromptHome::Business> {
public:
    explicit Slots(GarageEmpHomeController* home) : m_home(home) {}

    BranchRx& selectedBranch() override { return m_home->selectedBranch; }
    BranchRx& activeBranch() override { return m_home->currentBranch; }
    QPointer<BranchProfileController>& branchProfileController() override { return m_branches; }
    void resetState() override { m_home->resetState(); }
    QCoro::Task<bool> updateAppointmentStatus(QString appointmentId, QString status) override
    {
        return m_home->updateAppointmentStatus(std::move(appointmentId), std::move(status));
    }
    void removeFromRegistry() override { bx::remove<GarageEmpHomeController>({}, true); }
    void clearProfilePromptShown() override { m_home->isProfileDialogShown.set(false); }
    bx::Rx<bool>* profilePromptSuppressed() override { return &m_home->suppressProfileDialog; }
    bx::Rx<bool>* profilePromptShown() override { return &m_home->isProfileDialogShown; }
    QCoro::Task<void> fetchStep() override { return m_home->fetchStep(); }

private:
    GarageEmpHomeController* m_home;
    QPointer<BranchProfileController> m_branches;
    FeatureSlot<BusinessHomeAccess>::Registration m_homeSlot{this};
    FeatureSlot<ProfilePromptAccess<PromptHome::Business>>::Registration m_promptSlot{this};
};

GarageEmpHomeController::GarageEmpHomeController(QObject* parent)
    : GarageEmpHomeBase(hooks(), parent), orders(this, orderQuery()), m_slots(std::make_unique<Slots>(this))
{
}

GarageEmpHomeController::~GarageEmpHomeController() = default;

GarageEmpHomeController* GarageEmpHomeController::findOrCreate() { return bx::screenController<GarageEmpHomeController>(); }

void GarageEmpHomeController::onSessionEnd(bx::SessionEndReason)
{
    resetState();
    bx::remove<GarageEmpHomeController>({}, true);
}

GarageEmpHomeController::Hooks GarageEmpHomeController::hooks()
{
    Hooks h;
    h.jobListEndpoint = [] { return QStringLiteral("garage_shop_jobcard_list"); };
    h.reminderListEndpoint = [] { return QStringLiteral("garage_shop_jobcard_reminder_list"); };
    h.appointmentListEndpoint = [] { return QStringLiteral("garage_shop_book_appointment_list"); };
    h.salesmenListEndpoint = [] { return QStringLiteral("salesmen_access_list"); };
    h.leadListEndpoint = [] { return QStringLiteral("lead_list"); };
    h.overviewEndpoint = [] { return QStringLiteral("garage_shop_dashboard_overview"); };
    h.loginTypeEndpoint = [] { return QString::fromLatin1(LoginTypeHelper::kLoginTypeEndpoint); };
    h.stepEndpoint = [] { return QString::fromLatin1(LoginTypeHelper::kStepEndpoint); };
    h.parseOverview = [](const Element& reply) { return GarageShopDashBoardOverViewEntity::fromJson(reply); };
    h.parseJobList = parseJobRows;
    h.parseReminderList = parseJobRows;
    h.parseAppointmentList = [](const Element& reply) {
        return rowsOr<QList<BookAppointmentListAppointmentLists>, BookAppointmentListAppointmentLists>(
            BookAppointmentListEntity::fromJson(reply).appointmentLists);
    };
    h.parseSalesmenList = [](const Element& reply) {
        return rowsOr<QList<SalesmenAccsessListSalesmen>, SalesmenAccsessListSalesmen>(SalesmenAccsessListEntity::fromJson(reply).salesmen);
    };
    h.parseLeadList = [](const Element& reply) { return rowsOr<QList<LeadListLeads>, LeadListLeads>(LeadListEntity::fromJson(reply).leads); };
    return h;
}

// ---- tabs ----

bool GarageEmpHomeController::isOrderTab(int n) const
{
    if (isGarageUser())
        return n == 5;
    // The shop employee's home has four tabs, its orders the last.
    return n == 4 || (n == 3 && isShopEmployeeUser());
}

QCoro::Task<void> GarageEmpHomeController::loadTabDataIfNeeded(int index)
{
    // Never booked as loaded: an empty order list is asked for again on the next visit.
    if (isOrderTab(index < 100 ? index : index - 100)) {
        if (orders.rows.peek().isEmpty())
            co_await orders.reloadSilently();
        co_return;
    }
    co_await GarageEmpHomeBase::loadTabDataIfNeeded(index);
}

QCoro::Task<void> GarageEmpHomeController::refreshTabData(int index)
{
    if (isOrderTab(index < 100 ? index : index - 100)) {
        co_await orders.reloadSilently();
        co_return;
    }
    co_await GarageEmpHomeBase::refreshTabData(index);
}

// ---- orders ----

ListQuery<OrderAcceptRejectListOrders>::Config GarageEmpHomeController::orderQuery()
{
    using Orders = ListQuery<OrderAcceptRejectListOrders>;
    return {.endpoint = [] { return QStringLiteral("order_list"); },
            .body =
                [this](const Orders& q, int page) {
                    nlohmann::ordered_json body = nlohmann::ordered_json::object();
                    body["page"] = page;
                    home_detail::put(body, "search", jobs.searchOrNone());
                    home_detail::put(body, "status", q.statusText());
                    body["order_type"] = orderType.peek().toStdString();
                    return body;
                },
            .rows = [](const Element& reply) { return OrderAcceptRejectListEntity::fromJson(reply).orders.value_or(QList<OrderAcceptRejectListOrders>()); },
            // More while the page is below `total_pages` (1 when absent).
            .hasMore =
                [](const ListEnvelope& reply, int page, qsizetype) {
                    const bx::json::AnyValue& total = reply.totalPages;
                    double count = 1;
                    if (!total.isEmpty()) {
                        if (!total.isNumber() || std::trunc(total.number()) != total.number())
                            throw bx::json::DecodeError("total_pages is not a whole number: " + total.text().toStdString());
                        count = total.number();
                    }
                    return page < count;
                },
            // A refusal is no empty list: the orders shown stay.
            .accepts = [](const ListEnvelope& reply) { return !reply.statusIs(0); },
            .refusedText = QStringLiteral("fetchOrderList returned status 0: "),
            .sharedLoading = &_loads,
            .errorText = QStringLiteral("Error fetching orders: ")};
}

// ---- vehicles ----

QCoro::Task<void> GarageEmpHomeController::fetchVehicleList(int page, bool reset, bool silent, VehicleListArgs args)
{
    const bool furtherPage = page != 1 && !reset;
    const std::optional<bx::BusyFlag::Hold> more = furtherPage ? m_moreVehicles.tryStart() : std::nullopt;
    std::optional<bx::LoadingCount::Hold> loading;
    if (!furtherPage && !silent)
        loading.emplace(_loads.start());
    const quint64 ticket = furtherPage ? m_vehiclePages.current() : m_vehiclePages.next();
    try {
        auto* lists = bx::find<CustomListController>();
        const auto listsAlive = bx::guard(lists);
        co_await bx::ownedBy(this, lists->fetchVehicleList(
                                       {.endDate = args.endDate, .page = page, .query = args.query, .reset = reset, .startDate = args.startDate}));
        if (!m_vehiclePages.isCurrent(ticket) || !listsAlive)
            co_return;
        const QList<GarageVehicleListData> fetched = lists->vehicleList.peek();
        if (!furtherPage) {
            vehicleList.set(fetched);
        } else {
            vehicleList.update([&fetched](QList<GarageVehicleListData>& list) {
                QSet<qint64> shown;
                for (const GarageVehicleListData& v : list) {
                    if (v.id)
                        shown.insert(*v.id);
                }
                for (const GarageVehicleListData& v : fetched) {
                    if (v.id && !shown.contains(*v.id)) {
                        shown.insert(*v.id);
                        list.append(v);
                    }
                }
            });
        }
        vehicleHasMore.set(lists->vehicleHasMore.peek());
        vehiclePage.set(lists->vehiclePage.peek());
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching Vehicle list: ") + home_detail::errorOf(e));
    }
}

QCoro::Task<void> GarageEmpHomeController::loadMoreVehicles(std::optional<QString> startDate, std::optional<QString> endDate)
{
    if (isLoadingMoreVehicles.peek() || !vehicleHasMore.peek())
        co_return;
    co_await fetchVehicleList(vehiclePage.peek() + 1, false, true,
                              {.query = home_detail::nonEmpty(vehicleSearch.peek()), .startDate = std::move(startDate), .endDate = std::move(endDate)});
}

void GarageEmpHomeController::updateSearchVehicle(const QString& text)
{
    vehicleSearch.set(text);
    if (text.isEmpty() && !vehicleList.peek().isEmpty())
        return;
    vehicleHasMore.set(true);
    vehiclePage.set(1);
    bx::startDetached(fetchVehicleList(1, true, true, {.query = home_detail::nonEmpty(text)}), QStringLiteral("vehicle search"));
}

QCoro::Task<void> GarageEmpHomeController::refreshVehicleData()
{
    co_await fetchVehicleList(1, true, true);
    co_await fetchDashboardOverview(true);
}

// ---- status changes ----

QCoro::Task<bool> GarageEmpHomeController::statusUpdateJobsheet(QString jobsheetId, QString status)
{
    const auto press = pressFor(m_jobStatusPresses, jobsheetId);
    if (!press)
        co_return false;
    const std::optional<qint64> id = idOf(jobsheetId);
    const qsizetype index = indexOfId(jobs.rows.peek(), id);
    std::optional<QString> employees;
    if (index >= 0)
        employees = assignedIds(jobs.rows.peek()[index]);
    nlohmann::ordered_json body = {{"jobsheet_id", jobsheetId.toStdString()}, {"status", status.toStdString()}};
    home_detail::put(body, "employee_id", employees);
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("garage_shop_jobcard_status_update"), .body = std::move(body)});

    const qsizetype now = indexOfId(jobs.rows.peek(), id);
    if (reply.ok()) {
        if (now >= 0)
            jobs.rows.update([now, &status](QList<JobRow>& rows) { rows[now].status = status; });
        ModernToast::showSuccess(reply->messageOr(QStringLiteral("Status updated successfully")), nullptr);
        co_await refreshJobsheetData();
        co_return true;
    }
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error updating jobsheet status: ") + reply.errorText());
    // The row keeps what the server still holds: it never showed the refused status.
    ModernToast::showError(reply.hasRecord() ? reply->messageOr(kFailedToUpdateStatus) : kFailedToUpdateStatus, nullptr);
    co_return false;
}

QCoro::Task<void> GarageEmpHomeController::statusUpdateLead(QString leadId, QString status)
{
    const auto press = pressFor(m_leadStatusPresses, leadId);
    if (!press)
        co_return;
    const auto reply = co_await serverCall<StatusReply>(
        this, {.endpoint = QStringLiteral("lead_status_update"), .body = {{"lead_id", leadId.toStdString()}, {"status", status.toStdString()}}});
    if (reply.ok()) {
        const qsizetype index = indexOfId(leads.rows.peek(), idOf(leadId));
        if (index >= 0)
            leads.rows.update([index, &status](QList<LeadListLeads>& rows) { rows[index].status = status; });
        co_return;
    }
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error updating Lead Status: ") + reply.errorText());
    ModernToast::showError(reply.hasRecord() ? reply->messageOr(kFailedToUpdateStatus) : kFailedToUpdateStatus, nullptr);
}

QCoro::Task<void> GarageEmpHomeController::statusUpdateReminder(QString jobsheetId, QString reminderStatus)
{
    const auto press = pressFor(m_reminderStatusPresses, jobsheetId);
    if (!press)
        co_return;
    const auto reply = co_await serverCall<JobSheetRemiderStatusEntity>(
        this, {.endpoint = QStringLiteral("garage_shop_jobcard_reminder_status_update"),
               .body = {{"jobsheet_id", jobsheetId.toStdString()}, {"reminder_status", reminderStatus.toStdString()}}});
    if (reply.ok()) {
        co_await reminders.reloadSilently();
        co_return;
    }
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error updating reminder status: ") + reply.errorText());
    const QString message = reply.hasRecord() && reply->message && !reply->message->isEmpty() ? *reply->message : kFailedToUpdateStatus;
    ModernToast::showError(message, nullptr);
}

QCoro::Task<bool> GarageEmpHomeController::updateAppointmentStatus(QString appointmentId, QString status)
{
    const auto press = pressFor(m_appointmentPresses, appointmentId);
    if (!press)
        co_return false;
    const auto reply = co_await serverCall<StatusReply>(
        this, {.endpoint = QStringLiteral("garage_shop_book_appointment_status_update"),
               .body = {{"appointment_id", appointmentId.toStdString()}, {"status", status.toStdString()}}});
    if (reply.ok()) {
        // The list is reloaded first, so the toast comes with the row already changed.
        co_await appointments.reload();
        ModernToast::showSuccess(QStringLiteral("Status updated successfully"), nullptr);
        co_return true;
    }
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error updating appointment status: ") + reply.errorText());
        ModernToast::showError(kSomethingWrong, nullptr);
        co_return false;
    }
    // An HTTP error or a refusal alike: the row keeps its status.
    ModernToast::showError(reply.hasRecord() ? reply->messageOr(kFailedToUpdateStatus) : kFailedToUpdateStatus, nullptr);
    co_return false;
}

QCoro::Task<bool> GarageEmpHomeController::updateSalesmenAccessStatus(QString accessId, QString status)
{
    const auto press = pressFor(m_accessPresses, accessId);
    if (!press)
        co_return false;
    const auto reply = co_await serverCall<StatusReply>(
        this, {.endpoint = QStringLiteral("garage_request_accepted_rejected"),
               .body = {{"access_id", accessId.toStdString()}, {"status", status.toStdString()}, {"salesman_id", accessId.toStdString()}}});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error updating salesmen access status: ") + reply.errorText());
        ModernToast::showError(kFailedToUpdateStatus, nullptr);
        co_return false;
    }
    if (reply.isHttpError())
        co_return false;
    if (!reply.ok()) {
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to update access status")), nullptr);
        co_return false;
    }
    const QString word = status.trimmed().toLower();
    const bool accepted = word == QLatin1String("accept") || word == QLatin1String("accepted");
    ModernToast::showSuccess(accepted ? QStringLiteral("Salesmen access accepted successfully") : QStringLiteral("Salesmen access rejected successfully"),
                             nullptr);
    co_await salesmen.reload();
    co_return true;
}

QCoro::Task<bool> GarageEmpHomeController::changeOrderStatus(QString orderId, QString status)
{
    CustomAddUpdateController* changes = bx::screenController<CustomAddUpdateController>();
    const bool done = co_await bx::ownedBy(this, changes->updateOrderStatus(orderId, status));
    if (!done) {
        ModernToast::showError(kFailedToUpdateStatus, nullptr);
        co_return false;
    }
    const qsizetype index = indexOfId(orders.rows.peek(), idOf(orderId));
    if (index >= 0)
        orders.rows.update([index, &status](QList<OrderAcceptRejectListOrders>& rows) { rows[index].status = status; });
    ModernToast::showSuccess(QStringLiteral("Status updated successfully"), nullptr);
    co_return true;
}

QCoro::Task<void> GarageEmpHomeController::assignEmployee(QString jobsheetId, QString employeeIds, std::optional<QList<EmployeeListData>> employees,
                                                          std::optional<GarageShopCustomerEmployeeReminderJobCardListData> garageJobsheet)
{
    try {
        CustomAddUpdateController* changes = bx::screenController<CustomAddUpdateController>();
        // The change controller reads the card under the shop's name on shop routes: the
        // one record goes under both, so a shop home's assignment keeps its commission lines.
        co_await bx::ownedBy(this, changes->assignEmployee(std::move(jobsheetId), std::move(employeeIds), std::move(employees),
                                                           {.garageJobsheet = garageJobsheet, .shopJobsheet = garageJobsheet}));
        co_await refreshJobsheetData();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error assigning employee: ") + home_detail::errorOf(e));
    }
}

// ---- reset ----

void GarageEmpHomeController::resetState()
{
    GarageEmpHomeBase::resetState();
    vehicleList.set({});
    orders.reset();
    m_vehiclePages.next();
}
