/*
 * Checks the rules behind the list card's marks and values without showing a card: wording and
 * colours of chips, avatars and grades, the geometry of the dashed outline, and the reading of
 * dates and amounts. The rules are called directly with literal input and compared with exact
 * results. Where many inputs follow one rule they stand in a table, and the input is streamed into
 * each check so that a failure names its row. The card tests rely on these same rules for their
 * texts.
 */
#include "app/core/country/currency_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/cards/jobsheet/all_custom_card.h"
#include "app/widget/cards/jobsheet/dashed_border_painter.h"
#include "app/widget/cards/jobsheet/list_card_marks.h"

#include <QDate>
#include <QPolygonF>
#include <gtest/gtest.h>

namespace {

// The constants are written as 0xAARRGGBB, so the leading FF makes them opaque.
QColor c(QRgb argb) { return AppColors::color(argb); }

} // namespace

// The status is matched without regard to case, and the words in it pick the colour, not the whole
// text: "delivery pending" is orange like "Pending", not green like "Delivered". Text that matches
// nothing gets grey. The shown text has each word capitalised but is not trimmed, so the blanks
// around "  delivered  " survive.
TEST(ListCardStatusChip, WordsDecideTheColours)
{
    const struct {
        const char* status;
        const char* shown;
        QRgb text;
    } cases[] = {
        {"IN PROCESS", "In Process", 0xFF1D4ED8},     {"Work in progress", "Work In Progress", 0xFF1D4ED8},
        {"Delivered", "Delivered", 0xFF047857},       {"Closed Job", "Closed Job", 0xFF047857},
        {"Received", "Received", 0xFF047857},         {"Ready for Pickup", "Ready For Pickup", 0xFF047857},
        {"Pending", "Pending", 0xFFC2410C},           {"delivery pending", "Delivery Pending", 0xFFC2410C},
        {"Cancelled", "Cancelled", 0xFF4B5563},       {"Unknown", "Unknown", 0xFF4B5563},
        {"  delivered  ", "  Delivered  ", 0xFF047857},
    };
    for (const auto& t : cases) {
        const QString status = QString::fromLatin1(t.status);
        CustomStatusChip chip(status);
        EXPECT_EQ(chip.text(), QString::fromLatin1(t.shown)) << t.status;
        EXPECT_EQ(chip.colors().text, c(t.text)) << t.status;
    }
    const StatusColors blue = CustomStatusChip::_getStatusColors(QStringLiteral("In Process"));
    EXPECT_EQ(blue.bg, c(0xFFEFF6FF));
    EXPECT_EQ(blue.border, c(0xFFBFDBFE));
    const StatusColors grey = CustomStatusChip::_getStatusColors(QStringLiteral("On hold"));
    EXPECT_EQ(grey.bg, c(0xFFF3F4F6));
    EXPECT_EQ(grey.border, c(0xFFE5E7EB));
}

// One word gives one letter, two or more give the first letters of the first two, so "north star
// garage" is "NS". Any run of blanks or tabs parts words, and a name without words gives "?".
TEST(ListCardAvatar, InitialsAndColours)
{
    EXPECT_EQ(WebAvatarCircle::_initials(QStringLiteral("  jo  ")), "J");
    EXPECT_EQ(WebAvatarCircle::_initials(QStringLiteral("   ")), "?");
    EXPECT_EQ(WebAvatarCircle::_initials(QString()), "?");
    EXPECT_EQ(WebAvatarCircle::_initials(QStringLiteral("north star garage")), "NS");
    EXPECT_EQ(WebAvatarCircle::_initials(QStringLiteral("ravi\t kumar")), "RK");

    EXPECT_EQ(WebAvatarCircle::nameHash(QStringLiteral("A")), 65u);
    // Each step multiplies the hash by 31 and adds the character code: "A" is 65, then "b" is 98,
    // and 65 * 31 + 98 = 2113. A change to this sum would give people other avatar colours.
    EXPECT_EQ(WebAvatarCircle::nameHash(QStringLiteral("Ab")), 2113u);
    EXPECT_EQ(WebAvatarCircle::_color(QStringLiteral("A")), c(0xFF8B5CF6));
    EXPECT_EQ(WebAvatarCircle::_color(QStringLiteral("Ab")), c(0xFF10B981));
    // The hash stays below 2^24 however long the name, and blanks count.
    const QString longName(500, QLatin1Char('z'));
    EXPECT_LT(WebAvatarCircle::nameHash(longName), 1u << 24);
    EXPECT_NE(WebAvatarCircle::nameHash(QStringLiteral(" A")), WebAvatarCircle::nameHash(QStringLiteral("A")));
}

