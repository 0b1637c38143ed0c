// The customer and the vehicle of the job card page: the three parts it hands the generic
// form, what their callbacks do, the customer and vehicle forms it opens, and the watchers
// that keep the page's chosen vehicle in step with the engine's.

#include "app/controllers/employee_permission_controller.h"
#include "app/utils/helper/core_business_flow_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/ui/customer_form.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_customer_selection_card.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_vehicle_list_widget.h"
#include "app/widget/screen/jobsheet/cards/vehicle_selection_card.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/screen/vehicle/ui/vehicle_form.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

#include <memory>

namespace {

// Callbacks that must return a task hand this one back when the page is gone, so their caller can
// still await something.
QCoro::Task<void> nothingToDo() { co_return; }

// The add-vehicle form's save: an edit or a new registration.
QCoro::Task<bool> saveVehicle(QPointer<GenericVehicleController> vehicles, QPointer<QWidget> form, std::optional<QString> vehicleId,
                              std::optional<QString> customerId)
{
    // The form can outlive the vehicle controller; a save without it counts as failed.
    if (!vehicles)
        co_return false;
    // The mode is read when the user saves. Mind the order of the ids: the edit takes the
    // vehicle's first, the registration the customer's first, and as both are strings a swap would
    // still compile.
    if (vehicles->isEditMode.peek())
        co_return co_await vehicles->editVehicleRegistration(vehicleId.value_or(QString()), customerId.value_or(QString()), form.data());
    co_return co_await vehicles->vehicleRegistration(customerId.value_or(QString()), vehicleId.value_or(QString()), form.data());
}

// A part the page rebuilds whenever the business category changes; empty and hidden while
// its builder gives nothing.
QWidget* rebuiltOnCoreBusiness(GenericJobsheetController* c, std::function<QWidget*()> build)
{
    // The box stays in the page's layout for good and only its content is exchanged, so a rebuilt
    // part keeps its place among its neighbours.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto rebuild = [box, layout, build] {
        while (QLayoutItem* item = layout->takeAt(0)) {
            // The old part is deleted later, not at once, because the category may change from
            // inside one of its own handlers. The layout item is a separate object that takeAt
            // hands over, so it is deleted here.
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        QWidget* part = build();
        if (part)
            layout->addWidget(part);
        // A hidden box takes no room in the layout around it, so a missing part leaves no gap.
        box->setVisible(part != nullptr);
    };
    // The first build runs here and later ones on a change of category. The box is given to the
    // watcher as its context because rebuild holds it by plain pointer.
    rebuild();
    bx::ever(c->coreBusiness, rebuild, box);
    return box;
}

// An owner's date: ISO 8601 (with or without time), else "dd-MM-yyyy"; none otherwise.
std::optional<QDate> ownerDate(const bx::json::AnyValue& value)
{
    if (value.isEmpty())
        return std::nullopt;
    const QString text = value.text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The formats are tried in turn. "2024-05-03" is taken as ISO; "03-05-2024" fails there, as it
    // does not begin with a year, and becomes 3 May 2024 through the last format. "31/12/2024"
    // fits none and gives no date.
    if (const QDate d = QDate::fromString(text, Qt::ISODate); d.isValid())
        return d;
    if (const QDateTime dt = QDateTime::fromString(text, Qt::ISODate); dt.isValid())
        return dt.date();
    if (const QDate d = QDate::fromString(text, QStringLiteral("dd-MM-yyyy")); d.isValid())
        return d;
    return std::nullopt;
}

// Absent stays absent, but a text of spaces becomes an empty text rather than none, so callers
// still have to test for empty.
std::optional<QString> trimmedText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return text->trimmed();
}

