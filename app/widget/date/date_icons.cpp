/*
 * Draws the date and filter glyphs as vector strokes on a 24 by 24 grid and fits them into any
 * rectangle. DateIcon::paint() moves and scales the painter, then drawGlyph() works purely in grid
 * units, with y growing downwards. DateIconView keeps one glyph and sends its painting through the
 * same function, so a view and a direct call draw alike.
 */
#include "app/widget/date/date_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// Uses the painter's current pen and brush, so drawGlyph() sets both before calling it.
void calendarFrame(QPainter& p)
{
    p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2.5, 2.5);
    p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
    p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
    p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
}

// Each DateGlyph value needs its own case here; one without a case would draw nothing.
void drawGlyph(QPainter& p, DateGlyph glyph, const QColor& color)
{
    QPen pen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Saves and restores the painter, so the outline pen is still in place for strokes drawn after
    // a dot.
    const auto dot = [&](qreal x, qreal y, qreal r) {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(x, y), r, r);
        p.restore();
    };

    switch (glyph) {
    case DateGlyph::Calendar:
        calendarFrame(p);
        break;
    case DateGlyph::Sun:
        p.drawEllipse(QPointF(12, 12), 4, 4);
        for (int i = 0; i < 8; ++i) {
            // Eight rays, 45 degrees apart. The first, at angle 0, runs from (18.5, 12) to (21,
            // 12).
            const qreal a = i * M_PI / 4;
            p.drawLine(QPointF(12 + 6.5 * qCos(a), 12 + 6.5 * qSin(a)), QPointF(12 + 9 * qCos(a), 12 + 9 * qSin(a)));
        }
        break;
    case DateGlyph::History: {
        QPainterPath arc;
        // Moves to the start of the arc first, or arcTo() would add a line from the origin. The
        // negative sweep runs clockwise from 200 degrees and leaves a 50-degree gap at the lower
        // left, with the arrowhead at its start.
        arc.arcMoveTo(QRectF(3.5, 3.5, 17, 17), 200);
        arc.arcTo(QRectF(3.5, 3.5, 17, 17), 200, -310);
        p.drawPath(arc);
        p.drawPolyline(QPolygonF{{2.5, 9.5}, {4.3, 14}, {8, 11}});
        p.drawPolyline(QPolygonF{{12, 7.5}, {12, 12}, {15, 14}});
        break;
    }
    case DateGlyph::DateRange:
        calendarFrame(p);
        for (qreal x : {8.0, 12.0, 16.0})
            dot(x, 14, 1.1);
        break;
    case DateGlyph::CalendarMonth:
        calendarFrame(p);
        for (qreal y : {13.0, 17.0})
            for (qreal x : {8.0, 12.0, 16.0})
                dot(x, y, 0.9);
        break;
    case DateGlyph::CalendarDay:
        calendarFrame(p);
        p.drawRect(QRectF(7, 12.5, 4, 4));
        break;
    case DateGlyph::CalendarCheck:
        calendarFrame(p);
        p.drawPolyline(QPolygonF{{8.5, 15}, {11, 17.3}, {15.5, 12.5}});
        break;
    case DateGlyph::Tune:
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawLine(QPointF(4, 17), QPointF(20, 17));
        for (QPointF knob : {QPointF(15, 7), QPointF(8, 12), QPointF(13, 17)}) {
            p.save();
            // The white fill hides the slider line behind each knob, so the knobs must be drawn
            // after the lines.
            p.setBrush(Qt::white);
            p.drawEllipse(knob, 2.2, 2.2);
            p.restore();
        }
        break;
    case DateGlyph::ChevronLeft:
        // The painter holds a copy of the pen, so a new width takes effect only once the pen is
        // set again.
        pen.setWidthF(2.2);
        p.setPen(pen);
        p.drawPolyline(QPolygonF{{14.5, 6}, {8.5, 12}, {14.5, 18}});
        break;
    case DateGlyph::ChevronRight:
        pen.setWidthF(2.2);
        p.setPen(pen);
        p.drawPolyline(QPolygonF{{9.5, 6}, {15.5, 12}, {9.5, 18}});
        break;
    case DateGlyph::Close:
        pen.setWidthF(2.0);
        p.setPen(pen);
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case DateGlyph::ArrowDown:
        pen.setWidthF(2.2);
        p.setPen(pen);
        p.drawPolyline(QPolygonF{{7, 10}, {12, 15}, {17, 10}});
        break;
    case DateGlyph::Check:
        pen.setWidthF(2.4);
        p.setPen(pen);
        p.drawPolyline(QPolygonF{{5, 12.5}, {10, 17.5}, {19, 7}});
        break;
    case DateGlyph::SearchOff:
        p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
        p.drawLine(QPointF(15, 15), QPointF(20, 20));
        p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
        break;
    }
}

} // namespace

void DateIcon::paint(QPainter& painter, DateGlyph glyph, const QRectF& rect, const QColor& color)
{
    // The shorter side sets the scale and the glyph is centred along the longer one. In a 40 by 20
    // rectangle the side is 20 and the glyph starts 10 units in from the left.
    const qreal side = qMin(rect.width(), rect.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    // Scaling comes after the move, so the offset stays in the caller's units. Stroke widths scale
    // as well: 1.8 becomes 3.6 at size 48.
    painter.scale(side / 24.0, side / 24.0);
    drawGlyph(painter, glyph, color);
    painter.restore();
}

DateIconView::DateIconView(DateGlyph glyph, const QColor& color, qreal size, QWidget* parent)
    : GlyphView(color, size, parent), m_glyph(glyph)
{
    setObjectName(QStringLiteral("dateIcon"));
}

void DateIconView::setGlyph(DateGlyph glyph)
{
    m_glyph = glyph;
    update();
}

void DateIconView::paintGlyph(QPainter& p) { DateIcon::paint(p, m_glyph, QRectF(rect()), color()); }
