/*
 * Draws the report charts: a titled card, a donut with a legend, and a bar chart with an axis and
 * a tooltip. Items from the props pass through pure geometry functions into small painter values,
 * and a chart repaints when a new painter value differs from the last one. Both charts keep the
 * animation progress and the hovered index in m_state; a clock animation moves the first, the
 * pointer moves the second. The animation first runs when the chart is shown, and changed items
 * restart it after that. Painting, hit testing and tooltip placement share the same layout
 * functions, so a change to the geometry belongs there and not in one caller.
 */
#include "app/widget/screen/report/charts/report_charts.h"

#include "app/core/fixed_text.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/focus/clock_animation.h"

#include <QEasingCurve>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr QRgb kInk = 0xFF0F172A;
constexpr QRgb kSlate = 0xFF64748B;
constexpr QRgb kSlateDark = 0xFF334155;
constexpr QRgb kAxisText = 0xFF94A3B8;
constexpr QRgb kLine = 0xFFE2E8F0;
constexpr QRgb kTrack = 0xFFF1F5F9;
constexpr QRgb kPale = 0xFFF8FAFC;
constexpr QRgb kEmptyIcon = 0xFFE0E0E0;
constexpr QRgb kEmptyText = 0xFFBDBDBD;

QColor rgb(QRgb value) { return QColor::fromRgba(value); }

// Replaces the colour's own alpha rather than multiplying it, and holds the new one within 0 to 1.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// Mixes all four channels, alpha included, so a solid colour can fade into a translucent one. A t
// of 0 gives `from` and 1 gives `to`.
QColor blend(const QColor& from, const QColor& to, double t)
{
    const auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
    QColor c;
    c.setRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
    return c;
}

// The same font object serves measuring and drawing, so widths computed from it match the painted
// text. The black passed here has no effect, as the font alone is used.
QFont styleFont(int weight, qreal size, std::optional<qreal> spacing = std::nullopt)
{
    return getAppTextStyle(Qt::black, weight, size, false, spacing).font();
}

// Fast at first, slow at the end: half the time gives 1 - 0.5³ = 0.875 of the way. The curve is
// built once and kept.
double easeOutCubic(double t)
{
    static const QEasingCurve curve(QEasingCurve::OutCubic);
    return curve.valueForProgress(t);
}

// The empty state of both charts: the icon, 8 pixels and the text, centred.
void paintEmptyState(QPainter& p, const QRectF& area, ReportIcon icon, const QString& text)
{
    const QFont font = styleFont(500, 13);
    const QFontMetricsF metrics(font);
    const double block = 44 + 8 + metrics.height();
    const double top = area.top() + (area.height() - block) / 2;
    paintReportIcon(p, icon, QRectF(area.center().x() - 22, top, 44, 44), rgb(kEmptyIcon));
    p.setFont(font);
    p.setPen(rgb(kEmptyText));
    p.drawText(QRectF(area.left(), top + 52, area.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               metrics.elidedText(text, Qt::ElideRight, area.width()));
}

// Room below a card for its shadow.
constexpr double kShadowSpace = 4;

// A shadow of #0F172A at alpha 0x0A, 3 pixels down, faded over a few rings.
void paintSoftShadow(QPainter& p, const QRectF& body, double radius, QColor color = QColor(0x0F, 0x17, 0x2A, 0x0A))
{
    p.save();
    p.setPen(Qt::NoPen);
    // The widest ring is painted first and the narrower ones go over it, so the shadow darkens
    // inward. The alpha factors run 0.4, 0.8, 1.2, 1.6, so the base alpha should stay at or below
    // 0.625 to keep the last one within 1.
    for (int ring = 3; ring >= 0; --ring) {
        QColor c = color;
        c.setAlphaF(color.alphaF() * float(4 - ring) / 2.5f);
        p.setBrush(c);
        // The bottom edge reaches at most 3 + 3 * 0.3 = 3.9 pixels below the body, which fits in
        // kShadowSpace. A larger offset or spread needs more space there, or the widget's edge
        // cuts the shadow.
        const QRectF r = body.translated(0, 3).adjusted(-ring * 0.5, -ring * 0.5, ring * 0.5, ring * 0.3);
        p.drawRoundedRect(r, radius + ring * 0.5, radius + ring * 0.5);
    }
    p.restore();
}

// Radians clockwise from 3 o'clock to the 1/16 degrees of QPainter (counter-clockwise).
int qtAngle(double radians) { return int(std::lround(-radians * 180.0 / M_PI * 16.0)); }

} // namespace

// ---- ChartItem ----

bool operator==(const ChartItem& a, const ChartItem& b)
{
    // Values are compared exactly, and an absent displayValue or detail differs from one that is
    // present but empty. The charts use this to decide whether new props restart the animation, so
    // a new field that affects the drawing belongs here and in qHash.
    return a.label == b.label && a.value == b.value && a.color == b.color && a.displayValue == b.displayValue && a.detail == b.detail;
}

size_t qHash(const ChartItem& item, size_t seed) noexcept
{
    const auto optionalHash = [](const std::optional<QString>& text) { return text ? qHash(*text) ^ size_t(0x9e3779b9) : size_t(0); };
    // The colour is reduced to 32-bit ARGB. Equal items still hash alike, as the hash contract
    // needs; colours that differ only in finer bits merely collide.
    return qHashMulti(seed, item.label, item.value, item.color.rgba64().toArgb32(), optionalHash(item.displayValue), optionalHash(item.detail));
}

