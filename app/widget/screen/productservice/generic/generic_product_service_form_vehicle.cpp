// The last blocks of the catalogue form: the vehicle a part fits, the description with its
// numbered key-and-value rows, and the pictures.

#include "app/widget/screen/productservice/generic/generic_product_service_form.h"

#include "app/utils/helper/vehicle_field_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/address_text_input_formatter.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/suggestion_panel.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/images/business_image.h"
#include "app/widget/images/generic_business_image_section.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/generic/product_form_parts.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Copies the list, since the suggestions of a ModernSuggestionField are filled from a vector while
// the masters and the controller hand out QList. The copy keeps the order.
template<typename T>
std::vector<T> toVector(const QList<T>& list)
{
    return std::vector<T>(list.begin(), list.end());
}

// A missing name and an empty one both give "N/A", so a chip or swatch without a name still has a
// readable label.
QString nameOr(const std::optional<QString>& name) { return name && !name->isEmpty() ? *name : QStringLiteral("N/A"); }

// Position-based choices over a master list: the chips and swatches show names, the callers
// get the record back.
std::vector<int> positions(qsizetype count)
{
    // A count of 3 gives 0, 1, 2. The numbers mean something only together with the very list that
    // was counted, so each caller keeps its own copy of that list beside them.
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(i);
    return out;
}

// Finds the place of the selected record by id and name together, as the selection is a separate
// copy and not a pointer into the list. If a record was renamed in the master while the old copy
// is still selected, nothing matches and no chip or swatch is marked. With duplicates the first
// match counts.
template<typename T>
std::optional<int> positionOf(const QList<T>& list, const std::optional<T>& selected)
{
    if (!selected)
        return std::nullopt;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].id == selected->id && list[i].name == selected->name)
            return i;
    }
    return std::nullopt;
}

// Builds a text that stands for the list's contents: ids 1 and 2 named Petrol and Diesel give
// "1:Petrol|2:Diesel". The text differs as soon as an id, a name or the order differs, and stays
// the same when other data of the records changes. A missing id is written as 0.
template<typename T>
QString namesKey(const QList<T>& list)
{
    QStringList names;
    for (const T& row : list)
        names << QString::number(row.id.value_or(0)) + QLatin1Char(':') + row.name.value_or(QString());
    return names.join(QLatin1Char('|'));
}

// A drop-down over a vehicle master, without error or valid look.
template<typename T>
BorderTextField* masterDropdown(const QString& label, const QString& hint, QPointer<CustomListController> lists,
                                bx::Rx<QList<T>> CustomListController::*list, bx::Rx<std::optional<T>> CustomListController::*selected,
                                std::function<void(std::optional<T>)> onChoose, const char* objectName)
{
    // The field starts with no items; the observer further down fills it from the master and fills
    // it again on later changes. The two member pointers choose which master and which selection
    // of the CustomListController this drop-down works on, so one function serves both categories
    // and types.
    auto* field = new BorderTextField({.label = label,
                                       .hint = hint,
                                       .items = std::vector<DropdownItem>{},
                                       .onItemSelected = [lists, list, onChoose](const QVariant& id) {
                                           // The lists controller is held through a QPointer
                                           // because the field can still be on screen when the
                                           // controller is gone; a choice made then is dropped.
                                           if (!onChoose || !lists)
                                               return;
                                           // Stays empty when the field reports an invalid id, and
                                           // the handler is then called with no record, which is
                                           // how a cleared choice reaches the caller.
                                           std::optional<T> picked;
                                           if (id.isValid()) {
                                               // The field knows just the id, so the full record is
                                               // looked up again in the master as it stands now.
                                               // The read uses peek because this is an answer to a
                                               // user's action and must not subscribe anything to
                                               // the list.
                                               for (const T& row : ((*lists).*list).peek()) {
                                                   if (row.id && QVariant(*row.id) == id)
                                                       picked = row;
                                               }
                                           }
                                           onChoose(picked);
                                       }});
    field->setObjectName(QString::fromLatin1(objectName));
    // Both the list and the selection are read with the call operator, which ties the observer to
    // them. A master that arrives late or a selection set from elsewhere, such as by filling the
    // form, therefore updates the field without rebuilding it.
    bx::obx(field, [field, lists, list, selected] {
        if (!lists)
            return;
        std::vector<DropdownItem> items;
        for (const T& row : ((*lists).*list)())
            items.push_back({.id = QVariant(row.id.value_or(0)), .name = row.name.value_or(QString())});
        const std::optional<T> current = ((*lists).*selected)();
        // Items and selected value go in with one update, so the field does not see a new
        // selection against the old items. An invalid QVariant stands for no selection.
        field->updateProps([&](BorderTextField::Props& p) {
            p.items = items;
            p.selectedValue = current && current->id ? QVariant(*current->id) : QVariant();
        });
    });
    return field;
}

} // namespace

