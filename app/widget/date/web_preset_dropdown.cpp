/*
 * Draws the date-preset button and runs the menu it opens. What the button shows is worked out
 * from the props it was given: setProps and changes of window width lead to refresh, which picks
 * the round or wide form and shows the badge, the cross or the arrow to match. openMenu lays a
 * layer over the window, and its rows and outside taps report back through menuChose and
 * menuDismissed, which take the layer down before running callbacks. A choice is reported to the
 * screen but not stored here, so the button changes when the screen passes new props.
 */
#include "app/widget/date/web_preset_dropdown.h"

#include "app/core/date_preset_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/date/date_colors.h"
#include "app/widget/date/date_icons.h"
#include "app/widget/date/picker_parts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QColor dc(QRgb c) { return DateColors::color(c); }

// Matches on the label's text; a label without a branch of its own, such as the custom range, gets
// the Tune glyph.
DateGlyph glyphOf(const QString& label)
{
    if (label == DatePresets::today)
        return DateGlyph::Sun;
    if (label == DatePresets::yesterday)
        return DateGlyph::History;
    if (label == DatePresets::last7Days)
        return DateGlyph::DateRange;
    if (label == DatePresets::last30Days)
        return DateGlyph::CalendarMonth;
    if (label == DatePresets::thisMonth)
        return DateGlyph::CalendarDay;
    if (label == DatePresets::lastMonth)
        return DateGlyph::CalendarCheck;
    return DateGlyph::Tune;
}

QColor withAlpha(QColor c, qreal a)
{
    c.setAlphaF(float(a));
    return c;
}

constexpr int kWidePadding = 12;
constexpr int kWideGap = 6;

} // namespace

// The key learns its dropdown in refresh. m_current is a QPointer, so once that dropdown is
// destroyed the shortcut does nothing.
void PresetMenuKey::toggleMenu()
{
    if (!m_current)
        return;
    if (m_current->isMenuOpen())
        m_current->closeMenu();
    else
        m_current->openMenu();
}

WebPresetDropdown::WebPresetDropdown(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("webPresetDropdown"));
    setToolTip(QStringLiteral("Date Filter (F2)"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Fixed in both directions, so a layout gives the button exactly its sizeHint. A new label
    // therefore needs updateGeometry, which refresh calls.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // White cross; the dropdown paints the red disc under it.
    m_badge = new DateIconView(DateGlyph::Close, AppColors::color(AppColors::white), kBadgeSize, this);
    m_badge->setObjectName(QStringLiteral("presetClearBadge"));
    m_cross = new DateIconView(DateGlyph::Close, dc(DateColors::clearRed), 14, this);
    m_cross->setObjectName(QStringLiteral("presetClearCross"));
    m_arrow = new DateIconView(DateGlyph::ArrowDown, dc(DateColors::presetRestText), 14, this);
    m_arrow->setObjectName(QStringLiteral("presetArrow"));
    for (DateIconView* clear : {m_badge, m_cross}) {
        clear->setOnTap([this] {
            if (m_props.onClear) {
                // Called through a copy: the handler may call setProps, which replaces m_props and
                // would destroy the function while it is still running.
                auto onClear = m_props.onClear;
                onClear();
            }
        });
    }
    // The window's width takes part in choosing the form, so a change of width needs a refresh
    // even when the props stay the same.
    new WindowWidthWatcher(this, [this] { refresh(); });
    // Must come after the three icon views are created, because refresh uses them without a null
    // check.
    refresh();
}

WebPresetDropdown::~WebPresetDropdown()
{
    // The layer is a child of the window, not of the button, so it would outlive the button if it
    // were not deleted here.
    delete m_menu.data();
}

// Replaces the whole set, so a field left out goes back to its default. An open menu is not
// rebuilt: its row marks were fixed when it opened.
void WebPresetDropdown::setProps(Props props)
{
    m_props = std::move(props);
    refresh();
}

QString WebPresetDropdown::_fmtDate(QDate date)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An invalid date has month 0, which would index the table at -1, so it ends here as an empty
    // string.
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(QLatin1String(months[date.month() - 1])).arg(date.year());
}

