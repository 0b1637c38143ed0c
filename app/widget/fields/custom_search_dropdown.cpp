/*
 * Shows one chosen option in a compact box and opens a floating list to change it. The box is
 * redrawn from the props by rebuildBox, while the list is built anew at each opening and thrown
 * away at each closing. A tap on the box passes through the event filter to the toggle; a tap on a
 * row goes to choose, which reports the id and closes the list. The chosen value is not stored
 * here on a pick: the owner has to hand it back through setProps or updateProps before the box
 * shows it. One animation drives both the arrow and the unfolding of the list.
 */
#include "app/widget/fields/custom_search_dropdown.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/floating_layer.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/focus/overlay_focus_helper.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QColor fc(QRgb c) { return FieldColors::color(c); }

QColor primaryAt(qreal opacity)
{
    QColor c = AppColors::color(AppColors::primaryColor);
    c.setAlphaF(float(opacity));
    return c;
}

// Paints the frame only; mouse handling sits in the dropdown's event filter. The outline colour
// depends on focus, so both focus handlers must ask for a repaint.
class CompactBox final : public QWidget {
public:
    CompactBox()
    {
        setObjectName(QStringLiteral("compactDropdownBox"));
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half of the 0.8 pen width: the stroke is centred on its path, and without the inset its
        // outer half would be cut off at the widget's edge.
        const qreal half = 0.4;
        p.setPen(QPen(hasFocus() ? AppColors::color(AppColors::primaryColor) : fc(FieldColors::compactOutline), 0.8));
        p.setBrush(AppColors::color(AppColors::white));
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 12, 12);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QWidget::focusOutEvent(e);
        update();
    }
};

// One option in the open list. Its chosen look is fixed at construction, which is enough because
// the rows are rebuilt whenever the list opens.
class CompactRow final : public QWidget {
public:
    CompactRow(const DropdownItem& item, bool chosen, std::function<void()> onTap) : m_chosen(chosen), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("compactOption"));
        setFixedHeight(CustomSearchDropdown::kRowHeight);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 12, 0);
        row->setSpacing(10);
        if (item.leading) {
            // The factory may return null; a widget it does return becomes a child of the row
            // through the layout.
            if (QWidget* leading = item.leading())
                row->addWidget(leading);
        }
        auto* name = new QLabel(item.name);
        name->setObjectName(QStringLiteral("compactOptionName"));
        (chosen ? textStyleW700(AppColors::color(AppColors::primaryColor), 14) : textStyleW500(AppColors::color(AppColors::blackText), 14))
            .applyTo(name);
        row->addWidget(name, 1);
        if (chosen) {
            auto* check = new FieldIconView(FieldGlyph::Check, AppColors::color(AppColors::primaryColor), 18);
            check->setObjectName(QStringLiteral("compactOptionCheck"));
            row->addWidget(check);
        }
    }
    bool chosen() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_chosen) {
            QPainter p(this);
            p.fillRect(rect(), primaryAt(0.05));
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        m_pressed = e->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        // A tap needs a left press on this row and a release still inside it, so dragging off the
        // row cancels the choice.
        const bool tap = m_pressed && rect().contains(e->position().toPoint());
        m_pressed = false;
        if (tap && m_onTap) {
            // Runs a copy because the callback can lead to this row being destroyed, and the
            // stored function with it. No member may be touched after the call.
            auto onTap = m_onTap;
            onTap();
        }
    }

private:
    bool m_chosen;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

} // namespace

CustomSearchDropdown::CustomSearchDropdown(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("customSearchDropdown"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("compactDropdownLabel"));
    getAppTextStyle(fc(FieldColors::compactLabel), 600, 11, false, 0.8).applyTo(m_label);
    column->addWidget(m_label);

    m_box = new CompactBox;
    // Lets the dropdown see the box's presses and releases before the box does.
    m_box->installEventFilter(this);
    auto* row = new QHBoxLayout(m_box);
    row->setSpacing(8);
    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("compactDropdownText"));
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_text, 1);
    m_clear = new FieldIconView(FieldGlyph::Close, fc(FieldColors::compactClear), 18);
    m_clear->setObjectName(QStringLiteral("compactDropdownClear"));
    m_clear->setOnTap([this] {
        // The caller clears `value` in onClear; the tap never opens or closes the list.
        if (m_props.onClear) {
            auto onClear = m_props.onClear;
            onClear();
        }
    });
    row->addWidget(m_clear);
    m_arrow = new FieldIconView(FieldGlyph::ArrowDown, AppColors::color(AppColors::primaryColor), 22);
    m_arrow->setObjectName(QStringLiteral("compactDropdownArrow"));
    row->addWidget(m_arrow);
    column->addWidget(m_box);

    // The arrow moves from wherever it stood towards its target: from 0.4 to 1, halfway through
    // the eased curve it is at 0.7. The list follows the curve only while opening, since closing
    // removes it at once.
    _animationController = new ClockAnimation(kExpandDurationMs, [this](qreal t) {
        const qreal eased = easeInOutCurve().valueForProgress(t);
        m_arrow->setTurn(m_turnFrom + (m_turnTo - m_turnFrom) * eased);
        if (m_layer && m_turnTo > m_turnFrom)
            m_layer->setProgress(eased);
    }, this);

    if (m_props.leadingIcon)
        m_leadingIcon = m_props.leadingIcon;
    rebuildBox();
}