// A stroke is drawn half to each side of its path, so the path is moved in by 1.5 / 2 = 0.75 to
// keep the line inside the box. That gives 0.75 to 99.25 across and 0.75 to 39.25 down.
TEST(ListCardDashedBorder, OutlineIsInsetByHalfTheStroke)
{
    const DashedBorderPainter painter{c(AppColors::draftDash), 1.5, 4, 6, 16};
    const QRectF box = painter.outline(QSizeF(100, 40)).boundingRect();
    EXPECT_DOUBLE_EQ(box.left(), 0.75);
    EXPECT_DOUBLE_EQ(box.right(), 99.25);
    EXPECT_DOUBLE_EQ(box.top(), 0.75);
    EXPECT_DOUBLE_EQ(box.bottom(), 39.25);
}

// A dash or gap of zero or less returns the path unchanged. The painter with gap 0 takes the same
// way out.
TEST(ListCardDashedBorder, NoDashOrNoGapIsTheSolidOutline)
{
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    EXPECT_EQ(dashedPath(square, 0, 4), square);
    EXPECT_EQ(dashedPath(square, -1, 4), square);
    EXPECT_EQ(dashedPath(square, 6, 0), square);
    const DashedBorderPainter painter{Qt::red, 1, 4, 0, 0};
    EXPECT_EQ(painter._buildDashedPath(square, 0), square);
}

TEST(ListCardDashedBorder, DashesStartAtZeroAndStopAtTheContourEnd)
{
    // A closed 10 x 10 square: 40 long; dashes of 6 with gaps of 4 start at 0, 10, 20, 30.
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    // The second dash starts at distance 10, which is exactly the top right corner, so it runs
    // down the right side from (10, 0) to (10, 6).
    const QList<QPolygonF> dashes = dashedPath(square, 6, 4).toSubpathPolygons();
    ASSERT_EQ(dashes.size(), 4);
    EXPECT_EQ(dashes[0].first(), QPointF(0, 0));
    EXPECT_EQ(dashes[0].last(), QPointF(6, 0));
    EXPECT_EQ(dashes[1].first(), QPointF(10, 0));
    EXPECT_EQ(dashes[1].last(), QPointF(10, 6));

    // 30 long with dashes of 8 and gaps of 4: the third dash (24 to 32) is cut at 30.
    QPainterPath rect;
    rect.addRect(0, 0, 10, 5);
    const QList<QPolygonF> cut = dashedPath(rect, 8, 4).toSubpathPolygons();
    ASSERT_EQ(cut.size(), 3);
    // Distance 24 is found by walking the outline: 10 along the top, 5 down, then 9 back along the
    // bottom, which is x = 1, y = 5. The remaining 6 lead round the corner and up to the start.
    EXPECT_EQ(cut[2].first(), QPointF(1, 5));
    EXPECT_EQ(cut[2].last(), QPointF(0, 0)) << "the last dash ends where the contour closes";

    // Every contour starts afresh with a dash.
    QPainterPath two;
    two.addRect(0, 0, 10, 5);
    two.addRect(20, 0, 10, 5);
    const QList<QPolygonF> both = dashedPath(two, 8, 4).toSubpathPolygons();
    // Each rectangle is 30 long and gives three dashes, so index 3 is the first dash of the second
    // one. It starts at that rectangle's own corner, with nothing carried over from the cut dash
    // before it.
    ASSERT_EQ(both.size(), 6);
    EXPECT_EQ(both[3].first(), QPointF(20, 0));
}

TEST(ListCardDashedBorder, RepaintOnlyForWhatIsDrawnDifferently)
{
    const DashedBorderPainter base{c(AppColors::draftDash), 1.5, 4, 6, 16};
    DashedBorderPainter gap = base;
    gap.gap = 8;
    EXPECT_FALSE(gap.shouldRepaint(base));
    // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
    // a type of its own and the braced list could not be deduced.
    for (auto change : {+[](DashedBorderPainter& p) { p.color = Qt::red; }, +[](DashedBorderPainter& p) { p.strokeWidth = 1; },
                        +[](DashedBorderPainter& p) { p.dashLength = 8; }, +[](DashedBorderPainter& p) { p.radius = 8; }}) {
        DashedBorderPainter other = base;
        change(other);
        EXPECT_TRUE(other.shouldRepaint(base));
    }
}

