/*
 * Builds the head of a report from a state that a reader function returns: stat cards, then chart
 * cards. The constructor follows the reader and passes its states to apply(), which compares each
 * with the last one and rebuilds the stats or the charts only if what they are built from has
 * changed. Chart data takes another path: it is set on the existing widgets after each state, so
 * they survive a change of figures. At the end, an enclosing scroll area is given the new height.
 */
#include "app/widget/screen/report/widgets/report_summary_header.h"

#include "app/widget/screen/account/report/report_screen_kit.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "platform/state/bound.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWideChartGap = 14;
constexpr int kNarrowChartGap = 12;
constexpr int kWideStatsPerRow = 4;

// Compares only what a chart card is made from. Items, centre texts, bar width and the money axis
// are left out because apply() sets them on the living widget, so a difference there must not
// cause a rebuild.
bool sameCharts(const QList<SummaryChart>& a, const QList<SummaryChart>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].title != b[i].title || a[i].donut != b[i].donut || a[i].subtitle != b[i].subtitle || a[i].height != b[i].height)
            return false;
    }
    return true;
}

ReportBarChart::Props barProps(const SummaryChart& chart)
{
    ReportBarChart::Props props{.items = chart.items, .maxBarWidth = chart.maxBarWidth};
    if (chart.moneyAxis) {
        props.valueFormatter = [](double value) { return formatChartCompactNumber(QStringLiteral("₹"), value); };
        props.valuePrefix = QStringLiteral("₹");
    }
    return props;
}

} // namespace

ReportSummaryHeader::ReportSummaryHeader(QObject* owner, std::function<SummaryHeaderState()> read, bool wide, QWidget* parent)
    : QWidget(parent), m_wide(wide)
{
    setObjectName(QStringLiteral("reportSummaryHeader"));
    const report_kit::HeaderColumn parts = report_kit::headerColumn(this, QStringLiteral("reportSummaryCharts"), wide, kWideChartGap, kNarrowChartGap);
    m_column = parts.column;
    m_statsHolder = parts.statsHolder;
    m_chartsRow = parts.chartsRow;
    hide();

    const QPointer<ReportSummaryHeader> self(this);
    bx::Bound<SummaryHeaderState>::of(owner, [read](QObject*) { return read(); }).follow(this, [self](const SummaryHeaderState& state) {
        if (self)
            self->apply(state);
    });
}

ReportDonutChart* ReportSummaryHeader::donut(int index) const
{
    // value() gives null for an index out of range, and the cast gives null for a bar chart, so
    // callers must check the result.
    return qobject_cast<ReportDonutChart*>(m_charts.value(index));
}

ReportBarChart* ReportSummaryHeader::bars(int index) const
{
    return qobject_cast<ReportBarChart*>(m_charts.value(index));
}

void ReportSummaryHeader::apply(const SummaryHeaderState& state)
{
    // m_applied forces the first build: an empty first state would equal the default m_state, and
    // m_stats would stay null.
    const bool statsChanged = !m_applied || state.stats != m_state.stats || state.statWidth != m_state.statWidth;
    const bool chartsChanged = !m_applied || !sameCharts(state.charts, m_state.charts);
    m_applied = true;
    if (statsChanged)
        rebuildStats(state);
    if (chartsChanged)
        rebuildCharts(state);
    for (qsizetype i = 0; i < state.charts.size() && i < m_charts.size(); ++i) {
        const SummaryChart& chart = state.charts[i];
        if (auto* d = qobject_cast<ReportDonutChart*>(m_charts[i]))
            d->setProps({.items = chart.items, .centerTitle = chart.centerTitle, .centerValue = chart.centerValue, .strokeWidth = 20});
        else if (auto* b = qobject_cast<ReportBarChart*>(m_charts[i]))
            b->setProps(barProps(chart));
    }
    // Stored this late because the comparisons above need the previous state.
    m_state = state;
    m_chartsRow->setVisible(!state.charts.isEmpty());
    setVisible(state.shown);
    // Whoever sizes this head (a narrow page fits its scroll area to it) hears that it changed,
    // also when the parts changed while it was hidden.
    m_column->invalidate();
    updateGeometry();
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    // A scroll area holding it (a narrow page's) keeps the height it first asked for; it is
    // given the head's height now, up to the most its page allows it.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        // The walk stops at the area that holds this widget itself, not at one further out around
        // a larger page.
        if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget() == this) {
            const QPointer<QScrollArea> held(area);
            const QPointer<ReportSummaryHeader> self(this);
            // Queued so that the height is measured after the pending layout work; either widget
            // may be gone by then, hence the two guarded pointers.
            QMetaObject::invokeMethod(
                area,
                [held, self] {
                    if (!held || !self)
                        return;
                    // isHidden() asks for an explicit hide, so a head on a page not yet shown is
                    // still measured. A hint of 180 asks for 182, and a maximum height of 150 cuts
                    // that to 150.
                    const int wanted = self->isHidden() ? 0 : self->sizeHint().height() + 2;
                    held->setMinimumHeight(std::min(wanted, held->maximumHeight()));
                    held->updateGeometry();
                },
                Qt::QueuedConnection);
            break;
        }
    }
}