// Nothing is trimmed here: a text of spaces would pass as a value, so callers trim first.
std::optional<QString> nonEmpty(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

// Closes a form opened by the page with false.
void closeFormWithFalse(QWidget* form)
{
    // Closing has to mirror openForm: on the desktop layout the form was opened through
    // AppNavigation and must be closed there. Elsewhere the navigator around the form is
    // preferred, and the global one serves when there is none or it has nothing to pop.
    if (ResponsiveHelper::isWebDesktop(form)) {
        AppNavigation::back(false);
        return;
    }
    if (bx::Navigator* navigator = bx::Navigator::of(form); navigator && navigator->canPop())
        navigator->back(false);
    else
        bx::Navigation::back(false);
}

// The builder is taken by value so that it lives in the coroutine while the form is open. The
// context is used only before the wait, so it may disappear meanwhile. The result is whatever the
// form was closed with; the cancel paths of this page give false.
QCoro::Task<QVariant> openForm(QWidget* context, std::function<QWidget*()> builder, QString route)
{
    if (ResponsiveHelper::isWebDesktop(context))
        co_return co_await AppNavigation::toFromDashboard(std::move(builder), route);
    co_return co_await bx::Navigation::toPage(std::move(builder), route);
}

} // namespace

// ---- the three parts ----

QWidget* JobSheetForm::_buildCustomerSelectionWidget()
{
    // The builder runs again on later category changes and its callbacks fire at any time, so they
    // hold the page through a guarded pointer and do nothing once it is gone.
    const QPointer<JobSheetForm> self(this);
    return rebuiltOnCoreBusiness(m_c, [self]() -> QWidget* {
        if (!self || !self->_isShop())
            return nullptr;
        GenericJobsheetController* c = self->m_c;
        // Edit mode and the read-only state are read once, when the card is built; a change of
        // either alone does not run this builder again.
        return new JobsheetCustomerSelectionCard(
            {.controller = c,
             .isEditMode = c->isEditMode.peek(),
             .isReadOnly = c->shouldDisableFields().peek(),
             .onAddOrEditCustomer =
                 [self](std::optional<QString> id, std::optional<QString> query) {
                     if (self)
                         bx::startDetached(self->_openAddCustomerForm(std::move(id), std::move(query)), QStringLiteral("open customer form"));
                 },
             .onCustomerSelected = [self](CustomerListData customer) { return self ? self->_onCustomerSelected(std::move(customer)) : nothingToDo(); }});
    });
}

QWidget* JobSheetForm::_buildVehicleListWidget()
{
    const QPointer<JobSheetForm> self(this);
    auto* part = rebuiltOnCoreBusiness(m_c, [self]() -> QWidget* {
        // A shop gets the list even when the caller asked for no vehicle section.
        if (!self || (!self->m_showVehicleSection && !self->_isShop()))
            return nullptr;
        GenericJobsheetController* c = self->m_c;
        // The mode at build time decides which value the list is bound to: the engine's selected
        // vehicle when editing, the page's chosen one otherwise. The watchers registered by the
        // page carry the engine's value over to the page's.
        const bool edit = c->isEditMode.peek();
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        // The list itself, made again whenever what it shows changes.
        bx::obx(holder, [self, holder, c] {
            if (!self)
                return;
            // These reads are made with the call operator, not peek, so a change of any of them
            // runs the block again.
            const bool editing = c->isEditMode();
            const auto chosen = self->chosenVehicle();
            const auto selected = c->selectedVehicle()();
            const auto vehicles = c->vehicleList();
            const bool busy = c->isLoading() || c->isPopulatingFromDetail();
            const qsizetype n = vehicles.size();
            // The engine has a vehicle and a list but the page has chosen none: the page adopts
            // the engine's. The write waits for the end of the frame because this block itself
            // reads chosenVehicle, and the conditions are tested again as they may have changed by
            // then.
            if (!editing && !chosen && selected && n > 0) {
                bx::afterFrame(holder, [self, c] {
                    if (self && !self->chosenVehicle.peek() && c->selectedVehicle().peek() && !c->vehicleList.peek().isEmpty())
                        self->chosenVehicle.set(c->selectedVehicle().peek());
                });
            }
            // The opposite case: a chosen vehicle without a list behind it is dropped. While a
            // search or a card is loading the list may be empty only for the moment, so the choice
            // is kept then.
            if (!editing && chosen && n == 0 && !busy) {
                bx::afterFrame(holder, [self, c] {
                    if (self && c->vehicleList.peek().isEmpty() && self->chosenVehicle.peek() && !c->isEditMode.peek())
                        self->chosenVehicle.set(std::nullopt);
                });
            }
            // When editing, a selected vehicle or a filled list is enough. Otherwise a list is
            // required together with a vehicle that has an id: three vehicles listed and none
            // picked stay hidden, and so does a pick with an empty list.
            const bool visible = editing ? (selected || n > 0) : (((chosen && chosen->id) || (selected && selected->id)) && n > 0);
            holder->setVisible(visible);
        });
        auto* list = new JobsheetVehicleListWidget(
            {.vehicles = {c, c->vehicleList},
             .selectedVehicle = edit ? bx::BoundField<std::optional<GarageVehicleListData>>(c, c->selectedVehicle())
                                     : bx::BoundField<std::optional<GarageVehicleListData>>(self.data(), self->chosenVehicle),
             .isEditMode = edit,
             .onVehicleSelected =
                 [self](GarageVehicleListData v) {
                     if (self)
                         bx::startDetached(self->_onListVehicleSelected(std::move(v)), QStringLiteral("list vehicle"));
                 },
             .onAddNewVehicle =
                 [self] {
                     if (self)
                         self->_handleAddVehicleShortcut();
                 },
             .topPadding = ResponsiveHelper::isWebDesktop(self.data()) ? std::optional<int>(0) : std::nullopt},
            holder);
        layout->addWidget(list);
        return holder;
    });
    return part;
}

