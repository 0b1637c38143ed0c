// The form model: construction, the lifecycle, the resets, the rows and the quantity parsers.

#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"

#include "app/utils/money/typed_amount.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "platform/state/bound.h"
#include "platform/state/shared_run.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>

#include <cmath>

namespace {

// Holds the replacement set through setConfirm, one for the whole process and shared by both
// kinds. It is empty until something is installed, and _askYesNo takes empty to mean the dialog.
GenericProductServiceController::Confirm& confirmHook()
{
    static GenericProductServiceController::Confirm confirm;
    return confirm;
}

// One core-business load at a time: a caller arriving while one runs (the form's, the
// opener's and the edit load's) waits for it instead of starting a second, which would wait
// on the first one's profile load step by step.
QCoro::Task<void> sharedLoad(GenericProductServiceController::CoreBusinessLoader loader, std::shared_ptr<bx::SharedRun> run,
                             GenericProductServiceController* controller)
{
    // The joining caller returns without running its own loader, so it relies on the run it waited
    // for to have filled the inputs.
    if (*run) {
        co_await run->join(controller);
        co_return;
    }
    // Kept in a named local so that it lives in the coroutine frame across the await and is
    // released when the loader ends, also when it ends by throwing. As a temporary it would be
    // gone before the load began.
    const auto going = run->start();
    co_await loader(*controller);
}

// Wraps a loader so that its overlapping calls share one run. The run sits behind a shared_ptr, so
// copies of the returned function still meet in the same run, while each controller gets its own
// from the constructor.
GenericProductServiceController::CoreBusinessLoader sharingRuns(GenericProductServiceController::CoreBusinessLoader loader)
{
    // An empty loader has to stay empty: onInit tests the function before calling it, and a
    // wrapping lambda would test as set and then call nothing.
    if (!loader)
        return {};
    return [loader = std::move(loader), run = std::make_shared<bx::SharedRun>()](GenericProductServiceController& controller) {
        // sharedLoad takes the loader and the run by value, so its frame has its own copies and
        // does not depend on this lambda staying alive. The controller goes in as a plain pointer.
        return sharedLoad(loader, run, &controller);
    };
}

// These two texts are stored in the tax type fields and compared exactly, so a changed spelling
// would make _normalizeTaxTypes treat values already held as foreign.
const QString kWithGst = QStringLiteral("With GST");
const QString kWithoutGst = QStringLiteral("Without GST");

} // namespace

// Returns the hook that was in place, so a caller can put it back afterwards. Passing an empty
// function brings the dialog back.
GenericProductServiceController::Confirm GenericProductServiceController::setConfirm(Confirm confirm)
{
    return std::exchange(confirmHook(), std::move(confirm));
}

// The text inputs are children of this object, while customListController is fetched from the
// registry and shared. Members are built in header order, so productQuery() runs before the
// private members exist, such as m_listOwnerTag and m_tagOnly: it may capture this, but must not
// read them.
GenericProductServiceController::GenericProductServiceController(CoreBusinessLoader loader, QObject* parent)
    : QObject(parent),
      customListController(bx::screenController<CustomListController>()),
      coreBusinessController(new TextEditingController(this)),
      vehicleNameController(new TextEditingController(this)),
      vehicleBrandController(new TextEditingController(this)),
      vehicleVariantController(new TextEditingController(this)),
      nameController(new TextEditingController(this)),
      skuController(new TextEditingController(this)),
      brandManufacturerController(new TextEditingController(this)),
      mrpController(new TextEditingController(this)),
      sellingPriceController(new TextEditingController(this)),
      stockQtyController(new TextEditingController(this)),
      warrantyController(new TextEditingController(this)),
      descriptionController(new TextEditingController(this)),
      productTypeController(new TextEditingController(this)),
      productCategoryController(new TextEditingController(this)),
      manufacturingYearController(new TextEditingController(this)),
      hsnCodeController(new TextEditingController(this)),
      openingQtyController(new TextEditingController(this)),
      openingAmountController(new TextEditingController(this)),
      serialNoController(new TextEditingController(this)),
      minStockQtyController(new TextEditingController(this)),
      purchasePriceController(new TextEditingController(this)),
      minBudgetController(new TextEditingController(this)),
      maxBudgetController(new TextEditingController(this)),
      gstTaxController(new TextEditingController(this)),
      productServices(this, productQuery()),
      onLoadCoreBusiness(sharingRuns(std::move(loader)))
{
    // Both lists open with one blank row, the same state resetForm returns to. The first
    // specification row comes from onInit instead.
    similarProductServiceSkuControllers.set({new TextEditingController(this)});
    similarProductServiceNameControllers.set({new TextEditingController(this)});
}

