#pragma once
// The one home controller of the garage owner, garage employee, shop owner and shop employee
// homes (the used-vehicle dealer's menu creates it too): the business home bound to the
// garage and shop replies, with the product orders, the business's vehicles and the status
// changes the home lists offer. Other features refresh it after a change of their own.

#include "app/models/entity/book_appointment_list_entity.h"
#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/models/entity/garage_shop_dash_board_over_view_entity.h"
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/models/entity/lead_list_entity.h"
#include "app/models/entity/order_accept_reject_list_entity.h"
#include "app/models/entity/salesmen_accsess_list_entity.h"
#include "app/widget/controller/garageshopcontroller/generic_garage_emp_home_controller.h"
#include "platform/state/registry.h"

#include <map>
#include <memory>

using GarageEmpHomeBase = GenericGarageEmpHomeController<GarageShopDashBoardOverViewEntity, GarageShopCustomerEmployeeReminderJobCardListData,
                                                         GarageShopCustomerEmployeeReminderJobCardListData, BookAppointmentListAppointmentLists,
                                                         SalesmenAccsessListSalesmen, LeadListLeads>;
extern template class GenericGarageEmpHomeController<GarageShopDashBoardOverViewEntity, GarageShopCustomerEmployeeReminderJobCardListData,
                                                     GarageShopCustomerEmployeeReminderJobCardListData, BookAppointmentListAppointmentLists,
                                                     SalesmenAccsessListSalesmen, LeadListLeads>;

// Dates "yyyy-MM-dd".
struct VehicleListArgs {
    std::optional<QString> query{};
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
};

class GarageEmpHomeController : public GarageEmpHomeBase {
    Q_OBJECT
public:
    // The signed-in business's figures: kept while signed in, forgotten at session end after
    // the profile.
    static constexpr bool kSessionScoped = true;
    static constexpr bool kPermanent = true;
    static constexpr int kSessionEndStep = 40;
    void onSessionEnd(bx::SessionEndReason);

    explicit GarageEmpHomeController(QObject* parent = nullptr);
    ~GarageEmpHomeController() override;

    // The registered instance, or a new one registered now for good.
    static GarageEmpHomeController* findOrCreate();

    // The hooks handed to the base: the garage and shop endpoints and reply readers.
    static Hooks hooks();

    // The product orders: their search is the job cards' text, their statuses the "Status
    // Type" choices, else the one `status`.
    ListQuery<OrderAcceptRejectListOrders> orders;
    // "order" (tab "Orders") or "my_order" (tab "My Orders").
    bx::Rx<QString> orderType{QStringLiteral("order")};
    bx::Rx<QList<GarageVehicleListData>> vehicleList;
    bx::Rx<int> vehiclePage{1};
    bx::Rx<bool> vehicleHasMore{true};
    bx::Rx<bool> isLoadingMoreVehicles{false};
    bx::Rx<QString> vehicleSearch;

    QCoro::Task<void> loadTabDataIfNeeded(int index) override;
    QCoro::Task<void> refreshTabData(int index) override;

    QCoro::Task<void> fetchVehicleList(int page, bool reset, bool silent, VehicleListArgs args = {});
    QCoro::Task<void> loadMoreVehicles(std::optional<QString> startDate, std::optional<QString> endDate);
    void updateSearchVehicle(const QString& text);
    QCoro::Task<void> refreshVehicleData();

    // Each change refuses a second one of the same record while one runs (false, nothing sent).
    // The job-card row shows the new status at once and gets its old one back on failure.
    QCoro::Task<bool> statusUpdateJobsheet(QString jobsheetId, QString status);
    QCoro::Task<void> statusUpdateLead(QString leadId, QString status);
    QCoro::Task<void> statusUpdateReminder(QString jobsheetId, QString reminderStatus);
    QCoro::Task<bool> updateAppointmentStatus(QString appointmentId, QString status);
    QCoro::Task<bool> updateSalesmenAccessStatus(QString accessId, QString status);
    // The order's status through the shared change controller: the row shows the new status
    // only once the server took it; otherwise the old one stays with an error toast.
    QCoro::Task<bool> changeOrderStatus(QString orderId, QString status);
    QCoro::Task<void> assignEmployee(QString jobsheetId, QString employeeIds, std::optional<QList<EmployeeListData>> employees,
                                     std::optional<GarageShopCustomerEmployeeReminderJobCardListData> garageJobsheet = std::nullopt);

    void resetState() override;

private:
    // The order tab of the role for tab n: 5 on garage homes, 4 elsewhere, 3 on the shop
    // employee's four-tab home too.
    bool isOrderTab(int n) const;
    ListQuery<OrderAcceptRejectListOrders>::Config orderQuery();

    class Slots;
    std::unique_ptr<Slots> m_slots;
    bx::Latest m_vehiclePages;
    bx::BusyFlag m_moreVehicles{&isLoadingMoreVehicles};
    std::map<QString, bx::BusyFlag> m_jobStatusPresses;
    std::map<QString, bx::BusyFlag> m_leadStatusPresses;
    std::map<QString, bx::BusyFlag> m_reminderStatusPresses;
    std::map<QString, bx::BusyFlag> m_appointmentPresses;
    std::map<QString, bx::BusyFlag> m_accessPresses;
};