QWidget* JobSheetForm::_buildVehicleSelectionWidget()
{
    const QPointer<JobSheetForm> self(this);
    return rebuiltOnCoreBusiness(m_c, [self]() -> QWidget* {
        if (!self)
            return nullptr;
        GenericJobsheetController* c = self->m_c;
        // The card is left out only when all three hold: no vehicle section asked for, no shop,
        // and no category set. With a category set it is built even if the caller passed false for
        // the section.
        if (!self->m_showVehicleSection && !self->_isShop() && c->coreBusiness.peek().isEmpty())
            return nullptr;
        // The values have two owners: the chosen vehicle and the list flag belong to the page, the
        // others to the engine. Each bound field names its owner beside the value.
        return new VehicleSelectionCard({.vehicleNumberController = c->vehicleNumberController,
                                         .vehicleError = {c, c->vehicleError},
                                         .vehicleSuccess = {c, c->vehicleSuccess},
                                         .vehicleTyping = {c, c->isTypingVehicleNumber},
                                         .setValidationActive = [c](bool on) { c->showValidation.set(on); },
                                         .selectedVehicle = {self.data(), self->chosenVehicle},
                                         .vehicles = {c, c->vehicleList},
                                         .searchStatus = {c, c->vehicleSearchStatus()},
                                         .vehicleListShown = {self.data(), self->vehicleListShown},
                                         .onSearchVehicleByNumber = [c](QString text) { return c->searchVehicleByNumber(std::move(text)); },
                                         .onSearchOwnerVehicles = [c](QString phone) { return c->searchVehicleList(std::move(phone)); },
                                         .onClear =
                                             [self] {
                                                 if (self)
                                                     self->_onClearVehicle();
                                             },
                                         .onVehicleSelected =
                                             [self](GarageVehicleListData v) { return self ? self->_onSearchVehicleSelected(std::move(v)) : nothingToDo(); },
                                         .onAddNewVehicle =
                                             [self](std::optional<QString> number) {
                                                 if (self)
                                                     bx::startDetached(self->_onAddNewVehicle(std::move(number)), QStringLiteral("add new vehicle"));
                                             },
                                         .isEditMode = c->isEditMode.peek()});
    });
}

// ---- customer ----

