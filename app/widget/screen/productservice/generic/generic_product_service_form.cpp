/*
 * Builds and runs the form that adds or edits a catalogue item, either goods or a service, over a
 * controller that holds the item's values. The constructor builds the widget tree once; from then
 * on obx callbacks copy controller state such as suggestions, loading flags and error marks into
 * the fields, while input travels back through controller methods or the handlers in the props.
 * The save button and the Enter key both end in pressSave, which validates before it calls the
 * save handler. The GST switch writes to the account settings as well as to the item, and takes
 * both back if the update fails. Deferred callbacks reach the form and controllers through
 * QPointer, since these may be gone by then. The functions at the top are rules on plain values
 * and touch no form state.
 */
#include "app/widget/screen/productservice/generic/generic_product_service_form.h"

#include "app/core/country/currency_helper.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/all_caps_no_space_input_formatter.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/text_input_formatter.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/images/business_image.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/generic/product_form_parts.h"
#include "app/widget/validation/expandable_section_meta.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// These texts are written into the controller's selling and purchase tax types as they stand, so
// they are data as well as wording; changing one changes what the item carries.
const QString kWithGst = QStringLiteral("With GST");
const QString kWithoutGst = QStringLiteral("Without GST");

// The controllers hold lists as QList while the field props are filled from std::vector, so each
// refresh copies the items across.
template<typename T>
std::vector<T> toVector(const QList<T>& list)
{
    return std::vector<T>(list.begin(), list.end());
}

// Asks for the symbol on each call instead of keeping it, so a caller that runs again picks up a
// changed currency.
QString currencySymbol() { return CurrencyHelper::controller()->activeSymbol(); }

} // namespace

// ---- rules ----

QStringList GenericProductServiceForm::breadcrumbsFor(const QString& title)
{
    // A case-sensitive substring match decides the trail. "Edit Product" gives "Product Manage >
    // Edit Product", while a title with none of these phrases, such as "Add Service", gives
    // "Marketplace > Product Manage > Add Service".
    for (const char* own : {"Product Manage", "Add Product", "Edit Product"}) {
        if (title.contains(QLatin1String(own)))
            return {QStringLiteral("Product Manage"), title};
    }
    return {QStringLiteral("Marketplace"), QStringLiteral("Product Manage"), title};
}

// The lookup list replaces the handed-in one as soon as it has entries; the two are not merged. A
// current unit missing from the result goes in front so that it can still be shown as chosen:
// lookup {"Box", "Kg"} with current "Pcs" gives {"Pcs", "Box", "Kg"}. The comparison is
// case-sensitive, so "kg" would get its own chip beside "Kg".
QStringList GenericProductServiceForm::unitChips(const QStringList& lookupNames, const QStringList& handedIn, const QString& current)
{
    QStringList options = lookupNames.isEmpty() ? handedIn : lookupNames;
    if (!current.isEmpty() && !options.contains(current))
        options.prepend(current);
    return options;
}

// Loading wins over the options: while a fetch runs the hint says so even if handed-in units can
// already be picked.
QString GenericProductServiceForm::unitHint(bool fetching, bool hasOptions)
{
    if (fetching)
        return QStringLiteral("Loading units...");
    return hasOptions ? QStringLiteral("Select Unit of Measurement") : QStringLiteral("No unit found");
}

// Only the sign of step counts: a negative one takes 1 off, anything else adds 1. "2.5" stepped
// down gives "1.5", "0.5" gives "0.0", and empty text stepped up gives "1.0". No value means there
// is nothing to change, as when stepping down from 0 or from text that is not a number.
std::optional<QString> GenericProductServiceForm::steppedQuantity(const QString& text, int step)
{
    bool ok = false;
    double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    // Never below 0: a step down from under 1 stops at 0.
    if (step < 0 && value <= 0)
        return std::nullopt;
    value = step < 0 ? std::max(0.0, value - 1) : value + 1;
    // Fifteen significant digits hide binary rounding noise and drop trailing zeros, so 3 comes
    // out as "3" and gets ".0" below. Very large values come out in exponent form, such as
    // "1e+15", where an added ".0" would spoil the number; hence the test for "e".
    QString out = QString::number(value, 'g', 15);
    if (!out.contains(QLatin1Char('.')) && !out.contains(QLatin1Char('e')))
        out += QStringLiteral(".0");
    return out;
}

// The order matters beyond display: shownItemCondition takes the first entry that matches, so
// moving an entry can change which condition a loosely worded stored value maps to. The list is
// built on first use and shared by reference afterwards.
const QStringList& GenericProductServiceForm::itemConditions()
{
    static const QStringList conditions{QStringLiteral("New"),
                                        QStringLiteral("Like New"),
                                        QStringLiteral("Open Box"),
                                        QStringLiteral("Refurbished"),
                                        QStringLiteral("Second Hand"),
                                        QStringLiteral("Used (Good Condition)"),
                                        QStringLiteral("Used (Fair Condition)"),
                                        QStringLiteral("Remanufactured / Rebuilt"),
                                        QStringLiteral("For Parts / Repair")};
    return conditions;
}

// Maps a stored condition to one of the listed ones in two passes, exact and then partial, both
// ignoring case. A value that matches nothing, such as "Damaged", is returned unchanged so it is
// not lost from view; an empty one gives no value.
std::optional<QString> GenericProductServiceForm::shownItemCondition(const QString& stored)
{
    if (stored.isEmpty())
        return std::nullopt;
    const QString key = stored.toLower();
    // The exact pass has to finish before the partial one starts. "like new" contains "new", so a
    // single loose pass would stop at "New" and never reach "Like New".
    for (const QString& condition : itemConditions()) {
        if (condition.toLower() == key)
            return condition;
    }
    // Containment is tried both ways, so shorter and longer wordings both find a match: "used" is
    // part of "Used (Good Condition)" and takes that first hit, while "brand new" contains "New".
    for (const QString& condition : itemConditions()) {
        const QString lower = condition.toLower();
        if (lower.contains(key) || key.contains(lower))
            return condition;
    }
    return stored;
}

