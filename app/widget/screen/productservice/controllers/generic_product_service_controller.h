#pragma once
// The model of one catalogue kind, goods or services: every input of the add and edit form
// with its field flags and repeated rows, the rules an item passes before it is sent, create
// and update (JSON, or multipart with the picked images), the catalogue tab's list (one
// ListQuery), the edit load and the typed lookups. The catalogue screen keeps one per kind;
// the item picker and the stock report make their own.
//
// The master lists, the vehicle selections and the first-page loading flag that the form's
// button shows live in the shared CustomListController. The one-line inputs are never
// replaced, so they are held as fixed TextEditingControllers that notify on their own; the
// row inputs are observable lists, each input disposed with its row.

#include "app/controllers/list_query.h"
#include "app/models/entity/dashboard_shop_product_list_entity.h"
#include "app/models/entity/master_list_entities.h"
#include "app/models/entity/product_brand_suggestion_entity.h"
#include "app/models/entity/sub_category_service_list_entity.h"
#include "app/models/entity/vehicle_master_entity.h"
#include "app/core/debounce_helper.h"
#include "app/widget/validation/validation_rx_bool.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>

class CustomListController;

// As the lookup controller names them.
using ProductItem = std::shared_ptr<DashboardShopProductListItems>;
using ProductItems = QList<ProductItem>;
class QWidget;
class TextEditingController;

// One image of the item: a file picked here, or one already stored on the server.
struct ProductServiceImage {
    std::optional<QString> file;
    // The image section's two photo-slot values, handed back to it unchanged.
    QVariant slotValue;
    QVariant slotExtra;
    std::optional<QString> imageUrl;
};

// One key-and-value row of the item's details: its two inputs.
struct SpecificationRow {
    TextEditingController* key = nullptr;
    TextEditingController* value = nullptr;
};

