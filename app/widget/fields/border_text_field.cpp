/*
 * Draws and runs a bordered field that is a one-line editor, a multi-line editor or, in dropdown
 * mode, a read-only line with a list. Typed text passes the length limit and the formatters, is
 * corrected in the editor, then goes to the controller and the change callback; text set on the
 * controller travels the other way. A flag marks the field's own writes so they do not count as
 * typing. Changes of props, text or focus end in refreshLook(), which derives layout and colours
 * from the state. Callbacks may delete the field, so code that goes on after one checks a guarded
 * pointer.
 */
#include "app/widget/fields/border_text_field.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/fields/dropdown_option_list.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_focus.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/floating_layer.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/transparent_input.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/clock.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

QColor fc(QRgb c) { return FieldColors::color(c); }

// Room above the box for the half of the floating label that stands over the outline.
constexpr int kLabelOverhang = 8;
constexpr int kPaddingLeft = 16;
// Also the left inset of a prefix widget and the side margin of the error text.
constexpr int kPaddingRight = 12;
constexpr int kMultiLinePaddingTop = 16;
constexpr int kMultiLinePaddingBottom = 12;
constexpr int kErrorGap = 4;
constexpr int kSlotGap = 8;
// A floating label is drawn at the toolkit's usual three quarters of the label's size.
constexpr qreal kFloatingLabelScale = 0.75;
constexpr int kArrowSize = 24;
constexpr int kArrowRightSpace = 8;

// A widget its owner hid on purpose stays hidden when the field takes it in.
bool explicitlyHidden(const QWidget* w)
{
    // Qt marks a widget that was not shown yet as hidden too, so the hidden flag alone proves
    // nothing; the second flag tells that show or hide was asked for.
    return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

AppTextStyle inputStyle() { return textStyleW600(AppColors::color(AppColors::blackText), 15); }

// A chosen option's name is shown whole: in the kit's smaller text sizes when the box is too
// narrow for it, and, when even the smallest cannot hold it, with the whole name as tooltip.
void fitDropdownText(QLineEdit* line)
{
    // QLineEdit keeps two pixels free at each side of its text.
    const int room = line->width() - 5;
    const QString text = line->text();
    AppTextStyle style = inputStyle();
    bool fits = false;
    // Stops at the first size that fits. With 100 pixels of room and a name 120 wide at 15, 104 at
    // 13 and 96 at 12, size 12 is used without a tooltip. If none fits, the style is left at 12
    // and the tooltip carries the name.
    for (const qreal size : {15.0, 13.0, 12.0}) {
        style.size = size;
        if (QFontMetrics(style.font()).horizontalAdvance(text) <= room) {
            fits = true;
            break;
        }
    }
    if (line->font() != style.font())
        line->setFont(style.font());
    line->setToolTip(fits ? QString() : text);
    // The start of the name, not its end, is in sight.
    line->setCursorPosition(0);
}

QColor withOpacity(QColor c, qreal opacity)
{
    c.setAlphaF(float(opacity));
    return c;
}

} // namespace

BorderTextField::BorderTextField(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("borderTextField"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);

    // The order of the set-up matters: buildInput() attaches the editor to the focus node,
    // adoptController() writes its text into the editor, and applyProps() lays out parts that must
    // exist by then.
    adoptFocusNode(m_props.focusNode);

    // An unseen child with exactly the box's geometry, without the label overhang or the error
    // text. The dropdown layer is anchored to it, so the list lines up with the box and not with
    // the whole field.
    m_boxAnchor = new QWidget(this);
    m_boxAnchor->setObjectName(QStringLiteral("fieldBox"));
    m_boxAnchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_boxAnchor->lower();

    m_errorLabel = new QLabel(this);
    m_errorLabel->setObjectName(QStringLiteral("fieldErrorText"));
    m_errorLabel->setWordWrap(true);
    textStyleW400(fc(FieldColors::error), 12).applyTo(m_errorLabel);
    m_errorLabel->hide();

    m_prefixText = new QLabel(this);
    m_prefixText->setObjectName(QStringLiteral("fieldPrefixText"));
    m_suffixText = new QLabel(this);
    m_suffixText->setObjectName(QStringLiteral("fieldSuffixText"));
    for (QLabel* fixed : {m_prefixText, m_suffixText}) {
        inputStyle().applyTo(fixed);
        // Presses on the fixed texts fall through to the field, which treats them as presses on
        // the box.
        fixed->setAttribute(Qt::WA_TransparentForMouseEvents);
        fixed->hide();
    }

    buildInput();
    adoptController(m_props.controller);
    adoptDecorations(m_props.prefix, m_props.suffix);

    _animationController = new ClockAnimation(kExpandDurationMs, [this](qreal t) {
        // The layer may already be closed and gone when a tick arrives.
        if (m_layer)
            m_layer->setProgress(easeInOutCurve().valueForProgress(t));
    }, this);
    m_arrowAnimation = new ClockAnimation(kExpandDurationMs, [this](qreal t) {
        // Runs from the turn the arrow had when the animation began, so closing halfway through
        // opening turns back from there without a jump: from 0.4 to 0, the half-way eased value is
        // 0.2.
        if (m_arrow)
            m_arrow->setTurn(m_arrowFrom + (m_arrowTo - m_arrowFrom) * easeInOutCurve().valueForProgress(t));
    }, this);

    bx::ever(FormValidationUX::submitAttempted(), [this](bool attempted) {
        if (!attempted)
            return;
        // Latches whether the field was in error at the moment of the submit. look() goes on
        // showing the error while the latch is set, even if isError is cleared, until the text
        // changes, an option is chosen or the field becomes valid.
        _submitError = m_props.isError;
        refreshLook();
    }, this);

    applyProps();
    _updateControllerText();
}