bool _areChartItemListsEqual(const QList<ChartItem>& a, const QList<ChartItem>& b)
{
    // The same list, or two copies still sharing one buffer, is equal without a walk through the
    // items.
    if (&a == &b || (a.size() == b.size() && a.constData() == b.constData()))
        return true;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

QColor chartSeriesColor(int position)
{
    constexpr int n = int(std::size(kChartSeriesColors));
    // The double modulo also wraps negative positions, for which % alone would give a negative
    // index: -1 becomes n - 1, the last colour.
    return QColor::fromRgba(kChartSeriesColors[((position % n) + n) % n]);
}

// ---- compact numbers ----

QString formatChartCompactNumber(const QString& prefix, double value)
{
    // Infinity and NaN have no readable short form, so they show as zero, still with the prefix.
    if (!std::isfinite(value))
        return prefix + QStringLiteral("0");
    const double a = std::fabs(value);
    // Keeps about three digits: none after the point for whole quotients or from 100 up, one for
    // thousands, and otherwise one from 10 up and two below. So 12,500 gives 12.5 with one
    // decimal, and 250,000 gives 2.5 with two.
    const auto scaled = [](double q, bool kilo) {
        if (q >= 100 || q == std::floor(q))
            return bx::fixedText(q, 0);
        if (kilo)
            return bx::fixedText(q, 1);
        return bx::fixedText(q, q >= 10 ? 1 : 2);
    };
    QString body;
    // Units are tried from the largest down, and on the absolute value, so negative numbers pick
    // the same unit as positive ones.
    if (a >= 10'000'000)
        body = scaled(a / 10'000'000, false) + QStringLiteral("Cr");
    else if (a >= 100'000)
        body = scaled(a / 100'000, false) + QStringLiteral("L");
    else if (a >= 1'000)
        body = scaled(a / 1'000, true) + QStringLiteral("k");
    else
        body = bx::fixedText(a, a == std::floor(a) ? 0 : 1);
    // The minus sign goes before the prefix: -2,000 with the prefix "$" reads "-$2k".
    return (value < 0 ? QStringLiteral("-") : QString()) + prefix + body;
}

// ---- geometry ----

namespace report_chart_geometry {

// Drops zero, negative and NaN values, as none of them can have a slice. Slice, legend row and
// hover indexes of the donut count in this filtered list, not in the list of the props.
QList<ChartItem> visibleItems(const QList<ChartItem>& items)
{
    QList<ChartItem> shown;
    for (const ChartItem& item : items) {
        if (item.value > 0)
            shown.append(item);
    }
    return shown;
}

double totalOf(const QList<ChartItem>& visible)
{
    double total = 0;
    for (const ChartItem& item : visible)
        total += item.value;
    return total;
}

// Cuts the circle clockwise from 12 o'clock (-π/2), scaling each sweep by progress so the ring
// opens as it animates. Values 3 and 1 at progress 1 get sweeps of 4.712 and 1.571 radians; with
// the gaps taken off, 4.672 and 1.531 are drawn.
QList<DonutSlice> donutSlices(const QList<ChartItem>& visible, double progress)
{
    QList<DonutSlice> slices;
    const double total = totalOf(visible);
    // Written as a negation so that a NaN total ends here too.
    if (!(total > 0))
        return slices;
    const bool gapped = visible.size() >= 2;
    double start = -M_PI / 2;
    for (int i = 0; i < visible.size(); ++i) {
        const double sweep = visible[i].value / total * 2 * M_PI * progress;
        // At progress 0 nothing is added; without this test the minimum sweep of 0.01 would paint
        // a dot for each item.
        if (sweep > 0) {
            if (gapped)
                slices.append({i, start + 0.02, std::max(0.01, sweep - 0.04)});
            else
                slices.append({i, start, std::max(0.01, sweep)});
        }
        // Advances by the full sweep, not the shortened one, so the gaps do not add up and the
        // last slice ends where the circle closes.
        start += sweep;
    }
    return slices;
}

// The radius is that of the pen's centre line, so the outer edge of the stroke touches the canvas
// edge. A canvas of 180 with a stroke of 20 gives radius 80 and an inner disc of 80 - 10 - 4 = 66.
// With a very thick stroke the disc falls to 10 or less and is left out.
DonutRing donutRing(double canvasWidth, double strokeWidth)
{
    DonutRing ring;
    ring.radius = (canvasWidth - strokeWidth) / 2;
    ring.innerRadius = ring.radius - strokeWidth / 2 - 4;
    ring.innerDisc = ring.innerRadius > 10;
    return ring;
}

// Together with the larger radius, a hovered slice grows mostly outward: 3.5 units on the outside
// and 0.5 on the inside.
double sliceStroke(double strokeWidth, bool hovered) { return hovered ? strokeWidth + 4 : strokeWidth; }
double sliceRadius(double radius, bool hovered) { return hovered ? radius + 1.5 : radius; }

QString percentText(double value, double total)
{
    // A total of zero gives 0.0% instead of a division by zero.
    return bx::fixedText(total > 0 ? value / total * 100 : 0, 1) + QStringLiteral("%");
}

QString wholeNumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Cuts towards zero and does not round: 12.9 shows as 12.
    return bx::fixedText(std::trunc(value), 0);
}

// A displayValue that is present wins even when it is empty.
QString valueText(const ChartItem& item) { return item.displayValue ? *item.displayValue : wholeNumberText(item.value); }

bool donutSideBySide(double width) { return width >= 380; }
// Follows the width up to about 257 pixels and stays at 180 beyond it.
double stackedDonutSide(double width) { return std::min(0.7 * width, 180.0); }

// The largest finite value plus 12% headroom, so the tallest bar stops short of the top: 100 gives
// 112. With no positive value the axis is built on 10, which keeps it above zero for the divisions
// that follow.
double barAxisMax(const QList<ChartItem>& items)
{
    double top = 0;
    bool any = false;
    for (const ChartItem& item : items) {
        if (!std::isfinite(item.value))
            continue;
        // The first finite value seeds the maximum, and later ones are compared with it.
        top = any ? std::max(top, item.value) : item.value;
        any = true;
    }
    if (!(top > 0))
        top = 10;
    return top * 1.12;
}

// Five labels from the baseline up, in the order the painter draws its grid lines: an axis of 112
// gives 0, 28, 56, 84 and 112. A formatter replaces the compact form altogether, and the prefix is
// then not applied.
QStringList barAxisLabels(double axisMax, const std::function<QString(double)>& formatter, const std::optional<QString>& prefix)
{
    QStringList labels;
    for (int k = 0; k <= 4; ++k) {
        const double value = axisMax / 4 * k;
        labels.append(formatter ? formatter(value) : formatChartCompactNumber(prefix.value_or(QString()), value));
    }
    return labels;
}

double barLeftAxisWidth(const QStringList& labels, const QFontMetricsF& metrics)
{
    double widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // The painter ends its labels 6 pixels before the plot, so the 12 added here leave the widest
    // label 6 to spare.
    return std::max(48.0, widest + 12);
}

// Reserves the axis on the left, 18 pixels on the right and 28 below for the item labels, then
// divides the rest into equal slots. Width 418 with an axis of 50 and 7 items gives a plot of 350,
// slots of 50 and bars of 35, or less if maxBarWidth is smaller.
BarLayout barLayout(double width, double height, int count, double leftAxisWidth, double maxBarWidth)
{
    BarLayout layout;
    layout.left = leftAxisWidth;
    layout.right = width - 18;
    layout.plotWidth = layout.right - layout.left;
    layout.plotHeight = height - 28;
    // Without items or room, slot and barWidth keep their defaults; callers must test the slot
    // before dividing by it.
    if (count > 0 && layout.plotWidth > 0) {
        layout.slot = layout.plotWidth / count;
        layout.barWidth = std::min(maxBarWidth, 0.7 * layout.slot);
    }
    return layout;
}

// The full-height background of one bar, centred in its slot. In a layout with axis 50, slot 50
// and bar 35, index 1 starts at 50 + 50 + 7.5 = 107.5.
QRectF barTrackRect(const BarLayout& layout, int index)
{
    const double x = layout.left + index * layout.slot + (layout.slot - layout.barWidth) / 2;
    return QRectF(x, 0, layout.barWidth, layout.plotHeight);
}

// Stands on the baseline and grows upward with progress. A value of 100 on an axis of 112 in a
// plot 200 high reaches 178.6, and half of that at progress 0.5. Negative, zero and non-finite
// values give a bar of height 0 at the baseline.
QRectF barRect(const BarLayout& layout, int index, double value, double axisMax, double progress)
{
    const QRectF track = barTrackRect(layout, index);
    const double share = std::isfinite(value) && value > 0 && axisMax > 0 ? value / axisMax : 0;
    const double h = share * layout.plotHeight * progress;
    return QRectF(track.left(), layout.plotHeight - h, track.width(), h);
}

std::optional<int> barHoverIndex(double x, double width, int count, double leftAxisWidth, bool* inBand)
{
    // Height and bar width are passed as 0 because hit testing needs the slots alone: the whole
    // slot reacts, not just the painted bar.
    const BarLayout layout = barLayout(width, 0, count, leftAxisWidth, 0);
    const bool band = count > 0 && x >= layout.left && x <= layout.right && layout.slot > 0;
    if (inBand)
        *inBand = band;
    if (!band)
        return std::nullopt;
    const int index = int(std::floor((x - layout.left) / layout.slot));
    // At exactly the right edge the division gives index == count. The point is then in the band
    // but over no bar, which is why inBand is reported apart from the index.
    if (index < 0 || index >= count)
        return std::nullopt;
    return index;
}

// Centres a box reckoned at 120 wide over the slot and keeps 8 pixels from either side. In a chart
// 418 wide with axis 50 and slot 50, index 6 would start at 315 and end at 435, so it moves back
// to 418 - 128 = 290.
double tooltipLeft(double chartWidth, double leftAxisWidth, double slot, int index)
{
    double left = std::max(8.0, leftAxisWidth + index * slot + slot / 2 - 60);
    if (left + 120 > chartWidth)
        left = chartWidth - 128;
    return left;
}

// A ready displayValue is used as it stands, without the prefix. Otherwise whole numbers show no
// decimals and others show two.
QString barTooltipValue(const ChartItem& item, const std::optional<QString>& prefix)
{
    if (item.displayValue)
        return *item.displayValue;
    const double v = item.value;
    const bool whole = !std::isfinite(v) || v == std::floor(v);
    return prefix.value_or(QString()) + bx::fixedText(v, whole ? 0 : 2);
}

// Removes characters from the end until the rest fits together with two dots. If not even one
// character fits beside the dots, the result is empty rather than dots alone.
QString cutWithDots(const QString& text, const QFontMetricsF& metrics, double width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("..");
    QString cut = text;
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut + dots) > width)
        cut.chop(1);
    return cut.isEmpty() ? QString() : cut + dots;
}

} // namespace report_chart_geometry

namespace geo = report_chart_geometry;

// ---- the card ----

ReportChartCard::ReportChartCard(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("reportChartCard"));
    setFixedHeight(m_props.height);
    const int pad = int(std::lround(m_props.padding));
    auto* column = new QVBoxLayout(this);
    // The extra bottom margin keeps the content inside the white body, which paintEvent() ends
    // above the shadow.
    column->setContentsMargins(pad, pad, pad, pad + int(kShadowSpace));
    column->setSpacing(14);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    // An empty widget that merely holds the place of the icon in the layout. paintEvent() finds it
    // by its object name and paints the tile and icon at its position, so the name must stay the
    // same in both places.
    auto* tile = new QWidget(this);
    tile->setObjectName(QStringLiteral("chartIcon"));
    tile->setFixedSize(32, 32);
    head->addWidget(tile, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new ElidedLabel(m_props.title, this);
    m_title->setObjectName(QStringLiteral("chartTitle"));
    getAppTextStyle(rgb(kInk), 700, 14).applyTo(m_title);
    texts->addWidget(m_title);
    // Without a subtitle no label is made, so the title is centred against the icon; m_subtitle
    // must be tested before use.
    if (!m_props.subtitle.isEmpty()) {
        m_subtitle = new ElidedLabel(m_props.subtitle, this);
        m_subtitle->setObjectName(QStringLiteral("chartSubtitle"));
        getAppTextStyle(rgb(kSlate), 400, 11).applyTo(m_subtitle);
        texts->addWidget(m_subtitle);
    }
    head->addLayout(texts, 1);
    column->addLayout(head);
    if (m_props.child) {
        // The card becomes the child's parent and so deletes it. The child takes all height left
        // under the heading; with no child a stretch holds the heading at the top.
        m_props.child->setParent(this);
        column->addWidget(m_props.child, 1);
    } else {
        column->addStretch(1);
    }
}

// Looks for the words anywhere in the lower-cased title, so the words listed here must be lower
// case. The first group wins: "Status trend" gets the pie chart.
ReportIcon ReportChartCard::iconForTitle(const QString& title)
{
    const QString t = title.toLower();
    const auto any = [&t](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&t](const char* w) { return t.contains(QLatin1String(w)); });
    };
    if (any({"status", "distribution", "category"}))
        return ReportIcon::PieChart;
    if (any({"trend", "growth", "timeline"}))
        return ReportIcon::TrendingUp;
    return ReportIcon::BarChart;
}