// The pointer reads null if the layer has already gone, and deleting null does nothing.
CustomSearchDropdown::~CustomSearchDropdown() { delete m_layer.data(); }

// Replaces all props and redraws the box. The dropdown owns the leading icon, so a different
// pointer, null included, deletes the old icon; passing the same pointer keeps it.
void CustomSearchDropdown::setProps(Props props)
{
    if (props.leadingIcon != m_leadingIcon) {
        delete m_leadingIcon.data();
        m_leadingIcon = props.leadingIcon;
    }
    m_props = std::move(props);
    rebuildBox();
}

void CustomSearchDropdown::updateProps(const std::function<void(Props&)>& change)
{
    Props next = m_props;
    // The raw pointer in the props could outlast its widget, whereas the guarded one turns null.
    // Starting from it also means a change that leaves the icon alone does not make setProps
    // delete it.
    next.leadingIcon = m_leadingIcon;
    change(next);
    setProps(std::move(next));
}

QWidget* CustomSearchDropdown::list() const { return m_layer ? m_layer->card() : nullptr; }

FloatingLayer* CustomSearchDropdown::layer() const { return m_layer; }

QWidget* CustomSearchDropdown::leadingWidget() const
{
    if (m_optionLeading)
        return m_optionLeading;
    // rebuildBox hides the general icon while the chosen option has a picture, so a hidden icon
    // does not count as shown.
    return m_leadingIcon && !m_leadingIcon->isHidden() ? m_leadingIcon.data() : nullptr;
}

// Looks up the name for the current value; the first item with a matching id wins. An unset or
// unknown value leaves the text empty, which makes rebuildBox show the hint.
void CustomSearchDropdown::_updateText()
{
    _controllerText.clear();
    if (!m_props.value.isValid())
        return;
    for (const DropdownItem& item : m_props.items) {
        if (item.id == m_props.value) {
            _controllerText = item.name;
            return;
        }
    }
}

// Brings every part of the box in line with the props. It can be run repeatedly: labels are
// reused, and just the option's picture is made afresh.
void CustomSearchDropdown::rebuildBox()
{
    _updateText();
    m_label->setText(m_props.hint.toUpper());
    m_label->setVisible(m_props.showLabel);
    m_box->setFixedHeight(m_props.height);

    const DropdownItem* chosen = nullptr;
    if (m_props.value.isValid()) {
        for (const DropdownItem& item : m_props.items) {
            if (item.id == m_props.value) {
                chosen = &item;
                break;
            }
        }
    }
    auto* row = static_cast<QHBoxLayout*>(m_box->layout());
    // Deleting the old picture also nulls the guarded pointer, so an option without a picture
    // falls back to the leading icon below.
    delete m_optionLeading.data();
    if (chosen && chosen->leading)
        m_optionLeading = chosen->leading();
    QWidget* front = m_optionLeading ? m_optionLeading.data() : m_leadingIcon.data();
    if (m_leadingIcon) {
        // The icon enters the layout once; later runs only show or hide it.
        if (m_leadingIcon->parentWidget() != m_box)
            row->insertWidget(0, m_leadingIcon);
        m_leadingIcon->setVisible(!m_optionLeading);
    }
    if (m_optionLeading)
        row->insertWidget(0, m_optionLeading);
    // Centres an 18-pixel line of content: a height of 44 gives (44 - 18) / 2 = 13 above and
    // below, and a height under 18 gives 0 instead of a negative margin.
    const int vertical = qMax(0, (m_props.height - 18) / 2);
    row->setContentsMargins(front ? 12 : 16, vertical, 12, vertical);

    if (_controllerText.isEmpty()) {
        m_text->setText(m_props.hint);
        textStyleW500(fc(FieldColors::compactHint), 13.5).applyTo(m_text);
    } else {
        m_text->setText(_controllerText);
        textStyleW600(fc(FieldColors::compactText), 13.5).applyTo(m_text);
    }
    // Tests the value and not the shown name, so a value that matches no item can still be
    // cleared.
    m_clear->setVisible(m_props.onClear && m_props.value.isValid());
    m_arrow->setVisible(m_props.showArrow);
}

