#include "app/widget/common/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

#include <algorithm>

namespace {

QPainterPath personPath(qreal cx, qreal headY, qreal headR, qreal bodyTop, qreal halfWidth, qreal bottom)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, headY), headR, headR);
    QPainterPath body;
    body.moveTo(cx, bodyTop);
    body.cubicTo(cx - halfWidth * 0.33, bodyTop, cx - halfWidth, bodyTop + 1.3, cx - halfWidth, bottom - 2);
    body.lineTo(cx - halfWidth, bottom);
    body.lineTo(cx + halfWidth, bottom);
    body.lineTo(cx + halfWidth, bottom - 2);
    body.cubicTo(cx + halfWidth, bodyTop + 1.3, cx + halfWidth * 0.33, bodyTop, cx, bodyTop);
    path.addPath(body);
    return path;
}

void drawGlyph(QPainter& p, IconGlyph glyph, const QColor& color)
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
    case IconGlyph::ChevronBack:
        stroke(2.4);
        p.drawPolyline(QPolygonF{{15.5, 3.5}, {7, 12}, {15.5, 20.5}});
        break;
    case IconGlyph::ArrowBackRounded:
        stroke(2.2);
        p.drawLine(QPointF(19.5, 12), QPointF(5, 12));
        p.drawPolyline(QPolygonF{{11, 6}, {5, 12}, {11, 18}});
        break;
    case IconGlyph::DocumentOutline: {
        stroke(1.6);
        p.drawPolygon(QPolygonF{{6, 2.5}, {14, 2.5}, {19, 7.5}, {19, 21.5}, {6, 21.5}});
        p.drawPolyline(QPolygonF{{14, 2.5}, {14, 7.5}, {19, 7.5}});
        p.drawLine(QPointF(9, 12.5), QPointF(16, 12.5));
        p.drawLine(QPointF(9, 16.5), QPointF(16, 16.5));
        break;
    }
    case IconGlyph::Person:
        fill();
        p.drawPath(personPath(12, 8, 4, 14, 8, 20));
        break;
    case IconGlyph::Group:
        fill();
        p.drawPath(personPath(16.5, 8.5, 2.8, 13.5, 5.5, 19));
        p.setBrush(color);
        p.drawPath(personPath(8.5, 8, 3.3, 13.5, 6.5, 19.5));
        break;
    case IconGlyph::HomeOutlined:
        stroke(1.8);
        p.drawPolyline(QPolygonF{{3, 11.5}, {12, 3.5}, {21, 11.5}});
        p.drawPolyline(QPolygonF{{5.5, 9.5}, {5.5, 20.5}, {18.5, 20.5}, {18.5, 9.5}});
        p.drawPolyline(QPolygonF{{10, 20.5}, {10, 14.5}, {14, 14.5}, {14, 20.5}});
        break;
    case IconGlyph::StorefrontOutlined:
        stroke(1.7);
        p.drawPolygon(QPolygonF{{4.5, 3.5}, {19.5, 3.5}, {21, 9}, {3, 9}});
        p.drawLine(QPointF(9, 3.5), QPointF(8.5, 9));
        p.drawLine(QPointF(15, 3.5), QPointF(15.5, 9));
        p.drawPolyline(QPolygonF{{4.5, 9}, {4.5, 20.5}, {19.5, 20.5}, {19.5, 9}});
        p.drawRect(QRectF(10, 14, 4, 6.5));
        break;
    case IconGlyph::Add:
        stroke(2.2);
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case IconGlyph::ShareOutlined:
        stroke(1.7);
        p.drawEllipse(QPointF(18, 5), 2.6, 2.6);
        p.drawEllipse(QPointF(6, 12), 2.6, 2.6);
        p.drawEllipse(QPointF(18, 19), 2.6, 2.6);
        p.drawLine(QPointF(8.3, 10.7), QPointF(15.7, 6.3));
        p.drawLine(QPointF(8.3, 13.3), QPointF(15.7, 17.7));
        break;
    case IconGlyph::Menu:
        stroke(2.0);
        for (qreal y : {6.0, 12.0, 18.0})
            p.drawLine(QPointF(3.5, y), QPointF(20.5, y));
        break;
    case IconGlyph::Clock:
        stroke(1.8);
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF{{12, 7}, {12, 12}, {15.5, 14.5}});
        break;
    case IconGlyph::FollowTheSigns:
        stroke(1.7);
        p.drawLine(QPointF(12, 2.5), QPointF(12, 21.5));
        p.drawPolygon(QPolygonF{{5.5, 5}, {17, 5}, {19.5, 7.5}, {17, 10}, {5.5, 10}});
        p.drawPolygon(QPolygonF{{18.5, 12.5}, {7, 12.5}, {4.5, 15}, {7, 17.5}, {18.5, 17.5}});
        break;
    case IconGlyph::BarChartOutlined:
        stroke(1.7);
        p.drawRect(QRectF(4.5, 10, 3.5, 10));
        p.drawRect(QRectF(10.25, 4, 3.5, 16));
        p.drawRect(QRectF(16, 13, 3.5, 7));
        break;
    case IconGlyph::ShoppingCartOutlined:
        stroke(1.7);
        p.drawPolyline(QPolygonF{{2, 3.5}, {5, 3.5}, {7.5, 15}, {18, 15}, {20.5, 7}, {6, 7}});
        p.drawEllipse(QPointF(9, 19.5), 1.6, 1.6);
        p.drawEllipse(QPointF(17, 19.5), 1.6, 1.6);
        break;
    case IconGlyph::CarOutlined:
        stroke(1.7);
        // Roof, windscreen and bonnet over a body between the wheels.
        p.drawPolyline(QPolygonF{{3.5, 17}, {3.5, 12}, {6, 6.5}, {18, 6.5}, {20.5, 12}, {20.5, 17}, {18.5, 17}});
        p.drawLine(QPointF(9.5, 17), QPointF(14.5, 17));
        p.drawPolyline(QPolygonF{{5.5, 17}, {3.5, 17}});
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawEllipse(QPointF(7.5, 17.5), 2, 2);
        p.drawEllipse(QPointF(16.5, 17.5), 2, 2);
        break;
    case IconGlyph::DeleteForever:
        stroke(1.7);
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawLine(QPointF(9.5, 6), QPointF(10, 3.5));
        p.drawLine(QPointF(10, 3.5), QPointF(14, 3.5));
        p.drawLine(QPointF(14, 3.5), QPointF(14.5, 6));
        p.drawPolyline(QPolygonF{{6, 6}, {7, 20.5}, {17, 20.5}, {18, 6}});
        p.drawLine(QPointF(9.5, 10.5), QPointF(14.5, 15.5));
        p.drawLine(QPointF(14.5, 10.5), QPointF(9.5, 15.5));
        break;
    }
}

} // namespace

void AppIcon::paint(QPainter& painter, IconGlyph glyph, const QRectF& rect, const QColor& color)
{
    const qreal side = std::min(rect.width(), rect.height());
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    drawGlyph(painter, glyph, color);
    painter.restore();
}

QPixmap AppIcon::pixmap(IconGlyph glyph, const QColor& color, qreal size, qreal devicePixelRatio)
{
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QPixmap pm(pixels, pixels);
    pm.fill(Qt::transparent);
    pm.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&pm);
    paint(painter, glyph, QRectF(0, 0, size, size), color);
    return pm;
}

AppIconView::AppIconView(IconGlyph glyph, const QColor& color, qreal size, QWidget* parent)
    : QWidget(parent), m_glyph(glyph), m_color(color), m_size(size)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AppIconView::setGlyph(IconGlyph glyph)
{
    m_glyph = glyph;
    update();
}

void AppIconView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize AppIconView::sizeHint() const
{
    const int side = qCeil(m_size);
    return {side, side};
}

void AppIconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    AppIcon::paint(painter, m_glyph, QRectF(rect()), m_color);
}