void BorderTextField::adoptFocusNode(FocusNode* node)
{
    // A node made here is a child of the field and is deleted with it; a lent one stays the
    // caller's.
    _ownsFocusNode = node == nullptr;
    _focusNode = node ? node : new FocusNode(this);
    connect(_focusNode, &FocusNode::focusChanged, this, [this](bool has) { onFocusChanged(has); });
    // A lent node that goes before the field is replaced by one of the field's own.
    if (node)
        connect(node, &QObject::destroyed, this, [this] {
            adoptFocusNode(nullptr);
            if (input())
                _focusNode->attach(input());
        });
}

BorderTextField::~BorderTextField()
{
    // The input's focus leaves while it is deleted; nothing of this field may hear it then.
    input()->removeEventFilter(this);
    disconnect(_focusNode, nullptr, this, nullptr);
    // A lent node may already serve a newer field; only our own input is let go.
    if (!_ownsFocusNode && _focusNode->widget() == input())
        _focusNode->attach(nullptr);
    // The list lives on the window's layer; it goes with the field.
    delete m_layer.data();
}

void BorderTextField::buildInput()
{
    // A missing maxLines counts as one line. Dropdown mode takes the one-line editor whatever
    // maxLines says.
    const bool multi = !isDropdownMode() && m_props.maxLines.value_or(1) > 1;
    if (multi) {
        m_multi = new QPlainTextEdit(this);
        m_multi->setObjectName(QStringLiteral("fieldInput"));
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_multi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_multi->document()->setDocumentMargin(0);
        m_multi->viewport()->setAutoFillBackground(false);
        // Tab moves on to the next widget instead of putting a tab character into the text.
        m_multi->setTabChangesFocus(true);
        // This signal also fires for text set in code, so m_settingText must be true around such
        // writes, or they would be formatted and reported as typing.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_settingText)
                onUserEdit();
        });
    } else {
        m_line = new QLineEdit(this);
        m_line->setObjectName(QStringLiteral("fieldInput"));
        m_line->setFrame(false);
        m_line->setTextMargins(0, 0, 0, 0);
        // QLineEdit sends textEdited for the user's edits but not for setText(), unlike
        // textChanged below, which also catches the names a dropdown gets from code.
        connect(m_line, &QLineEdit::textEdited, this, [this] {
            if (!m_settingText)
                onUserEdit();
        });
        connect(m_line, &QLineEdit::textChanged, this, [this] {
            if (isDropdownMode())
                fitDropdownText(m_line);
        });
    }
    QWidget* in = input();
    in->setAttribute(Qt::WA_MacShowFocusRect, false);
    inputStyle().applyTo(in);
    QPalette pal = in->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Text, AppColors::color(AppColors::blackText));
        pal.setColor(group, QPalette::Window, Qt::transparent);
    }
    in->setPalette(pal);
    makeInputTransparent(in);
    in->installEventFilter(this);
    _focusNode->attach(in);
}

QWidget* BorderTextField::input() const
{
    if (m_line)
        return m_line;
    return m_multi;
}

QString BorderTextField::text() const { return _effectiveController ? _effectiveController->text() : QString(); }

TextEditingController* BorderTextField::controller() const { return _effectiveController; }

FloatingLayer* BorderTextField::dropdownLayer() const { return m_layer; }

void BorderTextField::adoptController(TextEditingController* controller)
{
    // The old controller is disconnected before it may be deleted, so nothing from it reaches the
    // field afterwards. One lent by the caller is let go, not deleted.
    if (_effectiveController) {
        disconnect(_effectiveController, nullptr, this, nullptr);
        if (_ownsController)
            delete _effectiveController.data();
    }
    _ownsController = controller == nullptr;
    _effectiveController = controller ? controller : new TextEditingController(this);
    connect(_effectiveController, &TextEditingController::textChanged, this, [this](const QString& t) { onControllerText(t); });
    // A new controller starts the input afresh.
    const QString t = _effectiveController->text();
    m_settingText = true;
    if (m_line)
        m_line->setText(t);
    else
        m_multi->setPlainText(t);
    m_settingText = false;
    // The formatters compare the next edit with this value, so it must match what the editor now
    // shows; the caret counts as being at the end.
    m_lastValue = {t, int(t.size())};
}

