// A page of the report kit as a report shows it: the five register totals, a row of badges and
// cells, two donuts and a bar chart with its tooltip, saved at a desktop and a narrow width.

#include "app/models/json/any_value.h"
#include "app/core/country/currency_helper.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/state/manual_clock.h"
#include "platform/state/registry.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace report_kit_page_test {

// Builds one page of report widgets with fixed sample figures and saves a picture of it at two
// widths. Chart items get their display text from the compact format, so legends and tooltips show
// short amounts. The page's constructor creates and lays out everything and shows the window,
// keeping pointers to the bar chart and the cards for the test to query. The test then settles the
// layout, runs the grow animation to its end and hovers a bar before it takes the picture, so that
// bars and tooltip are both in it.
ChartItem money(const char* label, double value, int colour)
{
    return {.label = QString::fromUtf8(label), .value = value, .color = chartSeriesColor(colour),
            .displayValue = formatChartCompactNumber(QStringLiteral("₹"), value)};
}

struct KitPage {
    // Owns every widget on the page through its layouts. The pointers below are only for looking
    // things up and are valid as long as this struct lives.
    QWidget window;
    ReportBarChart* bars = nullptr;
    // In page order: tax donut, payment donut, bar chart. The test picks cards by these indexes.
    QList<ReportChartCard*> cards;

    explicit KitPage(int width)
    {
        // Decides both the direction of the donut row and the window's height.
        const bool wide = width >= 760;
        window.setObjectName(QStringLiteral("reportKitPage"));
        window.setAutoFillBackground(true);
        QPalette pal = window.palette();
        // The palette colour only shows because the window is set to fill its own background.
        pal.setColor(QPalette::Window, QColor::fromRgba(0xFFF8FAFC));
        window.setPalette(pal);
        auto* page = new QVBoxLayout(&window);
        page->setContentsMargins(16, 16, 16, 16);
        page->setSpacing(14);

        // The register totals, scrolling sideways when narrow.
        auto* totals = new QWidget;
        auto* totalsRow = new QHBoxLayout(totals);
        totalsRow->setContentsMargins(4, 4, 4, 8);
        totalsRow->setSpacing(10);
        // The figures add up: 184250.5 + 2 * 16582.55 + 4200 = 221615.6. Keep that when changing
        // one of them.
        const std::pair<const char*, const char*> values[] = {
            {"Taxable", "184250.5"}, {"State Tax", "16582.55"}, {"Central Tax", "16582.55"}, {"Int. Tax", "4200"}, {"Bill Amount", "221615.6"}};
        for (const auto& [title, value] : values)
            totalsRow->addWidget(new ReportStatCard(QString::fromUtf8(title), QString::fromUtf8(value)));
        totalsRow->addStretch(1);
        auto* totalsScroll = new QScrollArea;
        totalsScroll->setFrameShape(QFrame::NoFrame);
        // Lets the row of totals widen with the scroll area. When the window is narrower than the
        // row, the row keeps its minimum width and the rest lies out of view.
        totalsScroll->setWidgetResizable(true);
        totalsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        totalsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        totalsScroll->setWidget(totals);
        // Has to come after the cards are added, since the size hint is computed from them. A
        // scroll area does not take its height from its content by itself.
        totalsScroll->setFixedHeight(totals->sizeHint().height());
        totalsScroll->setStyleSheet(QStringLiteral("background: transparent;"));
        page->addWidget(totalsScroll);

        // Badges and cells of a table row; the empty ones take no room.
        auto* badges = new QHBoxLayout;
        badges->setSpacing(8);
        badges->addWidget(new StockDataTableCell(QStringLiteral("Apex Motors"), QColor::fromRgba(0xFF1E293B), true));
        badges->addWidget(new StockDataTableCell(QStringLiteral("Sales"), QColor::fromRgba(0xFF64748B), false, true));
        badges->addStretch(1);
        page->addLayout(badges);
        badges = new QHBoxLayout;
        badges->setSpacing(8);
        // The amount is a JSON string here and a JSON number in the next badge, so the page covers
        // both kinds of input to the currency text.
        badges->addWidget(new StockBadge(formatCurrencyValue(bx::json::AnyValue(nlohmann::ordered_json("-250"))) + QStringLiteral(" Dr")));
        badges->addWidget(new StockBadge(formatCurrencyValue(bx::json::AnyValue(nlohmann::ordered_json(1200))) + QStringLiteral(" Cr"), std::nullopt, true));
        badges->addWidget(new StockBadge(QStringLiteral("Closing 42")));
        // An empty text, and further on a cell with just a dash, stand between filled ones so that
        // the picture shows how the row closes up around them.
        badges->addWidget(new StockBadge(QString()));
        badges->addWidget(new StockBadge(QStringLiteral("₹18,500"), QColor::fromRgba(0xFF3F51B5), true));
        badges->addWidget(new StockDataTableCell(QStringLiteral("-"), Qt::black));
        badges->addStretch(1);
        page->addLayout(badges);

        // The centre is a given text, not a sum of the slices: it shows the taxable amount
        // 184250.5 rounded to whole rupees, while the slices are the taxes.
        auto* tax = new ReportDonutChart({.items = {money("CGST", 16582.55, 0), money("SGST", 16582.55, 1), money("IGST", 4200, 2)},
                                          .centerTitle = QStringLiteral("Taxable"),
                                          .centerValue = QStringLiteral("₹184251")});
        // Both values are zero, so no slice is visible and this donut shows its empty text in the
        // picture.
        auto* status = new ReportDonutChart({.items = {money("Paid", 0, 0), money("Pending", 0, 1)}, .centerTitle = QStringLiteral("Total"), .centerValue = QStringLiteral("₹0")});
        // The formatter writes the axis labels, while the tooltip uses each item's display text.
        // Both go through the same compact format, so axis and tooltip match.
        bars = new ReportBarChart({.items = {money("Apex Motors", 84200, 0), money("Shree Auto Parts", 52100.5, 1), money("City Garage", 31800, 2),
                                             money("Ravi Traders", 12500, 3), money("Bala", 4800, 4)},
                                   .maxBarWidth = 28,
                                   .valueFormatter = [](double v) { return formatChartCompactNumber(QStringLiteral("₹"), v); },
                                   .valuePrefix = QStringLiteral("₹")});
        cards = {new ReportChartCard({.title = QStringLiteral("Tax Breakdown"), .subtitle = QStringLiteral("Distribution of Central, State & Integrated Taxes"), .child = tax, .height = 270}),
                 new ReportChartCard({.title = QStringLiteral("Payment Status"), .subtitle = QString(), .child = status, .height = 270}),
                 new ReportChartCard({.title = QStringLiteral("Top Parties"), .subtitle = QStringLiteral("Highest bill amounts of the period"), .child = bars, .height = 270})};
        // Wide: the two donuts side by side over the bar chart; narrow: one column.
        QBoxLayout* donuts = wide ? static_cast<QBoxLayout*>(new QHBoxLayout) : static_cast<QBoxLayout*>(new QVBoxLayout);
        donuts->setSpacing(wide ? 14 : 10);
        // Equal stretch gives the two donut cards the same share of the row.
        donuts->addWidget(cards[0], 1);
        donuts->addWidget(cards[1], 1);
        page->addLayout(donuts);
        page->addWidget(cards[2]);
        // Takes up the height left over, so the cards stay together at the top.
        page->addStretch(1);
        // The narrow page is taller because its three cards stand in one column.
        window.resize(width, wide ? 760 : 1060);
        window.show();
    }
};