GenericProductServiceController::~GenericProductServiceController() = default;

QCoro::Task<bool> GenericProductServiceController::_askYesNo(QString title, QString message)
{
    // Works on a copy of the hook, so installing another one while the question is open does not
    // destroy the callable being awaited.
    if (const Confirm confirm = confirmHook())
        co_return co_await confirm(title, message);
    const QVariant answer = co_await AppDialogHelper::getDialog(new YesNoDialog(title, message));
    // An answer without a value converts to false, so a dialog that yields nothing counts as No.
    co_return answer.toBool();
}

// ---- lifecycle ----

void GenericProductServiceController::onInit()
{
    // Started without waiting, as onInit is not a coroutine; the rest of the setup runs whether or
    // not the units have arrived.
    bx::startDetached(customListController->fetchMeasurementUnitList(), QStringLiteral("measurement units"));
    AccountSettingController* settings = bx::screenController<AccountSettingController>();
    // The edit flag must be set before onInit runs, since it decides here and twice below whether
    // the form is treated as a blank new item.
    if (!isEdit.peek()) {
        sellingPriceTaxType.set(defaultTaxType());
        purchasePriceTaxType.set(defaultTaxType());
    }
    serialNo.set(QStringLiteral("No"));
    stockMaintain.set(QStringLiteral("Yes"));
    reverseCharge.set(QString());
    isGst.set(true);
    // For an edit this also fills an empty purchase tax type with the default. An empty selling
    // tax type stays empty until the watcher below or another write sets it.
    _normalizeTaxTypes();
    // A later switch fills only the tax types still empty.
    bx::ever(
        settings->isGst,
        [this](int value) {
            // The switch is a number: 1 gives "With GST", any other value "Without GST". Types
            // that already hold a text are left alone, so a choice made in the form survives the
            // switch.
            const QString type = value == 1 ? kWithGst : kWithoutGst;
            if (sellingPriceTaxType.peek().isEmpty())
                sellingPriceTaxType.set(type);
            if (purchasePriceTaxType.peek().isEmpty())
                purchasePriceTaxType.set(type);
            _normalizeTaxTypes();
        },
        this);
    _writeQuantityInputs();
    // Written once for the current kind; the watcher on the next line then follows later changes
    // of isService.
    hsnType.set(isService.peek() ? QStringLiteral("Service") : QStringLiteral("Goods"));
    bx::ever(isService, [this](bool service) { hsnType.set(service ? QStringLiteral("Service") : QStringLiteral("Goods")); }, this);
    // An edit keeps what its price inputs already hold.
    if (!isEdit.peek()) {
        for (TextEditingController* input : {mrpController, sellingPriceController, purchasePriceController, openingAmountController})
            input->clear();
    }
    // The list is empty until now, so this gives the form its first row; removeSpecificationRow
    // does not go below one.
    addSpecificationRow();
    // Not awaited here. Thanks to sharingRuns, a caller that awaits onLoadCoreBusiness while this
    // run is going joins it.
    if (onLoadCoreBusiness)
        bx::startDetached(onLoadCoreBusiness(*this), QStringLiteral("catalogue core business"));
    // Comes after the price inputs are cleared, because it judges the texts as they stand at this
    // moment.
    if (!isEdit.peek())
        applyInitialValidation();
}

