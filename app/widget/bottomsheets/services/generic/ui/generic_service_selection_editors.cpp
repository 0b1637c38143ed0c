// The editor card under a picked service or part: price, quantity, commission, HSN or SAC code
// with its description, GST rate and the with-or-plus-GST switch. The values live in the picker
// controller's text fields; the fields here only show them and call the controller.

#include "app/widget/bottomsheets/services/generic/ui/generic_service_selection_screen.h"

#include "app/utils/money/typed_amount.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/bottomsheets/services/generic/ui/catalogue_row_rules.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"
#include "platform/state/bound.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <variant>

namespace {

using Picker = GenericServiceSelectionController;

// Lies over a locked field: the field takes no input and a press explains why.
class LockShield final : public QWidget {
public:
    // The shield is a child of the field it covers, so it is deleted with the field and its
    // geometry is in the field's own coordinates. It sits in no layout, which is why it has to
    // copy the field's rectangle here and again on each resize.
    LockShield(QWidget* field, QString message) : QWidget(field), m_message(std::move(message))
    {
        setObjectName(QStringLiteral("lockShield"));
        setAttribute(Qt::WA_NoSystemBackground);
        setCursor(Qt::ForbiddenCursor);
        // Without this filter the shield would keep the size the field had when it was locked, and
        // a field that grew later could be pressed beside it.
        field->installEventFilter(this);
        setGeometry(field->rect());
        raise();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Raising again after a resize keeps the shield above the field's other children, which
        // would otherwise receive the press.
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            raise();
        }
        // Returning false lets the field handle the event itself; the shield only watches the
        // resize and must not swallow it.
        return false;
    }
    // This covers the mouse only. The callers also set isDisabled or readOnly on the field, so a
    // lock needs both the shield and that property.
    void mousePressEvent(QMouseEvent*) override { ModernToast::showInfo(m_message, this); }
    // The empty body matters: QWidget's own handler ignores the release, and Qt would then pass it
    // on to the parent, which is the locked field.
    void mouseReleaseEvent(QMouseEvent*) override {}
    // Nothing is painted, and with WA_NoSystemBackground set the field's value stays visible
    // through the shield.
    void paintEvent(QPaintEvent*) override {}

private:
    QString m_message;
};