// The label is whatever follows the last slash, so "shop/items/photo.jpg" gives "photo.jpg" and a
// text without a slash is kept whole. A missing or blank URL gets the fixed label.
QString GenericProductServiceForm::imageLabel(const std::optional<QString>& imageUrl)
{
    const QString url = imageUrl.value_or(QString()).trimmed();
    if (url.isEmpty())
        return QStringLiteral("Other Business");
    return url.section(QLatin1Char('/'), -1);
}

// Converts to the shape the image section works with. A missing URL becomes an empty string here,
// and fromSectionImage turns an empty string back into no value, so an image without a URL
// survives the round trip.
BusinessImage GenericProductServiceForm::toSectionImage(const ProductServiceImage& image)
{
    return BusinessImage{.file = image.file,
                         .imageUrl = image.imageUrl.value_or(QString()),
                         .label = imageLabel(image.imageUrl),
                         .slotValue = image.slotValue,
                         .slotExtra = image.slotExtra};
}

// The label is not carried back because toSectionImage derives it from the URL each time. The slot
// fields pass through untouched in both directions, so what they hold is kept when the image goes
// to the section and returns.
ProductServiceImage GenericProductServiceForm::fromSectionImage(const BusinessImage& image)
{
    return ProductServiceImage{.file = image.file,
                               .slotValue = image.slotValue,
                               .slotExtra = image.slotExtra,
                               .imageUrl = image.imageUrl.isEmpty() ? std::nullopt : std::optional<QString>(image.imageUrl)};
}

// Used for both the text of a picked code and its row in the suggestion list, so the two read
// alike. Code "8708" with type "HSN" gives "8708 [HSN]"; a missing or empty type leaves the bare
// code.
QString GenericProductServiceForm::hsnText(const std::optional<QString>& code, const std::optional<QString>& type)
{
    QString text = code.value_or(QString());
    if (type && !type->isEmpty())
        text += QStringLiteral(" [") + *type + QStringLiteral("]");
    return text;
}

// Falls back to 12 when the text is not a whole number: "24" gives 24, while empty text and "1.5"
// give 12. A typed "0" parses, so it stays 0 and does not fall back.
int GenericProductServiceForm::warrantyStart(const QString& text)
{
    bool ok = false;
    const int months = text.trimmed().toInt(&ok);
    return ok ? months : 12;
}

// ---- the form ----

GenericProductServiceForm::GenericProductServiceForm(Props props, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), m_c(m_props.controller)
{
    // The initialiser list moves props into m_props and then reads the controller from m_props.
    // That needs m_props to be declared ahead of m_c, and props itself must not be read from here
    // on.
    setObjectName(QStringLiteral("genericProductServiceForm"));
    // A caller that wants to reach the image section passes its own key; otherwise the form makes
    // one, so the pointer is set in either case.
    if (!m_props.imageSectionKey)
        m_props.imageSectionKey = std::make_shared<ProductImageSectionKey>();
    _accountSettingController = bx::screenController<AccountSettingController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The section builders use m_c without checking it, so with no controller the form stays an
    // empty widget: no frame, no key filter and no deferred validation.
    if (!m_c)
        return;
    // Must be set before _buildFrame, because the unit and GST builders copy this pointer into
    // their callbacks while the frame is being built.
    m_lists = m_c->customListController;
    layout->addWidget(_buildFrame());
    installEventFilter(new product_form::FocusDropper(this));
    // Filtering on the application lets eventFilter see a key press before the focused child does,
    // whichever child that is. The price is that it also sees events for widgets outside this
    // form, so the handlers there must check where an event belongs.
    qApp->installEventFilter(this);

    const QPointer<GenericProductServiceForm> self(this);
    bx::afterFrame(this, [self] {
        if (!self || !self->m_c)
            return;
        // Only a new item takes its tax types from the account settings; on an edit they would
        // overwrite the values the item already has. The sync comes before the initial validation,
        // so validation runs on the final values.
        if (!self->m_props.isEdit)
            self->_syncGstWithSettings();
        self->m_c->triggerInitialValidation();
    });
}

// Takes back the application-wide filter. If the constructor stopped early and never installed it,
// Qt ignores the call.
GenericProductServiceForm::~GenericProductServiceForm() { qApp->removeEventFilter(this); }

void GenericProductServiceForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the page is hidden and shown, so the flag limits the focus
    // grab to the first one and later returns leave the keyboard where it was.
    if (m_focusedOnce)
        return;
    m_focusedOnce = true;
    // The first field in sight takes the keyboard once the page is up (the SKU block starts closed).
    const QPointer<GenericProductServiceForm> self(this);
    bx::afterFrame(this, [self] {
        // The field is looked up by object name when the frame has passed, so "nameField" must
        // match the name set in _buildNameBlock. If something inside the form already has the
        // focus, it keeps it; if nothing has it, isAncestorOf(nullptr) is false and the name field
        // takes it.
        auto* name = self ? self->findChild<ModernSuggestionFieldBase*>(QStringLiteral("nameField")) : nullptr;
        if (name && name->input() && !self->isAncestorOf(QApplication::focusWidget()))
            name->input()->setFocus(Qt::OtherFocusReason);
    });
}

// Gate for the error and valid marks on the fields. While the controller is still filling in the
// item the marks stay off, whatever the flags say, so a half-loaded form does not flash errors.
bool GenericProductServiceForm::shown(const bx::Rx<bool>& flag) const { return m_c && !m_c->isPopulating() && flag(); }