void BorderTextField::adoptDecorations(QWidget* prefix, QWidget* suffix)
{
    // The field owns its prefix and suffix: a different pointer deletes the old widget, the same
    // pointer keeps it. Whether it was hidden is read before setParent(), which hides the widget
    // itself; a suffix is treated likewise.
    if (m_prefix != prefix) {
        delete m_prefix.data();
        m_prefix = prefix;
        if (prefix) {
            const bool keptHidden = explicitlyHidden(prefix);
            prefix->setParent(this);
            prefix->setVisible(!keptHidden);
            // Lets eventFilter() lay the parts out again when this widget is shown, hidden or asks
            // for a new layout.
            prefix->installEventFilter(this);
        }
    }
    if (m_suffix != suffix) {
        delete m_suffix.data();
        m_suffix = suffix;
        if (suffix) {
            const bool keptHidden = explicitlyHidden(suffix);
            suffix->setParent(this);
            suffix->setVisible(!keptHidden);
            suffix->installEventFilter(this);
        }
    }
    _buildDropdownIcon();
}

void BorderTextField::_buildDropdownIcon()
{
    // A suffix from the caller takes the arrow's place.
    const bool wanted = isDropdownMode() && !m_suffix;
    if (!wanted) {
        delete m_arrow;
        m_arrow = nullptr;
        return;
    }
    const QColor color = m_props.mutedArrow ? fc(FieldColors::arrowMuted) : AppColors::color(AppColors::primaryColor);
    if (!m_arrow) {
        m_arrow = new FieldIconView(FieldGlyph::ArrowDown, color, kArrowSize, this);
        m_arrow->setObjectName(QStringLiteral("dropdownArrow"));
        // An arrow made while the list is open starts out turned, with no animation.
        m_arrow->setTurn(_isOpen ? 1 : 0);
        m_arrow->show();
    }
    m_arrow->setColor(color);
}

void BorderTextField::setProps(Props props)
{
    // Set aside before props is moved away; they are compared with the parts in use further down.
    TextEditingController* wantedController = props.controller;
    QWidget* prefix = props.prefix;
    QWidget* suffix = props.suffix;
    // The focus node is taken once.
    props.focusNode = m_props.focusNode;
    const bool wasMulti = m_multi != nullptr;
    m_props = std::move(props);

    const bool wantMulti = !isDropdownMode() && m_props.maxLines.value_or(1) > 1;
    if (wantMulti != wasMulti) {
        // Changing between one and several lines needs a different editor. Deleting the old one
        // loses the focus, so it is noted first and asked for again after the new editor is
        // attached. A lent controller is adopted once more to fill the new editor with its text.
        const bool focused = _focusNode->hasFocus();
        delete input();
        m_line = nullptr;
        m_multi = nullptr;
        buildInput();
        adoptController(_effectiveController && !_ownsController ? _effectiveController.data() : nullptr);
        if (focused)
            _focusNode->requestFocus();
    }
    // The field's own controller counts as null here, so props that name no controller keep it
    // rather than making another.
    const TextEditingController* current = _ownsController ? nullptr : _effectiveController.data();
    if (wantedController != current)
        adoptController(wantedController);
    adoptDecorations(prefix, suffix);
    // Without items to choose from, an open list has no purpose and is closed.
    if (!isDropdownMode() && _isOpen)
        _closeDropdown();
    applyProps();
    _updateControllerText();
}

void BorderTextField::updateProps(const std::function<void(Props&)>& change)
{
    Props next = m_props;
    // The parts in use are put into the copy, so a change that touches just isError does not make
    // setProps() replace the controller, prefix or suffix.
    if (!_ownsController)
        next.controller = _effectiveController;
    next.prefix = m_prefix;
    next.suffix = m_suffix;
    change(next);
    setProps(std::move(next));
}

void BorderTextField::applyProps()
{
    QWidget* in = input();
    // In dropdown mode the line merely shows the chosen name; its text arrives through the
    // controller.
    const bool noTyping = isDropdownMode() || m_props.readOnly || m_props.isDisabled;
    const TextInputType kind = m_props.keyboardType.value_or(m_multi ? TextInputType::Multiline : TextInputType::Text);
    in->setInputMethodHints(inputMethodHintsFor(kind, m_props.enableSuggestions));
    in->setEnabled(!m_props.isDisabled);
    if (m_line) {
        m_line->setReadOnly(noTyping);
        m_line->setCursor(isDropdownMode() || m_props.readOnly ? Qt::PointingHandCursor : Qt::IBeamCursor);
    } else {
        m_multi->setReadOnly(noTyping);
    }
    if (isDropdownMode())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();

    m_prefixText->setText(m_props.prefixText);
    m_prefixText->setVisible(!m_props.prefixText.isEmpty());
    m_suffixText->setText(m_props.suffixText);
    m_suffixText->setVisible(!m_props.suffixText.isEmpty());
    m_errorLabel->setText(m_props.errorText);
    refreshLook();
}

int BorderTextField::boxHeight() const
{
    // An explicit height wins over the rest. Otherwise several lines are counted out: three lines
    // at a spacing of 18.4 give 55.2, rounded up to 56, plus 16 and 12 of padding, so 84.
    if (m_props.height)
        return *m_props.height;
    if (m_props.maxLines.value_or(1) <= 1 || isDropdownMode())
        return m_props.compact ? kCompactHeight : kHeight;
    const QFontMetricsF metrics(inputStyle().font());
    return qCeil(metrics.lineSpacing() * *m_props.maxLines) + kMultiLinePaddingTop + kMultiLinePaddingBottom;
}

