// Bringing an item into the form: the master lists, the edit load, the fill from a list row
// and the converters from the server's loose values to the form's choices.

#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"

#include "app/models/json/number_parse.h"
#include "app/core/logger_helper.h"
#include "app/core/round2.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScopeGuard>

#include <cmath>
#include <vector>

namespace {

// Missing text gives no number rather than 0. Callers that want 0 add value_or(0), and use isBlank
// where "not sent" has to look different from "0".
std::optional<double> numberOf(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return bx::json::parseDecimalNumber(text->trimmed().toStdString());
}

// Text of spaces alone counts as blank too.
bool isBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// A decimal in its shortest form: 450 as "450", 450.75 as "450.75".
QString shortestText(double value)
{
    // The bound keeps the cast to qint64 within range, since converting a double that doesn't fit
    // is undefined. Infinity fails the bound and NaN fails the comparison, so both take the text
    // route below.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes out as "0.3".
    return QString::number(value, 'g', 15);
}

// Returns a copy of the first row with that id, or nothing, so a caller can set a selection
// straight from the result and clear it when the id is unknown.
template <class Row>
std::optional<Row> byId(const QList<Row>& rows, std::optional<qint64> id)
{
    // Two empty optionals compare equal, so without this test a missing id could match a row that
    // has no id itself.
    if (!id)
        return std::nullopt;
    for (const Row& row : rows) {
        if (row.id == id)
            return row;
    }
    return std::nullopt;
}

// The raw `serial_no` values that only say whether serials are tracked.
bool isFlagWord(const QString& lower)
{
    // Compared whole and in lower case, so the caller lowers the text first. "1" is a flag, while
    // "1,2" is not and is read as two serial numbers.
    static const QStringList kFlags{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("yes"), QStringLiteral("no"), QStringLiteral("true"),
                                    QStringLiteral("false")};
    return kFlags.contains(lower);
}

} // namespace

// ---- converters ----

QString GenericProductServiceController::_normalizeBoolFromApi(const std::optional<QString>& value, const QString& defaultValue)
{
    // Case is ignored, but spaces are not trimmed. Whatever isn't yes, 1, no or 0 gives the
    // caller's default, which differs by field: "Yes" for stock keeping, "No" for reverse charge,
    // empty for the sell flag.
    if (!value)
        return defaultValue;
    const QString lower = value->toLower();
    if (lower == QStringLiteral("yes") || lower == QStringLiteral("1"))
        return QStringLiteral("Yes");
    if (lower == QStringLiteral("no") || lower == QStringLiteral("0"))
        return QStringLiteral("No");
    return defaultValue;
}

// Tries the exact labels first, then the labels in another case, then looser wording, and ends
// with the form's default tax type.
QString GenericProductServiceController::_normalizeTaxValueFromApi(const QString& value) const
{
    static const QString kWith = QStringLiteral("With GST");
    static const QString kWithout = QStringLiteral("Without GST");
    if (value == kWith || value == kWithout)
        return value;
    const QString lower = value.toLower();
    if (lower == kWith.toLower())
        return kWith;
    if (lower == kWithout.toLower())
        return kWithout;
    // Must come before the "with" test, because "without" contains "with" and would otherwise be
    // taken as With GST.
    if (lower.contains(QStringLiteral("without")))
        return kWithout;
    if (lower.contains(QStringLiteral("with")))
        return kWith;
    return defaultTaxType();
}

QString GenericProductServiceController::_formatDouble(double value)
{
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(bx::round2(value), 'f', 2);
}

// Shortens a number sent as text, such as "18.00" to "18". Text that doesn't parse comes back
// unchanged, with its spaces.
QString GenericProductServiceController::_formatNumericString(const QString& text)
{
    if (text.isEmpty())
        return text;
    const std::optional<double> value = bx::json::parseDecimalNumber(text.trimmed().toStdString());
    return value ? shortestText(*value) : text;
}