// A small round icon button at the end of the quantity field.
class StepButton final : public QAbstractButton {
public:
    // The name does two jobs: it is the object name and it picks the tooltip. Exactly "qtyMinus"
    // gives "Less", and any other name gives "More".
    StepButton(const QString& name, const QString& icon, QWidget* parent) : QAbstractButton(parent), m_icon(icon)
    {
        setObjectName(name);
        setFixedSize(26, 26);
        setCursor(Qt::PointingHandCursor);
        // With tab focus only, a mouse click does not move the focus onto the button, while the
        // keyboard can still reach it.
        setFocusPolicy(Qt::TabFocus);
        setToolTip(name == QLatin1String("qtyMinus") ? QStringLiteral("Less") : QStringLiteral("More"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(p, m_icon, QRectF(rect()).adjusted(3, 3, -3, -3), AppColors::color(AppColors::primaryColor));
        // The ring is drawn with a 2 px pen that reaches 1 px to each side of its line, so the 1
        // px inset keeps it from being cut off at the widget's edge.
        if (hasFocus()) {
            p.setPen(QPen(AppColors::color(AppColors::blue200), 2));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    QString m_icon;
};

// The editor card: white, rounded, a thin rule between its sections.
class RedesignCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppColors::color(AppColors::grey200), 1));
        p.setBrush(AppColors::color(AppColors::white));
        // A 1 px pen is centred on its path. The half pixel inset puts that line in the middle of
        // the outermost pixels, so the border is neither blurred over two of them nor cut.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// A look that follows the field's own text at once and the picker's refresh counter.
void followLook(QWidget* field, TextEditingController* text, std::function<void()> refresh)
{
    // The connection takes a copy of refresh and has to come before the obx call, which moves the
    // function away. With the field as context, the connection ends when the field is deleted.
    if (text)
        QObject::connect(text, &TextEditingController::textChanged, field, [refresh] { refresh(); });
    bx::obx(field, std::move(refresh));
}

// QMap::value gives a null pointer for an id it does not hold, so a row without a controller reads
// as empty text and callers need no check of their own.
QString textOf(const QMap<qint64, TextEditingController*>& fields, qint64 id)
{
    const TextEditingController* field = fields.value(id);
    return field ? field->text() : QString();
}

// Spaces around the text do not count, so " 0 " clears just like "0" or a blank field. Only a lone
// zero matches: "10", "0.5" and "00" return false and the text stays.
bool clearsAtOnce(const QString& typed)
{
    const QString t = typed.trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

QWidget* row(const QList<QWidget*>& cells) { return FormUIHelper::buildRedesignRow(cells); }

// Builds one suggestion, without a parent, for the list that asked for it. The heading, such as
// "8708 [type]", is put together the same way as in the itemText callback of _buildHsnField, so a
// change to one belongs in the other too.
QWidget* hsnRow(const HsnCodeData& item)
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    QString head = item.hsnCode.value_or(QString());
    if (item.type)
        head += QStringLiteral(" [") + *item.type + QStringLiteral("]");
    auto* code = new QLabel(head, box);
    code->setObjectName(QStringLiteral("hsnSuggestionCode"));
    AppTextStyle{.color = AppColors::color(AppColors::grey900), .size = 13, .weight = 700}.applyTo(code);
    col->addWidget(code);
    const QString description = item.description.value_or(QString());
    if (!description.isEmpty()) {
        auto* text = new QLabel(description, box);
        text->setObjectName(QStringLiteral("hsnSuggestionDescription"));
        text->setWordWrap(true);
        AppTextStyle{.color = AppColors::color(AppColors::grey600), .size = 11}.applyTo(text);
        // This caps a long description at about two lines: with a line spacing of 14 px the limit
        // is 14 * 2 + 2 = 30 px. The style is applied first because the height is measured with
        // the label's own font.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 2);
        col->addWidget(text);
    }
    return box;
}

} // namespace

// Either condition is enough: the commission flow shows the field by itself, and other flows can
// ask for it with the flag. Both card bodies choose their layout by this answer.
bool GenericServiceSelectionScreen::_showCommission() const
{
    return m_args.selectionFlow == SelectionFlow::commission || m_args.showCommissionFields;
}

// The purchase price of a service arrives as text and is turned into a number first, while its
// sale price is passed on as it is. A missing price counts as 0 in both cases, and without a
// picker the sale price is used.
QString GenericServiceSelectionScreen::_initialServicePrice(const ServiceListVehicleService& service) const
{
    const GenericServiceSelectionController* c = picker();
    if (c && c->isPurchaseEntry())
        return picker_rows::initialPriceText(picker::typedNumberOrZero(service.purchasePrice.value_or(QStringLiteral("0"))));
    return picker_rows::initialPriceText(service.price.value_or(0));
}

// The same choice as for a service, except that the purchase price of a part needs no conversion
// from text. The result is the starting text handed over when the part's price controller is
// requested.
QString GenericServiceSelectionScreen::_initialPartPrice(const VehicleProductListVehicleProducts& part) const
{
    const GenericServiceSelectionController* c = picker();
    if (c && c->isPurchaseEntry())
        return picker_rows::initialPriceText(part.purchasePrice.value_or(0));
    return picker_rows::initialPriceText(part.price.value_or(0));
}

// Keeps one focus node per key, so a rebuilt field gets the node its predecessor used. The key
// must be unique across services and parts, which can share an id: "price_7" and
// "vehicle_product_price_7" are different fields.
FocusNode* GenericServiceSelectionScreen::_getManagedFocusNode(const QString& key, std::function<void()> onFocusLost)
{
    // For a key that is already known, the new onFocusLost is dropped and the first one stays
    // connected. An action must therefore not capture a particular field widget; the callers here
    // capture the picker and the id, which outlast a rebuild.
    if (FocusNode* node = _managedFocusNodes.value(key))
        return node;
    // Deleted with the screen; a field whose node goes first takes one of its own.
    auto* node = new FocusNode;
    _managedFocusNodes.insert(key, node);
    connect(node, &FocusNode::focusChanged, this, [this, key, onFocusLost = std::move(onFocusLost)](bool hasFocus) {
        // Gaining the focus records the key, and a loss runs the action only if the key was
        // recorded. A node that reports a loss before the user was ever in the field does nothing.
        if (hasFocus) {
            _focusedFieldKeys.insert(key);
            return;
        }
        // After the event: the focus may leave because a card or the whole sheet is going, and
        // what the action changes rebuilds rows.
        if (_focusedFieldKeys.contains(key) && onFocusLost)
            bx::Clock::instance().singleShot(0, onFocusLost, this);
    });
    return node;
}

// Shows the price controller of one service or part. The text itself lives in that controller, so
// typing needs no copying here; the callbacks handle an emptied field, the loss of focus and the
// valid or error look.
QWidget* GenericServiceSelectionScreen::_buildPriceField(qint64 id, bool isService, TextEditingController* price)
{
    QPointer<Picker> pc(m_picker);
    const bool purchase = pc && pc->isPurchaseEntry();
    const QString key = (isService ? QStringLiteral("price_") : QStringLiteral("vehicle_product_price_")) + QString::number(id);
    FocusNode* node = _getManagedFocusNode(key, [pc, id, isService] {
        if (!pc)
            return;
        if (isService)
            pc->handlePriceFocusLost(id);
        else
            pc->handlevehicleproductsPriceFocusLost(id);
    });
    auto* field = new BorderTextField({.controller = price,
                                       .label = purchase ? QStringLiteral("Purchase Price") : QStringLiteral("Sale Price"),
                                       .hint = purchase ? QStringLiteral("Purchase Price") : QStringLiteral("Enter Selling Price"),
                                       .keyboardType = TextInputType::Number,
                                       .onChanged = [pc, id, isService](const QString& text) {
                                           // Ordinary typing ends here, since the controller
                                           // already holds the text. Only a blank or a lone zero
                                           // goes on to clear it.
                                           if (!pc || !clearsAtOnce(text))
                                               return;
                                           // The controller is looked up by id when the text
                                           // changes instead of being captured, so one that has
                                           // left the picker's map is not touched.
                                           if (TextEditingController* own = (isService ? pc->priceControllers : pc->vehicleProductPriceControllers).value(id))
                                               own->clear();
                                       },
                                       .focusNode = node});
    field->setObjectName(QStringLiteral("priceField"));
    _listenToController(price);
    followLook(field, price, [pc, field] {
        if (!pc)
            return;
        // Reading the refresh counter ties the look to it. Without this line the field would
        // follow its own text but miss changes that the picker announces only through the counter.
        pc->refreshUI();
        // Two separate checks feed the look: hasValidPrice decides between valid and error, and
        // readTypedAmount supplies the message. Both read the field's current text, so they
        // describe the same input.
        const bool ok = Picker::hasValidPrice(field->text());
        const QString refused = bx::money::readTypedAmount(field->text()).error;
        field->updateProps([&](BorderTextField::Props& p) {
            p.isError = !ok;
            p.isValid = ok;
            p.errorText = refused;
        });
    });
    return field;
}

// A quantity is kept twice, as a number and as text. Typing writes the number, while the step
// buttons write the number and then have the picker update the text. Any new way to change the
// quantity has to keep both in step.
QWidget* GenericServiceSelectionScreen::_buildQtyField(qint64 partId)
{
    QPointer<Picker> pc(m_picker);
    // Both quantity objects come from the picker, so nothing can be built without one. An empty
    // widget is returned so that the caller still has something to place in its row.
    if (!pc)
        return new QWidget(this);
    const Picker::QuantityRx quantity = pc->getVehicleProductQuantityController(partId, 1.0);
    TextEditingController* text = pc->getVehicleProductQuantityTextController(partId, 1.0);
    FocusNode* node = _getManagedFocusNode(QStringLiteral("vehicle_product_quantity_") + QString::number(partId), [pc, partId] {
        if (pc)
            pc->handleVehicleProductQuantityFocusLost(partId);
    });
    auto* steps = new QWidget;
    steps->setObjectName(QStringLiteral("qtySteps"));
    auto* h = new QHBoxLayout(steps);
    h->setContentsMargins(0, 0, 4, 0);
    h->setSpacing(2);
    auto* minus = new StepButton(QStringLiteral("qtyMinus"), QStringLiteral("remove_circle_outline"), steps);
    auto* plus = new StepButton(QStringLiteral("qtyPlus"), QStringLiteral("add_circle_outline"), steps);
    h->addWidget(minus);
    h->addWidget(plus);
    // The callbacks hold the number weakly and lock it on each use. A strong copy would keep the
    // quantity alive for as long as the buttons exist, even after the picker has dropped it.
    std::weak_ptr<bx::Rx<double>> weak = quantity;
    connect(minus, &QAbstractButton::clicked, steps, [pc, weak, partId] {
        const Picker::QuantityRx q = weak.lock();
        // Stepping down needs a value above 1, so the result stays above 0: 3 goes to 2 and then
        // 1, where it stops, and 1.5 goes to 0.5. Writing the test as a negation also stops on a
        // value that is not a number.
        if (!pc || !q || !(q->peek() > 1))
            return;
        // The number is set before the text is updated, so that the update finds the new quantity.
        q->set(q->peek() - 1);
        pc->updateQuantityTextController(partId);
    });
    connect(plus, &QAbstractButton::clicked, steps, [pc, weak, partId] {
        const Picker::QuantityRx q = weak.lock();
        if (!pc || !q)
            return;
        // There is no upper limit here, and a fraction is kept: 1.5 becomes 2.5.
        q->set(q->peek() + 1);
        pc->updateQuantityTextController(partId);
    });
    auto* field = new BorderTextField({.controller = text,
                                       .label = QStringLiteral("Qty"),
                                       .hint = QStringLiteral("e.g. 1"),
                                       .keyboardType = TextInputType::Number,
                                       .onChanged = [weak](const QString& typed) {
                                           const Picker::QuantityRx q = weak.lock();
                                           if (!q)
                                               return;
                                           // An emptied field counts as a quantity of 1 at once,
                                           // while the field is still shown as an error because
                                           // its text is blank. The text is not filled in here, so
                                           // the user can go on typing.
                                           if (typed.trimmed().isEmpty()) {
                                               q->set(1.0);
                                               return;
                                           }
                                           const std::optional<double> n = picker::typedNumber(typed);
                                           // Text that is no number, or is not above 0, leaves the
                                           // last good quantity in place. After typing 5 and then
                                           // 0, the number remains 5 while the field shows an
                                           // error.
                                           if (n && *n > 0)
                                               q->set(*n);
                                       },
                                       .suffix = steps,
                                       .suffixConstraints = {.minimum = {56, 26}},
                                       .focusNode = node});
    field->setObjectName(QStringLiteral("qtyField"));
    _listenToController(text);
    followLook(field, text, [weak, field] {
        // The value is read only to subscribe to it, and the result is dropped on purpose. This
        // makes the look run again when the number changes; the check below uses the text.
        if (const Picker::QuantityRx q = weak.lock())
            (*q)();
        const bool ok = picker::typedNumberOrZero(field->text()) > 0;
        field->updateProps([&](BorderTextField::Props& p) {
            p.isError = !ok;
            p.isValid = ok;
        });
    });
    return field;
}

// The caller supplies onChanged because the two kinds differ: a service only clears its own text,
// while a part also makes sure that it has a quantity.
QWidget* GenericServiceSelectionScreen::_buildCommissionField(TextEditingController* commission, qint64 id, bool isService,
                                                              std::function<void(const QString&)> onChanged)
{
    QPointer<Picker> pc(m_picker);
    const QString key = (isService ? QStringLiteral("commission_") : QStringLiteral("vehicle_product_commission_")) + QString::number(id);
    FocusNode* node = _getManagedFocusNode(key, [pc, id, isService] {
        if (!pc)
            return;
        if (isService)
            pc->handleCommissionFocusLost(id);
        else
            pc->handleVehicleProductCommissionFocusLost(id);
    });
    auto* field = new BorderTextField({.controller = commission,
                                       .label = QStringLiteral("Commission"),
                                       .hint = QStringLiteral("Enter Commission Percentage"),
                                       .keyboardType = TextInputType::Number,
                                       .onChanged = std::move(onChanged),
                                       .focusNode = node});
    field->setObjectName(QStringLiteral("commissionField"));
    _listenToController(commission);
    followLook(field, commission, [pc, field, id, isService] {
        if (!pc)
            return;
        pc->refreshUI();
        const QString typed = field->text().trimmed();
        const double value = picker::typedNumberOrZero(typed);
        // The limit comes from the text now in the price field, not from the catalogue, so an
        // edited price counts. No signal of the price text is connected here, so a new price
        // reaches this check through the refresh counter.
        const double price = picker::typedNumberOrZero(textOf(isService ? pc->priceControllers : pc->vehicleProductPriceControllers, id));
        // Blank is an error, and so is a value above a known price: 600 against 500 fails. With a
        // price of 0 or none the upper limit is skipped and 600 passes. A typed 0 is valid, and a
        // value below 0 would be marked neither valid nor wrong.
        const bool error = typed.isEmpty() || (value > price && price > 0);
        field->updateProps([&](BorderTextField::Props& p) {
            p.isError = error;
            p.isValid = !typed.isEmpty() && value >= 0 && !error;
        });
    });
    return field;
}

// The dropdown is not given the rate controller. Its selection is worked out again on each refresh
// from the picker's rates and the rate text, and a choice goes back through the picker, which
// remains the owner of the value.
QWidget* GenericServiceSelectionScreen::_buildGstField(TextEditingController* rate, qint64 id, bool isService)
{
    QPointer<Picker> pc(m_picker);
    CustomListController* lists = bx::screenController<CustomListController>();
    QPointer<CustomListController> pl(lists);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("gstField"));
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    auto* field = new BorderTextField({.label = QStringLiteral("GST %"),
                                       .hint = QStringLiteral("Select GST Percentage"),
                                       .items = std::vector<DropdownItem>{},
                                       .onItemSelected = [pc, id, isService](const QVariant& chosen) {
                                           // An invalid QVariant means that nothing was chosen, so
                                           // it must not overwrite the stored rate with empty
                                           // text.
                                           if (!pc || !chosen.isValid())
                                               return;
                                           if (isService)
                                               pc->updateServiceGstTax(id, chosen.toString());
                                           else
                                               pc->updateProductGstTax(id, chosen.toString());
                                       }},
                                      holder);
    field->setObjectName(QStringLiteral("gstDropdown"));
    col->addWidget(field);
    _listenToController(rate);
    QPointer<TextEditingController> rateField(rate);
    // followLook keeps two copies of the refresh function, one for the text signal and one for
    // obx. The shared pointer lets both see the same shield; with a plain one each copy would lay
    // its own over the field. The inner QPointer turns null when the shield is deleted.
    auto shield = std::make_shared<QPointer<LockShield>>();
    followLook(field, rate, [pc, pl, field, rateField, id, isService, shield] {
        if (!pc || !pl)
            return;
        const QMap<qint64, QString> rates = isService ? pc->serviceGstTaxs() : pc->productGstTaxs();
        // An entry in the picker's map wins over the text, even when the entry is empty. The
        // controller's text is used only while the map has no entry for this id.
        const QString current = rates.contains(id) ? rates.value(id) : (rateField ? rateField->text() : QString());
        const QMap<qint64, Picker::LockedFields> lockedAll = isService ? pc->serviceLockedFields() : pc->productLockedFields();
        // An id without locks gives a null pointer, which is tested before the set is read.
        // Calling the object, as with the quantity, subscribes to it, so a lock added later
        // refreshes the field.
        const Picker::LockedFields locked = lockedAll.value(id);
        const bool isLocked = locked && (*locked)().contains(QStringLiteral("gst"));
        const QString label = pc->gstType() + QStringLiteral(" %");
        std::vector<DropdownItem> items;
        QVariant chosen;
        const std::optional<double> wanted = picker::typedNumber(current);
        for (const GstTaxData& slab : pl->gstTaxList()) {
            const QString text = slab.gstPercentage.value_or(QString());
            items.push_back({.id = text, .name = text});
            // The first match wins, but the loop goes on because the remaining slabs still have to
            // be added to the list.
            if (chosen.isValid() || current.trimmed().isEmpty())
                continue;
            const std::optional<double> number = picker::typedNumber(text);
            // Comparing numbers as well as text lets a stored "18.0" find the slab "18". The
            // slab's own text becomes the selection, so it equals the id of one of the items.
            if (text == current || (wanted && number && *wanted == *number))
                chosen = text;
        }
        // The error look depends on the rate text, not on a match. A rate that is missing from the
        // list leaves nothing selected but does not count as empty.
        const bool empty = current.trimmed().isEmpty();
        field->updateProps([&](BorderTextField::Props& p) {
            p.label = label;
            p.items = items;
            p.selectedValue = chosen;
            p.isError = empty;
            p.isValid = !empty;
            p.isDisabled = isLocked;
        });
        // The look runs many times while a field is locked, so a shield is made only when there is
        // none yet. When the lock goes, deleteLater removes it only after the current event has
        // been handled.
        if (isLocked && !*shield)
            *shield = new LockShield(field, QStringLiteral("GST Tax % cannot be changed once set"));
        else if (!isLocked && *shield)
            (*shield)->deleteLater();
    });
    return holder;
}

