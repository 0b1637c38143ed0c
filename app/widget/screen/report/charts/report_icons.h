#pragma once
// The outline icons of the report charts and totals cards, painted on a 24-unit grid.

#include <QColor>
#include <QRectF>

class QPainter;

enum class ReportIcon {
    PieChart,        // chart cards of shares and statuses, empty donut
    TrendingUp,      // chart cards of trends
    BarChart,        // other chart cards, empty bar chart
    Wallet,
    ArrowUp,
    ArrowDown,
    Inventory,
    RoundedArrowUp,
    RoundedArrowDown,
    CheckCircle,
    Document,
};

// Paints `icon` scaled into the square centred in `rect`.
void paintReportIcon(QPainter& painter, ReportIcon icon, const QRectF& rect, const QColor& color);
