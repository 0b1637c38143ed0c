#pragma once
// The customer role's home: the garages and shops near the customer (tab 0), the customer's
// job cards (1), appointments (2), reminders (3), inquiries (4) and orders (5), and the
// customer's own vehicles. It keeps the customer's location, mirrored in the settings store,
// loads each tab the first time it is shown, pages, searches and narrows the lists by date,
// and changes an appointment's status. A reply of a list load that a newer load of the same
// list overtook is dropped.

#include "app/models/entity/book_appointment_list_entity.h"
#include "app/models/entity/customer_vehicle_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/models/entity/lead_list_entity.h"
#include "app/models/entity/login_type_entity.h"
#include "app/models/entity/order_accept_reject_list_entity.h"
#include "app/models/entity/sales_garage_add_list_entity.h"
#include "app/utils/date_preset_helper.h"
#include "app/utils/debounce_helper.h"
#include "app/widget/controller/paged_generation.h"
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

// The named filters of a customer list page; dates "yyyy-MM-dd".
struct CustomerListArgs {
    std::optional<QString> search{};
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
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
    // ---- job cards ----
    bx::Rx<QList<GarageShopCustomerEmployeeReminderJobCardListData>> jobList;
    bx::Rx<QString> jobSearch;
    bx::Rx<std::optional<QDate>> jobStartDate;
    bx::Rx<std::optional<QDate>> jobEndDate;
    bx::Rx<QString> jobDatePreset;
    bx::Rx<int> jobPage{1};
    bx::Rx<bool> jobHasMore{true};
    bx::Rx<bool> isLoadingMoreJobs{false};
    bx::Rx<bool> isJobLoading{false};
    // ---- reminders ----
    bx::Rx<QList<GarageShopCustomerEmployeeReminderJobCardListData>> reminderList;
    bx::Rx<QString> reminderSearch;
    bx::Rx<std::optional<QDate>> reminderStartDate;
    bx::Rx<std::optional<QDate>> reminderEndDate;
    bx::Rx<QString> reminderDatePreset;
    bx::Rx<int> reminderPage{1};
    bx::Rx<bool> reminderHasMore{true};
    bx::Rx<bool> isLoadingMoreReminders{false};
    bx::Rx<bool> isReminderLoading{false};
    // ---- inquiries ----
    bx::Rx<QList<LeadListLeads>> leadList;
    bx::Rx<QString> leadSearch;
    bx::Rx<std::optional<QDate>> leadStartDate;
    bx::Rx<std::optional<QDate>> leadEndDate;
    bx::Rx<QString> leadDatePreset;
    bx::Rx<int> leadPage{1};
    bx::Rx<bool> leadHasMore{true};
    bx::Rx<bool> isLoadingMoreLeads{false};
    bx::Rx<bool> isLeadLoading{false};
    // ---- appointments and orders ----
    bx::Rx<QList<BookAppointmentListAppointmentLists>> appointmentList;
    bx::Rx<bool> isAppointmentLoading{false};
    bx::Rx<QList<OrderAcceptRejectListOrders>> orderList;
    bx::Rx<bool> isOrderLoading{false};
    // ---- vehicles ----
    bx::Rx<QList<CustomerVehicleListVehicle>> vehicleList;
    bx::Rx<int> vehiclePage{1};
    bx::Rx<bool> vehicleHasMore{true};
    bx::Rx<bool> isLoadingMoreVehicles{false};
    bx::Rx<bool> isVehicleLoading{false};
    bx::Rx<QString> vehicleSearch;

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