QCoro::Task<void> JobSheetForm::_onCustomerSelected(CustomerListData customer)
{
    // Only a shop in the garage flow looks up a customer's vehicles; for the others a customer
    // pick changes nothing here.
    if (!m_c->isCoreBusinessGarageFlow() || !_isShop())
        co_return;
    const QString phone = customer.phoneno.value_or(QString()).trimmed();
    // Without a phone number there is nothing to search by. The list and the selection are emptied
    // so that the previous customer's vehicles do not stay on the card; the page's own choice
    // follows through the watcher on the engine's selection.
    if (phone.isEmpty()) {
        m_c->vehicleList.set({});
        m_c->selectedVehicle().set(std::nullopt);
        co_return;
    }
    co_await m_c->searchVehicleList(phone, true);
}

QCoro::Task<void> JobSheetForm::_openAddCustomerForm(std::optional<QString> customerId, std::optional<QString> prefilledQuery)
{
    const QPointer<JobSheetForm> self(this);
    // An empty id counts as no id, so the form then opens for a new customer.
    const bool editing = customerId && !customerId->isEmpty();
    // Rights fail closed until the login type is known.
    if (!m_permissionsKnown)
        co_return;
    if (isEmployee && permissionController) {
        const bool allowed = editing ? permissionController->checkEditCustomerPermission(this) : permissionController->checkAddCustomerPermission(this);
        if (!allowed)
            co_return;
    }
    // The query only prefills a new customer; an edit goes by the id alone.
    const CustomerFormArgs args{.customerId = editing ? customerId : std::nullopt,
                                .prefilledQuery = editing ? std::nullopt : prefilledQuery,
                                .title = editing ? QStringLiteral("Edit Customer") : QStringLiteral("Add Customer")};
    // The result is not looked at: after a cancel as after a save, the customer is searched again
    // by phone and the card refreshed from the match.
    co_await openForm(this, [args] {
        // The form's close returns false to the caller, through the form itself.
        auto holder = std::make_shared<QPointer<QWidget>>();
        // The close callback has to be set before the form exists, so it reaches the form through
        // a shared holder that is filled right after construction. The inner guarded pointer makes
        // a late close on a destroyed form do nothing.
        CustomerFormArgs own = args;
        own.onClose = [holder] {
            if (*holder)
                closeFormWithFalse(holder->data());
        };
        auto* form = new CustomerForm(std::move(own));
        *holder = form;
        return form;
    }, QStringLiteral("/customerlist"));
    // Page and engine may both have gone while the form was open.
    if (!self || !m_c)
        co_return;
    QString phone;
    // The selected customer's number comes first. Without one, an edit or a call without a query
    // takes the number on the card, and an add takes its query: " 555 " is searched as "555". A
    // selected customer whose number is blank ends the method below, with no second choice tried.
    if (const auto& chosen = m_c->selectedCustomer.peek(); chosen && chosen->phoneno)
        phone = chosen->phoneno->trimmed();
    else if (editing || !prefilledQuery)
        phone = m_c->mobile().text().trimmed();
    else
        phone = prefilledQuery->trimmed();
    if (phone.isEmpty())
        co_return;
    co_await jobsheet_parts::searchCustomerByPhone(m_c, phone);
    // No match leaves the card as it was.
    if (!self || m_c->customerSearchResults.peek().isEmpty())
        co_return;
    // The first match is taken, as a copy, since peek gives a view of a list that a later search
    // replaces.
    const CustomerListData first = m_c->customerSearchResults.peek().first();
    // The engine and the customer card's controller each hold a selected customer; both are
    // written so that they agree.
    m_c->selectedCustomer.set(first);
    m_c->customerSelectionController->selectedCustomer.set(first);
    const QString firstPhone = first.phoneno.value_or(QString());
    const QString firstName = first.username.value_or(QString());
    // The card takes the match as it is, blanks included: a customer without an email empties that
    // field. The success marks for phone and name are set only where there is text, while their
    // error marks are lowered in either case.
    m_c->mobile().setText(firstPhone);
    m_c->ownerName().setText(firstName);
    m_c->email().setText(first.email.value_or(QString()));
    m_c->mobileError().set(false);
    m_c->ownerNameError().set(false);
    m_c->mobileSuccess().set(!firstPhone.isEmpty());
    m_c->ownerNameSuccess().set(!firstName.isEmpty());
}

