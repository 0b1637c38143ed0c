/*
 * Builds the page for adding or editing a vehicle out of a controller, its option lists and the
 * callbacks given in the props. State flows down through bx::obx blocks, which read the reactive
 * values and push them into each field's props; input flows back either straight to the controller
 * or through a props callback. Dropdowns, chips and palettes all identify an option by its
 * position in its list, not by its record id. A single submit button moves between the form column
 * and the bottom bar as the window width changes. Pressing it passes a loading check, a permission
 * check and validation before anything is submitted.
 */
#include "app/widget/screen/vehicle/generic/generic_vehicle_form.h"

#include "app/web/widgets/web_form_layout.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/string_title_case_extension.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/all_caps_no_space_input_formatter.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/dropdown_item.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_page_close.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/utils/helper/vehicle_field_helper.h"
#include "app/widget/screen/vehicle/widgets/used_car_fields_widget.h"
#include "app/widget/validation/expandable_section_meta.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Letters, digits and white space only, at most `limit` characters.
TextInputFormatter plainNameFilter(int limit)
{
    return [limit](const TextEditingValue&, const TextEditingValue& v) {
        // A negative cursor means no position was given, and is treated as the end of the text.
        const int caret = v.cursor < 0 ? int(v.text.size()) : v.cursor;
        QString out;
        // Counts the dropped characters left of the caret, so the caret stays beside the same
        // letter. With "AB-C" and the caret at 3, the dash at index 2 is dropped, the text becomes
        // "ABC" and the caret moves to 2.
        int before = 0;
        for (qsizetype i = 0; i < v.text.size(); ++i) {
            const char16_t u = v.text[i].unicode();
            // Only ASCII letters and digits pass. Characters stored as two UTF-16 units lose both
            // halves here, so no half character is left behind.
            const bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '\t' || u == '\n';
            // Characters past the limit take the same path as forbidden ones, so they too are
            // counted when they lie before the caret.
            if (keep && out.size() < limit)
                out.append(v.text[i]);
            else if (i < caret)
                ++before;
        }
        return TextEditingValue{out, qBound(0, caret - before, int(out.size()))};
    };
}

// Keeps the first `limit` characters and pulls the cursor back inside them. With a limit of 10, a
// 12-character text with its cursor at 12 is cut to 10 with the cursor at 10; an unset cursor also
// lands on 10. Shorter text passes through unchanged, cursor included.
TextInputFormatter lengthLimit(int limit)
{
    return [limit](const TextEditingValue&, const TextEditingValue& v) {
        if (v.text.size() <= limit)
            return v;
        return TextEditingValue{v.text.left(limit), std::min(v.cursor < 0 ? limit : v.cursor, limit)};
    };
}

// The item id is the row's position, not the id of the record. indexOf answers in the same
// numbering and the selection handlers turn the position back into a row, so all three must keep
// to the list's own order.
template<typename T>
std::vector<DropdownItem> optionItems(const QList<T>& rows, const std::function<QString(const T&)>& label)
{
    std::vector<DropdownItem> items;
    for (int i = 0; i < rows.size(); ++i)
        items.push_back({.id = i, .name = label(rows.at(i))});
    return items;
}

// Compares ids only, so a chosen record still matches after its list was loaded again with other
// details. An invalid QVariant means no selection, which keeps it apart from 0, the first row.
template<typename T>
QVariant indexOf(const QList<T>& rows, const std::optional<T>& chosen)
{
    if (!chosen)
        return {};
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).id == chosen->id)
            return i;
    return {};
}

} // namespace

// Only an unset name becomes "N/A"; an empty one goes through the title-casing like any other
// text.
QString GenericVehicleForm::optionLabel(const std::optional<QString>& name)
{
    return name ? StringTitleCaseExtension::toTitleCase(*name) : QStringLiteral("N/A");
}

// Rewrites a day count as rounded months: "90 Days" gives 90 / 30 = 3 and reads "3 Months", "30
// Days" reads "1 Month", and "45 Days" is 1.5, rounded up to "2 Months". The match is
// case-sensitive and looks for "Days" or "day"; other names are returned as they are.
QString GenericVehicleForm::reminderMonthLabel(const QString& name)
{
    if (!name.contains(QLatin1String("Days")) && !name.contains(QLatin1String("day")))
        return name;
    QString digits;
    for (const QChar c : name)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    bool ok = false;
    const qlonglong days = digits.toLongLong(&ok);
    // Fails when the name holds no digits or a number too large for qlonglong; the original name
    // is then shown.
    if (!ok)
        return name;
    const qlonglong months = std::llround(double(days) / 30.0);
    // Fewer than 15 days round to zero months, so "10 Days" keeps its own wording instead of
    // reading "0 Months".
    if (months <= 0)
        return name;
    return QString::number(months) + QStringLiteral(" Month") + (months > 1 ? QStringLiteral("s") : QString());
}

