// The typed lookups of the catalogue form and the picks that fill it.

#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/controllers/catalogue_rows.h"

#include "app/api/server_call.h"
#include "app/models/json/number_parse.h"
#include "app/core/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// Leaves the key out when the value is missing or empty, so a filter the user has not set does not
// reach the request at all. A plain QString converts to the optional, which is how the search text
// goes through the same check.
void put(Json& body, const char* key, const std::optional<QString>& value)
{
    if (value && !value->isEmpty())
        body[key] = value->toStdString();
}

// Returns a copy of the first row with this id. No id, or an id the list does not hold, gives
// nullopt, so a caller that sets a selection straight from the result also clears it when nothing
// matches. The list therefore has to be loaded before the call.
template <class Row>
std::optional<Row> byId(const QList<Row>& rows, std::optional<qint64> id)
{
    if (!id)
        return std::nullopt;
    for (const Row& row : rows) {
        if (row.id == id)
            return row;
    }
    return std::nullopt;
}

// Drops the empty entries of a reply and copies the rest, so the suggestion list holds records
// that can be read without a null check.
QList<DashboardShopProductListItems> plain(const ProductItems& items)
{
    QList<DashboardShopProductListItems> rows;
    for (const ProductItem& item : items) {
        if (item)
            rows.append(*item);
    }
    return rows;
}

} // namespace

// ---- change handlers ----

void GenericProductServiceController::onNameChanged(const QString& text)
{
    // Spaces alone count as blank: "  " raises the error just as an empty field does.
    const bool blank = text.trimmed().isEmpty();
    nameError.set(blank);
    isNameValid.set(!blank);
    // The callback holds its own copy of the text, because it can run after the handler has
    // returned and the caller's string is gone. A blank name is still looked up; put then drops
    // "search" and the request asks for page 1 without a search term.
    _nameDebounce.run([this, text] { bx::startDetached(_nameLookup(text.trimmed()), QStringLiteral("part name suggestions")); });
}

QCoro::Task<void> GenericProductServiceController::_nameLookup(QString text)
{
    // Read once before the request, so the filters, the endpoint and the reply type agree even if
    // the form switches kind while the reply is awaited.
    const bool service = isService.peek();
    Json body = Json::object();
    body["page"] = 1;
    put(body, "search", text);
    // These filters go with a product lookup; a service lookup sends the page and the search text
    // alone.
    if (!service) {
        put(body, "core_service_id", _getProfileCoreServiceId());
        put(body, "listing_type", customListController->listingType.peek());
        put(body, "min_budget", customListController->minBudget.peek());
        put(body, "max_budget", customListController->maxBudget.peek());
        put(body, "item_condition", customListController->itemCondition.peek());
    }
    // Latest wins: a lookup typed since then takes the list; this one's reply is dropped.
    const ServerCall call{.endpoint = service ? QStringLiteral("service_list") : QStringLiteral("product_list"),
                          .body = std::move(body),
                          .latest = &m_nameLookups,
                          .loading = &m_nameLookupLoads};
    // The two kinds differ in reply type, which is a template argument, hence two calls instead of
    // one. Both replies end as the same row type through plain. When a call fails the suggestions
    // already shown stay, and an exception is logged without troubling the user who is still
    // typing.
    if (service) {
        const auto reply = co_await serverCall<catalogue_rows::ServicesReply>(this, call);
        if (reply.ok())
            nameSuggestions.set(plain(reply->items));
        else if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching part name suggestions: ") + reply.errorText());
        co_return;
    }
    const auto reply = co_await serverCall<catalogue_rows::GoodsReply>(this, call);
    if (reply.ok())
        nameSuggestions.set(plain(reply->items));
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching part name suggestions: ") + reply.errorText());
}