// ---- vehicle picks ----

void JobSheetForm::_copyOwnerAddress(const GarageVehicleListData& v)
{
    // Only what the vehicle brings is written, so a missing value leaves the card's own in place.
    // Location and address must hold more than spaces and are copied untrimmed; city, state and
    // country are trimmed and have no success mark to raise.
    CustomerSelectionController* s = m_c->customerSelectionController;
    if (!v.location.isEmpty() && !v.location.text().trimmed().isEmpty()) {
        m_c->locationController().setText(v.location.text());
        s->locationSuccess.set(true);
    }
    if (!v.address.isEmpty() && !v.address.text().trimmed().isEmpty()) {
        m_c->addressController().setText(v.address.text());
        s->addressSuccess.set(true);
    }
    if (!v.city.isEmpty())
        m_c->city().set(v.city.text().trimmed());
    if (!v.state.isEmpty())
        m_c->state().set(v.state.text().trimmed());
    if (!v.country.isEmpty())
        m_c->country().set(v.country.text().trimmed());
    // A date that ownerDate cannot read is treated as missing, and the card keeps the one it has.
    if (const auto birth = ownerDate(v.birthdayDate)) {
        m_c->birthDate().set(birth);
        s->birthDateSuccess.set(true);
    }
    if (const auto anniversary = ownerDate(v.anniversaryDate)) {
        m_c->anniversaryDate().set(anniversary);
        s->anniversaryDateSuccess.set(true);
    }
}

QCoro::Task<bool> JobSheetForm::_takeVehicle(GarageVehicleListData vehicle)
{
    // The vehicle is a parameter by value, so it survives the wait below; the page may not, and
    // this pointer tells.
    const QPointer<JobSheetForm> self(this);
    if (QWidget* focused = window()->focusWidget())
        focused->clearFocus();
    // Set before the wait so the page shows the pick at once, while the engine is still working on
    // it.
    chosenVehicle.set(vehicle);
    co_await m_c->handleVehicleSelection(vehicle);
    if (!self)
        co_return false;
    // The engine may have settled on something other than what was passed in, so its selection is
    // read back and becomes the page's choice. The number field is written after that, from the
    // vehicle that was picked.
    chosenVehicle.set(m_c->selectedVehicle().peek());
    m_c->vehicleNumberController->setText(vehicle.vehicleNumber.value_or(QString()));
    co_return true;
}

QCoro::Task<void> JobSheetForm::_onListVehicleSelected(GarageVehicleListData vehicle)
{
    // A pick from the list adds address and dates but writes no owner name, phone or email here,
    // unlike a pick from the search. On false the page is gone and no member may be touched.
    if (co_await _takeVehicle(vehicle))
        _copyOwnerAddress(vehicle);
}

QCoro::Task<void> JobSheetForm::_onSearchVehicleSelected(GarageVehicleListData vehicle)
{
    if (!co_await _takeVehicle(vehicle))
        co_return;

    CustomerListData owner;
    // A search result describes a vehicle with its owner's details on it, so the customer is put
    // together from those fields. The customer's id is the vehicle's userId, not the vehicle's own
    // id.
    owner.id = vehicle.userId;
    owner.username = trimmedText(vehicle.username);
    owner.phoneno = trimmedText(vehicle.phoneno);
    owner.email = trimmedText(vehicle.email);
    owner.countryCode = trimmedText(vehicle.countryCode);
    owner.gstNumber = trimmedText(vehicle.gstNumber);
    // The sources are loosely typed JSON values; each non-empty one is stored as a trimmed JSON
    // string, the empty ones stay unset on the owner.
    for (auto [from, to] : {std::pair{&vehicle.address, &owner.address}, {&vehicle.location, &owner.location}, {&vehicle.city, &owner.city},
                            {&vehicle.state, &owner.state}, {&vehicle.country, &owner.country}}) {
        if (!from->isEmpty())
            *to = bx::json::AnyValue(nlohmann::ordered_json(from->text().trimmed().toStdString()));
    }
    m_c->selectedCustomer.set(owner);
    m_c->customerSelectionController->selectedCustomer.set(owner);
    // Name, phone and email replace what is on the card only when the vehicle has them, so
    // something already typed survives a vehicle with an incomplete owner. Each one written also
    // raises its success mark and lowers its error.
    if (const QString name = owner.username.value_or(QString()); !name.isEmpty()) {
        m_c->ownerName().setText(name);
        m_c->ownerNameSuccess().set(true);
        m_c->ownerNameError().set(false);
    }
    if (const QString phone = owner.phoneno.value_or(QString()); !phone.isEmpty()) {
        m_c->mobile().setText(phone);
        m_c->mobileSuccess().set(true);
        m_c->mobileError().set(false);
    }
    if (const QString mail = owner.email.value_or(QString()); !mail.isEmpty()) {
        m_c->email().setText(mail);
        m_c->emailSuccess().set(true);
        m_c->emailError().set(false);
    }
    _copyOwnerAddress(vehicle);
    // The job details held from before do not belong to the new pick.
    m_c->jobListDetail().set({});
}

