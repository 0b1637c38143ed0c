#pragma once
// The chart kit of the report screens, painted with QPainter: a titled chart card, a donut
// with its legend and a bar chart, over chart items.
//
//   auto* donut = new ReportDonutChart({.items = items, .centerLabel = "Commission", .centerValue = "₹800"});
//   auto* card = new ReportChartCard({.title = "Commission Share", .subtitle = "...", .chart = donut, .height = 270});

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

struct ChartItem {
    QString name;
    double value = 0;
    QColor color;
    QString displayText;
};

// "₹1.5k", "₹12L", "-₹2.25Cr": the compact text of an axis value.
QString formatChartCompactNumber(const QString& currencySign, double amount);

class ReportChartCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInnerMargin = 18;
    struct Props {
        QString title{};
        QString subtitle{};
        QWidget* chart = nullptr; // taken
        // Accepted for callers' sake; the card's margin is always kInnerMargin.
        std::optional<int> innerMargin{};
        int height = 270;
    };
    explicit ReportChartCard(Props props, QWidget* parent = nullptr);
    const Props& props() const { return m_props; }
    // The icon the title's words choose ("pie", "bar", "trend" or "chart").
    static QString iconFor(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Props m_props;
};

class ReportDonutChart : public QWidget {
    Q_OBJECT
public:
    static inline const QString kEmptyText = QStringLiteral("No data available for chart");
    struct Props {
        QList<ChartItem> items{};
        QString centerLabel{};
        QString centerValue{};
    };
    explicit ReportDonutChart(Props props, QWidget* parent = nullptr);
    // The items drawn as segments: those above 0.
    QList<ChartItem> segments() const;
    bool isEmptyState() const { return segments().isEmpty(); }
    // "Ravi 62.5%": each segment's legend text.
    QStringList legendTexts() const;
    std::optional<int> hoveredSegment() const { return m_hovered; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF donutRect() const;
    Props m_props;
    std::optional<int> m_hovered;
};

class ReportBarChart : public QWidget {
    Q_OBJECT
public:
    static inline const QString kEmptyText = QStringLiteral("No bar chart data");
    struct Props {
        QList<ChartItem> items{};
        int maxBarWidth = 36;
        std::function<QString(double)> axisLabel{};
        QString currency{};
    };
    explicit ReportBarChart(Props props, QWidget* parent = nullptr);
    const Props& props() const { return m_props; }
    bool isEmptyState() const { return m_props.items.isEmpty(); }
    // Where bar `i` is drawn (for tests and tooltips).
    QRectF barRect(int i) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF plotRect() const;
    double maxValue() const;
    Props m_props;
};
