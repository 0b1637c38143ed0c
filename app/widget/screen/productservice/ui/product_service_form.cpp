/*
 * Hosts the add and edit form of a catalogue product or service and links it to its controller.
 * Input arrives through the handlers given to GenericProductServiceForm and ends as values, valid
 * flags and error flags in the controller. Start-up runs in two strands: the login type and rights
 * are read from the constructor on, while after the first frame the account settings, the master
 * lists and the item to edit load in that order. The rights state decides whether a save may pass.
 * pushProductServiceForm opens the form as a page.
 */
#include "app/widget/screen/productservice/ui/product_service_form.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/generic/generic_product_service_form.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The whole trimmed text must be a number in the C locale: " 12.5 " gives 12.5, while "", "12 kg"
// and "1,200" give nothing. Callers can thus tell "no number" from a real 0.
std::optional<double> numberOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

// Without a controller the widget stays empty and starts nothing, which is why the methods below
// test for one. The edit and service flags are written to the controller before the inner form is
// built, because title() and the form's arguments read the edit flag back from it.
ProductServiceForm::ProductServiceForm(GenericProductServiceController* controller, ProductServiceFormArgs args, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_args(std::move(args)), m_imageSectionKey(std::make_shared<ProductImageSectionKey>())
{
    setObjectName(QStringLiteral("productServiceForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!m_controller)
        return;
    initCoreBusinessHelper(bx::screenController<ProfileDetailController>());
    m_controller->isEdit.set(m_args.isEdit);
    m_controller->isService.set(m_args.isService);
    // Started before the inner form exists, so the code it runs has to test m_form before using
    // it.
    bx::startDetached(_initializePermissions(), QStringLiteral("catalogue form rights"));

    // The handlers hold this widget weakly, so a late call after its end does nothing. Those that
    // return an answer then give the closed one: blocked for a save, no for the vehicle fields and
    // for changing GST.
    const QPointer<ProductServiceForm> self(this);
    GenericProductServiceForm::Handlers handlers{
        .shouldShowVehicleFields = [self] { return self && self->shouldShowVehicleFields(); },
        .onGstTaxSelected = [self](std::optional<GstTaxData> slab) { if (self) self->onGstTaxSelected(std::move(slab)); },
        .onReverseChargeChanged = [self](const QString& t) { if (self) self->onReverseChargeChanged(t); },
        .onPurchasePriceChanged = [self](const QString& t) { if (self) self->onPurchasePriceChanged(t); },
        .onSellingPriceChanged = [self](const QString& t) { if (self) self->onSellingPriceChanged(t); },
        .onMrpChanged = [self](const QString& t) { if (self) self->onMrpChanged(t); },
        .onUnitSelected = [self](const QString& t) { if (self) self->onUnitSelected(t); },
        .onSerialNoChanged = [self](const QString& t) { if (self) self->onSerialNoChanged(t); },
        .onOpeningAmountChanged = [self](const QString& t) { if (self) self->onOpeningAmountChanged(t); },
        .onProductCategoryChanged = [self](const QString& t) { if (self) self->onProductCategoryChanged(t); },
        .onVehicleCategorySelected = [self](std::optional<VehicleCategoryVehicleCategory> v) { if (self) self->onVehicleCategorySelected(std::move(v)); },
        .onVehicleTypeSelected = [self](std::optional<VehicleTypeVehicleType> v) { if (self) self->onVehicleTypeSelected(std::move(v)); },
        .onFuelTypeSelected = [self](std::optional<FuelTypeFuelType> v) { if (self) self->onFuelTypeSelected(std::move(v)); },
        .onGearTypeSelected = [self](std::optional<GearTypeGearType> v) { if (self) self->onGearTypeSelected(std::move(v)); },
        .isActionBlocked = [self] { return !self || self->isActionBlocked(); },
        .onBlockedAction = [self] { if (self) self->onBlockedAction(); },
        .onSave = [self] { if (self) self->onSave(); },
        .canChangeGst = [self] { return self && self->canChangeGst(); }};
    // The title and edit flag are taken once, here. A later change of the controller's isEdit does
    // not alter them, although the rights checks and onSave read the flag afresh.
    m_form = new GenericProductServiceForm({.title = title(),
                                            .isEdit = m_controller->isEdit.peek(),
                                            .isService = m_args.isService,
                                            .isEmbedded = m_args.isEmbedded,
                                            .controller = m_controller,
                                            .imageSectionKey = m_imageSectionKey,
                                            .unitOptions = m_controller->unitOptions(),
                                            .handlers = std::move(handlers)},
                                           this);
    layout->addWidget(m_form);

    // Loading waits for the first frame, so the form can appear before the fetches start.
    bx::afterFrame(this, [self] {
        if (self)
            bx::startDetached(self->_afterFirstFrame(), QStringLiteral("catalogue form start"));
    });
}

ProductServiceForm::~ProductServiceForm() = default;

EmployeePermissionController* ProductServiceForm::permissionController() const { return m_permissionController; }

NormalButton* ProductServiceForm::saveButton() const { return m_form ? m_form->saveButton() : nullptr; }

// Gives "Add Product", "Edit Service" and so on. The mode comes from the controller and the kind
// from the arguments; without a controller it reads as "Add".
QString ProductServiceForm::title() const
{
    const bool edit = m_controller && m_controller->isEdit.peek();
    return (edit ? QStringLiteral("Edit ") : QStringLiteral("Add ")) + (m_args.isService ? QStringLiteral("Service") : QStringLiteral("Product"));
}

// ---- start-up ----

QCoro::Task<void> ProductServiceForm::_initializePermissions()
{
    // The code after this wait uses members without checking that the widget still exists, so it
    // relies on ownedBy to tie the wait to the widget.
    const std::optional<QString> type = co_await bx::ownedBy(this, LoginTypeHelper::getLoginType());
    if (Role::isEmployee(type.value_or(QString()))) {
        // Set before m_loginTypeKnown at the end. In the other order, anything reacting to the
        // known login type would take an employee for someone with full rights for a moment.
        m_isEmployee.set(true);
        // Must be asked before the next line, which makes the controller when there is none. A
        // controller made just now may not show its loading flag yet, so a false flag proves that
        // the rights are there only for one that existed before.
        const bool existed = bx::isRegistered<EmployeePermissionController>();
        m_permissionController = bx::screenController<EmployeePermissionController>();
        // One made now loads its rights on its own start; one already there has them unless
        // its load still runs.
        if (existed && !m_permissionController->isLoadingPermissions.peek()) {
            m_rightsLoaded.set(true);
        } else {
            const QPointer<ProductServiceForm> self(this);
            bx::ever(m_permissionController->isLoadingPermissions, [self](bool loading) {
                if (self && !loading)
                    self->m_rightsLoaded.set(true);
            }, this);
        }
    }
    // From here on isActionBlocked can give a real answer. A save pressed earlier is repeated
    // once, however often the button was pressed, because only a flag was kept; it is lowered
    // before the repeat starts.
    m_loginTypeKnown.set(true);
    if (m_pressWaiting && m_form) {
        m_pressWaiting = false;
        bx::startDetached(m_form->pressSave(), QStringLiteral("catalogue item save after the login type"));
    }
}

QCoro::Task<void> ProductServiceForm::_afterFirstFrame()
{
    // Held weakly because the controller may go away during the waits below; it is tested again
    // after the first one.
    const QPointer<GenericProductServiceController> c = m_controller;
    try {
        co_await bx::ownedBy(this, bx::screenController<AccountSettingController>()->fetchAccountSettingList());
    } catch (const std::exception& e) {
        // A failed settings fetch is only logged, so the master lists and the item to edit still
        // load.
        AppLogger::e(QStringLiteral("Error fetching account settings: ") + QString::fromUtf8(e.what()));
    }
    if (!c)
        co_return;
    // The master lists are awaited before the item to edit is requested, so its load starts with
    // the choices already fetched.
    co_await bx::ownedBy(this, c->customListController->prefetchProductServiceMasterData(m_args.isService, c->isCoreBusinessVehicleFlow()));
    // A missing id counts as an empty one. Nothing is loaded then, nor when no loader was given.
    const QString id = m_args.productServiceId.value_or(QString());
    if (!id.isEmpty() && m_args.onLoadForEdit)
        bx::startDetached(m_args.onLoadForEdit(id), QStringLiteral("catalogue item edit load"));
}

// A widget can be shown many times, so the flag keeps the navigator from being connected twice,
// which would run each route change twice. The dependency check itself runs on every show.
void ProductServiceForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_watching) {
        m_watching = true;
        _watchNavigation();
    }
    didChangeDependencies();
}

// Without a navigator above the form there are no route changes to follow, and the check then runs
// on shows alone.
void ProductServiceForm::_watchNavigation()
{
    if (bx::Navigator* navigator = bx::Navigator::of(this))
        connect(navigator, &bx::Navigator::routeChanged, this, [this] { didChangeDependencies(); });
}

// Shows and route changes both end here. checkRouteAndRefresh is handed the edit flag and the
// refresh as a callback, which tests for the widget again in case it runs late.
void ProductServiceForm::didChangeDependencies()
{
    if (!m_controller)
        return;
    const QPointer<ProductServiceForm> self(this);
    checkRouteAndRefresh(this, m_controller->isEdit.peek(), [self] {
        if (self)
            bx::startDetached(self->_refreshCoreBusiness(), QStringLiteral("catalogue form core business"));
    });
}

QCoro::Task<void> ProductServiceForm::_refreshCoreBusiness()
{
    if (!coreBusinessHelper() || !m_controller)
        co_return;
    const QPointer<GenericProductServiceController> c = m_controller;
    // Read before the reload, which can change the answer. False before and true after leads to
    // one more prefetch with the vehicle lists; true both times leads to none, as start-up has
    // already asked for them.
    const bool wasVehicleFlow = c->isCoreBusinessVehicleFlow();
    // If the controller goes away meanwhile, the callback returns a finished task, so the reload
    // has something to await.
    co_await bx::ownedBy(this, coreBusinessHelper()->reloadCoreBusinessFromProfile(
                                   *c->coreBusinessController, c->coreBusiness,
                                   [c](qint64 id) { return c ? c->fetchServices(id) : bx::finishedTask(); },
                                   c->coreBusinessId));
    // A vehicle business known only now still needs its vehicle masters.
    if (c && !wasVehicleFlow && c->isCoreBusinessVehicleFlow())
        co_await bx::ownedBy(this, c->customListController->prefetchProductServiceMasterData(m_args.isService, true));
}

// ---- handlers ----

bool ProductServiceForm::shouldShowVehicleFields() const { return m_controller && m_controller->shouldShowVehicleFields(); }

// A chosen slab fills the text field with its percentage, sets the valid flag and lifts the error.
// No slab empties the field and drops the valid flag, but it is an error only when the account's
// isGst is 1; with 0 the field is merely not valid.
void ProductServiceForm::onGstTaxSelected(std::optional<GstTaxData> slab)
{
    GenericProductServiceController* c = m_controller;
    if (!c)
        return;
    // The slab is copied, not moved, because the lines below still read it.
    c->selectedGstTax.set(slab);
    if (slab) {
        c->gstTaxController->setText(slab->gstPercentage.value_or(QString()));
        c->isGstTaxValid.set(true);
        c->gstTaxError.set(false);
    } else {
        c->gstTaxController->clear();
        c->isGstTaxValid.set(false);
        c->gstTaxError.set(bx::screenController<AccountSettingController>()->isGst.peek() == 1);
    }
}

void ProductServiceForm::onReverseChargeChanged(const QString& text)
{
    if (m_controller)
        m_controller->reverseCharge.set(text);
}

void ProductServiceForm::onPurchasePriceChanged(const QString& text)
{
    if (m_controller)
        m_controller->isPurchasePriceValid.set(!text.trimmed().isEmpty() && m_controller->showValidation.peek());
}

// Blank text is an error at once, unlike the MRP of an item that is not for sale. "12.5" is valid;
// "0", "-3" and "abc" are errors.
void ProductServiceForm::onSellingPriceChanged(const QString& text)
{
    if (!m_controller)
        return;
    const std::optional<double> value = numberOf(text);
    const bool valid = value && *value > 0;
    m_controller->isSellingPriceValid.set(valid);
    m_controller->sellingPriceError.set(!valid);
}

// The price must be above 0 to be valid, but whether a blank one is an error depends on
// isSellProduct. With "Yes" in any letter case, blank text is an error; otherwise blank is
// accepted without the valid flag, and "0" or "abc" is still an error.
void ProductServiceForm::onMrpChanged(const QString& text)
{
    if (!m_controller)
        return;
    const std::optional<double> value = numberOf(text);
    const bool valid = value && *value > 0;
    m_controller->isMrpValid.set(valid);
    const bool market = m_controller->isSellProduct.peek().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    m_controller->mrpError.set(market ? !valid : (!text.trimmed().isEmpty() && !valid));
}

void ProductServiceForm::onUnitSelected(const QString& name)
{
    if (!m_controller)
        return;
    m_controller->unitOfMeasure.set(name);
    m_controller->unitError.set(false);
}

void ProductServiceForm::onSerialNoChanged(const QString& text)
{
    if (!m_controller)
        return;
    // Stored first, because the sync below is given no text and can only work from what the
    // controller holds.
    m_controller->serialNo.set(text);
    m_controller->syncSerialNoControllers();
}

// Zero is valid here, unlike in the prices: "0" passes and "-5" does not. Typing lifts the error
// in both cases.
void ProductServiceForm::onOpeningAmountChanged(const QString& text)
{
    if (!m_controller)
        return;
    const std::optional<double> value = numberOf(text);
    m_controller->isOpeningAmountValid.set(value && *value >= 0);
    m_controller->openingAmountError.set(false);
}

void ProductServiceForm::onProductCategoryChanged(const QString& name)
{
    GenericProductServiceController* c = m_controller;
    if (!c)
        return;
    c->productCategoryController->setText(name);
    c->isProductCategoryValid.set(!name.trimmed().isEmpty());
    // A missing category is an error only for a product of a vehicle business; a service or
    // another business may leave it empty.
    c->productCategoryError.set(name.isEmpty() && c->isCoreBusinessVehicleFlow() && !c->isService.peek());
}

// A vehicle type belongs to its category, so a new category drops the chosen type with its flags
// before the matching types are fetched. The fetch also runs when the category was cleared, then
// with no id.
void ProductServiceForm::onVehicleCategorySelected(std::optional<VehicleCategoryVehicleCategory> category)
{
    if (!m_controller)
        return;
    CustomListController* lists = m_controller->customListController;
    // Both values are read before the category is moved into the list controller; after the move
    // its content can no longer be relied on.
    const bool given = category.has_value();
    const std::optional<qint64> id = category ? category->id : std::nullopt;
    lists->selectedVehicleCategory.set(std::move(category));
    lists->vehicleCategoryError.set(false);
    lists->vehicleCategoryValid.set(given);
    lists->selectedVehicleType.set(std::nullopt);
    lists->vehicleTypeError.set(false);
    lists->vehicleTypeValid.set(false);
    bx::startDetached(lists->fetchVehicleTypes(id), QStringLiteral("vehicle types"));
}

// A variant belongs to its type, so suggestions, list, text and valid flag are all emptied before
// the new fetch. That way no variant of the former type stays on offer while the fetch runs.
// Without an id nothing is fetched and the list stays empty.
void ProductServiceForm::onVehicleTypeSelected(std::optional<VehicleTypeVehicleType> type)
{
    GenericProductServiceController* c = m_controller;
    if (!c)
        return;
    CustomListController* lists = c->customListController;
    const bool given = type.has_value();
    const std::optional<qint64> id = type ? type->id : std::nullopt;
    lists->selectedVehicleType.set(std::move(type));
    lists->vehicleTypeError.set(false);
    lists->vehicleTypeValid.set(given);
    c->vehicleVariantSuggestions.set({});
    lists->vehicleVariantList.set({});
    c->vehicleVariantController->clear();
    c->isVehicleVariantValid.set(false);
    if (id)
        bx::startDetached(lists->fetchVehicleVariants(std::nullopt, *id), QStringLiteral("vehicle variants"));
}

// No other choice depends on the fuel type, so nothing is reset or fetched, unlike for the
// category and type. The gear type below works the same way.
void ProductServiceForm::onFuelTypeSelected(std::optional<FuelTypeFuelType> fuel)
{
    if (!m_controller)
        return;
    CustomListController* lists = m_controller->customListController;
    lists->selectedFuelType.set(std::move(fuel));
    lists->fuelTypeError.set(false);
    lists->fuelTypeValid.set(true);
}

void ProductServiceForm::onGearTypeSelected(std::optional<GearTypeGearType> gear)
{
    if (!m_controller)
        return;
    CustomListController* lists = m_controller->customListController;
    lists->selectedGearType.set(std::move(gear));
    lists->gearTypeError.set(false);
    lists->gearTypeValid.set(true);
}

// False until the login type is read, then true at once for anyone but an employee, for whom it
// waits until the rights are loaded.
bool ProductServiceForm::areRightsKnown() const { return m_loginTypeKnown.peek() && (!m_isEmployee.peek() || m_rightsLoaded.peek()); }

QString ProductServiceForm::_deniedAction() const
{
    return m_controller && m_controller->isEdit.peek() ? QStringLiteral("edit items") : QStringLiteral("add items");
}

// Fail closed: until the login type is read nothing is accepted, and an employee is held back
// until the rights have arrived.
bool ProductServiceForm::isActionBlocked() const
{
    if (!m_loginTypeKnown.peek())
        return true;
    if (!m_isEmployee.peek())
        return false;
    // An employee whose rights are still loading is held back just like one without the right.
    if (!m_rightsLoaded.peek() || !m_permissionController)
        return true;
    // The mode is read at the moment of the question and picks the right to ask for. Products and
    // services share the same two names, so the kind plays no part.
    const bool edit = m_controller && m_controller->isEdit.peek();
    return !m_permissionController->permission(edit ? QStringLiteral("EDIT PRODUCT") : QStringLiteral("ADD PRODUCT"));
}

// Walks through the same cases as isActionBlocked, in the same order, and answers each one. Only a
// press made before the login type is known is kept for later.
void ProductServiceForm::onBlockedAction()
{
    if (!m_loginTypeKnown.peek()) {
        // Read in a moment; the press runs then.
        m_pressWaiting = true;
        return;
    }
    if (!m_isEmployee.peek())
        return;
    // This press is not kept: the employee sees the denied message and has to press again once the
    // rights are there.
    if (!m_rightsLoaded.peek() || !m_permissionController) {
        ModernToast::showError(EmployeePermissionController::deniedMessage(_deniedAction()), this,
                               {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
        return;
    }
    if (m_controller && m_controller->isEdit.peek())
        m_permissionController->checkEditProductServicePermission(this);
    else
        m_permissionController->checkAddProductServicePermission(this);
}

// Employees are checked again here although the button already asks isActionBlocked. That earlier
// question is still needed, because m_isEmployee reads false until the login type is known.
void ProductServiceForm::onSave()
{
    GenericProductServiceController* c = m_controller;
    if (!c)
        return;
    // Read once, so the right that is checked and the call that is made belong to the same mode.
    const bool edit = c->isEdit.peek();
    if (m_isEmployee.peek()) {
        if (!m_permissionController || !m_rightsLoaded.peek()) {
            onBlockedAction();
            return;
        }
        const bool allowed = edit ? m_permissionController->checkEditProductServicePermission(this)
                                  : m_permissionController->checkAddProductServicePermission(this);
        if (!allowed)
            return;
    }
    const QPointer<ProductServiceForm> self(this);
    bx::startDetached(edit ? c->productServiceUpdate(this, m_args.onSaved) : c->productServiceRegistration(this, m_args.onSaved),
                      QStringLiteral("catalogue item save"));
}

// Reads both values by calling them instead of through peek(), so a reaction that asks this runs
// again when the login type arrives. Until then the answer is no.
bool ProductServiceForm::canChangeGst() const
{
    if (!m_loginTypeKnown())
        return false;
    if (!m_isEmployee())
        return true;
    return m_permissionController && m_permissionController->hasPermissionName(QStringLiteral("ACCOUNT SETTING"));
}

// The arguments are taken by value so that they outlast the wait for the page. The controller is
// not owned, so it is held weakly and an empty page is built if it has gone.
QCoro::Task<QVariant> pushProductServiceForm(GenericProductServiceController* controller, ProductServiceFormArgs args)
{
    // A page pushed from a dialog (the item picker on the desktop) would open beneath it: the
    // dialog steps aside while the page is up and comes back when it closes.
    QList<QPointer<QWidget>> aside;
    if (bx::Navigator* root = bx::Navigation::root(); root && root->window()) {
        static const QRegularExpression overlays(QStringLiteral("^(dialogBarrier|bottomSheetBarrier)$"));
        for (QWidget* overlay : root->window()->findChildren<QWidget*>(overlays, Qt::FindDirectChildrenOnly)) {
            // Only visible overlays are noted, so one that was already hidden stays hidden when
            // the page closes.
            if (overlay->isVisible()) {
                overlay->hide();
                aside << overlay;
            }
        }
    }
    const QPointer<GenericProductServiceController> held(controller);
    const QVariant result = co_await bx::Navigation::toPage(
        [held, args]() -> QWidget* { return held ? new ProductServiceForm(held.data(), args) : new QWidget; },
        args.isService ? QStringLiteral("/productServiceForm/service") : QStringLiteral("/productServiceForm/product"));
    // An overlay may have been deleted while the page was up, hence the test. Raising them in the
    // order found keeps a later one above an earlier one.
    for (const QPointer<QWidget>& overlay : aside) {
        if (overlay) {
            overlay->show();
            overlay->raise();
        }
    }
    co_return result;
}
