/*
 * Paints a round avatar whose kind, letters and colours are worked out from the name at each use
 * and never stored, so setName() has only to keep the name and repaint. kindOf() decides the case,
 * and both colour getters and paintEvent() switch on its result, so a new kind needs a branch in
 * all three.
 */
#include "app/widget/common/custom_employee_avatar.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/kit_colors.h"

#include <QPainter>
#include <QStringList>
#include <QtMath>

namespace {
// Shares of the diameter: at a size of 36 the person icon is 18 wide and the group icon 16.2.
constexpr qreal kPersonIconShare = 0.5;
constexpr qreal kGroupIconShare = 0.45;

// A missing name and one made of blanks both come out empty, so kindOf() treats them alike.
QString trimmed(const std::optional<QString>& name) { return name ? name->trimmed() : QString(); }
} // namespace

CustomEmployeeAvatar::CustomEmployeeAvatar(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("employeeAvatar"));
    // A fractional size is rounded up so that the circle is not cut: 36.5 takes a widget of 37.
    const int side = qCeil(m_props.size);
    setFixedSize(side, side);
}

void CustomEmployeeAvatar::setName(const std::optional<QString>& name)
{
    m_props.name = name;
    update();
}

CustomEmployeeAvatar::Kind CustomEmployeeAvatar::kindOf(const std::optional<QString>& name)
{
    const QString t = trimmed(name);
    if (t.isEmpty())
        return Kind::Empty;
    // Trimming and lower case come first, so "  All Employees " counts as well.
    if (t.toLower() == QLatin1String("all employees"))
        return Kind::AllEmployees;
    return Kind::Initials;
}

QString CustomEmployeeAvatar::initialsOf(const QString& name)
{
    // Only the first two parts count: "ab cd ef" gives "AC", while the single word "ab" gives its
    // first two letters, "AB".
    const QStringList parts = name.trimmed().split(QLatin1Char(' '));
    if (parts.size() == 1)
        return parts.first().left(2).toUpper();
    // An empty part (two blanks in a row) gives no letter.
    return (parts.at(0).left(1) + parts.at(1).left(1)).toUpper();
}

// Mixes the UTF-16 units one at a time in unsigned 32-bit arithmetic, where overflow simply wraps.
// Any change to the shifts or their order would give known names other colours.
quint32 CustomEmployeeAvatar::nameHash(const QString& name)
{
    quint32 h = 0;
    for (const QChar unit : name) {
        h += unit.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    // Only the low 30 bits stay, and a result of 0 becomes 1. A name without characters therefore
    // hashes to 1 and picks colour index 1.
    h &= 0x3FFFFFFF;
    return h == 0 ? 1 : h;
}

QColor CustomEmployeeAvatar::backgroundColor() const
{
    switch (kind()) {
    case Kind::Empty: return QColor::fromRgba(KitColors::avatarEmptyBackground);
    case Kind::AllEmployees: return QColor::fromRgba(KitColors::avatarAllBackground);
    case Kind::Initials: break;
    }
    // The trimmed name is hashed, so outer blanks do not change the colour, but upper and lower
    // case do. foregroundColor() uses the same index, which keeps the two colours a pair. The
    // index runs from 0 to 6, so the table needs seven entries.
    return QColor::fromRgba(KitColors::avatarPairs[colorIndexOf(trimmed(m_props.name))].background);
}

QColor CustomEmployeeAvatar::foregroundColor() const
{
    switch (kind()) {
    case Kind::Empty: return QColor::fromRgba(KitColors::avatarEmptyIcon);
    case Kind::AllEmployees: return AppColors::color(AppColors::white);
    case Kind::Initials: break;
    }
    return QColor::fromRgba(KitColors::avatarPairs[colorIndexOf(trimmed(m_props.name))].initials);
}

QSize CustomEmployeeAvatar::sizeHint() const
{
    const int side = qCeil(m_props.size);
    return {side, side};
}

void CustomEmployeeAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor());
    // Uses the exact size, not the rounded side of the widget.
    const QRectF circle(0, 0, m_props.size, m_props.size);
    painter.drawEllipse(circle);
    const QPointF centre = circle.center();
    switch (kind()) {
    case Kind::Empty: {
        const qreal side = m_props.size * kPersonIconShare;
        AppIcon::paint(painter, IconGlyph::Person, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), foregroundColor());
        break;
    }
    case Kind::AllEmployees: {
        const qreal side = m_props.size * kGroupIconShare;
        AppIcon::paint(painter, IconGlyph::Group, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), foregroundColor());
        break;
    }
    case Kind::Initials: {
        const AppTextStyle style = textStyleW700(foregroundColor(), m_props.fontSize);
        painter.setFont(style.font());
        painter.setPen(style.color);
        painter.drawText(circle, Qt::AlignCenter, initials());
        break;
    }
    }
}