ReportIcon ReportChartCard::_resolveIcon() const { return iconForTitle(m_props.title); }

QString ReportChartCard::titleText() const { return m_title->text(); }
QString ReportChartCard::subtitleText() const { return m_subtitle ? m_subtitle->text() : QString(); }

void ReportChartCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The soft shadow is painted inside the card's own rectangle: a graphics effect would
    // render the card apart from its siblings in scrolling pages.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -kShadowSpace - 0.5);
    // Painted before the body, which covers all but the part that sticks out.
    paintSoftShadow(p, body, 12);
    p.setPen(QPen(rgb(kLine), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(body, 12, 12);
    if (auto* tile = findChild<QWidget*>(QStringLiteral("chartIcon"), Qt::FindDirectChildrenOnly)) {
        const QRectF square = QRectF(tile->geometry());
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0xFFF1F0FF));
        p.drawRoundedRect(square, 8, 8);
        paintReportIcon(p, _resolveIcon(), QRectF(square.center().x() - 8, square.center().y() - 8, 16, 16), rgb(0xFF30328F));
    }
}

// ---- the donut ----

void _DonutChartPainter::paint(QPainter& p, double side) const
{
    // Paints in a fixed space of 180 by 180 units and scales that to the wanted side, so
    // strokeWidth counts in those units and shrinks with the ring.
    if (!(total > 0) || side <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 180.0, side / 180.0);
    const QPointF c(90, 90);
    const geo::DonutRing ring = geo::donutRing(180, strokeWidth);
    p.setBrush(Qt::NoBrush);
    // The grey track is a full circle under the slices; it shows through while the ring is still
    // opening.
    p.setPen(QPen(rgb(kTrack), strokeWidth));
    p.drawEllipse(c, ring.radius, ring.radius);
    if (ring.innerDisc) {
        p.setPen(QPen(rgb(kLine), 1));
        p.setBrush(rgb(kPale));
        p.drawEllipse(c, ring.innerRadius, ring.innerRadius);
        p.setBrush(Qt::NoBrush);
    }
    for (const geo::DonutSlice& slice : geo::donutSlices(items, progress)) {
        const bool hovered = hoveredIndex == slice.index;
        const double r = geo::sliceRadius(ring.radius, hovered);
        // slice.index points into `items`, so items must be the same filtered list the slices were
        // computed from.
        QPen pen(items[slice.index].color, geo::sliceStroke(strokeWidth, hovered));
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Qt counts angles counter-clockwise in sixteenths of a degree. The start of -π/2 becomes
        // 1440 (90 degrees, the top), and a positive sweep turns negative, which Qt draws
        // clockwise.
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), qtAngle(slice.start), qtAngle(slice.sweep));
    }
    p.restore();
}