// Both account flags have to be on for "With GST"; if either is off, or there is no settings
// controller, both prices get "Without GST".
void GenericProductServiceForm::_syncGstWithSettings()
{
    const bool on = _accountSettingController && _accountSettingController->isGstEnabled() && _accountSettingController->isSubGstEnabled();
    m_c->sellingPriceTaxType.set(on ? kWithGst : kWithoutGst);
    m_c->purchasePriceTaxType.set(on ? kWithGst : kWithoutGst);
}

// Puts the scrolling body and the save button into one panel, then wraps it for its setting. An
// embedded form gets the panel alone on a transparent ground, without app bar, breadcrumbs or GST
// switch; a full page gets them all, with the same close action behind the app bar and the page
// header.
QWidget* GenericProductServiceForm::_buildFrame()
{
    QWidget* body = _buildScrollingBody();
    const QPointer<GenericProductServiceForm> self(this);
    const auto close = [self] {
        if (self)
            self->_close();
    };
    // The button stays under the form, inside its width; the body scrolls above it.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("productFormPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    body->setParent(panel);
    column->addWidget(body, 1);
    column->addWidget(_buildUnifiedButton());
    if (m_props.isEmbedded)
        return new WebFormLayout({.child = panel, .maxWidth = kMaxWidth, .isEmbedded = true, .backgroundColor = QColor(Qt::transparent)}, this);
    // The GST switch is built twice, here and in the page header below, under different object
    // names. Both copies read the same account settings, so they show the same state.
    auto* appBar = customAppBar(this, m_props.title, {.actions = {_buildGstAction("gstActionBar")}, .onBackPressed = close});
    appBar->setObjectName(QStringLiteral("productFormAppBar"));
    return new WebFormLayout({.child = panel,
                              .maxWidth = kMaxWidth,
                              .appBar = appBar,
                              .title = m_props.title,
                              .breadcrumbs = breadcrumbsFor(m_props.title),
                              .onBack = close,
                              .headerTrailing = _buildGstAction("gstActionHeader")},
                             this);
}

QWidget* GenericProductServiceForm::_buildScrollingBody()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("productFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("productFormBody"));
    // The page's own surface: white, or the panel's behind an embedded form.
    const QColor surface = m_props.isEmbedded ? QColor(Qt::transparent) : AppColors::color(AppColors::white);
    // The viewport is coloured along with the body because it shows wherever the body does not
    // reach.
    for (QWidget* w : {static_cast<QWidget*>(m_body), scroll->viewport()}) {
        QPalette palette = w->palette();
        // The colour matters even with filling switched off: QScrollArea::setWidget turns
        // autoFillBackground on again for the body, and then only a transparent window colour lets
        // the host show through an embedded form.
        palette.setColor(QPalette::Window, surface);
        w->setPalette(palette);
        w->setAutoFillBackground(!m_props.isEmbedded);
    }
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(12);
    if (m_props.isEdit)
        _buildEditFlowChildren(column);
    else
        _buildAddFlowChildren(column);
    // Takes up spare height on a tall page, so the sections stay packed at the top instead of
    // spreading out.
    column->addStretch(1);
    // The body was created without a parent and the scroll area takes ownership here. Qt asks for
    // the layout to be in place before this call, so the sections are added first.
    scroll->setWidget(m_body);
    return scroll;
}

// The two flows show the same sections; they differ in the button, the GST sync at start and
// what the screen loads.
void GenericProductServiceForm::_buildAddFlowChildren(QVBoxLayout* column) { _buildSections(column); }
void GenericProductServiceForm::_buildEditFlowChildren(QVBoxLayout* column) { _buildSections(column); }

QWidget* GenericProductServiceForm::_header(const QString& title, const char* objectName)
{
    QWidget* header = FormUIHelper::buildRedesignSectionHeader(title);
    header->setObjectName(QString::fromLatin1(objectName));
    return header;
}

// The open flag comes by reference and is handed on together with the form, so callers must pass a
// flag that lives as long as the form, not a local one.
QWidget* GenericProductServiceForm::_section(const QString& title, bx::Rx<bool>& open, const QList<QWidget*>& children, const char* objectName)
{
    QWidget* section = FormUIHelper::buildRedesignExpandableSection(children, {this, open}, title);
    section->setObjectName(QString::fromLatin1(objectName));
    return section;
}

// Sections appear on the page in the order of the calls below, so moving a call moves the section.
// Goods get SKU, stock, marketplace, details and vehicle sections that a service does not have.
void GenericProductServiceForm::_buildSections(QVBoxLayout* column)
{
    const bool service = m_props.isService;
    // Stacks a header and its card in one box and adds the box to the page at once. Returning the
    // box lets the caller hide header and card together, as the GST and vehicle sections do.
    const auto block = [column](QList<QWidget*> parts, const char* objectName) {
        auto* box = new QWidget;
        box->setObjectName(QString::fromLatin1(objectName));
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(8);
        for (QWidget* part : parts)
            inner->addWidget(part);
        column->addWidget(box);
        return box;
    };
    if (!service)
        column->addWidget(_section(QStringLiteral("SKU & Barcode"), isSkuOpen, {_buildSkuBlock()}, "skuSection"));
    block({_header(service ? QStringLiteral("Service Name") : QStringLiteral("Part Name"), "nameHeader"),
           FormUIHelper::buildRedesignCard({_buildNameBlock()})},
          "nameSection");
    block({_header(QStringLiteral("Pricing"), "pricingHeader"), FormUIHelper::buildRedesignCard({_buildPricingCard()})}, "pricingSection");

    QWidget* gst = block({_header(QStringLiteral("GST DETAILS"), "gstHeader"), FormUIHelper::buildRedesignCard({_buildGstBlock()})}, "gstSection");
    const QPointer<AccountSettingController> settings = _accountSettingController;
    // Hiding the section does not clear it: the rate and code stay in the controller and show
    // again when both flags return to 1.
    bx::obx(gst, [gst, settings] { gst->setVisible(settings && settings->isGst() == 1 && settings->isSubGst() == 1); });

    if (!service) {
        column->addWidget(_section(QStringLiteral("Stock & Inventory"), isStockOpen, {_buildStockSection()}, "stockSection"));
        column->addWidget(_section(QStringLiteral("Sell On Marketplace"), isMarketplaceOpen, {_buildMarketplaceSection()}, "marketplaceSection"));
        column->addWidget(_section(QStringLiteral("Product Details"), isDetailsOpen, {_buildDetailsSection()}, "detailsSection"));
        QWidget* vehicle = block({_header(QStringLiteral("Vehicle details"), "vehicleHeader"), FormUIHelper::buildRedesignCard({_buildVehicleBlock()})},
                                 "vehicleSection");
        const auto showVehicle = m_props.handlers.shouldShowVehicleFields;
        const QPointer<GenericProductServiceController> c = m_c;
        // The core business may arrive after the form is built.
        bx::obx(vehicle, [vehicle, showVehicle, c] {
            // The value is thrown away on purpose. The read ties this callback to coreBusiness, so
            // it runs again when the business arrives; shouldShowVehicleFields is a plain function
            // and gives no such signal by itself.
            if (c)
                (void)c->coreBusiness();
            // With no handler given, the vehicle section stays hidden.
            vehicle->setVisible(showVehicle && showVehicle());
        });
    }
    column->addWidget(_section(QStringLiteral("Description & specifications"), isDescriptionOpen, {_buildDescriptionSection()}, "descriptionSection"));
    // The same image content goes into a collapsible section for a service and into a plain,
    // permanently open card for goods, so isImageOpen matters only for services.
    if (service)
        column->addWidget(_section(QStringLiteral("Image"), isImageOpen, {_buildImageSection()}, "imageSection"));
    else
        block({_header(QStringLiteral("Image"), "imageHeader"), FormUIHelper::buildRedesignCard({_buildImageSection()})}, "imageSection");
}

