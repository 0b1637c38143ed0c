/*
 * Draws one clickable menu tile and works out its colour and its title lines from the properties
 * it was built with. Painting asks color() for the one base colour and derives the hover, box and
 * icon shades from it, then wraps the title to the current width. The height leaves room for two
 * title lines whatever the title needs, so tiles side by side keep the same height.
 */
#include "app/widget/cards/menu_grid_card.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr QRgb kPalette[12] = {0xFF3E3C98, 0xFF10B981, 0xFF3B82F6, 0xFFF59E0B, 0xFFEC4899, 0xFF8B5CF6,
                               0xFF14B8A6, 0xFFEF4444, 0xFF6366F1, 0xFF0EA5E9, 0xFFF97316, 0xFF84CC16};

QFont titleFont() { return textStyleW500(QColor(0x1F, 0x29, 0x37), 12).font(); }

bool isDark(const QWidget* w) { return w->palette().color(QPalette::Window).lightness() < 128; }

} // namespace

MenuGridCard::MenuGridCard(Props props, QWidget* parent) : QAbstractButton(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("menuGridCard"));
    setText(m_props.title);
    setAccessibleName(m_props.title);
    setToolTip(m_props.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(titleFont());
    // clicked covers mouse and keyboard activation alike. The check is needed because calling an
    // empty std::function throws.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_props.onTap)
            m_props.onTap();
    });
}

QColor MenuGridCard::colorForTitle(const QString& title)
{
    quint64 sum = 0;
    for (const QChar c : title)
        sum += c.unicode();
    // "AB" sums to 65 + 66 = 131, and 131 % 12 = 11 picks the last entry. Reordering the palette
    // or changing its length recolours existing tiles.
    return QColor::fromRgba(kPalette[sum % 12]);
}

QColor MenuGridCard::color() const { return m_props.color.value_or(colorForTitle(m_props.title)); }

QStringList MenuGridCard::titleLines(int width) const
{
    const QFontMetrics fm(font());
    const QStringList words = m_props.title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    QString current;
    int i = 0;
    for (; i < words.size(); ++i) {
        const QString next = current.isEmpty() ? words[i] : current + QLatin1Char(' ') + words[i];
        // A first word is taken even when it is wider than the line and is elided further down. If
        // only "Sales Return" fits, "Sales Return Credit Note" stores that as line one and joins
        // "Credit Note" as line two, which ends the loop.
        if (current.isEmpty() || fm.horizontalAdvance(next) <= width) {
            current = next;
            continue;
        }
        lines << current;
        current = words[i];
        if (lines.size() == 1) {
            // The rest goes on the second line, elided.
            current = words.mid(i).join(QLatin1Char(' '));
            i = int(words.size());
            break;
        }
    }
    if (!current.isEmpty())
        lines << current;
    for (QString& line : lines)
        line = fm.elidedText(line, Qt::ElideRight, width);
    return lines.mid(0, 2);
}

QSize MenuGridCard::sizeHint() const { return {88, heightForWidth(88)}; }

// The width is ignored because the title never gets more than two lines. With a line spacing of 15
// this is 4 + 44 + 6 + 30 + 4 = 88.
int MenuGridCard::heightForWidth(int) const { return 4 + kBoxSize + kTitleGap + 2 * QFontMetrics(font()).lineSpacing() + 4; }

void MenuGridCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color();
    if (hasFocus() || underMouse()) {
        QColor hover = c;
        hover.setAlphaF(hasFocus() ? 0.10 : 0.05);
        p.setPen(hasFocus() ? QPen(c, 1.5) : Qt::NoPen);
        p.setBrush(hover);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    }
    const QRectF box((width() - kBoxSize) / 2.0, 4, kBoxSize, kBoxSize);
    QColor tint = c;
    // This replaces the alpha of the given colour, so a half-transparent colour gets the same tint
    // strength as an opaque one.
    tint.setAlphaF(isDark(this) ? 0.25 : 0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(box, 12, 12);
    if (m_props.imageAsset && !m_props.imageAsset->isEmpty()) {
        const QRectF image(box.center().x() - kImageSize / 2.0, box.center().y() - kImageSize / 2.0, kImageSize, kImageSize);
        const QPixmap pixmap(*m_props.imageAsset);
        // An image that fails to load leaves just the tinted box; the icon is drawn only when no
        // image path is set.
        if (!pixmap.isNull())
            p.drawPixmap(image.toRect(), pixmap);
    } else {
        const QRectF icon(box.center().x() - kIconSize / 2.0, box.center().y() - kIconSize / 2.0, kIconSize, kIconSize);
        // The icon drops the colour's alpha so that it stays solid on the tinted box.
        MaterialIcons::paint(p, m_props.icon.value_or(QStringLiteral("help_outline")), icon, c.alpha() < 255 ? QColor(c.rgb()) : c);
    }
    p.setFont(font());
    p.setPen(isDark(this) ? QColor(Qt::white) : QColor(0x1F, 0x29, 0x37));
    const QFontMetrics fm(font());
    int y = int(box.bottom()) + kTitleGap;
    // The wrap width must match the text rectangle below, which leaves 2 px on either side.
    for (const QString& line : titleLines(width() - 4)) {
        p.drawText(QRect(2, y, width() - 4, fm.lineSpacing()), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += fm.lineSpacing();
    }
}
