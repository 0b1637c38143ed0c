#include "app/widget/screen/report/charts/report_charts.h"

#include "app/widget/app_colors.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kText(0x11, 0x18, 0x27);
const QColor kMuted(0x6B, 0x72, 0x80);
const QColor kBorder(0xE5, 0xE7, 0xEB);
const QColor kGrid(0xF3, 0xF4, 0xF6);

QString trimmedNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    return text;
}

// No decimals when whole or at least 100; else one from 10 up, two below.
QString scaled(double quotient)
{
    if (quotient == std::floor(quotient) || quotient >= 100)
        return QString::number(qint64(std::floor(quotient)));
    return trimmedNumber(quotient, quotient >= 10 ? 1 : 2);
}

void paintEmpty(QPainter& p, const QRect& r, const QString& text)
{
    QFont f = p.font();
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(kMuted);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace

QString formatChartCompactNumber(const QString& currencySign, double amount)
{
    if (!std::isfinite(amount))
        return currencySign + QStringLiteral("0");
    const QString minus = amount < 0 ? QStringLiteral("-") : QString();
    const double a = std::fabs(amount);
    QString body;
    if (a >= 10'000'000)
        body = scaled(a / 10'000'000) + QStringLiteral("Cr");
    else if (a >= 100'000)
        body = scaled(a / 100'000) + QStringLiteral("L");
    else if (a >= 1'000) {
        const double k = a / 1'000;
        body = (k == std::floor(k) || k >= 100 ? QString::number(qint64(std::floor(k))) : trimmedNumber(k, 1)) + QStringLiteral("k");
    } else
        body = a == std::floor(a) ? QString::number(qint64(a)) : trimmedNumber(a, 1);
    return minus + currencySign + body;
}

// ---- the card ----

ReportChartCard::ReportChartCard(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("reportChartCard"));
    setFixedHeight(m_props.height);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kInnerMargin, kInnerMargin, kInnerMargin, kInnerMargin);
    column->setSpacing(2);
    auto* title = new QLabel(m_props.title);
    title->setObjectName(QStringLiteral("chartTitle"));
    title->setContentsMargins(30, 0, 0, 0);
    title->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: #111827;"));
    auto* subtitle = new QLabel(m_props.subtitle);
    subtitle->setObjectName(QStringLiteral("chartSubtitle"));
    subtitle->setContentsMargins(30, 0, 0, 0);
    subtitle->setStyleSheet(QStringLiteral("font-size: 12px; color: #6B7280;"));
    column->addWidget(title);
    column->addWidget(subtitle);
    column->addSpacing(8);
    if (m_props.chart)
        column->addWidget(m_props.chart, 1);
}

QString ReportChartCard::iconFor(const QString& title)
{
    const QString t = title.toLower();
    if (t.contains(QLatin1String("share")) || t.contains(QLatin1String("distribution")))
        return QStringLiteral("pie");
    if (t.contains(QLatin1String("top")) || t.contains(QLatin1String("earner")) || t.contains(QLatin1String("bar")))
        return QStringLiteral("bar");
    if (t.contains(QLatin1String("trend")))
        return QStringLiteral("trend");
    return QStringLiteral("chart");
}

void ReportChartCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // The title's icon: a small tinted tile with a pie, bars or a line.
    const QRectF tile(kInnerMargin, kInnerMargin + 2, 22, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3B, 0x82, 0xF6, 30));
    p.drawRoundedRect(tile, 6, 6);
    p.setPen(QPen(QColor(0x3B, 0x82, 0xF6), 2));
    p.setBrush(Qt::NoBrush);
    const QString icon = iconFor(m_props.title);
    const QRectF in = tile.adjusted(5, 5, -5, -5);
    if (icon == QLatin1String("pie")) {
        p.drawEllipse(in);
        p.drawLine(in.center(), QPointF(in.center().x(), in.top()));
        p.drawLine(in.center(), QPointF(in.right(), in.center().y()));
    } else if (icon == QLatin1String("bar")) {
        for (int i = 0; i < 3; ++i) {
            const qreal x = in.left() + 1 + i * 5;
            p.drawLine(QPointF(x, in.bottom()), QPointF(x, in.bottom() - (4 + i * 3)));
        }
    } else {
        p.drawPolyline(QPolygonF({in.bottomLeft(), QPointF(in.left() + 4, in.top() + 5), QPointF(in.left() + 8, in.top() + 8), in.topRight()}));
    }
}