// Compares the list by shared buffer, which costs nothing per frame; an equal list built
// separately counts as changed. The total is not compared because it is derived from the items.
bool _DonutChartPainter::shouldRepaint(const _DonutChartPainter& old) const
{
    return progress != old.progress || hoveredIndex != old.hoveredIndex || !items.isSharedWith(old.items) || strokeWidth != old.strokeWidth;
}

namespace {

// The ring with the two centre lines, scaled into the middle of its rectangle.
class DonutBlock : public QWidget {
public:
    explicit DonutBlock(ReportDonutChart* chart) : QWidget(chart), m_chart(chart) { setObjectName(QStringLiteral("donutBlock")); }

    // The largest centred square that fits, at most 180 a side. The chart's ringRect() reads it as
    // well, so the reported and the painted ring agree.
    QRectF square() const
    {
        const double side = std::min({double(width()), double(height()), 180.0});
        return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF sq = square();
        p.translate(sq.topLeft());
        // The painter restores its scaling before it returns, so the texts below are drawn in the
        // widget's own pixels, moved to the square's corner.
        m_chart->painter().paint(p, sq.width());
        const double scale = sq.width() / 180.0;
        // The centre texts keep 26 units from each side, which leaves 128 of 180. The fonts do not
        // scale with the ring, so on a small one the texts are cut with dots instead.
        const QRectF inside(26 * scale, 26 * scale, sq.width() - 52 * scale, sq.height() - 52 * scale);
        const QFont titleFont = styleFont(600, 10, 0.5);
        const QFont valueFont = styleFont(700, 17);
        const QFontMetricsF tm(titleFont), vm(valueFont);
        const double block = tm.height() + 3 + vm.height();
        const double top = inside.center().y() - block / 2;
        p.setFont(titleFont);
        p.setPen(rgb(kSlate));
        p.drawText(QRectF(inside.left(), top, inside.width(), tm.height()), Qt::AlignCenter,
                   tm.elidedText(m_chart->centerTitleText(), Qt::ElideRight, inside.width()));
        p.setFont(valueFont);
        p.setPen(rgb(kInk));
        p.drawText(QRectF(inside.left(), top + tm.height() + 3, inside.width(), vm.height()), Qt::AlignCenter,
                   vm.elidedText(m_chart->centerValueText(), Qt::ElideRight, inside.width()));
    }

private:
    ReportDonutChart* m_chart;
};

// One legend entry: dot, label, value text and share chip; hovering it highlights its slice.
class DonutLegendRow : public QWidget {
public:
    DonutLegendRow(ReportDonutChart* chart, int index, ChartItem item, QString share, bool hovered)
        : m_chart(chart), m_index(index), m_item(std::move(item)), m_share(std::move(share)), m_look(hovered ? 1 : 0)
    {
        setObjectName(QStringLiteral("donutLegendRow_%1").arg(index));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover, true);
        // The height is fixed from the font, so fading or a long label never moves the rows below.
        setFixedHeight(int(std::ceil(QFontMetricsF(styleFont(600, 12)).height())) + 12);
        setMinimumWidth(60);
        m_fade = new ClockAnimation(ReportDonutChart::kHoverMs, [this](qreal t) {
            m_look = m_from + (m_to - m_from) * t;
            update();
        }, this);
    }