// Finds the GST slab for a rate, which works only once `gstTaxList` is loaded;
// ensureMasterDataLoaded calls it again for that reason. An empty rate clears the selection but
// not the text field. A rate without a slab leaves the selection, the text and the valid flag as
// they were.
void GenericProductServiceController::setGstTaxByPercentage(const std::optional<QString>& percentage)
{
    if (!percentage || percentage->isEmpty()) {
        selectedGstTax.set(std::nullopt);
        return;
    }
    const std::optional<double> wanted = bx::json::parseDecimalNumber(percentage->trimmed().toStdString());
    for (const GstTaxData& slab : customListController->gstTaxList.peek()) {
        const QString own = slab.gstPercentage.value_or(QString());
        const std::optional<double> value = bx::json::parseDecimalNumber(own.trimmed().toStdString());
        // Equal text matches even when it isn't a number; otherwise the values are compared, so
        // "18" finds a slab written "18.00". Both sides must parse, or two unreadable rates would
        // count as equal.
        if (own == *percentage || (wanted && value && *wanted == *value)) {
            selectedGstTax.set(slab);
            // The field takes the slab's own spelling, so after a match it may read differently
            // from the rate passed in.
            gstTaxController->setText(own);
            isGstTaxValid.set(true);
            return;
        }
    }
}

// ---- master data ----

QCoro::Task<void> GenericProductServiceController::ensureMasterDataLoaded()
{
    // A failure here is logged and the lists are still loaded. An exception from the later fetches
    // goes on to the caller.
    try {
        co_await bx::ownedBy(this, bx::screenController<AccountSettingController>()->fetchAccountSettingList());
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching account settings: ") + QString::fromUtf8(e.what()));
    }
    CustomListController* lists = customListController;
    // Has to be finished before the slab is looked up at the end of this method.
    if (lists->gstTaxList.peek().isEmpty())
        co_await bx::ownedBy(this, lists->fetchGstTaxList());
    co_await bx::ownedBy(this, lists->prefetchProductServiceMasterData(isService.peek(), isCoreBusinessVehicleFlow()));
    // Read after the waits, so a rate that was filled in meanwhile is matched as well. While
    // adding, an empty rate is skipped to leave a chosen slab alone; while editing, it clears the
    // selection.
    const QString rate = gstTaxController->text();
    if (isEdit.peek() || !rate.isEmpty())
        setGstTaxByPercentage(rate);
}

QStringList GenericProductServiceController::unitOptions() const { return customListController->measurementUnitNames(); }

// ---- the edit load ----

QCoro::Task<void> GenericProductServiceController::fetchShopListDetail(QString id)
{
    // The controller can be destroyed during the waits below. The QPointer turns null then, which
    // the plain pointer to the loading flag cannot do, so the guard tests it before it touches the
    // flag.
    const QPointer<CustomListController> lists(customListController);
    bx::Rx<bool>* loading = &isLoading();
    loading->set(true);
    // A scope guard covers each way out: the early return without an item, an exception, and the
    // coroutine being destroyed while it is suspended.
    const auto done = qScopeGuard([lists, loading] {
        if (lists)
            loading->set(false);
    });
    // Outside the try, so an exception from the fetch reaches the caller, with the loading flag
    // already lowered by the guard.
    const std::optional<DashboardShopProductListItems> item =
        co_await bx::ownedBy(this, customListController->fetchProductServiceDetail(id, isService.peek()));
    if (!item)
        co_return;
    try {
        co_await _fillFromDetail(*item);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching ProductService details: ") + QString::fromUtf8(e.what()));
        // _fillFromDetail resets these only at its end, so a fill that throws midway would leave
        // `isPopulating` up. Fields filled before the exception keep their new values.
        resetErrorStates();
        resetSuccessStates();
        showValidation.set(false);
        isPopulating.set(false);
    }
}

// Needs the four lists loaded beforehand. An id that is missing or not in its list clears that
// selection, so nothing stays from the item shown before.
void GenericProductServiceController::_selectVehicleMasters(const DashboardShopProductListItems& item)
{
    CustomListController* lists = customListController;
    lists->selectedVehicleCategory.set(byId(lists->vehicleCategoryList.peek(), item.categoryId));
    lists->selectedVehicleType.set(byId(lists->vehicleTypeList.peek(), item.typeId));
    lists->selectedFuelType.set(byId(lists->fuelTypeList.peek(), item.fuelTypeId));
    lists->selectedGearType.set(byId(lists->gearTypeList.peek(), item.gearTypeId));
}