void GenericProductServiceController::onSkuProductServiceCodeBarcodeChanged(const QString& text)
{
    skuError.set(false);
    isSkuValid.set(!text.trimmed().isEmpty());
    // An item being edited gets no SKU suggestions: the list is emptied and the handler returns
    // before it schedules a lookup.
    if (isEdit.peek()) {
        skuSuggestions.set({});
        return;
    }
    _skuDebounce.run([this, text] { bx::startDetached(_skuLookup(text.trimmed()), QStringLiteral("SKU suggestions")); });
}

QCoro::Task<void> GenericProductServiceController::_skuLookup(QString text)
{
    // The ticket is taken before the first wait and checked after it. If the lookup for "AB" is
    // still waiting when the one for "ABC" starts, the reply for "AB" is no longer current and is
    // dropped, so a slow early reply cannot overwrite a later one.
    const quint64 ticket = m_skuLookups.next();
    // Kept in a local so that it lasts until the coroutine ends, whether by reply or by exception.
    // Without the name it would be destroyed at once, before the fetch starts.
    const auto loading = m_skuLookupLoads.start();
    try {
        QList<DashboardShopProductListItems> found = co_await bx::ownedBy(this, customListController->fetchProductSkuSuggestion(text));
        if (m_skuLookups.isCurrent(ticket))
            skuSuggestions.set(std::move(found));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching SKU productService code suggestions: ") + QString::fromUtf8(e.what()));
    }
}

void GenericProductServiceController::onBrandManufacturerChanged(const QString& text, bool isFromTap)
{
    // A tap does not change the text, so it leaves the error and valid marks as they are and goes
    // on to the lookup. Typing clears the error and judges the new text.
    if (!isFromTap) {
        brandManufacturerError.set(false);
        isBrandManufacturerValid.set(!text.trimmed().isEmpty());
    }
    if (isEdit.peek()) {
        brandManufacturerSuggestions.set({});
        return;
    }
    _brandDebounce.run([this, text] { bx::startDetached(_brandLookup(text.trimmed()), QStringLiteral("brand suggestions")); });
}

QCoro::Task<void> GenericProductServiceController::_brandLookup(QString text)
{
    const auto loading = m_brandLookupLoads.start();
    try {
        // This fetch hands back no rows of its own; they are read from productBrandList on the
        // shared list controller. The copy into the suggestions must therefore stay after the
        // wait, and an exception skips it, leaving the earlier suggestions in place.
        co_await bx::ownedBy(this, customListController->fetchProductBrandSuggestion(text, _getProfileCoreServiceId()));
        brandManufacturerSuggestions.set(customListController->productBrandList.peek());
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching brand manufacturer suggestions: ") + QString::fromUtf8(e.what()));
    }
}

void GenericProductServiceController::onBrandManufacturerTap()
{
    // Tapping the field asks for brands when none are at hand, with whatever text it holds, even
    // none. With suggestions present a tap sends nothing.
    if (brandManufacturerSuggestions.peek().isEmpty())
        onBrandManufacturerChanged(brandManufacturerController->text(), true);
}

void GenericProductServiceController::onHsnCodeChanged(const QString& text)
{
    // Typing undoes an earlier pick. Without the selected mark validateFields refuses a non-empty
    // code, and without the id syncHsnUpdates writes nothing back, so edited text cannot pass as
    // the suggestion it came from.
    isHsnCodeSelected.set(false);
    isHsnCodeValid.set(false);
    hsnCodeError.set(false);
    hsnCodeId.set(std::nullopt);
    // Emptying the field also takes away the description and GST rate that came with the code. A
    // code that is merely edited keeps them until another suggestion is picked.
    if (text.isEmpty()) {
        hsnDescription.set(QString());
        gstTaxController->clear();
        isGstTaxValid.set(false);
        gstTaxError.set(false);
        selectedGstTax.set(std::nullopt);
    }
    _hsnDebounce.run([this, text] {
        // The type is decided when the callback runs, not at the keystroke. If a suggestion has
        // been picked by then, its hsnType is used; otherwise the kind of the form gives "Service"
        // or "Goods".
        const QString type = isHsnCodeSelected.peek() ? hsnType.peek() : (isService.peek() ? QStringLiteral("Service") : QStringLiteral("Goods"));
        bx::startDetached(customListController->fetchHsnCodeList(text.trimmed(), type), QStringLiteral("HSN suggestions"));
    });
}