    QStringList texts() const { return {m_item.label, geo::valueText(m_item), m_share}; }
    // A row being replaced no longer speaks for the chart: the pointer leaving it then is not
    // the user leaving the entry.
    void retire() { m_chart = nullptr; }
    // Follows the chart's hover, fading over 160 ms.
    void showHover(bool hovered)
    {
        const double target = hovered ? 1 : 0;
        if (target == m_to)
            return;
        // Starts from the look at this moment, so a fade reversed halfway goes back without a
        // jump.
        m_from = m_look;
        m_to = target;
        m_fade->start();
    }

protected:
    void enterEvent(QEnterEvent*) override
    {
        if (m_chart)
            m_chart->setHoveredSegment(m_index);
    }
    void leaveEvent(QEvent*) override
    {
        if (m_chart)
            m_chart->setHoveredSegment(std::nullopt);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = m_item.color;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(blend(rgb(kLine), withAlpha(c, 0.35), m_look), 1));
        p.setBrush(blend(rgb(kPale), withAlpha(c, 0.08), m_look));
        p.drawRoundedRect(box, 8, 8);

        double x = 10;
        const double mid = height() / 2.0;
        // The dot's soft shadow, then the dot.
        for (int ring = 3; ring >= 1; --ring) {
            p.setPen(Qt::NoPen);
            // Opacity rises towards the dot: 0.1 for the widest ring, then 0.13 and 0.2, each
            // painted over the wider one.
            p.setBrush(withAlpha(c, 0.4 / (ring + 1)));
            p.drawEllipse(QPointF(x + 4, mid + 1), 4.0 + ring, 4.0 + ring);
        }
        p.setBrush(c);
        p.drawEllipse(QPointF(x + 4, mid), 4.0, 4.0);
        x += 8 + 8;

        const QFont labelFont = styleFont(600, 12), valueFont = styleFont(700, 12), chipFont = styleFont(600, 10);
        const QFontMetricsF lm(labelFont), vm(valueFont), cm(chipFont);
        const QString value = geo::valueText(m_item);
        const double right = width() - 10;
        double chipW = cm.horizontalAdvance(m_share) + 12;
        double valueW = vm.horizontalAdvance(value);
        // Short of room the label gives way first, then the value; the chip shrinks last.
        const double room = right - x;
        double labelW = room - 8 - valueW - 6 - chipW;
        // For example, with room 84, value 40 and chip 46, the label would get 84 - 8 - 40 - 6 -
        // 46 = -16. It is given 30% of the room instead, at most 25.2, and the value gets what is
        // left, here nothing.
        if (labelW < 24) {
            labelW = std::max(0.0, std::min(room * 0.3, lm.horizontalAdvance(m_item.label)));
            valueW = std::max(0.0, room - labelW - 8 - 6 - chipW);
        }
        double chipScale = 1;
        // Reached when the value has already given up its width. In the same example 84 - 25.2 - 8
        // - 0 - 6 = 44.8 remain for a chip of 46, so it is scaled by about 0.97.
        if (room - labelW - 8 - valueW - 6 < chipW) {
            const double fit = std::max(0.0, room - labelW - 8 - valueW - 6);
            chipScale = chipW > 0 ? fit / chipW : 0;
            chipW = fit;
        }
        p.setFont(labelFont);
        p.setPen(m_look > 0.5 ? c : rgb(kSlateDark));
        p.drawText(QRectF(x, 0, labelW, height()), Qt::AlignVCenter | Qt::AlignLeft, lm.elidedText(m_item.label, Qt::ElideRight, labelW));
        const double chipLeft = right - chipW;
        const double valueLeft = chipLeft - 6 - valueW;
        p.setFont(valueFont);
        p.setPen(rgb(kInk));
        // Half a pixel of slack keeps rounding from cutting a value that was given exactly its
        // measured width.
        p.drawText(QRectF(valueLeft, 0, valueW, height()), Qt::AlignVCenter | Qt::AlignRight, vm.elidedText(value, Qt::ElideRight, valueW + 0.5));
        // A chip squeezed to a pixel or less is left out, which also keeps a scale of 0 out of the
        // divisions below.
        if (chipW > 1) {
            p.save();
            const double chipH = (cm.height() + 4) * chipScale;
            const QRectF chip(chipLeft, mid - chipH / 2, chipW, chipH);
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(c, 0.12));
            p.drawRoundedRect(chip, 10 * chipScale, 10 * chipScale);
            // Scaling about the chip's centre shrinks the text along with its box. The text
            // rectangle is divided by the scale because it is given in unscaled units.
            p.translate(chip.center());
            p.scale(chipScale, chipScale);
            p.setFont(chipFont);
            p.setPen(c);
            p.drawText(QRectF(-chipW / chipScale / 2, -chipH / chipScale / 2, chipW / chipScale, chipH / chipScale), Qt::AlignCenter, m_share);
            p.restore();
        }
    }

private:
    ReportDonutChart* m_chart;
    int m_index;
    ChartItem m_item;
    QString m_share;
    double m_look;
    double m_from = 0;
    double m_to = 0;
    ClockAnimation* m_fade = nullptr;
};

void configureScroll(QScrollArea* scroll)
{
    scroll->setFrameShape(QFrame::NoFrame);
    // The legend takes the width of the viewport, so rows shorten their texts instead of scrolling
    // sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A slim bar that shows only what is there to scroll.
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #CBD5E1; border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
}

} // namespace

// Prepares the data and the painter but not the legend rows, since stacked or side by side depends
// on a width that is known at the first resize or show.
ReportDonutChart::ReportDonutChart(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("reportDonutChart"));
    setMinimumHeight(120);
    m_visible = geo::visibleItems(m_props.items);
    m_total = geo::totalOf(m_visible);
    m_block = new DonutBlock(this);
    m_scroll = new QScrollArea(this);
    configureScroll(m_scroll);
    m_state.controller = new ClockAnimation(kAnimationMs, [this](qreal t) { setProgress(easeOutCubic(t)); }, this);
    refreshPainter();
}

ReportDonutChart::~ReportDonutChart() = default;

void ReportDonutChart::setProps(Props props)
{
    // Must be worked out before the props are moved in. A new centre value replays the animation
    // even when the items are the same.
    const bool restart = !_areChartItemListsEqual(props.items, m_props.items) || props.centerValue != m_props.centerValue;
    m_props = std::move(props);
    m_visible = geo::visibleItems(m_props.items);
    m_total = geo::totalOf(m_visible);
    // Before the first show nothing is started here; showEvent() will do it with the current
    // props.
    if (restart && m_state.started)
        m_state.controller->start();
    refreshPainter();
    rebuildContent();
    update();
}

