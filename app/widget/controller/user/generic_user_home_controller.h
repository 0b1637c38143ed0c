#pragma once
// The customer role's home: the garages and shops near the customer (tab 0), the customer's
// job cards (1), appointments (2), reminders (3), inquiries (4) and orders (5), and the
// customer's own vehicles. It keeps the customer's location, mirrored in the settings store,
// loads each tab the first time it is shown, pages, searches and narrows the lists by date,
// and changes an appointment's status. A reply of a list load that a newer load of the same
// list overtook is dropped.

#include "app/controllers/list_query.h"
#include "app/models/entity/book_appointment_list_entity.h"
#include "app/models/entity/customer_vehicle_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/models/entity/lead_list_entity.h"
#include "app/models/entity/login_type_entity.h"
#include "app/models/entity/order_accept_reject_list_entity.h"
#include "app/models/entity/sales_garage_add_list_entity.h"
#include "app/core/debounce_helper.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/rx.h"
#include "platform/state/text_field_model.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <map>
#include <memory>
#include <optional>

// The named arguments of one garage page. Coordinates default to the controller's.
struct UserGarageListArgs {
    std::optional<QString> latitude{};
    std::optional<QString> longitude{};
    int page = 1;
    std::optional<QString> query{};
    bool reset = false;
    bool silent = false;
    std::optional<qint64> categoryId{};
    std::optional<qint64> subCategoryId{};
    QList<qint64> serviceIds{};
};

class GenericUserHomeController : public QObject {
    Q_OBJECT
public:
    // The signed-in customer's data: the session clean-up removes it.
    static constexpr bool kSessionScoped = true;
    static constexpr int kSessionEndStep = 45;
    static constexpr const char* kSessionEndSubject = "customer home";
    static constexpr int kGarageSearchDelayMs = 350;
    static constexpr qint64 kLocationTimeLimitMs = 10'000;

    explicit GenericUserHomeController(QObject* parent = nullptr);

    void onSessionEnd(bx::SessionEndReason) { bx::remove<GenericUserHomeController>({}, true); }
    ~GenericUserHomeController() override;

    // ---- plain state ----
    bool isInitialized = false;
    bool isInitializing = false;
    bool isFetchingGarages = false;
    QString lastGarageRequestKey;
    QSet<int> loadingTabs;
    DebounceHelper garageSearchDebouncer{kGarageSearchDelayMs};

    // ---- start-up ----
    bx::Rx<QSet<int>> loadedTabs;
    bx::Rx<bool> isFirstLoad{true};
    bx::Rx<std::optional<LoginTypeEntity>> loginType;
    bx::Rx<bool> isLoading{false};
    bx::Rx<std::optional<int>> requestedTab;
    // ---- location ----
    bx::Rx<QString> latitude;
    bx::Rx<QString> longitude;
    bx::Rx<QString> placeName;
    bx::Rx<bool> isLocationLoading{false};
    bx::TextFieldModel locationController;
    // ---- Near Me ----
    bx::Rx<QList<SalesGarageAddListGarage>> garageList;
    bx::Rx<int> garagePage{1};
    bx::Rx<bool> garageHasMore{true};
    bx::Rx<bool> isLoadingMoreGarages{false};
    bx::Rx<bool> isGarageLoading{false};
    bx::Rx<QString> garageSearch;
    bx::TextFieldModel garageSearchController;
    bx::Rx<std::optional<qint64>> selectedCategoryId;
    bx::Rx<std::optional<qint64>> selectedSubCategoryId;
    bx::Rx<QList<qint64>> selectedServiceIds;
    // ---- job cards (tab 1), reminders (3) and inquiries (4) ----
    // Each searches at once and reloads in place; a further page follows while the page
    // before it is below `total_page`.
    ListQuery<GarageShopCustomerEmployeeReminderJobCardListData> jobs;
    ListQuery<GarageShopCustomerEmployeeReminderJobCardListData> reminders;
    ListQuery<LeadListLeads> leads;
    // ---- appointments and orders ----
    bx::Rx<QList<BookAppointmentListAppointmentLists>> appointmentList;
    bx::Rx<bool> isAppointmentLoading{false};
    bx::Rx<QList<OrderAcceptRejectListOrders>> orderList;
    bx::Rx<bool> isOrderLoading{false};
    // ---- vehicles ----
    // The customer's own vehicles: more while a page brings rows.
    ListQuery<CustomerVehicleListVehicle> vehicles;

    // ---- operations; each completes normally, failures are logged ----
    // The registry calls it once the controller is registered.
    void onInit();
    // The registry calls it when the controller is removed.
    void onClose();

    QCoro::Task<void> fetchLoginType();
    QCoro::Task<void> getCurrentLocation();
    QCoro::Task<void> saveLocationData();

    QCoro::Task<void> fetchUserGarageList(UserGarageListArgs args = {});
    // `search`, when not empty, stands for the Near Me text (a picker paging its own search).
    QCoro::Task<void> loadMoreUserGarages(std::optional<QString> search = std::nullopt);
    void updateSearchGarages(const QString& text);
    QCoro::Task<void> refreshHome();

    // After a job card of the customer changed or went.
    QCoro::Task<void> refreshJobCards();

    QCoro::Task<void> fetchAppointmentList(bool silent = false);
    QCoro::Task<void> fetchOrderList(bool silent = false);

    // Tabs 0 to 5 as the customer home numbers them.
    QCoro::Task<void> loadTabDataIfNeeded(int index);
    QCoro::Task<void> refreshTabData(int index);

    // True only when the server took the change (HTTP 200 with `status` 1).
    QCoro::Task<bool> updateAppointmentStatus(QString appointmentId, QString status);

private:
    QCoro::Task<void> _initializeData();
    QCoro::Task<void> _fetchLoginTypeLogged();
    QCoro::Task<void> _onLoginTypeFetched(LoginTypeEntity entity);
    // The first garage page at coordinates just found.
    QCoro::Task<void> _garagesAt(QString lat, QString lng);
    QCoro::Task<void> _refreshFirstTabData(bool silent = false);
    // The location, query and filters of a next page or a search.
    UserGarageListArgs _garageFilterArgs(int page, bool reset) const;

    bx::Latest m_garagePages;
    // Raised by the first garage and vehicle pages that are not silent.
    bx::LoadingCount m_sharedLoading{isLoading};
    bx::Latest m_appointmentLoads;
    bx::Latest m_orderLoads;
    std::map<QString, bx::BusyFlag> m_appointmentPresses;

    class Slots;
    std::unique_ptr<Slots> m_slots;
};
