/*
 * Draws the field icons as vector shapes, so they stay sharp at any size. The shapes are written
 * in a 24 by 24 grid; FieldIcon::paint maps that grid onto the target rectangle, and FieldIconView
 * is the widget form that adds a rotation. Changing the glyph or the turn just stores the value
 * and asks for a repaint.
 */
#include "app/widget/fields/field_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Coordinates and pen widths are in grid units and scale with the painter. It leaves pen and brush
// changed, so the caller has to save and restore the painter.
void drawGlyph(QPainter& p, FieldGlyph glyph, const QColor& color)
{
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const auto stroke = [&](qreal width) {
        pen.setWidthF(width);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    };
    const auto fill = [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
    };

    switch (glyph) {
    case FieldGlyph::Search:
        stroke(2.0);
        p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
        p.drawLine(QPointF(15, 15), QPointF(20, 20));
        break;
    case FieldGlyph::SearchOff:
        stroke(1.8);
        p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
        p.drawLine(QPointF(15, 15), QPointF(20, 20));
        p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
        break;
    case FieldGlyph::Close:
        stroke(2.0);
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case FieldGlyph::ArrowDown:
        stroke(2.2);
        // The tip lies 3 below the grid's centre, so a half turn moves it from (12, 15) to (12, 9)
        // and the arrow points up.
        p.drawPolyline(QPolygonF{{7, 10}, {12, 15}, {17, 10}});
        break;
    case FieldGlyph::Check:
        stroke(2.4);
        p.drawPolyline(QPolygonF{{5, 12.5}, {10, 17.5}, {19, 7}});
        break;
    case FieldGlyph::CheckCircle: {
        fill();
        p.drawEllipse(QPointF(12, 12), 10, 10);
        // The mark is white whatever colour is passed in, as that colour already fills the disc.
        QPen mark(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(mark);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{{7.5, 12.5}, {10.5, 15.5}, {16.5, 9}});
        break;
    }
    case FieldGlyph::AddCircle:
        stroke(1.8);
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
        p.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
        break;
    case FieldGlyph::Mic: {
        stroke(1.8);
        p.drawRoundedRect(QRectF(9, 3, 6, 11), 3, 3);
        QPainterPath cup;
        cup.moveTo(5.5, 11);
        cup.cubicTo(5.5, 19, 18.5, 19, 18.5, 11);
        p.drawPath(cup);
        p.drawLine(QPointF(12, 17.5), QPointF(12, 21));
        break;
    }
    case FieldGlyph::Edit:
        stroke(1.7);
        p.drawPolygon(QPolygonF{{4, 20}, {4.8, 16}, {15.5, 5.3}, {18.7, 8.5}, {8, 19.2}});
        p.drawLine(QPointF(13.5, 7.3), QPointF(16.7, 10.5));
        break;
    case FieldGlyph::LocationPin: {
        fill();
        QPainterPath pin;
        pin.moveTo(12, 22);
        pin.cubicTo(12, 22, 4.5, 14, 4.5, 9.5);
        pin.cubicTo(4.5, 5.3, 7.9, 2, 12, 2);
        pin.cubicTo(16.1, 2, 19.5, 5.3, 19.5, 9.5);
        pin.cubicTo(19.5, 14, 12, 22, 12, 22);
        QPainterPath hole;
        hole.addEllipse(QPointF(12, 9.5), 2.8, 2.8);
        // Cuts the hole out of the shape instead of painting over it, so the background shows
        // through.
        p.drawPath(pin.subtracted(hole));
        break;
    }
    case FieldGlyph::Bell: {
        stroke(1.7);
        QPainterPath bell;
        bell.moveTo(5, 17);
        bell.lineTo(6.5, 15);
        bell.lineTo(6.5, 10.5);
        bell.cubicTo(6.5, 7, 9, 4.5, 12, 4.5);
        bell.cubicTo(15, 4.5, 17.5, 7, 17.5, 10.5);
        bell.lineTo(17.5, 15);
        bell.lineTo(19, 17);
        bell.closeSubpath();
        p.drawPath(bell);
        // Angles are in sixteenths of a degree: starting at 180 and running 180 counter-clockwise
        // gives the lower half of the ellipse, the clapper under the bell.
        p.drawArc(QRectF(10, 17.5, 4, 3.5), 180 * 16, 180 * 16);
        break;
    }
    case FieldGlyph::Plus:
        stroke(2.0);
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    }
}

} // namespace

void FieldIcon::paint(QPainter& painter, FieldGlyph glyph, const QRectF& rect, const QColor& color)
{
    // The shorter side sets the scale, so the glyph keeps its proportions and is centred along the
    // longer side. In a 48 by 32 rectangle the side is 32, the scale 32 / 24 and the left offset
    // 24 - 16 = 8.
    const qreal side = qMin(rect.width(), rect.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Has to come before the scaling, since the offset is in the caller's units and not in grid
    // units.
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    drawGlyph(painter, glyph, color);
    painter.restore();
}

FieldIconView::FieldIconView(FieldGlyph glyph, const QColor& color, qreal size, QWidget* parent)
    : GlyphView(color, size, parent), m_glyph(glyph)
{
    setObjectName(QStringLiteral("fieldIcon"));
}

void FieldIconView::setGlyph(FieldGlyph glyph)
{
    m_glyph = glyph;
    update();
}

// One unit is half a turn clockwise: 0.5 gives 90 degrees and 1 turns the glyph upside down.
void FieldIconView::setTurn(qreal turn)
{
    m_turn = turn;
    update();
}

void FieldIconView::paintGlyph(QPainter& p)
{
    if (m_turn != 0) {
        // Moves the origin to the widget's centre and back, because rotate() turns around the
        // origin and would otherwise swing the glyph around the top left corner.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(180.0 * m_turn);
        p.translate(-width() / 2.0, -height() / 2.0);
    }
    FieldIcon::paint(p, m_glyph, QRectF(rect()), color());
}
