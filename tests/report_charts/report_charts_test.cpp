// The report chart kit: number texts, the compact Indian format, chart items and their lists,
// the donut's and the bar chart's geometry, hover, tooltip and grow animation.

#include "app/models/json/any_value.h"
#include "app/models/json/number_text.h"
#include "app/core/fixed_text.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/state/manual_clock.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace report_charts_test {

namespace geo = report_chart_geometry;
using Json = nlohmann::ordered_json;

// Checks the report charts from the bottom up: the texts and pure geometry functions first, with
// worked numbers, then the widgets that put them on screen. Chart items are built through one
// helper and passed either straight to the geometry or, as props, to a donut or bar chart. The
// widget tests share a fixture whose manual clock must be advanced by hand before the grow
// animation moves, and they feed in pointer events directly. Later setProps calls then show which
// changes restart the animation and what becomes of a hover.
const QString rupee = QStringLiteral("₹");

// The detail field keeps its default. The display text is optional because the charts treat a
// missing one differently: they then derive a text from the value. Label bytes are read as UTF-8.
ChartItem item(const char* label, double value, QRgb color = 0xFF3B82F6, std::optional<QString> display = std::nullopt)
{
    return {.label = QString::fromUtf8(label), .value = value, .color = QColor::fromRgba(color), .displayValue = std::move(display)};
}

