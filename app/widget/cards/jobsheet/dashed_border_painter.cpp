/*
 * Cuts a path into dashes and strokes them as a border. paint() takes the rounded outline for the
 * size, turns it into separate dashes through dashedPath() and draws them with a solid pen.
 * Contours are measured along their length first, so a dash covers a stretch of distance and
 * follows the bends in it.
 */
#include "app/widget/cards/jobsheet/dashed_border_painter.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QtMath>

namespace {

// The piece of the polyline `points` between distances `from` and `to` along it.
QPolygonF pieceOf(const QPolygonF& points, const std::vector<qreal>& at, qreal from, qreal to)
{
    QPolygonF out;
    auto pointAt = [&](qreal d) {
        for (qsizetype i = 1; i < points.size(); ++i) {
            if (at[size_t(i)] >= d) {
                const qreal span = at[size_t(i)] - at[size_t(i - 1)];
                // Two points in the same place leave no span to divide by, so the first one is
                // taken.
                const qreal t = span > 0 ? (d - at[size_t(i - 1)]) / span : 0;
                return points[i - 1] + (points[i] - points[i - 1]) * t;
            }
        }
        return points.last();
    };
    out << pointAt(from);
    // Points strictly inside the piece are kept, so a dash bends round a corner instead of cutting
    // across it.
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (at[size_t(i)] > from && at[size_t(i)] < to)
            out << points[i];
    }
    out << pointAt(to);
    return out;
}

} // namespace

QPainterPath dashedPath(const QPainterPath& source, qreal dashLength, qreal gap)
{
    // A step of 0 would also keep the loop below from ending.
    if (dashLength <= 0 || gap <= 0)
        return source;
    QPainterPath out;
    // Curves become polylines fine enough that lengths along them match the curve's.
    for (const QPolygonF& contour : source.toSubpathPolygons()) {
        if (contour.size() < 2)
            continue;
        std::vector<qreal> at(size_t(contour.size()), 0);
        for (qsizetype i = 1; i < contour.size(); ++i)
            at[size_t(i)] = at[size_t(i - 1)] + QLineF(contour[i - 1], contour[i]).length();
        const qreal length = at.back();
        // A contour of length 22 with dash 4 and gap 6 gives 0 to 4, 10 to 14 and 20 to 22, the
        // last one cut at the end.
        for (qreal start = 0; start < length; start += dashLength + gap) {
            const QPolygonF dash = pieceOf(contour, at, start, qMin(start + dashLength, length));
            out.addPolygon(dash);
        }
    }
    return out;
}

QPainterPath DashedBorderPainter::outline(const QSizeF& size) const
{
    // The pen straddles the path, so half the stroke is left free on each side: a width of 100
    // with a stroke of 1 puts the path from 0.5 to 99.5.
    const qreal half = strokeWidth / 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(half, half, size.width() - strokeWidth, size.height() - strokeWidth), radius, radius);
    return path;
}

QPainterPath DashedBorderPainter::_buildDashedPath(const QPainterPath& source, qreal dashLength) const
{
    return dashedPath(source, dashLength, gap);
}

void DashedBorderPainter::paint(QPainter& canvas, const QSizeF& size) const
{
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, strokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPath(_buildDashedPath(outline(size), dashLength));
    canvas.restore();
}

bool DashedBorderPainter::shouldRepaint(const DashedBorderPainter& old) const
{
    return old.color != color || old.strokeWidth != strokeWidth || old.dashLength != dashLength || old.radius != radius;
}
