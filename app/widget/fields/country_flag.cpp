#include "app/widget/fields/country_flag.h"

#include "app/core/country/country_list.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/kit_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <iterator>

void CountryFlag::paint(QPainter& p, const Country& country, const QRectF& rect, qreal radius)
{
    const std::size_t count = std::size(KitColors::avatarPairs);
    std::size_t pick = 0;
    // A base-31 running value, so letter order counts: "IN" gives 73 * 31 + 78 = 2341. The
    // remainder by the table size keeps the index in range, and an empty code picks the first
    // pair.
    for (const QChar c : country.code)
        pick = pick * 31 + c.unicode();
    const KitColors::AvatarPair& colours = KitColors::avatarPairs[pick % count];

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    p.setClipPath(shape);
    p.fillPath(shape, QColor::fromRgba(colours.background));
    // The code as large as the badge allows, never wider than it.
    QFont font = textStyleW700(QColor::fromRgba(colours.initials), 10).font();
    font.setPixelSize(qMax(6, qRound(rect.height() * 0.5)));
    const qreal width = QFontMetricsF(font).horizontalAdvance(country.code);
    // Shrinks by the ratio of room to text: 10 px text that measures 24 in a 20-wide badge becomes
    // int(10 * 18 / 24) = 7 px.
    if (width > rect.width() - 2 && width > 0)
        font.setPixelSize(qMax(5, int(font.pixelSize() * (rect.width() - 2) / width)));
    p.setFont(font);
    p.setPen(QColor::fromRgba(colours.initials));
    p.drawText(rect, Qt::AlignCenter, country.code);
    p.restore();
}

void CountryFlag::paintGlobe(QPainter& p, const QRectF& rect, const QColor& color)
{
    const qreal side = qMin(rect.width(), rect.height());
    const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // On the 24-unit grid of the kit's icons.
    p.translate(square.topLeft());
    // The pen is scaled too: in a 12-pixel square the 1.8 line is 0.9 pixels thick.
    p.scale(side / 24.0, side / 24.0);
    p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.drawEllipse(QPointF(12, 12), 4, 9);
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
    p.drawLine(QPointF(4.5, 7.5), QPointF(19.5, 7.5));
    p.drawLine(QPointF(4.5, 16.5), QPointF(19.5, 16.5));
    p.restore();
}