// ---- name and SKU ----

QWidget* GenericProductServiceForm::_buildNameBlock()
{
    const bool service = m_props.isService;
    const QPointer<GenericProductServiceController> c = m_c;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Typing goes to the controller, which looks up suggestions, and picking one starts a detached
    // coroutine there. The callbacks hold the controller through a QPointer and do nothing once it
    // is gone, as a debounced search can fire late.
    auto* name = new ModernSuggestionField<DashboardShopProductListItems>(
        {.controller = m_c->nameController,
         .label = service ? QStringLiteral("Service Name") : QStringLiteral("Part Name"),
         .hint = service ? QStringLiteral("Search Service Name") : QStringLiteral("Search Product Name"),
         .itemText = [](const DashboardShopProductListItems& item) { return item.name.value_or(QString()); },
         .onSearch = [c](const QString& text) {
             if (c)
                 c->onNameChanged(text);
         },
         .onSelected = [c](const DashboardShopProductListItems& item) {
             if (c)
                 bx::startDetached(c->onNameSuggestionTap(item), QStringLiteral("name suggestion"));
         },
         .formatters = {CapitalizingTextInputFormatter{}, LengthLimitingTextInputFormatter{kNameMaxLength}},
         .debounce = GenericProductServiceController::kLookupDelayMs,
         .inputAction = TextInputAction::Next});
    name->setObjectName(QStringLiteral("nameField"));
    // The field does not read the controller itself; this callback pushes the new state into its
    // props. What is read in here decides when it runs again, so a mark moved out of the callback
    // would stop following the controller.
    bx::obx(name, [this, name, c] {
        if (!c)
            return;
        name->updateProps([&](auto& p) {
            p.suggestions = toVector(c->nameSuggestions());
            p.isLoading = c->isLoadingNameSuggestions();
            p.isError = shown(c->nameError);
            p.isValid = shown(c->isNameValid);
        });
    });
    column->addWidget(name);
    // Alternative names are offered for goods only; a service form ends with the single name
    // field.
    if (!service) {
        column->addWidget(_buildRowFields(m_c->similarProductServiceNameControllers, QStringLiteral("Similar Product Name"),
                                          QStringLiteral("Search Similar Product Name"), false,
                                          [c](int i) {
                                              if (c)
                                                  c->removeSimilarProductServiceNameRow(i);
                                          },
                                          "similarName"));
        QWidget* add = FormUIHelper::buildRedesignAddButton([c] {
            if (c)
                c->addSimilarProductServiceNameRow();
        }, QStringLiteral("Add another part name"));
        add->setObjectName(QStringLiteral("addSimilarName"));
        column->addWidget(add);
    }
    return box;
}

// Builds one text field with a remove button for each controller in rows; the name and SKU blocks
// share it. skuFormatter picks capitals without spaces for codes, against normal capitalising for
// names. The prefix gives the object names: "similarName" yields "similarName_0",
// "similarNameRemove_0" and "similarNameRows".
QWidget* GenericProductServiceForm::_buildRowFields(bx::Rx<QList<TextEditingController*>>& rows, const QString& label, const QString& hint,
                                                    bool skuFormatter, std::function<void(int)> remove, const char* objectPrefix)
{
    const QPointer<GenericProductServiceController> c = m_c;
    // The list belongs to the product controller, so this raw pointer is good only as long as the
    // controller lives. That is why both functions below test c before they touch it.
    bx::Rx<QList<TextEditingController*>>* list = &rows;
    const QString prefix = QString::fromLatin1(objectPrefix);
    return product_form::rebuilding(
        [c, list] {
            if (!c)
                return QString();
            QStringList ids;
            // The key is made of the addresses of the row controllers, not their text. Adding or
            // removing a row changes it, while typing in a row leaves it alone, so the fields are
            // not rebuilt under the cursor.
            for (TextEditingController* input : (*list)())
                ids << QString::number(quintptr(input), 16);
            return ids.join(QLatin1Char(','));
        },
        [c, list, label, hint, skuFormatter, remove, prefix]() -> QWidget* {
            if (!c)
                return nullptr;
            auto* box = new QWidget;
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(8);
            // Peeking is enough here because the key function above already reads the list in the
            // tracked way.
            const QList<TextEditingController*> inputs = list->peek();
            for (int i = 0; i < inputs.size(); ++i) {
                std::vector<TextInputFormatter> formatters;
                if (skuFormatter)
                    formatters.push_back(AllCapsNoSpaceInputFormatter{});
                else
                    formatters.push_back(CapitalizingTextInputFormatter{});
                // The button remembers its row index from the time of building. After a removal
                // the later rows move up, and the rebuild caused by the changed key gives them
                // their new indices; keeping old buttons would remove the wrong row.
                QAbstractButton* drop = product_form::removeButton([remove, i] {
                    if (remove)
                        remove(i);
                }, QStringLiteral("%1Remove_%2").arg(prefix).arg(i));
                auto* field = new BorderTextField({.controller = inputs[i],
                                                   .label = label,
                                                   .hint = hint,
                                                   .formatters = formatters,
                                                   .suffix = drop,
                                                   .inputAction = TextInputAction::Next});
                field->setObjectName(QStringLiteral("%1_%2").arg(prefix).arg(i));
                column->addWidget(field);
            }
            return box;
        },
        (prefix + QStringLiteral("Rows")).toLatin1().constData());
}

