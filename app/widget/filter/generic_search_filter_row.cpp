/*
 * Builds a toolbar row from its props and paints the two looks of its filter button. The row's
 * constructor adds the search field, the preset dropdown and the button pair from left to right
 * according to the flags, with fixed gaps between them. Both buttons sit in the layout and run the
 * same tap handler; the window width decides which one shows. Typing and taps go straight to the
 * caller's callbacks.
 */
#include "app/widget/filter/generic_search_filter_row.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/date/date_colors.h"
#include "app/widget/date/date_icons.h"
#include "app/widget/filter/bound_preset_dropdown.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/custom_search_field.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

QColor dc(QRgb c) { return DateColors::color(c); }

QColor withAlpha(QColor c, qreal a)
{
    c.setAlphaF(float(a));
    return c;
}

} // namespace

WebFilterButton::WebFilterButton(std::function<void()> onTap, bool isActive, QWidget* parent) : QAbstractButton(parent), m_active(isActive)
{
    setObjectName(QStringLiteral("webFilterButton"));
    setText(QStringLiteral("Filter"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    textStyleW600(inkColor(), 13).applyTo(this);
    // An empty std::function would throw when called, so a button without a handler ignores the
    // click.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

void WebFilterButton::setActive(bool active)
{
    // A repaint is enough, because paintEvent() asks inkColor() and fillColor() for the colours
    // each time.
    m_active = active;
    update();
}

QColor WebFilterButton::inkColor() const { return m_active ? dc(DateColors::presetAccent) : dc(DateColors::presetRestText); }

QColor WebFilterButton::fillColor() const
{
    return m_active ? withAlpha(dc(DateColors::presetAccent), 0.08) : AppColors::color(AppColors::white);
}

QSize WebFilterButton::sizeHint() const
{
    const QFontMetrics m(font());
    // Left padding 12, icon 16, gap 6 and right padding 14 add 48 pixels to the text width.
    // paintEvent() uses the same numbers and starts the text at x = 34, so change both together.
    return {12 + 16 + 6 + m.horizontalAdvance(text()) + 14, kHeight};
}

void WebFilterButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel outline on whole pixels; without it the antialiased
    // line would blur and its outer half would be clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(hasFocus() ? AppColors::color(AppColors::primaryColor) : (m_active ? inkColor() : dc(DateColors::presetRestOutline)), 1));
    p.setBrush(fillColor());
    p.drawRoundedRect(box, 8, 8);
    DateIcon::paint(p, DateGlyph::Tune, QRectF(12, (height() - 16) / 2.0, 16, 16), inkColor());
    p.setPen(inkColor());
    p.setFont(font());
    p.drawText(QRect(12 + 16 + 6, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

CustomFilterButton::CustomFilterButton(std::function<void()> onTap, std::optional<int> size, QWidget* parent)
    : QAbstractButton(parent), m_size(size.value_or(kDefaultSize))
{
    setObjectName(QStringLiteral("customFilterButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(m_size, m_size);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

QSize CustomFilterButton::sizeHint() const { return {m_size, m_size}; }

void CustomFilterButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Two pixels on each side leave room for the shadow, which is drawn 1.5 pixels lower. At the
    // default size of 44 the circle is 40 wide and the icon 44 * 0.45 = 19.8.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(dc(DateColors::filterShadow));
    p.drawEllipse(box.translated(0, 1.5));
    p.setBrush(AppColors::color(AppColors::white));
    p.setPen(hasFocus() ? QPen(AppColors::color(AppColors::primaryColor), 1.5) : QPen(Qt::NoPen));
    p.drawEllipse(box);
    const qreal icon = m_size * 0.45;
    DateIcon::paint(p, DateGlyph::Tune, QRectF(box.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)), dc(DateColors::presetRestText));
}

GenericSearchFilterRow::GenericSearchFilterRow(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("searchFilterRow"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    const bool wantButton = m_props.showFilter;

    if (m_props.showSearch) {
        m_search = new CustomSearchField({.onChanged =
                                              [this](const QString& t) {
                                                  if (m_props.onSearchChanged) {
                                                      // The local copy keeps the callback and its captures
                                                      // alive during the call, even if the handler deletes
                                                      // this row and m_props with it.
                                                      auto onSearchChanged = m_props.onSearchChanged;
                                                      onSearchChanged(t);
                                                  }
                                              },
                                          .searchText = m_props.searchText,
                                          .hint = m_props.hintText.value_or(QStringLiteral("Search..."))},
                                         this);
        m_row->addWidget(m_search, 1);
        if (m_props.showDatePreset || wantButton)
            m_row->addSpacing(kGap);
    }
    if (m_props.showDatePreset) {
        m_presetBox = new QWidget(this);
        m_presetBox->setObjectName(QStringLiteral("presetShortcutTooltip"));
        m_presetBox->setToolTip(QStringLiteral("Shortcut: F2"));
        auto* box = new QHBoxLayout(m_presetBox);
        box->setContentsMargins(0, 0, 0, 0);
        m_dropdown = makeBoundPresetDropdown({.selectedPresetLabel = m_props.selectedPresetLabel,
                                              .filterStartDate = m_props.filterStartDate,
                                              .filterEndDate = m_props.filterEndDate,
                                              .onPresetSelected = m_props.onPresetSelected,
                                              .onCustomRangeSelected = m_props.onCustomRangeSelected,
                                              .onClearDateFilter = m_props.onClearDateFilter,
                                              .menuKey = m_props.presetDropdownKey},
                                             m_presetBox);
        box->addWidget(m_dropdown);
        m_row->addWidget(m_presetBox);
        if (wantButton)
            m_row->addSpacing(kGap);
    }
    if (wantButton && m_props.onFilterTap) {
        // Both looks are created up front, each with its own copy of the handler, so a resize
        // across the desktop limit only swaps visibility and keeps the pointers from
        // webFilterButton() and filterButton() valid.
        m_webFilter = new WebFilterButton(m_props.onFilterTap, false, this);
        m_roundFilter = new CustomFilterButton(m_props.onFilterTap, std::nullopt, this);
        m_row->addWidget(m_webFilter);
        m_row->addWidget(m_roundFilter);
        // Runs again when isFilterActive changes, so the false given to the constructor is only a
        // starting value.
        bx::obx(m_webFilter, [this] { m_webFilter->setActive(m_props.isFilterActive.value(false)); });
        new WindowWidthWatcher(this, [this] { rebuildButtons(); });
        // Sets the first visibility here; the watcher's callback handles later width changes.
        rebuildButtons();
    }
    // The search field normally takes the spare width through its stretch factor of 1. Without it,
    // this stretch does so and keeps the other items at the left.
    if (!m_props.showSearch)
        m_row->addStretch(1);
}

void GenericSearchFilterRow::rebuildButtons()
{
    // The two buttons are created together, so this one check covers m_roundFilter as well.
    if (!m_webFilter)
        return;
    const bool desktop = ResponsiveHelper::isWebDesktop(this);
    m_webFilter->setVisible(desktop);
    m_roundFilter->setVisible(!desktop);
}

QList<QVariant> GenericSearchFilterRow::items() const
{
    // With all three parts on a desktop window the result is search field, 8, preset box, 8,
    // "Filter" button.
    QList<QVariant> out;
    for (int i = 0; i < m_row->count(); ++i) {
        QLayoutItem* item = m_row->itemAt(i);
        if (QWidget* w = item->widget()) {
            // isHidden() instead of !isVisible(), because children of a row not yet shown are
            // invisible without being hidden and still belong in the list.
            if (!w->isHidden())
                out << QVariant::fromValue(static_cast<QObject*>(w));
        } else if (item->spacerItem() && item->spacerItem()->sizeHint().width() > 0 && item->expandingDirections() == Qt::Orientations{}) {
            // Only fixed gaps from addSpacing() get here; the trailing stretch has zero width and
            // expands, so it is left out.
            out << QVariant(item->spacerItem()->sizeHint().width());
        }
    }
    return out;
}