class GenericProductServiceController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr int kLookupDelayMs = 500;

    // Fills the core-business inputs; the form runs it before it loads an item.
    using CoreBusinessLoader = std::function<QCoro::Task<void>(GenericProductServiceController&)>;
    // Asks a yes/no question (the delete confirmation); the form kit's dialog unless a test
    // installs its own.
    using Confirm = std::function<QCoro::Task<bool>(QString title, QString message)>;
    static Confirm setConfirm(Confirm confirm);

    explicit GenericProductServiceController(CoreBusinessLoader onLoadCoreBusiness = {}, QObject* parent = nullptr);
    ~GenericProductServiceController() override;

    // ---- fields, in the order of the model ----
    CustomListController* const customListController;
    bx::Rx<bool> isEdit{false};
    bx::Rx<bool> isService{false};
    bx::Rx<std::optional<QString>> editId;
    TextEditingController* const coreBusinessController;
    TextEditingController* const vehicleNameController;
    TextEditingController* const vehicleBrandController;
    TextEditingController* const vehicleVariantController;
    TextEditingController* const nameController;
    TextEditingController* const skuController;
    TextEditingController* const brandManufacturerController;
    TextEditingController* const mrpController;
    TextEditingController* const sellingPriceController;
    TextEditingController* const stockQtyController;
    TextEditingController* const warrantyController;
    TextEditingController* const descriptionController;
    TextEditingController* const productTypeController;
    TextEditingController* const productCategoryController;
    TextEditingController* const manufacturingYearController;
    TextEditingController* const hsnCodeController;
    bx::Rx<QList<TextEditingController*>> similarProductServiceSkuControllers;
    bx::Rx<QList<TextEditingController*>> similarProductServiceNameControllers;
    TextEditingController* const openingQtyController;
    TextEditingController* const openingAmountController;
    TextEditingController* const serialNoController;
    TextEditingController* const minStockQtyController;
    TextEditingController* const purchasePriceController;
    bx::Rx<QString> listingType;
    TextEditingController* const minBudgetController;
    TextEditingController* const maxBudgetController;
    bx::Rx<QString> itemCondition;
    bx::Rx<QString> stockMaintain{QStringLiteral("Yes")};
    bx::Rx<QString> isSellProduct;
    bx::Rx<QString> sellingPriceTaxType;
    bx::Rx<QString> purchasePriceTaxType;
    bx::Rx<QString> reverseCharge;
    bx::Rx<bool> isGst{true};
    bx::Rx<QString> hsnDescription;
    TextEditingController* const gstTaxController;
    bx::Rx<QString> serialNo;
    bx::Rx<QList<TextEditingController*>> productServiceSerialNoControllers;
    bx::Rx<double> stockQty{0};
    bx::Rx<double> minStockQty{0};
    bx::Rx<double> openingQty{0};
    bx::Rx<QString> unitOfMeasure;
    bx::Rx<QString> coreBusiness;
    bx::Rx<std::optional<qint64>> coreBusinessId;
    bx::Rx<std::optional<qint64>> manufacturingYear;

    // The 21 error flags, then the 21 valid flags, in the same order.
    bx::Rx<bool> vehicleNameError{false}, vehicleBrandError{false}, vehicleVariantError{false}, nameError{false}, skuError{false},
        brandManufacturerError{false}, mrpError{false}, sellingPriceError{false}, stockQtyError{false}, unitError{false}, serviceError{false},
        productTypeError{false}, productCategoryError{false}, manufacturingYearError{false}, hsnCodeError{false}, openingQtyError{false},
        openingAmountError{false}, gstTaxError{false}, serialNoError{false}, minStockQtyError{false}, purchasePriceError{false};
    bx::Rx<bool> isVehicleNameValid{false}, isVehicleBrandValid{false}, isVehicleVariantValid{false}, isNameValid{false}, isSkuValid{false},
        isBrandManufacturerValid{false}, isMrpValid{false}, isSellingPriceValid{false}, isStockQtyValid{false}, isUnitValid{false},
        isServiceValid{false}, isProductTypeValid{false}, isProductCategoryValid{false}, isManufacturingYearValid{false}, isHsnCodeValid{false},
        isOpeningQtyValid{false}, isOpeningAmountValid{false}, isGstTaxValid{false}, isSerialNoValid{false}, isMinStockQtyValid{false},
        isPurchasePriceValid{false};

    bx::Rx<bool> isLoadingSkuSuggestions{false};
    bx::Rx<bool> isLoadingNameSuggestions{false};
    bx::Rx<bool> isLoadingBrandSuggestions{false};
    ValidationRxBool showValidation;
    bx::Rx<bool> isPopulating{false};
    bx::Rx<QList<FetchVehicleCompanyCompany>> vehicleBrandSuggestions;
    bx::Rx<QList<VehicleVariantVVariant>> vehicleVariantSuggestions;
    bx::Rx<QList<SubCategoryServiceListData>> serviceList;
    bx::Rx<std::optional<SubCategoryServiceListData>> selectedService;
    bx::Rx<std::optional<ShopProductTypeListProductType>> selectedProductType;
    bx::Rx<std::optional<ShopProductCategoryListProductType>> selectedProductCategory;
    bx::Rx<std::optional<GstTaxData>> selectedGstTax;
    bx::Rx<QList<DashboardShopProductListItems>> skuSuggestions;
    bx::Rx<QList<DashboardShopProductListItems>> nameSuggestions;
    bx::Rx<QList<ProductBrand>> brandManufacturerSuggestions;
    bx::Rx<std::optional<VehicleColorVehicleColor>> selectedVehicleColor;
    bx::Rx<std::optional<NumberPlateColorListNumberPlateColor>> selectedNumberPlateColor;
    bx::Rx<bool> isHsnCodeSelected{false};
    bx::Rx<std::optional<qint64>> hsnCodeId;
    std::optional<QString> originalHsnCode;
    std::optional<QString> originalGstTax;
    bx::Rx<QString> hsnType{QStringLiteral("Goods")};
    bx::Rx<QList<SpecificationRow>> specificationControllers;
    bx::Rx<QList<std::optional<ProductServiceImage>>> productServiceImages;

    // The catalogue tab's list of the kind: its rows, paging, search and date range with its
    // preset. Goods page on until a page comes empty, services up to `total_page`; a next page
    // repeats the search and the range of the first.
    ListQuery<ProductItem> productServices;

    const CoreBusinessLoader onLoadCoreBusiness;

    // ---- lifecycle (run by the registry) ----
    void onInit();
    void onClose();

    // Back to a new, empty item; the kind, the edit flag, the core business and the list state stay.
    void resetForm();
    void resetErrorStates();
    void resetSuccessStates();
    void _resetValidationOnly();
    // Marks what a new item still lacks when the form opens.
    void applyInitialValidation();
    void triggerInitialValidation() { applyInitialValidation(); }

    // ---- rows ----
    void addSpecificationRow();
    void removeSpecificationRow(int index);
    void addSimilarProductServiceSkuRow();
    void removeSimilarProductServiceSkuRow(int index);
    void addSimilarProductServiceNameRow();
    void removeSimilarProductServiceNameRow(int index);
    // Sizes the serial rows to the whole part of stock plus opening quantity.
    void syncSerialNoControllers();
    static void _safeDisposeController(TextEditingController* input);

    // ---- quantities ----
    void updateStockQtyFromText(const QString& text);
    void updateOpeningQtyFromText(const QString& text);
    void updateMinStockQtyFromText(const QString& text);
    void _updateQuantityCore(bx::Rx<bool>& errorFlag, bx::Rx<bool>& validFlag, bx::Rx<double>& value, const QString& text,
                             bool triggerSerialSync = false);

    // ---- derived ----
    QString _coreBusinessKey() const;
    bool isCoreBusinessVehicleFlow() const;
    bool shouldShowVehicleFields() const;
    // The lookup controller's first-page loading flag of the kind; the save and the edit load
    // hold it while they run.
    bx::Rx<bool>& isLoading() const;
    // GST of the business: both accounting switches on.
    bool isBusinessGstOn() const;
    QString defaultTaxType() const;
    void _normalizeTaxTypes();

    // ---- save ----
    QString productServiceSerialNoCsv() const;
    QString similarProductServiceSkuCsv() const;
    QString similarProductServiceNameCsv() const;
    QString specificationsJson() const;
    static QString _mapBoolToApi(const QString& text);
    static QString _getTaxValueForApi(const QString& text);
    // True when the item may be saved; the first failure is toasted.
    bool validateFields();
    // The request of the kind as it is sent, before the request helper drops empty values.
    nlohmann::ordered_json requestBody(bool create) const;
    // Create and update; true once the server took the item. Without `onSaved` a narrow
    // `context` is closed with true; with it, the callback runs instead.
    QCoro::Task<bool> productServiceRegistration(QWidget* context, std::function<void()> onSaved = {});
    QCoro::Task<bool> productServiceUpdate(QWidget* context, std::function<void()> onSaved = {});
    QCoro::Task<void> syncHsnUpdates();

    // ---- list ----
    bx::Rx<ProductItems>& productServiceList() { return productServices.rows; }
    bx::Rx<bool>& isLoadingMoreProductServices() { return productServices.isLoadingMore; }
    QCoro::Task<void> refreshProductServiceData(std::optional<QString> ownerTag = std::nullopt);
    // Page 1 as a list opening asks for it: the owner tag alone, without the search, the dates
    // or the core services; its further pages ask the same.
    QCoro::Task<void> refreshFirstPageTagOnly(QString ownerTag);
    QCoro::Task<void> loadMoreProductServices(QString ownerTag);
    void updateSearchProductService(QString query, std::optional<QString> ownerTag = std::nullopt);
    QCoro::Task<void> applyDateFilter();
    QCoro::Task<void> clearDateFilter();
    void setCustomRange(QDate start, QDate end);
    void setPresetToday();
    void setPresetYesterday();
    void setPresetLast7Days();
    void setPresetLast30Days();
    void setPresetThisMonth();
    void setPresetLastMonth();
    QCoro::Task<void> deleteProductService(DashboardShopProductListItems item);
    QCoro::Task<void> fetchServices(std::optional<qint64> subCategoryId);
    std::optional<QString> _getProfileCoreServiceId() const;

    // ---- edit load ----
    QCoro::Task<void> ensureMasterDataLoaded();
    QStringList unitOptions() const;
    QCoro::Task<void> fetchShopListDetail(QString id);
    QCoro::Task<void> populateFieldsFromProductService(DashboardShopProductListItems item);
    // Exact text or equal number; a percentage not found changes nothing.
    void setGstTaxByPercentage(const std::optional<QString>& percentage);
    static QString _normalizeBoolFromApi(const std::optional<QString>& value, const QString& defaultValue = QStringLiteral("No"));
    QString _normalizeTaxValueFromApi(const QString& value) const;
    static QString _formatDouble(double value);
    static QString _formatNumericString(const QString& text);

    // ---- lookups ----
    void onNameChanged(const QString& text);
    void onSkuProductServiceCodeBarcodeChanged(const QString& text);
    void onBrandManufacturerChanged(const QString& text, bool isFromTap = false);
    void onBrandManufacturerTap();
    void onHsnCodeChanged(const QString& text);
    void onVehicleNameChanged(const QString& text);
    void onVehicleBrandChanged(const QString& text);
    void onVehicleVariantChanged(const QString& text);
    QCoro::Task<void> onNameSuggestionTap(DashboardShopProductListItems item);
    QCoro::Task<void> onSkuProductServiceCodeBarcodeSuggestionTap(DashboardShopProductListItems item);
    void onBrandManufacturerSuggestionTap(const ProductBrand& brand);
    void onHsnCodeSuggestionTap(const HsnCodeData& code);
    void onVehicleNameSuggestionTap(const FetchVehicleNameVName& vehicle);
    void onVehicleBrandSuggestionTap(const FetchVehicleCompanyCompany& company);
    void onVehicleVariantSuggestionTap(const VehicleVariantVVariant& variant);
    void onManufacturingYearSelected(std::optional<int> year);
    void onVehicleColorSelected(std::optional<VehicleColorVehicleColor> color);
    void onNumberPlateColorSelected(std::optional<NumberPlateColorListNumberPlateColor> color);