// ---- vehicle ----

QWidget* GenericProductServiceForm::_buildVehicleBlock()
{
    // The callbacks below capture these guarded pointers by value rather than reading members, so
    // each can test whether its controller still exists when it runs.
    const QPointer<GenericProductServiceController> c = m_c;
    const QPointer<CustomListController> lists = m_lists;
    const Handlers& h = m_props.handlers;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("vehicleBlock"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The field writes its text into the controller's own editing controller, so the typed name is
    // kept there and not in the widget. Typing goes to onVehicleNameChanged after the lookup
    // delay, while picking a row goes to onVehicleNameSuggestionTap with the whole record.
    auto* name = new ModernSuggestionField<FetchVehicleNameVName>(
        {.controller = m_c->vehicleNameController,
         .label = QStringLiteral("Vehicle Name"),
         .hint = QStringLiteral("Search Vehicle Name"),
         .itemText = [](const FetchVehicleNameVName& v) { return v.vName.value_or(QString()); },
         .onSearch = [c](const QString& text) {
             if (c)
                 c->onVehicleNameChanged(text);
         },
         .onSelected = [c](const FetchVehicleNameVName& v) {
             if (c)
                 c->onVehicleNameSuggestionTap(v);
         },
         .debounce = GenericProductServiceController::kLookupDelayMs,
         .inputAction = TextInputAction::Next,
         .itemBuilder = [](const FetchVehicleNameVName& v) -> QWidget* {
             // Company, variant, fuel and gear are optional records with an optional name, so both
             // levels are checked here. A vehicle with a name but no variant gives an empty text
             // for that part of the row.
             const auto part = [](const auto& o) { return o ? o->name.value_or(QString()) : QString(); };
             return suggestion_rows::vehicleRow({.name = v.vName.value_or(QString()),
                                                 .maker = part(v.vCompany),
                                                 .variant = part(v.vVariant),
                                                 .fuelType = part(v.fuelType),
                                                 .gearType = part(v.gearType)});
         }});
    name->setObjectName(QStringLiteral("vehicleNameField"));
    // Only the four changing properties are replaced; the callbacks and the editing controller
    // given at construction stay. Suggestions and the loading flag come from the shared lists, the
    // error and valid flags from the form's controller, so a change in either updates the field.
    bx::obx(name, [this, name, c, lists] {
        if (!c || !lists)
            return;
        name->updateProps([&](auto& p) {
            p.suggestions = toVector(lists->vehicleNameList());
            p.isLoading = lists->isVehicleNameLoading();
            p.isError = shown(c->vehicleNameError);
            p.isValid = shown(c->isVehicleNameValid);
        });
    });
    column->addWidget(name);

    // The brand field follows the same pattern as the name field, but its suggestions come from
    // the form's controller and not straight from the shared lists. It has no item builder, so
    // itemText is the one description of a row given here.
    auto* brand = new ModernSuggestionField<FetchVehicleCompanyCompany>(
        {.controller = m_c->vehicleBrandController,
         .label = QStringLiteral("Vehicle Brand"),
         .hint = QStringLiteral("Search Vehicle Brand"),
         .itemText = [](const FetchVehicleCompanyCompany& v) { return v.name.value_or(QString()); },
         .onSearch = [c](const QString& text) {
             if (c)
                 c->onVehicleBrandChanged(text);
         },
         .onSelected = [c](const FetchVehicleCompanyCompany& v) {
             if (c)
                 c->onVehicleBrandSuggestionTap(v);
         },
         .debounce = GenericProductServiceController::kLookupDelayMs,
         .inputAction = TextInputAction::Next});
    brand->setObjectName(QStringLiteral("vehicleBrandField"));
    bx::obx(brand, [this, brand, c, lists] {
        if (!c || !lists)
            return;
        // The loading flag still belongs to the shared lists although the suggestions are the
        // controller's, which is why both pointers have to be alive before anything is updated.
        brand->updateProps([&](auto& p) {
            p.suggestions = toVector(c->vehicleBrandSuggestions());
            p.isLoading = lists->isVehicleCompanyLoading();
            p.isError = shown(c->vehicleBrandError);
            p.isValid = shown(c->isVehicleBrandValid);
        });
    });
    column->addWidget(brand);

    // The variant is wired like the brand: suggestions from the controller, loading flag from the
    // shared lists. Keep the two alike when changing one of them.
    auto* variant = new ModernSuggestionField<VehicleVariantVVariant>(
        {.controller = m_c->vehicleVariantController,
         .label = QStringLiteral("Vehicle Variant Name"),
         .hint = QStringLiteral("Search Vehicle Variant"),
         .itemText = [](const VehicleVariantVVariant& v) { return v.name.value_or(QString()); },
         .onSearch = [c](const QString& text) {
             if (c)
                 c->onVehicleVariantChanged(text);
         },
         .onSelected = [c](const VehicleVariantVVariant& v) {
             if (c)
                 c->onVehicleVariantSuggestionTap(v);
         },
         .debounce = GenericProductServiceController::kLookupDelayMs,
         .inputAction = TextInputAction::Next});
    variant->setObjectName(QStringLiteral("vehicleVariantField"));
    bx::obx(variant, [this, variant, c, lists] {
        if (!c || !lists)
            return;
        variant->updateProps([&](auto& p) {
            p.suggestions = toVector(c->vehicleVariantSuggestions());
            p.isLoading = lists->isVehicleVariantLoading();
            p.isError = shown(c->vehicleVariantError);
            p.isValid = shown(c->isVehicleVariantValid);
        });
    });
    column->addWidget(variant);

    // Category and type share one row. Their handlers are copied out of the props while the block
    // is built, so replacing a handler in the props later does not reach drop-downs that already
    // exist.
    column->addWidget(FormUIHelper::buildRedesignRow(
        {masterDropdown<VehicleCategoryVehicleCategory>(QStringLiteral("Category"), QStringLiteral("Select Category"), lists,
                                                        &CustomListController::vehicleCategoryList, &CustomListController::selectedVehicleCategory,
                                                        h.onVehicleCategorySelected, "vehicleCategoryField"),
         masterDropdown<VehicleTypeVehicleType>(QStringLiteral("Type"), QStringLiteral("Select Type"), lists, &CustomListController::vehicleTypeList,
                                                &CustomListController::selectedVehicleType, h.onVehicleTypeSelected, "vehicleTypeField")}));

    // Chips of fuel and gear types, coloured by their names.
    const auto chips = [lists](auto listMember, auto selectedMember, auto onChoose, const QString& title, const QHash<QString, QColor>& colors,
                               const char* objectName) {
        // The first function gives the key and reads the list reactively; the second builds the
        // chips for it. The builder keeps objectName as a plain pointer and uses it again on later
        // builds, so callers must pass a string literal or something that lives as long.
        return product_form::rebuilding(
            [lists, listMember] { return lists ? namesKey(((*lists).*listMember)()) : QString(); },
            [lists, listMember, selectedMember, onChoose, title, colors, objectName]() -> QWidget* {
                if (!lists)
                    return nullptr;
                // This copy is captured by the callbacks below. The chips report positions, and
                // position 2 must mean the record that was third when the chips were made, even if
                // the master has been replaced in the meantime.
                const auto rows = ((*lists).*listMember).peek();
                QWidget* field = FormUIHelper::buildRedesignSelectionField<int>(
                    [rows](const int& i) { return nameOr(rows[i].name); }, positions(rows.size()), title,
                    [rows, onChoose](std::optional<int> i) {
                        if (!onChoose)
                            return;
                        using Row = typename std::decay_t<decltype(rows)>::value_type;
                        // An empty position means the chip was deselected and is passed on as no
                        // record. With a position the whole record is handed over, not just its
                        // name.
                        onChoose(i ? std::optional<Row>(rows[*i]) : std::nullopt);
                    },
                    [lists, rows, selectedMember]() -> std::optional<int> {
                        // The selection is turned back into a position in the captured rows. It is
                        // left out of the key, so choosing another chip does not change the key.
                        return lists ? positionOf(rows, ((*lists).*selectedMember)()) : std::nullopt;
                    },
                    QString(), {}, colors);
                field->setObjectName(QString::fromLatin1(objectName));
                return field;
            },
            (QString::fromLatin1(objectName) + QStringLiteral("Holder")).toLatin1().constData());
    };
    // Fuel and gear keep their selection in the shared lists and report through handlers from the
    // props, unlike the colours below, whose selection lives in the form's controller.
    column->addWidget(chips(&CustomListController::fuelTypeList, &CustomListController::selectedFuelType, h.onFuelTypeSelected,
                            QStringLiteral("Fuel Type"), VehicleFieldHelper::getFuelColorMap(), "fuelTypeChips"));
    column->addWidget(chips(&CustomListController::gearTypeList, &CustomListController::selectedGearType, h.onGearTypeSelected,
                            QStringLiteral("Gear Type"), VehicleFieldHelper::getGearColorMap(), "gearTypeChips"));

    // Swatches of the two colour lists; a tap always chooses (the selected one stays chosen).
    const auto palette = [lists, c](auto listMember, auto selectedMember, auto choose, std::function<QColor(const QString&)> paint,
                                    const QString& title, const char* objectName) {
        // Differs from the chips in where the selection is read: the list comes from the shared
        // lists, the selected colour from the form's controller. Both pointers are therefore
        // needed before a palette can be built.
        return product_form::rebuilding(
            [lists, listMember] { return lists ? namesKey(((*lists).*listMember)()) : QString(); },
            [lists, c, listMember, selectedMember, choose, paint, title, objectName]() -> QWidget* {
                if (!lists || !c)
                    return nullptr;
                const auto rows = ((*lists).*listMember).peek();
                // The paint function gets an empty text for a colour without a name, while the
                // label of the same swatch reads "N/A". It must therefore cope with an empty name
                // and with names it does not know.
                QWidget* field = FormUIHelper::buildRedesignColorPalette<int>(
                    positions(rows.size()), [rows, paint](const int& i) { return paint(rows[i].name.value_or(QString())); },
                    [rows](const int& i) { return nameOr(rows[i].name); }, title,
                    [rows, c, choose](const int& i) {
                        if (c)
                            choose(c.data(), rows[i]);
                    },
                    [c, rows, selectedMember]() -> std::optional<int> { return c ? positionOf(rows, ((*c).*selectedMember)()) : std::nullopt; });
                field->setObjectName(QString::fromLatin1(objectName));
                return field;
            },
            (QString::fromLatin1(objectName) + QStringLiteral("Holder")).toLatin1().constData());
    };
    // The small function only names the controller method to call, which lets one palette builder
    // serve two record types. The controller is checked just before the call, so the function may
    // use its pointer directly.
    column->addWidget(palette(&CustomListController::vehicleColorList, &GenericProductServiceController::selectedVehicleColor,
                              [](GenericProductServiceController* ctl, const VehicleColorVehicleColor& color) { ctl->onVehicleColorSelected(color); },
                              &VehicleFieldHelper::getVehicleColor, QStringLiteral("Vehicle Color"), "vehicleColorPalette"));
    column->addWidget(palette(&CustomListController::numberPlateColorList, &GenericProductServiceController::selectedNumberPlateColor,
                              [](GenericProductServiceController* ctl, const NumberPlateColorListNumberPlateColor& color) {
                                  ctl->onNumberPlateColorSelected(color);
                              },
                              &VehicleFieldHelper::getPlateColor, QStringLiteral("Number Plate Color"), "numberPlateColorPalette"));
    return box;
}

// ---- description and specifications ----

QWidget* GenericProductServiceForm::_buildDescriptionSection()
{
    const QPointer<GenericProductServiceController> c = m_c;
    const QPointer<GenericProductServiceForm> self(this);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The Enter key adds a line here rather than moving to the next field, to go with the
    // multiline keyboard and the four visible lines. The text lives in the controller's
    // descriptionController.
    auto* description = new BorderTextField({.controller = m_c->descriptionController,
                                             .label = QStringLiteral("Description"),
                                             .hint = QStringLiteral("Enter Product Description"),
                                             .formatters = {AddressTextInputFormatter{}},
                                             .keyboardType = TextInputType::Multiline,
                                             .maxLines = 4,
                                             .inputAction = TextInputAction::Newline});
    description->setObjectName(QStringLiteral("descriptionField"));
    column->addWidget(description);
    column->addWidget(_buildSpecificationRows());
    QWidget* add = FormUIHelper::buildRedesignAddButton([self, c] {
        if (!self || !c)
            return;
        // Focus is given up before the row is added. One more row changes the key of the rows
        // block, and its builder makes new input fields for all rows instead of keeping the one
        // being typed in.
        OverlayFocusHelper::dismissKeyboardAndUnfocus(self);
        c->addSpecificationRow();
    }, QStringLiteral("Add Row"));
    add->setObjectName(QStringLiteral("addSpecificationRow"));
    column->addWidget(add);
    return box;
}

// Shows the controller's specification rows and builds them anew when rows come or go. The texts
// survive such a rebuild because they are held by the editing controllers in each
// SpecificationRow, not by the fields.
QWidget* GenericProductServiceForm::_buildSpecificationRows()
{
    const QPointer<GenericProductServiceController> c = m_c;
    return product_form::rebuilding(
        [c] {
            if (!c)
                return QString();
            QStringList ids;
            // The key is made of the addresses of the rows' key controllers. Typing leaves the
            // addresses alone, so the field in use is not torn down at each letter, while adding,
            // removing or reordering rows changes the key. The value controllers are not part of
            // it, so both controllers of a row have to be replaced together.
            for (const SpecificationRow& row : c->specificationControllers())
                ids << QString::number(quintptr(row.key), 16);
            return ids.join(QLatin1Char(','));
        },
        [c]() -> QWidget* {
            if (!c)
                return nullptr;
            // Read without tracking, since the key function above already follows the list. The
            // builder needs just the rows as they are at this moment.
            const QList<SpecificationRow> rows = c->specificationControllers.peek();
            auto* box = new QWidget;
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(8);
            for (int i = 0; i < rows.size(); ++i) {
                auto* line = new QWidget;
                line->setObjectName(QStringLiteral("specificationRow_%1").arg(i));
                auto* row = new QHBoxLayout(line);
                row->setContentsMargins(0, 0, 0, 0);
                row->setSpacing(6);
                // Rows count from 0 in the controller and in the object names but from 1 on
                // screen: the row named specificationRow_0 carries the badge 1.
                auto* badge = new QLabel(QString::number(i + 1));
                badge->setObjectName(QStringLiteral("specificationNumber"));
                badge->setAlignment(Qt::AlignCenter);
                badge->setFixedSize(24, 24);
                textStyleW600(AppColors::color(AppColors::primaryColor), 11).applyTo(badge);
                // A radius of 12 on a label of 24 by 24 makes a full circle, so size and radius
                // have to change together.
                badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 12px; }").arg(AppColors::color(AppColors::blue50).name()));
                row->addWidget(badge, 0, Qt::AlignVCenter);
                // Makes one input for either half of a row. The formatters are listed in order:
                // capitals first, then the limit of kNameMaxLength. The same text serves as label
                // and hint.
                const auto field = [](TextEditingController* input, const QString& text, const QString& objectName) {
                    auto* f = new BorderTextField({.controller = input,
                                                   .label = text,
                                                   .hint = text,
                                                   .formatters = {CapitalizingTextInputFormatter{}, LengthLimitingTextInputFormatter{kNameMaxLength}},
                                                   .inputAction = TextInputAction::Next});
                    f->setObjectName(objectName);
                    return f;
                };
                row->addWidget(FormUIHelper::buildRedesignRow({field(rows[i].key, QStringLiteral("Enter Attribute Name"), QStringLiteral("specificationKey_%1").arg(i)),
                                                               field(rows[i].value, QStringLiteral("Enter Attribute Value"),
                                                                     QStringLiteral("specificationValue_%1").arg(i))}),
                               1);
                // With a single row there is no remove button, so the user cannot remove the last
                // one. With two rows both have a button, and after one is removed the rebuilt
                // block shows the other without it.
                if (rows.size() >= 2) {
                    // The button keeps the row's position by value. That stays right because
                    // removing a row changes the key, and the rows are then built again with new
                    // positions.
                    row->addWidget(product_form::removeButton([c, i] {
                        if (c)
                            c->removeSpecificationRow(i);
                    }, QStringLiteral("specificationRemove_%1").arg(i)),
                                   0, Qt::AlignVCenter);
                }
                column->addWidget(line);
            }
            return box;
        },
        "specificationRows");
}

