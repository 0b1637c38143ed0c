#pragma once
// The shared lookup lists of a signed-in session: the master lists that forms pick from, the
// business's settings, the catalogue with the cart and wish list, and the paged lists of
// customers, vehicles, employees and due payments. One instance serves a session: screens
// find the registered instance or register one (seven creators register it permanently);
// the session clean-up empties it and removes it. It loads nothing on its own.
//
// Every fetch is one of four kinds: plain (every call sends), flagged (its loading flag is up
// while any call runs), guarded (a call while one runs returns at once) or paged (a first-page
// flag and a further-page flag). None throws: failures are logged with the list's prefix and
// leave the list as it was. Each paged list is a ListQuery over its named fields: a reply for
// an older first page, search or reset is dropped.

#include "app/slots/feature_slots.h"
#include "app/controllers/list_query.h"
#include "app/models/entity/account_master_entity.h"
#include "app/models/entity/category_entity.h"
#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/dashboard_shop_product_list_entity.h"
#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/models/entity/master_list_entities.h"
#include "app/models/entity/product_brand_suggestion_entity.h"
#include "app/models/entity/profile_setting_list_entity.h"
#include "app/models/entity/sub_category_entity.h"
#include "app/models/entity/sub_category_service_list_entity.h"
#include "app/models/entity/telecaller_status_entity.h"
#include "app/models/entity/vehicle_master_entity.h"
#include "platform/state/async.h"
#include "platform/state/shared_run.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

struct AccountService;

// The business's settings and import switches: one copy for the process, outliving any
// instance. The session clean-up resets them (the next business must not see these).
struct LookupProfileSettings {
    bx::Rx<std::optional<ProfileSettingListProfileSetting>> profileSetting;
    bx::Rx<bool> isCustomerImport{false};
    bx::Rx<bool> isVehicleImport{false};
    bx::Rx<bool> isComplaintImport{false};
    bx::Rx<bool> isServiceImport{false};
    bx::Rx<bool> isProductImport{false};

    void reset();
};

using ProductItem = std::shared_ptr<DashboardShopProductListItems>;
using ProductItems = QList<ProductItem>;

// Named arguments of the list fetches.
struct CustomListProductQuery {
    std::optional<QString> search{};
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
};

struct CustomListDashboardQuery {
    std::optional<QString> coreServiceId{};
    std::optional<QString> endDate{};
    std::optional<QString> ownerTag{};
    int page = 1;
    std::optional<QString> productId{};
    std::optional<QString> search{};
    std::optional<QString> serviceId{};
    std::optional<QString> startDate{};
};

struct CustomListShopListQuery {
    std::optional<QString> endDate{};
    int page = 1;
    bool reset = false;
    std::optional<QString> search{};
    std::optional<QString> startDate{};
};

struct CustomListCustomerQuery {
    std::optional<QString> city{};
    std::optional<QString> companyBrand{};
    std::optional<QString> country{};
    std::optional<QString> endDate{};
    std::optional<QString> fuelType{};
    std::optional<QString> gearType{};
    std::optional<QString> groupName{};
    std::optional<QString> query{};
    bool reset = false;
    std::optional<QString> startDate{};
    std::optional<QString> state{};
    std::optional<QString> vehicleType{};
};

struct CustomListVehicleQuery {
    std::optional<QString> customerId{};
    std::optional<QString> endDate{};
    int page = 1;
    std::optional<QString> query{};
    bool reset = false;
    std::optional<QString> startDate{};
};

struct CustomListEmployeeQuery {
    std::optional<QString> endDate{};
    bool force = false;
    std::optional<QString> listType{};
    int page = 1;
    std::optional<QString> query{};
    bool reset = false;
    std::optional<QString> startDate{};
};

class CustomListController : public QObject, public LookupListsAccess {
    Q_OBJECT
public:
    // One instance for the whole signed-in session, whichever page asks first.
    static constexpr bool kSessionScoped = true;
    static constexpr bool kPermanent = true;

    explicit CustomListController(QObject* parent = nullptr);
    ~CustomListController() override;

    // As bx::screenController<CustomListController>(); the class decides its permanence, the
    // argument is not read.
    static CustomListController* findOrCreate(bool permanent = false);

    // ---- class-level state ----
    static LookupProfileSettings& settings();
    // Twelve fixed day reminders, 30 to 330 days and 365; a new list on every read.
    static QList<RemindermonthListReminderMonth> staticReminderDaysList();

