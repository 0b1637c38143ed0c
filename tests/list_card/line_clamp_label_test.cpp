// The clamped label the list cards draw their texts with: what one line and several lines
// show at a width, and that a new text or font is laid out anew at a width already asked.

#include "app/widget/common/line_clamp_label.h"

#include <QFontMetricsF>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

// Made once the application is there: a style holds a font.
AppTextStyle style() { return textStyleW400(Qt::black, 13); }
const QString kLong = QStringLiteral("Maruti Swift Dzire VXI with a long note about the rear bumper and the left door");

} // namespace

TEST(LineClampLabel, OneLineShowsTheTextWithItsSpacesFoldedAndEndsWithAnEllipsisWhenItDoesNotFit)
{
    const struct {
        const char* what;
        QString text;
        int width;
        QString shown; // empty: cut with an ellipsis
    } cases[] = {
        {"fits", QStringLiteral("MH 12 AB 1234"), 400, QStringLiteral("MH 12 AB 1234")},
        {"spaces folded", QStringLiteral("  Ravi \n Kumar  "), 400, QStringLiteral("Ravi Kumar")},
        {"cut", kLong, 120, {}},
    };
    for (const auto& c : cases) {
        LineClampLabel label(c.text, style(), 1);
        label.resize(c.width, 20);
        const QStringList lines = label.shownLines();
        ASSERT_EQ(lines.size(), 1) << c.what;
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(lines.first(), c.shown) << c.what;
        } else {
            EXPECT_TRUE(lines.first().endsWith(QChar(0x2026))) << c.what << ": " << lines.first().toStdString();
            EXPECT_LE(QFontMetricsF(label.font()).horizontalAdvance(lines.first()), c.width) << c.what;
        }
        const int oneLine = qCeil(QFontMetricsF(label.font()).lineSpacing());
        for (int width : {1, 40, c.width, 2000})
            EXPECT_EQ(label.heightForWidth(width), oneLine) << c.what << " at " << width;
    }
    LineClampLabel empty(QString(), style(), 1);
    EXPECT_TRUE(empty.shownLines().isEmpty());
}

TEST(LineClampLabel, ANewTextOrFontIsLaidOutAgainAtAWidthAlreadyAsked)
{
    LineClampLabel label(kLong, style(), 3);
    label.resize(160, 60);
    const QStringList before = label.shownLines();
    ASSERT_GT(before.size(), 1);
    const int tall = label.heightForWidth(160);
    EXPECT_EQ(tall, qCeil(QFontMetricsF(label.font()).lineSpacing() * qreal(before.size())));

    label.setText(QStringLiteral("Short"));
    EXPECT_EQ(label.shownLines(), QStringList{"Short"});
    EXPECT_LT(label.heightForWidth(160), tall);

    label.setText(kLong);
    EXPECT_EQ(label.shownLines(), before);
    QFont larger = label.font();
    larger.setPixelSize(26);
    label.setFont(larger);
    const QStringList after = label.shownLines();
    EXPECT_NE(after, before) << "the larger font breaks the text elsewhere";
    ASSERT_FALSE(after.isEmpty());
    EXPECT_LE(QFontMetricsF(larger).horizontalAdvance(after.first()), 160);
}