// Serves both SAC and HSN codes. The label is more than a caption: the exact text "SAC Code" picks
// the example in the hint, and the label also begins the message shown on a locked field.
QWidget* GenericServiceSelectionScreen::_buildHsnField(TextEditingController* hsn, const QString& label, qint64 id, bool isService)
{
    QPointer<Picker> pc(m_picker);
    using HsnField = ModernSuggestionField<HsnCodeData>;
    auto* field = new HsnField({.controller = hsn,
                                .label = label,
                                .hint = label == QLatin1String("SAC Code") ? QStringLiteral("e.g. 9987") : QStringLiteral("e.g. 8708"),
                                .itemText = [](const HsnCodeData& s) {
                                    QString text = s.hsnCode.value_or(QString());
                                    if (s.type)
                                        text += QStringLiteral(" [") + *s.type + QStringLiteral("]");
                                    return text;
                                },
                                .onSearch = [pc, isService](const QString& text) {
                                    // The search passes on the text and the kind but no id,
                                    // whereas a tapped suggestion also carries the id of the row
                                    // it belongs to.
                                    if (pc)
                                        pc->onHsnCodeChanged(text, isService);
                                },
                                .onSelected = [pc, id, isService](const HsnCodeData& s) {
                                    if (pc)
                                        pc->onHsnCodeSuggestionTap(s, id, isService);
                                },
                                .itemBuilder = [](const HsnCodeData& s) { return hsnRow(s); }});
    field->setObjectName(QStringLiteral("hsnField"));
    _listenToController(hsn);
    auto shield = std::make_shared<QPointer<LockShield>>();
    const QString lockedText = label + QStringLiteral(" cannot be changed once set");
    followLook(field, hsn, [pc, field, id, isService, shield, lockedText] {
        if (!pc)
            return;
        const QMap<qint64, Picker::LockedFields> lockedAll = isService ? pc->serviceLockedFields() : pc->productLockedFields();
        const Picker::LockedFields locked = lockedAll.value(id);
        const bool isLocked = locked && (*locked)().contains(QStringLiteral("hsn"));
        const bool loading = pc->isLoadingHsnCode();
        // The suggestions and the loading flag are read without an id, so the code fields of all
        // open cards get the same list from the picker.
        const QList<HsnCodeData> list = pc->hsnCodeSuggestions();
        const TextEditingController* text = field->controller();
        const bool empty = !text || text->text().trimmed().isEmpty();
        field->updateProps([&](HsnField::Props& p) {
            p.suggestions = std::vector<HsnCodeData>(list.begin(), list.end());
            p.isLoading = loading;
            p.readOnly = isLocked;
            p.isError = empty;
            p.isValid = !empty;
        });
        if (isLocked && !*shield)
            *shield = new LockShield(field, lockedText);
        else if (!isLocked && *shield)
            (*shield)->deleteLater();
    });
    return field;
}