    // ---- master and lookup lists ----
    bx::Rx<QList<MeasurementUnitData>> measurementUnitList;
    bx::Rx<bool> isMeasurementUnitLoading{false};
    bx::Rx<bool> isMeasurementUnitLoaded{false};
    bx::Rx<QList<CommonDropdownEntity>> deliveryTypeList;
    bx::Rx<QList<CommonDropdownEntity>> serviceTypeList;
    bx::Rx<QList<CommonDropdownEntity>> fabricTypeList;
    bx::Rx<QList<ColorListEntity>> colorList;
    bx::Rx<QList<GarmentListEntity>> garmentList;
    bx::Rx<bool> isGarmentLoading{false};
    bx::Rx<QList<WorkTypeListData>> workTypeList;
    bx::Rx<bool> isWorkTypeLoading{false};
    bx::Rx<QList<TelecallerStatusTelecallerCallStatus>> telecallerStatusList;
    bx::Rx<bool> isTelecallerStatusLoading{false};
    bx::Rx<QList<FetchVehicleCompanyCompany>> vehicleCompanyList;
    bx::Rx<bool> isVehicleCompanyLoading{false};
    bx::Rx<QList<VehicleVariantVVariant>> vehicleVariantList;
    bx::Rx<bool> isVehicleVariantLoading{false};
    bx::Rx<QList<FetchVehicleNameVName>> vehicleNameList;
    bx::Rx<bool> isVehicleNameLoading{false};
    bx::Rx<QList<ShopProductTypeListProductType>> productTypeList;
    bx::Rx<bool> isProductTypeLoading{false};
    bx::Rx<QList<ShopProductCategoryListProductType>> productCategoryList;
    bx::Rx<bool> isProductCategoryLoading{false};
    bx::Rx<QList<GstTaxData>> gstTaxList;
    bx::Rx<bool> isGstTaxLoading{false};
    bx::Rx<QList<HsnCodeData>> hsnCodeList;
    bx::Rx<bool> isHsnCodeLoading{false};
    bx::Rx<QList<CategoryData>> customerGradeList;
    bx::Rx<bool> isCustomerGradeLoading{false};
    bx::Rx<QList<AccountMasterData>> groupNameList;
    bx::Rx<bool> isGroupNameLoading{false};
    bx::Rx<QList<CategoryData>> businessCategoryList;
    bx::Rx<bool> isBusinessCategoryLoading{false};
    bx::Rx<QList<SubCategoryData>> businessSubCategoryList;
    bx::Rx<bool> isBusinessSubCategoryLoading{false};
    bx::Rx<QList<SubCategoryServiceListData>> businessServiceList;
    bx::Rx<bool> isBusinessServiceLoading{false};
    bx::Rx<QList<CategoryData>> filterCategoryList;
    bx::Rx<bool> isFilterCategoryLoading{false};
    bx::Rx<QList<SubCategoryData>> filterSubCategoryList;
    bx::Rx<bool> isFilterSubCategoryLoading{false};
    bx::Rx<QList<SubCategoryServiceListData>> filterServiceList;
    bx::Rx<bool> isFilterServiceLoading{false};
    bx::Rx<QList<ProductBrand>> productBrandList;