// Takes the item by value so that it stays valid across the waits. The selection comes last, when
// the lists it searches are there.
QCoro::Task<void> GenericProductServiceController::_loadVehicleMasters(DashboardShopProductListItems item)
{
    CustomListController* lists = customListController;
    if (lists->vehicleCategoryList.peek().isEmpty())
        co_await bx::ownedBy(this, lists->fetchVehicleCategories());
    if (item.categoryId) {
        // Types belong to one category, so they are fetched each time, while the fuel and gear
        // lists are fetched only when empty.
        co_await bx::ownedBy(this, lists->fetchVehicleTypes(*item.categoryId));
        if (lists->fuelTypeList.peek().isEmpty())
            co_await bx::ownedBy(this, lists->fetchFuelTypes());
        if (lists->gearTypeList.peek().isEmpty())
            co_await bx::ownedBy(this, lists->fetchGearTypes());
    }
    _selectVehicleMasters(item);
}

QCoro::Task<void> GenericProductServiceController::_fillFromDetail(DashboardShopProductListItems item)
{
    // Kept for the whole fill, so a change of `isService` during a wait cannot switch the service
    // and goods parts halfway.
    const bool service = isService.peek();
    CustomListController* lists = customListController;
    // Stays up across the waits and is lowered on the last line, or by the catch in
    // fetchShopListDetail when something throws.
    isPopulating.set(true);
    isEdit.set(true);
    editId.set(item.id ? std::optional(QString::number(*item.id)) : std::nullopt);
    // The loader is optional; without one the fill goes on with the core business empty.
    if (coreBusiness.peek().isEmpty() && onLoadCoreBusiness)
        co_await bx::ownedBy(this, onLoadCoreBusiness(*this));

    if (shouldShowVehicleFields()) {
        vehicleNameController->setText(item.vehicleName.value_or(QString()));
        vehicleBrandController->setText(item.brandName.value_or(QString()));
        vehicleVariantController->setText(item.modelName.value_or(QString()));
        co_await _loadVehicleMasters(item);
    } else {
        // This fill doesn't call resetForm(), so the vehicle values of an item opened earlier have
        // to be cleared here.
        vehicleNameController->clear();
        vehicleBrandController->clear();
        vehicleVariantController->clear();
        lists->selectedVehicleCategory.set(std::nullopt);
        lists->selectedVehicleType.set(std::nullopt);
        lists->selectedFuelType.set(std::nullopt);
        lists->selectedGearType.set(std::nullopt);
    }

    // Missing values are written as empty text on purpose: skipping them would leave the previous
    // item's text in the field.
    skuController->setText(item.skuProductCodeBarcode.value_or(QString()));
    nameController->setText(item.name.value_or(QString()));
    brandManufacturerController->setText(item.brandManufacturer.value_or(QString()));
    warrantyController->setText(item.warranty.value_or(QString()));
    descriptionController->setText(item.description.value_or(QString()));
    // A price of 0 is shown as "0"; only a missing one leaves the field empty.
    mrpController->setText(item.mrp ? shortestText(*item.mrp) : QString());
    sellingPriceController->setText(item.sellingPrice.value_or(QString()));
    sellingPriceTaxType.set(isBlank(item.sellingPriceGst) ? defaultTaxType() : _normalizeTaxValueFromApi(*item.sellingPriceGst));
    stockQty.set(numberOf(item.stockQuantity).value_or(0));
    // The number is 0 both for a missing stock and for a stock of 0, so the raw text decides:
    // missing shows an empty field, "0" shows "0".
    stockQtyController->setText(isBlank(item.stockQuantity) ? QString() : _formatDouble(stockQty.peek()));
    unitOfMeasure.set(item.unitOfMeasure.value_or(QString()));

    // The service link: from the business's services, else the item's own id and name.
    std::optional<SubCategoryServiceListData> linked;
    // A missing id becomes 0, and ids below 1 mean that the item has no service link.
    const qint64 serviceId = item.serviceId.value_or(0);
    if (service && serviceId >= 1) {
        // A sub-category of 0 counts as not set. With 0 on the item and 12 as the core business
        // id, 12 is used.
        const qint64 subCategory = item.producttype && item.producttype->subCategoryId.value_or(0) != 0 ? *item.producttype->subCategoryId
                                                                                                        : coreBusinessId.peek().value_or(0);
        if (subCategory >= 1) {
            co_await bx::ownedBy(this, fetchServices(subCategory));
            linked = byId(serviceList.peek(), std::optional(serviceId));
        }
        if (!linked && !item.serviceName.value_or(QString()).isEmpty()) {
            // Looked up once more because the first lookup is skipped when there is no
            // sub-category. A row already in `serviceList` is reused, so opening the same item
            // again doesn't add it twice.
            linked = byId(serviceList.peek(), std::optional(serviceId));
            if (!linked) {
                linked = SubCategoryServiceListData{.id = serviceId, .name = item.serviceName};
                // The built row joins the list so that the selected service is also one of its
                // entries.
                serviceList.update([&linked](QList<SubCategoryServiceListData>& rows) { rows.append(*linked); });
            }
        }
    }
    // For goods `linked` is still empty at this point, so this clears a service selected earlier.
    selectedService.set(linked && linked->id == serviceId ? linked : std::nullopt);

    if (!service) {
        const qint64 typeId = item.productTypeId.value_or(0);
        if (typeId > 0) {
            if (lists->productTypeList.peek().isEmpty())
                co_await bx::ownedBy(this, lists->fetchShopProductServiceTypes());
            if (const auto found = byId(lists->productTypeList.peek(), std::optional(typeId))) {
                // When the type is in the list, its name there wins over the name sent with the
                // item.
                selectedProductType.set(found);
                productTypeController->setText(found->name.value_or(QString()));
            } else if (item.productTypeName) {
                // The field shows the item's own type name even if the second lookup finds
                // nothing. That lookup again goes by id, so a type with the same name but another
                // id is not selected.
                productTypeController->setText(*item.productTypeName);
                co_await bx::ownedBy(this, lists->fetchShopProductServiceTypes(*item.productTypeName));
                if (const auto again = byId(lists->productTypeList.peek(), std::optional(typeId)))
                    selectedProductType.set(again);
            }
        }
    }

    const qint64 categoryId = item.productCategoryId.value_or(0);
    const QString categoryName = item.productCategoryName.value_or(QString());
    // An id or a name is enough. With a name alone the id is 0 and the search by name below is the
    // one that counts.
    if (shouldShowVehicleFields() && (categoryId > 0 || !categoryName.isEmpty())) {
        if (lists->productCategoryList.peek().isEmpty())
            co_await bx::ownedBy(this, lists->fetchShopProductCategories());
        if (const auto found = byId(lists->productCategoryList.peek(), std::optional(categoryId))) {
            selectedProductCategory.set(found);
            productCategoryController->setText(found->name.value_or(QString()));
        } else if (!categoryName.isEmpty()) {
            productCategoryController->setText(categoryName);
            std::optional<ShopProductCategoryListProductType> named;
            for (const ShopProductCategoryListProductType& row : lists->productCategoryList.peek()) {
                // Spaces at the ends and case are ignored, so " Sedan" matches "sedan". The first
                // match is taken.
                if (row.name.value_or(QString()).trimmed().toLower() == categoryName.trimmed().toLower()) {
                    named = row;
                    break;
                }
            }
            // Without a match the selection is cleared, while the field goes on showing the name
            // that was sent.
            selectedProductCategory.set(named);
        }
    } else {
        selectedProductCategory.set(std::nullopt);
        productCategoryController->clear();
    }

    _fillRows(item, true);

    if (item.manufacturingYear.value_or(0) > 0) {
        manufacturingYear.set(item.manufacturingYear);
        manufacturingYearController->setText(QString::number(*item.manufacturingYear));
    }
    hsnCodeController->setText(item.hsnCode.value_or(QString()));
    originalHsnCode = hsnCodeController->text();
    isHsnCodeSelected.set(!isBlank(item.hsnCode));
    // Set before the slab lookup, which may replace the text: with a rate of "18" and a slab
    // "18.00" the field ends as "18.00". `originalGstTax` keeps "18" as it was sent.
    gstTaxController->setText(item.gstTax.value_or(QString()));
    originalGstTax = item.gstTax;
    setGstTaxByPercentage(item.gstTax);
    serialNoController->setText(item.serialNo.value_or(QString()));
    minStockQty.set(numberOf(item.minStockQty).value_or(0));
    // Shown with its fraction ("2.90"), as the list-row fill shows it.
    minStockQtyController->setText(isBlank(item.minStockQty) ? QString() : _formatDouble(minStockQty.peek()));
    reverseCharge.set(_normalizeBoolFromApi(item.reverseCharge, QStringLiteral("No")));
    purchasePriceController->setText(item.purchasePrice.value_or(QString()));
    purchasePriceTaxType.set(isBlank(item.purchasePriceGst) ? defaultTaxType() : _normalizeTaxValueFromApi(*item.purchasePriceGst));
    openingQty.set(numberOf(item.openingQty).value_or(0));
    // An opening quantity of 0 or less is shown as an empty field, though the number itself is
    // kept in `openingQty`.
    openingQtyController->setText(openingQty.peek() > 0 ? _formatDouble(openingQty.peek()) : QString());
    // The parsed number only decides whether to show the amount; what is shown is the text as
    // sent.
    openingAmountController->setText(numberOf(item.openingAmount).value_or(0) > 0 ? item.openingAmount.value_or(QString()) : QString());

    _fillSerialNumbers(item, true);
    // A missing value counts as stock being kept, whereas a missing sell flag on the next line
    // stays empty.
    stockMaintain.set(_normalizeBoolFromApi(item.stockMaintain, QStringLiteral("Yes")));
    isSellProduct.set(_normalizeBoolFromApi(item.isSellProduct, QString()));

    QList<std::optional<ProductServiceImage>> images;
    for (const DashboardShopProductListItemsProductImage& image : item.productImage.value_or(QList<DashboardShopProductListItemsProductImage>())) {
        // Entries without an address are dropped. The list is replaced as a whole, so an item
        // without images clears those of the item before it.
        if (!image.imageUrl.value_or(QString()).isEmpty())
            images.append(ProductServiceImage{.imageUrl = image.imageUrl});
    }
    productServiceImages.set(std::move(images));

    // Comes after the fields because filling them can raise such flags; setGstTaxByPercentage, for
    // one, sets `isGstTaxValid` when it finds a slab.
    resetErrorStates();
    resetSuccessStates();
    for (bx::Rx<bool>* flag : {&openingQtyError, &openingAmountError, &serialNoError, &minStockQtyError, &purchasePriceError, &isOpeningQtyValid,
                               &isOpeningAmountValid, &isSerialNoValid, &isMinStockQtyValid, &isPurchasePriceValid})
        flag->set(false);
    showValidation.set(false);
    isPopulating.set(false);
}