QWidget* GenericServiceSelectionScreen::_buildHsnDescriptionWidget(qint64 id, bool isService)
{
    QPointer<Picker> pc(m_picker);
    auto* line = new QLabel;
    line->setObjectName(QStringLiteral("hsnDescription"));
    line->setWordWrap(true);
    line->setContentsMargins(16, 2, 16, 0);
    AppTextStyle{.color = AppColors::color(AppColors::grey600), .size = 11}.applyTo(line);
    bx::obx(line, [pc, line, id, isService] {
        if (!pc)
            return;
        const QString text = (isService ? pc->serviceHsnDescriptions() : pc->productHsnDescriptions()).value(id);
        line->setText(text);
        // A hidden widget takes no room in its layout, so a card without a description has no
        // blank line below its first row.
        line->setVisible(!text.isEmpty());
    });
    return line;
}

QWidget* GenericServiceSelectionScreen::_buildGstOnSwitch(qint64 id, bool isService)
{
    QPointer<Picker> pc(m_picker);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("gstOnSwitch"));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(8, 0, 0, 0);
    h->setSpacing(6);
    auto* label = new QLabel(box);
    label->setObjectName(QStringLiteral("gstOnLabel"));
    AppTextStyle{.color = AppColors::color(AppColors::grey700), .size = 12, .weight = 600}.applyTo(label);
    // Made in its current position: it slides only when it changes.
    const bool startsOn = pc && (isService ? pc->getServiceIsGstOn(id) : pc->getProductIsGstOn(id));
    auto* toggle = new CustomSwitch({.value = startsOn,
                                     .onChanged = [pc, id, isService](bool on) {
                                        if (!pc)
                                            return;
                                        if (isService)
                                            pc->setServiceIsGstOn(id, on, true);
                                        else
                                            pc->setProductIsGstOn(id, on, true);
                                    }},
                                    box);
    toggle->setObjectName(QStringLiteral("gstOnToggle"));
    h->addWidget(label);
    h->addWidget(toggle);
    bx::obx(box, [pc, label, toggle, id, isService] {
        if (!pc)
            return;
        // The label and the switch are both set from the picker, so a change made elsewhere shows
        // here as soon as the refresh counter moves.
        pc->refreshUI();
        const bool on = isService ? pc->getServiceIsGstOn(id) : pc->getProductIsGstOn(id);
        label->setText(on ? QStringLiteral("With GST") : QStringLiteral("Plus GST"));
        toggle->setValue(on);
    });
    return box;
}

