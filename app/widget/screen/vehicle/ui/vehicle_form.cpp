/*
 * Hosts the vehicle form page: it owns the page's state, builds a GenericVehicleForm body out of
 * callbacks, and swaps that body for a new one when the mode or the owner's rights change. The
 * values being edited live in the GenericVehicleController and its list and customer controllers,
 * so they outlast a body. After the first frame, _load fetches what the form needs, resets the
 * fields, and then lays the caller's prefills over them. A save runs from the body through
 * saveAndClose, which uses the opener's action or defaultSave and closes the page on success. Work
 * that finishes later holds QPointer guards, since the form or the controller may be gone by then.
 */
#include "app/widget/screen/vehicle/ui/vehicle_form.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/models/entity/account_master_entity.h"
#include "app/core/country/country_code_helper.h"
#include "app/widget/app_text_style.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/cards/customer/customer_selection_card.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/dropdown_item.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_page_close.h"
#include "app/widget/screen/customer/ui/customer_rights.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/screen/vehicle/generic/generic_vehicle_form.h"
#include "app/widget/screen/vehicle/widgets/vehicle_list_widget.h"
#include "platform/state/after_frame.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <memory>
#include <utility>
#include <vector>

namespace {

// A missing value and an empty text count the same here. Text made of spaces still counts as
// filled, so a caller that cares has to trim it itself, as _handlePreFilledVehicleNumber does.
bool filled(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// A small icon that reports a press released inside it.
class TapIcon : public MaterialIconView {
public:
    TapIcon(const QString& name, std::function<void()> onTap, QWidget* parent)
        : MaterialIconView(name, QColor(0x75, 0x75, 0x75), 18, parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A press that is dragged off the icon before its release does nothing. The empty-function
        // test matters because calling an empty std::function throws.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// The order matters: the owner and vehicle id are seeded from the arguments first, then the
// controller is prepared, then the body is built, and the observer is registered last. The loading
// is put off until after the first frame, so the page appears before its data has arrived.
VehicleForm::VehicleForm(GenericVehicleController* controller, CountryInitializer countryInitializer, bool showOwnerSection, VehicleFormArgs args,
                         QWidget* parent)
    : QWidget(parent), m_c(controller), m_country(std::move(countryInitializer)), m_showOwnerSection(showOwnerSection), m_args(std::move(args))
{
    setObjectName(QStringLiteral("vehicleForm"));
    // An explicit minimum takes the place of the one the layout would work out from its contents,
    // so a parent can make the form smaller than its fields ask for.
    setMinimumSize(1, 1);
    selectedOwner.set(m_args.initialCustomer);
    currentVehicleId.set(m_args.vehicleId);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // Without a controller the form stays an empty layout: no rights object, no body, no
    // shortcuts. The accessors below therefore test m_body and m_rights before they use them.
    if (!m_c)
        return;
    GenericVehicleController* c = m_c;
    // An absent argument leaves the controller's own setting untouched; it is not the same as
    // false. Setting it ahead of rebuild() and of the observer below lets the first body use it
    // without a second build.
    if (m_args.isUsedCarMode)
        c->usedCarDealerOverride.set(*m_args.isUsedCarMode);
    // The employee step: the login type is read in the background; a save waits for it.
    m_rights = new CustomerRights(this);
    c->loadFormData();

    const QPointer<VehicleForm> self(this);
    // The owner's default country, once, after the first frame.
    m_countryInitScheduled = true;
    bx::afterFrame(this, [self] {
        if (self && self->m_c)
            bx::startDetached(self->m_country.initCountry(self->m_c, self->m_c->customerSelectionController->selectedCountry),
                              QStringLiteral("vehicle owner country"));
    });
    bx::afterFrame(this, [self] {
        if (!self)
            return;
        // The load is started before the focus search but not waited for, so the first field can
        // take the focus while the lists are still on their way.
        bx::startDetached(self->_load(), QStringLiteral("vehicle form load"));
        // The page opens on its first field.
        QWidget* focused = self->window() ? self->window()->focusWidget() : nullptr;
        // Focus already inside the form is left where it is, so a user who clicked a field early
        // isn't moved away from it.
        if (focused && self->isAncestorOf(focused))
            return;
        // The mobile field belongs to the owner section and may be absent or hidden; then the
        // vehicle number field gets the focus. The names belong to the wrapping field widgets, so
        // the line edit has to be looked up inside them.
        for (const char* name : {"mobileField", "vehicleNumberField"})
            if (QWidget* first = self->findChild<QWidget*>(QString::fromLatin1(name)); first && first->isVisibleTo(self))
                if (auto* edit = first->findChild<QLineEdit*>()) {
                    edit->setFocus(Qt::OtherFocusReason);
                    return;
                }
    });

    rebuild();
    // The mode, the used-car switch and the owner's rights change the page's parts: built again
    // after the frame, so a press that changed them finishes on the parts it began on.
    auto first = std::make_shared<bool>(true);
    // Reading with value() subscribes this observer, while peek() does not. The four reads come
    // before any return so that the first run, which builds nothing, still registers them.
    bx::obx(this, [self, c = QPointer(c), first] {
        if (!self || !c)
            return;
        (void)c->isEditMode.value();
        (void)c->usedCarDealerOverride.value();
        (void)c->canEditOwner.value();
        (void)c->isCustomerLogin.value();
        // The first run is swallowed because rebuild() was called just above. After that, the
        // queued flag folds several changes within one frame into one rebuild: if edit mode and
        // owner rights both change, the body is replaced once.
        if (std::exchange(*first, false) || !self->m_body || self->m_rebuildQueued)
            return;
        self->m_rebuildQueued = true;
        bx::afterFrame(self, [self] {
            if (!self)
                return;
            // Lowered before rebuilding, so a change made while the new body is being built can
            // queue another rebuild instead of being dropped.
            self->m_rebuildQueued = false;
            self->rebuild();
        });
    });

    // Enter in a field saves (the suggestion lists take it first while open).
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        // Limits the shortcut to times when the focus is on the form or one of its descendants, so
        // Enter elsewhere in the window doesn't save this form.
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        // The button is looked up at the moment of the key press, because a rebuild replaces the
        // body and its button with it.
        connect(enter, &QShortcut::activated, this, [self] {
            if (self && self->saveButton())
                self->saveButton()->click();
        });
    }
}

VehicleForm::~VehicleForm() = default;

GenericVehicleForm* VehicleForm::body() const { return m_body.data(); }

// The button belongs to the current body, so don't keep the pointer across a rebuild. Null when
// there is no body.
NormalButton* VehicleForm::saveButton() const { return m_body ? m_body->submitButton() : nullptr; }

// Also false when the form was made without a controller, since m_rights is then never created.
bool VehicleForm::isEmployee() const { return m_rights && m_rights->isEmployee(); }

QString VehicleForm::title() const
{
    if (!m_c)
        return QStringLiteral("Add Vehicle");
    const bool used = m_c->isUsedCarDealer();
    // Read without subscribing: the text is handed to the body as it is built, and a change of
    // mode reaches it through the rebuild that the constructor's observer queues.
    const bool edit = m_c->isEditMode.peek();
    if (used)
        return edit ? QStringLiteral("Edit Used Vehicle") : QStringLiteral("Add Used Vehicle");
    return edit ? QStringLiteral("Edit Vehicle") : QStringLiteral("Add Vehicle");
}

// Replaces the whole body instead of patching it. The callbacks handed to the new body look up
// their state when they are called, so they don't carry values from the time of the build.
void VehicleForm::rebuild()
{
    if (!m_c)
        return;
    // The focused field keeps the focus across the rebuild when it is one of the same name.
    QString focusedName;
    // The focus usually sits on an inner line edit, so the search climbs from it to the nearest
    // ancestor whose name ends in "Field". A line edit inside groupNameField, for example, yields
    // "groupNameField", which can be found again in the new body.
    if (QWidget* f = window() ? window()->focusWidget() : nullptr; f && isAncestorOf(f))
        for (QWidget* w = f; w && w != this; w = w->parentWidget())
            if (!w->objectName().isEmpty() && w->objectName().endsWith(QLatin1String("Field"))) {
                focusedName = w->objectName();
                break;
            }
    if (m_body) {
        m_root->removeWidget(m_body);
        // deleteLater leaves the old body alive until control returns to the event loop, so it is
        // hidden at once to keep it from showing beside the new one.
        m_body->hide();
        m_body->deleteLater();
    }
    GenericVehicleController* c = m_c;
    const QPointer<VehicleForm> self(this);
    const QPointer<GenericVehicleController> alive(c);
    CustomListController* lists = c->customListController;
    const QPointer<CustomListController> l(lists);
    GenericVehicleForm::Props p;
    p.controller = c;
    p.title = title();
    // Passed as a function so that the body gets the id current at the time of the call; picking
    // another vehicle changes currentVehicleId without a new body.
    p.vehicleId = [self] { return self ? self->currentVehicleId.peek() : std::nullopt; };
    p.ownerCustomerId = [self]() -> std::optional<QString> {
        if (!self)
            return std::nullopt;
        // The numeric id is turned into text for the save calls, for example 42 into "42". No
        // owner, or an owner without an id, gives no value instead of an empty text.
        const std::optional<CustomerListData> owner = self->selectedOwner.peek();
        return owner && owner->id ? std::optional<QString>(QString::number(*owner->id)) : std::nullopt;
    };
    // Null in two cases: the opener asked for no owner section, or the builder itself returned
    // none because a customer is logged in.
    p.ownerSection = m_showOwnerSection ? _buildCustomerSelectionWidget() : nullptr;
    // Built in either case; the box shows or hides itself as the owner, the login type and the
    // mobile query change.
    p.ownerVehicleList = _buildVehicleListWidget();
    p.onVehicleNumberChanged = [self](const QString& t) { if (self) self->onVehicleNumberChanged(t); };
    p.onChassisNoChanged = [self](const QString& t) { if (self) self->onChassisNoChanged(t); };
    p.onEngineNoChanged = [self](const QString& t) { if (self) self->onEngineNoChanged(t); };
    p.onPolicyNoChanged = [self](const QString& t) { if (self) self->onPolicyNoChanged(t); };
    p.onCategorySelected = [self, l](const VehicleCategoryVehicleCategory& category) {
        if (!self || !l)
            return;
        l->selectedVehicleCategory.set(category);
        l->vehicleCategoryError.set(false);
        l->vehicleCategoryValid.set(true);
        // The old type was picked from the former category's list, so it is dropped before the new
        // types are fetched. Its valid mark goes as well, but no error is raised, which leaves the
        // type field neutral until the user picks again.
        l->selectedVehicleType.set(std::nullopt);
        l->vehicleTypeError.set(false);
        l->vehicleTypeValid.set(false);
        self->dropErrorDisplay();
        bx::startDetached(l->fetchVehicleTypes(category.id), QStringLiteral("vehicle types"));
    };
    p.onVehicleTypeSelected = [self, l, alive](const VehicleTypeVehicleType& type) {
        if (!self || !l || !alive)
            return;
        l->selectedVehicleType.set(type);
        l->vehicleTypeError.set(false);
        l->vehicleTypeValid.set(true);
        // The suggestions, the loaded variants, the typed text and the valid mark all depend on
        // the former type and are cleared together. Leaving one behind would let a variant of
        // another type stay on the form.
        alive->variantSuggestions.set({});
        l->vehicleVariantList.set({});
        alive->vehicleVariantController->clear();
        alive->vehicleVariantValid.set(false);
        self->dropErrorDisplay();
        // Variants are fetched by type id, so a type without one just ends with an empty variant
        // list.
        if (type.id)
            bx::startDetached(l->fetchVehicleVariants(std::nullopt, type.id), QStringLiteral("vehicle variants"));
    };
    // A choice marks its field valid and drops the error display.
    const auto choose = [self, l]<typename T>(bx::Rx<std::optional<T>> CustomListController::*chosen, bx::Rx<bool> CustomListController::*error,
                                               bx::Rx<bool> CustomListController::*valid) {
        // The member pointers name the three observables of one field, so a single body serves
        // every plain choice field below. Category and type have their own handlers because they
        // also clear what depends on them.
        return [self, l, chosen, error, valid](const T& row) {
            if (!self || !l)
                return;
            (l.data()->*chosen).set(row);
            (l.data()->*error).set(false);
            (l.data()->*valid).set(true);
            self->dropErrorDisplay();
        };
    };
    p.onFuelTypeSelected = choose.operator()<FuelTypeFuelType>(&CustomListController::selectedFuelType, &CustomListController::fuelTypeError,
                                                               &CustomListController::fuelTypeValid);
    p.onGearTypeSelected = choose.operator()<GearTypeGearType>(&CustomListController::selectedGearType, &CustomListController::gearTypeError,
                                                               &CustomListController::gearTypeValid);
    p.onVehicleColorSelected = choose.operator()<VehicleColorVehicleColor>(&CustomListController::selectedVehicleColor,
                                                                           &CustomListController::vehicleColorError, &CustomListController::vehicleColorValid);
    p.onNumberPlateColorSelected = choose.operator()<NumberPlateColorListNumberPlateColor>(
        &CustomListController::selectedNumberPlateColor, &CustomListController::numberPlateColorError, &CustomListController::numberPlateColorValid);
    p.onReminderMonthSelected = choose.operator()<RemindermonthListReminderMonth>(
        &CustomListController::selectedReminderMonth, &CustomListController::reminderMonthError, &CustomListController::reminderMonthValid);
    p.onReminderKmSelected = choose.operator()<ReminderKmListReminderKm>(&CustomListController::selectedReminderKm,
                                                                        &CustomListController::reminderKmError, &CustomListController::reminderKmValid);
    // Once the form is gone this answers "not denied", but validate just below answers false in
    // the same case.
    p.isActionDenied = [self] { return self && self->isActionDenied(); };
    p.onActionDenied = [self] {
        if (self)
            self->onActionDenied();
    };
    p.validate = [self] { return self && self->validate(); };
    p.onSubmit = [self](std::optional<QString> vehicleId, std::optional<QString> customerId) {
        // The body needs a task to await even when the form is gone, so it gets one that has
        // already finished.
        return self ? self->saveAndClose(std::move(vehicleId), std::move(customerId)) : bx::finishedTask();
    };
    p.onCancel = m_args.onCancel;
    // The opener's own cancel action wins. Otherwise the page closes with an invalid QVariant,
    // which tells a cancel apart from the true that saveAndClose passes after a save.
    if (!p.onCancel)
        p.onCancel = [self] {
            if (self)
                closeFormPage(self.data(), QVariant());
        };
    m_body = new GenericVehicleForm(std::move(p), this);
    m_root->addWidget(m_body);
    // Once the new parts show, the field of the same name takes the focus back.
    bx::afterFrame(m_body, [self, focusedName] {
        if (!self || !self->m_body)
            return;
        QWidget* focused = self->window() ? self->window()->focusWidget() : nullptr;
        // The window itself holding the focus counts as nobody holding it. If any other widget has
        // taken it in the meantime, that choice stands.
        if (focused && focused != self->window())
            return;
        // The remembered field is tried first, then the two opening fields. If the focus was in
        // groupNameField and the new body has no owner section, the search ends at
        // vehicleNumberField.
        for (const QString& name : {focusedName, QStringLiteral("mobileField"), QStringLiteral("vehicleNumberField")}) {
            // No field was focused before the rebuild. Without this test, findChild would take the
            // null name as a match for any widget.
            if (name.isEmpty())
                continue;
            if (QWidget* again = self->m_body->findChild<QWidget*>(name); again && again->isVisibleTo(self))
                if (auto* edit = again->findChild<QLineEdit*>()) {
                    edit->setFocus(Qt::OtherFocusReason);
                    return;
                }
        }
    });
}

// ---- opening ----

QCoro::Task<void> VehicleForm::_load()
{
    // Runs in a fixed order: fetch, reset, shared settings, chosen customer, prefilled customer
    // details, and, a frame later, the vehicle number and the first validation. The reset has to
    // come before the prefills or it would wipe them.
    const QPointer<VehicleForm> self(this);
    if (!m_c)
        co_return;
    GenericVehicleController* c = m_c;
    CustomListController* l = c->customListController;
    // An absent vehicle id becomes an empty text; from here on, empty means there is no vehicle to
    // load.
    const QString vehicleId = m_args.vehicleId.value_or(QString());
    // Started together (a task runs until its first wait), then awaited one by one.
    std::vector<QCoro::Task<void>> loads;
    if (!vehicleId.isEmpty() && m_args.onFetchVehicleDetail)
        loads.push_back(m_args.onFetchVehicleDetail(vehicleId));
    // Each choice list is fetched only while it is empty, so lists already held by the controller
    // are used again. The profile settings further down are the exception and are fetched on every
    // load.
    if (l->vehicleCategoryList.peek().isEmpty())
        loads.push_back(l->fetchVehicleCategories());
    if (l->fuelTypeList.peek().isEmpty())
        loads.push_back(l->fetchFuelTypes());
    if (l->gearTypeList.peek().isEmpty())
        loads.push_back(l->fetchGearTypes());
    if (l->vehicleColorList.peek().isEmpty())
        loads.push_back(l->fetchVehicleColors());
    if (l->numberPlateColorList.peek().isEmpty())
        loads.push_back(l->fetchVehicleNoPlateColors());
    loads.push_back(l->fetchProfileSettings(true));
    if (l->reminderMonthList.peek().isEmpty())
        loads.push_back(l->fetchReminderMonths());
    if (l->reminderKmList.peek().isEmpty())
        loads.push_back(l->fetchReminderKm());
    for (auto& load : loads)
        co_await bx::ownedBy(this, std::move(load));
    // The form or the controller may have gone during the waits, so both are tested again before
    // any field is touched.
    if (!self || !m_c)
        co_return;
    _resetFormOnInit();
    // Shared settings fill in a new vehicle only. In edit mode, or with a vehicle id given, they
    // would be written over the fetched details.
    if (!c->isEditMode.peek() && vehicleId.isEmpty()) {
        co_await bx::ownedBy(this, c->populateFromSharedSettings());
        if (!self || !m_c)
            co_return;
    }
    _handlePreSelectedCustomer();
    _handlePreFilledCustomerDetails();
    bx::afterFrame(this, [self] {
        if (!self || !self->m_c)
            return;
        // The prefilled number goes in before the first validation so that the validation sees it.
        // m_prepared is set after both.
        self->_handlePreFilledVehicleNumber();
        self->m_c->triggerInitialValidation();
        self->m_prepared = true;
        // The owner card builds its fields again as the prefills land; the page still opens on
        // its first field.
        bx::afterFrame(self, [self] {
            if (!self || !self->isVisible())
                return;
            if (QWidget* focused = QApplication::focusWidget(); focused && self->isAncestorOf(focused))
                return;
            for (const char* name : {"mobileField", "vehicleNumberField"})
                if (QWidget* first = self->findChild<QWidget*>(QString::fromLatin1(name)); first && first->isVisibleTo(self))
                    if (auto* edit = first->findChild<QLineEdit*>()) {
                        edit->setFocus(Qt::OtherFocusReason);
                        return;
                    }
        });
    });
}

void VehicleForm::_resetFormOnInit()
{
    // Fetched details must survive: either edit mode or a known vehicle id is enough to skip the
    // reset.
    if (m_c->isEditMode.peek() || currentVehicleId.peek().has_value())
        return;
    m_c->resetAllFormFields(true);
    const QPointer<VehicleForm> self(this);
    bx::afterFrame(this, [self] {
        if (self && self->m_c)
            bx::startDetached(self->m_c->ensureIndiaCountry(), QStringLiteral("owner country"));
    });
}

void VehicleForm::_handlePreSelectedCustomer()
{
    const std::optional<CustomerListData> owner = selectedOwner.peek();
    // Without an owner from the opener this step changes nothing, not even the fetching flag.
    if (!owner)
        return;
    GenericVehicleController* c = m_c;
    CustomerSelectionController* s = c->customerSelectionController;
    // Raised while the code, not the user, fills the owner fields; the deferred step below lowers
    // it again.
    c->isFetchingDetail.set(true);
    c->onCustomerSelected(*owner);
    c->mobileQuery.set(owner->phoneno.value_or(QString()));
    // Cleared after onCustomerSelected, so whatever marks that call may leave are gone and the
    // mobile, name and email fields open neutral, neither red nor green.
    for (bx::Rx<bool>* mark : {&s->mobileError, &s->mobileSuccess, &s->ownerNameError, &s->ownerNameSuccess, &s->emailError, &s->emailSuccess})
        mark->set(false);
    const QPointer<VehicleForm> self(this);
    const QString phone = owner->phoneno.value_or(QString()).trimmed();
    bx::afterFrame(this, [self, phone] {
        if (!self || !self->m_c)
            return;
        // With a vehicle id the form was opened for that one vehicle, so the owner's list is not
        // fetched here. Otherwise the first page is asked for by the owner's trimmed phone number.
        if (self->m_args.vehicleId.value_or(QString()).isEmpty())
            bx::startDetached(self->m_c->customListController->fetchVehicleList({.page = 1, .query = phone, .reset = true}),
                              QStringLiteral("owner vehicles"));
        self->m_c->isFetchingDetail.set(false);
    });
}

void VehicleForm::_handlePreFilledCustomerDetails()
{
    const bool phone = filled(m_args.preFilledCustomerPhone);
    const bool name = filled(m_args.preFilledCustomerName);
    // A phone or a name is needed to go on. An email or a country code alone is ignored, so a call
    // with just an email leaves the form unchanged.
    if (!phone && !name)
        return;
    GenericVehicleController* c = m_c;
    CustomerSelectionController* s = c->customerSelectionController;
    c->isFetchingDetail.set(true);
    if (phone) {
        // The text field and the query are two separate stores. showsOwnerVehicles and
        // onFetchVehicleList read the query, so both have to be set.
        c->mobile()->setText(*m_args.preFilledCustomerPhone);
        c->mobileQuery.set(*m_args.preFilledCustomerPhone);
    }
    s->mobileError.set(false);
    s->mobileSuccess.set(false);
    if (name) {
        c->ownerName()->setText(*m_args.preFilledCustomerName);
        s->ownerNameError.set(false);
        s->ownerNameSuccess.set(false);
    }
    if (filled(m_args.preFilledCustomerEmail)) {
        c->email()->setText(*m_args.preFilledCustomerEmail);
        s->emailError.set(false);
        s->emailSuccess.set(false);
    }
    if (filled(m_args.preFilledCountryCode))
        bx::startDetached(_setCountryFromCode(*m_args.preFilledCountryCode), QStringLiteral("owner country code"));
    // Started but not awaited, so the owner and the vehicles arrive later. The fetching flag below
    // is lowered right away and says nothing about this search.
    if (phone)
        bx::startDetached(_searchAndFetchCustomerVehicles(*m_args.preFilledCustomerPhone), QStringLiteral("owner by mobile"));
    c->isFetchingDetail.set(false);
}

QCoro::Task<void> VehicleForm::_setCountryFromCode(QString code)
{
    const QPointer<VehicleForm> self(this);
    const std::optional<Country> country = CountryCodeHelper::getCountryFromCode(code);
    // A code that yields no country leaves the present selection as it is. Nothing is awaited
    // here, so the change is made as soon as the task starts.
    if (self && m_c && country)
        m_c->customerSelectionController->selectedCountry.set(country);
    co_return;
}

QCoro::Task<void> VehicleForm::_searchAndFetchCustomerVehicles(QString mobile)
{
    const QPointer<VehicleForm> self(this);
    co_await bx::ownedBy(m_c.data(), m_c->searchCustomerList(mobile));
    if (!self || !m_c)
        co_return;
    CustomListController* l = m_c->customListController;
    const QList<CustomerListData> found = m_c->customerSearchResults.peek();
    // The first match is taken as the owner, and its own phone number, not the searched one, is
    // used to list the vehicles. A match without an id still becomes the owner, but no vehicles
    // are fetched for it.
    if (!found.isEmpty()) {
        selectedOwner.set(found.first());
        if (found.first().id)
            co_await bx::ownedBy(l, l->fetchVehicleList({.page = 1, .query = found.first().phoneno.value_or(QString()).trimmed(), .reset = true}));
        co_return;
    }
    // No customer was found, yet vehicles may still be listed by the number that was searched for.
    if (!mobile.isEmpty())
        co_await bx::ownedBy(l, l->fetchVehicleList({.page = 1, .query = mobile, .reset = true}));
}

void VehicleForm::_handlePreFilledVehicleNumber()
{
    if (!filled(m_args.preFilledVehicleNumber))
        return;
    // The number is stored trimmed and in upper case, so " ka01 " becomes "KA01". A text of spaces
    // passes filled() but is empty here, and the step then ends without touching the field.
    const QString value = m_args.preFilledVehicleNumber->trimmed().toUpper();
    if (value.isEmpty())
        return;
    GenericVehicleController* c = m_c;
    c->isFetchingDetail.set(true);
    c->vehicleNumberController->setText(value);
    // Three characters are the least that counts as valid. "KA" is left neither valid nor in
    // error, so the page doesn't open on a red field, while "KA01" is marked valid and as being
    // typed.
    if (value.size() < 3) {
        c->vehicleNumberValid.set(false);
    } else {
        c->vehicleNumberValid.set(true);
        c->isTypingVehicleNumber.set(true);
    }
    c->vehicleNumberError.set(false);
    c->isFetchingDetail.set(false);
}

// ---- field handlers ----

void VehicleForm::dropErrorDisplay()
{
    // Written only when it is on, so ordinary typing doesn't set the value again on every key. The
    // display is only ever lowered here; the per-field marks stay as their handlers set them.
    if (m_c && m_c->showValidationErrors.peek())
        m_c->showValidationErrors.set(false);
}

void VehicleForm::onVehicleNumberChanged(const QString& text)
{
    if (!m_c)
        return;
    m_c->isTypingVehicleNumber.set(true);
    // Unlike the other number fields, this one shows an error while the user types: "KA" sets the
    // error mark, and "KA0" clears it and sets the valid one. An emptied field is in error too.
    const bool ok = !text.trimmed().isEmpty() && text.size() >= 3;
    m_c->vehicleNumberError.set(!ok);
    m_c->vehicleNumberValid.set(ok);
    dropErrorDisplay();
}

void VehicleForm::onChassisNoChanged(const QString& text)
{
    // Chassis, engine and policy numbers share one rule: typing never raises an error, it removes
    // one. Any text that is not blank is valid, and an emptied field turns neutral.
    if (!m_c)
        return;
    m_c->isTypingChassisNo.set(true);
    m_c->chassisNoError.set(false);
    m_c->chassisNoValid.set(!text.trimmed().isEmpty());
    dropErrorDisplay();
}

void VehicleForm::onEngineNoChanged(const QString& text)
{
    if (!m_c)
        return;
    m_c->isTypingEngineNo.set(true);
    m_c->engineNoError.set(false);
    m_c->engineNoValid.set(!text.trimmed().isEmpty());
    dropErrorDisplay();
}

void VehicleForm::onPolicyNoChanged(const QString& text)
{
    if (!m_c)
        return;
    m_c->isTypingPolicyNo.set(true);
    m_c->policyNoError.set(false);
    m_c->policyNoValid.set(!text.trimmed().isEmpty());
    dropErrorDisplay();
}

// ---- rights and saving ----

bool VehicleForm::isActionDenied() const
{
    // False means "no objection from here". That covers a user who is not an employee as well as
    // an employee state that has not been read yet; defaultSave asks m_rights again and waits for
    // the answer.
    if (!m_rights || !m_rights->isEmployee() || !m_rights->permissionController() || !m_c)
        return false;
    EmployeePermissionController* rights = m_rights->permissionController();
    // The right asked for follows the mode, so an employee may be able to add vehicles but not
    // edit them, or the reverse. The names must match those used in defaultSave.
    return m_c->isEditMode.peek() ? !rights->hasPermissionName(QStringLiteral("EDIT VEHICLE"))
                                  : !rights->hasPermissionName(QStringLiteral("ADD VEHICLE"));
}

void VehicleForm::onActionDenied()
{
    // The same conditions as in isActionDenied, so nothing happens here for a user whom that
    // method would not have held back.
    if (!m_rights || !m_rights->isEmployee() || !m_rights->permissionController() || !m_c)
        return;
    if (m_c->isEditMode.peek())
        m_rights->permissionController()->checkEditVehiclePermission(this);
    else
        m_rights->permissionController()->checkAddVehiclePermission(this);
}

bool VehicleForm::validate()
{
    if (!m_c)
        return false;
    // The owner's fields count only when they are on the page. The condition mirrors the one under
    // which rebuild() gets an owner card: the section is wanted and no customer is logged in.
    return m_c->validateFields(m_showOwnerSection && !m_c->isCustomerLogin.peek(), this);
}

QCoro::Task<bool> VehicleForm::defaultSave(std::optional<QString> vehicleId, std::optional<QString> customerId)
{
    const QPointer<VehicleForm> self(this);
    // The mode is read once, before the wait. The right that is asked for and the call made
    // afterwards then belong together, even if the mode changes while the check runs.
    const bool edit = m_c && m_c->isEditMode.peek();
    if (!co_await m_rights->allows(this, edit ? QStringLiteral("EDIT VEHICLE") : QStringLiteral("ADD VEHICLE"),
                                   edit ? QStringLiteral("edit vehicles") : QStringLiteral("add vehicles")))
        co_return false;
    if (!self || !m_c)
        co_return false;
    // Mind the argument order: editing takes the vehicle id first, registration the customer id
    // first. Both are plain strings, so a mix-up would compile without complaint. Missing ids are
    // passed as empty text.
    if (edit)
        co_return co_await m_c->editVehicleRegistration(vehicleId.value_or(QString()), customerId.value_or(QString()), this);
    co_return co_await m_c->vehicleRegistration(customerId.value_or(QString()), vehicleId.value_or(QString()), this);
}

QCoro::Task<void> VehicleForm::saveAndClose(std::optional<QString> vehicleId, std::optional<QString> customerId)
{
    const QPointer<VehicleForm> self(this);
    // The opener's action, kept before the await: the form may go while it runs.
    const SubmitAction action = m_args.onSubmit;
    bool saved = false;
    if (action)
        saved = co_await action(std::move(vehicleId), std::move(customerId));
    else
        saved = co_await defaultSave(std::move(vehicleId), std::move(customerId));
    // A failed save leaves the form open with its fields as they are. On success the page closes
    // with true, provided the form still exists.
    if (saved && self)
        closeFormPage(self.data(), true);
}

QCoro::Task<void> VehicleForm::submit()
{
    // Goes through the body's own press, so a save started from code takes the same path as the
    // button. Without a body it does nothing.
    if (m_body)
        co_await m_body->press();
}

// ---- owner section ----

QCoro::Task<void> VehicleForm::onFetchVehicleList(QString text)
{
    if (!m_c)
        co_return;
    CustomListController* l = m_c->customListController;
    // The text serves only as a signal. When it is empty, the list and the chosen vehicle are
    // cleared; when it is not, the query comes from mobileQuery, not from the text itself.
    if (text.isEmpty()) {
        l->vehicleList.set({});
        currentVehicleId.set(std::nullopt);
        co_return;
    }
    co_await bx::ownedBy(l, l->fetchVehicleList({.page = 1, .query = m_c->mobileQuery.peek().trimmed(), .reset = true}));
}

QWidget* VehicleForm::_buildCustomerSelectionWidget()
{
    GenericVehicleController* c = m_c;
    // A logged-in customer is the owner already, so there is no card. The constructor's observer
    // watches isCustomerLogin and rebuilds the page if this changes.
    if (c->isCustomerLogin.peek())
        return nullptr;
    auto* extra = new QWidget;
    extra->setObjectName(QStringLiteral("ownerGroupFields"));
    auto* column = new QVBoxLayout(extra);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(_buildGroupNameField());
    column->addWidget(_buildRegistrationTypeField());
    const QPointer<VehicleForm> self(this);
    // The mode and the owner right are read with peek() and fixed in the card. That is enough
    // because a change of either one brings a rebuild, and with it a new card.
    auto* card = new CustomerSelectionCard({.controller = c->customerSelectionController,
                                            .isEditMode = c->isEditMode.peek(),
                                            .isReadOnly = !c->canEditOwner.peek(),
                                            .isMobileOptional = false,
                                            .extraFields = extra,
                                            .showIdentitySection = true,
                                            .onFetchVehicleList = [self](QString text) {
                                                return self ? self->onFetchVehicleList(std::move(text)) : bx::finishedTask();
                                            },
                                            // Only as the page opens: a rebuild keeps what was typed.
                                            .resetOnOpen = !m_ownerCardBuilt && !c->customerSelectionController->selectedCustomer.peek().has_value()});
    // Set once the first card exists, so cards from later rebuilds get resetOnOpen as false.
    m_ownerCardBuilt = true;
    card->setObjectName(QStringLiteral("ownerCard"));
    return card;
}

QWidget* VehicleForm::_buildGroupNameField()
{
    GenericVehicleController* c = m_c;
    const QPointer<GenericVehicleController> alive(c);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("groupNameBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* suffix = new QWidget;
    auto* suffixLine = new QHBoxLayout(suffix);
    suffixLine->setContentsMargins(0, 0, 8, 0);
    suffixLine->setSpacing(4);
    auto* clear = new TapIcon(QStringLiteral("close"), [alive] {
        if (!alive)
            return;
        alive->groupNameController->clear();
        // The controller is told of the empty text directly, so the clear icon takes the same
        // route as a user who deletes the name by hand.
        alive->onGroupNameChanged(QString());
    }, suffix);
    clear->setObjectName(QStringLiteral("clearGroupName"));
    suffixLine->addWidget(clear);
    suffixLine->addWidget(new MaterialIconView(QStringLiteral("keyboard_arrow_down"), QColor(0x75, 0x75, 0x75), 20, suffix));
    auto* field = new ModernSuggestionField<AccountMasterData>(
        {.controller = c->groupNameController,
         .label = QStringLiteral("Group Name"),
         .hint = QStringLiteral("Search Group Name"),
         .itemText = [](const AccountMasterData& g) { return g.name.value_or(QString()); },
         .onSearch =
             [alive](const QString& text) {
                 if (alive)
                     alive->onGroupNameChanged(text);
             },
         .onSelected =
             [alive, box](const AccountMasterData& g) {
                 if (alive)
                     alive->onGroupNameSuggestionTap(g, box);
             },
         .onTap =
             [alive] {
                 // A tap offers the full group list before anything is typed. While that list is
                 // still empty, the current suggestions are left alone.
                 if (alive && !alive->customListController->groupNameList.peek().isEmpty())
                     alive->filteredGroups.set(alive->customListController->groupNameList.peek());
             },
         .suffix = suffix,
         .readOnly = !c->canEditOwner.peek(),
         .debounce = 0});
    field->setObjectName(QStringLiteral("groupNameField"));
    auto* error = new QLabel(QStringLiteral("Please select valid Group Name"), box);
    error->setObjectName(QStringLiteral("groupNameError"));
    textStyleW400(QColor(0xD3, 0x2F, 0x2F), 12).applyTo(error);
    column->addWidget(field);
    column->addWidget(error);
    bx::obx(box, [alive, field, error, clear] {
        if (!alive)
            return;
        // The four observables are read up front so that this observer follows each of them.
        const QList<AccountMasterData> groups = alive->filteredGroups.value();
        const bool isError = alive->groupError.value();
        const bool isValid = alive->groupValid.value();
        const bool chosen = alive->selectedGroupId.value().has_value();
        // The field is updated in place, not built again, so the user can go on typing while the
        // suggestions change under the same text.
        field->updateProps([&](auto& p) {
            p.suggestions = std::vector<AccountMasterData>(groups.begin(), groups.end());
            p.isError = isError;
            p.isValid = isValid;
        });
        error->setVisible(isError);
        // Shown when the owner may be edited and there is something to clear: a chosen group or
        // some typed text. The right is only peeked at, since a change of it rebuilds the page.
        clear->setVisible(alive->canEditOwner.peek() && (chosen || !alive->groupNameController->text().isEmpty()));
    });
    // The observer above doesn't follow the typed text, so the icon needs this connection as well.
    // The icon is the context object, which ends the connection when a rebuild deletes it; the
    // controller lives on and would otherwise collect dead ones.
    connect(c->groupNameController, &TextEditingController::textChanged, clear, [alive, clear](const QString& text) {
        if (alive)
            clear->setVisible(alive->canEditOwner.peek() && (!text.isEmpty() || alive->selectedGroupId.peek().has_value()));
    });
    return box;
}

QWidget* VehicleForm::_buildRegistrationTypeField()
{
    GenericVehicleController* c = m_c;
    const QPointer<GenericVehicleController> alive(c);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("registrationBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    bx::obx(box, [alive, box, column] {
        if (!alive)
            return;
        // Everything is read before the early returns below, so a value that doesn't matter in the
        // present state, such as the type list while the field is hidden, is still followed.
        const bool tax = alive->showTaxType.value();
        const bool hidden = alive->hideRegistrationType.value();
        const QList<AccountMasterData> types = alive->registrationTypes.value();
        const std::optional<int> chosenType = alive->selectedRegistrationTypeId.value();
        const bool typeError = alive->registrationTypeError.value();
        const bool typeValid = alive->registrationTypeValid.value();
        const QString taxType = alive->taxType.value();
        // Turns tracking off for the building that follows; otherwise values read while the new
        // fields are made could become triggers of this observer too.
        bx::detail::RxTrackingScope untracked(nullptr);
        while (QLayoutItem* item = column->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                // A choice made in the old field can be what set off this run, so the field may
                // still be inside its own callback. It is hidden now and deleted later; the layout
                // item, which takeAt hands over to the caller, can go at once.
                w->deleteLater();
            }
            delete item;
        }
        // The tax choice takes precedence: while it is on, the registration type is not shown,
        // whatever hideRegistrationType says.
        if (tax) {
            auto* field = new BorderTextField({.label = QStringLiteral("Tax Type"),
                                               .hint = QStringLiteral("Select Tax Type"),
                                               .items = std::vector<DropdownItem>{{.id = QStringLiteral("GST"), .name = QStringLiteral("GST")},
                                                                                  {.id = QStringLiteral("TDS"), .name = QStringLiteral("TDS")}},
                                               .selectedValue = taxType.isEmpty() ? QVariant() : QVariant(taxType),
                                               .onItemSelected =
                                                   [alive](const QVariant& v) {
                                                       // An empty choice is ignored and the earlier tax
                                                       // type stays, unlike the registration type below,
                                                       // where an invalid choice clears the value.
                                                       if (alive && v.isValid() && !v.toString().isEmpty())
                                                           alive->taxType.set(v.toString());
                                                   }},
                                              box);
            field->setObjectName(QStringLiteral("taxTypeField"));
            column->addWidget(field);
            // A child added to a parent that is already on screen stays hidden until it is shown,
            // and this observer can run long after the page has opened.
            field->show();
            return;
        }
        if (hidden)
            return;
        std::vector<DropdownItem> items;
        for (const AccountMasterData& t : types)
            items.push_back({.id = int(t.id.value_or(0)), .name = t.name.value_or(QString())});
        auto* field = new BorderTextField({.label = QStringLiteral("Registration Type"),
                                           .hint = QStringLiteral("Select Registration Type"),
                                           .isError = typeError,
                                           .isValid = typeValid,
                                           .items = items,
                                           .selectedValue = chosenType ? QVariant(*chosenType) : QVariant(),
                                           .onItemSelected =
                                               [alive](const QVariant& v) {
                                                   if (!alive)
                                                       return;
                                                   // The id and its marks are set before the dependent
                                                   // fields are validated, so that this check works
                                                   // with the new type. An invalid choice leaves no
                                                   // type and no valid mark, but no error either.
                                                   alive->selectedRegistrationTypeId.set(v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt);
                                                   alive->registrationTypeValid.set(v.isValid());
                                                   alive->registrationTypeError.set(false);
                                                   alive->validateRegistrationDependentFields();
                                               },
                                           .isDisabled = !alive->canEditOwner.peek()},
                                          box);
        field->setObjectName(QStringLiteral("registrationTypeField"));
        column->addWidget(field);
        field->show();
    });
    return box;
}

// ---- the owner's vehicles ----

bool VehicleForm::showsOwnerVehicles() const
{
    if (!m_c)
        return false;
    // These values are read with value(), so the observer in _buildVehicleListWidget that calls
    // this method runs again when they change. Reading them with peek() would leave the box stuck
    // in its first state.
    if (m_c->isCustomerLogin.value())
        return true;
    const std::optional<CustomerListData> owner = selectedOwner.value();
    if (owner && owner->id)
        return true;
    // No owner has been found yet, but the mobile query is long enough: ten characters after
    // trimming show the list, nine don't.
    return m_c->mobileQuery.value().trimmed().size() >= 10;
}

QWidget* VehicleForm::_buildVehicleListWidget()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("ownerVehiclesBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    const QPointer<VehicleForm> self(this);
    const QPointer<GenericVehicleController> alive(m_c.data());
    // The list gets the observables themselves, not copies of their values, each paired with the
    // object that holds it. A fetch or a new choice therefore reaches the list without a rebuild
    // of the form.
    auto* list = new VehicleListWidget({.vehicles = {m_c->customListController, m_c->customListController->vehicleList},
                                        .selectedVehicleId = {this, currentVehicleId},
                                        .canAddNewVehicle = [alive] { return alive && alive->isEditMode.value(); },
                                        .onVehicleSelected =
                                            [alive](const QString&) {
                                                // Picking one of the owner's vehicles turns the form
                                                // into an edit of it. The constructor's observer
                                                // sees the change and builds the body again with the
                                                // edit title.
                                                if (alive)
                                                    alive->isEditMode.set(true);
                                            },
                                        .onAddNewVehicle =
                                            [alive] {
                                                if (!alive)
                                                    return;
                                                // The fields are emptied first and the mode is
                                                // switched afterwards; the rebuild caused by the
                                                // switch waits for the next frame and so finds a
                                                // clean form.
                                                alive->resetFormAddNewVehicle();
                                                alive->isEditMode.set(false);
                                            },
                                        .onLoadVehicle =
                                            [alive](const QString& id) {
                                                if (alive)
                                                    bx::startDetached(alive->fetchVehicleListDetail(id), QStringLiteral("owner vehicle detail"));
                                            }},
                                       box);
    column->addWidget(list);
    // Visibility has its own observer, so the box comes and goes as the mobile number is typed
    // while the body and its focus stay in place.
    bx::obx(box, [self, box] {
        if (self)
            box->setVisible(self->showsOwnerVehicles());
    });
    return box;
}