// Rebuilds the key-and-value detail, similar-SKU and similar-name rows from the item.
void GenericProductServiceController::_fillRows(const DashboardShopProductListItems& item, bool dispose)
{
    // The old inputs are handed over before the list is replaced, since the list holds the
    // pointers to them. Both fills in this file pass true.
    if (dispose) {
        for (const SpecificationRow& row : specificationControllers.peek()) {
            _safeDisposeController(row.key);
            _safeDisposeController(row.value);
        }
    }
    QList<SpecificationRow> specifications;
    for (const auto& entry : item.productSpecification.value_or(QList<DashboardShopProductListItemsProductSpecification>())) {
        // The text can come under either of two fields; `specifications` is used when `value` is
        // missing or blank.
        const QString value = !isBlank(entry.value) ? *entry.value : entry.specifications.value_or(QString());
        specifications.append(SpecificationRow{new TextEditingController(entry.key.value_or(QString()), this), new TextEditingController(value, this)});
    }
    specificationControllers.set(std::move(specifications));
    // An item without details still gets one row to type in.
    if (specificationControllers.peek().isEmpty())
        addSpecificationRow();

    // Shared by the SKU and name rows, which follow the same rule: old inputs go first, then one
    // input per text, and a single empty input when there is none.
    const auto rebuild = [this, dispose](bx::Rx<QList<TextEditingController*>>& rows, const std::optional<QStringList>& texts) {
        if (dispose) {
            for (TextEditingController* input : rows.peek())
                _safeDisposeController(input);
        }
        QList<TextEditingController*> fresh;
        for (const QString& text : texts.value_or(QStringList()))
            fresh.append(new TextEditingController(text, this));
        if (fresh.isEmpty())
            fresh.append(new TextEditingController(this));
        rows.set(std::move(fresh));
    };
    rebuild(similarProductServiceSkuControllers, item.similarProductSku);
    rebuild(similarProductServiceNameControllers, item.similarProductName);
}