// Stacks the sections and puts a rule between neighbours. Null sections are skipped, and the first
// flag changes only after a real one is added, so {null, A, B} gives a single rule between A and B
// and none at the top.
QWidget* GenericServiceSelectionScreen::_buildRedesignCard(const QList<QWidget*>& sections)
{
    auto* card = new RedesignCard;
    card->setObjectName(QStringLiteral("editorCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(10, 10, 10, 4);
    col->setSpacing(0);
    bool first = true;
    for (QWidget* section : sections) {
        if (!section)
            continue;
        if (!first) {
            col->addSpacing(8);
            auto* rule = new QWidget(card);
            rule->setObjectName(QStringLiteral("sectionRule"));
            rule->setFixedHeight(1);
            // A plain QWidget fills itself with its palette's Window colour only when this is on;
            // without it the rule would be invisible.
            rule->setAutoFillBackground(true);
            QPalette pal = rule->palette();
            pal.setColor(QPalette::Window, AppColors::color(AppColors::redesignSectionBorder));
            rule->setPalette(pal);
            col->addWidget(rule);
            col->addSpacing(8);
        }
        col->addWidget(section);
        first = false;
    }
    return card;
}

// ---- the cards ----

namespace {

// The last row of a GST layout: the edit button takes the free width, the switch the end.
QWidget* editAndSwitch(QWidget* edit, QWidget* gstSwitch)
{
    auto* line = new QWidget;
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    h->addWidget(edit, 1);
    h->addWidget(gstSwitch);
    return line;
}

// Turns a mixed list into a column: a widget is added as it is and a number becomes a gap in
// pixels. {row, 4, edit} gives the row, 4 px of space and then the button. The column's own
// spacing is 0, so the gaps come from the list alone.
QWidget* stack(const QList<std::variant<QWidget*, int>>& parts)
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("editorBody"));
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (const auto& part : parts) {
        if (const int* gap = std::get_if<int>(&part))
            col->addSpacing(*gap);
        else
            col->addWidget(std::get<QWidget*>(part));
    }
    return body;
}

} // namespace

