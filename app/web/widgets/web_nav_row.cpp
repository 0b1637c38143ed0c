/*
 * Paints a sidebar row by hand and fades its background as the pointer comes and goes. Enter and
 * leave events and followPointer() record the hover and start animateTint(), whose steps write
 * m_tint and ask for a repaint. The tint is used for inactive rows; an active row takes its
 * background from its depth and ignores the hover. After construction `open` is the one property
 * that changes, and it affects nothing but the arrow.
 */
#include "app/web/widgets/web_nav_row.h"

#include "app/widget/common/material_icons.h"
#include "app/web/widgets/web_shell_style.h"
#include "app/widget/app_text_style.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

namespace {

constexpr int kRowHeight = 44;
constexpr int kChildRowHeight = 40;
constexpr int kOuterMargin = 8;
constexpr int kIconSize = 20;
constexpr int kIndentPerDepth = 16;

} // namespace

WebNavRow::WebNavRow(Props props, QWidget* parent) : WebTapButton(parent), m_props(std::move(props)), m_tintAnimation(new QVariantAnimation(this))
{
    setText(m_props.label);
    setAccessibleName(m_props.label);
    if (m_props.collapsed)
        setToolTip(m_props.label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height comes from the depth in m_props: 44 at depth 0 and 40 below it. The width is left
    // to the layout.
    setFixedHeight(sizeHint().height());
    m_tint = m_props.active ? 1 : 0;
    m_tintAnimation->setDuration(WebShellStyle::kRowAnimationMs);
    connect(m_tintAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_tint = v.toReal();
        update();
    });
}

void WebNavRow::setOpen(bool open)
{
    m_props.open = open;
    update();
}

QSize WebNavRow::sizeHint() const { return QSize(m_props.collapsed ? 64 : 240, m_props.depth > 0 ? kChildRowHeight : kRowHeight); }

// Starts from the tint on screen, not from an end value, so a reversal does not jump: leaving when
// the tint has reached 0.3 fades from 0.3 to 0.
void WebNavRow::animateTint(qreal to)
{
    m_tintAnimation->stop();
    m_tintAnimation->setStartValue(m_tint);
    m_tintAnimation->setEndValue(to);
    m_tintAnimation->start();
}

void WebNavRow::followPointer()
{
    // A hidden row counts as not hovered, wherever the pointer is.
    const bool under = isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
    // An unchanged state returns early, so repeated calls during a scroll do not restart a running
    // fade.
    if (under == m_hovered)
        return;
    m_hovered = under;
    if (!m_props.active)
        animateTint(under ? 0.5 : 0);
}

void WebNavRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    if (!m_props.active)
        animateTint(0.5);
    WebTapButton::enterEvent(event);
}

void WebNavRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    if (!m_props.active)
        animateTint(0);
    WebTapButton::leaveEvent(event);
}

void WebNavRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kOuterMargin, 2, -kOuterMargin, -2);

    // Active: the depth's share of the lavender; hovered inactive: half of the full lavender.
    QColor background = m_props.active ? WebShellStyle::activeBackground(m_props.depth) : QColor::fromRgba(WebShellStyle::kActiveBackground);
    // The tint replaces the colour's own alpha: 0.5 at full hover, and 0 at rest, when the fill
    // below is skipped.
    if (!m_props.active)
        background.setAlphaF(m_tint);
    if (background.alphaF() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(box, 8, 8);
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor::fromRgba(WebShellStyle::kFocus), 1.5));
        painter.setBrush(Qt::NoBrush);
        // Half the 1.5 pen width is taken off each side, so the ring stays inside the box instead
        // of straddling its edge.
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
    }

    const QColor ink = m_props.active ? QColor::fromRgba(WebShellStyle::kPrimary) : WebShellStyle::inactiveText(m_props.depth);
    // At depth 2 the icon starts at 8 + 12 + 2 * 16 = 52. In a collapsed row 64 wide it is centred
    // at (64 - 20) / 2 = 22, whatever the depth.
    const qreal iconLeft = m_props.collapsed ? (width() - kIconSize) / 2.0 : box.left() + 12 + m_props.depth * kIndentPerDepth;
    const QRectF iconRect(iconLeft, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    // An asset that is absent or fails to load falls back to the material icon.
    bool drewImage = false;
    if (m_props.assetIcon) {
        const QPixmap image(*m_props.assetIcon);
        if (!image.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const QRectF target(iconRect.center() - QPointF(9, 9), QSizeF(18, 18));
            painter.drawPixmap(target, image, QRectF(image.rect()));
            drewImage = true;
        }
    }
    if (!drewImage)
        MaterialIcons::paint(painter, m_props.icon, iconRect, ink);
    if (m_props.collapsed)
        return;

    const qreal arrowWidth = m_props.isGroup ? 20 : 0;
    // The text ends short of the arrow. In a group row 240 wide at depth 0, the box runs from 8 to
    // 232 and the icon ends at 40, so the text starts at 52 and is 232 - 10 - 20 - 52 = 150 wide.
    // Without the arrow it gets 170.
    const QRectF textRect(iconRect.right() + 12, box.top(), box.right() - 10 - arrowWidth - (iconRect.right() + 12), box.height());
    const AppTextStyle style = m_props.active ? textStyleW600(ink, m_props.depth > 0 ? 13 : 14) : textStyleW500(ink, m_props.depth > 0 ? 13 : 14);
    painter.setFont(style.font());
    painter.setPen(ink);
    const QString shown = painter.fontMetrics().elidedText(m_props.label, Qt::ElideRight, int(textRect.width()));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, shown);

    if (m_props.isGroup) {
        // In the same 240 wide row the arrow spans 206 to 224, leaving 4 after the text's end at
        // 202.
        const QRectF arrowRect(box.right() - 8 - 18, (height() - 18) / 2.0, 18, 18);
        MaterialIcons::paint(painter, m_props.open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"), arrowRect, ink);
    }
}