// Works from two fields. The listed numbers win over the raw `serial_no`, which can be a flag or
// the numbers themselves. Listed "A1, A2" gives "Yes" and two rows; a lone "yes" gives "Yes"
// without numbers; "0" with nothing listed gives "No".
void GenericProductServiceController::_fillSerialNumbers(const DashboardShopProductListItems& item, bool fromEdit)
{
    const QString raw = item.serialNo.value_or(QString());
    const QString lower = raw.toLower();
    const QString listed = item.productSerialNo.value_or(QString()).trimmed();
    // A flag word tells tracking; it is never a serial number itself.
    const bool tracked = !listed.isEmpty() || (!lower.isEmpty() && lower != QStringLiteral("0") && lower != QStringLiteral("no") &&
                                               lower != QStringLiteral("false"));
    if (fromEdit)
        serialNo.set(_normalizeBoolFromApi(item.serialNo, QStringLiteral("No")));
    if (!tracked) {
        if (!fromEdit)
            serialNo.set(QStringLiteral("No"));
        if (serialNo.peek() == QStringLiteral("Yes"))
            serialNo.set(QStringLiteral("No"));
        _setSerialRows({});
        return;
    }
    serialNo.set(QStringLiteral("Yes"));
    // The untouched `raw` is used rather than `lower`, so the serial numbers keep their capitals.
    const QString source = !listed.isEmpty() ? listed : (isFlagWord(lower) ? QString() : raw);
    QStringList pieces;
    // Empty pieces are dropped, so "A1, ,A2," gives A1 and A2.
    for (const QString& piece : source.split(QLatin1Char(','))) {
        if (!piece.trimmed().isEmpty())
            pieces << piece.trimmed();
    }
    _setSerialRows(pieces);
    syncSerialNoControllers();
}

