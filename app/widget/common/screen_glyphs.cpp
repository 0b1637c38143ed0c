/*
 * Draws each glyph from QPainter shapes laid out on a 24 by 24 grid. paintScreenGlyph() maps that
 * grid onto the largest centred square of the target rectangle, and drawGlyph() then works in grid
 * units alone. The icon engine and both widgets paint through this one function, so a glyph looks
 * the same in an icon, a plain view and a tile. The widgets take a fixed size from their own data
 * and let mouse events through to what lies beneath.
 */
#include "app/widget/common/screen_glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Expects a painter already moved and scaled to the grid. It leaves pen and brush changed, which
// the caller undoes with save() and restore(). There is no default case, so a glyph without a case
// here draws nothing.
void drawGlyph(QPainter& p, ScreenGlyph glyph, const QColor& color)
{
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Widths are in grid units and scale with the painter: 1.8 becomes 3.6 pixels when the glyph
    // is drawn 48 pixels wide.
    const auto stroke = [&](qreal width) {
        pen.setWidthF(width);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    };
    const auto fill = [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
    };
    // A monitor on a stand, the screen's inside left open for a badge.
    const auto monitor = [&] {
        stroke(1.8);
        p.drawRoundedRect(QRectF(2.5, 4, 17, 11.5), 1.5, 1.5);
        p.drawLine(QPointF(11, 15.5), QPointF(11, 19));
        p.drawLine(QPointF(7, 19.5), QPointF(15, 19.5));
    };

    switch (glyph) {
    case ScreenGlyph::Bell: {
        fill();
        QPainterPath bell(QPointF(12, 3));
        bell.cubicTo(QPointF(8, 3), QPointF(6, 6), QPointF(6, 10));
        bell.lineTo(QPointF(6, 15));
        bell.lineTo(QPointF(4, 17.5));
        bell.lineTo(QPointF(20, 17.5));
        bell.lineTo(QPointF(18, 15));
        bell.lineTo(QPointF(18, 10));
        bell.cubicTo(QPointF(18, 6), QPointF(16, 3), QPointF(12, 3));
        p.drawPath(bell);
        p.drawEllipse(QRectF(10, 18.5, 4, 3.5));
        break;
    }
    case ScreenGlyph::Person: {
        fill();
        p.drawEllipse(QPointF(12, 8), 4, 4);
        QPainterPath body(QPointF(4, 20.5));
        body.cubicTo(QPointF(4, 15.5), QPointF(8, 13.5), QPointF(12, 13.5));
        body.cubicTo(QPointF(16, 13.5), QPointF(20, 15.5), QPointF(20, 20.5));
        body.closeSubpath();
        p.drawPath(body);
        break;
    }
    case ScreenGlyph::AdminShield: {
        QPainterPath shield(QPointF(12, 2));
        shield.lineTo(QPointF(20, 5));
        shield.lineTo(QPointF(20, 11));
        shield.cubicTo(QPointF(20, 16), QPointF(16.5, 20), QPointF(12, 22));
        shield.cubicTo(QPointF(7.5, 20), QPointF(4, 16), QPointF(4, 11));
        shield.lineTo(QPointF(4, 5));
        shield.closeSubpath();
        QPainterPath person;
        person.addEllipse(QPointF(12, 9.5), 2.6, 2.6);
        QPainterPath body(QPointF(7.5, 17.5));
        body.cubicTo(QPointF(7.5, 14.5), QPointF(10, 13.5), QPointF(12, 13.5));
        body.cubicTo(QPointF(14, 13.5), QPointF(16.5, 14.5), QPointF(16.5, 17.5));
        body.closeSubpath();
        person.addPath(body);
        // The person is cut out of the shield rather than painted over it, so whatever lies behind
        // the icon shows through.
        p.fillPath(shield.subtracted(person), color);
        break;
    }
    case ScreenGlyph::MarkEmailRead:
        stroke(1.8);
        p.drawRoundedRect(QRectF(2.5, 5, 19, 14), 2, 2);
        p.drawPolyline(QPolygonF{{3, 6}, {12, 12.5}, {21, 6}});
        break;
    case ScreenGlyph::Refresh: {
        stroke(2.0);
        // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The arc
        // starts at 60 degrees, under the arrowhead, and runs 280 degrees to 340, which leaves an
        // 80 degree gap.
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 60 * 16, 280 * 16);
        fill();
        p.drawPolygon(QPolygonF{{13.5, 1.8}, {19.5, 5.2}, {14, 9.5}});
        break;
    }
    case ScreenGlyph::Devices:
        monitor();
        fill();
        p.drawRoundedRect(QRectF(16, 9, 6.5, 12), 1.2, 1.2);
        // Painted white, not cut out, so this inner rectangle stays white on a background of any
        // colour. The pen is still off from fill().
        p.setBrush(Qt::white);
        p.drawRect(QRectF(17.2, 10.6, 4.1, 8.4));
        break;
    case ScreenGlyph::DeviceGear: {
        monitor();
        stroke(1.6);
        p.drawEllipse(QPointF(11, 9.75), 2.2, 2.2);
        // Eight teeth, 45 degrees apart. With the origin at the gear's centre each tooth is the
        // same short line, 3.2 to 4.2 units out; save() and restore() in each round keep the turns
        // from adding up.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(11, 9.75);
            p.rotate(i * 45.0);
            p.drawLine(QPointF(0, -3.2), QPointF(0, -4.2));
            p.restore();
        }
        break;
    }
    case ScreenGlyph::DeviceLock:
        monitor();
        stroke(1.5);
        // The upper half of an ellipse, ending at y = 8.5. The filled body comes second so that it
        // covers the lower part of the arc's round ends.
        p.drawArc(QRectF(9, 6.2, 4, 4.6), 0, 180 * 16);
        fill();
        p.drawRoundedRect(QRectF(8.2, 8.6, 5.6, 4.4), 0.8, 0.8);
        break;
    case ScreenGlyph::Logout:
        stroke(2.0);
        p.drawPolyline(QPolygonF{{10, 4}, {4.5, 4}, {4.5, 20}, {10, 20}});
        p.drawLine(QPointF(9.5, 12), QPointF(20, 12));
        p.drawPolyline(QPolygonF{{16, 8}, {20, 12}, {16, 16}});
        break;
    case ScreenGlyph::Laptop:
        stroke(1.8);
        p.drawRoundedRect(QRectF(4.5, 5, 15, 10.5), 1.2, 1.2);
        p.drawLine(QPointF(2, 19), QPointF(22, 19));
        break;
    case ScreenGlyph::WindowsLogo:
        fill();
        p.drawRect(QRectF(3, 3, 8.5, 8.5));
        p.drawRect(QRectF(12.5, 3, 8.5, 8.5));
        p.drawRect(QRectF(3, 12.5, 8.5, 8.5));
        p.drawRect(QRectF(12.5, 12.5, 8.5, 8.5));
        break;
    case ScreenGlyph::AndroidLogo: {
        fill();
        // The chord's flat edge lies at y = 10 and the body starts at 11, which leaves a gap of
        // one unit between head and body.
        p.drawChord(QRectF(5, 4.5, 14, 11), 0, 180 * 16);
        p.drawRoundedRect(QRectF(5, 11, 14, 8.5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(8, 18, 2.4, 4), 1.2, 1.2);
        p.drawRoundedRect(QRectF(13.6, 18, 2.4, 4), 1.2, 1.2);
        stroke(1.2);
        p.drawLine(QPointF(8, 4), QPointF(9.3, 6));
        p.drawLine(QPointF(16, 4), QPointF(14.7, 6));
        // fill() would bring back the glyph's colour, so the eyes set pen and brush themselves.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(9.5, 8.3), 0.9, 0.9);
        p.drawEllipse(QPointF(14.5, 8.3), 0.9, 0.9);
        break;
    }
    case ScreenGlyph::Info:
        stroke(1.8);
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
        fill();
        p.drawEllipse(QPointF(12, 7.8), 1.1, 1.1);
        break;
    case ScreenGlyph::Download:
        stroke(2.0);
        p.drawLine(QPointF(12, 3.5), QPointF(12, 15));
        p.drawPolyline(QPolygonF{{7, 10.5}, {12, 15.5}, {17, 10.5}});
        p.drawLine(QPointF(5, 20), QPointF(19, 20));
        break;
    case ScreenGlyph::Close:
        stroke(2.0);
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    }
}