// Copies the three numbers into their inputs. A quantity of 0 gives an empty input, so a stored
// zero and an untouched field look alike.
void GenericProductServiceController::_writeQuantityInputs()
{
    // 0 shows as nothing, 12 as "12", 1.5 as "1.50".
    const auto shown = [](double value) { return value == 0 ? QString() : _formatDouble(value); };
    stockQtyController->setText(shown(stockQty.peek()));
    openingQtyController->setText(shown(openingQty.peek()));
    minStockQtyController->setText(shown(minStockQty.peek()));
}

void GenericProductServiceController::onClose()
{
    // Makes a second close a no-op, so timers and rows are wound down once.
    if (m_closed)
        return;
    m_closed = true;
    // Cancelled before the rows go, so that no delayed lookup starts for a form that is already
    // closed.
    for (DebounceHelper* timer : {&_vehicleNameDebounce, &_vehicleBrandDebounce, &_vehicleVariantDebounce, &_skuDebounce, &_nameDebounce,
                                  &_brandDebounce, &_hsnDebounce})
        timer->cancel();
    // The rows are disposed but stay in their lists, so the lists must not be read once the event
    // loop has run. The fixed inputs and the serial inputs are children of this object and are
    // deleted with it.
    for (const SpecificationRow& row : specificationControllers.peek()) {
        _safeDisposeController(row.key);
        _safeDisposeController(row.value);
    }
    for (TextEditingController* input : similarProductServiceSkuControllers.peek())
        _safeDisposeController(input);
    for (TextEditingController* input : similarProductServiceNameControllers.peek())
        _safeDisposeController(input);
}

// Deletion waits for the event loop, so a row can be removed from a handler of its own input. Null
// is accepted, as the pointers of a SpecificationRow start out null.
void GenericProductServiceController::_safeDisposeController(TextEditingController* input)
{
    if (input)
        input->deleteLater();
}

// Clears the fixed inputs in place, because views hold on to them, and replaces the row inputs
// with fresh ones. A field added to the form has to be added here as well, or its value carries
// over into the next item.
void GenericProductServiceController::resetForm()
{
    for (TextEditingController* input :
         {vehicleNameController, vehicleBrandController, vehicleVariantController, nameController, skuController, brandManufacturerController,
          mrpController, sellingPriceController, stockQtyController, warrantyController, descriptionController, productTypeController,
          productCategoryController, manufacturingYearController, hsnCodeController, gstTaxController, openingQtyController,
          openingAmountController, serialNoController, minStockQtyController, purchasePriceController})
        input->clear();
    // The old inputs outlive this function thanks to deleteLater, so views still bound to them can
    // switch over when the new list is published.
    for (TextEditingController* input : similarProductServiceSkuControllers.peek())
        _safeDisposeController(input);
    similarProductServiceSkuControllers.set({new TextEditingController(this)});
    for (TextEditingController* input : similarProductServiceNameControllers.peek())
        _safeDisposeController(input);
    similarProductServiceNameControllers.set({new TextEditingController(this)});
    // No serial rows remain, which agrees with serialNo going back to "No" and both quantities to
    // 0 below.
    _setSerialRows({});
    for (const SpecificationRow& row : specificationControllers.peek()) {
        _safeDisposeController(row.key);
        _safeDisposeController(row.value);
    }
    specificationControllers.set({SpecificationRow{new TextEditingController(this), new TextEditingController(this)}});

    stockQty.set(0);
    minStockQty.set(0);
    openingQty.set(0);
    stockMaintain.set(QStringLiteral("Yes"));
    serialNo.set(QStringLiteral("No"));
    for (bx::Rx<QString>* value : {&unitOfMeasure, &isSellProduct, &listingType, &itemCondition, &reverseCharge, &hsnDescription})
        value->set(QString());
    minBudgetController->clear();
    maxBudgetController->clear();
    // Read afresh, so the next item follows the accounting switches as they are now and not as
    // they were when the form opened.
    sellingPriceTaxType.set(defaultTaxType());
    purchasePriceTaxType.set(defaultTaxType());
    manufacturingYear.set(std::nullopt);
    selectedGstTax.set(std::nullopt);
    // Drops the id alone; the name in coreBusiness stays, and with it the answer of
    // isCoreBusinessVehicleFlow.
    coreBusinessId.set(std::nullopt);
    selectedProductCategory.set(std::nullopt);
    editId.set(std::nullopt);
    selectedService.set(std::nullopt);
    selectedProductType.set(std::nullopt);
    isHsnCodeSelected.set(false);

    // These fields belong to the shared controller, so whatever else shows them sees them emptied
    // too.
    CustomListController* lists = customListController;
    lists->hsnCodeList.set({});
    lists->vehicleNameList.set({});
    lists->isHsnCodeLoading.set(false);
    lists->isVehicleNameLoading.set(false);
    lists->selectedVehicleCategory.set(std::nullopt);
    lists->selectedVehicleType.set(std::nullopt);
    lists->selectedFuelType.set(std::nullopt);
    lists->selectedGearType.set(std::nullopt);

    vehicleBrandSuggestions.set({});
    vehicleVariantSuggestions.set({});
    skuSuggestions.set({});
    nameSuggestions.set({});
    brandManufacturerSuggestions.set({});
    productServiceImages.set({});
    // Follows the clearing, so a flag raised by a change handler on the way is wiped as well.
    _resetValidationOnly();
    showValidation.set(false);
}