QWidget* GenericProductServiceForm::_buildSkuBlock()
{
    const QPointer<GenericProductServiceController> c = m_c;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Works like the name field, but takes its own suggestion list and loading flag and forces
    // capitals without spaces, so typed and scanned codes have one form.
    auto* sku = new ModernSuggestionField<DashboardShopProductListItems>(
        {.controller = m_c->skuController,
         .label = QStringLiteral("Part Number / SKU Code / Barcode"),
         .hint = QStringLiteral("Enter Part Number / SKU Code / Barcode"),
         .itemText = [](const DashboardShopProductListItems& item) { return item.skuProductCodeBarcode.value_or(QString()); },
         .onSearch = [c](const QString& text) {
             if (c)
                 c->onSkuProductServiceCodeBarcodeChanged(text);
         },
         .onSelected = [c](const DashboardShopProductListItems& item) {
             if (c)
                 bx::startDetached(c->onSkuProductServiceCodeBarcodeSuggestionTap(item), QStringLiteral("SKU suggestion"));
         },
         .formatters = {AllCapsNoSpaceInputFormatter{}},
         .keyboardType = TextInputType::Text,
         .debounce = GenericProductServiceController::kLookupDelayMs,
         .inputAction = TextInputAction::Next});
    sku->setObjectName(QStringLiteral("skuField"));
    bx::obx(sku, [this, sku, c] {
        if (!c)
            return;
        sku->updateProps([&](auto& p) {
            p.suggestions = toVector(c->skuSuggestions());
            p.isLoading = c->isLoadingSkuSuggestions();
            p.isError = shown(c->skuError);
            p.isValid = shown(c->isSkuValid);
        });
    });
    column->addWidget(sku);
    column->addWidget(_buildRowFields(m_c->similarProductServiceSkuControllers, QStringLiteral("Similar Product / Part Number / SKU"),
                                      QStringLiteral("Enter Similar Product / Part Number / SKU"), true,
                                      [c](int i) {
                                          if (c)
                                              c->removeSimilarProductServiceSkuRow(i);
                                      },
                                      "similarSku"));
    QWidget* add = FormUIHelper::buildRedesignAddButton([c] {
        if (c)
            c->addSimilarProductServiceSkuRow();
    }, QStringLiteral("Add another SKU code"));
    add->setObjectName(QStringLiteral("addSimilarSku"));
    column->addWidget(add);
    return box;
}

// ---- pricing ----

QWidget* GenericProductServiceForm::_buildPricingCard()
{
    const QPointer<GenericProductServiceController> c = m_c;
    const Handlers& h = m_props.handlers;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* purchase = new BorderTextField({.controller = m_c->purchasePriceController,
                                          .label = QStringLiteral("Purchase Price (") + currencySymbol() + QStringLiteral(")"),
                                          .hint = QStringLiteral("Enter MRP"),
                                          .formatters = {DigitsOnlyPreservingComposingFormatter{}},
                                          .keyboardType = TextInputType::Number,
                                          .onChanged = h.onPurchasePriceChanged,
                                          .inputAction = TextInputAction::Next});
    purchase->setObjectName(QStringLiteral("purchasePriceField"));
    bx::obx(purchase, [this, purchase, c] {
        if (!c)
            return;
        // The label is put together again on each run, so the symbol in it is not frozen at the
        // one in use when the field was built.
        const QString label = QStringLiteral("Purchase Price (") + currencySymbol() + QStringLiteral(")");
        purchase->updateProps([&](BorderTextField::Props& p) {
            p.label = label;
            p.isError = shown(c->purchasePriceError);
            p.isValid = shown(c->isPurchasePriceValid);
        });
    });
    auto* selling = new BorderTextField({.controller = m_c->sellingPriceController,
                                         .label = QStringLiteral("Selling Price"),
                                         .hint = QStringLiteral("Enter Selling Price"),
                                         .formatters = {DigitsOnlyPreservingComposingFormatter{}},
                                         .keyboardType = TextInputType::Number,
                                         .onChanged = h.onSellingPriceChanged,
                                         .inputAction = TextInputAction::Next});
    selling->setObjectName(QStringLiteral("sellingPriceField"));
    bx::obx(selling, [this, selling, c] {
        if (!c)
            return;
        selling->updateProps([&](BorderTextField::Props& p) {
            p.isError = shown(c->sellingPriceError);
            p.isValid = shown(c->isSellingPriceValid);
        });
    });
    column->addWidget(FormUIHelper::buildRedesignRow({purchase, selling}));
    column->addWidget(_buildUnitField());
    // Reverse charge is asked for services only.
    if (m_props.isService)
        column->addWidget(_buildReverseCharge());
    return box;
}