// The label wins over the dates. Without a label both dates are needed: 1 and 5 March 2024 give "1
// Mar 2024 – 5 Mar 2024", while a single date still gives "Date".
QString WebPresetDropdown::_previewText() const
{
    if (!m_props.selectedPresetLabel.isEmpty())
        return m_props.selectedPresetLabel;
    if (!m_props.startDate || !m_props.endDate)
        return QStringLiteral("Date");
    return _fmtDate(*m_props.startDate) + QStringLiteral(" \u2013 ") + _fmtDate(*m_props.endDate);
}

// Two dates count as a selection whatever the label says. Without both, a label counts unless it
// is the "all" preset, which stands for no filter.
bool WebPresetDropdown::_hasSelection() const
{
    if (m_props.startDate && m_props.endDate)
        return true;
    return !m_props.selectedPresetLabel.isEmpty() && m_props.selectedPresetLabel != DatePresets::all;
}

// A custom range is recognised by two dates with an empty label. With any label set this is false,
// and isRowMarked then leaves the custom range row unmarked.
bool WebPresetDropdown::_isCustomRange() const
{
    return m_props.startDate && m_props.endDate && m_props.selectedPresetLabel.isEmpty();
}

bool WebPresetDropdown::isRowMarked(const QString& label) const
{
    if (label == DatePresets::customRange)
        return _isCustomRange();
    return label == m_props.selectedPresetLabel;
}

// Uses the same two tests as the visibility set in refresh, so the control returned is the one on
// show.
QWidget* WebPresetDropdown::clearControl() const
{
    if (!_hasSelection())
        return nullptr;
    return m_round ? static_cast<QWidget*>(m_badge) : static_cast<QWidget*>(m_cross);
}

QWidget* WebPresetDropdown::trailingArrow() const { return !m_round && !_hasSelection() ? m_arrow : nullptr; }

void WebPresetDropdown::refresh()
{
    // The key points to the dropdown refreshed last with it, so when a screen builds a new
    // dropdown with the same key, the shortcut follows the new one.
    if (m_props.menuKey)
        m_props.menuKey->m_current = this;
    m_round = m_props.compact || !ResponsiveHelper::isWebDesktop(this);
    const bool selected = _hasSelection();
    m_badge->setVisible(m_round && selected);
    m_cross->setVisible(!m_round && selected);
    m_arrow->setVisible(!m_round && !selected);
    // The style has to be applied before updateGeometry, because sizeHint measures the label with
    // the current font.
    textStyleW600(selected ? dc(DateColors::presetAccent) : dc(DateColors::presetRestText), 13).applyTo(this);
    updateGeometry();
    // Called directly because a switch of form or props that leaves the size unchanged brings no
    // resize event.
    placeParts();
    update();
}

// The round form asks for 40 + 18 / 3 = 46 each way, which leaves 6 pixels above and to the right
// for the overhanging badge. The wide form adds 69 pixels of padding, icons and gaps to the text,
// so a 60 pixel label gives 129 by 38.
QSize WebPresetDropdown::sizeHint() const
{
    if (m_round)
        return {kRoundSize + kBadgeSize / 3, kRoundSize + kBadgeSize / 3};
    const QFontMetrics m(font());
    // A little slack: the painted text is measured in fractions of a pixel.
    const int w = kWidePadding + 15 + kWideGap + m.horizontalAdvance(_previewText()) + 4 + kWideGap + 14 + kWidePadding;
    return {w, kWideHeight};
}

// In the round form the disc sits at the bottom left: at a height of 46 it starts at y = 6, under
// the badge's overhang. Painting, hit tests and the menu's position rely on this rectangle.
QRect WebPresetDropdown::buttonRect() const
{
    if (m_round)
        return QRect(0, height() - kRoundSize, kRoundSize, kRoundSize);
    return rect();
}

void WebPresetDropdown::resizeEvent(QResizeEvent*) { placeParts(); }

