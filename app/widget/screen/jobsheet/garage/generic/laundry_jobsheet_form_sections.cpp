// The laundry card's customer, address, garment, delivery, employee, rework and notes
// sections, and the place search that fills the address.
#include "app/widget/screen/jobsheet/garage/generic/laundry_jobsheet_form.h"

#include "app/models/entity/search_location_entity.h"
#include "app/utils/helper/location_search_screen.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/chips/employee_assign_chip.h"
#include "app/widget/common/custom_radio_button.h"
#include "app/widget/common/focus_ring.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/address_text_input_formatter.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_customer_selection_card.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "app/widget/screen/jobsheet/garage/generic/laundry_customer_selection_card.h"
#include "app/widget/screen/jobsheet/garage/generic/laundry_garment_details_section.h"
#include "app/widget/validation/expandable_section_meta.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using jobsheet_body::ShapeBox;

namespace {

// Builds the customer, address, garment, delivery, employee, rework and notes sections. Address,
// delivery and notes sit in boxes keyed by the lock, rework in one keyed by status and login,
// while the employee chip takes new props in place. Text and flags live in the engine and its
// customer picker, so fields can be made anew without losing them, and obx blocks carry flag
// changes into their look. A place search writes its result into the same picker. This helper
// returns a parentless widget and skips null children.
QWidget* column(const QList<QWidget*>& children, int spacing = 12)
{
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* child : children) {
        if (child)
            layout->addWidget(child);
    }
    return w;
}

// Puts the title above a card holding the given widget, with a tighter gap of 8 instead of the
// default 12. The result has no parent until the caller places it.
QWidget* section(const QString& title, QWidget* card)
{
    return column({FormUIHelper::buildRedesignSectionHeader(title), FormUIHelper::buildRedesignCard({card})}, 8);
}

// The shape of a section that only follows the lock.
std::function<QString()> lockShape(QPointer<GenericJobsheetController> c)
{
    // The first call fetches the lock value, the second reads it so that the box follows it. With
    // the engine gone the key reads "open", which does no harm because the builders that use this
    // key check their guards and return nullptr.
    return [c] { return c && c->shouldDisableFields()() ? QStringLiteral("locked") : QStringLiteral("open"); };
}

// True for a chosen customer whose id is missing or 0; a customer with id 17, or no choice at all,
// gives false. It peeks, so an obx block that must follow the choice has to read selectedCustomer
// itself, as _buildMobileField does.
bool isNewCustomer(const CustomerSelectionController* picker)
{
    const std::optional<CustomerListData>& chosen = picker->selectedCustomer.peek();
    return chosen && chosen->id.value_or(0) == 0;
}

// One radio row whose whole row takes the taps; the radio itself takes none.
class ChoiceRow : public QWidget {
public:
    ChoiceRow(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr) : QWidget(parent), m_onTap(std::move(onTap))
    {
        // The row takes focus by Tab and by click, which the key handling below depends on.
        setFocusPolicy(Qt::StrongFocus);
        FocusRing::track(this);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 6, 4, 6);
        radio = new CustomRadioButton<bool>({.value = true, .label = label}, this);
        // Lets a click on the radio or its label fall through to the row. Otherwise the radio
        // would receive it and m_onTap would not run.
        radio->setAttribute(Qt::WA_TransparentForMouseEvents);
        radio->setFocusPolicy(Qt::NoFocus);
        row->addWidget(radio);
        row->addStretch(1);
    }
    // The radio stands for the value true, so a group value of true marks it and an unset one
    // clears it. That is how a single radio can be switched off again.
    void setSelected(bool selected) { radio->setGroupValue(selected ? std::optional<bool>(true) : std::nullopt); }
    CustomRadioButton<bool>* radio = nullptr;

protected:
    // The radio takes no focus: the row shows the keyboard's.
    void paintEvent(QPaintEvent*) override { FocusRing::paint(this, 8); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acts on release, and only inside the row, so a user can still back out by dragging away
        // before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Space, Return and Enter act like a tap. Other keys go to the base class, so they can
        // travel on to the parent widget.
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onTap)
            m_onTap();
        else
            QWidget::keyPressEvent(event);
    }

private:
    // May be empty; both event handlers test it before calling.
    std::function<void()> m_onTap;
};