// The chips are rebuilt from a key instead of updated in place, since both their number and their
// hint can change. The key and the builder call the same options and hint functions, so the key
// describes exactly what gets built.
QWidget* GenericProductServiceForm::_buildUnitField()
{
    const QPointer<GenericProductServiceController> c = m_c;
    const QPointer<CustomListController> lists = m_lists;
    const QStringList handedIn = m_props.unitOptions;
    const auto onUnit = m_props.handlers.onUnitSelected;
    const auto options = [c, lists, handedIn] {
        return unitChips(lists ? lists->measurementUnitNames() : QStringList(), handedIn, c ? c->unitOfMeasure() : QString());
    };
    const auto hint = [lists](const QStringList& shownOptions) {
        return unitHint(lists && lists->isMeasurementUnitLoading(), !shownOptions.isEmpty());
    };
    QWidget* holder = product_form::rebuilding(
        [options, hint] {
            const QStringList shownOptions = options();
            // A key looks like "Select Unit of Measurement|Box|Kg". Picking another listed unit
            // keeps it the same. If the current unit was the added "Pcs", picking "Box" changes
            // it, because "Pcs" is no longer put in front and its chip goes away.
            return hint(shownOptions) + QLatin1Char('|') + shownOptions.join(QLatin1Char('|'));
        },
        [this, options, hint, c, onUnit]() -> QWidget* {
            const QStringList shownOptions = options();
            QWidget* field = FormUIHelper::buildRedesignSelectionField<QString>(
                [](const QString& s) { return s; }, toVector(shownOptions), QStringLiteral("Unit"),
                [onUnit](std::optional<QString> unit) {
                    // Clearing the choice is reported as an empty string, the same value the
                    // controller uses for no unit; the getter below turns it back into no
                    // selection.
                    if (onUnit)
                        onUnit(unit.value_or(QString()));
                },
                [c]() -> std::optional<QString> {
                    const QString unit = c ? c->unitOfMeasure() : QString();
                    return unit.isEmpty() ? std::nullopt : std::optional<QString>(unit);
                },
                hint(shownOptions), [this, c] { return c && shown(c->unitError); });
            field->setObjectName(QStringLiteral("unitChips"));
            // The lookup does nothing once the units are loaded.
            const QPointer<CustomListController> lists = m_lists;
            // Waiting for the frame keeps the fetch out of the build itself. The key reads the
            // unit list and the loading flag, and a fetch that changed them halfway through would
            // disturb the block being built.
            bx::afterFrame(field, [lists] {
                if (lists)
                    bx::startDetached(lists->fetchMeasurementUnitList(), QStringLiteral("measurement units"));
            });
            return field;
        },
        "unitField");
    return holder;
}

// The handler receives the option text itself, "Yes" or "No", or an empty string when nothing is
// chosen, and the controller's value is read back by the same convention.
QWidget* GenericProductServiceForm::_buildReverseCharge()
{
    const QPointer<GenericProductServiceController> c = m_c;
    const auto onChange = m_props.handlers.onReverseChargeChanged;
    QWidget* choice = FormUIHelper::buildRedesignSelectionPalette<QString>(
        [](const QString& s) { return s; }, {QStringLiteral("Yes"), QStringLiteral("No")}, QStringLiteral("Reverse Charge"),
        [onChange](std::optional<QString> option) {
            if (onChange)
                onChange(option.value_or(QString()));
        },
        [c]() -> std::optional<QString> {
            const QString value = c ? c->reverseCharge() : QString();
            return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        },
        QString(), QStringLiteral("Select if tax is payable by the recipient"));
    choice->setObjectName(QStringLiteral("reverseChargeChoice"));
    return choice;
}

// ---- GST ----

