/*
 * Paints the buttons of the sheets by hand and wraps controls in a keyboard stop. sizeHint and
 * paintEvent measure the same parts, the text and an optional icon with its gap, so a change to
 * one needs the same change in the other. Pressing comes from QAbstractButton, while the keyboard
 * reaches a button through the helper that focusStop builds.
 */
#include "app/widget/chips/chip_parts.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/focus/keyboard_focus_helper.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kHeight = 44;
constexpr int kIconSize = 18;
constexpr qreal kRadius = 10;
} // namespace

ChipSheetButton::ChipSheetButton(const QString& text, Style style, std::optional<QString> icon, QWidget* parent)
    : QAbstractButton(parent), m_style(style), m_icon(std::move(icon))
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // The surrounding keyboard stop takes the focus.
    setFocusPolicy(Qt::NoFocus);
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::DemiBold);
    setFont(f);
}

QSize ChipSheetButton::sizeHint() const
{
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    const int padding = m_style == Style::Flat ? 20 : 32;
    // An icon adds 18 pixels and a gap of 6. A flat button with an icon and 60 pixels of text asks
    // for 60 + 20 + 24 = 104 by 36.
    return {textWidth + padding + (m_icon ? kIconSize + 6 : 0), m_style == Style::Flat ? 36 : kHeight};
}

void ChipSheetButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset keeps the one-pixel outline whole inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor brand = QColor::fromRgba(chip_parts::kBrand);
    QColor ink = brand;
    if (m_style == Style::Filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? brand.darker(115) : brand);
        p.drawRoundedRect(box, kRadius, kRadius);
        ink = Qt::white;
    } else if (m_style == Style::Outlined) {
        p.setPen(QPen(QColor::fromRgba(0xFFD1D5DB), 1));
        p.setBrush(isDown() ? QColor::fromRgba(0xFFF3F4F6) : QColor(Qt::white));
        p.drawRoundedRect(box, kRadius, kRadius);
        ink = QColor::fromRgba(0xFF374151);
    } else if (isDown() || underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(chip_parts::withAlpha(brand, 0.08));
        p.drawRoundedRect(box, kRadius, kRadius);
    }
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(text());
    const int contentWidth = textWidth + (m_icon ? kIconSize + 6 : 0);
    // Icon and text are centred as one group: at width 104 with 84 of content the icon starts at
    // 10 and the text at 34.
    qreal x = (width() - contentWidth) / 2.0;
    if (m_icon) {
        MaterialIcons::paint(p, m_icon, QRectF(x, (height() - kIconSize) / 2.0, kIconSize, kIconSize), ink);
        x += kIconSize + 6;
    }
    p.setPen(ink);
    p.setFont(font());
    p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

namespace chip_parts {

KeyboardFocusHelper* focusStop(QWidget* control, std::function<void()> activate, bool disabled)
{
    return new KeyboardFocusHelper(control, {.onActivate = std::move(activate), .disabled = disabled});
}

QColor withAlpha(const QColor& color, qreal alpha)
{
    QColor c = color;
    // Scales the colour's own alpha instead of replacing it: 0.5 at 0.08 gives 0.04.
    c.setAlphaF(float(color.alphaF() * alpha));
    return c;
}

} // namespace chip_parts
