#pragma once
// The two shadows of the desktop look, and how a panel paints one. Qt has no box shadow, so
// a shadow is painted as stacked rounded rectangles fading out over its blur.

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPointF>

class QAbstractScrollArea;
class QPainter;
class QRectF;

struct BoxShadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0;
    qreal spreadRadius = 0;
};

class WebTheme {
public:
    // Under cards, tables and panels.
    static QList<BoxShadow> cardShadow();
    // Beside the sidebar.
    static QList<BoxShadow> sidebarShadow();

    // Paints `shadows` of a rounded box at `box` (`radius` corners).
    static void paintShadows(QPainter& painter, const QRectF& box, qreal radius, const QList<BoxShadow>& shadows);
    // How far a shadow reaches past its box at the left, top, right and bottom.
    static QMarginsF extent(const QList<BoxShadow>& shadows);
    // The slim scroll bars of desktop pages (no arrow buttons), on both bars of `area`.
    static void styleScrollBars(QAbstractScrollArea* area);
};