QWidget* GenericProductServiceForm::_buildGstBlock()
{
    const QPointer<GenericProductServiceController> c = m_c;
    const QPointer<CustomListController> lists = m_lists;
    const auto onGst = m_props.handlers.onGstTaxSelected;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // The dropdown starts with no entries; the obx callback below fills them when the tax list is
    // there. It also sets the selection, so the field follows a rate that was chosen by other
    // means than this dropdown.
    auto* rate = new BorderTextField({.label = QStringLiteral("GST Tax (%)"),
                                      .hint = QStringLiteral("Select GST Percentage"),
                                      .items = std::vector<DropdownItem>{},
                                      .onItemSelected = [lists, onGst](const QVariant& id) {
                                          if (!onGst)
                                              return;
                                          // An invalid or null id means the choice was cleared,
                                          // which is passed on as no tax. An id that matches no
                                          // slab in the list is not reported at all.
                                          if (!id.isValid() || id.isNull()) {
                                              onGst(std::nullopt);
                                              return;
                                          }
                                          const QList<GstTaxData> slabs = lists ? lists->gstTaxList.peek() : QList<GstTaxData>();
                                          for (const GstTaxData& slab : slabs) {
                                              if (slab.id && QVariant(*slab.id) == id) {
                                                  onGst(slab);
                                                  return;
                                              }
                                          }
                                      }});
    rate->setObjectName(QStringLiteral("gstTaxField"));
    bx::obx(rate, [this, rate, c, lists] {
        if (!c || !lists)
            return;
        std::vector<DropdownItem> items;
        // Slab ids become the item ids and the percentage text gets its sign here, so "18" is
        // listed as "18%".
        for (const GstTaxData& slab : lists->gstTaxList())
            items.push_back({.id = QVariant(slab.id.value_or(0)), .name = slab.gstPercentage.value_or(QString()) + QStringLiteral("%")});
        const std::optional<GstTaxData> selected = c->selectedGstTax();
        rate->updateProps([&](BorderTextField::Props& p) {
            p.items = items;
            // An empty QVariant stands for no selection, so a cleared tax also clears the field.
            p.selectedValue = selected && selected->id ? QVariant(*selected->id) : QVariant();
            p.isError = shown(c->gstTaxError);
            p.isValid = shown(c->isGstTaxValid);
        });
    });

    const bool service = m_props.isService;
    // Services and goods share this field and the same search; only the label changes between SAC
    // and HSN.
    auto* hsn = new ModernSuggestionField<HsnCodeData>(
        {.controller = m_c->hsnCodeController,
         .label = service ? QStringLiteral("SAC Code") : QStringLiteral("HSN Code"),
         .hint = QStringLiteral("Search HSN / SAC Code"),
         .itemText = [](const HsnCodeData& code) { return hsnText(code.hsnCode, code.type); },
         .onSearch = [c](const QString& text) {
             if (c)
                 c->onHsnCodeChanged(text);
         },
         .onSelected = [c](const HsnCodeData& code) {
             if (c)
                 c->onHsnCodeSuggestionTap(code);
         },
         .keyboardType = TextInputType::Number,
         .debounce = GenericProductServiceController::kLookupDelayMs,
         .inputAction = TextInputAction::Next,
         .itemBuilder = [](const HsnCodeData& code) -> QWidget* {
             auto* row = new QWidget;
             auto* lines = new QVBoxLayout(row);
             lines->setContentsMargins(0, 0, 0, 0);
             lines->setSpacing(2);
             lines->addWidget(product_form::plainText(hsnText(code.hsnCode, code.type), "hsnRowCode", true));
             // The row gets a second line only when the code has a description once trimmed, so
             // codes without one stay compact.
             if (const QString description = code.description.value_or(QString()).trimmed(); !description.isEmpty()) {
                 // The cast is not checked at run time, so it relies on plainText returning a
                 // QLabel; the description label under the fields relies on it too.
                 auto* text = static_cast<QLabel*>(product_form::plainText(description, "hsnRowDescription"));
                 // Caps the description at about two lines, with 2 pixels to spare: a line spacing
                 // of 16 gives a limit of 34 pixels. Longer text is cut off, so a long description
                 // cannot stretch the list.
                 text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 2);
                 lines->addWidget(text);
             }
             return row;
         },
         .requireMatch = true});
    hsn->setObjectName(QStringLiteral("hsnCodeField"));
    // Suggestions and the loading flag come from the list controller here, while the error and
    // valid marks come from the product controller, so both must be alive for a refresh.
    bx::obx(hsn, [this, hsn, c, lists] {
        if (!c || !lists)
            return;
        hsn->updateProps([&](auto& p) {
            p.suggestions = toVector(lists->hsnCodeList());
            p.isLoading = lists->isHsnCodeLoading();
            p.isError = shown(c->hsnCodeError);
            p.isValid = shown(c->isHsnCodeValid);
        });
    });
    column->addWidget(FormUIHelper::buildRedesignRow({rate, hsn}));

    auto* description = static_cast<QLabel*>(product_form::plainText(QString(), "hsnDescription"));
    // The label is hidden when the description is blank, so it leaves no gap under the two fields.
    bx::obx(description, [description, c] {
        const QString text = c ? c->hsnDescription().trimmed() : QString();
        description->setText(text);
        description->setVisible(!text.isEmpty());
    });
    column->addWidget(description);
    return box;
}

QWidget* GenericProductServiceForm::_buildGstAction(const char* objectName)
{
    auto* action = new QWidget;
    action->setObjectName(QString::fromLatin1(objectName));
    auto* row = new QHBoxLayout(action);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(6);
    auto* label = new QLabel(action);
    label->setObjectName(QStringLiteral("gstLabel"));
    textStyleW600(AppColors::color(AppColors::grey900), 13).applyTo(label);
    row->addWidget(label);
    const QPointer<GenericProductServiceForm> self(this);
    auto* toggle = new CustomSwitch({.onChanged = [self](bool on) {
                                        if (self)
                                            bx::startDetached(self->_toggleGst(on), QStringLiteral("GST switch"));
                                    }},
                                    action);
    toggle->setObjectName(QStringLiteral("gstSwitch"));
    row->addWidget(toggle);
    const QPointer<AccountSettingController> settings = _accountSettingController;
    bx::obx(action, [action, label, toggle, settings, self] {
        const bool gst = settings && settings->isGst() == 1;
        const bool on = settings && settings->isSubGst() == 1;
        // A host that gives no canChangeGst handler allows the change. The switch is then hidden
        // only when the account itself does not have GST turned on.
        const bool mayChange = self && self->m_props.handlers.canChangeGst ? self->m_props.handlers.canChangeGst() : true;
        action->setVisible(gst && mayChange);
        label->setText(on ? QStringLiteral("GST ON") : QStringLiteral("GST OFF"));
        // The switch follows the setting, not the press, so when _toggleGst puts the old setting
        // back after a failed update, the switch and its label go back too.
        toggle->setValue(on);
    });
    return action;
}

// Shows the new state at once and asks the server afterwards. Switching off sets isSubGst to 0 and
// both tax types to "Without GST"; if the update fails, the three values remembered beforehand are
// put back. The form may be destroyed during the wait, so after it only the guarded local pointers
// are used.
QCoro::Task<void> GenericProductServiceForm::_toggleGst(bool on)
{
    // One change at a time: presses while the update runs are ignored.
    if (m_gstUpdating || !_accountSettingController || !m_c)
        co_return;
    m_gstUpdating = true;
    const QPointer<GenericProductServiceForm> self(this);
    const QPointer<AccountSettingController> settings = _accountSettingController;
    const QPointer<GenericProductServiceController> c = m_c;
    const int before = settings->isSubGst.peek();
    // The two tax types are remembered separately because an item being edited may carry different
    // ones, and a rollback has to restore each as it was.
    const QString sellingBefore = c->sellingPriceTaxType.peek();
    const QString purchaseBefore = c->purchasePriceTaxType.peek();
    settings->isSubGst.set(on ? 1 : 0);
    c->sellingPriceTaxType.set(on ? kWithGst : kWithoutGst);
    c->purchasePriceTaxType.set(on ? kWithGst : kWithoutGst);
    const bool saved = co_await settings->updateAccountSettings(this, nlohmann::ordered_json{{"is_sub_gst", on ? 1 : 0}});
    // The rollback does not depend on the form: the settings and product controllers may outlive
    // it, and they would otherwise keep a state the server refused.
    if (!saved) {
        // The server kept the old setting: the page shows it again.
        if (settings)
            settings->isSubGst.set(before);
        if (c) {
            c->sellingPriceTaxType.set(sellingBefore);
            c->purchasePriceTaxType.set(purchaseBefore);
        }
    }
    // The flag is a member, so it may be cleared only if the form is still there. Without this
    // line the switch would ignore every later press.
    if (self)
        self->m_gstUpdating = false;
}

