#include "app/widget/screen/report/charts/report_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

void paintReportIcon(QPainter& painter, ReportIcon icon, const QRectF& rect, const QColor& color)
{
    const qreal side = std::min(rect.width(), rect.height());
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (icon) {
    case ReportIcon::PieChart: {
        painter.drawEllipse(QRectF(3, 3, 18, 18));
        painter.drawLine(QPointF(12, 12), QPointF(12, 3));
        painter.drawLine(QPointF(12, 12), QPointF(20.2, 15.8));
        break;
    }
    case ReportIcon::TrendingUp:
        painter.drawPolyline(QPolygonF({QPointF(3, 17), QPointF(9, 11), QPointF(13, 15), QPointF(21, 7)}));
        painter.drawPolyline(QPolygonF({QPointF(15, 7), QPointF(21, 7), QPointF(21, 13)}));
        break;
    case ReportIcon::BarChart:
        painter.drawLine(QPointF(6, 20), QPointF(6, 13));
        painter.drawLine(QPointF(12, 20), QPointF(12, 5));
        painter.drawLine(QPointF(18, 20), QPointF(18, 10));
        break;
    case ReportIcon::Wallet: {
        painter.drawRoundedRect(QRectF(3, 6, 18, 14), 2.5, 2.5);
        painter.drawLine(QPointF(6, 6), QPointF(16, 3.5));
        painter.drawRoundedRect(QRectF(14, 10.5, 7, 5), 1.5, 1.5);
        break;
    }
    case ReportIcon::ArrowUp:
        painter.drawLine(QPointF(12, 20), QPointF(12, 4));
        painter.drawPolyline(QPolygonF({QPointF(6, 10), QPointF(12, 4), QPointF(18, 10)}));
        break;
    case ReportIcon::ArrowDown:
        painter.drawLine(QPointF(12, 4), QPointF(12, 20));
        painter.drawPolyline(QPolygonF({QPointF(6, 14), QPointF(12, 20), QPointF(18, 14)}));
        break;
    case ReportIcon::Inventory:
        painter.drawRoundedRect(QRectF(3, 4, 18, 5), 1, 1);
        painter.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(5, 20), QPointF(19, 20), QPointF(19, 9)}));
        painter.drawLine(QPointF(10, 13), QPointF(14, 13));
        break;
    case ReportIcon::RoundedArrowUp:
    case ReportIcon::RoundedArrowDown: {
        // An arrow in a rounded square.
        painter.drawRoundedRect(QRectF(3, 3, 18, 18), 5, 5);
        const bool up = icon == ReportIcon::RoundedArrowUp;
        painter.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
        if (up)
            painter.drawPolyline(QPolygonF({QPointF(8, 11.5), QPointF(12, 7.5), QPointF(16, 11.5)}));
        else
            painter.drawPolyline(QPolygonF({QPointF(8, 12.5), QPointF(12, 16.5), QPointF(16, 12.5)}));
        break;
    }
    case ReportIcon::CheckCircle:
        painter.drawEllipse(QRectF(3, 3, 18, 18));
        painter.drawPolyline(QPolygonF({QPointF(8, 12.5), QPointF(11, 15.5), QPointF(16.5, 9)}));
        break;
    case ReportIcon::Document: {
        QPainterPath page;
        page.moveTo(6, 3);
        page.lineTo(14, 3);
        page.lineTo(19, 8);
        page.lineTo(19, 21);
        page.lineTo(6, 21);
        page.closeSubpath();
        painter.drawPath(page);
        painter.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(14, 8), QPointF(19, 8)}));
        painter.drawLine(QPointF(9, 13), QPointF(16, 13));
        painter.drawLine(QPointF(9, 17), QPointF(16, 17));
        break;
    }
    }
    painter.restore();
}