QRect BorderTextField::boxRect() const { return QRect(0, kLabelOverhang, width(), boxHeight()); }

BorderTextField::Look BorderTextField::look() const
{
    // A current error comes first, then an error latched at submit unless the field is valid by
    // now. The valid look waits until the user has touched the field, so a prefilled form does not
    // open in it.
    if (m_props.isError || (_submitError && !m_props.isValid))
        return Look::Error;
    if (m_props.isValid && _touched)
        return Look::Valid;
    return Look::Plain;
}

QString BorderTextField::labelText() const
{
    return m_props.label && !m_props.label->isEmpty() ? *m_props.label : m_props.hint;
}

// The label rises to the outline once the field has focus or text; at rest in an empty box it
// stands where the text would be.
bool BorderTextField::isLabelFloating() const { return _hasFocus || !text().isEmpty(); }

QColor BorderTextField::labelColor() const
{
    switch (look()) {
    case Look::Error: return fc(FieldColors::error);
    case Look::Valid: return fc(FieldColors::validLabel);
    case Look::Plain: break;
    }
    return _hasFocus ? AppColors::color(AppColors::primaryColor) : fc(FieldColors::restLabel);
}

bool BorderTextField::isErrorTextShown() const { return look() == Look::Error && !m_props.errorText.isEmpty(); }

QColor BorderTextField::outlineColor() const
{
    // A disabled field keeps its grey outline during an error unless there is error text to go
    // with it.
    if (m_props.isDisabled)
        return isErrorTextShown() ? fc(FieldColors::error) : fc(FieldColors::disabledOutline);
    switch (look()) {
    case Look::Error: return fc(FieldColors::error);
    case Look::Valid: return fc(FieldColors::valid);
    case Look::Plain: break;
    }
    return _hasFocus ? AppColors::color(AppColors::primaryColor) : fc(FieldColors::restOutline);
}

QColor BorderTextField::fillColor() const
{
    if (m_props.isDisabled)
        return fc(FieldColors::disabledFill);
    switch (look()) {
    case Look::Error: return fc(FieldColors::errorFill);
    case Look::Valid: return fc(FieldColors::validFill);
    case Look::Plain: break;
    }
    return AppColors::color(AppColors::white);
}

QColor BorderTextField::hintColor() const
{
    switch (look()) {
    case Look::Error: return withOpacity(fc(FieldColors::error), 0.7);
    case Look::Valid: return withOpacity(fc(FieldColors::valid), 0.7);
    case Look::Plain: break;
    }
    return fc(FieldColors::restHint);
}

void BorderTextField::refreshLook()
{
    // The error text adds to the field's height, so the parent layout is told through
    // updateGeometry() before the parts are placed and painted again.
    m_errorLabel->setVisible(isErrorTextShown());
    updateGeometry();
    layoutParts();
    QWidget::update();
}

QSize BorderTextField::sizeHint() const
{
    int h = kLabelOverhang + boxHeight();
    if (isErrorTextShown())
        h += kErrorGap + m_errorLabel->sizeHint().height();
    return {240, h};
}

QSize BorderTextField::minimumSizeHint() const { return {80, sizeHint().height()}; }

void BorderTextField::resizeEvent(QResizeEvent*) { layoutParts(); }

