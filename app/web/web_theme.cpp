#include "app/web/web_theme.h"

#include "app/widget/app_colors.h"

#include <QMarginsF>
#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QPainterPath>
#include <QRectF>
#include <cmath>

QList<BoxShadow> WebTheme::cardShadow()
{
    return {BoxShadow{AppColors::color(AppColors::webCardShadow), QPointF(0, 6), 14}};
}

QList<BoxShadow> WebTheme::sidebarShadow()
{
    return {BoxShadow{AppColors::color(AppColors::webSidebarShadow), QPointF(2, 0), 16}};
}

void WebTheme::paintShadows(QPainter& painter, const QRectF& box, qreal radius, const QList<BoxShadow>& shadows)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const BoxShadow& shadow : shadows) {
        // Rings one pixel apart from the blur's outer edge inwards; their alphas add up to
        // the shadow's colour at the box edge and fade to nothing at the blur's reach.
        const int steps = std::max(1, int(std::ceil(shadow.blurRadius)));
        const QRectF base = box.translated(shadow.offset).adjusted(-shadow.spreadRadius, -shadow.spreadRadius,
                                                                   shadow.spreadRadius, shadow.spreadRadius);
        QColor layer = shadow.color;
        layer.setAlphaF(shadow.color.alphaF() / steps);
        painter.setBrush(layer);
        for (int i = steps; i >= 1; --i) {
            const qreal grow = shadow.blurRadius * qreal(i) / steps - shadow.blurRadius / 2;
            const QRectF r = base.adjusted(-grow, -grow, grow, grow);
            painter.drawRoundedRect(r, std::max<qreal>(0, radius + grow), std::max<qreal>(0, radius + grow));
        }
    }
    painter.restore();
}

QMarginsF WebTheme::extent(const QList<BoxShadow>& shadows)
{
    QMarginsF out;
    for (const BoxShadow& s : shadows) {
        const qreal reach = s.blurRadius / 2 + s.spreadRadius;
        out.setLeft(std::max(out.left(), reach - s.offset.x()));
        out.setRight(std::max(out.right(), reach + s.offset.x()));
        out.setTop(std::max(out.top(), reach - s.offset.y()));
        out.setBottom(std::max(out.bottom(), reach + s.offset.y()));
    }
    return out;
}

void WebTheme::styleScrollBars(QAbstractScrollArea* area)
{
    const QString handle = AppColors::color(AppColors::webScrollHandle).name();
    const QString hover = AppColors::color(AppColors::webScrollHandleHover).name();
    const QString sheet = QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
        "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }"
        "QScrollBar::handle { background: %1; border-radius: 3px; }"
        "QScrollBar::handle:vertical { min-height: 32px; }"
        "QScrollBar::handle:horizontal { min-width: 32px; }"
        "QScrollBar::handle:hover { background: %2; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                              .arg(handle, hover);
    area->verticalScrollBar()->setStyleSheet(sheet);
    area->horizontalScrollBar()->setStyleSheet(sheet);
}