// ---- images ----

QWidget* GenericProductServiceForm::_buildImageSection()
{
    const QPointer<GenericProductServiceController> c = m_c;
    const QPointer<GenericProductServiceForm> self(this);
    // The section is kept in imageSectionKey, outside this form, so that its pictures can outlast
    // one build of the form; a new one is made when the key holds none. The key object and the
    // controller must both be set before this runs, as they are used without a check.
    GenericBusinessImageSection* section = m_props.imageSectionKey->section;
    if (!section) {
        section = new GenericBusinessImageSection({.title = QString(),
                                                   .photoLabels = QStringList(),
                                                   .onImagesChanged = [self] {
                                                       if (self)
                                                           self->_onImagesChanged();
                                                   },
                                                   .initialVal = {c.data(), c->showValidation.rx()},
                                                   .loadingApi = {c.data(), c->isPopulating},
                                                   .compressToSide = 1600});
        section->setObjectName(QStringLiteral("productImages"));
        // Stored so that a later build finds this section again and _onImagesChanged can ask it
        // for its pictures.
        m_props.imageSectionKey->section = section;
    }
    // A section taken over from an earlier build may be hidden, as Qt hides a widget when its
    // parent changes, so it is shown explicitly.
    section->show();
    // The controller's list, converted, whenever it changes.
    bx::obx(section, [section, c] {
        if (!c)
            return;
        QList<BusinessImage> images;
        // This call is the read that ties the observer to the controller's list. Entries without
        // an image are left out, so a list of three with one empty entry gives the section two
        // pictures.
        for (const std::optional<ProductServiceImage>& image : c->productServiceImages()) {
            if (image)
                images << toSectionImage(*image);
        }
        // From here on reads are not recorded. Whatever reactive values setInitialImages looks at
        // would otherwise become triggers of this observer, and the pictures would be set again
        // when the controller's list had not changed.
        bx::detail::RxTrackingScope untracked(nullptr);
        section->setInitialImages(images);
    });
    return section;
}

// The way back: after the user changes the pictures, the section's list replaces the controller's
// as a whole. Nothing is merged, so a picture missing from the section is gone from the controller
// too.
void GenericProductServiceForm::_onImagesChanged()
{
    GenericBusinessImageSection* section = m_props.imageSectionKey ? m_props.imageSectionKey->section.data() : nullptr;
    if (!section || !m_c)
        return;
    QList<std::optional<ProductServiceImage>> images;
    for (const BusinessImage& image : section->getOtherImagesList())
        images << fromSectionImage(image);
    // The observer in _buildImageSection follows this list and hands it back to the section. The
    // two conversions must therefore agree, or a picture would lose data on each trip between
    // section and controller.
    m_c->productServiceImages.set(images);
}