void BorderTextField::layoutParts()
{
    const QRect box = boxRect();
    m_boxAnchor->setGeometry(box);
    const bool oneLine = m_line != nullptr;
    // In a box of several lines with no fixed height, a slot grows no taller than a one-line box.
    const int slotMaxHeight = m_props.height || oneLine ? box.height() : kHeight;

    // left and right are the edges of the free space and move inwards as slots are placed; the
    // editor gets what remains. In a box 240 wide with a prefix 32 wide, left goes 12, 44, then 52
    // with the gap, right is 228, and the editor is 176 wide. QRect::right() is the last pixel
    // inside, hence the + 1.
    int left = box.left() + kPaddingLeft;
    int right = box.right() + 1 - kPaddingRight;
    auto placeSlot = [&](QWidget* w, bool atLeft, QSize minimum, int maxHeight) {
        // isHidden() asks about the widget itself; isVisible() would be false for the slots as
        // long as the field is not on screen.
        if (!w || w->isHidden())
            return;
        QSize s = w->sizeHint().expandedTo(minimum);
        s.setHeight(qMin(s.height(), maxHeight));
        // Centred beside a single line; with several lines the slot stays near the first one.
        const int top = oneLine ? box.top() + (box.height() - s.height()) / 2 : box.top() + kMultiLinePaddingTop - 4;
        if (atLeft) {
            w->setGeometry(left, top, s.width(), s.height());
            left += s.width() + kSlotGap;
        } else {
            right -= s.width();
            w->setGeometry(right, top, s.width(), s.height());
            right -= kSlotGap;
        }
    };
    if (m_prefix) {
        // A prefix widget stands closer to the outline than plain text does, at 12 instead of 16.
        left = box.left() + kPaddingRight;
        placeSlot(m_prefix, true, QSize(32, 32), slotMaxHeight);
    }
    placeSlot(m_prefixText, true, QSize(0, 0), slotMaxHeight);
    if (m_suffix) {
        const QSize minimum = m_props.suffixConstraints.minimum;
        const int maxHeight = m_props.suffixConstraints.maximum ? m_props.suffixConstraints.maximum->height() : slotMaxHeight;
        right = box.right() + 1 - 4;
        placeSlot(m_suffix, false, minimum, maxHeight);
    } else if (m_arrow) {
        right = box.right() + 1 - kArrowRightSpace;
        placeSlot(m_arrow, false, QSize(kArrowSize, kArrowSize), slotMaxHeight);
    }
    placeSlot(m_suffixText, false, QSize(0, 0), slotMaxHeight);

    QWidget* in = input();
    if (oneLine) {
        // The font's height plus some air, but at least 4 pixels less than the box, so the outline
        // stays uncovered in a low box.
        const int h = qMin(box.height() - 4, qCeil(QFontMetricsF(in->font()).height()) + 8);
        in->setGeometry(left, box.top() + (box.height() - h) / 2, qMax(0, right - left), h);
        if (isDropdownMode())
            fitDropdownText(m_line);
    } else {
        in->setGeometry(left, box.top() + kMultiLinePaddingTop, qMax(0, right - left),
                        qMax(0, box.height() - kMultiLinePaddingTop - kMultiLinePaddingBottom));
    }
    if (isErrorTextShown()) {
        // The text wraps, so its height is asked for at the width it gets; a label without such a
        // height answers with a negative number and the size hint is used.
        const int h = m_errorLabel->heightForWidth(width() - 2 * kPaddingRight);
        m_errorLabel->setGeometry(kPaddingRight, box.bottom() + 1 + kErrorGap, width() - 2 * kPaddingRight,
                                  h > 0 ? h : m_errorLabel->sizeHint().height());
    }
}

void BorderTextField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving the path in by half the pen's width keeps the whole stroke inside the box.
    const qreal half = kOutlineWidth / 2;
    const QRectF box = QRectF(boxRect()).adjusted(half, half, -half, -half);

    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(shape, fillColor());

    const QString label = labelText();
    const bool floating = isLabelFloating();
    QFont labelFont = textStyleW500(labelColor(), 14).font();
    if (floating)
        labelFont.setPointSizeF(labelFont.pointSizeF() * kFloatingLabelScale);
    const QFontMetricsF metrics(labelFont);
    const qreal labelX = box.left() + (m_prefix ? kPaddingRight + 32 + kSlotGap : kPaddingLeft);

    p.setPen(QPen(outlineColor(), kOutlineWidth));
    p.setBrush(Qt::NoBrush);
    if (floating && !label.isEmpty()) {
        // The outline opens where the floating label stands on it.
        const qreal gapFrom = box.left() + kPaddingLeft - 4;
        const qreal gapTo = gapFrom + metrics.horizontalAdvance(label) + 8;
        p.save();
        QPainterPath clip;
        clip.addRect(QRectF(rect()));
        QPainterPath gap;
        gap.addRect(QRectF(gapFrom, box.top() - 2, gapTo - gapFrom, 4));
        // The rounded path is still drawn whole; clipping away the small rectangle is what leaves
        // the opening.
        p.setClipPath(clip.subtracted(gap));
        p.drawPath(shape);
        p.restore();
    } else {
        p.drawPath(shape);
    }

    // The hint shows in the empty box only once the label has floated up.
    if (floating && text().isEmpty() && !m_props.hint.isEmpty()) {
        const QFont hintFont = textStyleW400(hintColor(), 14).font();
        const QFontMetricsF hintMetrics(hintFont);
        const QRect in = input()->geometry();
        p.setFont(hintFont);
        p.setPen(hintColor());
        const QString shown = hintMetrics.elidedText(m_props.hint, Qt::ElideRight, in.width());
        // In a one-line editor the hint is centred in the height; in a larger one it sits on the
        // first line, where typing starts.
        const qreal baseline = m_line ? in.top() + (in.height() + hintMetrics.ascent() - hintMetrics.descent()) / 2
                                      : in.top() + hintMetrics.ascent();
        p.drawText(QPointF(in.left(), baseline), shown);
    }

    if (label.isEmpty())
        return;
    p.setFont(labelFont);
    p.setPen(labelColor());
    if (floating) {
        const qreal baseline = box.top() + (metrics.ascent() - metrics.descent()) / 2;
        p.drawText(QPointF(box.left() + kPaddingLeft, baseline), label);
        return;
    }
    const QRect in = input()->geometry();
    // After a prefix, the resting label begins where the editor does, so it does not run under the
    // prefix.
    const qreal x = m_prefix || !m_props.prefixText.isEmpty() ? in.left() : labelX;
    const qreal width = box.right() - x - kPaddingRight;
    const QString shown = metrics.elidedText(label, Qt::ElideRight, qMax<qreal>(0, width));
    if (m_line) {
        const qreal baseline = in.top() + (in.height() + metrics.ascent() - metrics.descent()) / 2;
        p.drawText(QPointF(x, baseline), shown);
    } else {
        p.drawText(QPointF(x, in.top() + metrics.ascent()), shown);
    }
}