TEST(ReportKitPage, SavesTheKitAtDesktopAndNarrowWidths)
{
    // Set before a page is built, because the constructor formats the badge amounts at once and
    // would otherwise use whatever symbol was active.
    CurrencyHelper::controller()->activeSymbol.set(QStringLiteral("₹"));
    for (const int width : {1280, 390}) {
        // A fresh clock for each width, created before the page so that the charts start their
        // grow on it and are gone before it is.
        bx::ScopedManualClock time;
        KitPage page(width);
        // The layout must be settled before the slot width is read, or the pointer could land on
        // another bar.
        QApplication::processEvents();
        // The full length of the grow, so the picture shows finished bars and rings.
        time.clock.advance(700);
        // The pointer over the second bar shows its tooltip.
        const double slot = page.bars->layoutNow().slot;
        // One and a half slots from the axis is the middle of the second bar's slot, at either
        // window width.
        const QPointF at(page.bars->leftAxisWidth() + slot * 1.5, 60);
        QMouseEvent move(QEvent::MouseMove, at, page.bars->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(page.bars, &move);
        ASSERT_NE(page.bars->tooltip(), nullptr) << width;
        // 52100.5 / 1000 is 52.1005, cut to one decimal by the compact format.
        EXPECT_EQ(page.bars->tooltipValue(), QStringLiteral("₹52.1k"));
        EXPECT_EQ(page.bars->tooltipLabel(), QStringLiteral("Shree Auto Parts"));
        // Lets the new tooltip be laid out and painted before the window is captured.
        QApplication::processEvents();

        auto* tax = page.cards[0]->findChild<ReportDonutChart*>();
        ASSERT_TRUE(tax);
        // The donut goes by its own width, not the window's, so the expectation is derived from it
        // rather than from the page width.
        EXPECT_EQ(tax->sideBySide(), tax->width() >= 380) << width;
        EXPECT_TRUE(page.cards[1]->findChild<ReportDonutChart*>()->isEmptyState());
        EXPECT_EQ(page.cards[0]->subtitleText(), QStringLiteral("Distribution of Central, State & Integrated Taxes"));

        // The width is part of the name, so the second picture does not overwrite the first.
        const QString path = bx::test::saveScreenshot(&page.window, QStringLiteral("report_kit/report_kit_%1").arg(width));
        ASSERT_FALSE(path.isEmpty()) << width;
        EXPECT_GT(QFileInfo(path).size(), 0);
    }
    // The registry is shared by the whole process, so it is emptied once both pages are gone, to
    // keep state set here out of later tests.
    bx::Registry::instance().reset();
}

} // namespace report_kit_page_test