// Puts each field into the neutral state, neither wrong nor confirmed. The flags are listed by
// hand: one added to the header but not here would survive a reset. The values and showValidation
// are not touched.
void GenericProductServiceController::_resetValidationOnly()
{
    for (bx::Rx<bool>* flag :
         {&vehicleNameError, &vehicleBrandError, &vehicleVariantError, &nameError, &skuError, &brandManufacturerError, &mrpError,
          &sellingPriceError, &stockQtyError, &unitError, &serviceError, &productTypeError, &productCategoryError, &manufacturingYearError,
          &hsnCodeError, &openingQtyError, &openingAmountError, &gstTaxError, &serialNoError, &minStockQtyError, &purchasePriceError,
          &isVehicleNameValid, &isVehicleBrandValid, &isVehicleVariantValid, &isNameValid, &isSkuValid, &isBrandManufacturerValid, &isMrpValid,
          &isSellingPriceValid, &isStockQtyValid, &isUnitValid, &isServiceValid, &isProductTypeValid, &isProductCategoryValid,
          &isManufacturingYearValid, &isHsnCodeValid, &isOpeningQtyValid, &isOpeningAmountValid, &isGstTaxValid, &isSerialNoValid,
          &isMinStockQtyValid, &isPurchasePriceValid})
        flag->set(false);
    CustomListController* lists = customListController;
    for (bx::Rx<bool>* flag : {&lists->vehicleCategoryError, &lists->vehicleTypeError, &lists->fuelTypeError, &lists->gearTypeError,
                               &lists->vehicleCategoryValid, &lists->vehicleTypeValid, &lists->fuelTypeValid, &lists->gearTypeValid})
        flag->set(false);
}

// Narrower than _resetValidationOnly: the errors of opening quantity, opening amount, serial
// number, minimum stock and purchase price keep their state, as do the valid flags.
void GenericProductServiceController::resetErrorStates()
{
    for (bx::Rx<bool>* flag : {&vehicleNameError, &vehicleBrandError, &vehicleVariantError, &nameError, &skuError, &brandManufacturerError,
                               &mrpError, &sellingPriceError, &stockQtyError, &unitError, &serviceError, &productTypeError,
                               &productCategoryError, &manufacturingYearError, &hsnCodeError, &gstTaxError})
        flag->set(false);
    CustomListController* lists = customListController;
    for (bx::Rx<bool>* flag : {&lists->vehicleCategoryError, &lists->vehicleTypeError, &lists->fuelTypeError, &lists->gearTypeError})
        flag->set(false);
}