void WebPresetDropdown::placeParts()
{
    const QRect b = buttonRect();
    // QRect::right() is the last pixel inside, hence the + 1. With the disc at (0, 6) and 40 wide,
    // the badge lands at x = 40 - 18 + 6 = 28 and y = 0, so it ends exactly at the widget's 46
    // pixel edge.
    m_badge->move(b.right() + 1 - kBadgeSize + kBadgeSize / 3, b.top() - kBadgeSize / 3);
    // The cross and the arrow share one place, since refresh shows the cross with a selection and
    // the arrow without one.
    m_cross->move(width() - kWidePadding - 14, (height() - 14) / 2);
    m_arrow->move(width() - kWidePadding - 14, (height() - 14) / 2);
    m_badge->raise();
}

void WebPresetDropdown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool selected = _hasSelection();
    // Half a pixel in on each side, so that the one pixel outline falls on whole pixels and is not
    // cut off at the widget's edge.
    const QRectF b = QRectF(buttonRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_round) {
        p.setPen(selected ? QPen(dc(DateColors::clearRed), 1) : QPen(dc(DateColors::presetRestOutline), 1));
        p.setBrush(selected ? dc(DateColors::clearRedFill) : AppColors::color(AppColors::white));
        p.drawEllipse(b);
        DateIcon::paint(p, DateGlyph::Calendar, QRectF(b.center() - QPointF(10, 10), QSizeF(20, 20)),
                        selected ? dc(DateColors::clearRed) : dc(DateColors::presetRestText));
        if (selected) {
            // The badge: a red disc under its white cross.
            const QRectF badge(m_badge->geometry());
            p.setPen(Qt::NoPen);
            p.setBrush(dc(DateColors::clearRed));
            p.drawEllipse(badge);
        }
    } else {
        p.setPen(QPen(selected ? withAlpha(dc(DateColors::presetAccent), 0.25) : dc(DateColors::presetRestOutline), 1));
        p.setBrush(selected ? dc(DateColors::presetAccentFill) : AppColors::color(AppColors::white));
        p.drawRoundedRect(b, 8, 8);
        const QColor ink = selected ? dc(DateColors::presetAccent) : dc(DateColors::presetRestText);
        DateIcon::paint(p, DateGlyph::Calendar, QRectF(kWidePadding, (height() - 15) / 2.0, 15, 15), ink);
        p.setPen(ink);
        p.setFont(font());
        // The text starts at 33 and gets the width less 63. At the hinted width of 129 that is 66
        // pixels for a 60 pixel label, so eliding sets in when the button is squeezed below its
        // hint.
        const QRect textRect(kWidePadding + 15 + kWideGap, 0, width() - 2 * kWidePadding - 15 - 2 * kWideGap - 14 + 2, height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(_previewText(), Qt::ElideRight, textRect.width()));
    }
    if (hasFocus()) {
        p.setPen(QPen(AppColors::color(AppColors::primaryColor), 1.5));
        p.setBrush(Qt::NoBrush);
        if (m_round)
            p.drawEllipse(b);
        else
            p.drawRoundedRect(b, 8, 8);
    }
}