    // Lists behind a form field, each with its selection and marks: the forms set them when
    // the user picks an entry; this controller only holds them.
    bx::Rx<QList<VehicleCategoryVehicleCategory>> vehicleCategoryList;
    bx::Rx<bool> isVehicleCategoryLoading{false};
    bx::Rx<std::optional<VehicleCategoryVehicleCategory>> selectedVehicleCategory;
    bx::Rx<bool> vehicleCategoryError{false};
    bx::Rx<bool> vehicleCategoryValid{false};
    bx::Rx<QList<VehicleTypeVehicleType>> vehicleTypeList;
    bx::Rx<bool> isVehicleTypeLoading{false};
    bx::Rx<std::optional<VehicleTypeVehicleType>> selectedVehicleType;
    bx::Rx<bool> vehicleTypeError{false};
    bx::Rx<bool> vehicleTypeValid{false};
    bx::Rx<QList<FuelTypeFuelType>> fuelTypeList;
    bx::Rx<bool> isFuelTypeLoading{false};
    bx::Rx<std::optional<FuelTypeFuelType>> selectedFuelType;
    bx::Rx<bool> fuelTypeError{false};
    bx::Rx<bool> fuelTypeValid{false};
    bx::Rx<QList<GearTypeGearType>> gearTypeList;
    bx::Rx<bool> isGearTypeLoading{false};
    bx::Rx<std::optional<GearTypeGearType>> selectedGearType;
    bx::Rx<bool> gearTypeError{false};
    bx::Rx<bool> gearTypeValid{false};
    bx::Rx<QList<VehicleColorVehicleColor>> vehicleColorList;
    bx::Rx<std::optional<VehicleColorVehicleColor>> selectedVehicleColor;
    bx::Rx<bool> vehicleColorError{false};
    bx::Rx<bool> vehicleColorValid{false};
    bx::Rx<QList<NumberPlateColorListNumberPlateColor>> numberPlateColorList;
    bx::Rx<std::optional<NumberPlateColorListNumberPlateColor>> selectedNumberPlateColor;
    bx::Rx<bool> numberPlateColorError{false};
    bx::Rx<bool> numberPlateColorValid{false};
    bx::Rx<QList<JobCardTypeData>> jobCardTypeList;
    bx::Rx<std::optional<JobCardTypeData>> selectedJobCardType;
    bx::Rx<bool> jobCardTypeError{false};
    bx::Rx<bool> jobCardTypeValid{false};
    bx::Rx<QList<RemindermonthListReminderMonth>> reminderMonthList;
    bx::Rx<bool> isReminderMonthLoading{false};
    bx::Rx<std::optional<RemindermonthListReminderMonth>> selectedReminderMonth;
    bx::Rx<bool> reminderMonthError{false};
    bx::Rx<bool> reminderMonthValid{false};
    bx::Rx<QList<ReminderKmListReminderKm>> reminderKmList;
    bx::Rx<bool> isReminderKmLoading{false};
    bx::Rx<std::optional<ReminderKmListReminderKm>> selectedReminderKm;
    bx::Rx<bool> reminderKmError{false};
    bx::Rx<bool> reminderKmValid{false};

    // ---- paged lists ----
    bx::Rx<QList<CustomerListData>> customerList;
    bx::Rx<bool> isCustomerLoading{false};
    bx::Rx<bool> isCustomerLoadingMore{false};
    bx::Rx<int> customerPage{1};
    bx::Rx<bool> customerHasMore{true};
    bx::Rx<bool> isCustomerLoaded{false};
    bx::Rx<QString> customerSearch;
    bx::Rx<QString> customerGroupFilter;
    bx::Rx<QString> customerCityFilter;
    bx::Rx<QString> customerStateFilter;
    bx::Rx<QString> customerCountryFilter;

    bx::Rx<QList<GarageVehicleListData>> vehicleList;
    bx::Rx<bool> isVehicleLoading{false};
    bx::Rx<bool> isVehicleLoadingMore{false};
    bx::Rx<int> vehiclePage{1};
    bx::Rx<bool> vehicleHasMore{true};
    bx::Rx<bool> isVehicleLoaded{false};
    bx::Rx<qint64> vehicleListStatus{0};

    bx::Rx<QList<EmployeeListData>> employeeList;
    bx::Rx<bool> isEmployeeLoading{false};
    bx::Rx<bool> isEmployeeLoadingMore{false};
    bx::Rx<int> employeePage{1};
    bx::Rx<bool> employeeHasMore{false};
    bx::Rx<bool> isEmployeeLoaded{false};
    bx::Rx<QString> employeeSearch;

    bx::Rx<QList<GarageShopCustomerEmployeeReminderJobCardListData>> duePaymentList;
    bx::Rx<bool> isDuePaymentLoading{false};
    bx::Rx<bool> isDuePaymentLoadingMore{false};
    bx::Rx<int> duePaymentPage{1};
    bx::Rx<bool> duePaymentHasMore{true};
    bx::Rx<bool> isDuePaymentLoaded{false};

    bx::Rx<ProductItems> productServiceList;
    bx::Rx<bool> isProductServiceLoading{false};
    bx::Rx<bool> isProductServiceLoadingMore{false};
    bx::Rx<int> productServicePage{1};
    bx::Rx<bool> productServiceHasMore{true};
    bx::Rx<QString> productServiceSearch;

    bx::Rx<ProductItems> dashboardProductList;
    bx::Rx<bool> isDashboardProductLoading{false};
    bx::Rx<bool> isDashboardProductLoadingMore{false};
    bx::Rx<int> dashboardProductPage{1};
    bx::Rx<bool> dashboardProductHasMore{true};
    bx::Rx<bool> isDashboardProductLoaded{false};