void GenericProductServiceController::onVehicleNameChanged(const QString& text)
{
    if (showValidation.peek())
        showValidation.set(false);
    else
        vehicleNameError.set(false);
    isVehicleNameValid.set(!text.trimmed().isEmpty());
    // A blank name also empties the brand and variant suggestions, which may have come from a
    // vehicle picked earlier.
    if (text.trimmed().isEmpty()) {
        vehicleBrandSuggestions.set({});
        vehicleVariantSuggestions.set({});
    }
    _vehicleNameDebounce.run([this, text] { bx::startDetached(customListController->fetchVehicleName(text.trimmed()), QStringLiteral("vehicle names")); });
}

void GenericProductServiceController::onVehicleBrandChanged(const QString& text)
{
    isVehicleBrandValid.set(!text.trimmed().isEmpty());
    _vehicleBrandDebounce.run([this, text] {
        // The controller and the query are parameters, not captures. A coroutine copies its
        // parameters into its own frame, while captures stay in the lambda object, a temporary
        // that is gone once this statement ends. Turning them into captures would leave the code
        // after co_await reading freed memory.
        bx::startDetached(
            [](GenericProductServiceController* self, QString query) -> QCoro::Task<void> {
                co_await bx::ownedBy(self, self->customListController->fetchVehicleCompanies(query));
                self->vehicleBrandSuggestions.set(self->customListController->vehicleCompanyList.peek());
            }(this, text.trimmed()),
            QStringLiteral("vehicle brands"));
    });
}

void GenericProductServiceController::onVehicleVariantChanged(const QString& text)
{
    isVehicleVariantValid.set(!text.trimmed().isEmpty());
    const std::optional<VehicleTypeVehicleType> type = customListController->selectedVehicleType.peek();
    // Variants are looked up within a vehicle type, so without a selected type that has an id
    // there is nothing to ask for. The old suggestions are cleared and no lookup is scheduled.
    if (!type || !type->id) {
        vehicleVariantSuggestions.set({});
        return;
    }
    // The type id is fixed at the keystroke and travels with the query, so choosing another type
    // before the callback runs does not pair this text with that type.
    const qint64 typeId = *type->id;
    _vehicleVariantDebounce.run([this, text, typeId] {
        bx::startDetached(
            [](GenericProductServiceController* self, QString query, qint64 id) -> QCoro::Task<void> {
                co_await bx::ownedBy(self, self->customListController->fetchVehicleVariants(query, id));
                self->vehicleVariantSuggestions.set(self->customListController->vehicleVariantList.peek());
            }(this, text.trimmed(), typeId),
            QStringLiteral("vehicle variants"));
    });
}

// ---- picks ----

void GenericProductServiceController::onBrandManufacturerSuggestionTap(const ProductBrand& brand)
{
    // A suggestion without a name empties the field. Validity is then read back from the field, so
    // such a pick ends as not valid rather than as a blank value marked good.
    brandManufacturerController->setText(brand.brandManufacturer.value_or(QString()));
    isBrandManufacturerValid.set(!brandManufacturerController->text().trimmed().isEmpty());
    brandManufacturerError.set(false);
    brandManufacturerSuggestions.set({});
}

void GenericProductServiceController::onVehicleBrandSuggestionTap(const FetchVehicleCompanyCompany& company)
{
    vehicleBrandController->setText(company.name.value_or(QString()));
    isVehicleBrandValid.set(!vehicleBrandController->text().trimmed().isEmpty());
    vehicleBrandSuggestions.set({});
}