void WebPresetDropdown::mousePressEvent(QMouseEvent* event)
{
    // Tests the button's rectangle, not the whole widget, so a press on the free strip beside the
    // round form goes on to the base class.
    if (event->button() == Qt::LeftButton && buttonRect().contains(event->position().toPoint())) {
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void WebPresetDropdown::mouseReleaseEvent(QMouseEvent* event)
{
    // The menu opens when both press and release fall on the button; dragging off before the
    // release cancels it. The flag is cleared in either case, so a later stray release does
    // nothing.
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        if (buttonRect().contains(event->position().toPoint()))
            openMenu();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void WebPresetDropdown::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        event->accept();
        openMenu();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WebPresetDropdown::openMenu()
{
    // A second call while the menu is up does nothing, so there is at most one layer for each
    // button.
    if (m_menu || !window())
        return;
    m_menu = new PresetMenu(this, window());
    m_menu->show();
    m_menu->raise();
    // Focus moves into the menu at once, so Return can pick a row without a click first.
    if (!m_menu->rows().isEmpty())
        m_menu->rows().first()->setFocus(Qt::PopupFocusReason);
    // Runs last, when m_menu is already set, so the handler sees isMenuOpen() as true.
    if (m_props.onMenuOpened) {
        auto onMenuOpened = m_props.onMenuOpened;
        onMenuOpened();
    }
}

// m_menu is a QPointer, so the menu also counts as closed when the window has deleted the layer
// itself.
bool WebPresetDropdown::isMenuOpen() const { return !m_menu.isNull(); }

// Takes the same path as a tap outside: the focus returns to the button and onMenuClosed runs, but
// no preset is reported.
void WebPresetDropdown::closeMenu()
{
    if (m_menu)
        menuDismissed();
}

void WebPresetDropdown::menuChose(const QString& label)
{
    if (m_menu) {
        m_menu->hide();
        // This runs inside a row's clicked signal, so the row must not be deleted yet. `label`
        // also refers to the string captured in that row's connection, which has to last until the
        // callbacks below are done.
        m_menu->deleteLater();
        // Cleared by hand because the layer lives on until the event loop deletes it; the menu
        // must count as closed for the callbacks.
        m_menu = nullptr;
    }
    // onMenuClosed may destroy this dropdown, so the pointer is checked before m_props is touched
    // again.
    QPointer<WebPresetDropdown> alive(this);
    if (m_props.onMenuClosed) {
        auto onMenuClosed = m_props.onMenuClosed;
        onMenuClosed();
    }
    if (alive && m_props.onPresetSelected) {
        auto onPresetSelected = m_props.onPresetSelected;
        onPresetSelected(label);
    }
}

void WebPresetDropdown::menuDismissed()
{
    if (m_menu) {
        m_menu->hide();
        m_menu->deleteLater();
        m_menu = nullptr;
    }
    // Returns the keyboard to the button, which menuChose does not do. A button that is no longer
    // visible is left alone.
    if (isVisible())
        setFocus(Qt::PopupFocusReason);
    if (m_props.onMenuClosed) {
        auto onMenuClosed = m_props.onMenuClosed;
        onMenuClosed();
    }
}

// Passes on the five shared fields. compact, menuKey and the two menu callbacks keep their
// defaults, so the round form here depends on the window alone.
PresetDropdown::PresetDropdown(Props props, QWidget* parent)
    : WebPresetDropdown({.selectedPresetLabel = std::move(props.selectedPresetLabel),
                         .startDate = props.startDate,
                         .endDate = props.endDate,
                         .onPresetSelected = std::move(props.onPresetSelected),
                         .onClear = std::move(props.onClear)},
                        parent)
{
    setObjectName(QStringLiteral("presetDropdown"));
}

// ---- Menu ----

WebMenuItem::WebMenuItem(const QString& label, bool isSelected, QWidget* parent) : QAbstractButton(parent), m_selected(isSelected)
{
    setObjectName(QStringLiteral("presetRow"));
    // The text is also what glyphOf matches to pick the icon, so it has to be the preset label
    // unchanged.
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(WebPresetDropdown::kRowHeight);
    (isSelected ? textStyleW600(dc(DateColors::presetAccent), 13) : textStyleW500(AppColors::color(AppColors::grey900), 13)).applyTo(this);
}

QSize WebMenuItem::sizeHint() const { return {WebPresetDropdown::kMenuMinWidth, WebPresetDropdown::kRowHeight}; }

void WebMenuItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The selected fill comes first, so a marked row looks the same with or without focus or
    // hover.
    if (m_selected)
        p.fillRect(rect(), dc(DateColors::presetAccentFill));
    else if (hasFocus() || underMouse())
        p.fillRect(rect(), AppColors::color(AppColors::grey100));
    const QColor ink = m_selected ? dc(DateColors::presetAccent) : dc(DateColors::presetRestText);
    DateIcon::paint(p, glyphOf(text()), QRectF(16, (height() - 15) / 2.0, 15, 15), ink);
    p.setPen(m_selected ? ink : AppColors::color(AppColors::grey900));
    p.setFont(font());
    p.drawText(QRect(16 + 15 + 12, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(width() - 20, height() / 2.0), 3, 3);
    }
}

// Adds Return and Enter to the keys the base class handles. click() emits clicked, so the choice
// takes the same path as a mouse click.
void WebMenuItem::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

PresetMenu::PresetMenu(WebPresetDropdown* owner, QWidget* window) : QWidget(window), m_owner(owner)
{
    setObjectName(QStringLiteral("presetMenuLayer"));
    setGeometry(window->rect());
    // A child is not resized along with its window, so the layer watches the window's resize
    // events to keep covering it.
    window->installEventFilter(this);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("presetMenu"));
    m_card->setAutoFillBackground(true);
    QPalette pal = m_card->palette();
    pal.setColor(QPalette::Window, AppColors::color(AppColors::white));
    m_card->setPalette(pal);
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    auto* heading = new QLabel(QStringLiteral("SELECT DATE RANGE"), m_card);
    heading->setObjectName(QStringLiteral("presetMenuHeading"));
    heading->setEnabled(false);
    AppTextStyle headingStyle = textStyleW700(dc(DateColors::presetHeading), 11);
    headingStyle.letterSpacing = 1.0;
    headingStyle.applyTo(heading);
    heading->setContentsMargins(16, 8, 16, 8);
    column->addWidget(heading);
    column->addWidget(makePickerDivider(m_card));
    for (const QString& label : DatePresets::labels()) {
        auto* row = new WebMenuItem(label, owner->isRowMarked(label), m_card);
        // `label` is captured by value because the loop's reference ends with each pass. The owner
        // is checked because m_owner goes null when the button is destroyed.
        connect(row, &QAbstractButton::clicked, this, [this, label] {
            if (m_owner)
                m_owner->menuChose(label);
        });
        column->addWidget(row);
    }
    // Has to follow the rows, because the card's height is taken from its finished layout.
    place();
}

// The rows are created in label order and findChildren keeps that order, so index 0 is the top
// row. The stepping in keyPressEvent relies on it.
QList<WebMenuItem*> PresetMenu::rows() const { return m_card->findChildren<WebMenuItem*>(); }

void PresetMenu::place()
{
    if (!m_owner)
        return;
    // The layer fills the window from its top left corner, so window coordinates serve as layer
    // coordinates.
    const QPoint origin = m_owner->mapTo(parentWidget(), m_owner->buttonRect().topLeft());
    // Follows the button's width between 200 and 240: a 46 pixel round button gets a 200 pixel
    // card.
    const int w = qBound(WebPresetDropdown::kMenuMinWidth, m_owner->width(), WebPresetDropdown::kMenuMaxWidth);
    const int h = m_card->sizeHint().height();
    // Keeps 4 pixels free at the right: in an 800 pixel window a button at x = 700 gets a 200
    // pixel card at 596.
    int x = qMin(origin.x(), width() - w - 4);
    int y = origin.y() + WebPresetDropdown::kMenuOffset;
    // Near the bottom of the window the menu opens above the button, so every row stays reachable.
    if (y + h > height())
        y = origin.y() - h - 4 >= 0 ? origin.y() - h - 4 : qMax(0, height() - h);
    m_card->setGeometry(qMax(0, x), y, w, h);
}

void PresetMenu::mousePressEvent(QMouseEvent* event)
{
    // Every press is taken here, so none reaches the page beneath. One on the card but beside a
    // row, such as on the heading, leaves the menu open.
    event->accept();
    if (!m_card->geometry().contains(event->position().toPoint()) && m_owner)
        m_owner->menuDismissed();
}

void PresetMenu::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        event->accept();
        if (m_owner)
            m_owner->menuDismissed();
        return;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        event->accept();
        const QList<WebMenuItem*> all = rows();
        // Gives -1 when no row has the focus; Down then goes to the first row and Up to the last.
        // With seven rows, Down from 6 wraps to 0 and Up from 0 to 6. The modulo needs at least
        // one row.
        qsizetype at = all.indexOf(qobject_cast<WebMenuItem*>(focusWidget()));
        const qsizetype n = all.size();
        at = key == Qt::Key_Down ? (at + 1) % n : (at <= 0 ? n - 1 : at - 1);
        all[at]->setFocus(Qt::TabFocusReason);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PresetMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    // The event is passed on rather than consumed, so the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