    bx::Rx<ProductItems> accountServiceList;
    bx::Rx<bool> isAccountServiceLoading{false};
    bx::Rx<bool> isAccountServiceLoadingMore{false};
    bx::Rx<int> accountServicePage{1};
    bx::Rx<bool> accountServiceHasMore{true};
    bx::Rx<bool> isAccountServiceLoaded{false};

    bx::Rx<ProductItems> cartProductList;
    bx::Rx<bool> isCartLoading{false};
    bx::Rx<bool> isCartLoadingMore{false};
    bx::Rx<int> cartPage{1};
    bx::Rx<bool> cartHasMore{true};

    bx::Rx<ProductItems> wishlistProductList;
    bx::Rx<bool> isWishlistLoading{false};
    bx::Rx<bool> isWishlistLoadingMore{false};
    bx::Rx<int> wishlistPage{1};
    bx::Rx<bool> wishlistHasMore{true};

    bx::Rx<ProductItems> similarProductList;
    bx::Rx<bool> isSimilarProductLoading{false};
    bx::Rx<bool> isSimilarProductLoadingMore{false};
    bx::Rx<int> similarProductPage{1};
    bx::Rx<bool> similarProductHasMore{true};

    bx::Rx<ProductItems> shopUnderProductList;
    bx::Rx<bool> isShopUnderProductLoading{false};
    bx::Rx<bool> isShopUnderProductLoadingMore{false};
    bx::Rx<int> shopUnderProductPage{1};
    bx::Rx<bool> shopUnderProductHasMore{true};
    bx::Rx<QString> shopUnderProductSearch;

    // ---- other shared state ----
    bx::Rx<int> selectedTableRowIndex{-1};
    bx::Rx<QString> ownerTag{QStringLiteral("All")};
    bx::Rx<QString> listingType;
    bx::Rx<QString> minBudget;
    bx::Rx<QString> maxBudget;
    bx::Rx<QString> itemCondition;
    bx::Rx<std::optional<CategoryData>> selectedFilterCategory;
    bx::Rx<std::optional<SubCategoryData>> selectedFilterSubCategory;
    bx::Rx<QList<SubCategoryServiceListData>> selectedFilterServices;

    // ---- the paged lists' queries, over the fields above ----
    // Each call names its page and filters; the guards before a first page are the list's own
    // (in the fetches), the query keeps latest wins, the flags and the paging.
    ListQuery<CustomerListData> customers{this, customerQuery(),
                                          {&customerList, &customerPage, &customerHasMore, &isCustomerLoading, &isCustomerLoadingMore}};
    ListQuery<GarageVehicleListData> vehicles{this, vehicleQuery(),
                                              {&vehicleList, &vehiclePage, &vehicleHasMore, &isVehicleLoading, &isVehicleLoadingMore}};
    ListQuery<EmployeeListData> employees{this, employeeQuery(),
                                          {&employeeList, &employeePage, &employeeHasMore, &isEmployeeLoading, &isEmployeeLoadingMore}};
    ListQuery<GarageShopCustomerEmployeeReminderJobCardListData> duePayments{
        this, duePaymentQuery(), {&duePaymentList, &duePaymentPage, &duePaymentHasMore, &isDuePaymentLoading, &isDuePaymentLoadingMore}};
    ListQuery<ProductItem> productServices{
        this, productServiceQuery(),
        {&productServiceList, &productServicePage, &productServiceHasMore, &isProductServiceLoading, &isProductServiceLoadingMore}};
    ListQuery<ProductItem> dashboardProducts{
        this, dashboardProductQuery(),
        {&dashboardProductList, &dashboardProductPage, &dashboardProductHasMore, &isDashboardProductLoading, &isDashboardProductLoadingMore}};
    ListQuery<ProductItem> accountServices{
        this, accountServiceQuery(),
        {&accountServiceList, &accountServicePage, &accountServiceHasMore, &isAccountServiceLoading, &isAccountServiceLoadingMore}};
    ListQuery<ProductItem> cartProducts{this, shopListQuery(true), {&cartProductList, &cartPage, &cartHasMore, &isCartLoading, &isCartLoadingMore}};
    ListQuery<ProductItem> wishlistProducts{
        this, shopListQuery(false), {&wishlistProductList, &wishlistPage, &wishlistHasMore, &isWishlistLoading, &isWishlistLoadingMore}};
    ListQuery<ProductItem> similarProducts{
        this, similarProductQuery(),
        {&similarProductList, &similarProductPage, &similarProductHasMore, &isSimilarProductLoading, &isSimilarProductLoadingMore}};
    ListQuery<ProductItem> shopUnderProducts{
        this, shopUnderProductQuery(),
        {&shopUnderProductList, &shopUnderProductPage, &shopUnderProductHasMore, &isShopUnderProductLoading, &isShopUnderProductLoadingMore}};