// Takes the guarded pointer by value, so it is stored with the coroutine and does not depend on
// the caller's copy. A standard exception from the refresh is logged and ends here, and the
// employee chip that asked for the refresh sees a normal finish.
QCoro::Task<> refreshEmployees(QPointer<GenericJobsheetController> c)
{
    if (!c)
        co_return;
    try {
        co_await c->refreshEmployeeList();
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("Error refreshing employee list: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

LaundryCustomerSelectionCard* LaundryJobsheetForm::customerCard() const
{
    // The card is searched for below the holder on each call instead of being stored. The result
    // is null before the section is built and after it is destroyed, so callers have to check it.
    return m_customerSection ? m_customerSection->findChild<LaundryCustomerSelectionCard*>() : nullptr;
}

QWidget* LaundryJobsheetForm::_buildCustomerSection()
{
    auto* card = new LaundryCustomerSelectionCard(m_c);
    auto* holder = column({card});
    // Remembered for customerCard(). The guarded pointer clears itself when the holder is deleted.
    m_customerSection = holder;
    return holder;
}

QWidget* LaundryJobsheetForm::_buildGarmentDetailsSection() { return new LaundryGarmentDetailsSection(m_c); }

// ---- address ----

QWidget* LaundryJobsheetForm::_buildAddressDetailsSection()
{
    const QPointer<GenericJobsheetController> c = m_c;
    const QPointer<LaundryJobsheetForm> self(this);
    auto* box = new ShapeBox(lockShape(c), [self, c]() -> QWidget* {
        if (!self || !c)
            return nullptr;
        // The closures below test c before they use this plain pointer, so they rely on the picker
        // living as long as the engine.
        CustomerSelectionController* picker = c->customerSelectionController;
        // Fixed for this build. A change of lock alters the box's key, while callbacks look the
        // lock up again for themselves.
        const bool locked = c->shouldDisableFields().peek();

        auto* searchIcon = new QLabel(QString(MaterialIcons::codepoint(QStringLiteral("search")).value_or(QChar())));
        searchIcon->setFont(MaterialIcons::font(20));
        searchIcon->setStyleSheet(QStringLiteral("color: #757575; background: transparent;"));
        // Read-only even on an open card: the text comes from the place search that a tap starts,
        // so it cannot be typed by hand.
        auto* location = new BorderTextField({.controller = picker->locationController,
                                              .label = QStringLiteral("Search Location"),
                                              .hint = QStringLiteral("Select Location"),
                                              .readOnly = true,
                                              .suffix = searchIcon,
                                              .onTap =
                                                  [self, c] {
                                                      // The search is a coroutine started detached, as a
                                                      // tap handler cannot wait for it.
                                                      if (self && c && !c->shouldDisableFields().peek())
                                                          bx::startDetached(self->_runLocationSearch(), QStringLiteral("laundry place search"));
                                                  }});
        location->setObjectName(QStringLiteral("searchLocationField"));
        const auto locationLook = [location, picker, c] {
            if (!c)
                return;
            // Red only once the user has tried to save, so a fresh card is not red from the start.
            const bool empty = picker->locationController->text().isEmpty();
            // Both conditions are needed: an empty field with showValidation off stays neutral,
            // and the same field turns red once showValidation is on. A filled field is not red
            // here.
            const bool error = empty && c->showValidation();
            // A success flag alone is not enough; a set error flag or the red state above
            // overrules it.
            const bool valid = !picker->locationError() && picker->locationSuccess();
            location->updateProps([&](BorderTextField::Props& p) {
                p.isError = error;
                p.isValid = valid && !error;
            });
        };
        // The look depends on two kinds of source. The flags are followed by obx, but the text
        // belongs to a controller and not to an Rx, so its textChanged signal has to run the same
        // function.
        bx::obx(location, locationLook);
        // The field is the context object, so Qt drops the connection when a rebuild deletes the
        // field, while the picker's controller lives on.
        QObject::connect(picker->locationController, &TextEditingController::textChanged, location, [locationLook] { locationLook(); });

        // Makes one editable address field with its error and success flags, so that area,
        // building, wing and flat obey the same rules.
        const auto addressField = [c, locked](const char* name, const QString& label, const QString& hint, TextEditingController* text,
                                              bx::BoundField<bool> error, bx::BoundField<bool> success) {
            auto* field = new BorderTextField({.controller = text,
                                               .label = label,
                                               .hint = hint,
                                               .readOnly = locked,
                                               .formatters = {AddressTextInputFormatter{}},
                                               .onChanged =
                                                   [c, error, success](const QString& value) {
                                                       // An edit that arrives after the card was locked
                                                       // leaves the flags as they are.
                                                       if (!c || c->shouldDisableFields().peek())
                                                           return;
                                                       // The two flags are set as opposites: typing "A"
                                                       // gives success and no error, and deleting it again
                                                       // gives error and no success. An emptied field thus
                                                       // turns red at once, without waiting for a save.
                                                       const bool filled = !value.isEmpty();
                                                       success.set(filled);
                                                       error.set(!filled);
                                                   }});
            field->setObjectName(QString::fromLatin1(name));
            // Follows the flags whoever sets them, so a field filled by _applyLocationResult
            // changes its look in the same way as a typed one. An error wins when both flags are
            // set.
            bx::obx(field, [field, c, error, success] {
                if (!c)
                    return;
                const bool isError = error.value();
                const bool isValid = success.value() && !isError;
                field->updateProps([&](BorderTextField::Props& p) {
                    p.isError = isError;
                    p.isValid = isValid;
                });
            });
            return field;
        };
        auto* area = addressField("areaField", QStringLiteral("Area"), QStringLiteral("Enter Area"), picker->areaController,
                                  {picker, picker->areaError}, {picker, picker->areaSuccess});
        auto* building = addressField("buildingField", QStringLiteral("Building / Society Name"), QStringLiteral("Enter Building / Society Name"),
                                      picker->buildingSocietyNameController, {picker, picker->buildingSocietyNameError},
                                      {picker, picker->buildingSocietyNameSuccess});
        auto* wing = addressField("wingField", QStringLiteral("Wing"), QStringLiteral("Enter Wing"), picker->wingController,
                                  {picker, picker->wingError}, {picker, picker->wingSuccess});
        auto* flat = addressField("flatField", QStringLiteral("Flat / House Number"), QStringLiteral("Enter Flat / House Number"),
                                  picker->flatHouseNumberController, {picker, picker->flatHouseNumberError}, {picker, picker->flatHouseNumberSuccess});
        // The mobile field is built inside this box, so it too is made anew when the lock changes.
        auto* card = column({location, FormUIHelper::buildRedesignRow({area, building}), FormUIHelper::buildRedesignRow({wing, flat}),
                             self->_buildMobileField()});
        return section(QStringLiteral("Address Details"), card);
    });
    box->setObjectName(QStringLiteral("addressSection"));
    return box;
}

QWidget* LaundryJobsheetForm::_buildMobileField()
{
    // The engine is used unchecked from here on; the address builder has tested it before calling.
    const QPointer<GenericJobsheetController> c = m_c;
    CustomerSelectionController* picker = c->customerSelectionController;
    const bool locked = c->shouldDisableFields().peek();
    const QPointer<CustomerSelectionController> p(picker);
    auto* field = new BorderMobileTextField({.controller = picker->mobile,
                                             .label = QStringLiteral("Mobile No (Optional)"),
                                             .hint = QStringLiteral("Enter Mobile Number"),
                                             .readOnly = locked,
                                             .selectedCountry = &picker->selectedCountry,
                                             .onChanged =
                                                 [c, p](const QString& text) {
                                                     // The flags are touched for a new customer only.
                                                     // Editing the number while a saved customer is
                                                     // chosen does not change them.
                                                     if (!c || !p || c->shouldDisableFields().peek() || !isNewCustomer(p))
                                                         return;
                                                     // Ten characters count as enough: "98765" leaves the
                                                     // field neither red nor green, and the tenth
                                                     // character turns it green. An edit clears the error
                                                     // in both cases, so a short number is not marked red
                                                     // while it is being typed.
                                                     const bool enough = text.length() >= 10;
                                                     p->mobileError.set(false);
                                                     p->mobileSuccess.set(enough);
                                                 },
                                             .onCountryTap = BorderMobileTextField::pickCountryWith(picker->countryInitializer),
                                             .focusNode = picker->mobileFocusNode});
    field->setObjectName(QStringLiteral("laundryMobileField"));
    bx::obx(field, [field, p] {
        if (!p)
            return;
        // The result is dropped on purpose. isNewCustomer peeks, so without this read a switch
        // from a new to a saved customer would not run this block and a red field could stay red.
        p->selectedCustomer();
        // A set error flag is shown for a new customer only; for a saved one the field stays free
        // of red.
        const bool isError = isNewCustomer(p) && p->mobileError();
        const bool isValid = p->mobileSuccess() && !isError;
        // Reads the chosen country here, so picking another one updates the allowed length.
        const int max = MobileValidator::getMaxLength(p->selectedCountry());
        field->updateProps([&](BorderMobileTextField::Props& props) {
            props.isError = isError;
            props.isValid = isValid;
            props.maxLength = max;
        });
    });
    return field;
}

// Opens the search with the current location text and waits for the user's choice. The caller
// starts it detached, so the form may be gone when the wait ends.
QCoro::Task<void> LaundryJobsheetForm::_runLocationSearch()
{
    const QPointer<LaundryJobsheetForm> self(this);
    const QPointer<GenericJobsheetController> c = m_c;
    if (!c)
        co_return;
    // Members must not be used after this wait until self has been checked. An unset result
    // changes nothing.
    const std::optional<QVariantMap> result = co_await LocationSearchScreen::show(c->customerSelectionController->locationController->text(), this);
    if (self && result)
        self->_applyLocationResult(*result);
}

void LaundryJobsheetForm::_applyLocationResult(const QVariantMap& result)
{
    // The lock is tested again because the card may have been locked while the search was open. An
    // empty result, or one marked "cleared", leaves the present address untouched.
    if (!m_c || m_c->shouldDisableFields().peek() || result.isEmpty() || result.value(QStringLiteral("cleared")).toBool())
        return;
    CustomerSelectionController* picker = m_c->customerSelectionController;
    const auto text = [&result](const char* key) { return result.value(QString::fromLatin1(key)).toString(); };
    // Without a "place" entry the location text stays as it was. With one, the location and the
    // address get the same text, and a place of another type or without a formatted address
    // empties both.
    if (result.contains(QStringLiteral("place"))) {
        const QVariant place = result.value(QStringLiteral("place"));
        QString address;
        if (place.canConvert<SearchLocationPlaces>())
            address = place.value<SearchLocationPlaces>().formattedAddress.value_or(QString());
        picker->locationController->setText(address);
        picker->addressController->setText(address);
    }
    const QString city = text("city");
    // City, state and country are held twice, as controller text and as an Rx value, and both must
    // be written together. Unlike the pincode, they are overwritten even when the result has none,
    // so no part of the former place remains in them.
    picker->cityController->setText(city);
    picker->stateController->setText(text("state"));
    picker->countryController->setText(text("country"));
    picker->city.set(city);
    picker->state.set(text("state"));
    picker->country.set(text("country"));
    // A result without a pincode keeps the one already entered: "400001" stays if the new place
    // brings none.
    if (const QString pin = text("pincode"); !pin.isEmpty())
        picker->pincodeController->setText(pin);

    const std::optional<CustomerListData>& chosen = picker->selectedCustomer.peek();
    // A customer whose addBy is "user" has the saved address parts protected below. A missing
    // addBy, or no chosen customer, counts as not protected.
    const bool addedByUser = chosen && chosen->addBy && *chosen->addBy == QLatin1String("user");
    // Fills one field from the search and marks it valid, unless there is nothing to fill or the
    // saved part is protected.
    const auto put = [addedByUser](TextEditingController* field, const bx::Rx<QString>& saved, const QString& value, bx::Rx<bool>& error,
                                   bx::Rx<bool>& success) {
        // Compares with the saved value and not with the text now in the field. For a "user"
        // customer with saved flat "12", a found "4B" is ignored; with no saved flat, "4B"
        // replaces whatever has been typed. For other customers "4B" goes in either way.
        if (value.isEmpty() || (addedByUser && !saved.peek().isEmpty()))
            return;
        field->setText(value);
        success.set(true);
        error.set(false);
    };
    // The result's "subpremise" goes into the flat and its "premise" into the building. The wing
    // has no counterpart and is left to the user.
    put(picker->flatHouseNumberController, picker->originalFlatHouseNumber, text("subpremise"), picker->flatHouseNumberError,
        picker->flatHouseNumberSuccess);
    put(picker->buildingSocietyNameController, picker->originalBuildingSocietyName, text("premise"), picker->buildingSocietyNameError,
        picker->buildingSocietyNameSuccess);
    const QString neighborhood = text("neighborhood");
    // The neighborhood is preferred and the sublocality stands in when it is empty. If both are
    // empty, put() leaves the area and its flags alone.
    put(picker->areaController, picker->originalArea, neighborhood.isEmpty() ? text("sublocality") : neighborhood, picker->areaError,
        picker->areaSuccess);
    // The location counts as valid after any accepted result. The city's error is cleared as well,
    // but its success flag is raised only for a city that has a name; otherwise that flag keeps
    // its value.
    picker->locationError.set(false);
    picker->locationSuccess.set(true);
    picker->cityError.set(false);
    if (!city.isEmpty())
        picker->citySuccess.set(true);
}

// ---- delivery ----

QWidget* LaundryJobsheetForm::_buildLaundryDetailsCard()
{
    const QPointer<GenericJobsheetController> c = m_c;
    const QPointer<LaundryJobsheetForm> self(this);
    // The three parts built here use m_c without a test of their own, so this check has to come
    // first.
    auto* box = new ShapeBox(lockShape(c), [self]() -> QWidget* {
        if (!self || !self->m_c)
            return nullptr;
        auto* card = column({FormUIHelper::buildRedesignRow({self->_buildJobCardDate(), self->_buildDeliveryTypeDropdown()}),
                             self->_buildExpectedDeliveryDate()});
        return section(QStringLiteral("Delivery Details"), card);
    });
    box->setObjectName(QStringLiteral("deliverySection"));
    return box;
}

QWidget* LaundryJobsheetForm::_buildJobCardDate()
{
    const QPointer<GenericJobsheetController> c = m_c;
    const bool locked = m_c->shouldDisableFields().peek();
    auto* date = new CustomDateTimePicker({.label = QStringLiteral("Job Card Date"),
                                           .hint = QStringLiteral("Select Job Card Date"),
                                           .selectedDate = m_c->jobCardDate.peek(),
                                           .onChanged =
                                               [c](std::optional<QDateTime> chosen) {
                                                   // A cleared date is dropped, so the job card keeps
                                                   // the date it had. The expected delivery date below
                                                   // treats this case differently.
                                                   if (c && chosen && !c->shouldDisableFields().peek())
                                                       c->setJobCardDate(*chosen);
                                               },
                                           .isError = m_c->jobCardDateError.peek(),
                                           .isValid = m_c->jobCardDateSuccess.peek(),
                                           .lastDate = QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()).date(),
                                           .isReadOnly = locked});
    date->setObjectName(QStringLiteral("jobCardDateField"));
    bx::obx(date, [date, c] {
        if (!c)
            return;
        // The values are read here, in the body that obx follows, and the lambda below just copies
        // them into the props.
        const auto value = c->jobCardDate();
        const bool error = c->jobCardDateError(), valid = c->jobCardDateSuccess();
        date->updateProps([&](CustomDateTimePicker::Props& p) {
            p.selectedDate = value;
            p.isError = error;
            p.isValid = valid;
        });
    });
    return date;
}

QWidget* LaundryJobsheetForm::_buildDeliveryTypeDropdown()
{
    const QPointer<GenericJobsheetController> c = m_c;
    const bool locked = m_c->shouldDisableFields().peek();
    // Starts with an empty list of items; the obx block below supplies them, and does so again
    // when the list in the engine changes.
    auto* field = new BorderTextField({.label = QStringLiteral("Select Delivery Type"),
                                       .hint = QStringLiteral("Select Delivery Type"),
                                       .readOnly = locked,
                                       .items = std::vector<DropdownItem>{},
                                       .onItemSelected =
                                           [c](const QVariant& key) {
                                               // The key of an item is its name, so deliveryType
                                               // holds the name of the type and not an id.
                                               if (c && !c->shouldDisableFields().peek())
                                                   c->deliveryType.set(key.toString());
                                           },
                                       .isDisabled = locked});
    field->setObjectName(QStringLiteral("deliveryTypeField"));
    // The list controller gets its own guard, since the block below has to stop if either object
    // is gone.
    const QPointer<CustomListController> lists = m_c->customListController;
    bx::obx(field, [field, c, lists] {
        if (!c || !lists)
            return;
        const QList<CommonDropdownEntity> types = lists->deliveryTypeList();
        const QString current = c->deliveryType();
        std::vector<DropdownItem> items;
        for (const CommonDropdownEntity& type : types) {
            const QString name = type.name.value_or(QString());
            // The name serves as both key and label. A selection can therefore be matched with the
            // stored delivery type directly.
            items.push_back({name, name});
        }
        field->updateProps([&](BorderTextField::Props& p) {
            p.items = std::move(items);
            // An empty delivery type becomes an invalid QVariant, meaning no selection, and not a
            // selection of the empty key. A stored "Pickup" is passed on as it is.
            p.selectedValue = current.isEmpty() ? QVariant() : QVariant(current);
        });
    });
    return field;
}

QWidget* LaundryJobsheetForm::_buildExpectedDeliveryDate()
{
    const QPointer<GenericJobsheetController> c = m_c;
    const bool locked = m_c->shouldDisableFields().peek();
    auto* when = new CustomDateTimePicker({.label = QStringLiteral("Expected Delivery Date & Time"),
                                           .hint = QStringLiteral("Select date & time"),
                                           .selectedDate = m_c->expectedDeliveryDate.peek(),
                                           .onChanged =
                                               [c](std::optional<QDateTime> chosen) {
                                                   // An unset value is passed on, so the user can take
                                                   // the expected delivery date away again. The job
                                                   // card date and the advance date ignore it.
                                                   if (c && !c->shouldDisableFields().peek())
                                                       c->expectedDeliveryDate.set(chosen);
                                               },
                                           .includeTime = true,
                                           .isReadOnly = locked});
    when->setObjectName(QStringLiteral("expectedDeliveryField"));
    // Keeps the picker in step with dates that reach the engine by another way than this field.
    bx::obx(when, [when, c] {
        if (!c)
            return;
        const auto value = c->expectedDeliveryDate();
        when->updateProps([&](CustomDateTimePicker::Props& p) { p.selectedDate = value; });
    });
    return when;
}

// ---- employees ----

QWidget* LaundryJobsheetForm::_buildEmployeeSelectionCard()
{
    // No box is needed around this section: the lock reaches the chip through its props, so the
    // chip stays in place when the card is locked or unlocked.
    auto* part = section(QStringLiteral("Employee Details"), _buildEmployeeSelection());
    part->setObjectName(QStringLiteral("employeeSection"));
    return part;
}

QWidget* LaundryJobsheetForm::_buildEmployeeSelection()
{
    const QPointer<GenericJobsheetController> c = m_c;
    // The list, the handler and the id are copied out of the arguments, so the closures below hold
    // what they need without pointing at the form.
    bx::Bound<QList<EmployeeListData>> offered = m_args.employeeList;
    auto add = m_args.onAddEmployee;
    const QString id = m_args.jobSheetId.value_or(QString());
    // Puts together a full set of props from the engine's present state. The chip's creation and
    // each later update use the same function, so no property can differ between the two. It
    // peeks, which leaves the choice of what to follow to the obx block.
    const auto props = [c, offered, add, id] {
        using Chip = EmployeeAssignChip<EmployeeListData>;
        Chip::Props p{
            .selectedEmployees = c ? c->selectedEmployees.peek() : QList<EmployeeListData>(),
            .onSelectionChanged =
                [c](const QList<EmployeeListData>& chosen) {
                    if (c)
                        c->selectedEmployees.set(chosen);
                },
            .jobCardId = id,
            .isDisabled = c && c->shouldDisableFields().peek(),
            .getEmployees = [offered] { return offered.isBound() ? offered.peek() : QList<EmployeeListData>(); },
            .onRefresh = [c] { return refreshEmployees(c); },
            .getEmployeeId = [](const EmployeeListData& e) { return e.id; },
            .getEmployeeName = [](const EmployeeListData& e) { return std::optional<QString>(e.username.value_or(QString())); },
            .showAsTextField = true,
            .fieldLabel = QStringLiteral("Employee Selection"),
            .fieldHint = QStringLiteral("Select Employee"),
        };
        // Without a handler from the host onAddNew stays unset, so the chip is not given a
        // function that would do nothing.
        if (add)
            p.onAddNew = [add] { bx::startDetached(add(), QStringLiteral("add employee")); };
        return p;
    };
    auto* chip = new EmployeeAssignChip<EmployeeListData>(props());
    chip->setObjectName(QStringLiteral("employeeChip"));
    bx::obx(chip, [chip, c, props] {
        if (!c)
            return;
        // These two reads name what the block follows: the chosen employees and the lock. They are
        // needed because props() peeks, and they must come before tracking is switched off below.
        c->selectedEmployees();
        c->shouldDisableFields()();
        // Switches tracking off until the end of the block. Values that the chip reads while
        // taking its new props then do not become further triggers of this block.
        bx::detail::RxTrackingScope untracked(nullptr);
        chip->setProps(props());
    });
    return chip;
}

// ---- rework ----

QWidget* LaundryJobsheetForm::_buildReworkOrCallbackSection()
{
    const QPointer<GenericJobsheetController> c = m_c;
    // "shop" for a closed shop card, "other" for a delivered card of any other login.
    const auto kind = [c] {
        if (!c)
            return QString();
        // Status and login are read for tracking; the decision itself comes from the engine's
        // helper calls below.
        c->jobStatus();
        c->loginType();
        // The login decides which status counts. A shop login with a delivered card that is not
        // closed gets an empty key and no rework section, and so does another login with a closed
        // card that does not count as delivered.
        if (c->isShopUserSync())
            return c->isCloseJobStatus() ? QStringLiteral("shop") : QString();
        return c->isDeliveredStatus() ? QStringLiteral("other") : QString();
    };
    auto* box = new ShapeBox(kind, [c, kind]() -> QWidget* {
        // Asks the key function again instead of repeating its conditions, so key and content
        // cannot follow different rules.
        const QString which = kind();
        if (which.isEmpty() || !c)
            return nullptr;
        // The text "shop" returned by kind and Role::kShop have to agree. If they differed, a
        // closed shop card would get the "Rework" label and the flag meant for delivered cards.
        const bool shop = which == Role::kShop;
        // The toggle works while the card is locked: it is how the card is reopened.
        auto* row = new ChoiceRow(shop ? QStringLiteral("Rework Required") : QStringLiteral("Rework"), [c, shop] {
            if (!c)
                return;
            // Shop and other logins have separate flags, and this row touches just the one that
            // fits. A tap flips it, so a second tap takes the request back; nothing is saved here.
            bx::Rx<bool>& flag = shop ? c->reworkClosedJobOnSave : c->reopenDeliveredOnSave;
            flag.set(!flag.peek());
        });
        row->setObjectName(QStringLiteral("reworkChoice"));
        // The mark follows the flag and not the tap, so the row is also right when the flag is set
        // or reset elsewhere.
        bx::obx(row, [row, c, shop] {
            if (c)
                row->setSelected(shop ? c->reworkClosedJobOnSave() : c->reopenDeliveredOnSave());
        });
        return section(QStringLiteral("Rework"), row);
    });
    box->setObjectName(QStringLiteral("reworkSection"));
    return box;
}

// ---- notes ----

QWidget* LaundryJobsheetForm::_buildNotesAndRemarksCard()
{
    const QPointer<GenericJobsheetController> c = m_c;
    const QPointer<LaundryJobsheetForm> self(this);
    // A change of lock makes both fields anew. Their text is held by the engine's controllers and
    // the open state by the form's isNotesExpanded, so neither is lost in the rebuild.
    auto* box = new ShapeBox(lockShape(c), [self, c]() -> QWidget* {
        if (!self || !c)
            return nullptr;
        const bool locked = c->shouldDisableFields().peek();
        auto* notes = new BorderTextField({.controller = c->internalNotesController,
                                           .label = QStringLiteral("Internal Notes"),
                                           .hint = QStringLiteral("Internal notes (Not visible to customer)"),
                                           .readOnly = locked,
                                           .keyboardType = TextInputType::Multiline,
                                           .maxLines = 3,
                                           .inputAction = TextInputAction::Newline});
        notes->setObjectName(QStringLiteral("internalNotesField"));
        auto* remarks = new BorderTextField({.controller = c->remarkController,
                                             .label = QStringLiteral("Remarks"),
                                             .hint = QStringLiteral("Add remarks for customer"),
                                             .readOnly = locked,
                                             .keyboardType = TextInputType::Multiline,
                                             .maxLines = 3,
                                             .inputAction = TextInputAction::Newline});
        remarks->setObjectName(QStringLiteral("remarksField"));
        // The section gets the form's own flag together with the form, so opening it is remembered
        // outside the widget that is built here.
        ExpandableSectionMeta* part = FormUIHelper::buildRedesignExpandableSection({notes, remarks}, {self.data(), self->isNotesExpanded},
                                                                                    QStringLiteral("Notes & Remarks"));
        return part;
    });
    box->setObjectName(QStringLiteral("notesSection"));
    return box;
}