// Turns a left press and release inside the box into a toggle. Both events are consumed, whichever
// button was used, and a release outside the box does nothing but reset the press.
bool CustomSearchDropdown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressed = mouse->button() == Qt::LeftButton;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const bool tap = m_pressed && m_box->rect().contains(mouse->position().toPoint());
            m_pressed = false;
            if (tap)
                _toggleDropdown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CustomSearchDropdown::_toggleDropdown()
{
    if (_isOpen)
        _closeDropdown();
    else
        _openDropdown();
}

// The turn's ends and the layer are set up before the animation starts, because its callback reads
// all of them. Starting from the arrow's present turn avoids a jump when the list is reopened
// while the arrow is still turning back.
void CustomSearchDropdown::_openDropdown()
{
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    _isOpen = true;
    m_turnFrom = m_arrow->turn();
    m_turnTo = 1;
    _createOverlayEntry();
    _animationController->start();
    OverlayFocusHelper::scrollToReveal(m_box);
}

void CustomSearchDropdown::_closeDropdown()
{
    _isOpen = false;
    m_turnFrom = m_arrow->turn();
    m_turnTo = 0;
    _animationController->start();
    if (m_layer) {
        // Hidden now but deleted later, since the call may come from a row or an outside-tap
        // callback belonging to this very layer. Clearing the pointer straight away lets a new
        // opening build its own layer.
        m_layer->hide();
        m_layer->deleteLater();
        m_layer = nullptr;
    }
}

void CustomSearchDropdown::_createOverlayEntry()
{
    delete m_layer.data();
    auto* card = new FloatingCard({.radius = 12,
                                   .fill = AppColors::color(AppColors::white),
                                   .border = fc(FieldColors::compactOutline),
                                   .borderWidth = 1.5});
    card->setObjectName(QStringLiteral("compactDropdownList"));
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(2, 2, 2, 2);
    // Keeps the layout from forcing a minimum size on the card, so the card can be lower than its
    // contents while it unfolds.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(0);
    if (m_props.items.empty()) {
        auto* none = new QLabel(QStringLiteral("No Options"));
        none->setObjectName(QStringLiteral("noOptions"));
        none->setAlignment(Qt::AlignCenter);
        none->setFixedHeight(kRowHeight);
        textStyleW500(fc(FieldColors::compactLabel), 15).applyTo(none);
        rows->addWidget(none);
    }
    for (int i = 0; i < int(m_props.items.size()); ++i) {
        const DropdownItem& item = m_props.items[std::size_t(i)];
        // The row remembers its index, not the item, so choose looks the id up at the time of the
        // tap. An unset value marks no row as chosen.
        auto* row = new CompactRow(item, m_props.value.isValid() && item.id == m_props.value, [this, i] { choose(i); });
        row->setObjectName(QStringLiteral("compactOption_%1").arg(i));
        rows->addWidget(row);
    }
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    m_layer = new FloatingLayer(m_box, card, {.barrier = true, .onOutsideTap = [this] {
                                                  OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
                                                  _closeDropdown();
                                              }});
    m_layer->setProgress(0);
    // The extra 4 is the card's top and bottom margin of 2 each. Three rows need 3 * 44 + 8 + 4 =
    // 144; five would need 232, so they are held to 200 and scroll.
    m_layer->setFullHeight(qMin(kMaxListHeight, content->sizeHint().height() + 4));
}

void CustomSearchDropdown::choose(int index)
{
    // The items may have been replaced by a shorter list since the rows were built; an index past
    // the end is dropped.
    if (index < 0 || index >= int(m_props.items.size()))
        return;
    // Copied out because the callback may replace the props, and the item with them.
    const QVariant id = m_props.items[std::size_t(index)].id;
    // The owner may delete the dropdown from inside onChanged; closing must then be skipped.
    QPointer<CustomSearchDropdown> alive(this);
    if (m_props.onChanged) {
        auto onChanged = m_props.onChanged;
        onChanged(id);
    }
    if (!alive)
        return;
    _closeDropdown();
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
}