QWidget* GenericServiceSelectionScreen::_buildServiceCard(qint64 id, const ServiceListVehicleService& service)
{
    GenericServiceSelectionController* c = picker();
    QList<QWidget*> sections;
    if (c && c->isServiceAmcExhausted(id)) {
        auto* notice = new QWidget;
        notice->setObjectName(QStringLiteral("amcNotice"));
        // The selector names the notice itself, because a bare style would also reach its children
        // and draw the border around the icon and the label.
        notice->setStyleSheet(QStringLiteral("#amcNotice { background: #FFF7ED; border: 1px solid #FED7AA; border-radius: 8px; }"));
        auto* h = new QHBoxLayout(notice);
        h->setContentsMargins(8, 6, 8, 6);
        h->setSpacing(6);
        // Top alignment keeps the icon beside the first line when the text wraps.
        h->addWidget(new MaterialIconView(QStringLiteral("info_outline"), AppColors::color(AppColors::orange700), 16, notice), 0, Qt::AlignTop);
        auto* text = new QLabel(QStringLiteral("AMC plan is active, but this service limit has been used up. Standard price applies."), notice);
        text->setObjectName(QStringLiteral("amcNoticeText"));
        text->setWordWrap(true);
        AppTextStyle{.color = AppColors::color(AppColors::orange700), .size = 12, .weight = 500}.applyTo(text);
        h->addWidget(text, 1);
        sections << notice;
    }
    // peek reads the GST mode without subscribing, so the layout is fixed when the card is built.
    // Changing the mode means building the card again, not refreshing its fields.
    sections << _buildServiceSelectedBody(id, service, c && c->isWithGst.peek());
    return _buildRedesignCard(sections);
}

