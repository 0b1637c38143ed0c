// The save side of the catalogue form: the rules an item passes, the request of each kind,
// create and update (JSON, or multipart with the picked images) and the HSN write-back.

#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/entity/product_registration_entity.h"
#include "app/core/logger_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigator.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScopeGuard>
#include <nlohmann/json.hpp>

#include <cmath>

using Json = nlohmann::ordered_json;

namespace {

// Gives no number for text that does not read as one. Callers that want to judge a negative value
// themselves pass allowNegative.
std::optional<double> typedNumber(const QString& text, bool allowNegative = false)
{
    return bx::money::readTypedAmount(text, {.allowNegative = allowNegative}).number();
}

// Blank, unreadable and zero text fail alike.
bool isPositive(const QString& text)
{
    const std::optional<double> value = typedNumber(text);
    return value && *value > 0;
}

// Joins the trimmed, non-blank rows with commas: " A1 ", "" and "B2" give "A1,B2". Null rows are
// skipped, and no filled row gives an empty string.
QString joinedRows(const QList<TextEditingController*>& rows)
{
    QStringList texts;
    for (const TextEditingController* row : rows) {
        const QString text = row ? row->text().trimmed() : QString();
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join(QLatin1Char(','));
}

// A missing record and a record without an id both give an empty string, which requestBody then
// removes from the product request.
template <class Record>
std::string idOf(const std::optional<Record>& record)
{
    return record && record->id ? std::to_string(*record->id) : std::string();
}

std::string str(const QString& text) { return text.toStdString(); }

// What a failed call says after the kind's failure text, without the exception's type words
// (the multipart failure carries them inside too: "Multipart Error: Exception: File ...").
QString causeOf(QString errorText) { return errorText.remove(QStringLiteral("Exception: ")); }

void closeWithTrue(QWidget* context)
{
    // Goes back only while the form is still the current page. If the user has moved on during the
    // save, back would close whatever page is on top now.
    if (bx::Navigator* navigator = bx::Navigator::of(context); navigator && navigator->isCurrent(context))
        navigator->back(true);
}

} // namespace

// ---- derived values ----

QString GenericProductServiceController::productServiceSerialNoCsv() const
{
    // Answering "No" holds back the numbers even when rows are still filled in.
    if (serialNo.peek() == QStringLiteral("No"))
        return {};
    return joinedRows(productServiceSerialNoControllers.peek());
}

QString GenericProductServiceController::similarProductServiceSkuCsv() const { return joinedRows(similarProductServiceSkuControllers.peek()); }

QString GenericProductServiceController::similarProductServiceNameCsv() const { return joinedRows(similarProductServiceNameControllers.peek()); }

QString GenericProductServiceController::specificationsJson() const
{
    Json rows = Json::array();
    for (const SpecificationRow& row : specificationControllers.peek()) {
        const QString key = row.key ? row.key->text().trimmed() : QString();
        const QString value = row.value ? row.value->text().trimmed() : QString();
        // A row counts when both key and value are filled. Without such rows the result is the
        // text "[]", not an empty string, so the removal of empty keys in requestBody does not
        // drop it.
        if (!key.isEmpty() && !value.isEmpty())
            rows.push_back(Json{{"key", str(key)}, {"value", str(value)}});
    }
    return QString::fromStdString(rows.dump());
}

// An unanswered choice is sent as "no". Where unanswered must stay distinct from no, the caller
// has to test for empty first, as requestBody does for is_sell_product.
QString GenericProductServiceController::_mapBoolToApi(const QString& text) { return text.isEmpty() ? QStringLiteral("no") : text.toLower(); }

QString GenericProductServiceController::_getTaxValueForApi(const QString& text)
{
    const QString lower = text.toLower();
    // "without" must be tested first because it contains "with"; in the other order "Without GST"
    // would go out as "With GST". Text with neither word passes unchanged.
    if (lower.contains(QStringLiteral("without")))
        return QStringLiteral("Without GST");
    if (lower.contains(QStringLiteral("with")))
        return QStringLiteral("With GST");
    return text;
}

// ---- the rules ----

bool GenericProductServiceController::validateFields()
{
    showValidation.set(true);
    const bool edit = isEdit.peek();
    const bool offered = isSellProduct.peek().toLower() == QStringLiteral("yes");
    const bool namePresent = !nameController->text().trimmed().isEmpty();
    const bool skuPresent = !skuController->text().trimmed().isEmpty();
    const QString mrp = mrpController->text().trimmed();
    // When creating, a blank MRP passes unless the item is offered for sale, and a filled one must
    // be above 0, so "0" is refused. When editing, the MRP is not checked. The selling price below
    // has no such exception.
    const bool mrpOk = edit || (mrp.isEmpty() ? !offered : isPositive(mrp));
    const bool sellingOk = isPositive(sellingPriceController->text().trimmed());
    // The stock text itself decides: a negative or unreadable one is not saved as 0.
    const QString stock = stockQtyController->text().trimmed();
    bool stockOk = true;
    if (!edit) {
        if (stock.isEmpty())
            stockOk = !offered;
        else {
            // Negatives are let through the reading so that the range test decides: "0" passes,
            // "-2" reads as a number and is then refused.
            const std::optional<double> value = typedNumber(stock, true);
            stockOk = value && *value >= 0;
        }
    }
    const bool unitOk = edit || !unitOfMeasure.peek().isEmpty();
    // The product type only feeds its valid mark; a missing one does not stop the save.
    const bool typePresent = selectedProductType.peek().has_value() || !productTypeController->text().trimmed().isEmpty();
    const QString hsn = hsnCodeController->text().trimmed();
    // A blank code is acceptable at this point, but typed text must come from a picked suggestion.
    // The GST rule further down makes the code required when business GST is on.
    const bool hsnOk = hsn.isEmpty() || isHsnCodeSelected.peek();
    // Returns false so that a rule can show its message and leave in one statement.
    const auto fail = [](const QString& text) {
        ModernToast::showError(text, nullptr);
        return false;
    };

    CustomListController* lists = customListController;
    vehicleNameError.set(false);
    // The vehicle fields are marked, not enforced: nothing in this block returns. Forms without
    // them get the same marks cleared, so none remain from another kind of item.
    if (shouldShowVehicleFields()) {
        isVehicleNameValid.set(!vehicleNameController->text().trimmed().isEmpty());
        isVehicleBrandValid.set(!vehicleBrandController->text().trimmed().isEmpty());
        isVehicleVariantValid.set(!vehicleVariantController->text().trimmed().isEmpty());
        vehicleBrandError.set(false);
        vehicleVariantError.set(false);
        for (bx::Rx<bool>* flag : {&lists->vehicleCategoryError, &lists->vehicleTypeError, &lists->fuelTypeError, &lists->gearTypeError})
            flag->set(false);
        lists->vehicleCategoryValid.set(lists->selectedVehicleCategory.peek().has_value());
        lists->vehicleTypeValid.set(lists->selectedVehicleType.peek().has_value());
        lists->fuelTypeValid.set(lists->selectedFuelType.peek().has_value());
        lists->gearTypeValid.set(lists->selectedGearType.peek().has_value());
    } else {
        for (bx::Rx<bool>* flag : {&isVehicleNameValid, &isVehicleBrandValid, &isVehicleVariantValid, &vehicleBrandError, &vehicleVariantError,
                                   &lists->vehicleCategoryError, &lists->vehicleTypeError, &lists->fuelTypeError, &lists->gearTypeError,
                                   &lists->vehicleCategoryValid, &lists->vehicleTypeValid, &lists->fuelTypeValid, &lists->gearTypeValid})
            flag->set(false);
    }
    serviceError.set(false);
    isServiceValid.set(selectedService.peek().has_value());
    const bool vehicleGoods = isCoreBusinessVehicleFlow() && !isService.peek();
    productCategoryError.set(false);
    isProductCategoryValid.set(vehicleGoods);

    // From here the order of the rules is the order of the messages. The first broken rule
    // returns, so the user sees one message at a time and the marks further down keep their former
    // state.
    nameError.set(!namePresent);
    isNameValid.set(namePresent);
    if (!namePresent)
        return fail(isService.peek() ? QStringLiteral("Please enter Service Name") : QStringLiteral("Please enter Part Name"));
    productTypeError.set(false);
    isProductTypeValid.set(typePresent);
    brandManufacturerError.set(false);
    isBrandManufacturerValid.set(!brandManufacturerController->text().trimmed().isEmpty());
    mrpError.set(!mrpOk);
    isMrpValid.set(mrpOk);
    if (!mrpOk)
        return fail(QStringLiteral("Please enter a valid MRP"));
    sellingPriceError.set(!sellingOk);
    isSellingPriceValid.set(sellingOk);
    if (!sellingOk)
        return fail(QStringLiteral("Please enter a valid Selling Price"));
    stockQtyError.set(!stockOk);
    isStockQtyValid.set(stockOk);
    if (!stockOk)
        return fail(QStringLiteral("Please enter Stock Quantity"));
    unitError.set(!unitOk);
    if (!unitOk)
        return fail(QStringLiteral("Please select Unit"));
    skuError.set(false);
    isSkuValid.set(skuPresent);
    serviceError.set(false);
    isServiceValid.set(selectedService.peek().has_value());
    manufacturingYearError.set(false);
    isManufacturingYearValid.set(true);
    hsnCodeError.set(!hsnOk);
    isHsnCodeValid.set(hsnOk && !hsn.isEmpty());
    if (!hsnOk)
        return fail(QStringLiteral("Please select a valid HSN/SAC Code from suggestions"));
    // With GST on, the blank code that passed above becomes an error, and a rate is needed as
    // well. With GST off, both rate marks are cleared.
    if (isBusinessGstOn()) {
        if (hsn.isEmpty()) {
            hsnCodeError.set(true);
            return fail(QStringLiteral("Please enter HSN/SAC Code"));
        }
        // The selected rate is written into the field, not just accepted, because requestBody
        // takes gst_tax from the field.
        if (gstTaxController->text().trimmed().isEmpty() && selectedGstTax.peek())
            gstTaxController->setText(selectedGstTax.peek()->gstPercentage.value_or(QString()));
        const bool ratePresent = !gstTaxController->text().trimmed().isEmpty();
        gstTaxError.set(!ratePresent);
        isGstTaxValid.set(ratePresent);
        if (!ratePresent)
            return fail(QStringLiteral("Please enter GST Tax"));
    } else {
        gstTaxError.set(false);
        isGstTaxValid.set(false);
    }
    serialNoError.set(false);
    isSerialNoValid.set(!serialNoController->text().trimmed().isEmpty());
    const QString minStock = minStockQtyController->text().trimmed();
    if (minStock.isEmpty()) {
        minStockQtyError.set(false);
        isMinStockQtyValid.set(false);
    } else {
        // Optional, but what is typed must read as a number. Negative values are accepted here.
        const bool reads = typedNumber(minStock, true).has_value();
        minStockQtyError.set(!reads);
        isMinStockQtyValid.set(reads);
        if (!reads)
            return fail(QStringLiteral("Please enter a valid number for Min Stock Quantity"));
    }
    const QString purchase = purchasePriceController->text().trimmed();
    // A blank purchase price ends the method with success, so this has to remain the last rule: a
    // check added below would be skipped whenever the field is empty.
    if (purchase.isEmpty()) {
        purchasePriceError.set(false);
        isPurchasePriceValid.set(false);
        return true;
    }
    const bool reads = typedNumber(purchase, true).has_value();
    purchasePriceError.set(!reads);
    isPurchasePriceValid.set(reads);
    if (!reads)
        return fail(QStringLiteral("Please enter a valid number for Purchase Price"));
    return true;
}

// ---- the request ----

Json GenericProductServiceController::requestBody(bool create) const
{
    const auto text = [](const TextEditingController* input) { return str(input->text()); };
    const std::string isGstText = isGst.peek() ? "1" : "0";
    // At least one fractional digit: 5 goes as "5.0".
    const auto quantity = [](double value) { return Json(value).dump(); };
    Json body = Json::object();
    // A service takes its own set of keys and returns here, so its empty values are sent too. The
    // removal of empty keys at the end applies to products alone.
    if (isService.peek()) {
        if (!create)
            body["service_id"] = str(editId.peek().value_or(QString()));
        body["name"] = text(nameController);
        body["mrp"] = text(mrpController);
        body["selling_price"] = text(sellingPriceController);
        body["selling_price_gst"] = str(_getTaxValueForApi(sellingPriceTaxType.peek()));
        body["purchase_price"] = text(purchasePriceController);
        body["purchase_price_gst"] = str(_getTaxValueForApi(purchasePriceTaxType.peek()));
        body["qty"] = quantity(stockQty.peek());
        body["reverse_charge"] = str(_mapBoolToApi(reverseCharge.peek()));
        body["unit_of_measure"] = str(unitOfMeasure.peek());
        body["hsn_code"] = text(hsnCodeController);
        body["gst_tax"] = text(gstTaxController);
        body["description"] = text(descriptionController);
        body["specifications"] = str(specificationsJson());
        body["similar_product_sku"] = str(similarProductServiceSkuCsv());
        body["is_gst"] = isGstText;
        body["listing_type"] = str(listingType.peek());
        body["min_budget"] = text(minBudgetController);
        body["max_budget"] = text(maxBudgetController);
        body["item_condition"] = str(itemCondition.peek());
        return body;
    }
    const bool vehicle = shouldShowVehicleFields();
    const CustomListController* lists = customListController;
    if (!create)
        body["product_id"] = str(editId.peek().value_or(QString()));
    body["name"] = text(nameController);
    body["sku_item_code_barcode"] = text(skuController);
    body["brand_manufacturer"] = text(brandManufacturerController);
    body["warranty"] = text(warrantyController);
    body["prod_des"] = text(descriptionController);
    body["mrp"] = text(mrpController);
    body["stock_quantity"] = quantity(stockQty.peek());
    body["unit_of_measure"] = str(unitOfMeasure.peek());
    body["specifications"] = str(specificationsJson());
    body["hsn_code"] = text(hsnCodeController);
    body["similar_product_sku"] = str(similarProductServiceSkuCsv());
    body["similar_product_name"] = str(similarProductServiceNameCsv());
    body["opening_qty"] = text(openingQtyController);
    body["opening_amount"] = text(openingAmountController);
    body["stock_maintain"] = str(_mapBoolToApi(stockMaintain.peek()));
    // An unanswered choice stays empty and is removed below; passing it through _mapBoolToApi
    // would turn it into "no".
    body["is_sell_product"] = isSellProduct.peek().isEmpty() ? std::string() : str(_mapBoolToApi(isSellProduct.peek()));
    body["gst_tax"] = text(gstTaxController);
    body["reverse_charge"] = str(_mapBoolToApi(reverseCharge.peek()));
    body["serial_no"] = str(_mapBoolToApi(serialNo.peek()));
    body["product_serial_no"] = str(productServiceSerialNoCsv());
    body["min_stock_qty"] = text(minStockQtyController);
    body["selling_price"] = text(sellingPriceController);
    body["selling_price_gst"] = str(_getTaxValueForApi(sellingPriceTaxType.peek()));
    body["purchase_price"] = text(purchasePriceController);
    body["purchase_price_gst"] = str(_getTaxValueForApi(purchasePriceTaxType.peek()));
    body["is_gst"] = isGstText;
    body["listing_type"] = str(listingType.peek());
    body["min_budget"] = text(minBudgetController);
    body["max_budget"] = text(maxBudgetController);
    body["item_condition"] = str(itemCondition.peek());
    // Sends the part before the first hyphen, trimmed: "Name - Maker - Variant" goes as "Name".
    // Forms without vehicle fields leave this and the following vehicle keys empty, and they are
    // then removed.
    body["vehicle_name"] = vehicle ? str(vehicleNameController->text().section(QLatin1Char('-'), 0, 0).trimmed()) : std::string();
    body["brand_name"] = vehicle ? text(vehicleBrandController) : std::string();
    body["model_name"] = vehicle ? text(vehicleVariantController) : std::string();
    body["category_id"] = vehicle ? idOf(lists->selectedVehicleCategory.peek()) : std::string();
    body["type_id"] = vehicle ? idOf(lists->selectedVehicleType.peek()) : std::string();
    body["fuel_type_id"] = vehicle ? idOf(lists->selectedFuelType.peek()) : std::string();
    body["gear_type_id"] = vehicle ? idOf(lists->selectedGearType.peek()) : std::string();
    body["product_type_id"] = idOf(selectedProductType.peek());
    body["product_category_id"] = idOf(selectedProductCategory.peek());
    body["manufacturing_year"] = manufacturingYear.peek() ? std::to_string(*manufacturingYear.peek()) : std::string();
    // Here the key names the service chosen for the product; in a service request the same key
    // holds the id of the item being updated.
    body["service_id"] = idOf(selectedService.peek());

    // An update keeps these emptied keys for the request helper to drop; a create sends no empty key.
    static const QSet<QString> kKeptOnUpdate{"opening_qty", "opening_amount", "mrp", "warranty", "brand_manufacturer", "sku_item_code_barcode",
                                             "prod_des", "description", "hsn_code", "similar_product_sku", "similar_product_name",
                                             "min_stock_qty", "min_budget", "max_budget", "item_condition"};
    // Builds a second object instead of erasing while iterating; the ordered type keeps the keys
    // in the order they were added. A cleared warranty, for example, is absent from a create but
    // goes as "" in an update, while an empty gear_type_id is dropped from both.
    Json kept = Json::object();
    for (auto it = body.begin(); it != body.end(); ++it) {
        const bool empty = it.value().is_string() && it.value().get_ref<const std::string&>().empty();
        if (!empty || (!create && kKeptOnUpdate.contains(QString::fromStdString(it.key()))))
            kept[it.key()] = it.value();
    }
    return kept;
}

// ---- create and update ----

QCoro::Task<bool> GenericProductServiceController::productServiceRegistration(QWidget* context, std::function<void()> onSaved)
{
    co_return co_await _save(true, context, std::move(onSaved));
}

QCoro::Task<bool> GenericProductServiceController::productServiceUpdate(QWidget* context, std::function<void()> onSaved)
{
    co_return co_await _save(false, context, std::move(onSaved));
}

QCoro::Task<bool> GenericProductServiceController::_save(bool create, QWidget* context, std::function<void()> onSaved)
{
    // Held in a local until the coroutine ends, so a second press during a running save returns
    // false at once and sends nothing.
    const auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    if (!validateFields())
        co_return false;
    const double sum = stockQty.peek() + openingQty.peek();
    // Stock and opening quantity are added and the fraction is cut off: 3 and 2.7 make 5.7, so 5
    // serial numbers are wanted. The count of filled rows must match exactly; too many are refused
    // as well as too few.
    if (serialNo.peek() == QStringLiteral("Yes") && sum > 0) {
        const qint64 wanted = qint64(std::trunc(sum));
        qint64 filled = 0;
        for (const TextEditingController* row : productServiceSerialNoControllers.peek())
            filled += row && !row->text().trimmed().isEmpty() ? 1 : 0;
        if (filled != wanted) {
            ModernToast::showError(create ? QStringLiteral("Please enter all %1 serial numbers").arg(wanted)
                                          : QStringLiteral("Please enter all serial numbers (%1)").arg(wanted),
                                   context);
            co_return false;
        }
    }

    const bool service = isService.peek();
    // The flag and the lists may go with their owners while the request runs.
    const QPointer<GenericProductServiceController> self(this);
    const QPointer<CustomListController> lists(customListController);
    // A raw pointer, so it may be used only while its owner lives. The guard below tests lists
    // before it touches the flag.
    bx::Rx<bool>* loading = &isLoading();
    loading->set(true);
    // Runs on every way out from here, including exceptions, so the form does not stay in its
    // loading state. On success that is after the HSN write-back and the refresh, not when the
    // reply arrives.
    const auto done = qScopeGuard([self, lists, loading] {
        if (lists)
            loading->set(false);
        if (self)
            self->isPopulating.set(false);
    });
    // Collects the images that have a local file. Those known by web address alone stay out, and
    // if no file remains the request goes as plain JSON.
    QStringList files;
    for (const std::optional<ProductServiceImage>& image : productServiceImages.peek()) {
        if (image && image->file && !image->file->isEmpty())
            files << *image->file;
    }
    // A listing type or item condition implies the item is for sale. This must come before
    // requestBody, which reads isSellProduct.
    if ((!listingType.peek().isEmpty() || !itemCondition.peek().isEmpty()) && isSellProduct.peek().isEmpty())
        isSellProduct.set(QStringLiteral("Yes"));
    Json body = requestBody(create);

    const QString kind = service ? QStringLiteral("Service") : QStringLiteral("Product");
    // Kind and action make up the name, for example "service_create" or "product_update".
    const QString endpoint = (service ? QStringLiteral("service_") : QStringLiteral("product_")) + (create ? QStringLiteral("create") : QStringLiteral("update"));
    const QString failure = kind + (create ? QStringLiteral(" Creation failed") : QStringLiteral(" Update failed"));
    // Both branches carry the same fields. The body is moved in whichever branch runs and must not
    // be read afterwards.
    const CallResult<ProductRegistrationEntity> reply =
        files.isEmpty() ? co_await serverCall<ProductRegistrationEntity>(this, {.endpoint = endpoint, .body = std::move(body)})
                        : co_await serverUpload<ProductRegistrationEntity>(
                              this, {.endpoint = endpoint, .parts = {.fields = std::move(body), .fileField = QStringLiteral("image[]"), .files = files}});
    if (reply.ok()) {
        const QString message = reply->message.value_or(QString());
        ModernToast::showSuccess(!message.isEmpty() ? message : kind + (create ? QStringLiteral(" Created") : QStringLiteral(" Updated")), context);
        // The write-back follows a confirmed save, so a refused item changes no HSN data. Then the
        // caller's onSaved takes over if there is one; otherwise the page closes, except on web
        // desktop. The refresh comes last and the method still returns true after it.
        co_await syncHsnUpdates();
        if (onSaved)
            onSaved();
        else if (!ResponsiveHelper::isWebDesktop(context))
            closeWithTrue(context);
        co_await refreshProductServiceData();
        co_return true;
    }
    if (reply.threw()) {
        // Failure is never success: the cause is told and the form keeps what was typed.
        AppLogger::e(QStringLiteral("Error: ") + reply.errorText());
        ModernToast::showError(failure + QStringLiteral(": ") + causeOf(reply.errorText()), context);
    } else if (reply.hasRecord()) {
        const QString message = reply->message.value_or(QString());
        ModernToast::showError(!message.isEmpty() ? message : failure, context);
    } else if (reply.isHttpError()) {
        // With no record to quote, the status gives the cause: a 404 on a new service reads
        // "Service Creation failed: Not Found".
        ModernToast::showError(failure + QStringLiteral(": ") + httpReasonPhrase(reply.statusCode()), context);
    }
    co_return false;
}

QCoro::Task<void> GenericProductServiceController::syncHsnUpdates()
{
    const QString hsn = hsnCodeController->text().trimmed();
    const QString gst = gstTaxController->text().trimmed();
    // Needs both a code and the id of a picked suggestion. A code typed by hand has lost its id in
    // onHsnCodeChanged, so nothing is written back for it.
    if (hsn.isEmpty() || !hsnCodeId.peek())
        co_return;
    const QString description = hsnDescription.peek();
    // The current values go together with the original rate and code, and an empty description is
    // passed as absent rather than as blank text.
    const bool synced = co_await bx::ownedBy(
        this, customListController->handleHsnGstSync(description.isEmpty() ? std::nullopt : std::optional<QString>(description), gst, hsn,
                                                     QString::number(*hsnCodeId.peek()), originalGstTax, originalHsnCode, hsnType.peek()));
    // The item itself is already saved at this point, so a refused write-back is logged and the
    // save still counts as done.
    if (!synced)
        AppLogger::e(QStringLiteral("Error syncing HSN/GST update: the server did not take HSN code ") + hsn);
}