void JobSheetForm::_onClearVehicle()
{
    // Both copies of the vehicle are cleared, the engine's and the page's, along with the jobs
    // shown for it. The customer's fields are not touched here.
    m_c->vehicleList.set({});
    m_c->selectedVehicle().set(std::nullopt);
    chosenVehicle.set(std::nullopt);
    m_c->jobListDetail().set({});
    m_c->jobList.set({});
}

// ---- adding a vehicle ----

QCoro::Task<void> JobSheetForm::_onAddNewVehicle(std::optional<QString> number)
{
    // The right is asked before the card is cleared: a denied employee keeps the card.
    if (!m_permissionsKnown || (isEmployee && permissionController && !permissionController->checkAddVehiclePermission(this)))
        co_return;
    // Everything the vehicle form is prefilled with is read before the reset.
    const QString phone = m_c->mobile().text().trimmed();
    const QString name = m_c->ownerName().text().trimmed();
    const QString mail = m_c->email().text().trimmed();
    const auto& country = m_c->mobileCountry.peek();
    // The calling code is copied out here because `country` refers to the engine's live value,
    // which may change with the reset below.
    const std::optional<QString> code = country ? std::optional<QString>(country->callingCode) : std::nullopt;
    m_c->resetForm();
    _clearImages();
    m_c->isEditMode.set(false);
    // The search flag makes the vehicle just saved the card's vehicle once the form closes. The
    // form method asks for the right once more, as it has other callers.
    co_await _openAddVehicleForm({.preFilledVehicleNumber = number,
                                  .preFilledCustomerPhone = nonEmpty(phone),
                                  .preFilledCustomerName = nonEmpty(name),
                                  .preFilledCustomerEmail = nonEmpty(mail),
                                  .preFilledCountryCode = code,
                                  .shouldSearchAfterAdd = true});
}