QWidget* GenericServiceSelectionScreen::_buildPartCard(qint64 id, const VehicleProductListVehicleProducts& part)
{
    GenericServiceSelectionController* c = picker();
    return _buildRedesignCard({_buildPartSelectedBody(id, part, c && c->isWithGst.peek())});
}

// Requests the text controllers first, then builds the fields and picks one of four layouts by GST
// mode and commission. The starting values come from the service, and the code and rate
// controllers are requested even when the layout does not show them.
QWidget* GenericServiceSelectionScreen::_buildServiceSelectedBody(qint64 id, const ServiceListVehicleService& service, bool isWithGst)
{
    QPointer<Picker> pc(m_picker);
    if (!pc)
        return new QWidget;
    const bool showCommission = _showCommission();
    TextEditingController* commission = pc->getCommissionController(id, pc->getInitialCommissionForService(service));
    TextEditingController* price = pc->getPriceController(id, _initialServicePrice(service));
    TextEditingController* hsn = pc->getServiceHsnController(id, service.hsnCode.value_or(QString()), service.description);
    TextEditingController* rate = pc->getServiceGstTaxController(id, service.gstTax.value_or(QString()));
    QPointer<GenericServiceSelectionScreen> self(this);
    // The click comes long after this method has returned, so the service is captured by value and
    // the screen and the picker through guarded pointers. A captured reference to the argument
    // could be dangling by then.
    QWidget* edit = FormUIHelper::buildRedesignEditButton([pc, self, service] {
        if (pc && self)
            bx::startDetached(bx::ownedBy(self.data(), pc->openEditService(self.data(), service)), QStringLiteral("edit service"));
    }, QStringLiteral("Edit Service details"));
    // The field is built only when this is called. Building it up front would leave a widget
    // without a parent or a place whenever commission is off.
    const auto commissionField = [&] {
        return _buildCommissionField(commission, id, true, [pc, id](const QString& typed) {
            if (pc && clearsAtOnce(typed))
                if (TextEditingController* own = pc->commissionControllers.value(id))
                    own->clear();
        });
    };
    QWidget* priceField = _buildPriceField(id, true, price);
    if (!isWithGst) {
        if (showCommission)
            return stack({row({commissionField(), priceField}), 4, edit});
        return stack({row({priceField}), 4, edit});
    }
    // The GST widgets are made after the early returns above for the same reason: they have no
    // parent until a layout takes them.
    QWidget* sac = _buildHsnField(hsn, QStringLiteral("SAC Code"), id, true);
    QWidget* gst = _buildGstField(rate, id, true);
    QWidget* last = editAndSwitch(edit, _buildGstOnSwitch(id, true));
    // Commission takes the place beside the price, so the SAC code moves down next to the GST
    // rate. Each widget may appear once in the list, since adding it to a second layout would move
    // it there.
    if (showCommission)
        return stack({row({commissionField(), priceField}), _buildHsnDescriptionWidget(id, true), 8, row({sac, gst}), 4, last});
    return stack({row({sac, priceField}), _buildHsnDescriptionWidget(id, true), 8, row({gst}), 4, last});
}

