#pragma once
// The dashed rounded border of draft cards and empty sections, painted over the widget it
// marks. The dashes are cut from the outline by walking its length, so every contour starts
// with a dash at its own start and a dash that would run past the contour's end stops there;
// a pen dash pattern counts in stroke widths and runs on across contour ends.

#include <QColor>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

class DashedBorderPainter {
public:
    QColor color;
    qreal strokeWidth = 1;
    qreal gap = 4;
    qreal dashLength = 6;
    qreal radius = 0;

    // Strokes the dashed outline of a `size` area.
    void paint(QPainter& canvas, const QSizeF& size) const;
    // The rounded rectangle inset by half the stroke on every side.
    QPainterPath outline(const QSizeF& size) const;
    // The dashes of `source`'s closed contours; `source` itself when a dash or the gap is not
    // above 0 (a solid line).
    QPainterPath _buildDashedPath(const QPainterPath& source, qreal dashLength) const;
    bool shouldRepaint(const DashedBorderPainter& old) const;
};

// The dashes of `source` as a plain function, for painting and for tests.
QPainterPath dashedPath(const QPainterPath& source, qreal dashLength, qreal gap);