// A grade letter counts only when it stands as a word of its own, in either case. "A/B" takes the
// first such letter and "Grade B" finds the B, while the A in "STANDARD" and the D in "GOLD" are
// parts of longer words and leave the text as it is, in grey.
TEST(ListCardGradeBadge, TheGradeLetterIsAWord)
{
    const struct {
        const char* grade;
        const char* shown;
        QRgb color;
    } cases[] = {
        {"b", "B — Standard", 0xFF185FA5},   {"A", "A — Premium", 0xFF3B6D11},     {" c ", "C — Occasional", 0xFF854F0B},
        {"d", "D — Inactive", 0xFFA32D2D},   {"A/B", "A — Premium", 0xFF3B6D11},   {"Grade B", "B — Standard", 0xFF185FA5},
        {"Silver", "Silver", 0xFF4B5563},    {"GOLD", "GOLD", 0xFF4B5563},         {"STANDARD", "STANDARD", 0xFF4B5563},
    };
    for (const auto& t : cases) {
        const auto g = AllCustomCardState::gradeBadge(QString::fromUtf8(t.grade));
        EXPECT_EQ(g.text, QString::fromUtf8(t.shown)) << t.grade;
        EXPECT_EQ(g.color, c(t.color)) << t.grade;
    }
}

TEST(ListCardExpiry, EarliestReadableDateWins)
{
    using E = UpcomingExpiryEntry;
    // Strictly earlier wins; equal dates keep the first.
    auto first = AllCustomCardState::earliestExpiry({E("Insurance", "15-08-2025", "10"), E("PUC", "01-03-2025", "5"), E("Tax", "01-03-2025", "5")});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, "PUC");
    // A day past its month rolls over; parts that are not three numbers are skipped.
    EXPECT_EQ(AllCustomCardState::expiryDate(QStringLiteral("32-01-2025")), QDate(2025, 2, 1));
    // The date is read as day, month, year, and a month past December rolls over just as a day
    // does: month 13 of 2025 is January 2026.
    EXPECT_EQ(AllCustomCardState::expiryDate(QStringLiteral("01-13-2025")), QDate(2026, 1, 1));
    for (const char* bad : {"", "2025-03", "1-2-3-4", "aa-01-2025", "01-01-"})
        EXPECT_FALSE(AllCustomCardState::expiryDate(QString::fromLatin1(bad))) << bad;
    auto rolled = AllCustomCardState::earliestExpiry({E("A", "02-02-2025", ""), E("B", "32-01-2025", "")});
    ASSERT_TRUE(rolled);
    // 32 January becomes 1 February, one day before the other entry's 2 February, so the rolled
    // date takes part in the comparison with its real value.
    EXPECT_EQ(rolled->type, "B");
    EXPECT_FALSE(AllCustomCardState::earliestExpiry({E("A", "soon", "")}));
}

// Values in a map may have any type. A number is turned into text, while a list, which has no text
// form, and an absent key both end up as an empty string.
TEST(ListCardExpiry, EntriesReadFromMapsAndRecords)
{
    const UpcomingExpiryEntry fromMap(QVariantMap{{"type", "PUC"}, {"date", "01-03-2025"}, {"days", 12}});
    EXPECT_EQ(fromMap.days, "12") << "a number reads as its text";
    const UpcomingExpiryEntry missing(QVariantMap{{"type", QVariantList{1, 2}}});
    EXPECT_EQ(missing.type, "");
    EXPECT_EQ(missing.date, "");
}

// The cut applies once and only to a text that ends in ".0". "1500.00" ends in "00" and stays
// whole, and "10.0.0" loses just its last part.
TEST(ListCardValues, AmountLosesOneTrailingPointZero)
{
    EXPECT_EQ(AllCustomCardState::cutTrailingPointZero(QStringLiteral("2500.0")), "2500");
    EXPECT_EQ(AllCustomCardState::cutTrailingPointZero(QStringLiteral("2500.50")), "2500.50");
    EXPECT_EQ(AllCustomCardState::cutTrailingPointZero(QStringLiteral("1500.00")), "1500.00");
    EXPECT_EQ(AllCustomCardState::cutTrailingPointZero(QStringLiteral("10.0.0")), "10.0");
}

// Blanks, grouping commas and letters around the number are dropped, the minus sign is kept and
// follows the symbol, and text without a number counts as 0.
TEST(ListCardValues, AmountWithTheCurrencySymbol)
{
    // The active currency is India's unless a country was chosen.
    const struct {
        const char* amount;
        const char* shown;
    } cases[] = {{"2500", "₹2500"}, {" 1,500.75 ", "₹1500.75"}, {"", "₹0"}, {"Rs 99", "₹99"}, {"-20", "₹-20"}, {"abc", "₹0"}};
    for (const auto& t : cases)
        EXPECT_EQ(CurrencyHelper::formatAmountWithCurrency(QString::fromUtf8(t.amount)), QString::fromUtf8(t.shown)) << t.amount;
    // A country code given with the call decides the symbol for that call in place of the active
    // currency.
    EXPECT_EQ(CurrencyHelper::formatAmountWithCurrency(QStringLiteral("10"), QStringLiteral("US")), "$10");
}
