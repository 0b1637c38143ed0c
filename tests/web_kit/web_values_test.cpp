// Breadcrumb trails, the two shadows, the status chip's looks and labels, and the statistic
// tiles: value sizes, hover and taps, and how many fit on a line.

#include "app/web/utils/web_screen_titles.h"
#include "app/web/web_theme.h"
#include "app/web/widgets/web_stat_card.h"
#include "app/web/widgets/web_status_chip.h"
#include "platform/state/manual_clock.h"
#include "platform/state/rx.h"
#include "tests/web_kit/web_kit_support.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The generic report trail is built from section and page: equal names collapse to one entry,
// while different ones are both kept. The comparison is the only test applied to the section, so
// an empty one still takes its place in {"Report", "", "Sales"}.
TEST(BreadcrumbsTest, TrailsEndWithThePageAndReportSectionsOnlyWhenTheyDiffer)
{
    EXPECT_EQ(WebScreenTitles::getGenericReportBreadcrumbs("GST Report", "GST Report"), (QStringList{"Report", "GST Report"}));
    EXPECT_EQ(WebScreenTitles::getGenericReportBreadcrumbs("GST Report", "GSTR-1"), (QStringList{"Report", "GST Report", "GSTR-1"}));
    EXPECT_EQ(WebScreenTitles::getGenericReportBreadcrumbs("", "Sales"), (QStringList{"Report", "", "Sales"}));
    EXPECT_EQ(WebScreenTitles::getHomeBreadcrumbs(""), (QStringList{"Home", ""})) << "an empty title still ends the trail";
    EXPECT_EQ(WebScreenTitles::getNotificationBreadcrumbs("Job Card"), (QStringList{"Dashboard", "Notifications", "Job Card"}));
    EXPECT_EQ(WebScreenTitles::getReportBreadcrumbs("Day Book"), (QStringList{"Report", "Day Book"}));
    EXPECT_EQ(WebScreenTitles::getSettingsBreadcrumbs("Invoice"), (QStringList{"Settings", "Invoice"}));
    EXPECT_EQ(WebScreenTitles::getTransactionBreadcrumbs("Sales"), (QStringList{"Transaction", "Sales"}));
    QStringList mine = WebScreenTitles::getHomeBreadcrumbs("A");
    mine << "B";
    EXPECT_EQ(WebScreenTitles::getHomeBreadcrumbs("A").size(), 2) << "each call gives a new list";
}

TEST(WebThemeTest, TheTwoShadows)
{
    const auto card = WebTheme::cardShadow();
    ASSERT_EQ(card.size(), 1);
    EXPECT_EQ(card[0].offset, QPointF(0, 6));
    EXPECT_EQ(card[0].blurRadius, 14);
    EXPECT_EQ(card[0].spreadRadius, 0);
    // QColor::rgb() reports an opaque alpha byte whatever the colour's real alpha is, so the mask
    // drops it and compares just red, green and blue with black. The real alpha is checked
    // separately on the next line.
    EXPECT_EQ(card[0].color.rgb() & 0xFFFFFF, 0u);
    // The margin leaves room for an alpha stored in 8 bits: 0.035 * 255 is about 8.9, which rounds
    // to 9, and 9 / 255 is 0.0353. One whole level is about 0.0039, so a neighbouring level would
    // fail.
    EXPECT_NEAR(card[0].color.alphaF(), 0.035, 0.003);
    const auto side = WebTheme::sidebarShadow();
    ASSERT_EQ(side.size(), 1);
    EXPECT_EQ(side[0].offset, QPointF(2, 0));
    EXPECT_EQ(side[0].blurRadius, 16);
    EXPECT_NEAR(side[0].color.alphaF(), 0.06, 0.003);
}

