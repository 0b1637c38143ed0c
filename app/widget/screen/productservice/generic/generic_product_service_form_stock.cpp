// The goods-only sections of the catalogue form: stock and inventory (with the serial numbers),
// the marketplace listing and the product details.

#include "app/widget/screen/productservice/generic/generic_product_service_form.h"

#include "app/core/country/currency_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/custom_days_picker.h"
#include "app/widget/date/date_icons.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/generic/product_form_parts.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Builds the parts of the form that matter for goods: stock, marketplace and product details. Each
// builder lays out a column of fields, gives them text inputs owned elsewhere and sends edits to
// the controller or to a handler from the form's props. State comes back the other way: callbacks
// registered with bx::obx read the controller and push labels, errors and selected values into the
// fields with updateProps. The builders dereference m_c directly while they run, so it must be set
// before they are called; callbacks that run later hold guarded pointers and check them first.
template<typename T>
std::vector<T> toVector(const QList<T>& list)
{
    return std::vector<T>(list.begin(), list.end());
}

// Looks up the active symbol on each call and keeps no copy, so a label built inside a bx::obx
// callback gets the symbol that is current when the callback runs.
QString currencySymbol() { return CurrencyHelper::controller()->activeSymbol(); }

// Below this row width a field with steppers gets a line of its own.
constexpr int kTwoUpWidth = 440;

// The comparison ignores case, so "Yes", "yes" and "YES" all count as on, while an empty string or
// other text counts as off. The form itself writes "Yes" and "No".
bool isMarketplace(const QString& sellProduct) { return sellProduct.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0; }