// The controller is read from m_props because props has already been moved from. Members are
// initialised in the order of their declaration, so m_props has to be declared before m_c. A null
// controller is allowed: the page then shows just the owner widgets, if given, and the button.
GenericVehicleForm::GenericVehicleForm(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props)), m_c(m_props.controller)
{
    setObjectName(QStringLiteral("genericVehicleForm"));
    // An explicit minimum size takes precedence over the one Qt would derive from the layout, so
    // the page may shrink below what its contents ask for.
    setMinimumSize(1, 1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    GenericVehicleController* c = m_c;
    const QPointer<GenericVehicleForm> self(this);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("vehicleFormBody"));
    m_formColumn = new QVBoxLayout(body);
    m_formColumn->setContentsMargins(0, 0, 0, 0);
    m_formColumn->setSpacing(14);
    // Adding the widget to this layout makes it a child of the body, so the form owns it from here
    // on and destroys it along with itself.
    if (m_props.ownerSection)
        m_formColumn->addWidget(m_props.ownerSection);
    if (m_props.ownerVehicleList)
        m_formColumn->addWidget(m_props.ownerVehicleList);
    // The section builders use the controller without checking it, so they may only be called
    // inside this test.
    if (c) {
        m_formColumn->addWidget(buildSpecification());
        m_formColumn->addWidget(buildIdentity());
        // Asked once, while the page is being built; a later change of the answer neither adds nor
        // removes the reminder card.
        if (!c->isUsedCarDealer())
            m_formColumn->addWidget(buildReminders());
        m_formColumn->addWidget(new UsedCarFieldsWidget(c, body));
    }

    // The submit button, labelled by the mode; busy while a save runs.
    m_button = new NormalButton({.onPressed = [self] {
                                     if (self)
                                         bx::startDetached(self->press(), QStringLiteral("vehicle submit"));
                                 },
                                 .text = QStringLiteral("Save Vehicle"),
                                 .isLoading = c ? bx::Bound<bool>(c, c->isLoading) : bx::Bound<bool>()});
    m_button->setObjectName(QStringLiteral("saveVehicle"));
    // Reading the mode with value() subscribes the block, so the label changes if the controller
    // enters or leaves edit mode while the page is open.
    if (c)
        bx::obx(m_button, [self, c = QPointer(c)] {
            if (!self || !c)
                return;
            const bool edit = c->isEditMode.value();
            self->m_button->setText(edit ? QStringLiteral("Update Vehicle") : QStringLiteral("Save Vehicle"));
        });
    // The wrapper, not the bare button, is what placeButton moves around and what press hands to
    // the validation.
    m_shake = new ShakeWidget(m_button);
    m_shake->setObjectName(QStringLiteral("saveVehicleShake"));

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("vehicleFormScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(FormUIHelper::buildRedesignFormWrapper(body, this, false, true));

    // The bar is created even when the button will stand in the form, because placeButton works on
    // both columns and switches between them at run time.
    m_bottomBar = new QWidget;
    m_bottomBar->setObjectName(QStringLiteral("vehicleFormBottomBar"));
    m_bottomColumn = new QVBoxLayout(m_bottomBar);
    m_bottomColumn->setContentsMargins(16, 8, 16, 12);

    const auto back = [self] {
        if (self)
            self->close();
    };
    auto* layout = new WebFormLayout({.child = scroll,
                                      .maxWidth = kMaxWidth,
                                      .appBar = customAppBar(this, m_props.title, {.onBackPressed = back}),
                                      .bottomBar = m_bottomBar,
                                      .title = m_props.title,
                                      .breadcrumbs = QStringList{QStringLiteral("Account Master"), QStringLiteral("Vehicle"), m_props.title},
                                      .onBack = back},
                                     this);
    layout->setObjectName(QStringLiteral("vehicleFormLayout"));
    root->addWidget(layout);
    // Has to follow the creation of both columns, the bar and the wrapped button, all of which it
    // uses without checks.
    placeButton();
    new WindowWidthWatcher(this, [self] {
        if (self)
            self->placeButton();
    });
}

GenericVehicleForm::~GenericVehicleForm() = default;

bool GenericVehicleForm::buttonInForm() const { return m_buttonInForm; }

// Moves the one existing button instead of keeping two, so its label, loading state and handler
// need no syncing. In the form it is appended last, below the sections.
void GenericVehicleForm::placeButton()
{
    const bool desktop = ResponsiveHelper::isWebDesktop(this);
    // Skips the move when the width change did not cross the desktop limit. The parent test serves
    // the first call: a button that has not been placed yet must be placed even if the flag
    // already equals the wanted value.
    if (m_shake->parent() && desktop == m_buttonInForm)
        return;
    m_buttonInForm = desktop;
    if (desktop) {
        // Removing a widget from a layout that does not hold it does nothing, so the first
        // placement can take this path as well.
        m_bottomColumn->removeWidget(m_shake);
        m_formColumn->addWidget(m_shake);
        // The empty bar would still take 20 pixels through its top and bottom margins, so its
        // height is capped at zero. The other branch lifts the cap again with QWIDGETSIZE_MAX.
        m_bottomBar->setMaximumHeight(0);
    } else {
        m_formColumn->removeWidget(m_shake);
        m_bottomColumn->addWidget(m_shake);
        m_bottomBar->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    // Qt hides a widget when its parent changes, so it has to be shown again after each move.
    m_shake->show();
}

// A given onCancel replaces the closing of the page, it does not precede it: such a caller has to
// leave the page itself. Without one the page closes with an empty result.
void GenericVehicleForm::close()
{
    if (m_props.onCancel) {
        m_props.onCancel();
        return;
    }
    closeFormPage(this, QVariant());
}

// The order matters. A press during a running save is dropped first, then permission is asked,
// then the fields are validated, and only then are the ids fetched and the record submitted. Each
// failed step ends the press without reaching the next.
QCoro::Task<void> GenericVehicleForm::press()
{
    if (!m_c || (m_c->isLoading.peek()))
        co_return;
    // Asked as the button stands: a denial runs nothing else.
    if (m_props.isActionDenied && m_props.isActionDenied()) {
        if (m_props.onActionDenied)
            m_props.onActionDenied();
        co_return;
    }
    const QPointer<GenericVehicleForm> self(this);
    // Copied into a local so that the check handed to the validation does not reach through the
    // form, which may be destroyed while this coroutine is suspended. A missing validate counts as
    // passed.
    const auto validate = m_props.validate;
    if (!co_await FormValidationUX::runValidation(this, m_shake, [validate] { return !validate || validate(); }))
        co_return;
    // The form can be closed while the validation is awaited, so it is tested before any member is
    // touched again.
    if (!self || !m_props.onSubmit)
        co_return;
    // Both ids are asked for after validation, so they reflect the state at the time of
    // submitting. A missing getter gives nullopt, just like a getter that has no id.
    const std::optional<QString> vehicleId = m_props.vehicleId ? m_props.vehicleId() : std::nullopt;
    const std::optional<QString> ownerId = m_props.ownerCustomerId ? m_props.ownerCustomerId() : std::nullopt;
    // The local copy keeps the callable, with whatever it captured, alive in the coroutine until
    // the submission ends, even if the form and its props are gone by then.
    const auto submit = m_props.onSubmit;
    co_await submit(vehicleId, ownerId);
}

// ---- sections ----

QWidget* GenericVehicleForm::buildSpecification()
{
    GenericVehicleController* c = m_c;
    CustomListController* lists = c->customListController;
    const QPointer<GenericVehicleController> alive(c);
    const QPointer<GenericVehicleForm> self(this);

    auto* number = new BorderTextField({.controller = c->vehicleNumberController,
                                        .label = QStringLiteral("Vehicle Number"),
                                        .hint = QStringLiteral("Enter Vehicle Number"),
                                        .formatters = {AllCapsNoSpaceInputFormatter{}, lengthLimit(10)},
                                        .keyboardType = TextInputType::Text,
                                        .onChanged =
                                            [self](const QString& text) {
                                                if (self && self->m_props.onVehicleNumberChanged)
                                                    self->m_props.onVehicleNumberChanged(text);
                                            }});
    number->setObjectName(QStringLiteral("vehicleNumberField"));
    bx::obx(number, [number, alive] {
        if (!alive)
            return;
        // While the details of an existing vehicle are loading, neither an error nor a tick is
        // shown. After that an error appears only once the user has typed in the field or the
        // whole form was validated, so an untouched new form does not open in red. Reading these
        // two values up front keeps the block subscribed to them even when the conditions below
        // stop early.
        const bool fetching = alive->isFetchingDetail.value();
        const bool error = alive->vehicleNumberError.value();
        const bool shown = !fetching && error && (alive->showValidationErrors.value() || alive->isTypingVehicleNumber.value());
        const bool valid = !fetching && alive->vehicleNumberValid.value() && !error;
        number->updateProps([&](BorderTextField::Props& p) {
            p.isError = shown;
            p.isValid = valid;
        });
    });

    // Shared by the name, brand and variant fields. The filter with its 50-character limit is
    // listed before the capitals formatter.
    const std::vector<TextInputFormatter> nameRules{plainNameFilter(50), AllCapsWithSpaceInputFormatter{}};
    auto* name = new ModernSuggestionField<FetchVehicleNameVName>(
        {.controller = c->vehicleNameController,
         .label = QStringLiteral("Vehicle Name"),
         .hint = QStringLiteral("Search Vehicle Name"),
         .itemText = [](const FetchVehicleNameVName& v) { return v.vName.value_or(QString()).toUpper(); },
         .onSearch =
             [alive](const QString& text) {
                 if (alive)
                     alive->onVehicleNameChanged(text);
             },
         .onSelected =
             [alive, self](const FetchVehicleNameVName& v) {
                 // Focus is dropped before the controller writes into the text fields. There may
                 // be no focused widget at all, hence the test.
                 if (self && self->window()->focusWidget())
                     self->window()->focusWidget()->clearFocus();
                 if (alive)
                     bx::startDetached(alive->onVehicleNameSuggestionTap(v), QStringLiteral("vehicle name pick"));
             },
         .formatters = nameRules,
         .debounce = 500,
         .enableSuggestions = true,
         .inputAction = TextInputAction::Next});
    name->setObjectName(QStringLiteral("vehicle_name_field"));
    bx::obx(name, [name, alive, lists = QPointer(lists)] {
        if (!alive || !lists)
            return;
        // The name rows are read straight from the list controller, whose list the tap handler
        // empties, while the brand and variant fields read copies kept by the form's controller.
        const QList<FetchVehicleNameVName> rows = lists->vehicleNameList.value();
        const bool loading = lists->isVehicleNameLoading.value();
        const bool fetching = alive->isFetchingDetail.value();
        const bool error = alive->vehicleNameError.value();
        const bool shown = !fetching && error && (alive->showValidationErrors.value() || alive->isTypingVehicleName.value());
        const bool valid = !fetching && alive->vehicleNameValid.value() && !error;
        name->updateProps([&](auto& p) {
            p.suggestions = std::vector<FetchVehicleNameVName>(rows.begin(), rows.end());
            p.isLoading = loading;
            p.isError = shown;
            p.isValid = valid;
        });
    });

    auto* brand = new ModernSuggestionField<FetchVehicleCompanyCompany>(
        {.controller = c->companyBrandController,
         .label = QStringLiteral("Vehicle Brand"),
         .hint = QStringLiteral("Search Vehicle Brand"),
         .itemText = [](const FetchVehicleCompanyCompany& v) { return v.name.value_or(QString()).toUpper(); },
         .onSearch =
             [alive](const QString& text) {
                 if (alive)
                     alive->onVehicleBrandChanged(text);
             },
         .onSelected =
             [alive, self](const FetchVehicleCompanyCompany& v) {
                 if (self && self->window()->focusWidget())
                     self->window()->focusWidget()->clearFocus();
                 if (alive)
                     alive->onVehicleBrandSuggestionTap(v);
             },
         .formatters = nameRules,
         .debounce = 500});
    brand->setObjectName(QStringLiteral("vehicleBrandField"));
    bx::obx(brand, [brand, alive, lists = QPointer(lists)] {
        if (!alive || !lists)
            return;
        // This is the copy that askBrands fills only if the field still holds the text that was
        // asked for. The list controller's own list may already carry the reply to some other
        // text.
        const QList<FetchVehicleCompanyCompany> rows = alive->brandSuggestions.value();
        const bool loading = lists->isVehicleCompanyLoading.value();
        // Passed on without the typing and validation conditions used for the name;
        // onVehicleBrandChanged lowers the flag again at the next keystroke.
        const bool error = alive->companyBrandError.value();
        const bool valid = alive->companyBrandValid.value();
        brand->updateProps([&](auto& p) {
            p.suggestions = std::vector<FetchVehicleCompanyCompany>(rows.begin(), rows.end());
            p.isLoading = loading;
            p.isError = error;
            p.isValid = valid;
        });
    });
    auto* variant = new ModernSuggestionField<VehicleVariantVVariant>(
        {.controller = c->vehicleVariantController,
         .label = QStringLiteral("Variant Name"),
         .hint = QStringLiteral("Search Vehicle Variant"),
         .itemText = [](const VehicleVariantVVariant& v) { return v.name.value_or(QString()).toUpper(); },
         .onSearch =
             [alive](const QString& text) {
                 if (alive)
                     alive->onVehicleVariantChanged(text);
             },
         .onSelected =
             [alive, self](const VehicleVariantVVariant& v) {
                 if (self && self->window()->focusWidget())
                     self->window()->focusWidget()->clearFocus();
                 if (alive)
                     alive->onVehicleVariantSuggestionTap(v);
             },
         .formatters = nameRules,
         .debounce = 500});
    variant->setObjectName(QStringLiteral("vehicleVariantField"));
    bx::obx(variant, [variant, alive, lists = QPointer(lists)] {
        if (!alive || !lists)
            return;
        // Also a checked copy, filled by askVariants. It is emptied when the user types a variant
        // while no vehicle type is selected.
        const QList<VehicleVariantVVariant> rows = alive->variantSuggestions.value();
        const bool loading = lists->isVehicleVariantLoading.value();
        const bool error = alive->vehicleVariantError.value();
        const bool valid = alive->vehicleVariantValid.value();
        variant->updateProps([&](auto& p) {
            p.suggestions = std::vector<VehicleVariantVVariant>(rows.begin(), rows.end());
            p.isLoading = loading;
            p.isError = error;
            p.isValid = valid;
        });
    });

    // "Category" and "Type": options by title-cased name.
    const auto dropdown = [&]<typename T>(const QString& label, const QString& hint, bx::Rx<QList<T>>& rows, bx::Rx<std::optional<T>>& chosen,
                                          std::function<void(const T&)> GenericVehicleForm::Props::*callback, const QString& objectName,
                                          std::function<QString(const T&)> labelOf) {
        // Plain pointers, because the handlers below outlive this call and its reference
        // parameters. They point into the list controller, so they may be followed only after
        // `lists` has been found non-null.
        bx::Rx<QList<T>>* r = &rows;
        bx::Rx<std::optional<T>>* v = &chosen;
        auto* field = new BorderTextField({.label = label,
                                           .hint = hint,
                                           .items = std::vector<DropdownItem>{},
                                           .onItemSelected =
                                               [self, lists = QPointer(lists), r, callback](const QVariant& index) {
                                                   if (!self || !lists || !index.isValid())
                                                       return;
                                                   const int i = index.toInt();
                                                   const QList<T> all = r->peek();
                                                   // The position is checked against the list as it is
                                                   // now, which may have shrunk since the options were
                                                   // drawn. The handler only reports the row; it does
                                                   // not write `chosen` itself.
                                                   if (i >= 0 && i < all.size() && self->m_props.*callback)
                                                       (self->m_props.*callback)(all.at(i));
                                               }});
        field->setObjectName(objectName);
        bx::obx(field, [field, lists = QPointer(lists), r, v, labelOf] {
            if (!lists)
                return;
            const QList<T> all = r->value();
            const std::optional<T> current = v->value();
            // Options and selection are set in one update from the same copy of the rows, so the
            // selected position cannot refer to an older list.
            field->updateProps([&](BorderTextField::Props& p) {
                p.items = optionItems<T>(all, labelOf);
                p.selectedValue = indexOf(all, current);
            });
        });
        return field;
    };
    // A template lambda cannot be matched to a std::function parameter while T is still being
    // deduced, so the calls below wrap it in an explicit std::function type.
    const auto byName = []<typename T>(const T& row) { return optionLabel(row.name); };
    auto* category = dropdown(QStringLiteral("Category"), QStringLiteral("Select Category"), lists->vehicleCategoryList, lists->selectedVehicleCategory,
                              &Props::onCategorySelected, QStringLiteral("vehicleCategoryField"),
                              std::function<QString(const VehicleCategoryVehicleCategory&)>(byName));
    auto* type = dropdown(QStringLiteral("Type"), QStringLiteral("Select Type"), lists->vehicleTypeList, lists->selectedVehicleType,
                          &Props::onVehicleTypeSelected, QStringLiteral("vehicleTypeField"),
                          std::function<QString(const VehicleTypeVehicleType&)>(byName));

    // Chips and swatches follow their lists and choices: rebuilt inside their holders.
    const auto holder = [](const QString& name, std::function<QWidget*()> make) {
        auto* box = new QWidget;
        box->setObjectName(name);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        bx::obx(box, [box, column, make] {
            QWidget* next = make();
            // From here on reads are not tracked, so taking out the old content and showing the
            // new cannot subscribe the box to further values.
            bx::detail::RxTrackingScope untracked(nullptr);
            while (QLayoutItem* item = column->takeAt(0)) {
                if (QWidget* w = item->widget()) {
                    // deleteLater takes effect only when control returns to the event loop, so the
                    // old widget is hidden at once to keep it from showing beside the new one. It
                    // is not deleted directly because the rebuild may have been started by a tap
                    // inside that same widget.
                    w->hide();
                    w->deleteLater();
                }
                // takeAt hands the layout item over to the caller. Deleting the item does not
                // delete its widget, which is why the two are released separately.
                delete item;
            }
            next->setParent(box);
            column->addWidget(next);
            // A child added to a parent that is already visible stays hidden until it is shown.
            next->show();
        });
        return box;
    };
    // The kit's choices compare their items; the rows are offered by their position.
    const auto positions = [](int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            out.push_back(i);
        return out;
    };
    // Turns the invalid QVariant of indexOf into an empty optional, the form in which the chips
    // and palettes take their selection.
    const auto chosenAt = []<typename T>(const QList<T>& rows, const std::optional<T>& chosen) -> std::optional<int> {
        const QVariant at = indexOf(rows, chosen);
        return at.isValid() ? std::optional<int>(at.toInt()) : std::nullopt;
    };
    auto* fuel = holder(QStringLiteral("fuelTypeChips"), [self, lists = QPointer(lists), positions, chosenAt] {
        // Only the list and the choice are read while tracking is on, so those two alone trigger a
        // rebuild; the scope below stops reads made by the builder from being added. If the list
        // controller is gone, the field is built with no options.
        const QList<FuelTypeFuelType> rows = lists ? lists->fuelTypeList.value() : QList<FuelTypeFuelType>();
        const std::optional<int> chosen = chosenAt(rows, lists ? lists->selectedFuelType.value() : std::nullopt);
        bx::detail::RxTrackingScope untracked(nullptr);
        return FormUIHelper::buildRedesignSelectionField<int>(
            [rows](const int& i) { return optionLabel(rows.at(i).name); }, positions(int(rows.size())), QStringLiteral("Fuel Type"),
            [self, rows](std::optional<int> i) {
                // The chosen chip tapped again keeps the choice.
                if (self && i && self->m_props.onFuelTypeSelected)
                    self->m_props.onFuelTypeSelected(rows.at(*i));
            },
            [chosen] { return chosen; }, {}, {}, VehicleFieldHelper::getFuelColorMap());
    });
    auto* gear = holder(QStringLiteral("gearTypeChips"), [self, lists = QPointer(lists), positions, chosenAt] {
        const QList<GearTypeGearType> rows = lists ? lists->gearTypeList.value() : QList<GearTypeGearType>();
        const std::optional<int> chosen = chosenAt(rows, lists ? lists->selectedGearType.value() : std::nullopt);
        bx::detail::RxTrackingScope untracked(nullptr);
        return FormUIHelper::buildRedesignSelectionField<int>(
            [rows](const int& i) { return optionLabel(rows.at(i).name); }, positions(int(rows.size())), QStringLiteral("Gear Type"),
            [self, rows](std::optional<int> i) {
                // An empty value means the chosen chip was tapped off. It is ignored, so a gear
                // type can be changed but not cleared here.
                if (self && i && self->m_props.onGearTypeSelected)
                    self->m_props.onGearTypeSelected(rows.at(*i));
            },
            [chosen] { return chosen; }, {}, {}, VehicleFieldHelper::getGearColorMap());
    });
    auto* colour = holder(QStringLiteral("vehicleColorPalette"), [self, lists = QPointer(lists), positions, chosenAt] {
        const QList<VehicleColorVehicleColor> rows = lists ? lists->vehicleColorList.value() : QList<VehicleColorVehicleColor>();
        const std::optional<int> chosen = chosenAt(rows, lists ? lists->selectedVehicleColor.value() : std::nullopt);
        bx::detail::RxTrackingScope untracked(nullptr);
        // The swatch colour is derived from the row's name, with an unset name looked up as empty
        // text. The palette reports a plain position, never an empty one, so unlike the chips it
        // needs no test for a cleared choice.
        return FormUIHelper::buildRedesignColorPalette<int>(
            positions(int(rows.size())), [rows](const int& i) { return VehicleFieldHelper::getVehicleColor(rows.at(i).name.value_or(QString())); },
            [rows](const int& i) { return optionLabel(rows.at(i).name); }, QStringLiteral("Vehicle Color"),
            [self, rows](const int& i) {
                if (self && self->m_props.onVehicleColorSelected)
                    self->m_props.onVehicleColorSelected(rows.at(i));
            },
            [chosen] { return chosen; });
    });
    auto* plate = holder(QStringLiteral("numberPlateColorPalette"), [self, lists = QPointer(lists), positions, chosenAt] {
        const QList<NumberPlateColorListNumberPlateColor> rows = lists ? lists->numberPlateColorList.value() : QList<NumberPlateColorListNumberPlateColor>();
        const std::optional<int> chosen = chosenAt(rows, lists ? lists->selectedNumberPlateColor.value() : std::nullopt);
        bx::detail::RxTrackingScope untracked(nullptr);
        return FormUIHelper::buildRedesignColorPalette<int>(
            positions(int(rows.size())), [rows](const int& i) { return VehicleFieldHelper::getPlateColor(rows.at(i).name.value_or(QString())); },
            [rows](const int& i) { return optionLabel(rows.at(i).name); }, QStringLiteral("Number Plate Color"),
            [self, rows](const int& i) {
                if (self && self->m_props.onNumberPlateColorSelected)
                    self->m_props.onNumberPlateColorSelected(rows.at(i));
            },
            [chosen] { return chosen; });
    });
    auto* card = FormUIHelper::buildRedesignCard({number, name, FormUIHelper::buildRedesignRow({brand, variant}),
                                                  FormUIHelper::buildRedesignRow({category, type}), fuel, gear, colour, plate});
    card->setObjectName(QStringLiteral("vehicleSpecificationCard"));
    return card;
}

// Builds the folding section with the chassis, engine and policy numbers and the three dates. Text
// changes are reported through the props callbacks, while picked dates go directly to the
// controller's methods.
QWidget* GenericVehicleForm::buildIdentity()
{
    GenericVehicleController* c = m_c;
    const QPointer<GenericVehicleController> alive(c);
    const QPointer<GenericVehicleForm> self(this);
    // The outer lambda may capture by reference because it is called only within this method. The
    // handlers it creates live on with the field, so they capture by value.
    const auto identifier = [&](TextEditingController* text, const QString& label, const QString& hint, bx::Rx<bool>& error, bx::Rx<bool>& valid,
                                TextChanged Props::*callback, const QString& name) {
        bx::Rx<bool>* e = &error;
        bx::Rx<bool>* v = &valid;
        auto* field = new BorderTextField({.controller = text,
                                           .label = label,
                                           .hint = hint,
                                           .formatters = {AllCapsNoSpaceInputFormatter{}},
                                           .onChanged =
                                               [self, callback](const QString& t) {
                                                   if (self && self->m_props.*callback)
                                                       (self->m_props.*callback)(t);
                                               }});
        field->setObjectName(name);
        bx::obx(field, [field, alive, e, v] {
            if (!alive)
                return;
            // These flags are shown as they stand, without waiting for typing or for a validation
            // of the whole form, so whoever sets them decides when an error appears.
            const bool isError = e->value();
            const bool isValid = v->value();
            field->updateProps([&](BorderTextField::Props& p) {
                p.isError = isError;
                p.isValid = isValid;
            });
        });
        return field;
    };
    const auto date = [&](const QString& label, bx::Rx<std::optional<QDateTime>>& value, void (GenericVehicleController::*pick)(std::optional<QDateTime>),
                          const QString& name) {
        bx::Rx<std::optional<QDateTime>>* v = &value;
        auto* field = new CustomDateTimePicker({.label = label,
                                                .hint = QStringLiteral("DD-MM-YYYY"),
                                                .selectedDate = value.peek(),
                                                .onChanged =
                                                    [alive, pick](std::optional<QDateTime> d) {
                                                        if (alive)
                                                            (alive.data()->*pick)(std::move(d));
                                                    }});
        field->setObjectName(name);
        bx::obx(field, [field, alive, v] {
            if (!alive)
                return;
            const std::optional<QDateTime> d = v->value();
            // A date picked by the user comes back here through the controller. The comparison
            // avoids updating the picker with a date it already holds.
            if (field->props().selectedDate != d)
                field->updateProps([&](CustomDateTimePicker::Props& p) { p.selectedDate = d; });
        });
        return field;
    };
    auto* chassis = identifier(c->chassisNoController, QStringLiteral("Chassis Number"), QStringLiteral("Enter Chasis Number (Optional)"), c->chassisNoError,
                               c->chassisNoValid, &Props::onChassisNoChanged, QStringLiteral("chassisNoField"));
    auto* engine = identifier(c->engineNoController, QStringLiteral("Engine Number"), QStringLiteral("Enter Engine Number (Optional)"), c->engineNoError,
                              c->engineNoValid, &Props::onEngineNoChanged, QStringLiteral("engineNoField"));
    auto* purchase = date(QStringLiteral("Purchase Date"), c->purchaseDate, &GenericVehicleController::onPurchaseDateSelected, QStringLiteral("purchaseDateField"));
    auto* policy = identifier(c->policyNoController, QStringLiteral("Policy Number"), QStringLiteral("Enter Insurance Policy Number (Optional)"),
                              c->policyNoError, c->policyNoValid, &Props::onPolicyNoChanged, QStringLiteral("policyNoField"));
    auto* insurance = date(QStringLiteral("Insurance Expiry"), c->insuranceExpiryDate, &GenericVehicleController::onInsuranceExpiryDateSelected,
                           QStringLiteral("insuranceExpiryField"));
    auto* puc = date(QStringLiteral("PUC Expiry"), c->pucExpiryDate, &GenericVehicleController::onPucExpiryDateSelected, QStringLiteral("pucExpiryField"));
    auto* section = FormUIHelper::buildRedesignExpandableSection(
        {FormUIHelper::buildRedesignRow({chassis, engine}), FormUIHelper::buildRedesignRow({purchase, policy}),
         FormUIHelper::buildRedesignRow({insurance, puc})},
        bx::BoundField<bool>(c, c->identityDocumentsExpanded), QStringLiteral("Identity & Documents"));
    section->setObjectName(QStringLiteral("identityDocumentsSection"));
    return section;
}

// Builds the card for the reminder by months and by distance, both offered by row position as in
// the other dropdowns. The constructor leaves it out for used-car dealers.
QWidget* GenericVehicleForm::buildReminders()
{
    GenericVehicleController* c = m_c;
    CustomListController* lists = c->customListController;
    const QPointer<GenericVehicleForm> self(this);
    const QPointer<CustomListController> l(lists);
    auto* months = new BorderTextField({.label = QStringLiteral("Reminder (Months)"),
                                        .hint = QStringLiteral("Select Months"),
                                        .items = std::vector<DropdownItem>{},
                                        .onItemSelected =
                                            [self, l](const QVariant& index) {
                                                if (!self || !l || !index.isValid())
                                                    return;
                                                // Fetched anew at the moment of the choice, so the
                                                // position is checked against the current rows and
                                                // one that no longer exists is ignored.
                                                const QList<RemindermonthListReminderMonth> rows = l->reminderMonthList.peek();
                                                const int i = index.toInt();
                                                if (i >= 0 && i < rows.size() && self->m_props.onReminderMonthSelected)
                                                    self->m_props.onReminderMonthSelected(rows.at(i));
                                            }});
    months->setObjectName(QStringLiteral("reminderMonthField"));
    bx::obx(months, [months, l] {
        if (!l)
            return;
        const QList<RemindermonthListReminderMonth> rows = l->reminderMonthList.value();
        const auto chosen = l->selectedReminderMonth.value();
        months->updateProps([&](BorderTextField::Props& p) {
            p.items = optionItems<RemindermonthListReminderMonth>(rows, [](const RemindermonthListReminderMonth& m) {
                // Only the visible label is converted. A row named "90 Days" is offered as "3
                // Months", yet the callback receives the row with its original name.
                return m.name ? reminderMonthLabel(*m.name) : QStringLiteral("N/A");
            });
            p.selectedValue = indexOf(rows, chosen);
        });
    });
    auto* kms = new BorderTextField({.label = QStringLiteral("Reminder (KM)"),
                                     .hint = QStringLiteral("Select KM"),
                                     .items = std::vector<DropdownItem>{},
                                     .onItemSelected =
                                         [self, l](const QVariant& index) {
                                             if (!self || !l || !index.isValid())
                                                 return;
                                             const QList<ReminderKmListReminderKm> rows = l->reminderKmList.peek();
                                             const int i = index.toInt();
                                             if (i >= 0 && i < rows.size() && self->m_props.onReminderKmSelected)
                                                 self->m_props.onReminderKmSelected(rows.at(i));
                                         }});
    kms->setObjectName(QStringLiteral("reminderKmField"));
    bx::obx(kms, [kms, l] {
        if (!l)
            return;
        const QList<ReminderKmListReminderKm> rows = l->reminderKmList.value();
        const auto chosen = l->selectedReminderKm.value();
        kms->updateProps([&](BorderTextField::Props& p) {
            // Distance names are shown exactly as they are stored, without title-casing or
            // conversion; only an unset name is replaced.
            p.items = optionItems<ReminderKmListReminderKm>(rows, [](const ReminderKmListReminderKm& k) { return k.name.value_or(QStringLiteral("N/A")); });
            p.selectedValue = indexOf(rows, chosen);
        });
    });
    auto* card = FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({months, kms})});
    card->setObjectName(QStringLiteral("reminderCard"));
    return card;
}
