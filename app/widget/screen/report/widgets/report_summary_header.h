#pragma once
// The head of a business report: its totals as stat cards, then its chart cards (in one row on
// a wide window, stacked on a narrow one), kept in step with a reader run in a reaction on the
// controller. The chart widgets stay across updates, so a new page does not restart their grow.
//
//   new ReportSummaryHeader(c, [c] { return headerOf(*c); }, /*wide=*/true);

#include "app/widget/screen/report/charts/report_charts.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

struct SummaryStat {
    QColor color;
    QString icon;
    QString title;
    QString value;
    // Written as it is, never as money.
    bool isCount = false;
    friend bool operator==(const SummaryStat&, const SummaryStat&) = default;
};

struct SummaryChart {
    QString title;
    QString subtitle;
    bool donut = false;
    QList<ChartItem> items;
    // Donut only.
    QString centerTitle;
    QString centerValue;
    // Bars only: the widest bar, and money on the axis ("₹" and the compact amount).
    double maxBarWidth = 28;
    bool moneyAxis = false;
    int height = 270;
    friend bool operator==(const SummaryChart&, const SummaryChart&) = default;
};

struct SummaryHeaderState {
    bool shown = false;
    QList<SummaryStat> stats;
    // Each card this wide; none: a single card takes the whole width, several share the
    // stat strip's own layout.
    std::optional<int> statWidth;
    QList<SummaryChart> charts;
    friend bool operator==(const SummaryHeaderState&, const SummaryHeaderState&) = default;
};

class ReportSummaryHeader : public QWidget {
    Q_OBJECT
public:
    ReportSummaryHeader(QObject* owner, std::function<SummaryHeaderState()> read, bool wide, QWidget* parent = nullptr);

    const SummaryHeaderState& state() const { return m_state; }
    QWidget* statsRow() const { return m_stats; }
    QList<ReportChartCard*> chartCards() const { return m_cards; }
    ReportDonutChart* donut(int index) const;
    ReportBarChart* bars(int index) const;

private:
    void apply(const SummaryHeaderState& state);
    void rebuildStats(const SummaryHeaderState& state);
    void rebuildCharts(const SummaryHeaderState& state);

    bool m_wide;
    bool m_applied = false;
    SummaryHeaderState m_state;
    class QVBoxLayout* m_column = nullptr;
    QWidget* m_statsHolder = nullptr;
    QWidget* m_stats = nullptr;
    QWidget* m_chartsRow = nullptr;
    QList<ReportChartCard*> m_cards;
    QList<QWidget*> m_charts;
};
