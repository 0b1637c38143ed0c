#pragma once
// The chart kit of the report screens, painted with QPainter: a titled chart card, a donut
// with its hover legend and a bar chart with its hover tooltip, over named chart values. The
// charts load nothing: a screen hands them its items.
//
//   auto* donut = new ReportDonutChart({.items = items, .centerTitle = "Commission", .centerValue = "₹800"});
//   auto* card = new ReportChartCard({.title = "Commission Share", .subtitle = "...", .child = donut, .height = 270});
//
// The geometry lives in pure functions (report_chart_geometry) that the widgets only paint.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "app/widget/screen/report/charts/report_icons.h"

#include <functional>
#include <optional>

class ClockAnimation;
class ElidedLabel;
class QFontMetricsF;
class QPainter;
class QScrollArea;
class QVBoxLayout;

struct ChartItem {
    QString label;
    double value = 0;
    QColor color;
    // Shown for the value (legend, donut centre, tooltip) instead of the plain number.
    std::optional<QString> displayValue{};
    // Shown by no chart; it still tells two items apart.
    std::optional<QString> detail{};

    // All five fields equal; a NaN value is never equal, not even to itself.
    friend bool operator==(const ChartItem& a, const ChartItem& b);
    friend bool operator!=(const ChartItem& a, const ChartItem& b) { return !(a == b); }
};
size_t qHash(const ChartItem& item, size_t seed = 0) noexcept;

// The same list, or the same length with equal items at every index: a rebuild with such a list
// keeps the running grow.
bool _areChartItemListsEqual(const QList<ChartItem>& a, const QList<ChartItem>& b);

// The series colours a chart takes in turn for its groups or parties.
inline constexpr QRgb kChartSeriesColors[] = {0xFF3B82F6, 0xFF10B981, 0xFF8B5CF6, 0xFFF59E0B, 0xFFEC4899};
// The colour of the series at `position`, from the first again after the fifth.
QColor chartSeriesColor(int position);

// The compact Indian text of a chart value: "₹1.2k", "₹1.50L", "₹12.5Cr", "-₹500".
QString formatChartCompactNumber(const QString& prefix, double value);

namespace report_chart_geometry {

// ---- donut ----

// The items above 0, in order, and their total.
QList<ChartItem> visibleItems(const QList<ChartItem>& items);
double totalOf(const QList<ChartItem>& visible);

// One drawn slice, angles in radians from 3 o'clock, clockwise on screen.
struct DonutSlice {
    int index = 0; // among the visible items
    double start = 0;
    double sweep = 0;
    friend bool operator==(const DonutSlice&, const DonutSlice&) = default;
};
// From 12 o'clock (-pi/2) clockwise; with two or more items each is gapped by 0.02 at both ends
// and never drawn under 0.01.
QList<DonutSlice> donutSlices(const QList<ChartItem>& visible, double progress);

struct DonutRing {
    double radius = 0;      // of the stroke's centre line
    double innerRadius = 0; // of the inner disc
    bool innerDisc = false; // drawn only when innerRadius is above 10
};
DonutRing donutRing(double canvasWidth, double strokeWidth);
// The hovered slice is thicker and a little further out.
double sliceStroke(double strokeWidth, bool hovered);
double sliceRadius(double radius, bool hovered);

// "25.0%": the share of the visible total, one decimal.
QString percentText(double value, double total);
// The value truncated to a whole number, plain digits.
QString wholeNumberText(double value);
// The item's text for its value: its displayValue, else its whole number.
QString valueText(const ChartItem& item);

// Ring beside the legend from 380 pixels on; below, stacked in a square of this side.
bool donutSideBySide(double width);
double stackedDonutSide(double width);

// ---- bars ----

// The data maximum (10 when not above 0) with 12 % headroom.
double barAxisMax(const QList<ChartItem>& items);
// The five texts of 0, 1/4 ... 4/4 of the axis maximum.
QStringList barAxisLabels(double axisMax, const std::function<QString(double)>& formatter, const std::optional<QString>& prefix);
// The widest label + 12, at least 48.
double barLeftAxisWidth(const QStringList& labels, const QFontMetricsF& metrics);

struct BarLayout {
    double left = 0;   // the left axis width
    double right = 0;  // the plot's right edge: width - 18
    double plotWidth = 0;
    double plotHeight = 0; // the base line; 28 pixels stay below for the labels
    double slot = 0;
    double barWidth = 0;
    bool empty() const { return plotWidth <= 0 || plotHeight <= 0; }
};
BarLayout barLayout(double width, double height, int count, double leftAxisWidth, double maxBarWidth);
QRectF barTrackRect(const BarLayout& layout, int index);
// A value under 0 stands 0 high over its track.
QRectF barRect(const BarLayout& layout, int index, double value, double axisMax, double progress);
// The slot under x inside the band from the axis to the plot's right edge; none outside it.
// `inBand` tells whether x lay in the band at all.
std::optional<int> barHoverIndex(double x, double width, int count, double leftAxisWidth, bool* inBand = nullptr);
// The tooltip's left edge over slot `index`: centred less 60, at least 8, kept 128 from the right.
double tooltipLeft(double chartWidth, double leftAxisWidth, double slot, int index);
// The displayValue, else the prefix and the value (two decimals when it has a fraction).
QString barTooltipValue(const ChartItem& item, const std::optional<QString>& prefix);
// The text cut with ".." to fit `width`.
QString cutWithDots(const QString& text, const QFontMetricsF& metrics, double width);

} // namespace report_chart_geometry

class ReportChartCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        QString subtitle{};
        QWidget* child = nullptr; // taken
        double padding = 18;
        int height = 270;
    };
    explicit ReportChartCard(Props props, QWidget* parent = nullptr);
    const Props& props() const { return m_props; }
    // By the lower-case title: "status", "distribution", "category" a pie; "trend", "growth",
    // "timeline" a rising trend; else bars.
    ReportIcon _resolveIcon() const;
    static ReportIcon iconForTitle(const QString& title);

    QString titleText() const;
    // Empty when the card shows no subtitle line.
    QString subtitleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Props m_props;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_subtitle = nullptr;
};

// What the donut's painter needs of a frame; repaint only when one of these changed.
struct _DonutChartPainter {
    QList<ChartItem> items; // the visible ones
    double total = 0;
    double progress = 0;
    std::optional<int> hoveredIndex;
    double strokeWidth = 20;

    // Paints on a square canvas of side `side`, scaled from 180.
    void paint(QPainter& painter, double side) const;
    bool shouldRepaint(const _DonutChartPainter& old) const;
};

// The donut's running state: the grow (0 to 1 through an ease-out cubic) and the hovered entry
// among the visible items.
struct _ReportDonutChartState {
    ClockAnimation* controller = nullptr;
    double animation = 0;
    std::optional<int> hoveredIndex;
    bool started = false;
};

class ReportDonutChart : public QWidget {
    Q_OBJECT
public:
    static inline const QString kEmptyText = QStringLiteral("No data available for chart");
    static constexpr int kAnimationMs = 700;
    static constexpr int kHoverMs = 160;
    struct Props {
        QList<ChartItem> items{};
        QString centerTitle{};
        QString centerValue{};
        double strokeWidth = 20;
    };
    explicit ReportDonutChart(Props props, QWidget* parent = nullptr);
    ~ReportDonutChart() override;

    const Props& props() const { return m_props; }
    // A rebuild with new values: the grow restarts only for a different item list or centre
    // value; the hovered entry is kept.
    void setProps(Props props);

    // The visible items (above 0).
    QList<ChartItem> segments() const;
    bool isEmptyState() const;
    // "₹500.0 62.5%": each legend row's value text and share.
    QStringList legendTexts() const;
    std::optional<int> hoveredSegment() const { return m_state.hoveredIndex; }
    // Hover as the legend rows set it (none clears).
    void setHoveredSegment(std::optional<int> index);
    // The two centre lines as shown.
    QString centerTitleText() const;
    QString centerValueText() const;
    double progress() const { return m_state.animation; }
    bool sideBySide() const { return m_sideBySide; }
    // The ring's square in this widget's coordinates.
    QRectF ringRect() const;
    QWidget* legendRow(int index) const;
    // The whole of a legend row's texts: label, value text, share.
    QStringList legendRowTexts(int index) const;
    const _DonutChartPainter& painter() const { return m_painter; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildContent();
    void placeChildren();
    void setProgress(double progress);
    void refreshPainter();

    Props m_props;
    QList<ChartItem> m_visible;
    double m_total = 0;
    bool m_sideBySide = true;
    bool m_contentBuilt = false;
    _ReportDonutChartState m_state;
    _DonutChartPainter m_painter;
    QWidget* m_block = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_legendColumn = nullptr;
    QList<QWidget*> m_rows;
};

struct _BarChartPainter {
    QList<ChartItem> items;
    double progress = 0;
    std::optional<int> hoveredIndex;
    double maxBarWidth = 28;
    std::function<QString(double)> valueFormatter;
    std::optional<QString> valuePrefix;
    double leftAxisWidth = 48;
    double rightMargin = 18;
    double axisMax = 11.2;

    void paint(QPainter& painter, const QSizeF& size) const;
    bool shouldRepaint(const _BarChartPainter& old) const;
};

struct _ReportBarChartState {
    ClockAnimation* controller = nullptr;
    double animation = 0;
    std::optional<int> hoveredIndex;
    bool started = false;
};

class ReportBarChart : public QWidget {
    Q_OBJECT
public:
    static inline const QString kEmptyText = QStringLiteral("No bar chart data");
    static constexpr int kAnimationMs = 700;
    struct Props {
        QList<ChartItem> items{};
        double maxBarWidth = 28;
        std::function<QString(double)> valueFormatter{};
        std::optional<QString> valuePrefix{};
    };
    explicit ReportBarChart(Props props, QWidget* parent = nullptr);
    ~ReportBarChart() override;

    const Props& props() const { return m_props; }
    // A rebuild with new values: the grow restarts only for a different item list.
    void setProps(Props props);

    bool isEmptyState() const { return m_props.items.isEmpty(); }
    double axisMax() const;
    QStringList axisLabels() const;
    double leftAxisWidth() const;
    report_chart_geometry::BarLayout layoutNow() const;
    // Where bar `i` is drawn at the current progress.
    QRectF barRect(int i) const;
    std::optional<int> hoveredIndex() const { return m_state.hoveredIndex; }
    double progress() const { return m_state.animation; }
    const _BarChartPainter& painter() const { return m_painter; }

    // The hover box over the hovered bar; nullptr while none is shown.
    QWidget* _buildTooltip(double chartWidth, double leftAxisWidth);
    QWidget* tooltip() const;
    QString tooltipLabel() const;
    QString tooltipValue() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(std::optional<int> index);
    void setProgress(double progress);
    void refreshPainter();
    void refreshTooltip();

    Props m_props;
    _ReportBarChartState m_state;
    _BarChartPainter m_painter;
    class Tooltip;
    Tooltip* m_tooltip = nullptr;
};