void JobSheetForm::_handleAddVehicleShortcut()
{
    if (!m_c)
        return;
    if (!m_permissionsKnown || (isEmployee && permissionController && !permissionController->checkAddVehiclePermission(this)))
        return;
    const QList<GarageVehicleListData> listed = m_c->vehicleList.peek();
    // The first listed vehicle serves as a template for the owner, since the list holds the
    // vehicles around the current customer; with an empty list the chosen vehicle does.
    const std::optional<GarageVehicleListData> templ = !listed.isEmpty() ? std::optional(listed.first()) : chosenVehicle.peek();
    const QString phone = m_c->mobile().text().trimmed();
    const QString name = m_c->ownerName().text().trimmed();
    const QString mail = m_c->email().text().trimmed();
    const QString number = m_c->vehicleNumberController->text().trimmed();
    const auto& country = m_c->mobileCountry.peek();
    // The template wins over the typed text, both trimmed: " 555 " against a typed "777" gives
    // "555", a blank template gives "777", and two blanks give none.
    const auto pickText = [](const std::optional<QString>& fromTemplate, const QString& typed) {
        if (fromTemplate && !fromTemplate->trimmed().isEmpty())
            return std::optional<QString>(fromTemplate->trimmed());
        return nonEmpty(typed);
    };
    // All values are gathered before the clearing below, while `templ` and `country` still
    // describe the card. The vehicle number comes from the field alone, as the template's number
    // belongs to another vehicle.
    AddVehicleArgs args{.preFilledVehicleNumber = nonEmpty(number),
                        .preFilledCustomerPhone = pickText(templ ? templ->phoneno : std::nullopt, phone),
                        .preFilledCustomerName = pickText(templ ? templ->username : std::nullopt, name),
                        .preFilledCustomerEmail = pickText(templ ? templ->email : std::nullopt, mail),
                        .preFilledCountryCode = templ && templ->countryCode ? templ->countryCode
                                                : country                   ? std::optional<QString>(country->callingCode)
                                                                            : std::nullopt,
                        .shouldSearchAfterAdd = false};
    // The vehicle is cleared on both sides before the card is reset and the form opened. With the
    // search flag false, nothing is looked up or picked after the save.
    chosenVehicle.set(std::nullopt);
    m_c->selectedVehicle().set(std::nullopt);
    m_c->resetForm();
    _clearImages();
    bx::startDetached(_openAddVehicleForm(std::move(args)), QStringLiteral("add vehicle"));
}

QCoro::Task<void> JobSheetForm::_openAddVehicleForm(AddVehicleArgs args)
{
    const QPointer<JobSheetForm> self(this);
    // Rights are checked here as well as in the callers, so no way into the form goes round them.
    if (!m_permissionsKnown)
        co_return;
    if (isEmployee && permissionController && !permissionController->checkAddVehiclePermission(this))
        co_return;
    if (!vehicleController)
        co_return;
    // The controller may go while the form is open; the form's callbacks and the code after the
    // wait test this pointer.
    const QPointer<GenericVehicleController> vehicles(vehicleController);
    // The controller is the page's one vehicle controller, reset so that the new form does not
    // begin with input left from an earlier one.
    vehicles->resetForm();
    // A local copy lets the builder do without the page, which may not outlive the form.
    const CountryInitializer country = m_countryInitializerArg;
    const QVariant result = co_await openForm(this, [vehicles, country, args] {
        // Filled in once the form is built; both callbacks read it only when the user acts.
        auto formPointer = std::make_shared<QPointer<QWidget>>();
        VehicleFormArgs formArgs{.vehicleId = QString(),
                                 .preFilledVehicleNumber = args.preFilledVehicleNumber,
                                 .preFilledCustomerPhone = args.preFilledCustomerPhone,
                                 .preFilledCustomerName = args.preFilledCustomerName,
                                 .preFilledCustomerEmail = args.preFilledCustomerEmail,
                                 .preFilledCountryCode = args.preFilledCountryCode,
                                 .onCancel =
                                     [formPointer] {
                                         if (*formPointer)
                                             closeFormWithFalse(formPointer->data());
                                     },
                                 .onSubmit = [vehicles, formPointer](std::optional<QString> vehicleId, std::optional<QString> customerId) {
                                     return saveVehicle(vehicles, *formPointer, std::move(vehicleId), std::move(customerId));
                                 }};
        auto* form = new VehicleForm(vehicles, country, true, formArgs);
        *formPointer = form;
        return form;
    }, QStringLiteral("/vehiclelist"));
    // A cancel closes with false, and a form that went without a result gives an empty value,
    // which also reads as false.
    if (!self || !result.toBool() || !args.shouldSearchAfterAdd)
        co_return;
    // The number as saved: the user may have typed another one, or none was offered.
    const QString saved = vehicles ? vehicles->lastSavedVehicleNumber() : QString();
    // The number last saved wins; the prefilled one is used only when the controller is gone or
    // reports none.
    const QString number = !saved.isEmpty() ? saved : args.preFilledVehicleNumber.value_or(QString()).trimmed();
    if (number.isEmpty())
        co_return;
    co_await m_c->searchVehicleByNumber(number, true);
    if (!self)
        co_return;
    // The vehicle just added is the card's vehicle, picked as a search result is.
    std::optional<GarageVehicleListData> added;
    // The search may bring several vehicles, so only the same number counts, apart from case and
    // outer spaces: "ab12 " matches "AB12", "AB123" does not. Without a match no vehicle is
    // picked.
    for (const GarageVehicleListData& v : m_c->vehicleList.peek())
        if (v.vehicleNumber && v.vehicleNumber->trimmed().compare(number, Qt::CaseInsensitive) == 0) {
            added = v;
            break;
        }
    if (!added)
        co_return;
    // With a vehicle card on the page the pick goes through the card; without one the page's own
    // handler takes the vehicle directly.
    if (auto* card = findChild<VehicleSelectionCard*>())
        co_await card->_selectVehicle(*added);
    else
        co_await _onSearchVehicleSelected(*added);
}