// The shadow as its rings paint it on white, at `box`; `shift` moves the painter by a fraction
// of a pixel and the box back by as much, which paints every ring one by one.
QImage shadowOnWhite(const QRectF& box, qreal radius, const QList<BoxShadow>& shadows, qreal shift)
{
    // The canvas has to hold the largest boxes with some margin for their blur: the odd-sized card
    // ends at y 313.5 and the sidebar at y 340, both inside 360.
    QImage image(360, 360, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The two shifts cancel out on the image. With 0.25, a box at 20.5 is handed over as 20.25 and
    // still lands at 20.5, so the two renderings can be compared pixel by pixel.
    painter.translate(shift, shift);
    WebTheme::paintShadows(painter, box.translated(-shift, -shift), radius, shadows);
    return image;
}

TEST(WebThemeTest, AShadowFromItsCachedPatchMatchesItsRingsAtAnySize)
{
    struct Case {
        const char* what;
        QRectF box;
        qreal radius;
        QList<BoxShadow> shadows;
        // Levels per channel: many strong layers round a little differently in the patch.
        int tolerance = 1;
    };
    // A case without a last number takes the tolerance of 1 level; the two strong shadows ask for
    // 6. Boxes on whole, half and quarter pixels are mixed on purpose, because the position within
    // a pixel changes how edges are antialiased.
    const QList<Case> cases{
        {"a card on half pixels", QRectF(20.5, 20.5, 300, 200), 12, WebTheme::cardShadow()},
        {"a card of odd size", QRectF(31.5, 12.5, 257, 301), 12, WebTheme::cardShadow()},
        {"the sidebar's edge", QRectF(0, 0, 200, 340), 0, WebTheme::sidebarShadow()},
        {"a fractional box", QRectF(40.25, 30.75, 180.5, 120.25), 8, WebTheme::cardShadow()},
        {"two strong shadows", QRectF(60, 60, 220, 160), 10,
         {BoxShadow{QColor(0, 0, 255, 160), QPointF(4, -3), 9, 2}, BoxShadow{QColor(255, 0, 0, 90), QPointF(-2, 5), 20, 0}}, 6},
        {"too small for a patch", QRectF(100, 100, 30, 30), 10, WebTheme::cardShadow()},
    };
    for (const Case& c : cases) {
        // A shift of 0 leaves the painter on whole pixels, which is what lets the cached patch be
        // used. The second image, at 0.25, is the reference the first is measured against.
        const QImage fast = shadowOnWhite(c.box, c.radius, c.shadows, 0);
        const QImage rings = shadowOnWhite(c.box, c.radius, c.shadows, 0.25);
        int worst = 0;
        bool shaded = false;
        for (int y = 0; y < fast.height(); ++y) {
            for (int x = 0; x < fast.width(); ++x) {
                const QRgb a = fast.pixel(x, y), b = rings.pixel(x, y);
                // The largest difference of a single channel anywhere in the image is kept, not an
                // average, so one wrong pixel at a seam of the patch is enough to fail the case.
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                // Guards against an empty comparison: two blank white images would differ by 0 and
                // pass. The reference is the one inspected, since the patch is then held to it by
                // the tolerance.
                shaded = shaded || qRed(b) < 255 || qGreen(b) < 255 || qBlue(b) < 255;
            }
        }
        EXPECT_TRUE(shaded) << c.what << ": the rings paint a shadow";
        EXPECT_LE(worst, c.tolerance) << c.what;
        // Below the box's middle, where the card's shadow falls, it is there in both.
        const QPoint below(int(c.box.center().x()), int(c.box.bottom()) + 2);
        // The tolerance alone would let a shadow one level deep vanish from one image. Here both
        // pixels must be white or both shaded. For the first card the point is (170, 222), just
        // under its bottom edge at 220.5.
        EXPECT_EQ(fast.pixel(below) == qRgb(255, 255, 255), rings.pixel(below) == qRgb(255, 255, 255)) << c.what;
    }
}

TEST(StatusChipTest, EachStatusGetsItsLookAndLabel)
{
    const QColor green(0xFF047857), orange(0xFFC2410C), blue(0xFF1D4ED8), amber(0xFFB45309), red(0xFFB91C1C), grey(0xFF6B7280);
    struct Case {
        QString status, label;
        QColor text;
    };
    // Look and label follow separate rules. Surrounding spaces do not stop "  Delivered " from
    // being green, yet they stay in its label. Matching takes the whole status, so "Pending
    // Payment" falls to grey although "pending" is orange, and "Canceled" with one l is grey too.
    // Labels get capitals at word starts, but "PROCESSING" stays as it is while "PENDING" becomes
    // "Pending".
    const QList<Case> cases = {
        {"Delivered", "Delivered", green},
        {"Job Done", "Job Done", green},
        {"Closed Job", "Closed Job", green},
        {"job done", "Job Done", green},
        {"Ready for Pickup", "Ready For Pickup", green},
        {"Washing", "Washing", green},
        {"Ready", "Ready", green},
        {"  Delivered ", "  Delivered ", green},
        {"pending", "Pending", orange},
        {"PENDING", "Pending", orange},
        {"Pending Payment", "Pending Payment", grey},
        {"In Process", "In Process", blue},
        {"In Progress", "In Progress", blue},
        {"Processing", "Processing", blue},
        {"PROCESSING", "PROCESSING", blue},
        {"bodywork", "Bodywork", amber},
        {"Hold", "Hold", amber},
        {"cancelled", "Cancelled", red},
        {"Canceled", "Canceled", grey},
        {"", "", grey},
        {"on  the way", "On  The Way", grey},
    };
    for (const Case& c : cases) {
        WebStatusChip chip({.status = c.status});
        EXPECT_EQ(chip.label(), c.label) << c.status.toStdString();
        EXPECT_EQ(chip.style().textColor, c.text) << c.status.toStdString();
    }
    WebStatusChip done({.status = "Delivered"});
    EXPECT_EQ(done.style().fillColor, QColor(0xFFECFDF5));
    EXPECT_EQ(done.style().borderColor, QColor(0xFFA7F3D0));
    // A status outside the known ones gets the grey look in full, with its own fill and border and
    // not just the grey text checked in the table.
    WebStatusChip other({.status = "Unknown"});
    EXPECT_EQ(other.style().fillColor, QColor(0xFFF3F4F6));
    EXPECT_EQ(other.style().borderColor, QColor(0xFFE5E7EB));
}

TEST(StatCardsRowTest, TilesPerLineFollowTheWidth)
{
    struct Case {
        qreal width;
        int cards;
        std::optional<int> max;
        int perLine;
        qreal tileWidth;
    };
    // Tiles share what is left after gaps of 16: four on 1000 give (1000 - 3 * 16) / 4 = 238.
    // Tiles of 206 are accepted, but five on 1000 would be 187.2 wide, so that line takes four
    // even with a maximum of 5. Without a maximum the line stops at four, as six cards on 1400
    // show. A single tile per line takes the full width.
    const QList<Case> cases = {
        {1000, 4, {}, 4, 238},
        {700, 4, {}, 3, (700 - 32) / 3.0},
        {500, 4, {}, 2, 242},
        {650, 3, {}, 3, 206},
        {520, 2, {}, 2, 252},
        {300, 3, {}, 1, 300},
        {400, 1, {}, 1, 400},
        {1400, 5, 5, 5, (1400 - 64) / 5.0},
        {1400, 6, {}, 4, (1400 - 48) / 4.0},
        {1000, 6, 5, 4, 238},
    };
    for (const Case& c : cases) {
        const auto fit = WebStatCardsRow::fitFor(c.width, c.cards, c.max);
        EXPECT_EQ(fit.perLine, c.perLine) << c.width << " " << c.cards;
        EXPECT_NEAR(fit.tileWidth, c.tileWidth, 0.01) << c.width << " " << c.cards;
    }
}

class StatTileTest : public webkit::KitTest {};

TEST_F(StatTileTest, FourTilesOnAThousandWideLineAndTheFourthWrapsAtSevenHundred)
{
    QList<WebStatCardData> cards;
    for (int i = 0; i < 4; ++i)
        cards.append({.label = QStringLiteral("Tile %1").arg(i), .valueBuilder = [] { return QStringLiteral("12"); },
                      .color = QColor(0xFF4F46E5)});
    auto* row = new WebStatCardsRow({.cards = cards});
    show(row, {1000, 300});
    auto tiles = row->tiles();
    // An assertion that stops the test, because the list is indexed up to 3 further down.
    ASSERT_EQ(tiles.size(), 4);
    for (WebStatCard* tile : tiles) {
        EXPECT_EQ(tile->width(), 238);
        EXPECT_EQ(tile->y(), 0);
    }
    // The tile pointers from before are used again after the resize, so the row has to move its
    // existing tiles and not build new ones. settle() comes before the positions are read so that
    // the new layout is in place.
    window->resize(700, 300);
    settle();
    EXPECT_EQ(tiles[2]->y(), 0);
    EXPECT_GT(tiles[3]->y(), 0) << "the fourth tile wraps";
    EXPECT_EQ(tiles[3]->x(), 0);

    // A row without cards must take up no height, or it would leave a blank band in the page
    // around it.
    auto* none = new WebStatCardsRow({});
    show(none, {1000, 300});
    EXPECT_TRUE(none->tiles().isEmpty());
    EXPECT_EQ(none->heightForWidth(1000), 0);
}

TEST_F(StatTileTest, ValueSizeByLengthFollowingTheValueAndTapsOnlyWithAnAction)
{
    // The lengths sit on the edges of the bands: up to 8 characters give 22, 9 to 11 give 19, 12
    // to 15 give 17, and 16 or more give 15. Moving an edge by one breaks a pair here.
    const QList<std::pair<int, qreal>> sizes = {{8, 22}, {9, 19}, {11, 19}, {12, 17}, {15, 17}, {16, 15}, {30, 15}};
    for (auto [length, points] : sizes)
        EXPECT_EQ(WebStatCard::valueFontSizeFor(QString(length, QLatin1Char('9'))), points) << length;

    // The value is shared between the test and the tile's builder, so the test can change it after
    // the tile has been shown.
    auto value = std::make_shared<bx::Rx<QString>>(QStringLiteral("₹ 1,200"));
    int taps = 0;
    auto* root = new QWidget;
    auto* layout = new QHBoxLayout(root);
    auto* tappable = new WebStatCard({.title = "Revenue", .valueBuilder = [value] { return value->value(); },
                                      .color = QColor(0xFF10B981), .onTap = [&] { ++taps; }});
    auto* plain = new WebStatCard({.title = "Jobs", .valueBuilder = [] { return QStringLiteral("7"); }, .color = QColor(0xFFEF4444)});
    layout->addWidget(tappable);
    layout->addWidget(plain);
    show(root, {700, 200});
    EXPECT_EQ(tappable->valueText(), "₹ 1,200");
    // Setting the value is the only step taken: the tile has to notice it and run its builder
    // again by itself. The text grows from 7 characters to 17, which also moves it into the
    // smallest size band, 15.
    value->set(QStringLiteral("₹ 12,34,56,789.00"));
    EXPECT_EQ(tappable->valueText(), "₹ 12,34,56,789.00");
    EXPECT_EQ(tappable->valueFontSize(), 15);
    QTest::mouseClick(tappable, Qt::LeftButton);
    // The second click goes to the tile without an action, so the count stays at 1. The cursors
    // below must tell the same difference to the user.
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(plain->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(tappable->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(StatTileTest, HoverStrengthensTheTileOver150Ms)
{
    // The clock is replaced before the tile exists, so the hover animation moves only when the
    // test advances it and does not depend on the speed of the machine.
    bx::ScopedManualClock clock;
    auto* tile = new WebStatCard({.title = "Jobs", .valueBuilder = [] { return QStringLiteral("7"); }, .color = QColor(0xFFEF4444)});
    show(tile, {300, 120});
    // The enter event is sent straight to the tile, so the result does not depend on where the
    // real pointer is.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(tile, &enter);
    EXPECT_TRUE(tile->isHovered());
    // Halfway through the 150 ms only the bounds are checked, which leaves the easing curve free
    // to change.
    clock.clock.advance(75);
    EXPECT_GT(tile->hoverProgress(), 0);
    EXPECT_LT(tile->hoverProgress(), 1);
    // 75 + 100 = 175 ms is past the end, so the progress has to stop at exactly 1 and not
    // overshoot.
    clock.clock.advance(100);
    EXPECT_EQ(tile->hoverProgress(), 1);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tile, &leave);
    // 200 ms is longer than the whole way back, so the progress must have returned to exactly 0.
    clock.clock.advance(200);
    EXPECT_FALSE(tile->isHovered());
    EXPECT_EQ(tile->hoverProgress(), 0);
}

} // namespace
