/*
 * Checks that certain colour names share a value, that the style helpers pass on weight, slant and
 * spacing, and that text is really drawn with the intended fonts. The last test needs both font
 * families to be available to Qt, or it fails.
 */
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

TEST(AppColors, SharedValuesAreTheSameColour)
{
    EXPECT_EQ(AppColors::orange700, 0xFFFF9800u);
    EXPECT_EQ(AppColors::blue700, AppColors::primaryColor);
    EXPECT_EQ(AppColors::primaryMedium, AppColors::blue500);
    EXPECT_EQ(AppColors::redesignBackground, AppColors::white);
    EXPECT_EQ(AppColors::green, 0xFF4CAF50u);
    EXPECT_EQ(AppColors::greenBorder, 0xFF4CAF50u);
    // The constants are 0xAARRGGBB, so a leading FF must come out as alpha 255.
    EXPECT_EQ(AppColors::color(AppColors::primaryColor).alpha(), 255);
}

TEST(AppTextStyle, WeightsAndSlant)
{
    const QColor black = AppColors::color(AppColors::blackText);
    EXPECT_TRUE(textStyleW400(black, 13, true).italic);
    EXPECT_TRUE(textStyleW500(black, 13, true).italic);
    EXPECT_FALSE(textStyleW600(black, 16).italic);
    EXPECT_FALSE(textStyleW700(black, 16).italic);
    EXPECT_EQ(textStyleW600(black, 16), getAppTextStyle(black, 600, 16));
    EXPECT_EQ(textStyleW700(black, 16).font().weight(), QFont::Bold);
    // Spacing is optional: left out it stays unset, which differs from a set value of 0.
    EXPECT_FALSE(getAppTextStyle(black, 500, 10).letterSpacing);
    EXPECT_DOUBLE_EQ(*getAppTextStyle(black, 500, 10, false, 0.1).letterSpacing, 0.1);
}

TEST(AppTextStyle, LatinInInterAndGujaratiInItsFallback)
{
    const QFont font = textStyleW400(Qt::black, 14).font();
    // QFontInfo tells which font was actually matched, whereas QFont repeats what was asked for.
    EXPECT_EQ(QFontInfo(font).family(), "Inter");
    ASSERT_EQ(font.families(), (QStringList{"Inter", "Noto Sans Gujarati"}));

    // Shape a mixed line and look at the fonts the glyph runs came from.
    QTextLayout layout(QString::fromUtf8("Job \xE0\xAA\x97\xE0\xAB\x81\xE0\xAA\x9C\xE0\xAA\xB0\xE0\xAA\xBE\xE0\xAA\xA4\xE0\xAB\x80"), font);
    // Glyph runs exist only once a line has been laid out.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList runFamilies;
    for (const QGlyphRun& run : layout.glyphRuns())
        runFamilies << run.rawFont().familyName();
    EXPECT_TRUE(runFamilies.contains("Inter")) << runFamilies.join(",").toStdString();
    EXPECT_TRUE(runFamilies.contains("Noto Sans Gujarati")) << runFamilies.join(",").toStdString();
}