void JobSheetForm::_handlePreSelectedVehicle()
{
    // Brings page and engine to the same vehicle when the page starts with one on either side; a
    // shop is left out.
    if (_isShop())
        return;
    const QPointer<JobSheetForm> self(this);
    if (!chosenVehicle.peek()) {
        // Nothing is chosen on the page: only an edited card can bring a vehicle from the engine.
        // It is read after the frame, when it may have arrived.
        if (!m_c->isEditMode.peek())
            return;
        bx::afterFrame(this, [self] {
            if (self && self->m_c->selectedVehicle().peek())
                self->chosenVehicle.set(self->m_c->selectedVehicle().peek());
        });
        return;
    }
    // The page already has a choice, so it goes the other way, into the engine. It is copied now,
    // so a change of chosenVehicle before the frame ends does not alter what is written.
    const GarageVehicleListData remembered = *chosenVehicle.peek();
    bx::afterFrame(this, [self, remembered] {
        if (!self)
            return;
        self->m_c->selectedVehicle().set(remembered);
        self->m_c->vehicleNumberController->setText(remembered.vehicleNumber.value_or(QString()));
    });
}

void JobSheetForm::_registerVehicleWatchers()
{
    // Each writes only a value that differs, so the three never feed each other in a loop.
    bx::ever(m_c->selectedVehicle(), [this](const std::optional<GarageVehicleListData>& vehicle) {
        const auto& chosen = chosenVehicle.peek();
        // Two vehicles are the same when both are absent, or when id and number agree. A change of
        // another field alone, such as the owner's name, is not carried to the page.
        const bool same = vehicle.has_value() == chosen.has_value() && (!vehicle || (vehicle->id == chosen->id && vehicle->vehicleNumber == chosen->vehicleNumber));
        if (!same)
            chosenVehicle.set(vehicle);
    }, this);
    // The id lives in a shared value, so whoever holds the same pointer sees the change too.
    bx::ever(m_c->selectedJobsheetId(), [this](const std::optional<QString>& id) {
        if (id != selectedJobSheetId->peek())
            selectedJobSheetId->set(id);
    }, this);
    bx::ever(m_c->vehicleList, [this](const QList<GarageVehicleListData>& list) {
        // Only a list that has become empty under a chosen vehicle matters, and an edited card
        // keeps its vehicle without a list.
        if (!list.isEmpty() || !chosenVehicle.peek() || m_c->isEditMode.peek())
            return;
        const QPointer<JobSheetForm> self(this);
        // A search may empty the list just before it fills it again, so the decision waits for the
        // end of the frame.
        bx::afterFrame(this, [self] {
            if (!self)
                return;
            GenericJobsheetController* c = self->m_c;
            // Everything is tested afresh: new vehicles, a running search or a card being filled
            // in all save the choice. Only the page's choice is dropped here, not the engine's
            // selection.
            if (c->vehicleList.peek().isEmpty() && self->chosenVehicle.peek() && !c->isEditMode.peek() && !c->isLoading.peek()
                && !c->isPopulatingFromDetail.peek())
                self->chosenVehicle.set(std::nullopt);
        });
    }, this);
}