void BorderTextField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The editor's height comes from its font metrics, so a new font or style needs a new layout.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        layoutParts();
}

void BorderTextField::requestFocus() { _focusNode->requestFocus(); }

void BorderTextField::onFocusChanged(bool hasFocus)
{
    _hasFocus = hasFocus;
    refreshLook();
}

void BorderTextField::onControllerText(const QString& t)
{
    // After typing, the controller reports back the text the editor already shows. Setting it
    // again would move the caret, so the editor is written just when the texts differ.
    const QString shown = m_line ? m_line->text() : m_multi->toPlainText();
    if (shown != t) {
        m_settingText = true;
        if (m_line)
            m_line->setText(t);
        else
            m_multi->setPlainText(t);
        m_settingText = false;
    }
    m_lastValue = {t, m_line ? m_line->cursorPosition() : int(t.size())};
    // Text that arrives while the field lacks focus, such as a loaded value, does not count as
    // touched. The latched submit error goes with the change of text either way.
    if (_focusNode->hasFocus())
        _touched = true;
    _submitError = false;
    refreshLook();
}

void BorderTextField::onUserEdit()
{
    TextEditingValue next;
    if (m_line)
        next = {m_line->text(), m_line->cursorPosition()};
    else
        next = {m_multi->toPlainText(), m_multi->textCursor().position()};
    // The limit holds for typing; a text set in code is shown whole.
    if (m_props.maxLength && next.text.size() > *m_props.maxLength)
        next = {next.text.left(*m_props.maxLength), qMin(next.cursor, *m_props.maxLength)};
    // The formatters get the last accepted value and the new one, already cut to maxLength: with a
    // limit of 5, "abcdef" with the caret at 6 arrives as "abcde" with the caret at 5.
    const TextEditingValue formatted = applyFormatters(m_props.formatters, m_lastValue, next);
    const QString shown = m_line ? m_line->text() : m_multi->toPlainText();
    // The editor is rewritten only if formatting changed the text; otherwise the caret and the
    // undo history stay as they are. A negative caret means none and is placed at the end.
    if (formatted.text != shown) {
        m_settingText = true;
        if (m_line) {
            m_line->setText(formatted.text);
            m_line->setCursorPosition(formatted.cursor < 0 ? int(formatted.text.size()) : formatted.cursor);
        } else {
            m_multi->setPlainText(formatted.text);
            QTextCursor cursor = m_multi->textCursor();
            cursor.setPosition(formatted.cursor < 0 ? int(formatted.text.size()) : qMin(formatted.cursor, int(formatted.text.size())));
            m_multi->setTextCursor(cursor);
        }
        m_settingText = false;
    }
    const bool changed = formatted.text != m_lastValue.text;
    // Stored before the controller is told, and also when nothing changed. A typed character that
    // the formatters drop thus ends here, with no report to the controller or the callback.
    m_lastValue = formatted;
    if (!changed)
        return;
    // Listeners of the controller may delete this field, so it is checked before its props are
    // read again.
    QPointer<BorderTextField> alive(this);
    _effectiveController->setText(formatted.text);
    if (alive && m_props.onChanged) {
        auto onChanged = m_props.onChanged;
        onChanged(formatted.text);
    }
}