QList<ChartItem> ReportDonutChart::segments() const { return m_visible; }
bool ReportDonutChart::isEmptyState() const { return !(m_total > 0); }

QStringList ReportDonutChart::legendTexts() const
{
    QStringList texts;
    for (const ChartItem& item : m_visible)
        texts.append(geo::valueText(item) + QStringLiteral(" ") + geo::percentText(item.value, m_total));
    return texts;
}

QWidget* ReportDonutChart::legendRow(int index) const { return m_rows.value(index); }

QStringList ReportDonutChart::legendRowTexts(int index) const
{
    // The cast relies on m_rows holding DonutLegendRow objects and nothing else. An index out of
    // range yields null and so an empty list.
    auto* row = static_cast<DonutLegendRow*>(m_rows.value(index));
    return row ? row->texts() : QStringList();
}

// Called by the legend rows as the pointer enters and leaves them. It fades the rows, hands the
// index to the painter and repaints the block, whose centre texts also depend on the index.
void ReportDonutChart::setHoveredSegment(std::optional<int> index)
{
    if (index == m_state.hoveredIndex)
        return;
    m_state.hoveredIndex = index;
    for (int i = 0; i < m_rows.size(); ++i)
        static_cast<DonutLegendRow*>(m_rows[i])->showHover(index == i);
    refreshPainter();
    m_block->update();
}

QString ReportDonutChart::centerTitleText() const
{
    const std::optional<int> h = m_state.hoveredIndex;
    // The index may be left over from a longer list after setProps(), so it is checked and the
    // chart's own title is used when it no longer fits.
    if (h && *h >= 0 && *h < m_visible.size())
        return m_visible[*h].label.toUpper();
    return m_props.centerTitle.toUpper();
}

QString ReportDonutChart::centerValueText() const
{
    const std::optional<int> h = m_state.hoveredIndex;
    if (h && *h >= 0 && *h < m_visible.size())
        return geo::valueText(m_visible[*h]);
    return m_props.centerValue;
}

QRectF ReportDonutChart::ringRect() const
{
    const QRectF sq = static_cast<DonutBlock*>(m_block)->square();
    // Mapped through the block's parents, since in the stacked layout the block sits inside the
    // scrolled content.
    return QRectF(m_block->mapTo(this, sq.topLeft().toPoint()), sq.size());
}

void ReportDonutChart::setProgress(double progress)
{
    m_state.animation = progress;
    refreshPainter();
}

// Builds a fresh painter value from the current state and repaints if it differs. The copy of
// m_visible shares its buffer with the list, so successive frames compare as unchanged items until
// setProps() assigns a new list.
void ReportDonutChart::refreshPainter()
{
    _DonutChartPainter next{m_visible, m_total, m_state.animation, m_state.hoveredIndex, m_props.strokeWidth};
    // A hovered index past the visible items hovers nothing.
    if (next.hoveredIndex && (*next.hoveredIndex < 0 || *next.hoveredIndex >= m_visible.size()))
        next.hoveredIndex.reset();
    const bool changed = next.shouldRepaint(m_painter);
    m_painter = std::move(next);
    if (changed && m_block)
        m_block->update();
}

void ReportDonutChart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_contentBuilt)
        placeChildren();
    // The animation plays at the first show; hiding the chart and showing it again does not replay
    // it.
    if (!m_state.started) {
        m_state.started = true;
        m_state.controller->start();
    }
}

void ReportDonutChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

// Replaces the whole legend for the current layout and data. The order matters: old rows are cut
// off from the chart, the ring block is taken out of the old content, and the content is deleted
// after that; otherwise the block would be deleted with it.
void ReportDonutChart::rebuildContent()
{
    for (QWidget* row : std::as_const(m_rows))
        static_cast<DonutLegendRow*>(row)->retire();
    // The block stays ours while the content is replaced.
    m_block->setParent(this);
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    // These pointers belong to the content being deleted, so they are dropped before new rows are
    // added.
    m_rows.clear();
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("donutLegend"));
    m_legendColumn = new QVBoxLayout(m_content);
    m_legendColumn->setContentsMargins(0, 0, 0, 0);
    m_legendColumn->setSpacing(6);
    m_contentBuilt = true;
    const bool empty = isEmptyState();
    m_block->setVisible(!empty);
    m_scroll->setVisible(!empty);
    // With nothing to draw, block and legend stay hidden and paintEvent() shows the empty state in
    // their place.
    if (empty) {
        m_scroll->setWidget(m_content);
        return;
    }
    if (!m_sideBySide) {
        const int side = int(std::floor(geo::stackedDonutSide(width())));
        // In the stacked layout the ring is the first entry of the scrolled column, so it moves
        // along with the rows.
        m_block->setParent(m_content);
        m_block->setFixedSize(side, side);
        m_legendColumn->addWidget(m_block, 0, Qt::AlignHCenter);
        // The column's own spacing of 6 plus these 6 make 12 pixels between the ring and the first
        // row.
        m_legendColumn->addSpacing(12 - 6);
    } else {
        // Lifts the fixed size set by the stacked layout; without this setGeometry() could not
        // resize the block.
        m_block->setMinimumSize(0, 0);
        m_block->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // This stretch and the one after the rows centre a short legend vertically beside the
        // ring.
        m_legendColumn->addStretch(1);
    }
    for (int i = 0; i < m_visible.size(); ++i) {
        auto* row = new DonutLegendRow(this, i, m_visible[i], geo::percentText(m_visible[i].value, m_total), m_state.hoveredIndex == i);
        m_rows.append(row);
        m_legendColumn->addWidget(row);
    }
    if (m_sideBySide)
        m_legendColumn->addStretch(1);
    m_scroll->setWidget(m_content);
    // Qt hides a widget when its parent changes, so the block has to be shown again.
    m_block->show();
}