    QCoro::Task<void> fetchJobList(int page, bool reset, bool silent, CustomerListArgs args = {});
    QCoro::Task<void> fetchReminderList(int page, bool reset, bool silent, CustomerListArgs args = {});
    QCoro::Task<void> fetchLeadList(int page, bool reset, bool silent, CustomerListArgs args = {});
    QCoro::Task<void> loadMoreJobs();
    QCoro::Task<void> loadMoreReminders();
    QCoro::Task<void> loadMoreLeads();
    QCoro::Task<void> updateSearchJobCards(QString text);
    QCoro::Task<void> updateSearchReminder(QString text);
    // An emptied search while inquiries are listed only stores the text.
    QCoro::Task<void> updateSearchLead(QString text);
    QCoro::Task<void> applyJobDateFilter();
    QCoro::Task<void> applyReminderDateFilter();
    QCoro::Task<void> applyLeadDateFilter();
    // Always reloads, without dates.
    QCoro::Task<void> clearJobDateFilter();
    QCoro::Task<void> clearReminderDateFilter();
    QCoro::Task<void> clearLeadDateFilter();
    void setJobCustomRange(QDate start, QDate end);
    void setReminderCustomRange(QDate start, QDate end);
    void setLeadCustomRange(QDate start, QDate end);
    QCoro::Task<void> handleJobPresetSelection(QString label);
    QCoro::Task<void> handleReminderPresetSelection(QString label);
    QCoro::Task<void> handleLeadPresetSelection(QString label);
    void setJobPresetToday();
    void setJobPresetYesterday();
    void setJobPresetLast7Days();
    void setJobPresetLast30Days();
    void setJobPresetThisMonth();
    void setJobPresetLastMonth();
    void setReminderPresetToday();
    void setReminderPresetYesterday();
    void setReminderPresetLast7Days();
    void setReminderPresetLast30Days();
    void setReminderPresetThisMonth();
    void setReminderPresetLastMonth();
    void setLeadPresetToday();
    void setLeadPresetYesterday();
    void setLeadPresetLast7Days();
    void setLeadPresetLast30Days();
    void setLeadPresetThisMonth();
    void setLeadPresetLastMonth();
    // After a job card of the customer changed or went.
    QCoro::Task<void> refreshJobCards();

    QCoro::Task<void> fetchAppointmentList(bool silent = false);
    QCoro::Task<void> fetchOrderList(bool silent = false);

    QCoro::Task<void> fetchVehicleList(int page, bool reset, std::optional<QString> query = std::nullopt, bool silent = false);
    QCoro::Task<void> loadMoreVehicles();
    QCoro::Task<void> updateSearchVehicle(QString text);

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

    // What one page load of a paged customer list works on.
    template <class Item>
    struct ListSlots {
        bx::Rx<QList<Item>>* list;
        bx::Rx<QString>* search;
        bx::Rx<std::optional<QDate>>* start;
        bx::Rx<std::optional<QDate>>* end;
        bx::Rx<QString>* label;
        bx::Rx<int>* page;
        bx::Rx<bool>* hasMore;
        bx::Rx<bool>* loadingMore;
        bx::Rx<bool>* loading;
        PagedGeneration* pages;
        const char* endpoint;
        const char* fetchedLog; // followed by the count; null: none
        const char* errorText;
    };
    ListSlots<GarageShopCustomerEmployeeReminderJobCardListData> jobSlots();
    ListSlots<GarageShopCustomerEmployeeReminderJobCardListData> reminderSlots();
    ListSlots<LeadListLeads> leadSlots();

    template <class Item>
    QCoro::Task<void> _fetchPage(ListSlots<Item> list, int page, bool reset, bool silent, CustomerListArgs args);
    template <class Item>
    QCoro::Task<void> _loadMore(ListSlots<Item> list);
    template <class Item>
    QCoro::Task<void> _updateSearch(ListSlots<Item> list, QString text);
    template <class Item>
    QCoro::Task<void> _applyRange(ListSlots<Item> list);
    template <class Item>
    QCoro::Task<void> _clearRange(ListSlots<Item> list);
    template <class Item>
    QCoro::Task<void> _handlePreset(ListSlots<Item> list, QString label);
    template <class Item>
    QCoro::Task<void> _pullToRefresh(ListSlots<Item> list);
    template <class Item>
    static PresetRangeCallback storeInto(ListSlots<Item> list);
    // The stored search and range of a list as fetch arguments.
    template <class Item>
    static CustomerListArgs storedArgs(const ListSlots<Item>& list, bool withDates = true);

    PagedGeneration m_jobPages;
    PagedGeneration m_reminderPages;
    PagedGeneration m_leadPages;
    PagedGeneration m_garagePages;
    PagedGeneration m_vehiclePages;
    bx::Latest m_appointmentLoads;
    bx::Latest m_orderLoads;
    std::map<QString, bx::BusyFlag> m_appointmentPresses;

    class Slots;
    std::unique_ptr<Slots> m_slots;
};