// Bridges two ways of saying "nothing chosen": the controller stores an empty string, while the
// selection palette wants an empty optional.
std::optional<QString> optionalText(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

// Wraps a string-valued setting in a two-option palette. The current function is asked for the
// stored text and empty text becomes no selection; onChange receives the picked option, or an
// empty string when the palette reports none. Either function may be empty: a missing onChange
// drops the choice and a missing current shows nothing selected.
QWidget* yesNo(const QString& title, const QString& hint, std::function<void(const QString&)> onChange, std::function<QString()> current,
               const char* objectName)
{
    QWidget* choice = FormUIHelper::buildRedesignSelectionPalette<QString>(
        [](const QString& s) { return s; }, {QStringLiteral("Yes"), QStringLiteral("No")}, title,
        [onChange = std::move(onChange)](std::optional<QString> option) {
            if (onChange)
                onChange(option.value_or(QString()));
        },
        [current = std::move(current)]() { return optionalText(current ? current() : QString()); }, QString(), hint);
    choice->setObjectName(QString::fromLatin1(objectName));
    return choice;
}

// A read-only field whose end shows a calendar icon.
QWidget* calendarIcon()
{
    auto* icon = new DateIconView(DateGlyph::Calendar, AppColors::color(AppColors::grey600), 18);
    // Mouse events pass through the icon to the widget beneath it, so a click on the calendar can
    // reach the field instead of stopping at the decoration.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

} // namespace

// Builds the minus and plus buttons shown at the end of a quantity field. Both share one step
// function that differs only in direction, -1 or 1. The objectPrefix gives the buttons their
// names, so "minStock" yields "minStockMinus" and "minStockPlus"; two fields with the same prefix
// would get equal names.
QWidget* GenericProductServiceForm::_buildQtyStepperSuffix(TextEditingController* field, std::function<void(const QString&)> onChanged,
                                                           const char* objectPrefix)
{
    // The button callbacks keep this guarded pointer rather than the raw one, because the text
    // input may be destroyed while the buttons still exist.
    const QPointer<TextEditingController> input(field);
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(4);
    const auto step = [input, onChanged](int direction) {
        if (!input)
            return;
        // The next value is worked out from the text in the input, not from a stored number, so a
        // step continues from whatever was typed last. An empty result means there is no step to
        // take, and neither the text nor the handler is touched.
        const std::optional<QString> next = steppedQuantity(input->text(), direction);
        if (!next)
            return;
        // The text is written before the handler runs, so a handler that reads the input sees the
        // same value as the one it is passed.
        input->setText(*next);
        if (onChanged)
            onChanged(*next);
    };
    auto* minus = new product_form::StepButton(false, [step] { step(-1); }, box);
    minus->setObjectName(QString::fromLatin1(objectPrefix) + QStringLiteral("Minus"));
    auto* plus = new product_form::StepButton(true, [step] { step(1); }, box);
    plus->setObjectName(QString::fromLatin1(objectPrefix) + QStringLiteral("Plus"));
    row->addWidget(minus);
    row->addWidget(plus);
    return box;
}

// Shared builder for the minimum stock, opening and marketplace stock quantities. The caller names
// the error and valid flags as pointers to controller members, which lets one callback serve all
// three fields without knowing which one it has.
BorderTextField* GenericProductServiceForm::_buildStepperField(StepperField f)
{
    const QPointer<GenericProductServiceController> c = m_c;
    // The same onChanged goes to the field and to the stepper suffix, so typed digits and button
    // steps reach the controller by one route. It is copied for both, since f is still needed
    // further down.
    auto* field = new BorderTextField({.controller = f.input,
                                       .label = f.label,
                                       .hint = f.hint,
                                       .formatters = {DigitsOnlyPreservingComposingFormatter{}},
                                       .keyboardType = TextInputType::Number,
                                       .onChanged = f.onChanged,
                                       .suffix = _buildQtyStepperSuffix(f.input, f.onChanged, f.objectPrefix),
                                       .suffixConstraints = {.minimum = {64, 32}},
                                       .inputAction = TextInputAction::Next});
    field->setObjectName(QString::fromLatin1(f.objectPrefix) + QStringLiteral("Field"));
    // The two member pointers are copied into the capture because f is a parameter and is gone
    // once this method returns, while the callback can run again later.
    bx::obx(field, [this, field, c, error = f.error, valid = f.valid] {
        if (c)
            field->updateProps([&](BorderTextField::Props& p) {
                p.isError = shown((*c).*error);
                p.isValid = shown((*c).*valid);
            });
    });
    return field;
}

// ---- stock and inventory ----

QWidget* GenericProductServiceForm::_buildStockSection()
{
    // The callbacks below capture this guarded copy and not m_c, so that they can tell when the
    // controller has been destroyed. The direct m_c uses in this method run during building and
    // need a live controller.
    const QPointer<GenericProductServiceController> c = m_c;
    const Handlers& h = m_props.handlers;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // Passes the whole text on and leaves parsing to the controller. The stepper buttons call this
    // same function after a step.
    const auto minStockChanged = [c](const QString& text) {
        if (c)
            c->updateMinStockQtyFromText(text);
    };
    BorderTextField* minStock = _buildStepperField({.input = m_c->minStockQtyController,
                                                    .label = QStringLiteral("Min. Stock"),
                                                    .hint = QStringLiteral("Enter Min. Stock Qty"),
                                                    .onChanged = minStockChanged,
                                                    .objectPrefix = "minStock",
                                                    .error = &GenericProductServiceController::minStockQtyError,
                                                    .valid = &GenericProductServiceController::isMinStockQtyValid});
    column->addWidget(minStock);

    // The serial choice goes out through the form's handler, whereas the stock management choice
    // beside it is written straight to the controller. Both are read back from the controller, so
    // the palettes show the stored value rather than the last click.
    QWidget* serial = yesNo(QStringLiteral("Serial No"), QStringLiteral("Select if serial number is required"), h.onSerialNoChanged,
                            [c] { return c ? c->serialNo() : QString(); }, "serialNoChoice");
    QWidget* maintain = yesNo(QStringLiteral("Stock Management"), QStringLiteral("Enable to track inventory levels"),
                              [c](const QString& option) {
                                  // A cleared choice arrives here as an empty string and is stored
                                  // as such, which the palette then shows as no selection.
                                  if (c)
                                      c->stockMaintain.set(option);
                              },
                              [c] { return c ? c->stockMaintain() : QString(); }, "stockMaintainChoice");
    // In a row narrower than 440, such as 400, the two choices are stacked; at 500 they share one
    // line.
    column->addWidget(product_form::adaptiveRow({serial, maintain}, kTwoUpWidth, "serialStockRow"));

    const auto openingChanged = [c](const QString& text) {
        if (c)
            c->updateOpeningQtyFromText(text);
    };
    BorderTextField* openingQty = _buildStepperField({.input = m_c->openingQtyController,
                                                      .label = QStringLiteral("Opening Qty"),
                                                      .hint = QStringLiteral("Enter Stock Qty"),
                                                      .onChanged = openingChanged,
                                                      .objectPrefix = "openingQty",
                                                      .error = &GenericProductServiceController::openingQtyError,
                                                      .valid = &GenericProductServiceController::isOpeningQtyValid});
    auto* openingAmount = new BorderTextField({.controller = m_c->openingAmountController,
                                               .label = QStringLiteral("Opening Amount (") + currencySymbol() + QStringLiteral(")"),
                                               .hint = QStringLiteral("Enter MRP"),
                                               .formatters = {DigitsOnlyPreservingComposingFormatter{}},
                                               .keyboardType = TextInputType::Number,
                                               .onChanged = h.onOpeningAmountChanged,
                                               .inputAction = TextInputAction::Next});
    openingAmount->setObjectName(QStringLiteral("openingAmountField"));
    // Sets the label as well as the flags, because the currency symbol is part of the label.
    // Without this the field would keep the symbol it was built with.
    bx::obx(openingAmount, [this, openingAmount, c] {
        if (!c)
            return;
        const QString label = QStringLiteral("Opening Amount (") + currencySymbol() + QStringLiteral(")");
        openingAmount->updateProps([&](BorderTextField::Props& p) {
            p.label = label;
            p.isError = shown(c->openingAmountError);
            p.isValid = shown(c->isOpeningAmountValid);
        });
    });
    column->addWidget(product_form::adaptiveRow({openingQty, openingAmount}, kTwoUpWidth, "openingRow"));
    // The serial inputs come last, as their number varies and their builder may return no widget
    // at all.
    column->addWidget(_buildSerialInputs());
    return box;
}

// One input per serial row while serial numbers are required, so that a tracked item with
// stock can be saved.
QWidget* GenericProductServiceForm::_buildSerialInputs()
{
    const QPointer<GenericProductServiceController> c = m_c;
    // Takes two functions: the first sums up in a string what the rows depend on, the second
    // builds the rows. Keep them in step: if the builder starts to depend on something new, the
    // string must include it too.
    return product_form::rebuilding(
        [c] {
            if (!c)
                return QString();
            QStringList ids;
            // The address of each input stands for its identity. With the choice "Yes" and two
            // inputs the string looks like "Yes|5a10,5b20"; replacing, adding or removing an input
            // changes it. Typing a serial number does not, so an edit alone gives no cause to
            // replace the field being typed in.
            for (TextEditingController* input : c->productServiceSerialNoControllers())
                ids << QString::number(quintptr(input), 16);
            return c->serialNo() + QLatin1Char('|') + ids.join(QLatin1Char(','));
        },
        [c]() -> QWidget* {
            // The builder uses peek here and for the list below, since the reads that matter for
            // change are made in the key function above. The match with "Yes" is exact, including
            // case; with another value, or with no inputs, there is no widget to show.
            if (!c || c->serialNo.peek() != QStringLiteral("Yes"))
                return nullptr;
            const QList<TextEditingController*> inputs = c->productServiceSerialNoControllers.peek();
            if (inputs.isEmpty())
                return nullptr;
            auto* box = new QWidget;
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(8);
            for (int i = 0; i < inputs.size(); ++i) {
                // People see numbering from 1 while object names count from 0, so the first row is
                // labelled "Serial No 1" but named "serialNoField_0".
                auto* field = new BorderTextField({.controller = inputs[i],
                                                   .label = QStringLiteral("Serial No %1").arg(i + 1),
                                                   .hint = QStringLiteral("Enter Serial No %1").arg(i + 1),
                                                   .inputAction = TextInputAction::Next});
                field->setObjectName(QStringLiteral("serialNoField_%1").arg(i));
                // An empty serial shows its error once a save was tried.
                const QPointer<TextEditingController> input(inputs[i]);
                // The input is captured as a guarded pointer of its own, because a row's text
                // input can be destroyed separately from the controller that lists it.
                bx::obx(field, [field, c, input] {
                    if (!c || !input)
                        return;
                    // Text made only of spaces counts as missing, because it is trimmed first.
                    // While the form is being populated no error is shown, so a row that has not
                    // yet received its value is not marked.
                    const bool missing = c->showValidation() && !c->isPopulating() && input->text().trimmed().isEmpty();
                    field->updateProps([&](BorderTextField::Props& p) { p.isError = missing; });
                });
                column->addWidget(field);
            }
            return box;
        },
        "serialNoInputs");
}

// ---- marketplace ----

void GenericProductServiceForm::_afterMarketplaceChoice()
{
    if (!m_c)
        return;
    // Choosing a listing type or an item condition means that the item is for sale, so the switch
    // is turned on for the user. This must come before the two calls below, so that code they run
    // which looks at isSellProduct finds the new value.
    m_c->isSellProduct.set(QStringLiteral("Yes"));
    // The MRP and stock texts have not changed, but they are sent through their usual handlers
    // again because selling makes both fields required, as their starred labels show.
    if (m_props.handlers.onMrpChanged)
        m_props.handlers.onMrpChanged(m_c->mrpController->text());
    m_c->updateStockQtyFromText(m_c->stockQtyController->text());
}

// Everything here turns on isSellProduct. The switch sets it to either value, the listing type and
// item condition can only set it to "Yes", and the MRP label, the stock label and the switch
// position are derived from it.
QWidget* GenericProductServiceForm::_buildMarketplaceSection()
{
    const QPointer<GenericProductServiceController> c = m_c;
    const Handlers& h = m_props.handlers;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* mrp = new BorderTextField({.controller = m_c->mrpController,
                                     .label = QStringLiteral("MRP (Optional)"),
                                     .hint = QStringLiteral("Enter MRP"),
                                     .formatters = {DigitsOnlyPreservingComposingFormatter{}},
                                     .keyboardType = TextInputType::Number,
                                     .onChanged = h.onMrpChanged,
                                     .inputAction = TextInputAction::Next});
    mrp->setObjectName(QStringLiteral("mrpField"));
    bx::obx(mrp, [this, mrp, c] {
        if (!c)
            return;
        const bool market = isMarketplace(c->isSellProduct());
        // Label and flags are set in one update, so the star and the error state are taken from
        // the same reading of the controller.
        mrp->updateProps([&](BorderTextField::Props& p) {
            p.label = market ? QStringLiteral("MRP *") : QStringLiteral("MRP (Optional)");
            p.isError = shown(c->mrpError);
            p.isValid = shown(c->isMrpValid);
        });
    });
    auto* selling = new BorderTextField({.controller = m_c->sellingPriceController,
                                         .label = QStringLiteral("Selling Price"),
                                         .hint = QStringLiteral("Enter Selling Price"),
                                         .formatters = {DigitsOnlyPreservingComposingFormatter{}},
                                         .keyboardType = TextInputType::Number,
                                         .onChanged = h.onSellingPriceChanged,
                                         .inputAction = TextInputAction::Next});
    selling->setObjectName(QStringLiteral("marketSellingPriceField"));
    // This field has no label to recompute: the selling price keeps the same wording whether or
    // not the item is sold on the marketplace.
    bx::obx(selling, [this, selling, c] {
        if (c)
            selling->updateProps([&](BorderTextField::Props& p) {
                p.isError = shown(c->sellingPriceError);
                p.isValid = shown(c->isSellingPriceValid);
            });
    });
    column->addWidget(FormUIHelper::buildRedesignRow({mrp, selling}));

    const auto stockChanged = [c](const QString& text) {
        if (c)
            c->updateStockQtyFromText(text);
    };
    // _buildStepperField already attaches a callback for the error and valid flags. The one added
    // below changes only the label, so the two can run in either order without undoing each other.
    BorderTextField* stock = _buildStepperField({.input = m_c->stockQtyController,
                                                 .label = QStringLiteral("Stock Qty (Optional)"),
                                                 .hint = QStringLiteral("Enter Stock Qty"),
                                                 .onChanged = stockChanged,
                                                 .objectPrefix = "stockQty",
                                                 .error = &GenericProductServiceController::stockQtyError,
                                                 .valid = &GenericProductServiceController::isStockQtyValid});
    // A marketplace item must say its stock.
    bx::obx(stock, [stock, c] {
        if (!c)
            return;
        const bool market = isMarketplace(c->isSellProduct());
        stock->updateProps([&](BorderTextField::Props& p) { p.label = market ? QStringLiteral("Stock Qty *") : QStringLiteral("Stock Qty (Optional)"); });
    });
    auto* sell = new QWidget;
    sell->setObjectName(QStringLiteral("sellProductRow"));
    auto* sellRow = new QHBoxLayout(sell);
    sellRow->setContentsMargins(8, 0, 0, 0);
    sellRow->addWidget(product_form::plainText(QStringLiteral("Sell Product"), "sellProductLabel", true));
    // The callbacks below use members of the form, so they need a guard for the form as well as
    // the one for the controller.
    const QPointer<GenericProductServiceForm> self(this);
    // Follows the same order as _afterMarketplaceChoice, flag first and then MRP and stock, but
    // can also store "No". That is why it does not call that method.
    auto* toggle = new CustomSwitch({.onChanged = [self, c](bool on) {
                                        if (!self || !c)
                                            return;
                                        c->isSellProduct.set(on ? QStringLiteral("Yes") : QStringLiteral("No"));
                                        if (self->m_props.handlers.onMrpChanged)
                                            self->m_props.handlers.onMrpChanged(c->mrpController->text());
                                        c->updateStockQtyFromText(c->stockQtyController->text());
                                    }},
                                    sell);
    toggle->setObjectName(QStringLiteral("sellProductSwitch"));
    sellRow->addWidget(toggle);
    sellRow->addStretch(1);
    // The position follows the stored value, not just the user's click, so the switch also moves
    // when a listing type or condition sets the flag to "Yes". Without a controller it shows off.
    bx::obx(toggle, [toggle, c] { toggle->setValue(c && isMarketplace(c->isSellProduct())); });
    column->addWidget(product_form::adaptiveRow({stock, sell}, kTwoUpWidth, "stockSellRow"));

    QWidget* listing = FormUIHelper::buildRedesignSelectionPalette<QString>(
        [](const QString& s) { return s; }, {QStringLiteral("Sell"), QStringLiteral("Buy")}, QStringLiteral("Listing Type"),
        [self, c](std::optional<QString> option) {
            if (!self || !c)
                return;
            // The palette displays "Sell" and "Buy" but the controller keeps "sell" and "buy". The
            // reading function further down reverses this, and both must change together if an
            // option is renamed.
            const QString stored = option.value_or(QString()).toLower();
            c->listingType.set(stored);
            // Clearing the listing type stores an empty string and leaves the selling flag as it
            // was; only a real choice turns selling on.
            if (!stored.isEmpty())
                self->_afterMarketplaceChoice();
        },
        [c]() -> std::optional<QString> {
            // Lower-casing first lets a stored "SELL" select "Sell". Text other than the two known
            // types selects nothing, and the stored value is not altered by this.
            const QString type = c ? c->listingType().toLower() : QString();
            if (type == QLatin1String("buy"))
                return QStringLiteral("Buy");
            if (type == QLatin1String("sell"))
                return QStringLiteral("Sell");
            return std::nullopt;
        },
        QString(), QStringLiteral("Select type"));
    listing->setObjectName(QStringLiteral("listingTypeChoice"));

    // The list starts empty and there is no text input: both the options and the selection are
    // supplied by the callback below.
    auto* condition = new BorderTextField({.label = QStringLiteral("Item Condition"),
                                           .hint = QStringLiteral("Select Condition"),
                                           .items = std::vector<DropdownItem>{},
                                           .onItemSelected = [self, c](const QVariant& id) {
                                               if (!self || !c)
                                                   return;
                                               OverlayFocusHelper::dismissKeyboardAndUnfocus(self);
                                               // An invalid id means that nothing is selected. It
                                               // is stored as an empty string and, as with the
                                               // listing type, does not turn selling on.
                                               const QString chosen = id.isValid() ? id.toString() : QString();
                                               c->itemCondition.set(chosen);
                                               if (!chosen.isEmpty())
                                                   self->_afterMarketplaceChoice();
                                           }});
    condition->setObjectName(QStringLiteral("itemConditionField"));
    bx::obx(condition, [condition, c] {
        if (!c)
            return;
        std::vector<DropdownItem> items;
        for (const QString& name : itemConditions())
            items.push_back({.id = name, .name = name});
        const std::optional<QString> current = shownItemCondition(c->itemCondition());
        // A stored condition that is not among the standard ones is added at the end, so an
        // existing item still shows its value. With options A and B and a stored C, the list
        // becomes A, B, C; a stored B adds nothing.
        if (current && !itemConditions().contains(*current))
            items.push_back({.id = *current, .name = *current});
        condition->updateProps([&](BorderTextField::Props& p) {
            p.items = items;
            p.selectedValue = current ? QVariant(*current) : QVariant();
        });
    });
    column->addWidget(FormUIHelper::buildRedesignRow({listing, condition}));

    // No change handler is passed, so the typed budget simply stays in its text input on the
    // controller, and these two fields get no error or valid state here.
    const auto budget = [](TextEditingController* input, const QString& name, const char* objectName) {
        auto* field = new BorderTextField({.controller = input,
                                           .label = name + QStringLiteral(" (") + currencySymbol() + QStringLiteral(")"),
                                           .hint = name,
                                           .formatters = {DigitsOnlyPreservingComposingFormatter{}},
                                           .keyboardType = TextInputType::Number,
                                           .inputAction = TextInputAction::Next});
        field->setObjectName(QString::fromLatin1(objectName));
        return field;
    };
    column->addWidget(FormUIHelper::buildRedesignRow({budget(m_c->minBudgetController, QStringLiteral("Min Budget"), "minBudgetField"),
                                                      budget(m_c->maxBudgetController, QStringLiteral("Max Budget"), "maxBudgetField")}));
    return box;
}

// ---- product details ----

QWidget* GenericProductServiceForm::_buildDetailsSection()
{
    const QPointer<GenericProductServiceController> c = m_c;
    const QPointer<CustomListController> lists = m_lists;
    const QPointer<GenericProductServiceForm> self(this);
    // Copied out of the props so that the category callback holds its own handler and does not
    // have to reach into the form for it.
    const auto onCategory = m_props.handlers.onProductCategoryChanged;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The dropdown only knows ids. On a choice, the callback finds the full row in the loaded
    // list, stores it, copies its name into the text input and reports the name to the form's
    // handler.
    auto* category = new BorderTextField({.label = QStringLiteral("Product Category"),
                                          .hint = QStringLiteral("Select Product Category"),
                                          .items = std::vector<DropdownItem>{},
                                          .onItemSelected = [self, c, lists, onCategory](const QVariant& id) {
                                              if (!self || !c)
                                                  return;
                                              OverlayFocusHelper::dismissKeyboardAndUnfocus(self);
                                              std::optional<ShopProductCategoryListProductType> picked;
                                              if (id.isValid() && lists) {
                                                  for (const auto& row : lists->productCategoryList.peek()) {
                                                      // Rows without an id can never match. There is no
                                                      // early exit, so if two rows shared an id the later
                                                      // one would be taken.
                                                      if (row.id && QVariant(*row.id) == id)
                                                          picked = row;
                                                  }
                                              }
                                              // The row and its name are both stored before the
                                              // handler is called, so the handler can rely on the
                                              // controller being up to date. When no row matches,
                                              // the selection and text are cleared and the handler
                                              // gets an empty name.
                                              c->selectedProductCategory.set(picked);
                                              const QString name = picked ? picked->name.value_or(QString()) : QString();
                                              c->productCategoryController->setText(name);
                                              if (onCategory)
                                                  onCategory(name);
                                          }});
    category->setObjectName(QStringLiteral("productCategoryField"));
    bx::obx(category, [this, category, c, lists] {
        if (!c || !lists)
            return;
        // The options are built anew from the list on each run, so categories that arrive after
        // the form was built still appear, and the selection is set together with them.
        std::vector<DropdownItem> items;
        for (const auto& row : lists->productCategoryList())
            items.push_back({.id = QVariant(row.id.value_or(0)), .name = row.name.value_or(QString())});
        const auto selected = c->selectedProductCategory();
        category->updateProps([&](BorderTextField::Props& p) {
            p.items = items;
            // The selection is matched by id, not by name. A selected category without an id gives
            // an invalid value, which shows as nothing selected.
            p.selectedValue = selected && selected->id ? QVariant(*selected->id) : QVariant();
            p.isError = shown(c->productCategoryError);
            p.isValid = shown(c->isProductCategoryValid);
        });
    });
    column->addWidget(category);

    // Works like the category field above but has no handler to inform: the chosen row and its
    // name go to the controller and the change ends there.
    auto* type = new BorderTextField({.label = QStringLiteral("Product Type"),
                                      .hint = QStringLiteral("Select Product / Service Type"),
                                      .items = std::vector<DropdownItem>{},
                                      .onItemSelected = [self, c, lists](const QVariant& id) {
                                          if (!self || !c)
                                              return;
                                          OverlayFocusHelper::dismissKeyboardAndUnfocus(self);
                                          std::optional<ShopProductTypeListProductType> picked;
                                          if (id.isValid() && lists) {
                                              for (const auto& row : lists->productTypeList.peek()) {
                                                  if (row.id && QVariant(*row.id) == id)
                                                      picked = row;
                                              }
                                          }
                                          c->selectedProductType.set(picked);
                                          c->productTypeController->setText(picked ? picked->name.value_or(QString()) : QString());
                                      }});
    type->setObjectName(QStringLiteral("productTypeField"));
    // Reads the type list, the selected type and its flags in one place, so a late list or a
    // selection made from code reaches the dropdown in the same way as a click.
    bx::obx(type, [this, type, c, lists] {
        if (!c || !lists)
            return;
        std::vector<DropdownItem> items;
        for (const auto& row : lists->productTypeList())
            items.push_back({.id = QVariant(row.id.value_or(0)), .name = row.name.value_or(QString())});
        const auto selected = c->selectedProductType();
        type->updateProps([&](BorderTextField::Props& p) {
            p.items = items;
            p.selectedValue = selected && selected->id ? QVariant(*selected->id) : QVariant();
            p.isError = shown(c->productTypeError);
            p.isValid = shown(c->isProductTypeValid);
        });
    });
    column->addWidget(type);

    // Typing calls onSearch with the debounce delay set here, and the controller does the lookup.
    // The results do not return through that call; they arrive in brandManufacturerSuggestions,
    // which the callback below passes to the field.
    auto* brand = new ModernSuggestionField<ProductBrand>(
        {.controller = m_c->brandManufacturerController,
         .label = QStringLiteral("Brand / Manufacturer"),
         .hint = QStringLiteral("Search Brand / Manufacturer"),
         .itemText = [](const ProductBrand& b) { return b.brandManufacturer.value_or(QString()); },
         .onSearch = [c](const QString& text) {
             if (c)
                 c->onBrandManufacturerChanged(text);
         },
         .onSelected = [c](const ProductBrand& b) {
             if (c)
                 c->onBrandManufacturerSuggestionTap(b);
         },
         .onTap = [c] {
             if (c)
                 c->onBrandManufacturerTap();
         },
         .formatters = {AllCapsWithSpaceInputFormatter{}, LengthLimitingTextInputFormatter{kNameMaxLength}},
         .debounce = GenericProductServiceController::kLookupDelayMs,
         .inputAction = TextInputAction::Next});
    brand->setObjectName(QStringLiteral("brandManufacturerField"));
    bx::obx(brand, [this, brand, c] {
        if (!c)
            return;
        brand->updateProps([&](auto& p) {
            // The controller holds a QList while the field takes a std::vector, so the suggestions
            // are copied over on each run.
            p.suggestions = toVector(c->brandManufacturerSuggestions());
            p.isLoading = c->isLoadingBrandSuggestions();
            p.isError = shown(c->brandManufacturerError);
            p.isValid = shown(c->isBrandManufacturerValid);
        });
    });
    column->addWidget(brand);

    // The field is read-only, so the number of months comes from the picker opened by a tap, not
    // from the keyboard.
    auto* warranty = new BorderTextField({.controller = m_c->warrantyController,
                                          .label = QStringLiteral("Warranty (Months)"),
                                          .hint = QStringLiteral("Enter Warranty"),
                                          .readOnly = true,
                                          .keyboardType = TextInputType::Number,
                                          .suffix = calendarIcon(),
                                          .onTap = [self, c] {
                                              if (!self || !c)
                                                  return;
                                              OverlayFocusHelper::dismissKeyboardAndUnfocus(self);
                                              // The pointers are passed as parameters and not
                                              // captured. Parameters are copied into the coroutine
                                              // and live as long as it does, while the captures of
                                              // this temporary lambda would be gone after the
                                              // first suspension.
                                              bx::startDetached(
                                                  [](QPointer<GenericProductServiceForm> form, QPointer<GenericProductServiceController> c) -> QCoro::Task<void> {
                                                      const std::optional<int> months =
                                                          co_await CustomMonthPicker::showMonthPicker(form, warrantyStart(c->warrantyController->text()));
                                                      // The controller is checked again because it may
                                                      // have been destroyed while the picker was open. A
                                                      // picker closed without a choice gives no value and
                                                      // leaves the text alone; a choice of 18 writes "18".
                                                      if (months && c)
                                                          c->warrantyController->setText(QString::number(*months));
                                                  }(self, c),
                                                  QStringLiteral("warranty months"));
                                          }});
    warranty->setObjectName(QStringLiteral("warrantyField"));
    const auto showVehicle = m_props.handlers.shouldShowVehicleFields;
    auto* year = new BorderTextField({.controller = m_c->manufacturingYearController,
                                      .label = QStringLiteral("Manufacturing Year"),
                                      .hint = QStringLiteral("Select Mfg Year"),
                                      .readOnly = true,
                                      .suffix = calendarIcon(),
                                      .onTap = [self, c] {
                                          if (!self || !c)
                                              return;
                                          OverlayFocusHelper::dismissKeyboardAndUnfocus(self);
                                          bx::startDetached(
                                              [](QPointer<GenericProductServiceForm> form, QPointer<GenericProductServiceController> c) -> QCoro::Task<void> {
                                                  bool ok = false;
                                                  // No check is needed here, as the coroutine runs up
                                                  // to its first wait straight after the guard in
                                                  // onTap. Text such as " 2019 " opens the picker at
                                                  // 2019; empty or non-numeric text leaves ok false
                                                  // and the picker opens at the current year.
                                                  const int typed = c->manufacturingYearController->text().trimmed().toInt(&ok);
                                                  const std::optional<int> picked = co_await CustomYearPicker::showYearPicker(
                                                      form, ok ? typed : QDate::currentDate().year());
                                                  // The year is handed to a controller method instead
                                                  // of being written to the text input here, unlike
                                                  // the warranty, so the controller can react to the
                                                  // choice.
                                                  if (picked && c)
                                                      c->onManufacturingYearSelected(*picked);
                                              }(self, c),
                                              QStringLiteral("manufacturing year"));
                                      }});
    year->setObjectName(QStringLiteral("manufacturingYearField"));
    bx::obx(year, [year, showVehicle, c] {
        // The value is thrown away on purpose. Reading it ties this callback to coreBusiness, so
        // the label is worked out again when the business changes, even if showVehicle does not
        // itself read anything that is tracked.
        if (c)
            (void)c->coreBusiness();
        // The handler is optional, and without it the plain "Manufacturing Year" label is used.
        const bool vehicle = showVehicle && showVehicle();
        year->updateProps([&](BorderTextField::Props& p) {
            p.label = vehicle ? QStringLiteral("Vehicle Manufacturing Year") : QStringLiteral("Manufacturing Year");
        });
    });
    column->addWidget(FormUIHelper::buildRedesignRow({warranty, year}));
    return box;
}