void ReportDonutChart::placeChildren()
{
    const bool side = geo::donutSideBySide(width());
    // In the stacked layout the ring's size is fixed when the content is built, so a new size
    // needs a rebuild. Between widths 300 and 350 it stays at 180 and nothing is rebuilt.
    const bool stackedSideChanged = !side && m_block->width() != int(std::floor(geo::stackedDonutSide(width())));
    if (!m_contentBuilt || side != m_sideBySide || stackedSideChanged) {
        m_sideBySide = side;
        rebuildContent();
    }
    if (m_sideBySide) {
        // Shares the width 4 to 5 between ring and legend after a gap of 14: a width of 464 gives
        // a ring block of 200 and a legend of 250 starting at 214.
        const double parts = std::max(0, width() - 14) / 9.0;
        const int blockW = int(std::floor(parts * 4));
        m_block->setGeometry(0, 0, blockW, height());
        m_scroll->setGeometry(blockW + 14, 0, width() - blockW - 14, height());
    } else {
        m_scroll->setGeometry(rect());
    }
}

// Paints the empty state alone; with data, the block and the rows paint themselves.
void ReportDonutChart::paintEvent(QPaintEvent*)
{
    if (!isEmptyState())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintEmptyState(p, rect(), ReportIcon::PieChart, kEmptyText);
}

// ---- the bars ----

void _BarChartPainter::paint(QPainter& p, const QSizeF& size) const
{
    // Uses the same layout function as barHoverIndex() and barRect(), so the painted bars line up
    // with the pointer and the tooltip.
    const geo::BarLayout layout = geo::barLayout(size.width(), size.height(), int(items.size()), leftAxisWidth, maxBarWidth);
    if (items.isEmpty() || layout.empty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QFont axisFont = styleFont(500, 10);
    const QFontMetricsF am(axisFont);
    const QStringList labels = geo::barAxisLabels(axisMax, valueFormatter, valuePrefix);
    p.setFont(axisFont);
    for (int k = 0; k <= 4; ++k) {
        const double y = layout.plotHeight - k / 4.0 * layout.plotHeight;
        p.setPen(QPen(rgb(kTrack), 1));
        p.drawLine(QPointF(layout.left, y), QPointF(layout.right, y));
        p.setPen(rgb(kAxisText));
        // Centred on its line, but the top label stays inside the chart.
        const double top = std::max(0.0, y - am.height() / 2);
        p.drawText(QRectF(0, top, layout.left - 6, am.height()), Qt::AlignRight | Qt::AlignVCenter, labels.value(k));
    }
    const auto topRounded = [](const QRectF& r) {
        QPainterPath path;
        // Limited by the bar's size so the corners cannot cross: a bar 3 high gets a radius of 3,
        // and one growing from the baseline rounds out gradually.
        const double radius = std::min({6.0, r.width() / 2, r.height()});
        path.moveTo(r.bottomLeft());
        path.lineTo(r.left(), r.top() + radius);
        path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
        path.lineTo(r.right() - radius, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
        path.lineTo(r.bottomRight());
        path.closeSubpath();
        return path;
    };
    const QFont labelFont = styleFont(600, 10), hoveredFont = styleFont(700, 10);
    const std::optional<int> hovered = hoveredIndex && *hoveredIndex >= 0 && *hoveredIndex < items.size() ? hoveredIndex : std::nullopt;
    for (int i = 0; i < items.size(); ++i) {
        const ChartItem& item = items[i];
        const bool hot = hovered == i;
        // Resets the pen left by the previous item's label; otherwise tracks and bars would get an
        // outline in the text colour.
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(kPale));
        p.drawPath(topRounded(geo::barTrackRect(layout, i)));
        const QRectF bar = geo::barRect(layout, i, item.value, axisMax, progress);
        if (bar.height() > 0) {
            // The gradient spans the bar as it is now, so its full range of shades shows at any
            // point of the animation.
            QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
            fill.setColorAt(0, withAlpha(item.color, hot ? 1.0 : 0.95));
            fill.setColorAt(1, withAlpha(item.color, hot ? 0.8 : 0.65));
            p.setBrush(fill);
            if (hot)
                p.setPen(QPen(item.color, 1.5));
            p.drawPath(topRounded(bar));
        }
        const QFont& f = hot ? hoveredFont : labelFont;
        const QFontMetricsF lm(f);
        p.setFont(f);
        p.setPen(hot ? item.color : rgb(kSlate));
        // Labels may run 3 pixels past each side of their slot before they are cut.
        const double labelW = layout.slot + 6;
        const double centre = layout.left + i * layout.slot + layout.slot / 2;
        p.drawText(QRectF(centre - labelW / 2, layout.plotHeight + 8, labelW, lm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   geo::cutWithDots(item.label, lm, labelW));
    }
    p.restore();
}

// Formatter, prefix and axis size are not compared; they change through setProps(), which calls
// update() itself.
bool _BarChartPainter::shouldRepaint(const _BarChartPainter& old) const
{
    return progress != old.progress || hoveredIndex != old.hoveredIndex || !items.isSharedWith(old.items);
}

class ReportBarChart::Tooltip : public QWidget {
public:
    explicit Tooltip(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("barTooltip"));
        // The tooltip lies over the chart, so it must let mouse events through; otherwise it would
        // take the pointer from the chart as it appears, and the hover would end.
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        hide();
    }
    void setTexts(QString label, QString value)
    {
        m_label = std::move(label);
        m_value = std::move(value);
        const QFontMetricsF lm(styleFont(500, 11)), vm(styleFont(700, 13));
        // The wider of the two texts plus 12 pixels on each side, held to 60 to 120. The upper
        // limit matches the 120 that tooltipLeft() reckons with, so change them together.
        const double w = std::clamp(std::max(lm.horizontalAdvance(m_label), vm.horizontalAdvance(m_value)) + 24, 60.0, 120.0);
        // The box, and below it room for its shadow.
        setFixedSize(int(std::ceil(w)), int(std::ceil(7 + lm.height() + 2 + vm.height() + 7 + kShadowSpace)));
        update();
    }
    QString label() const { return m_label; }
    QString value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -kShadowSpace - 0.5);
        paintSoftShadow(p, box, 8, QColor(0, 0, 0, 64));
        p.setPen(QPen(QColor(255, 255, 255, 31), 1));
        p.setBrush(rgb(kInk));
        p.drawRoundedRect(box, 8, 8);
        const QFont lf = styleFont(500, 11), vf = styleFont(700, 13);
        const QFontMetricsF lm(lf), vm(vf);
        const double w = width() - 24;
        p.setFont(lf);
        p.setPen(rgb(kAxisText));
        p.drawText(QRectF(12, 7, w, lm.height()), Qt::AlignLeft | Qt::AlignVCenter, lm.elidedText(m_label, Qt::ElideRight, w));
        p.setFont(vf);
        p.setPen(Qt::white);
        p.drawText(QRectF(12, 7 + lm.height() + 2, w, vm.height()), Qt::AlignLeft | Qt::AlignVCenter, vm.elidedText(m_value, Qt::ElideRight, w));
    }