    // ---- master and lookup lists ----
    QCoro::Task<void> fetchBusinessCategories();
    QCoro::Task<void> fetchBusinessSubCategories(qint64 categoryId);
    QCoro::Task<void> fetchBusinessServices(qint64 subCategoryId);
    QCoro::Task<void> fetchFilterCategories(bool silent = false);
    QCoro::Task<void> fetchFilterSubCategories(qint64 categoryId);
    // Once per sub-category: a loaded list of the same sub-category is kept.
    QCoro::Task<void> fetchFilterServices(qint64 subCategoryId);
    QCoro::Task<void> fetchCustomerGrades(bool silent = false);
    // The account groups, filtered by `search` when it is not empty.
    QCoro::Task<void> fetchGroupNameList(QString search = {}, bool silent = false);
    QCoro::Task<void> fetchWorkTypes(bool silent = false);
    QCoro::Task<void> fetchJobCardTypeList();
    QCoro::Task<void> fetchTelecallerStatus();
    QCoro::Task<void> fetchVehicleCategories();
    QCoro::Task<void> fetchVehicleTypes(std::optional<qint64> vehicleCategoryId = std::nullopt);
    QCoro::Task<void> fetchFuelTypes();
    QCoro::Task<void> fetchGearTypes();
    QCoro::Task<void> fetchVehicleColors();
    QCoro::Task<void> fetchVehicleNoPlateColors();
    QCoro::Task<void> fetchVehicleCompanies(std::optional<QString> query = std::nullopt);
    QCoro::Task<void> fetchVehicleVariants(std::optional<QString> query = std::nullopt, std::optional<qint64> vehicleTypeId = std::nullopt);
    QCoro::Task<void> fetchVehicleName(QString search);
    QCoro::Task<void> fetchShopProductCategories();
    QCoro::Task<void> fetchShopProductServiceTypes(std::optional<QString> query = std::nullopt);
    QCoro::Task<void> fetchGstTaxList();
    QCoro::Task<void> fetchHsnCodeList(QString search, QString type);
    QCoro::Task<void> fetchGarments();
    QCoro::Task<void> fetchColors();
    QCoro::Task<void> fetchFabricTypes();
    QCoro::Task<void> fetchServiceTypes();
    QCoro::Task<void> fetchDeliveryTypes();
    // Only the garage roles use months; the others the fixed day options.
    QCoro::Task<void> fetchReminderMonths();
    QCoro::Task<void> fetchReminderKm();
    // Once per instance, after a load that succeeded.
    QCoro::Task<void> fetchMeasurementUnitList();
    // Without `force`, settings already held are kept.
    QCoro::Task<void> fetchProfileSettings(bool force = false);
    QCoro::Task<bool> updateHsnCode(std::optional<QString> description, QString gst, QString hsnCode, QString hsnCodeId, QString type);
    // Writes the code back when its code or rate changed from the old ones; false only when
    // that write failed.
    QCoro::Task<bool> handleHsnGstSync(std::optional<QString> description, QString gst, QString hsnCode, QString hsnCodeId,
                                       std::optional<QString> oldGst, std::optional<QString> oldHsnCode, QString type);
    QStringList measurementUnitNames() const;
    void resetFilterSelections();
    void resetServiceListCache();