void GenericProductServiceController::onVehicleVariantSuggestionTap(const VehicleVariantVVariant& variant)
{
    vehicleVariantController->setText(variant.name.value_or(QString()));
    isVehicleVariantValid.set(!vehicleVariantController->text().trimmed().isEmpty());
    vehicleVariantSuggestions.set({});
}

void GenericProductServiceController::onManufacturingYearSelected(std::optional<int> year)
{
    // No year means the choice was taken back: value, text and both marks are reset together, so
    // requestBody finds no manufacturing year to send.
    if (!year) {
        manufacturingYear.set(std::nullopt);
        manufacturingYearController->clear();
        manufacturingYearError.set(false);
        isManufacturingYearValid.set(false);
        return;
    }
    manufacturingYear.set(*year);
    manufacturingYearController->setText(QString::number(*year));
    manufacturingYearError.set(false);
    isManufacturingYearValid.set(true);
    // Choosing a year turns off the validation display that validateFields switched on; clearing
    // the year leaves it as it is.
    if (showValidation.peek())
        showValidation.set(false);
}

void GenericProductServiceController::onVehicleColorSelected(std::optional<VehicleColorVehicleColor> color) { selectedVehicleColor.set(std::move(color)); }

void GenericProductServiceController::onNumberPlateColorSelected(std::optional<NumberPlateColorListNumberPlateColor> color)
{
    selectedNumberPlateColor.set(std::move(color));
}

void GenericProductServiceController::onHsnCodeSuggestionTap(const HsnCodeData& code)
{
    hsnCodeController->setText(code.hsnCode.value_or(QString()));
    const QString type = code.type.value_or(QString());
    const QString description = code.description.value_or(QString());
    // The type goes in front of the description: "Goods" and "Brake parts" give "[Goods] Brake
    // parts". Without a type the description stands alone, with no empty brackets.
    hsnDescription.set(type.isEmpty() ? description : QStringLiteral("[") + type + QStringLiteral("] ") + description);
    isHsnCodeSelected.set(true);
    // The id is what syncHsnUpdates needs for its write-back; it stays until the code text is
    // typed over.
    hsnCodeId.set(code.id);
    // Reduced to two spellings whatever the case of the incoming type: "SERVICE" becomes
    // "Service", while a missing or different type becomes "Goods". Later HSN lookups and the
    // write-back use this value.
    hsnType.set(type.toLower() == QStringLiteral("service") ? QStringLiteral("Service") : QStringLiteral("Goods"));
    isHsnCodeValid.set(!hsnCodeController->text().trimmed().isEmpty());
    hsnCodeError.set(false);
    customListController->hsnCodeList.set({});
    const QString gst = code.gst.value_or(QString());
    // The rate follows the code. A code with a rate fills the text and the selected rate together;
    // a code without one clears both, so the rate of the previous code does not stay beside the
    // new one.
    if (!gst.isEmpty()) {
        gstTaxController->setText(gst);
        isGstTaxValid.set(true);
        gstTaxError.set(false);
        setGstTaxByPercentage(gst);
    } else {
        gstTaxController->clear();
        gstTaxError.set(false);
        isGstTaxValid.set(false);
        selectedGstTax.set(std::nullopt);
    }
}

QCoro::Task<void> GenericProductServiceController::onSkuProductServiceCodeBarcodeSuggestionTap(DashboardShopProductListItems item)
{
    skuController->setText(item.skuProductCodeBarcode.value_or(QString()));
    isSkuValid.set(false);
    skuError.set(false);
    skuSuggestions.set({});
    // An item with neither name nor id has nothing more to give than its SKU, which is already in
    // the field. Otherwise the item is copied, but the form does not turn to editing here as it
    // does after a name pick.
    if (!item.name && !item.id)
        co_return;
    co_await _copyItem(std::move(item));
}