TEST(ChartNumberTexts, FixedDecimalsRoundExactHalvesAwayFromZeroAndValuesKeepTheirOwnText)
{
    // Rounding works on the value the double really holds. 0.125 is exact, so it is a true half
    // and gives 0.13, while 2.675 and 1.005 are stored slightly below the half and round down. A
    // result of zero loses its minus sign, as -0.4 shows, and 1e21 is written out in digits
    // without an exponent.
    const struct {
        double value;
        int decimals;
        const char* text;
    } fixed[] = {
        {12500.5, 0, "12501"}, {12500.4, 0, "12500"}, {-12500.5, 0, "-12501"}, {0.125, 2, "0.13"}, {2.675, 2, "2.67"},
        {1.005, 2, "1.00"},    {9.5, 0, "10"},        {-9.95, 1, "-9.9"},      {-0.4, 0, "0"},      {99.95, 1, "100.0"},
        {0.5, 0, "1"},         {2.5, 0, "3"},         {1e21, 0, "1000000000000000000000"},
    };
    for (const auto& c : fixed)
        EXPECT_EQ(bx::fixedText(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value << " at " << c.decimals;

    // The own text of a value: an integer plainly, a double with at least ".0".
    EXPECT_EQ(bx::json::AnyValue(Json(2400)).text(), QStringLiteral("2400"));
    // The JSON number keeps its kind: 2400 is stored as an integer and 2400.0 as a double, so the
    // same amount has two texts.
    EXPECT_EQ(bx::json::AnyValue(Json(2400.0)).text(), QStringLiteral("2400.0"));
    EXPECT_EQ(bx::json::doubleText(0.0), QStringLiteral("0.0"));
    EXPECT_EQ(bx::json::doubleText(1250.5), QStringLiteral("1250.5"));
}

TEST(ChartNumberTexts, CompactIndianFormat)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The unit is chosen before rounding, so 99999 stays in thousands and reads 100.0k, although
    // 100000 is already 1L. Lakhs and crores carry two decimals below ten and one from ten
    // (2.50Cr, 12.5Cr), and none when the quotient is whole (25L). The minus sign goes before the
    // prefix. NaN, both infinities and negative zero read as plain zero.
    const struct {
        const char* prefix;
        double value;
        const char* text;
    } cases[] = {
        {"₹", 1234, "₹1.2k"},         {"₹", 150000, "₹1.50L"},    {"₹", 25000000, "₹2.50Cr"}, {"₹", 125000000, "₹12.5Cr"},
        {"₹", -500, "-₹500"},         {"₹", 999.5, "₹999.5"},     {"₹", -1500, "-₹1.5k"},     {"₹", 0, "₹0"},
        {"₹", std::nan(""), "₹0"},    {"₹", inf, "₹0"},           {"₹", -inf, "₹0"},          {"", 99999, "100.0k"},
        {"", 100000, "1L"},           {"", 12345678, "1.23Cr"},   {"", 0, "0"},               {"", -0.0, "0"},
        {"₹", 1'500'000'000, "₹150Cr"}, {"₹", 12500, "₹12.5k"},   {"₹", 250000, "₹2.50L"},    {"₹", 2500000, "₹25L"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatChartCompactNumber(QString::fromUtf8(c.prefix), c.value), QString::fromUtf8(c.text)) << c.prefix << c.value;
}

TEST(ChartItems, EqualOnlyWithAllFiveFieldsAndListsElementWise)
{
    // Each variation below starts from this item and changes one field, so a failing line points
    // at the field that equality missed.
    const ChartItem a = item("Ravi", 1200, 0xFF3B82F6, QStringLiteral("₹1200"));
    ChartItem same = a;
    EXPECT_EQ(a, same);
    // Equal items must hash alike, or a hash container could hold both copies or fail to find one
    // through the other.
    EXPECT_EQ(qHash(a), qHash(same));
    same.detail = QStringLiteral("Sales");
    EXPECT_NE(a, same) << "detail alone tells them apart";
    ChartItem noDisplay = a;
    noDisplay.displayValue.reset();
    EXPECT_NE(a, noDisplay);
    ChartItem emptyDisplay = noDisplay;
    // The optional now holds a value, an empty string, so it differs from the nullopt in
    // noDisplay.
    emptyDisplay.displayValue = QString();
    EXPECT_NE(noDisplay, emptyDisplay) << "an empty display text is not an absent one";
    ChartItem recoloured = a;
    recoloured.color = QColor::fromRgba(0xFF10B981);
    EXPECT_NE(a, recoloured);

    // Follows from floating point comparison, where NaN differs from itself. The list checks at
    // the end of this test depend on it.
    const ChartItem nan = item("NaN", std::nan(""));
    EXPECT_FALSE(nan == nan) << "a NaN value is never equal";

    const QList<ChartItem> list{a, item("Bala", 300)};
    // Built from scratch rather than copied from the first list, so the two share no storage and
    // equality has to come from comparing the elements.
    const QList<ChartItem> rebuilt{item("Ravi", 1200, 0xFF3B82F6, QStringLiteral("₹1200")), item("Bala", 300)};
    EXPECT_TRUE(_areChartItemListsEqual(list, rebuilt));
    // A shorter list with a matching start is still unequal, so the length counts as well as the
    // elements.
    EXPECT_FALSE(_areChartItemListsEqual(list, {a}));
    EXPECT_FALSE(_areChartItemListsEqual(list, {a, item("Bala", 301)}));
    // The palette is indexed modulo its five colours: index 4 is the last one and 5 wraps to 0.
    // The rgba values include the opaque alpha byte, hence the leading FF.
    EXPECT_EQ(chartSeriesColor(0).rgba(), 0xFF3B82F6u);
    EXPECT_EQ(chartSeriesColor(4).rgba(), 0xFFEC4899u);
    EXPECT_EQ(chartSeriesColor(5).rgba(), 0xFF3B82F6u) << "round again after the fifth";

    const QList<ChartItem> nans{nan};
    // True although the only element is unequal to itself, so a list compared with itself is
    // accepted without asking its elements. Going by elements alone would make a chart with a NaN
    // item look changed even against its own list.
    EXPECT_TRUE(_areChartItemListsEqual(nans, nans)) << "the same list";
    EXPECT_FALSE(_areChartItemListsEqual(nans, QList<ChartItem>{nan})) << "another list of NaN";
}

TEST(DonutGeometry, SlicesSharesRingAndLayout)
{
    // One positive among zeros and negatives: one full ring, no gap.
    const QList<ChartItem> one = geo::visibleItems({item("A", 0), item("B", 40), item("C", -5)});
    // Only values above zero survive the filter. Everything after it, slices, total and
    // percentages, is worked out from this reduced list.
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].label, QStringLiteral("B"));
    const QList<geo::DonutSlice> full = geo::donutSlices(one, 1.0);
    ASSERT_EQ(full.size(), 1);
    // The ring begins at -π/2, a quarter turn before angle zero, and a single item takes the whole
    // turn without the gap that several slices get.
    EXPECT_DOUBLE_EQ(full[0].start, -M_PI / 2);
    EXPECT_DOUBLE_EQ(full[0].sweep, 2 * M_PI);
    EXPECT_EQ(geo::percentText(40, geo::totalOf(one)), QStringLiteral("100.0%"));

    // 1, 1, 2: quarter, quarter, half, each gapped by 0.02 at both ends.
    const QList<ChartItem> three = geo::visibleItems({item("A", 1), item("Z", 0), item("B", 1), item("C", 2)});
    const QList<geo::DonutSlice> slices = geo::donutSlices(three, 1.0);
    ASSERT_EQ(slices.size(), 3);
    // With a total of 4 the shares are π/2, π/2 and π. Each slice starts 0.02 after its share
    // begins and sweeps 0.04 less, so the second share, beginning at 0, gives a start of 0.02.
    const double expected[][2] = {{-M_PI / 2 + 0.02, M_PI / 2 - 0.04}, {0.02, M_PI / 2 - 0.04}, {M_PI / 2 + 0.02, M_PI - 0.04}};
    for (int i = 0; i < 3; ++i) {
        // The index counts visible items, not the items passed in: C was fourth in the original
        // list but has index 2, because Z was dropped.
        EXPECT_EQ(slices[i].index, i);
        // The bounds are sums of several floating point terms, so they are compared with a tiny
        // tolerance instead of exactly.
        EXPECT_NEAR(slices[i].start, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(slices[i].sweep, expected[i][1], 1e-12) << i;
    }
    const double total = geo::totalOf(three);
    EXPECT_EQ(geo::percentText(1, total), QStringLiteral("25.0%"));
    EXPECT_EQ(geo::percentText(2, total), QStringLiteral("50.0%"));
    // Early in the grow a gapped slice is never drawn under 0.01.
    EXPECT_DOUBLE_EQ(geo::donutSlices(three, 0.001)[0].sweep, 0.01);
    // At progress 0.001 a quarter would sweep about 0.0016, less than its gap, and is held at
    // 0.01. At exactly 0 that floor must not apply, or small marks would show before the grow
    // begins.
    EXPECT_TRUE(geo::donutSlices(three, 0).isEmpty()) << "no sweep, nothing drawn";
    EXPECT_TRUE(geo::donutSlices({}, 1).isEmpty());

    const geo::DonutRing ring = geo::donutRing(180, 20);
    // The stroke is centred on the radius, so the radius is (180 - 20) / 2 = 80 and the stroke
    // stays within the side. The inner disc ends 4 inside the stroke's inner edge: 80 - 10 - 4 =
    // 66.
    EXPECT_DOUBLE_EQ(ring.radius, 80);
    EXPECT_DOUBLE_EQ(ring.innerRadius, 66);
    EXPECT_TRUE(ring.innerDisc);
    // Here the radius is (40 - 20) / 2 = 10, which leaves -4 for the inner disc, so it is left
    // out.
    EXPECT_FALSE(geo::donutRing(40, 20).innerDisc) << "ri = 10 - 10 - 4";
    // Hover adds 4 to the stroke and 1.5 to the radius. The inner edge thus moves in by 0.5 and
    // the outer edge moves out by 3.5.
    EXPECT_DOUBLE_EQ(geo::sliceStroke(20, true), 24);
    EXPECT_DOUBLE_EQ(geo::sliceRadius(80, true), 81.5);
    EXPECT_DOUBLE_EQ(geo::sliceStroke(20, false), 20);

    // The switch lies exactly at 380, with 380 itself belonging to the side by side layout. The
    // stacked sizes below are for widths under it.
    EXPECT_FALSE(geo::donutSideBySide(379));
    EXPECT_TRUE(geo::donutSideBySide(380));
    EXPECT_DOUBLE_EQ(geo::stackedDonutSide(200), 140);
    EXPECT_DOUBLE_EQ(geo::stackedDonutSide(379), 180);

    // The fraction is cut off toward zero, not rounded: 1500.9 gives 1500 and -2.7 gives -2. A
    // display text, when present, replaces the number entirely.
    EXPECT_EQ(geo::valueText(item("A", 1500.9)), QStringLiteral("1500"));
    EXPECT_EQ(geo::valueText(item("A", -2.7)), QStringLiteral("-2"));
    EXPECT_EQ(geo::valueText(item("A", 1500.9, 0xFF000000, QStringLiteral("₹1500.90"))), QStringLiteral("₹1500.90"));
}

TEST(BarGeometry, AxisSlotsHoverAndTooltip)
{
    const QList<ChartItem> zeros{item("A", 0), item("B", 0)};
    const double axisMax = geo::barAxisMax(zeros);
    // With no positive value the axis is scaled as if the largest were 10, and 12 percent of
    // headroom is added: 10 * 1.12 = 11.2. This keeps the maximum above zero, which matters
    // because bar heights are a share of it.
    EXPECT_DOUBLE_EQ(axisMax, 11.2);
    // The five labels sit at quarters of the maximum, from the bottom up: 11.2 / 4 = 2.8 per step.
    EXPECT_EQ(geo::barAxisLabels(axisMax, {}, rupee), (QStringList{"₹0", "₹2.8", "₹5.6", "₹8.4", "₹11.2"}));
    EXPECT_EQ(geo::barAxisLabels(axisMax, {}, std::nullopt).value(1), QStringLiteral("2.8"));
    // The formatter receives the raw axis value, and its result is used as it stands, without the
    // prefix.
    const auto formatter = [](double v) { return QStringLiteral("<%1>").arg(v); };
    EXPECT_EQ(geo::barAxisLabels(100, formatter, rupee).value(4), QStringLiteral("<100>")) << "the formatter wins";
    EXPECT_DOUBLE_EQ(geo::barAxisMax({item("A", -5), item("B", -1)}), 11.2);
    EXPECT_DOUBLE_EQ(geo::barAxisMax({item("A", 500), item("B", 1000)}), 1120);
    // A value that is not a number neither scales the axis nor draws a bar.
    EXPECT_DOUBLE_EQ(geo::barAxisMax({item("A", std::nan("")), item("B", 5)}), 5.6);
    EXPECT_EQ(geo::wholeNumberText(std::nan("")), QStringLiteral("0"));

    // Widths are measured with the application's own font, and expectations use the same metrics,
    // so the checks hold whichever font the machine has. QFontMetricsF needs a running application
    // object.
    const QFontMetricsF metrics(QApplication::font());
    EXPECT_DOUBLE_EQ(geo::barLeftAxisWidth({"0", "1"}, metrics), 48) << "never under 48";
    const QString wide = QStringLiteral("₹12,34,56,789.00 per month");
    // The widest label sets the width, plus 12 pixels of room.
    EXPECT_DOUBLE_EQ(geo::barLeftAxisWidth({"0", wide}, metrics), metrics.horizontalAdvance(wide) + 12);

    // Three bars in a 300 x 200 chart with a 48-pixel axis: slots of 78.
    const geo::BarLayout layout = geo::barLayout(300, 200, 3, 48, 28);
    // Besides the 48 of the axis, 18 pixels stay free at the right: 300 - 48 - 18 = 234, and 234 /
    // 3 gives the slot of 78.
    EXPECT_DOUBLE_EQ(layout.plotWidth, 234);
    EXPECT_DOUBLE_EQ(layout.plotHeight, 172);
    EXPECT_DOUBLE_EQ(layout.slot, 78);
    EXPECT_DOUBLE_EQ(layout.barWidth, 28);
    // A bar takes at most 70 percent of its slot, here 54.6, and at most the given maximum. Above,
    // 28 was the smaller of the two; here 80 is not.
    EXPECT_DOUBLE_EQ(geo::barLayout(300, 200, 3, 48, 80).barWidth, 0.7 * 78);
    // The track fills the plot's full height and is centred in its slot: (78 - 28) / 2 = 25 pixels
    // on either side.
    EXPECT_EQ(geo::barTrackRect(layout, 1), QRectF(48 + 78 + 25, 0, 28, 172));
    // Bars stand on the plot's bottom edge. 560 of 1120 is half of 172, so the height is 86 and
    // the top lies at 172 - 86 = 86.
    EXPECT_EQ(geo::barRect(layout, 0, 560, 1120, 1.0), QRectF(48 + 25, 86, 28, 86));
    // Progress scales the height while the foot stays put: 43 high, with the top at 172 - 43 =
    // 129.
    EXPECT_EQ(geo::barRect(layout, 0, 560, 1120, 0.5), QRectF(48 + 25, 129, 28, 43));
    EXPECT_DOUBLE_EQ(geo::barRect(layout, 2, -250, 1120, 1.0).height(), 0) << "a negative value draws no bar";
    EXPECT_DOUBLE_EQ(geo::barRect(layout, 2, std::nan(""), 1120, 1.0).height(), 0);
    // 60 - 48 - 18 is negative, so no plot is left and the layout reports itself empty.
    EXPECT_TRUE(geo::barLayout(60, 200, 3, 48, 28).empty());

    // The left edge belongs to the first slot: 48 gives index 0 and 47.9 gives nothing. Inside the
    // plot the whole slot counts, including the space beside the bar.
    EXPECT_EQ(geo::barHoverIndex(47.9, 300, 3, 48), std::nullopt) << "left of the axis";
    EXPECT_EQ(geo::barHoverIndex(48, 300, 3, 48), 0);
    EXPECT_EQ(geo::barHoverIndex(48 + 78 * 2 + 1, 300, 3, 48), 2);
    // Starts as true so that the false checked afterwards must have been written by the call. The
    // plot ends at 48 + 234 = 282, left of the tested 290.
    bool inBand = true;
    EXPECT_EQ(geo::barHoverIndex(290, 300, 3, 48, &inBand), std::nullopt);
    EXPECT_FALSE(inBand) << "past the plot's right edge";
    // Without items there is no slot width to divide by, so the answer is no index even for a
    // position that would lie in the plot.
    EXPECT_EQ(geo::barHoverIndex(100, 300, 0, 48), std::nullopt);

    // The tooltip is centred on its slot with half a width of 60. For index 2 the centre is 48 +
    // 78 * 2.5 = 243, which would put the left edge at 183; the limit is 300 - 120 - 8 = 172.
    // Index 1 fits unchanged at 165 - 60 = 105.
    EXPECT_DOUBLE_EQ(geo::tooltipLeft(300, 48, 78, 2), 172) << "pulled in from the right edge";
    EXPECT_DOUBLE_EQ(geo::tooltipLeft(300, 48, 78, 1), 105);
    // The centre is 48 + 10 = 58, so the left edge would be -2 and is raised to the margin of 8.
    EXPECT_DOUBLE_EQ(geo::tooltipLeft(300, 48, 20, 0), 8) << "at least 8";

    // A whole value has no decimals, others get two. The prefix goes before the minus sign here,
    // unlike in the compact format, and a display text is shown without any prefix added.
    EXPECT_EQ(geo::barTooltipValue(item("A", 1500), rupee), QStringLiteral("₹1500"));
    EXPECT_EQ(geo::barTooltipValue(item("A", 1500.5), rupee), QStringLiteral("₹1500.50"));
    EXPECT_EQ(geo::barTooltipValue(item("A", 1500.5, 0xFF000000, QStringLiteral("1.5 thousand")), rupee), QStringLiteral("1.5 thousand"));
    EXPECT_EQ(geo::barTooltipValue(item("A", -250), rupee), QStringLiteral("₹-250"));
    EXPECT_EQ(geo::barTooltipValue(item("A", 0.125), std::nullopt), QStringLiteral("0.13"));

    const QString name = QStringLiteral("Very long employee name");
    const QString cut = geo::cutWithDots(name, metrics, 40);
    EXPECT_TRUE(cut.endsWith(QStringLiteral(".."))) << cut.toStdString();
    // The two dots count toward the limit, so the cut text as a whole fits in 40 pixels.
    EXPECT_LE(metrics.horizontalAdvance(cut), 40);
    EXPECT_EQ(geo::cutWithDots(QStringLiteral("Ravi"), metrics, 200), QStringLiteral("Ravi"));
}

// Charts in a shown window on a manual clock.
class ChartWidgets : public ::testing::Test {
protected:
    // Declared before the window, so the manual clock is in force before a chart is built and, as
    // members are destroyed in reverse order, outlives the window and its charts.
    bx::ScopedManualClock time;
    QWidget window;

    // Call it once per test: it gives the window its layout, and Qt refuses a second one on the
    // same widget. The layout makes the chart a child of the window, which then owns it. Zero
    // margins let the chart fill the window, so the sizes in the tests are chart sizes.
    template<typename W>
    W* place(W* chart, QSize size)
    {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(chart);
        window.resize(size);
        window.show();
        return chart;
    }

    // Sends the event straight to the row, independent of the real cursor. sendEvent returns after
    // the handler has run, so the result can be checked at once.
    static void hover(QWidget* row)
    {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(row, &enter);
    }
    static void unhover(QWidget* row)
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(row, &leave);
    }
    // Qt drops a move without a pressed button unless the widget has mouse tracking on, so the
    // hover tests also depend on the chart enabling it.
    static void moveTo(QWidget* w, double x, double y = 50)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
};

TEST_F(ChartWidgets, DonutWithoutPositiveItemsShowsTheEmptyText)
{
    auto* donut = place(new ReportDonutChart({.items = {item("A", 0), item("B", -10)}, .centerTitle = "Total", .centerValue = "₹0"}), {420, 200});
    EXPECT_TRUE(donut->isEmptyState());
    EXPECT_EQ(ReportDonutChart::kEmptyText, QStringLiteral("No data available for chart"));
    // The filter leaves nothing visible, so there are neither legend rows nor segments to ask for;
    // an absent row comes back as a null pointer.
    EXPECT_EQ(donut->legendRow(0), nullptr);
    EXPECT_TRUE(donut->segments().isEmpty());
}

TEST_F(ChartWidgets, DonutLegendHoverSwapsTheCentreAndThickensItsSlice)
{
    auto* donut = place(new ReportDonutChart({.items = {item("Zero", 0), item("Ravi", 1500.9), item("Bala", 500, 0xFF10B981, QStringLiteral("₹500"))},
                                              .centerTitle = "Commission",
                                              .centerValue = "₹2000"}),
                        {420, 200});
    // The zero item is gone before rows and segments are numbered, so row 0 is Ravi. The total is
    // 2000.9, which makes the shares 75.01 and 24.99 percent, shown with one decimal.
    ASSERT_EQ(donut->segments().size(), 2);
    EXPECT_EQ(donut->legendRowTexts(0), (QStringList{"Ravi", "1500", "75.0%"}));
    EXPECT_EQ(donut->legendRowTexts(1), (QStringList{"Bala", "₹500", "25.0%"}));
    EXPECT_EQ(donut->centerTitleText(), QStringLiteral("COMMISSION"));
    EXPECT_EQ(donut->centerValueText(), QStringLiteral("₹2000"));

    hover(donut->legendRow(0));
    EXPECT_EQ(donut->hoveredSegment(), 0);
    EXPECT_EQ(donut->centerTitleText(), QStringLiteral("RAVI"));
    EXPECT_EQ(donut->centerValueText(), QStringLiteral("1500")) << "no display text: the whole number";
    EXPECT_EQ(donut->painter().hoveredIndex, 0);
    // The pointer enters the second row with no leave sent to the first, so the newest enter
    // decides what the centre shows.
    hover(donut->legendRow(1));
    EXPECT_EQ(donut->centerValueText(), QStringLiteral("₹500"));
    unhover(donut->legendRow(1));
    EXPECT_EQ(donut->hoveredSegment(), std::nullopt);
    EXPECT_EQ(donut->centerTitleText(), QStringLiteral("COMMISSION"));
    EXPECT_EQ(donut->centerValueText(), QStringLiteral("₹2000"));
    EXPECT_EQ(donut->legendRow(0)->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ChartWidgets, DonutStacksBelow380AndStandsBesideFrom380)
{
    auto* donut = place(new ReportDonutChart({.items = {item("A", 1), item("B", 1), item("C", 2)}, .centerTitle = "T", .centerValue = "4"}), {380, 220});
    // Lets the pending layout work finish, so that the sizes and positions read below are final.
    QApplication::processEvents();
    ASSERT_EQ(donut->width(), 380);
    EXPECT_TRUE(donut->sideBySide());
    QRectF ring = donut->ringRect();
    // The row's own position is relative to its parent, so it is mapped into the donut's
    // coordinates before it is compared with the ring.
    QRect row = QRect(donut->legendRow(0)->mapTo(donut, QPoint(0, 0)), donut->legendRow(0)->size());
    EXPECT_LE(ring.right(), row.left()) << "ring left of the legend";

    // One pixel narrower is enough to cross the threshold, and the same widget has to rearrange
    // itself without being rebuilt.
    window.resize(379, 220);
    QApplication::processEvents();
    ASSERT_EQ(donut->width(), 379);
    EXPECT_FALSE(donut->sideBySide());
    ring = donut->ringRect();
    row = QRect(donut->legendRow(0)->mapTo(donut, QPoint(0, 0)), donut->legendRow(0)->size());
    EXPECT_DOUBLE_EQ(ring.width(), 180);
    // At least 12 pixels separate ring and legend. The half pixel of tolerance is there because
    // rows sit on whole pixels and the ring's rectangle does not have to.
    EXPECT_LE(ring.bottom() + 12, row.top() + 0.5) << "ring above the legend";
    EXPECT_EQ(donut->legendRowTexts(2).value(2), QStringLiteral("50.0%"));
}

TEST_F(ChartWidgets, BarTooltipFollowsThePointerAndIsPulledInAtTheRightEdge)
{
    auto* bars = place(new ReportBarChart({.items = {item("Ravi", 1500), item("Bala", 1500.5), item("Chitra", 900, 0xFF8B5CF6, QStringLiteral("₹900 paid"))},
                                           .maxBarWidth = 28,
                                           .valuePrefix = rupee}),
                       {300, 200});
    QApplication::processEvents();
    ASSERT_EQ(bars->width(), 300);
    EXPECT_DOUBLE_EQ(bars->leftAxisWidth(), 48);
    EXPECT_EQ(bars->tooltip(), nullptr);

    // x is 214, and (214 - 48) / 78 is 2.1, so the third bar is hit. Its tooltip is held at 172,
    // the right edge limit from the geometry test.
    moveTo(bars, 48 + 78 * 2 + 10);
    ASSERT_NE(bars->tooltip(), nullptr);
    EXPECT_EQ(bars->hoveredIndex(), 2);
    EXPECT_EQ(bars->tooltip()->x(), 172);
    EXPECT_EQ(bars->tooltip()->y(), 4);
    EXPECT_EQ(bars->tooltipLabel(), QStringLiteral("Chitra"));
    EXPECT_EQ(bars->tooltipValue(), QStringLiteral("₹900 paid"));
    moveTo(bars, 48 + 78 + 10);
    EXPECT_EQ(bars->tooltipValue(), QStringLiteral("₹1500.50"));
    moveTo(bars, 60);
    EXPECT_EQ(bars->tooltipValue(), QStringLiteral("₹1500"));
    // Centre of the first slot less half the tooltip: 48 + 39 - 60 = 27, well above the minimum of
    // 8.
    EXPECT_EQ(bars->tooltip()->x(), 48 + 39 - 60);

    moveTo(bars, 20);
    EXPECT_EQ(bars->hoveredIndex(), std::nullopt) << "left of the axis";
    EXPECT_EQ(bars->tooltip(), nullptr);
    // Hovers again first, because the previous step cleared the hover and the leave event would
    // otherwise have nothing to undo.
    moveTo(bars, 60);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bars, &leave);
    EXPECT_EQ(bars->hoveredIndex(), std::nullopt) << "left the chart";
    EXPECT_EQ(bars->tooltip(), nullptr);
}

TEST_F(ChartWidgets, BarChartWithoutItemsShowsItsEmptyTextAndIgnoresThePointer)
{
    auto* bars = place(new ReportBarChart({.valuePrefix = rupee}), {300, 200});
    EXPECT_TRUE(bars->isEmptyState());
    EXPECT_EQ(ReportBarChart::kEmptyText, QStringLiteral("No bar chart data"));
    // This position would lie in the plot of a filled chart, so only the lack of items can explain
    // the missing hover.
    moveTo(bars, 100);
    EXPECT_EQ(bars->hoveredIndex(), std::nullopt);
    EXPECT_EQ(bars->tooltip(), nullptr);
}

TEST_F(ChartWidgets, BarsGrowOverTheClockAndRestartOnlyForAChangedList)
{
    auto* bars = place(new ReportBarChart({.items = {item("A", 100), item("B", 50)}, .valuePrefix = rupee}), {300, 200});
    EXPECT_DOUBLE_EQ(bars->progress(), 0);
    time.clock.advance(350);
    // The grow lasts 700 ms, so 350 is half the time, but the easing is already at 1 - 0.5³ =
    // 0.875 of the height.
    const double half = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(0.5);
    EXPECT_NEAR(bars->progress(), half, 0.03);
    EXPECT_GT(bars->barRect(0).height(), 0);

    bars->setProps({.items = {item("A", 100), item("B", 50)}, .valuePrefix = rupee});
    EXPECT_NEAR(bars->progress(), half, 0.03) << "an equal, newly built list keeps the grow";
    // 750 ms have now passed since the first build. Had the equal list restarted the grow, only
    // 400 of 700 would be over and progress would still be below 1.
    time.clock.advance(400);
    EXPECT_DOUBLE_EQ(bars->progress(), 1);
    // The axis reaches 112 for a largest value of 100, so the full grown bar covers 1 / 1.12 of
    // the plot.
    EXPECT_NEAR(bars->barRect(0).height(), bars->layoutNow().plotHeight / 1.12, 1e-9);

    bars->setProps({.items = {item("A", 100), item("B", 60)}, .valuePrefix = rupee});
    EXPECT_DOUBLE_EQ(bars->progress(), 0) << "a changed value grows again";
    time.clock.advance(700);
    EXPECT_DOUBLE_EQ(bars->progress(), 1);

    // A hovered bar past the new item count shows no tooltip; it comes back with the items.
    bars->setProps({.items = {item("A", 1), item("B", 2), item("C", 3), item("D", 4), item("E", 5)}, .valuePrefix = rupee});
    const double slot = bars->layoutNow().slot;
    // Two pixels into the fifth slot. The slot width is read from the chart, since it depends on
    // the item count.
    moveTo(bars, bars->leftAxisWidth() + slot * 4 + 2);
    ASSERT_EQ(bars->hoveredIndex(), 4);
    ASSERT_NE(bars->tooltip(), nullptr);
    bars->setProps({.items = {item("A", 1), item("B", 2), item("C", 3)}, .valuePrefix = rupee});
    // The index is kept as it was, and each use checks it against the current count: with 3 items
    // an index of 4 gives no tooltip, and the painter receives no hover.
    EXPECT_EQ(bars->hoveredIndex(), 4) << "the hover survives the rebuild";
    EXPECT_EQ(bars->tooltip(), nullptr);
    EXPECT_EQ(bars->painter().hoveredIndex, std::nullopt);
}

TEST_F(ChartWidgets, DonutRestartsForNewItemsOrCentreValueButNotForTheTitle)
{
    const QList<ChartItem> items{item("A", 3), item("B", 1)};
    auto* donut = place(new ReportDonutChart({.items = items, .centerTitle = "Total", .centerValue = "₹4"}), {420, 220});
    time.clock.advance(700);
    ASSERT_DOUBLE_EQ(donut->progress(), 1);
    // The items are built anew with equal values, so the ring can only stay at rest if the lists
    // are compared by content.
    donut->setProps({.items = {item("A", 3), item("B", 1)}, .centerTitle = "Sum", .centerValue = "₹4"});
    EXPECT_DOUBLE_EQ(donut->progress(), 1) << "a new title alone keeps the ring";
    EXPECT_EQ(donut->centerTitleText(), QStringLiteral("SUM"));
    // Centre values are compared as text: ₹4 and ₹4.00 are the same amount but still restart the
    // grow.
    donut->setProps({.items = {item("A", 3), item("B", 1)}, .centerTitle = "Sum", .centerValue = "₹4.00"});
    EXPECT_DOUBLE_EQ(donut->progress(), 0) << "a new centre value restarts";
    // Runs the grow to its end first; otherwise progress would still be 0 from the last restart
    // and the next check would prove nothing.
    time.clock.advance(700);
    donut->setProps({.items = {item("A", 3), item("B", 2)}, .centerTitle = "Sum", .centerValue = "₹4.00"});
    EXPECT_DOUBLE_EQ(donut->progress(), 0) << "a changed item restarts";
    time.clock.advance(700);

    // A hovered entry past the new visible items: the centre falls back.
    donut->setProps({.items = {item("A", 1), item("B", 1), item("C", 1), item("D", 1), item("E", 1)}, .centerTitle = "Sum", .centerValue = "₹5"});
    hover(donut->legendRow(4));
    ASSERT_EQ(donut->centerTitleText(), QStringLiteral("E"));
    donut->setProps({.items = {item("A", 1), item("B", 1), item("C", 1)}, .centerTitle = "Sum", .centerValue = "₹3"});
    // As in the bar chart, the stored hover stays at 4 while only three entries remain, and the
    // centre and the painter treat it as no hover.
    EXPECT_EQ(donut->hoveredSegment(), 4);
    EXPECT_EQ(donut->centerTitleText(), QStringLiteral("SUM"));
    EXPECT_EQ(donut->centerValueText(), QStringLiteral("₹3"));
    EXPECT_EQ(donut->painter().hoveredIndex, std::nullopt);
}

TEST(ChartPainters, RepaintOnlyForProgressHoverOrAnotherList)
{
    const QList<ChartItem> items{item("A", 1), item("B", 2)};
    // Filled by position, so the order of the fields matters: the items, their total 1 + 2 = 3,
    // the progress, the hovered index and the stroke.
    const _DonutChartPainter base{items, 3, 0.5, std::nullopt, 20};
    _DonutChartPainter same = base;
    EXPECT_FALSE(same.shouldRepaint(base));
    same.progress = 0.6;
    EXPECT_TRUE(same.shouldRepaint(base));
    _DonutChartPainter hovered = base;
    hovered.hoveredIndex = 1;
    EXPECT_TRUE(hovered.shouldRepaint(base));
    // The new list has equal contents but its own storage. The painter compares lists by identity,
    // which is cheaper than the element comparison the widgets use to decide on a restart.
    _DonutChartPainter copied = base;
    copied.items = QList<ChartItem>{item("A", 1), item("B", 2)};
    EXPECT_TRUE(copied.shouldRepaint(base)) << "another list object";

    const _BarChartPainter bars{.items = items, .progress = 1};
    _BarChartPainter barsAgain = bars;
    EXPECT_FALSE(barsAgain.shouldRepaint(bars));
    barsAgain.hoveredIndex = 0;
    EXPECT_TRUE(barsAgain.shouldRepaint(bars));
}

TEST(ChartCard, IconByTitleWordsAndSubtitleOnlyWhenGiven)
{
    // Case does not matter, and the pie words are tried before the trend words, so Status Trend
    // gets the pie. A title with none of the words falls back to the bar icon.
    const std::pair<const char*, ReportIcon> titles[] = {
        {"Job Status", ReportIcon::PieChart},          {"Payment Distribution", ReportIcon::PieChart},
        {"Top Category", ReportIcon::PieChart},        {"Monthly Trend", ReportIcon::TrendingUp},
        {"Sales GROWTH", ReportIcon::TrendingUp},      {"Voucher Timeline", ReportIcon::TrendingUp},
        {"Status Trend", ReportIcon::PieChart},        {"Top Earners", ReportIcon::BarChart},
    };
    for (const auto& [title, icon] : titles)
        EXPECT_EQ(ReportChartCard::iconForTitle(QString::fromLatin1(title)), icon) << title;

    ReportChartCard plain({.title = "Monthly Trend", .child = new QWidget, .height = 260});
    EXPECT_EQ(plain._resolveIcon(), ReportIcon::TrendingUp);
    EXPECT_EQ(plain.height(), 260);
    EXPECT_EQ(plain.subtitleText(), QString());
    // Without a subtitle the label is not created at all, rather than created empty, so it cannot
    // take up room in the layout.
    EXPECT_EQ(plain.findChild<QWidget*>(QStringLiteral("chartSubtitle")), nullptr);
    ReportChartCard titled({.title = "Tax Breakdown", .subtitle = "Distribution of taxes", .child = new QWidget, .height = 250});
    EXPECT_EQ(titled.subtitleText(), QStringLiteral("Distribution of taxes"));
    // The bottom margin is the 18 of padding plus 4 for the shadow.
    EXPECT_EQ(titled.layout()->contentsMargins(), QMargins(18, 18, 18, 22)) << "the padding, and below it the shadow";
}

} // namespace report_charts_test