    // ---- catalogue, cart and wish list ----
    using ProductQuery = CustomListProductQuery;
    using DashboardQuery = CustomListDashboardQuery;
    using ShopListQuery = CustomListShopListQuery;
    QCoro::Task<void> fetchProductServiceList(int page, bool reset, ProductQuery query = {});
    QCoro::Task<void> loadMoreProductServiceList(std::optional<QString> search = std::nullopt);
    QCoro::Task<void> fetchDashboardProductServiceList(bool reset, DashboardQuery query = {});
    QCoro::Task<void> fetchDashboardSimpleProductList(QString coreServiceId, QString search);
    QCoro::Task<void> fetchAccountServiceList(int page, bool reset, ProductQuery query = {}, std::optional<QString> ownerTagArg = std::nullopt);
    QCoro::Task<std::optional<DashboardShopProductListItems>> fetchProductServiceDetail(QString id, bool isService);
    QCoro::Task<void> fetchSimilarProducts(QString categoryId, QString productId, QString shopId);
    QCoro::Task<void> fetchShopUnderProductServiceList(QString shopId);
    QCoro::Task<void> fetchWishlistProductList(ShopListQuery query = {});
    QCoro::Task<void> fetchCartProductList(ShopListQuery query = {});
    // Flip the flag at once, undone when the server refuses.
    QCoro::Task<bool> toggleWishlist(DashboardShopProductListItems item);
    // Adding checks the stock first and toasts when it is short.
    QCoro::Task<bool> toggleCart(DashboardShopProductListItems item, int quantity);
    QCoro::Task<QList<DashboardShopProductListItems>> fetchProductSkuSuggestion(QString search);
    QCoro::Task<void> fetchProductBrandSuggestion(QString search, std::optional<QString> coreServiceId = std::nullopt);
    // Loads the product form's master lists that are still empty, all at once.
    QCoro::Task<void> prefetchProductServiceMasterData(bool isService, bool isVehicleFlow);
    // A service as a catalogue item.
    static DashboardShopProductListItems itemFromService(const AccountService& service);

    // ---- customers, vehicles, employees, due payments ----
    using CustomerQuery = CustomListCustomerQuery;
    using VehicleQuery = CustomListVehicleQuery;
    using EmployeeQuery = CustomListEmployeeQuery;
    QCoro::Task<void> fetchCustomers(int page, std::optional<QString> type, CustomerQuery args = {});
    // For pickers with their own rows: no shared field changes.
    QCoro::Task<QList<CustomerListData>> fetchCustomersList(std::optional<QString> query, int page = 1, std::optional<QString> type = std::nullopt);
    QCoro::Task<void> fetchVehicleList(VehicleQuery args = {});
    QCoro::Task<void> fetchemployee(EmployeeQuery args = {});
    QCoro::Task<void> fetchEmployeeList(EmployeeQuery args = {});
    void updateSearchEmployee(QString query, std::optional<QString> endDate = std::nullopt, std::optional<QString> startDate = std::nullopt);
    QCoro::Task<void> loadMoreEmployees(std::optional<QString> endDate = std::nullopt, std::optional<QString> startDate = std::nullopt);
    QCoro::Task<void> fetchDuePaymentList(std::optional<QString> endDate, int page, std::optional<QString> search, bool reset,
                                          std::optional<QString> startDate);
    QCoro::Task<void> loadMoreDuePaymentList(std::optional<QString> endDate = std::nullopt, std::optional<QString> search = std::nullopt,
                                             std::optional<QString> startDate = std::nullopt);

    // Empties what one user's session loaded and resets the business's settings, so the next
    // user loads afresh. The masters, the cart, the wish list and the services stay.
    void clearAllLists() override;
    // Removes the registered instance (forced: it may be registered permanently).
    void removeFromRegistry() override;

private:
    // The customer body's filters: what a repeated first page is compared on.
    struct CustomerKey {
        std::optional<QString> query, type, groupName, city, state, country, companyBrand, vehicleType, fuelType, gearType, startDate,
            endDate;
        bool operator==(const CustomerKey&) const = default;
    };

    // What makes two first employee pages the same request.
    struct EmployeeKey {
        QString query;
        std::optional<QString> listType, startDate, endDate;
        bool operator==(const EmployeeKey&) const = default;
    };

    QCoro::Task<void> _performEmployeeFetch(EmployeeQuery args);

    // The queries' configurations: each body is the one the last call of its list asked for.
    ListQuery<CustomerListData>::Config customerQuery();
    ListQuery<GarageVehicleListData>::Config vehicleQuery();
    ListQuery<EmployeeListData>::Config employeeQuery();
    ListQuery<GarageShopCustomerEmployeeReminderJobCardListData>::Config duePaymentQuery();
    ListQuery<ProductItem>::Config productServiceQuery();
    ListQuery<ProductItem>::Config dashboardProductQuery();
    ListQuery<ProductItem>::Config accountServiceQuery();
    ListQuery<ProductItem>::Config shopListQuery(bool cart);
    ListQuery<ProductItem>::Config similarProductQuery();
    ListQuery<ProductItem>::Config shopUnderProductQuery();
    void _updateWishlistStateLocally(qint64 productId, bool flag);
    void _updateCartStateLocally(qint64 productId, bool flag);
    void setProductFlag(qint64 productId, bool flag, bool cart);