bool BorderTextField::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true from this filter keeps the event from its target, and false lets it through.
    // The editor's keys and presses are therefore seen here before the editor acts on them.
    if (watched != input()) {
        // A prefix or suffix shown or hidden by its owner takes or gives back its room.
        if ((watched == m_prefix || watched == m_suffix)
            && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent || event->type() == QEvent::LayoutRequest))
            layoutParts();
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_boxPressed = true;
        // A dropdown box takes no caret and no selection.
        if (isDropdownMode())
            return true;
        break;
    }
    case QEvent::MouseMove:
        if (isDropdownMode())
            return true;
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A tap needs a left press on the box first, and its release must land inside the editor;
        // dragging out cancels it.
        if (mouse->button() != Qt::LeftButton || !m_boxPressed)
            break;
        m_boxPressed = false;
        if (input()->rect().contains(mouse->position().toPoint())) {
            QPointer<BorderTextField> alive(this);
            handleBoxTap();
            // A field deleted by its tap handler must not get the release delivered.
            return alive ? isDropdownMode() : true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void BorderTextField::mousePressEvent(QMouseEvent* event)
{
    // Gets the presses beside the editor, in the padding or on the fixed texts. The label overhang
    // and the error text lie outside boxRect() and do not count.
    if (event->button() == Qt::LeftButton && boxRect().contains(event->position().toPoint())) {
        m_boxPressed = true;
        event->accept();
        // A dropdown is left out, since the tap on release gives it the focus as the list opens.
        if (!isDropdownMode() && !m_props.isDisabled)
            _focusNode->requestFocus();
        return;
    }
    QWidget::mousePressEvent(event);
}

void BorderTextField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_boxPressed) {
        m_boxPressed = false;
        event->accept();
        if (boxRect().contains(event->position().toPoint()))
            handleBoxTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void BorderTextField::handleBoxTap()
{
    if (m_props.isDisabled)
        return;
    // Toggling the list or moving the focus can run outside code that deletes the field, so onTap
    // is looked up only if the field is still there.
    QPointer<BorderTextField> alive(this);
    if (isDropdownMode())
        _toggleDropdown();
    if (alive && m_props.onTap) {
        auto onTap = m_props.onTap;
        onTap();
    }
}

bool BorderTextField::handleKey(QKeyEvent* event)
{
    // The order of the checks decides who gets a key: the focus node's handler first, then the
    // open list, then text entry, then activation of a read-only or closed dropdown field. True
    // means the editor does not see the key.
    if (const FocusNode::KeyHandler& earlier = _focusNode->onKeyEvent(); earlier && earlier(event))
        return true;
    // A disabled field swallows keys that the node's handler did not take.
    if (m_props.isDisabled)
        return true;
    const bool activation = field_focus::isActivationKey(event);
    const int key = event->key();

    if (isDropdownMode() && _isOpen && _focusNode->hasFocus()) {
        if (key == Qt::Key_Down) {
            _moveFocusInDropdown(+1);
            return true;
        }
        if (key == Qt::Key_Up) {
            _moveFocusInDropdown(-1);
            return true;
        }
        if (activation) {
            chooseByKey(_highlightIndex);
            return true;
        }
        if (key == Qt::Key_Escape) {
            _closeDropdown();
            return true;
        }
    }

    if (!isDropdownMode() && !m_props.readOnly) {
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && m_line) {
            handleSubmit();
            return true;
        }
        // In a multi-line editor Enter makes a new line unless the caller named an action other
        // than Newline and None.
        if (enter && m_multi && m_props.inputAction && *m_props.inputAction != TextInputAction::Newline
            && *m_props.inputAction != TextInputAction::None) {
            handleSubmit();
            return true;
        }
        // Ordinary keys go on to the editor, which does the typing.
        return false;
    }
    if (activation && m_props.readOnly) {
        if (m_props.onTap) {
            auto onTap = m_props.onTap;
            onTap();
        }
        return true;
    }
    if (activation && isDropdownMode()) {
        QPointer<BorderTextField> alive(this);
        _toggleDropdown();
        if (alive && m_props.onTap) {
            auto onTap = m_props.onTap;
            onTap();
        }
        return true;
    }
    return false;
}

void BorderTextField::handleSubmit()
{
    if (m_props.ignoreSubmit)
        return;
    // Without a named action, one line means Done and several mean None. Both give up the focus;
    // other actions move to the next field.
    const TextInputAction action = m_props.inputAction.value_or(m_props.maxLines.value_or(1) <= 1 ? TextInputAction::Done : TextInputAction::None);
    if (action == TextInputAction::Done || action == TextInputAction::None)
        _focusNode->unfocus();
    else
        field_focus::focusNextField(input());
}

// ---- Dropdown mode ----

DropdownOptionList* BorderTextField::dropdownList() const
{
    // The cast rests on _createOverlayEntry(), which gives the layer a DropdownOptionList as its
    // card. Null while the list is closed.
    return m_layer ? static_cast<DropdownOptionList*>(m_layer->card()) : nullptr;
}

void BorderTextField::_toggleDropdown()
{
    if (m_props.isDisabled)
        return;
    if (_isOpen) {
        _closeDropdown();
        return;
    }
    // Focus held elsewhere is dropped before the list opens; _openDropdown() then takes it for
    // this field.
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    _openDropdown();
}

void BorderTextField::_openDropdown()
{
    _isOpen = true;
    // No row is highlighted at first, so activating before an arrow key closes the list without a
    // choice.
    _highlightIndex = -1;
    refreshLook();
    animateArrow(true);
    // The layer comes before the animation, whose ticks write their progress into it. The focus is
    // requested afterwards because handleKey() serves the list's keys only while this field has
    // it.
    _createOverlayEntry();
    _animationController->start();
    _focusNode->requestFocus();
    OverlayFocusHelper::scrollToReveal(this);
}

void BorderTextField::_closeDropdown()
{
    _isOpen = false;
    _highlightIndex = -1;
    refreshLook();
    animateArrow(false);
    // Stopped before the layer goes, so the opening does not run on. Clearing m_layer at once lets
    // the list be opened again while the old layer still waits for its deletion.
    _animationController->stop();
    if (m_layer) {
        // May run from inside one of the list's rows: hidden now, deleted after the event.
        m_layer->hide();
        m_layer->deleteLater();
        m_layer = nullptr;
    }
}

void BorderTextField::animateArrow(bool open)
{
    if (!m_arrow)
        return;
    m_arrowFrom = m_arrow->turn();
    m_arrowTo = open ? 1 : 0;
    m_arrowAnimation->start();
}