// Follows the same steps as the service body, with a quantity field added. That field is created
// in each case, so each of the four layouts has to give it a place.
QWidget* GenericServiceSelectionScreen::_buildPartSelectedBody(qint64 id, const VehicleProductListVehicleProducts& part, bool isWithGst)
{
    QPointer<Picker> pc(m_picker);
    if (!pc)
        return new QWidget;
    const bool showCommission = _showCommission();
    TextEditingController* commission = pc->getVehicleProductCommissionController(id, pc->getInitialCommissionForPart(part));
    TextEditingController* price = pc->getvehicleproductsPriceController(id, _initialPartPrice(part));
    TextEditingController* hsn = pc->getProductHsnController(id, part.hsnCode.value_or(QString()));
    TextEditingController* rate = pc->getProductGstTaxController(id, part.gstTax.value_or(QString()));
    QPointer<GenericServiceSelectionScreen> self(this);
    QWidget* edit = FormUIHelper::buildRedesignEditButton([pc, self, part] {
        if (pc && self)
            bx::startDetached(bx::ownedBy(self.data(), pc->openEditProduct(self.data(), part)), QStringLiteral("edit part"));
    }, QStringLiteral("Edit Spare Part details"));
    const auto commissionField = [&] {
        return _buildCommissionField(commission, id, false, [pc, id](const QString& typed) {
            if (!pc)
                return;
            // Clearing returns early, so an emptied commission does not go on to ask for a
            // quantity; only a real value does.
            if (clearsAtOnce(typed)) {
                if (TextEditingController* own = pc->vehicleProductCommissionControllers.value(id))
                    own->clear();
                return;
            }
            // A part with a commission has a quantity (1 when it had none).
            pc->getVehicleProductQuantityController(id);
        });
    };
    QWidget* priceField = _buildPriceField(id, false, price);
    QWidget* qty = _buildQtyField(id);
    if (!isWithGst) {
        if (showCommission)
            return stack({row({commissionField(), priceField}), 8, row({qty}), 4, edit});
        return stack({row({qty, priceField}), 4, edit});
    }
    QWidget* hsnField = _buildHsnField(hsn, QStringLiteral("HSN Code"), id, false);
    QWidget* gst = _buildGstField(rate, id, false);
    QWidget* last = editAndSwitch(edit, _buildGstOnSwitch(id, false));
    // With commission shown, the quantity moves from beside the price to the HSN row and the GST
    // rate gets a row of its own. The description stays under the first row in both GST layouts,
    // wherever the code field is.
    if (showCommission)
        return stack({row({commissionField(), priceField}), _buildHsnDescriptionWidget(id, false), 8, row({qty, hsnField}), 8, row({gst}), 4, last});
    return stack({row({qty, priceField}), _buildHsnDescriptionWidget(id, false), 8, row({hsnField, gst}), 4, last});
}