    FeatureSlot<LookupListsAccess>::Registration m_slot{this};

    bx::BusyFlag m_businessCategoryLoad{&isBusinessCategoryLoading};
    bx::BusyFlag m_businessSubCategoryLoad{&isBusinessSubCategoryLoading};
    bx::BusyFlag m_businessServiceLoad{&isBusinessServiceLoading};
    bx::BusyFlag m_filterCategoryLoad{&isFilterCategoryLoading};
    bx::BusyFlag m_filterSubCategoryLoad{&isFilterSubCategoryLoading};
    bx::BusyFlag m_customerGradeLoad{&isCustomerGradeLoading};
    bx::LoadingCount m_workTypeLoads{isWorkTypeLoading};
    bx::LoadingCount m_groupNameLoads{isGroupNameLoading};
    bx::BusyFlag m_telecallerStatusLoad{&isTelecallerStatusLoading};
    bx::BusyFlag m_vehicleCategoryLoad{&isVehicleCategoryLoading};
    bx::BusyFlag m_vehicleTypeLoad{&isVehicleTypeLoading};
    bx::BusyFlag m_fuelTypeLoad{&isFuelTypeLoading};
    bx::BusyFlag m_gearTypeLoad{&isGearTypeLoading};
    bx::BusyFlag m_vehicleCompanyLoad{&isVehicleCompanyLoading};
    bx::BusyFlag m_vehicleVariantLoad{&isVehicleVariantLoading};
    bx::BusyFlag m_vehicleNameLoad{&isVehicleNameLoading};
    bx::BusyFlag m_productCategoryLoad{&isProductCategoryLoading};
    bx::BusyFlag m_productTypeLoad{&isProductTypeLoading};
    bx::BusyFlag m_gstTaxLoad{&isGstTaxLoading};
    bx::BusyFlag m_hsnCodeLoad{&isHsnCodeLoading};
    bx::BusyFlag m_garmentLoad{&isGarmentLoading};
    bx::BusyFlag m_reminderMonthLoad{&isReminderMonthLoading};
    bx::BusyFlag m_reminderKmLoad{&isReminderKmLoading};
    bx::LoadingCount m_measurementUnitLoads{isMeasurementUnitLoading};

    bool _isFilterServiceFetching = false;
    std::optional<qint64> _filterServiceKey;

    std::optional<CustomerKey> _inFlightCustomer;
    std::optional<CustomerKey> _lastCustomer;
    std::optional<qint64> _lastCustomerFetchTime; // clock milliseconds
    bool _isCustomerSearchRunning = false;
    std::optional<QString> _customerSearchQuery;
    bx::SharedRun _employeeFetchFuture;
    std::optional<EmployeeKey> _employeeFetchKey; // of the running shared fetch
    std::optional<QString> _employeeListType;     // the list type employeeList was loaded for

    // What the last call of each paged list asked for, which its body sends.
    struct CustomerCall {
        std::optional<QString> type;
        CustomerQuery args;
    };
    struct DuePaymentCall {
        std::optional<QString> endDate, search, startDate;
    };
    struct AccountServiceCall {
        ProductQuery query;
        std::optional<QString> ownerTag;
    };
    // The catalogue list is asked for in full or, by the product form's name search, simply.
    struct DashboardCall {
        bool simple = false;
        DashboardQuery query;
    };
    struct SimilarCall {
        QString categoryId, productId, shopId;
    };
    CustomerCall m_customerCall;
    VehicleQuery m_vehicleCall;
    QString m_vehicleEndpoint;
    EmployeeQuery m_employeeCall;
    std::optional<QString> m_employeeFirstPageListType; // of the newest first page
    DuePaymentCall m_duePaymentCall;
    ProductQuery m_productServiceCall;
    DashboardCall m_dashboardCall;
    AccountServiceCall m_accountServiceCall;
    ShopListQuery m_cartCall;
    ShopListQuery m_wishlistCall;
    SimilarCall m_similarCall;
    QString m_shopUnderShopId;
};