// ---- save ----

QWidget* GenericProductServiceForm::_buildUnifiedButton()
{
    const QPointer<GenericProductServiceForm> self(this);
    m_save = new NormalButton({.onPressed = [self] {
                                   if (self)
                                       bx::startDetached(self->pressSave(), QStringLiteral("catalogue item save press"));
                               },
                               .text = m_props.isEdit ? QStringLiteral("Update") : QStringLiteral("Submit"),
                               .isLoading = {m_c.data(), m_c->isLoading()}});
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_shakeKey = new ShakeWidget(m_save);
    m_shakeKey->setObjectName(QStringLiteral("saveShake"));
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("saveBar"));
    auto* row = new QVBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 12);
    row->addWidget(m_shakeKey);
    return bar;
}

// The path for both the button and the Enter key. m_pressing covers the wait for validation and
// isLoading covers a running save, so a double click or a held Enter key cannot start a second
// one.
QCoro::Task<void> GenericProductServiceForm::pressSave()
{
    if (!m_c || m_pressing || m_c->isLoading().peek())
        co_return;
    const Handlers& h = m_props.handlers;
    // This check stands before m_pressing is set, so a blocked press can return without having to
    // reset it.
    if (h.isActionBlocked && h.isActionBlocked()) {
        if (h.onBlockedAction)
            h.onBlockedAction();
        co_return;
    }
    m_pressing = true;
    const QPointer<GenericProductServiceForm> self(this);
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    const QPointer<GenericProductServiceController> c = m_c;
    const bool valid = co_await FormValidationUX::runValidation(this, m_shakeKey, [c] { return c && c->validateFields(); });
    // The handlers are held by reference into the form's props, so neither they nor m_pressing may
    // be touched once the form is gone. This test must stay the first thing after the wait.
    if (!self)
        co_return;
    m_pressing = false;
    // The page can be closed or hidden while validation runs; the visibility test keeps a form the
    // user has left from saving.
    if (valid && isVisible() && h.onSave)
        h.onSave();
}

// A host's onClose takes over completely. Without one, the page goes back only if it is the
// navigator's current one, so a close that comes late cannot pop a different page.
void GenericProductServiceForm::_close()
{
    if (m_props.onClose) {
        m_props.onClose();
        return;
    }
    if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->isCurrent(this))
        navigator->back(false);
}

// Escape closes the page at every width as its back control does, unless a list, a dialog or
// a sheet open over the page takes it. The page may sit under the item picker's dialog, whose
// Escape the shortcut keys leave to the dialog. An embedded form is closed by its host.
bool GenericProductServiceForm::_escapeCloses(QObject* watched)
{
    // Qt delivers a key press to the window object before the widget, and the application filter
    // sees both. The window object is not a QWidget, so the cast drops that first delivery.
    auto* target = qobject_cast<QWidget*>(watched);
    if (m_props.isEmbedded || !target || !isVisible())
        return false;
    if (target != this && !isAncestorOf(target))
        return false;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    // Walks from the key's target up to the form. An open suggestion panel or dropdown on the way
    // keeps the key, so the first Escape closes the list and not the page.
    for (QWidget* up = target; up && up != this; up = up->parentWidget()) {
        if (auto* suggest = qobject_cast<ModernSuggestionFieldBase*>(up); suggest && suggest->isPanelShown())
            return false;
        if (auto* field = qobject_cast<BorderTextField*>(up); field && field->isDropdownOpen())
            return false;
    }
    _close();
    return true;
}

// Enter in a one-line field runs the save, unless the field's own list takes it.
bool GenericProductServiceForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys on the numeric pad carry KeypadModifier, so it is masked out and the pad's Enter works
    // like the main one. Combinations with Shift, Ctrl or Alt pass through untouched.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (key->key() == Qt::Key_Escape)
        return _escapeCloses(watched);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Multi-line editors are not QLineEdits, so Enter still breaks the line there. The ancestor
    // test is needed because the filter also sees line edits in other pages and dialogs.
    auto* line = qobject_cast<QLineEdit*>(watched);
    if (!line || line->isReadOnly() || !isAncestorOf(line) || !line->isVisible())
        return false;
    for (QWidget* up = line->parentWidget(); up && up != this; up = up->parentWidget()) {
        // An open panel keeps Enter only if one of its rows is highlighted: at index 0 the key
        // picks that row, while below 0 nothing is highlighted and Enter saves.
        if (auto* suggest = qobject_cast<ModernSuggestionFieldBase*>(up); suggest && suggest->isPanelShown() && suggest->focusedIndex() >= 0)
            return false;
        // A dropdown field keeps Enter even while its list is closed, unlike Escape, which is left
        // to it only when the list is open.
        if (auto* field = qobject_cast<BorderTextField*>(up); field && field->isDropdownMode())
            return false;
    }
    bx::startDetached(pressSave(), QStringLiteral("catalogue item save by Enter"));
    // The key counts as handled even when pressSave turns the press down, so Enter does not reach
    // the field as well.
    return true;
}