// ---- the donut ----

ReportDonutChart::ReportDonutChart(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("reportDonutChart"));
    setMouseTracking(true);
    setMinimumHeight(120);
}

QList<ChartItem> ReportDonutChart::segments() const
{
    QList<ChartItem> shown;
    for (const ChartItem& item : m_props.items) {
        if (item.value > 0)
            shown.append(item);
    }
    return shown;
}

QStringList ReportDonutChart::legendTexts() const
{
    const QList<ChartItem> items = segments();
    double total = 0;
    for (const ChartItem& i : items)
        total += i.value;
    QStringList texts;
    for (const ChartItem& i : items)
        texts.append(i.displayText + QStringLiteral(" ") + QString::number(total > 0 ? i.value * 100 / total : 0, 'f', 1) + QStringLiteral("%"));
    return texts;
}

QRectF ReportDonutChart::donutRect() const
{
    const qreal side = std::min<qreal>(height() - 8, width() * 0.45);
    return QRectF(4, (height() - side) / 2, side, side);
}

void ReportDonutChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<ChartItem> items = segments();
    if (items.isEmpty()) {
        paintEmpty(p, rect(), kEmptyText);
        return;
    }
    double total = 0;
    for (const ChartItem& i : items)
        total += i.value;
    const QRectF ring = donutRect();
    const qreal thickness = ring.width() * 0.2;
    const QRectF arcRect = ring.adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2);
    double start = 90;
    for (int i = 0; i < items.size(); ++i) {
        const double span = -360.0 * items[i].value / total;
        QPen pen(items[i].color, m_hovered == i ? thickness + 6 : thickness);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawArc(arcRect, int(start * 16), int(span * 16));
        start += span;
    }
    // Centre: the label and value, or the hovered segment's.
    QString label = m_props.centerLabel.toUpper();
    QString value = m_props.centerValue;
    if (m_hovered && *m_hovered < items.size()) {
        label = items[*m_hovered].name;
        value = items[*m_hovered].displayText;
    }
    // The centre's texts shrink to the hole of the ring.
    const QRectF inner = arcRect.adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2);
    const auto fitted = [](QFont font, int pixels, const QString& text, qreal width) {
        for (; pixels > 7; --pixels) {
            font.setPixelSize(pixels);
            if (QFontMetricsF(font).horizontalAdvance(text) <= width)
                break;
        }
        font.setPixelSize(pixels);
        return font;
    };
    QFont f = p.font();
    f.setWeight(QFont::DemiBold);
    p.setFont(fitted(f, 10, label, inner.width() - 6));
    p.setPen(kMuted);
    p.drawText(QRectF(inner.left(), inner.center().y() - 16, inner.width(), 14), Qt::AlignCenter, label);
    f.setWeight(QFont::Bold);
    p.setFont(fitted(f, 14, value, inner.width() - 4));
    p.setPen(kText);
    p.drawText(QRectF(inner.left(), inner.center().y(), inner.width(), 18), Qt::AlignCenter, value);
    // Legend beside the ring.
    const QStringList texts = legendTexts();
    f.setPixelSize(12);
    f.setWeight(QFont::Normal);
    p.setFont(f);
    const qreal left = ring.right() + 16;
    const qreal rowHeight = 20;
    qreal y = std::max<qreal>(0, (height() - rowHeight * texts.size()) / 2);
    for (int i = 0; i < texts.size(); ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(items[i].color);
        p.drawRoundedRect(QRectF(left, y + 5, 10, 10), 3, 3);
        p.setPen(kText);
        const QString shown = p.fontMetrics().elidedText(items[i].name + QStringLiteral("  ") + texts[i], Qt::ElideRight, int(width() - left - 18));
        p.drawText(QRectF(left + 16, y, width() - left - 16, rowHeight), Qt::AlignVCenter | Qt::AlignLeft, shown);
        y += rowHeight;
    }
}