// Column C: the item copied into the form, its flags left clear for the user to confirm.
QCoro::Task<void> GenericProductServiceController::_copyItem(DashboardShopProductListItems item)
{
    CustomListController* lists = customListController;
    const auto isBlank = [](const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); };
    skuController->setText(item.skuProductCodeBarcode.value_or(QString()));
    nameController->setText(item.name.value_or(QString()));
    brandManufacturerController->setText(item.brandManufacturer.value_or(QString()));
    warrantyController->setText(item.warranty.value_or(QString()));
    descriptionController->setText(item.description.value_or(QString()));
    // The MRP comes as a number and is first written with two decimals, 250 as "250.00", before it
    // is formatted for the field. The selling and purchase prices come as text and go in
    // unchanged.
    mrpController->setText(item.mrp ? _formatNumericString(QString::number(*item.mrp, 'f', 2)) : QString());
    isMrpValid.set(!mrpController->text().trimmed().isEmpty());
    sellingPriceController->setText(item.sellingPrice.value_or(QString()));
    isSellingPriceValid.set(!sellingPriceController->text().trimmed().isEmpty());
    // A missing or blank tax type falls back to the form's default; a filled one is turned from
    // the server's wording into the form's.
    sellingPriceTaxType.set(isBlank(item.sellingPriceGst) ? defaultTaxType() : _normalizeTaxValueFromApi(*item.sellingPriceGst));
    purchasePriceController->setText(item.purchasePrice.value_or(QString()));
    purchasePriceTaxType.set(isBlank(item.purchasePriceGst) ? defaultTaxType() : _normalizeTaxValueFromApi(*item.purchasePriceGst));
    // Runs after both the selling and the purchase tax type are set, since it takes no arguments
    // and works on what the form holds.
    _normalizeTaxTypes();
    // Missing or unreadable stock counts as 0, and 0 shows as an empty field.
    const std::optional<double> stock =
        item.stockQuantity ? bx::json::parseDecimalNumber(item.stockQuantity->trimmed().toStdString()) : std::nullopt;
    stockQty.set(stock.value_or(0));
    stockQtyController->setText(stockQty.peek() != 0 ? _formatDouble(stockQty.peek()) : QString());
    unitOfMeasure.set(item.unitOfMeasure.value_or(QString()));
    if (shouldShowVehicleFields()) {
        vehicleNameController->setText(item.vehicleName.value_or(QString()));
        vehicleBrandController->setText(item.brandName.value_or(QString()));
        vehicleVariantController->setText(item.modelName.value_or(QString()));
        // Matched against the lists as loaded now. If a list is still empty, or lacks the id, the
        // selection ends up empty.
        lists->selectedVehicleCategory.set(byId(lists->vehicleCategoryList.peek(), item.categoryId));
        lists->selectedFuelType.set(byId(lists->fuelTypeList.peek(), item.fuelTypeId));
        lists->selectedGearType.set(byId(lists->gearTypeList.peek(), item.gearTypeId));
        // The types are fetched for the item's category, so the type can be selected only after
        // that reply. This runs detached and the rest of the copy does not wait for it.
        if (item.categoryId) {
            bx::startDetached(
                [](GenericProductServiceController* self, qint64 category, std::optional<qint64> type) -> QCoro::Task<void> {
                    co_await bx::ownedBy(self, self->customListController->fetchVehicleTypes(category));
                    self->customListController->selectedVehicleType.set(byId(self->customListController->vehicleTypeList.peek(), type));
                }(this, *item.categoryId, item.typeId),
                QStringLiteral("vehicle types of a copied item"));
        }
    }
    // The name from the item shows at once. The lookup below then finds the record behind the id
    // and replaces the text with the record's own name. An id of 0 or less counts as no id.
    if (!isService.peek() && !item.productTypeName.value_or(QString()).isEmpty())
        productTypeController->setText(*item.productTypeName);
    if (!isService.peek() && item.productTypeId.value_or(0) > 0) {
        bx::startDetached(
            [](GenericProductServiceController* self, qint64 id) -> QCoro::Task<void> {
                co_await bx::ownedBy(self, self->customListController->fetchShopProductServiceTypes());
                if (const auto found = byId(self->customListController->productTypeList.peek(), std::optional(id))) {
                    self->selectedProductType.set(found);
                    self->productTypeController->setText(found->name.value_or(QString()));
                }
            }(this, *item.productTypeId),
            QStringLiteral("product type of a copied item"));
    }
    // Same path as the product type, but for forms that show the vehicle fields. Nothing is
    // touched when the fetched list lacks the id.
    if (shouldShowVehicleFields() && item.productCategoryId.value_or(0) > 0) {
        bx::startDetached(
            [](GenericProductServiceController* self, qint64 id) -> QCoro::Task<void> {
                co_await bx::ownedBy(self, self->customListController->fetchShopProductCategories());
                if (const auto found = byId(self->customListController->productCategoryList.peek(), std::optional(id))) {
                    self->selectedProductCategory.set(found);
                    self->productCategoryController->setText(found->name.value_or(QString()));
                }
            }(this, *item.productCategoryId),
            QStringLiteral("product category of a copied item"));
    }
    if (item.manufacturingYear.value_or(0) > 0) {
        manufacturingYear.set(item.manufacturingYear);
        manufacturingYearController->setText(QString::number(*item.manufacturingYear));
    }
    hsnCodeController->setText(item.hsnCode.value_or(QString()));
    gstTaxController->setText(item.gstTax.value_or(QString()));
    setGstTaxByPercentage(item.gstTax);
    serialNoController->setText(item.serialNo.value_or(QString()));
    // The number is kept for the sum in _save, while the field shows the text as it came: "10.50"
    // stays "10.50" beside the value 10.5. Zero, negative and unreadable quantities leave the
    // field empty.
    const std::optional<double> opening = item.openingQty ? bx::json::parseDecimalNumber(item.openingQty->trimmed().toStdString()) : std::nullopt;
    openingQty.set(opening.value_or(0));
    openingQtyController->setText(openingQty.peek() > 0 ? item.openingQty.value_or(QString()) : QString());
    const std::optional<double> amount =
        item.openingAmount ? bx::json::parseDecimalNumber(item.openingAmount->trimmed().toStdString()) : std::nullopt;
    openingAmountController->setText(amount.value_or(0) > 0 ? item.openingAmount.value_or(QString()) : QString());
    // The copied images carry a web address and no local file. _save uploads the entries that have
    // a file, so these are shown but not sent again.
    if (item.productImage && !item.productImage->isEmpty()) {
        QList<std::optional<ProductServiceImage>> images;
        for (const DashboardShopProductListItemsProductImage& image : *item.productImage)
            images.append(ProductServiceImage{.imageUrl = image.imageUrl});
        productServiceImages.set(std::move(images));
    }
    // The fallbacks differ on purpose of the later request: stock keeping falls back to "Yes",
    // while the sell choice falls back to empty, which requestBody leaves out instead of sending
    // "no".
    stockMaintain.set(_normalizeBoolFromApi(item.stockMaintain, QStringLiteral("Yes")));
    isSellProduct.set(_normalizeBoolFromApi(item.isSellProduct, QString()));
    listingType.set(item.listingType.value_or(QString()));
    minBudgetController->setText(item.minBudget.value_or(QString()));
    maxBudgetController->setText(item.maxBudget.value_or(QString()));
    itemCondition.set(item.itemCondition.value_or(QString()));
    if (item.producttype && item.producttype->subCategoryId)
        coreBusinessId.set(item.producttype->subCategoryId);
    _fillRows(item, true);

    // This has to come after the fields are filled, so that marks set on the way do not survive.
    // isMrpValid and isSellingPriceValid are not in the list and keep the values given to them
    // above.
    for (bx::Rx<bool>* flag : {&skuError, &nameError, &brandManufacturerError, &mrpError, &sellingPriceError, &stockQtyError, &unitError,
                               &productTypeError, &productCategoryError, &manufacturingYearError, &hsnCodeError, &gstTaxError,
                               &openingQtyError, &openingAmountError, &serialNoError, &purchasePriceError, &isSkuValid, &isNameValid,
                               &isBrandManufacturerValid, &isStockQtyValid, &isUnitValid, &isProductTypeValid, &isProductCategoryValid,
                               &isManufacturingYearValid, &isHsnCodeValid, &isGstTaxValid, &isOpeningQtyValid, &isOpeningAmountValid,
                               &isSerialNoValid, &isPurchasePriceValid, &vehicleNameError, &vehicleBrandError, &vehicleVariantError,
                               &isVehicleNameValid, &isVehicleBrandValid, &isVehicleVariantValid})
        flag->set(false);
    // A copied code counts as picked, so validateFields accepts it without another choice from the
    // suggestions. Typing in the field takes the mark away again.
    isHsnCodeSelected.set(!hsnCodeController->text().trimmed().isEmpty());
    co_return;
}

