/*
 * Draws the status glyphs as vector shapes and wraps the same drawing in a QIcon.
 * paintStatusIcon() scales a 24-unit grid to the box, while the icon engine stores only the glyph
 * and colour and paints again for each size it is asked for.
 */
#include "app/widget/toast/status_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

void paintStatusIcon(QPainter& painter, const QRectF& box, StatusIcon icon, const QColor& color)
{
    const qreal side = qMin(box.width(), box.height());
    // The glyphs sit in a 24-unit grid with a 2-unit margin, as icon fonts draw them.
    const qreal unit = side / 24.0;
    // Centres the square: a 40 by 20 box gives a side of 20 and an origin 10 to the right of its
    // left edge.
    const QPointF origin(box.center().x() - side / 2, box.center().y() - side / 2);
    auto at = [&](qreal x, qreal y) { return origin + QPointF(x * unit, y * unit); };
    const QRectF disc(at(2, 2), QSizeF(20 * unit, 20 * unit));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool filled = icon == StatusIcon::ErrorFilled || icon == StatusIcon::CheckFilled;
    if (filled) {
        // The mark is cut out of the disc, so it shows whatever lies beneath.
        QPainterPath path;
        path.addEllipse(disc);
        QPainterPath mark;
        if (icon == StatusIcon::ErrorFilled) {
            // The bar spans 6.5 to 14 and the dot 15.4 to 17.6, both centred on x = 12, the middle
            // of the grid.
            mark.addRoundedRect(QRectF(at(11, 6.5), QSizeF(2 * unit, 7.5 * unit)), unit, unit);
            mark.addEllipse(QRectF(at(10.9, 15.4), QSizeF(2.2 * unit, 2.2 * unit)));
        } else {
            QPainterPathStroker stroker;
            stroker.setWidth(2.2 * unit);
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            QPainterPath tick(at(7.2, 12.3));
            tick.lineTo(at(10.4, 15.5));
            tick.lineTo(at(16.8, 9.1));
            // Subtraction needs an area, so the tick's line is first turned into its stroked
            // outline.
            mark = stroker.createStroke(tick);
        }
        painter.fillPath(path.subtracted(mark), color);
    } else {
        painter.setPen(QPen(color, 2 * unit));
        painter.setBrush(Qt::NoBrush);
        // The 2-unit pen is centred on its path, so moving the path in by one unit puts the ring's
        // outer edge where the filled disc ends.
        painter.drawEllipse(disc.adjusted(unit, unit, -unit, -unit));
        if (icon == StatusIcon::InfoOutlined) {
            painter.fillRect(QRectF(at(11, 10.5), QSizeF(2 * unit, 6.5 * unit)), color);
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(QRectF(at(10.9, 6.6), QSizeF(2.2 * unit, 2.2 * unit)));
        } else {
            QPen pen(color, 2 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.setPen(pen);
            QPainterPath hook(at(9.2, 9.6));
            hook.cubicTo(at(9.2, 6.4), at(14.8, 6.4), at(14.8, 9.4));
            // The hook ends at 14.2 and its round cap reaches 15.2, which leaves a gap before the
            // dot at 16.1.
            hook.cubicTo(at(14.8, 11.6), at(12, 11.6), at(12, 14.2));
            painter.drawPath(hook);
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(QRectF(at(10.9, 16.1), QSizeF(2.2 * unit, 2.2 * unit)));
        }
    }
    painter.restore();
}

namespace {

class StatusIconEngine final : public QIconEngine {
public:
    StatusIconEngine(StatusIcon icon, QColor color) : m_icon(icon), m_color(color) {}
    // Mode and state are ignored, so a disabled icon looks the same as an enabled one.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        paintStatusIcon(*painter, rect, m_icon, m_color);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        // A new QPixmap has undefined contents, so it is cleared before the glyph is painted.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    // QIcon calls this when a shared icon has to be detached.
    QIconEngine* clone() const override { return new StatusIconEngine(m_icon, m_color); }

private:
    StatusIcon m_icon;
    QColor m_color;
};

} // namespace

// The QIcon takes ownership of the engine.
QIcon statusIcon(StatusIcon icon, const QColor& color) { return QIcon(new StatusIconEngine(icon, color)); }