void ReportDonutChart::mouseMoveEvent(QMouseEvent* event)
{
    const QList<ChartItem> items = segments();
    std::optional<int> hovered;
    const QRectF ring = donutRect();
    const QPointF d = event->position() - ring.center();
    const qreal r = std::hypot(d.x(), d.y());
    if (!items.isEmpty() && r <= ring.width() / 2 && r >= ring.width() * 0.3) {
        double angle = qRadiansToDegrees(std::atan2(-d.y(), d.x()));
        // Clockwise from the top.
        double fromTop = std::fmod(90 - angle + 360, 360);
        double total = 0;
        for (const ChartItem& i : items)
            total += i.value;
        double acc = 0;
        for (int i = 0; i < items.size(); ++i) {
            acc += 360 * items[i].value / total;
            if (fromTop <= acc) {
                hovered = i;
                break;
            }
        }
    }
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void ReportDonutChart::leaveEvent(QEvent*)
{
    if (m_hovered) {
        m_hovered.reset();
        update();
    }
}

// ---- the bars ----

ReportBarChart::ReportBarChart(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("reportBarChart"));
    setMinimumHeight(120);
}

double ReportBarChart::maxValue() const
{
    double top = 0;
    for (const ChartItem& i : m_props.items)
        top = std::max(top, i.value);
    return top;
}

QRectF ReportBarChart::plotRect() const { return QRectF(52, 6, width() - 60, height() - 30); }

QRectF ReportBarChart::barRect(int i) const
{
    const QRectF plot = plotRect();
    const int n = int(m_props.items.size());
    if (i < 0 || i >= n)
        return {};
    const qreal slot = plot.width() / n;
    const qreal w = std::min<qreal>(m_props.maxBarWidth, slot * 0.6);
    const double top = maxValue();
    const qreal h = top > 0 ? plot.height() * std::max(0.0, m_props.items[i].value) / top : 0;
    return QRectF(plot.left() + slot * i + (slot - w) / 2, plot.bottom() - h, w, h);
}

void ReportBarChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_props.items.isEmpty()) {
        paintEmpty(p, rect(), kEmptyText);
        return;
    }
    const QRectF plot = plotRect();
    const double top = maxValue();
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    for (int g = 0; g <= 4; ++g) {
        const qreal y = plot.bottom() - plot.height() * g / 4;
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        const double value = top * g / 4;
        const QString text = m_props.axisLabel ? m_props.axisLabel(value) : formatChartCompactNumber(m_props.currency, value);
        p.setPen(kMuted);
        p.drawText(QRectF(0, y - 7, plot.left() - 6, 14), Qt::AlignRight | Qt::AlignVCenter, text);
    }
    for (int i = 0; i < m_props.items.size(); ++i) {
        const QRectF bar = barRect(i);
        p.setPen(Qt::NoPen);
        p.setBrush(m_props.items[i].color);
        QPainterPath path;
        path.addRoundedRect(bar.adjusted(0, 0, 0, std::min<qreal>(4, bar.height())), 4, 4);
        p.setClipRect(QRectF(bar.left(), bar.top(), bar.width(), bar.height()));
        p.drawPath(path);
        p.setClipping(false);
        p.setPen(kMuted);
        const qreal slot = plot.width() / m_props.items.size();
        const QString name = p.fontMetrics().elidedText(m_props.items[i].name, Qt::ElideRight, int(slot - 4));
        p.drawText(QRectF(plot.left() + slot * i, plot.bottom() + 4, slot, 16), Qt::AlignHCenter | Qt::AlignTop, name);
    }
}

bool ReportBarChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (int i = 0; i < m_props.items.size(); ++i) {
            const QRectF bar = barRect(i);
            if (QRectF(bar.left(), plotRect().top(), bar.width(), plotRect().height()).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), m_props.items[i].name + QStringLiteral(": ") + m_props.items[i].displayText, this);
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