QCoro::Task<void> GenericProductServiceController::onNameSuggestionTap(DashboardShopProductListItems item)
{
    nameSuggestions.set({});
    // Passed as a copy, not moved, because the id is still read afterwards.
    co_await _copyItem(item);
    // Without an id there is no stored item to update, so the form keeps the copied values and its
    // present mode.
    if (!item.id)
        co_return;
    // From here a save goes out as an update of this id, not as a new item. Both values are set
    // before the detail is fetched.
    isEdit.set(true);
    editId.set(QString::number(*item.id));
    // The stored item whole: what the copy leaves out keeps its stored value on update.
    co_await fetchShopListDetail(QString::number(*item.id));
}

void GenericProductServiceController::onVehicleNameSuggestionTap(const FetchVehicleNameVName& vehicle)
{
    CustomListController* lists = customListController;
    vehicleNameController->setText(vehicle.vName.value_or(QString()));
    isVehicleNameValid.set(true);
    lists->vehicleNameList.set({});
    // The texts are filled at once from the picked vehicle. The selections behind them need lists
    // that may not be loaded yet, so _vehicleSelections resolves them in the background.
    vehicleBrandController->setText(vehicle.vCompany ? vehicle.vCompany->name.value_or(QString()) : QString());
    vehicleVariantController->setText(vehicle.vVariant ? vehicle.vVariant->name.value_or(QString()) : QString());
    isVehicleBrandValid.set(!vehicleBrandController->text().trimmed().isEmpty());
    isVehicleVariantValid.set(!vehicleVariantController->text().trimmed().isEmpty());
    bx::startDetached(_vehicleSelections(vehicle), QStringLiteral("vehicle selections"));
}