void ReportSummaryHeader::rebuildStats(const SummaryHeaderState& state)
{
    if (m_stats) {
        // deleteLater() leaves the old widget alive until the event loop runs, so it leaves the
        // layout and is hidden first; otherwise it would share the holder with its successor.
        m_statsHolder->layout()->removeWidget(m_stats);
        m_stats->hide();
        m_stats->deleteLater();
        m_stats = nullptr;
    }
    QList<QWidget*> cards;
    for (const SummaryStat& stat : state.stats) {
        auto* card = new AccountingStatCard({.color = stat.color, .icon = stat.icon, .label = stat.title, .value = stat.value, .isCount = stat.isCount});
        card->setObjectName(QStringLiteral("summaryStat"));
        cards.append(card);
    }
    // With a given width the cards keep it and the stretch at the end takes the rest; a lone card
    // without one gets stretch 1 and fills the row.
    if (state.statWidth || cards.size() == 1) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(AccountingStatCards::kWrapGap);
        for (QWidget* card : cards) {
            if (state.statWidth)
                card->setFixedWidth(*state.statWidth);
            line->addWidget(card, state.statWidth ? 0 : 1);
        }
        if (state.statWidth)
            line->addStretch(1);
        m_stats = row;
    } else if (m_wide) {
        // Four to a row, sharing the width.
        auto* grid = new QWidget;
        auto* cells = new QGridLayout(grid);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->setHorizontalSpacing(AccountingStatCards::kWrapGap);
        cells->setVerticalSpacing(AccountingStatCards::kWrapGap);
        // Card 5 goes to row 1, column 1 (5 / 4 and 5 % 4).
        for (int i = 0; i < cards.size(); ++i)
            cells->addWidget(cards[i], i / kWideStatsPerRow, i % kWideStatsPerRow);
        // Empty columns get their share too, so two cards take half the width instead of filling
        // the row.
        for (int c = 0; c < kWideStatsPerRow; ++c)
            cells->setColumnStretch(c, 1);
        m_stats = grid;
    } else {
        // One row that scrolls sideways.
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("summaryStatsRow"));
        row->setStyleSheet(QStringLiteral("#summaryStatsRow { background: transparent; }"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(AccountingStatCards::kScrollGap);
        for (QWidget* card : cards) {
            card->setFixedWidth(AccountingStatCards::kScrollCardWidth);
            line->addWidget(card);
        }
        line->addStretch(1);
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QScrollBar:horizontal { height: 4px; }"));
        area->viewport()->setAutoFillBackground(false);
        area->setWidget(row);
        // The row's own height plus 8 pixels, which leaves room for the 4 pixel scroll bar under
        // the cards.
        area->setFixedHeight(row->sizeHint().height() + 8);
        m_stats = area;
    }
    m_stats->setObjectName(QStringLiteral("summaryStats"));
    m_statsHolder->layout()->addWidget(m_stats);
    m_statsHolder->setVisible(!cards.isEmpty());
}

void ReportSummaryHeader::rebuildCharts(const SummaryHeaderState& state)
{
    auto* box = static_cast<QBoxLayout*>(m_chartsRow->layout());
    for (ReportChartCard* card : m_cards) {
        box->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    m_charts.clear();
    for (const SummaryChart& chart : state.charts) {
        // A new donut starts without items; the loop in apply() fills it right after this rebuild.
        QWidget* view = chart.donut ? static_cast<QWidget*>(new ReportDonutChart({.strokeWidth = 20})) : new ReportBarChart(barProps(chart));
        auto* card = new ReportChartCard({.title = chart.title, .subtitle = chart.subtitle, .child = view, .height = chart.height}, m_chartsRow);
        card->setObjectName(chart.donut ? QStringLiteral("summaryDonutCard") : QStringLiteral("summaryBarsCard"));
        box->addWidget(card, 1);
        // A child made under a parent that is already visible stays hidden until it is shown.
        card->show();
        // Both lists follow the order of state.charts, which apply(), donut() and bars() rely on
        // for their indexes.
        m_cards.append(card);
        m_charts.append(view);
    }
}