void BorderTextField::_createOverlayEntry()
{
    delete m_layer.data();
    const QString header = QStringLiteral("Select ") + (m_props.label ? *m_props.label : m_props.hint);
    auto* list = new DropdownOptionList({.header = header,
                                         .items = m_props.items.value_or(std::vector<DropdownItem>{}),
                                         .selectedValue = m_props.selectedValue,
                                         .addNewLabel = m_props.addNewLabel,
                                         .onChoose = [this](int i) { chooseByTap(i); },
                                         .onAddNew = [this] {
                                             QPointer<BorderTextField> alive(this);
                                             // The list closes first and the callback runs after
                                             // it, so a dialog opened there does not compete with
                                             // the layer.
                                             _closeDropdown();
                                             if (alive && m_props.onAddNew) {
                                                 auto onAddNew = m_props.onAddNew;
                                                 onAddNew();
                                             }
                                         }});
    m_layer = new FloatingLayer(m_boxAnchor, list,
                                {.barrier = true,
                                 .onOutsideTap = [this] {
                                     OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
                                     _closeDropdown();
                                 },
                                 .gap = kListGap});
    // Starts folded; the opening animation raises the progress from here.
    m_layer->setProgress(0);
    m_layer->setFullHeight(list->fullHeight());
}

void BorderTextField::_moveFocusInDropdown(int step)
{
    const int count = m_props.items ? int(m_props.items->size()) : 0;
    if (count == 0)
        return;
    // Wraps round at both ends. With three rows, Down from 2 gives 3 % 3 = 0, and Up from 0 gives
    // -1, which C++ keeps negative under %, so the count is added to reach 2. Down from no
    // highlight gives 0.
    int next = (_highlightIndex + step) % count;
    if (next < 0)
        next += count;
    _highlightIndex = next;
    if (DropdownOptionList* list = dropdownList())
        list->setHighlight(_highlightIndex);
    QWidget::update();
    // Scrolling waits for the next turn, after the new highlight has been handled. The list may
    // have closed meanwhile, which _scrollToFocusedDropdownItem() checks.
    bx::Clock::instance().singleShot(0, [this] { _scrollToFocusedDropdownItem(); }, this);
}

void BorderTextField::_scrollToFocusedDropdownItem()
{
    if (DropdownOptionList* list = dropdownList(); list && _highlightIndex >= 0)
        list->scrollToRow(_highlightIndex);
}

void BorderTextField::chooseByTap(int index)
{
    if (!m_props.items || index < 0 || index >= int(m_props.items->size()))
        return;
    _touched = true;
    _submitError = false;
    // The id is copied because the callback may call setProps() and replace the items it came
    // from. That callback runs before the list closes, so the owner's new selection can already be
    // in the props by then.
    const QVariant id = (*m_props.items)[std::size_t(index)].id;
    QPointer<BorderTextField> alive(this);
    if (m_props.onItemSelected) {
        auto onItemSelected = m_props.onItemSelected;
        onItemSelected(id);
    }
    if (!alive)
        return;
    _closeDropdown();
    afterChoice();
}

void BorderTextField::chooseByKey(int index)
{
    // No highlighted row (just opened, or an empty list): nothing to choose, the list closes.
    if (!m_props.items || index < 0 || index >= int(m_props.items->size())) {
        _closeDropdown();
        return;
    }
    _submitError = false;
    const QVariant id = (*m_props.items)[std::size_t(index)].id;
    // The callback may delete the field; closing the list and moving the focus are then skipped.
    QPointer<BorderTextField> alive(this);
    if (m_props.onItemSelected) {
        auto onItemSelected = m_props.onItemSelected;
        onItemSelected(id);
    }
    if (!alive)
        return;
    _closeDropdown();
    afterChoice();
}

void BorderTextField::afterChoice()
{
    refreshLook();
    // Next leads on to the following field, so a form can be filled by keyboard; otherwise the
    // focus is given up.
    if (m_props.inputAction == TextInputAction::Next)
        field_focus::focusNextField(input());
    else
        OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
}

void BorderTextField::_updateControllerText()
{
    if (!isDropdownMode() || !_effectiveController)
        return;
    QString wanted;
    // No selection means an empty box. An id that matches no item clears the field's own
    // controller but leaves the text of a lent one, for instance a name set before the items were
    // loaded.
    if (m_props.selectedValue.isValid()) {
        bool found = false;
        for (const DropdownItem& item : *m_props.items) {
            if (item.id == m_props.selectedValue) {
                wanted = item.name;
                found = true;
                break;
            }
        }
        if (!found)
            wanted = _ownsController ? QString() : _effectiveController->text();
    }
    if (_effectiveController->text() == wanted)
        return;
    QPointer<TextEditingController> target = _effectiveController;
    // Set one turn later, so the controller's listeners do not run in the middle of setProps() or
    // the constructor. By then the controller may be deleted or exchanged, and the text is dropped
    // unless it is still the one in use.
    bx::Clock::instance().singleShot(0, [this, target, wanted] {
        if (target && target == _effectiveController)
            target->setText(wanted);
    }, this);
}