QCoro::Task<void> GenericProductServiceController::_vehicleSelections(FetchVehicleNameVName vehicle)
{
    CustomListController* lists = customListController;
    const std::optional<qint64> categoryId = vehicle.vCategory ? vehicle.vCategory->id : std::nullopt;
    const std::optional<qint64> typeId = vehicle.vType ? vehicle.vType->id : std::nullopt;
    const QString variantName = vehicle.vVariant ? vehicle.vVariant->name.value_or(QString()) : QString();
    try {
        // QCoro tasks start when they are called, so the missing lists load side by side and the
        // loop below waits for one after another. Lists that already have rows are not fetched
        // again, and the types are needed only when the vehicle names one.
        std::vector<QCoro::Task<void>> loads;
        if (lists->vehicleCategoryList.peek().isEmpty())
            loads.push_back(lists->fetchVehicleCategories());
        if (lists->fuelTypeList.peek().isEmpty())
            loads.push_back(lists->fetchFuelTypes());
        if (lists->gearTypeList.peek().isEmpty())
            loads.push_back(lists->fetchGearTypes());
        if (lists->vehicleTypeList.peek().isEmpty() && typeId)
            loads.push_back(lists->fetchVehicleTypes());
        for (QCoro::Task<void>& load : loads)
            co_await bx::ownedBy(this, std::move(load));

        // The lookups by id must follow the waits above, or byId would search empty lists. The
        // valid mark follows the result, so an id missing from the list counts as not chosen.
        lists->selectedVehicleCategory.set(byId(lists->vehicleCategoryList.peek(), categoryId));
        lists->vehicleCategoryValid.set(lists->selectedVehicleCategory.peek().has_value());
        const QString maker = vehicle.vCompany ? vehicle.vCompany->name.value_or(QString()) : QString();
        if (!maker.isEmpty()) {
            bx::startDetached(
                [](GenericProductServiceController* self, QString query) -> QCoro::Task<void> {
                    co_await bx::ownedBy(self, self->customListController->fetchVehicleCompanies(query));
                    self->vehicleBrandSuggestions.set(self->customListController->vehicleCompanyList.peek());
                }(this, maker),
                QStringLiteral("vehicle brands of a picked vehicle"));
        }
        // Captures nothing, so it can be handed by value into the coroutine below and run there
        // after this function has ended.
        const auto variantsOf = [](GenericProductServiceController* self, qint64 type, QString query) -> QCoro::Task<void> {
            co_await bx::ownedBy(self, self->customListController->fetchVehicleVariants(query, type));
            self->vehicleVariantSuggestions.set(self->customListController->vehicleVariantList.peek());
        };
        // Without a category the type is looked up in the list loaded above. Without a type as
        // well, the selection is cleared and no variants are fetched.
        if (!categoryId) {
            if (!typeId) {
                lists->selectedVehicleType.set(std::nullopt);
                lists->vehicleTypeValid.set(false);
            } else {
                lists->selectedVehicleType.set(byId(lists->vehicleTypeList.peek(), typeId));
                lists->vehicleTypeValid.set(lists->selectedVehicleType.peek().has_value());
                bx::startDetached(variantsOf(this, *typeId, variantName), QStringLiteral("vehicle variants of a picked vehicle"));
            }
        } else {
            bx::startDetached(
                [](GenericProductServiceController* self, qint64 category, std::optional<qint64> type, QString query,
                   decltype(variantsOf) variants) -> QCoro::Task<void> {
                    // With a category the steps depend on one another: fetch the types of that
                    // category, select the type among them, then fetch the variants of that type.
                    // Selecting earlier would search the list from before this fetch.
                    co_await bx::ownedBy(self, self->customListController->fetchVehicleTypes(category));
                    if (!type)
                        co_return;
                    self->customListController->selectedVehicleType.set(byId(self->customListController->vehicleTypeList.peek(), type));
                    self->customListController->vehicleTypeValid.set(self->customListController->selectedVehicleType.peek().has_value());
                    co_await variants(self, *type, query);
                }(this, *categoryId, typeId, variantName, variantsOf),
                QStringLiteral("vehicle types of a picked vehicle"));
        }
        lists->selectedFuelType.set(byId(lists->fuelTypeList.peek(), vehicle.fuelType ? vehicle.fuelType->id : std::nullopt));
        lists->fuelTypeValid.set(lists->selectedFuelType.peek().has_value());
        lists->selectedGearType.set(byId(lists->gearTypeList.peek(), vehicle.gearType ? vehicle.gearType->id : std::nullopt));
        lists->gearTypeValid.set(lists->selectedGearType.peek().has_value());
    } catch (const std::exception& e) {
        // Catches failures of the list loads awaited above; the detached lookups are coroutines of
        // their own and their exceptions do not arrive here.
        AppLogger::e(QStringLiteral("Error while setting vehicle selections: ") + QString::fromUtf8(e.what()));
    }
}