// The counterpart for the valid flags. Unit, opening quantity, opening amount, serial number,
// minimum stock and purchase price keep theirs.
void GenericProductServiceController::resetSuccessStates()
{
    for (bx::Rx<bool>* flag : {&isVehicleNameValid, &isVehicleBrandValid, &isVehicleVariantValid, &isNameValid, &isSkuValid,
                               &isBrandManufacturerValid, &isMrpValid, &isSellingPriceValid, &isStockQtyValid, &isServiceValid,
                               &isProductTypeValid, &isProductCategoryValid, &isManufacturingYearValid, &isHsnCodeValid, &isGstTaxValid})
        flag->set(false);
    CustomListController* lists = customListController;
    for (bx::Rx<bool>* flag : {&lists->vehicleCategoryValid, &lists->vehicleTypeValid, &lists->fuelTypeValid, &lists->gearTypeValid})
        flag->set(false);
}

void GenericProductServiceController::applyInitialValidation()
{
    // While an item is being filled in, inputs not yet written would be marked as missing.
    if (isPopulating.peek())
        return;
    _resetValidationOnly();
    nameError.set(nameController->text().trimmed().isEmpty());
    // The brand is optional here: text earns the valid mark, and an empty input raises no error.
    isBrandManufacturerValid.set(!brandManufacturerController->text().trimmed().isEmpty());
    sellingPriceError.set(sellingPriceController->text().trimmed().isEmpty());
    // HSN code and tax rate are asked for when the business has GST on; otherwise both flags keep
    // the false they got from the reset above.
    if (isBusinessGstOn()) {
        hsnCodeError.set(hsnCodeController->text().trimmed().isEmpty());
        gstTaxError.set(gstTaxController->text().trimmed().isEmpty());
    }
    // An empty MRP passes. Once typed it must read as a number above zero: "250" passes, while "0"
    // and "abc" are errors.
    const QString mrp = mrpController->text().trimmed();
    if (!mrp.isEmpty()) {
        const std::optional<double> value = bx::money::readTypedAmount(mrp).number();
        mrpError.set(!value || *value <= 0);
    }
    if (!isEdit.peek())
        unitError.set(unitOfMeasure.peek().isEmpty());
    // Asked of new goods in a vehicle-flow business. Either a typed category or a selected one is
    // enough.
    if (isCoreBusinessVehicleFlow() && !isService.peek() && !isEdit.peek())
        productCategoryError.set(productCategoryController->text().trimmed().isEmpty() && !selectedProductCategory.peek());
    showValidation.set(true);
}

// ---- rows ----

void GenericProductServiceController::addSpecificationRow()
{
    // The inputs are created with this object as parent, so a row that is never removed is still
    // freed with the controller.
    specificationControllers.update(
        [this](QList<SpecificationRow>& rows) { rows.append(SpecificationRow{new TextEditingController(this), new TextEditingController(this)}); });
}

void GenericProductServiceController::removeSpecificationRow(int index)
{
    const QList<SpecificationRow>& rows = specificationControllers.peek();
    // The last row cannot be removed, so the form keeps one to type into; an index out of range is
    // ignored.
    if (rows.size() <= 1 || index < 0 || index >= rows.size())
        return;
    // Copied before the update, because rows refers to the live list and the same index would then
    // name the following row, or none.
    const SpecificationRow row = rows[index];
    specificationControllers.update([index](QList<SpecificationRow>& shown) { shown.removeAt(index); });
    _safeDisposeController(row.key);
    _safeDisposeController(row.value);
}

void GenericProductServiceController::addSimilarProductServiceSkuRow()
{
    similarProductServiceSkuControllers.update([this](QList<TextEditingController*>& rows) { rows.append(new TextEditingController(this)); });
}