// ---- the fill from a list row ----

QCoro::Task<void> GenericProductServiceController::populateFieldsFromProductService(DashboardShopProductListItems item)
{
    // Starting from a reset form is why the vehicle part below has no branch that clears, as
    // _fillFromDetail has. This fill also looks up no service or product type and loads no images:
    // it sets the type's name as text only.
    resetForm();
    isPopulating.set(true);
    isEdit.set(true);
    editId.set(item.id ? std::optional(QString::number(*item.id)) : std::nullopt);
    if (coreBusiness.peek().isEmpty() && onLoadCoreBusiness)
        co_await bx::ownedBy(this, onLoadCoreBusiness(*this));
    if (shouldShowVehicleFields()) {
        vehicleNameController->setText(item.vehicleName.value_or(QString()));
        vehicleBrandController->setText(item.brandName.value_or(QString()));
        vehicleVariantController->setText(item.modelName.value_or(QString()));
        co_await _loadVehicleMasters(item);
    }
    nameController->setText(item.name.value_or(QString()));
    skuController->setText(item.skuProductCodeBarcode.value_or(QString()));
    brandManufacturerController->setText(item.brandManufacturer.value_or(QString()));
    mrpController->setText(item.mrp ? shortestText(*item.mrp) : QString());
    sellingPriceController->setText(item.sellingPrice.value_or(QString()));
    stockQty.set(numberOf(item.stockQuantity).value_or(0));
    // Unlike the edit load, a missing stock shows "0" here, not an empty field.
    stockQtyController->setText(_formatDouble(stockQty.peek()));
    unitOfMeasure.set(item.unitOfMeasure.value_or(QString()));
    warrantyController->setText(item.warranty.value_or(QString()));
    descriptionController->setText(item.description.value_or(QString()));
    productTypeController->setText(item.productTypeName.value_or(QString()));
    productCategoryController->setText(item.productCategoryName.value_or(QString()));
    if (shouldShowVehicleFields() && item.productCategoryId) {
        CustomListController* lists = customListController;
        if (lists->productCategoryList.peek().isEmpty())
            co_await bx::ownedBy(this, lists->fetchShopProductCategories());
        // Searched by id only. If it isn't found, the name set just above stays in the field and
        // no category is selected.
        if (const auto found = byId(lists->productCategoryList.peek(), item.productCategoryId)) {
            selectedProductCategory.set(found);
            productCategoryController->setText(found->name.value_or(QString()));
        }
    }
    manufacturingYearController->setText(item.manufacturingYear ? QString::number(*item.manufacturingYear) : QString());
    // The year is marked valid simply because the item has one; its range is not checked here.
    isManufacturingYearValid.set(!manufacturingYearController->text().isEmpty());
    hsnType.set(isService.peek() ? QStringLiteral("Service") : QStringLiteral("Goods"));
    hsnCodeController->setText(item.hsnCode.value_or(QString()));
    isHsnCodeSelected.set(!isBlank(item.hsnCode));
    const QString rate = item.gstTax.value_or(QString());
    gstTaxController->setText(rate);
    if (!rate.isEmpty()) {
        // Shortened first, so "18.00" shows as "18" when no slab matches. With a match, the next
        // call puts in the slab's own spelling.
        gstTaxController->setText(_formatNumericString(rate));
        setGstTaxByPercentage(rate);
    }
    minStockQty.set(numberOf(item.minStockQty).value_or(0));
    // A minimum of 0 is left empty here, while the edit load shows "0" when the server sent it.
    minStockQtyController->setText(minStockQty.peek() != 0 ? _formatDouble(minStockQty.peek()) : QString());
    openingQty.set(numberOf(item.openingQty).value_or(0));
    openingQtyController->setText(openingQty.peek() != 0 ? _formatDouble(openingQty.peek()) : QString());
    openingAmountController->setText(numberOf(item.openingAmount).value_or(0) > 0 ? item.openingAmount.value_or(QString()) : QString());
    sellingPriceTaxType.set(isBlank(item.sellingPriceGst) ? defaultTaxType() : _normalizeTaxValueFromApi(*item.sellingPriceGst));
    purchasePriceTaxType.set(isBlank(item.purchasePriceGst) ? defaultTaxType() : _normalizeTaxValueFromApi(*item.purchasePriceGst));
    if (!item.reverseCharge) {
        reverseCharge.set(QStringLiteral("No"));
    } else {
        // Differs from _normalizeBoolFromApi in two ways: the word "null" counts as "No", and a
        // value it doesn't know is kept as sent instead of becoming the default.
        const QString lower = item.reverseCharge->toLower();
        reverseCharge.set(lower == QStringLiteral("1") || lower == QStringLiteral("yes")                                   ? QStringLiteral("Yes")
                          : lower == QStringLiteral("0") || lower == QStringLiteral("no") || lower == QStringLiteral("null") ? QStringLiteral("No")
                                                                                                                              : *item.reverseCharge);
    }
    // A missing flag counts as GST applying; if it is there, only 1 does.
    isGst.set(!item.isGst || *item.isGst == 1);
    purchasePriceController->setText(item.purchasePrice.value_or(QString()));
    stockMaintain.set(_normalizeBoolFromApi(item.stockMaintain, QStringLiteral("Yes")));
    isSellProduct.set(_normalizeBoolFromApi(item.isSellProduct, QString()));
    listingType.set(item.listingType.value_or(QString()));
    itemCondition.set(item.itemCondition.value_or(QString()));
    minBudgetController->setText(item.minBudget.value_or(QString()));
    maxBudgetController->setText(item.maxBudget.value_or(QString()));
    _fillSerialNumbers(item, false);
    _fillRows(item, true);
    // Lowered after the fill because a slab found above has set `isGstTaxValid`, and a rate that
    // was merely loaded should not show as confirmed.
    isHsnCodeValid.set(false);
    isGstTaxValid.set(false);
    isPopulating.set(false);
}