private:
    QString m_label;
    QString m_value;
};

ReportBarChart::ReportBarChart(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("reportBarChart"));
    setMinimumHeight(120);
    // Without tracking, Qt sends move events just while a button is held, and hovering would do
    // nothing.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    m_tooltip = new Tooltip(this);
    m_state.controller = new ClockAnimation(kAnimationMs, [this](qreal t) { setProgress(easeOutCubic(t)); }, this);
    refreshPainter();
}

ReportBarChart::~ReportBarChart() = default;

void ReportBarChart::setProps(Props props)
{
    const bool restart = !_areChartItemListsEqual(props.items, m_props.items);
    m_props = std::move(props);
    if (restart && m_state.started)
        m_state.controller->start();
    refreshPainter();
    // The pointer may rest on a bar while the data changes, so the tooltip's text and position are
    // brought up to date, or it is hidden if that bar is gone.
    refreshTooltip();
    update();
}

double ReportBarChart::axisMax() const { return geo::barAxisMax(m_props.items); }

QStringList ReportBarChart::axisLabels() const { return geo::barAxisLabels(axisMax(), m_props.valueFormatter, m_props.valuePrefix); }

double ReportBarChart::leftAxisWidth() const
{
    // Measured at the chart's own text size, whatever the user's text scale.
    return geo::barLeftAxisWidth(axisLabels(), QFontMetricsF(styleFont(500, 10)));
}

// Takes the same inputs as the painter, so barRect() gives the position of the bar on screen.
geo::BarLayout ReportBarChart::layoutNow() const
{
    return geo::barLayout(width(), height(), int(m_props.items.size()), leftAxisWidth(), m_props.maxBarWidth);
}

// The bar as it stands in the running animation, not its final height; an unknown index gives an
// empty rectangle.
QRectF ReportBarChart::barRect(int i) const
{
    if (i < 0 || i >= m_props.items.size())
        return {};
    return geo::barRect(layoutNow(), i, m_props.items[i].value, axisMax(), m_state.animation);
}

// Reuses the one tooltip widget: fills, moves and shows it for the hovered bar, or hides it and
// returns null when no valid bar is hovered. The texts are set before the move because they fix
// its size.
QWidget* ReportBarChart::_buildTooltip(double chartWidth, double leftAxisWidth)
{
    const std::optional<int> h = m_state.hoveredIndex;
    const int n = int(m_props.items.size());
    if (!h || *h < 0 || *h >= n) {
        m_tooltip->hide();
        return nullptr;
    }
    const geo::BarLayout layout = geo::barLayout(chartWidth, height(), n, leftAxisWidth, m_props.maxBarWidth);
    const ChartItem& item = m_props.items[*h];
    m_tooltip->setTexts(item.label, geo::barTooltipValue(item, m_props.valuePrefix));
    m_tooltip->move(int(std::lround(geo::tooltipLeft(chartWidth, leftAxisWidth, layout.slot, *h))), 4);
    m_tooltip->show();
    m_tooltip->raise();
    return m_tooltip;
}

// Tests isHidden() rather than isVisible(), so the answer does not depend on whether the chart
// itself is on screen.
QWidget* ReportBarChart::tooltip() const { return m_tooltip->isHidden() ? nullptr : m_tooltip; }
QString ReportBarChart::tooltipLabel() const { return tooltip() ? m_tooltip->label() : QString(); }
QString ReportBarChart::tooltipValue() const { return tooltip() ? m_tooltip->value() : QString(); }

void ReportBarChart::refreshTooltip() { _buildTooltip(width(), leftAxisWidth()); }

void ReportBarChart::setHovered(std::optional<int> index)
{
    if (index == m_state.hoveredIndex)
        return;
    m_state.hoveredIndex = index;
    refreshPainter();
    refreshTooltip();
}

// Runs on each animation step. The tooltip is left alone, as its place depends on the slot and not
// on the bar's height.
void ReportBarChart::setProgress(double progress)
{
    m_state.animation = progress;
    refreshPainter();
}

void ReportBarChart::refreshPainter()
{
    _BarChartPainter next{m_props.items, m_state.animation, m_state.hoveredIndex, m_props.maxBarWidth, m_props.valueFormatter,
                          m_props.valuePrefix, leftAxisWidth(), 18, axisMax()};
    // An index left from a longer list is dropped in the painter's copy; m_state keeps it until
    // the pointer moves or leaves.
    if (next.hoveredIndex && (*next.hoveredIndex < 0 || *next.hoveredIndex >= m_props.items.size()))
        next.hoveredIndex.reset();
    // Compared before the move, which overwrites the previous painter.
    const bool changed = next.shouldRepaint(m_painter);
    m_painter = std::move(next);
    if (changed)
        update();
}

void ReportBarChart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_state.started) {
        m_state.started = true;
        m_state.controller->start();
    }
}

void ReportBarChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Slot widths follow the chart's width, so an open tooltip has to move with its bar.
    refreshTooltip();
}

void ReportBarChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isEmptyState()) {
        paintEmptyState(p, rect(), ReportIcon::BarChart, kEmptyText);
        return;
    }
    m_painter.paint(p, size());
}

void ReportBarChart::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const int n = int(m_props.items.size());
    if (n == 0)
        return;
    bool inBand = false;
    // The horizontal position alone decides, so pointing above a short bar or at its label also
    // selects it.
    const std::optional<int> index = geo::barHoverIndex(event->position().x(), width(), n, leftAxisWidth(), &inBand);
    // Outside the plot the hover ends. Inside it but with no index, as at the exact right edge,
    // the current hover stays.
    if (!inBand)
        setHovered(std::nullopt);
    else if (index)
        setHovered(index);
}

void ReportBarChart::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(std::nullopt);
}