void GenericProductServiceController::removeSimilarProductServiceSkuRow(int index)
{
    const QList<TextEditingController*>& rows = similarProductServiceSkuControllers.peek();
    // Unlike the specification rows there is no minimum, so the list can become empty.
    if (index < 0 || index >= rows.size())
        return;
    // Fetched before the removal, for afterwards the index no longer leads to this input.
    TextEditingController* input = rows[index];
    similarProductServiceSkuControllers.update([index](QList<TextEditingController*>& shown) { shown.removeAt(index); });
    _safeDisposeController(input);
}

void GenericProductServiceController::addSimilarProductServiceNameRow()
{
    similarProductServiceNameControllers.update([this](QList<TextEditingController*>& rows) { rows.append(new TextEditingController(this)); });
}

void GenericProductServiceController::removeSimilarProductServiceNameRow(int index)
{
    const QList<TextEditingController*>& rows = similarProductServiceNameControllers.peek();
    // Follows the same rules as the SKU rows: a bad index is ignored and the last row may go.
    if (index < 0 || index >= rows.size())
        return;
    TextEditingController* input = rows[index];
    similarProductServiceNameControllers.update([index](QList<TextEditingController*>& shown) { shown.removeAt(index); });
    _safeDisposeController(input);
}

// Replaces the serial rows as a whole, one input per text. An empty list leaves no rows, and texts
// typed into the old ones are lost.
void GenericProductServiceController::_setSerialRows(const QStringList& texts)
{
    for (TextEditingController* input : productServiceSerialNoControllers.peek())
        _safeDisposeController(input);
    QList<TextEditingController*> rows;
    for (const QString& text : texts)
        rows.append(new TextEditingController(text, this));
    productServiceSerialNoControllers.set(std::move(rows));
}

void GenericProductServiceController::syncSerialNoControllers()
{
    // Any value but the exact "Yes" means no serial rows. The check for an empty list spares the
    // watchers a change that changes nothing.
    if (serialNo.peek() != QStringLiteral("Yes")) {
        if (!productServiceSerialNoControllers.peek().isEmpty())
            _setSerialRows({});
        return;
    }
    const double sum = stockQty.peek() + openingQty.peek();
    // The sum is cut, not its parts: 2.5 in stock and 1.7 opening make 4.2 and so 4 rows, where
    // cutting first would give 3. A zero or negative sum gives none.
    const qsizetype wanted = sum > 0 ? qsizetype(std::trunc(sum)) : 0;
    // Works on a copy and publishes once at the end, so watchers do not see the steps between.
    // Rows are added and dropped at the end: going from 5 to 3 discards the last two inputs with
    // their text and keeps the first three.
    QList<TextEditingController*> rows = productServiceSerialNoControllers.peek();
    while (rows.size() < wanted)
        rows.append(new TextEditingController(this));
    while (rows.size() > wanted)
        _safeDisposeController(rows.takeLast());
    productServiceSerialNoControllers.update([&rows](QList<TextEditingController*>& shown) { shown = std::move(rows); });
}

// ---- quantities ----

void GenericProductServiceController::_updateQuantityCore(bx::Rx<bool>& errorFlag, bx::Rx<bool>& validFlag, bx::Rx<double>& value,
                                                          const QString& text, bool triggerSerialSync)
{
    // An empty input means quantity 0 and the neutral state, neither error nor valid.
    if (text.isEmpty()) {
        value.set(0);
        errorFlag.set(false);
        validFlag.set(false);
    } else {
        // Negatives are let through the reader so that the next line can decide: "-3" is stored as
        // -3 in an edit, but for a new item it counts as an error and the quantity becomes 0.
        const std::optional<double> number = bx::money::readTypedAmount(text, {.allowNegative = true}).number();
        if (number && (*number >= 0 || isEdit.peek())) {
            value.set(*number);
            if (!showValidation.peek())
                errorFlag.set(false);
            validFlag.set(true);
        } else {
            // Text that is refused does not leave the previous number behind, so the serial rows
            // below are sized without it.
            value.set(0);
            errorFlag.set(true);
            validFlag.set(false);
        }
    }
    // Must follow the writes above, since the sync reads the stock and opening quantities
    // themselves and not the text.
    if (triggerSerialSync)
        syncSerialNoControllers();
}