// Keeps the glyph and its colour instead of pixels, so every requested size is drawn afresh. Mode
// and state are ignored: a disabled icon looks like an enabled one.
class ScreenGlyphEngine final : public QIconEngine {
public:
    ScreenGlyphEngine(ScreenGlyph glyph, QColor color) : m_glyph(glyph), m_color(color) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        paintScreenGlyph(*painter, m_glyph, rect, m_color);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        // A new pixmap's content is undefined until filled, and the glyph covers only part of it.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QIconEngine* clone() const override { return new ScreenGlyphEngine(m_glyph, m_color); }

private:
    ScreenGlyph m_glyph;
    QColor m_color;
};

} // namespace

void paintScreenGlyph(QPainter& painter, ScreenGlyph glyph, const QRectF& rect, const QColor& color)
{
    // In a 40 by 24 rectangle the side is 24, so the grid starts 8 to the right of the left edge
    // at scale 1.
    const qreal side = qMin(rect.width(), rect.height());
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    drawGlyph(painter, glyph, color);
    painter.restore();
}

// The QIcon takes ownership of the engine.
QIcon screenGlyphIcon(ScreenGlyph glyph, const QColor& color) { return QIcon(new ScreenGlyphEngine(glyph, color)); }

ScreenGlyphView::ScreenGlyphView(ScreenGlyph glyph, const QColor& color, qreal size, QWidget* parent)
    : QWidget(parent), m_glyph(glyph), m_color(color), m_size(size)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ScreenGlyphView::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize ScreenGlyphView::sizeHint() const { return QSize(qRound(m_size), qRound(m_size)); }

void ScreenGlyphView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintScreenGlyph(p, m_glyph, rect(), m_color);
}

GlyphTile::GlyphTile(Props props, QWidget* parent) : QWidget(parent), m_props(props)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphTile::setProps(const Props& props)
{
    m_props = props;
    // The size may have changed with the props. update() is still needed, because a change of
    // colour or glyph alone causes no resize.
    setFixedSize(sizeHint());
    update();
}

QSize GlyphTile::sizeHint() const { return QSize(qRound(m_props.size), qRound(m_props.size)); }

void GlyphTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_props.fill);
    const QRectF box = QRectF(rect());
    if (m_props.round)
        p.drawEllipse(box);
    else
        p.drawRoundedRect(box, m_props.radius, m_props.radius);
    // With the default sizes of 48 and 24 the glyph's box starts at (12, 12).
    const qreal g = m_props.glyphSize;
    paintScreenGlyph(p, m_props.glyph, QRectF(box.center().x() - g / 2, box.center().y() - g / 2, g, g), m_props.glyphColor);
}