private:
    ListQuery<ProductItem>::Config productQuery();
    QCoro::Task<bool> _save(bool create, QWidget* context, std::function<void()> onSaved);
    QCoro::Task<void> _fillFromDetail(DashboardShopProductListItems item);
    void _fillSerialNumbers(const DashboardShopProductListItems& item, bool fromEdit);
    void _fillRows(const DashboardShopProductListItems& item, bool dispose);
    void _setSerialRows(const QStringList& texts);
    void _selectVehicleMasters(const DashboardShopProductListItems& item);
    QCoro::Task<void> _loadVehicleMasters(DashboardShopProductListItems item);
    QCoro::Task<void> _copyItem(DashboardShopProductListItems item);
    QCoro::Task<void> _nameLookup(QString text);
    QCoro::Task<void> _skuLookup(QString text);
    QCoro::Task<void> _brandLookup(QString text);
    QCoro::Task<void> _vehicleSelections(FetchVehicleNameVName vehicle);
    QCoro::Task<bool> _askYesNo(QString title, QString message);
    void _writeQuantityInputs();
    std::optional<QString> _listOwnerTag() const;

    DebounceHelper _vehicleNameDebounce{kLookupDelayMs};
    DebounceHelper _vehicleBrandDebounce{kLookupDelayMs};
    DebounceHelper _vehicleVariantDebounce{kLookupDelayMs};
    DebounceHelper _skuDebounce{kLookupDelayMs};
    DebounceHelper _nameDebounce{kLookupDelayMs};
    DebounceHelper _brandDebounce{kLookupDelayMs};
    DebounceHelper _hsnDebounce{kLookupDelayMs};

    // One press, one request: a save while one runs sends nothing.
    bx::BusyFlag m_saving;
    bx::Latest m_nameLookups;
    bx::LoadingCount m_nameLookupLoads{isLoadingNameSuggestions};
    bx::Latest m_skuLookups;
    bx::LoadingCount m_skuLookupLoads{isLoadingSkuSuggestions};
    bx::LoadingCount m_brandLookupLoads{isLoadingBrandSuggestions};
    // The owner tag the list's next request sends; none sends none.
    std::optional<QString> m_listOwnerTag;
    // The list was opened with the tag alone; its further pages ask the same.
    bool m_tagOnly = false;
    bool m_closed = false;
};