void GenericProductServiceController::updateStockQtyFromText(const QString& text)
{
    // An item offered on the marketplace needs a stock quantity.
    if (text.trimmed().isEmpty() && isSellProduct.peek().toLower() == QStringLiteral("yes")) {
        // Handled apart because _updateQuantityCore accepts an empty text without an error. The
        // early return skips the sync in there, so it is called here directly.
        stockQty.set(0);
        isStockQtyValid.set(false);
        stockQtyError.set(true);
        syncSerialNoControllers();
        return;
    }
    _updateQuantityCore(stockQtyError, isStockQtyValid, stockQty, text, true);
}

void GenericProductServiceController::updateOpeningQtyFromText(const QString& text)
{
    _updateQuantityCore(openingQtyError, isOpeningQtyValid, openingQty, text, true);
}

void GenericProductServiceController::updateMinStockQtyFromText(const QString& text)
{
    // The minimum does not count towards the serial rows, so the sync is left off.
    _updateQuantityCore(minStockQtyError, isMinStockQtyValid, minStockQty, text);
}

// ---- derived ----

QString GenericProductServiceController::_coreBusinessKey() const { return coreBusiness.peek().trimmed().toUpper(); }

bool GenericProductServiceController::isCoreBusinessVehicleFlow() const
{
    // Compared with the trimmed, upper-cased name, so " Tyre Shop " matches. An entry added here
    // must be in capitals, or it can never match.
    static const QStringList kVehicleFlow{QStringLiteral("TYRE SHOP"), QStringLiteral("BATTERY SHOP"), QStringLiteral("ACCESSORIES SHOP"),
                                          QStringLiteral("PUNCTURE REPAIR SERVICE")};
    return kVehicleFlow.contains(_coreBusinessKey());
}

bool GenericProductServiceController::shouldShowVehicleFields() const { return isCoreBusinessVehicleFlow() && !isService.peek(); }

bx::Rx<bool>& GenericProductServiceController::isLoading() const
{
    // The flag is picked at the moment of the call. Code that keeps the reference stays with the
    // old kind's flag if isService changes later.
    return isService.peek() ? customListController->isAccountServiceLoading : customListController->isDashboardProductLoading;
}

bool GenericProductServiceController::isBusinessGstOn() const
{
    const AccountSettingController* settings = bx::screenController<AccountSettingController>();
    return settings->isGstEnabled() && settings->isSubGstEnabled();
}

QString GenericProductServiceController::defaultTaxType() const { return isBusinessGstOn() ? kWithGst : kWithoutGst; }

void GenericProductServiceController::_normalizeTaxTypes()
{
    // Comes first because the defaults below need the account settings; without that controller
    // the types stay as they are.
    if (!bx::findOrNull<AccountSettingController>())
        return;
    for (bx::Rx<QString>* type : {&sellingPriceTaxType, &purchasePriceTaxType}) {
        // Brings foreign spellings to one of the two known texts: "without tax" becomes "Without
        // GST", while a text lacking "without", such as "inclusive", takes the default of the
        // business. Empty values pass through unchanged.
        const QString value = type->peek();
        if (!value.isEmpty() && value != kWithGst && value != kWithoutGst)
            type->set(value.toLower().contains(QStringLiteral("without")) ? kWithoutGst : defaultTaxType());
    }
    // An empty purchase type gets the default, whereas an empty selling type is left for the
    // watcher set up in onInit.
    if (purchasePriceTaxType.peek().isEmpty() || purchasePriceTaxType.peek() == QStringLiteral("null"))
        purchasePriceTaxType.set(defaultTaxType());
}
