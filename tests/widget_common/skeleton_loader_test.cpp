/*
 * Pins the pixel layout and the animation state of a loading placeholder made of an optional
 * header row and a column of equal card outlines. The heights are built from the same parts
 * throughout: 32 + 12 for the header and its gap, 162 + 12 for a card and the gap below it. The
 * first test reads them from the size hint of a loader that is not shown, the second from widgets
 * laid out in a window. The shapes inside a card are computed from a width alone, so they are
 * checked without showing anything.
 */
#include "app/widget/common/generic_skeleton_loader.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

TEST(GenericSkeletonLoader, HeaderAndCardCountDecideWhatIsShown)
{
    struct Case {
        bool header;
        int cards;
        int height;
    };
    // The gap follows the last card too, so the heights simply add up: a header and three cards
    // give 44 + 3 * 174 = 566, and neither of them gives 0.
    const Case cases[] = {
        {false, 0, 0},
        {true, 0, 32 + 12},
        {true, 3, 32 + 12 + 3 * (162 + 12)},
        {false, 2, 2 * (162 + 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.header << " " << c.cards);
        GenericSkeletonLoader loader(c.header, c.cards);
        EXPECT_EQ(loader.showsHeader(), c.header);
        EXPECT_EQ(int(loader.cards().size()), c.cards);
        // Counting the outlines in the widget tree as well catches a card that was built but is
        // not listed in cards().
        EXPECT_EQ(int(loader.findChildren<SkeletonCardOutline*>().size()), c.cards);
        EXPECT_EQ(loader.sizeHint().height(), c.height);
    }
}

TEST(GenericSkeletonLoader, SingleCardIsExactlyOneCardOfTheFullLoader)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* loader = new GenericSkeletonLoader(true, 2);
    QWidget* single = GenericSkeletonLoader::buildSingleCard();
    column->addWidget(loader);
    column->addWidget(single);
    column->addStretch();
    // The loader needs 44 + 2 * 174 = 392 and the single card 174, so 900 is high enough to
    // squeeze neither, and the stretch takes the rest.
    window.resize(360, 900);
    window.show();

    const auto* card = single->findChild<SkeletonCardOutline*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(single->findChildren<SkeletonCardOutline*>().size(), 1);
    EXPECT_EQ(single->height(), 162 + 12) << "the card and the 12 below it";
    EXPECT_EQ(card->size(), loader->cards().front()->size());
    EXPECT_EQ(card->shapes(card->width()), loader->cards().front()->shapes(loader->cards().front()->width()));
    EXPECT_EQ(loader->cards()[1]->y() - loader->cards()[0]->y(), 162 + 12);
    EXPECT_EQ(loader->cards()[0]->y(), 32 + 12) << "the header row and its gap come first";
}

TEST(GenericSkeletonLoader, CardOutlineRows)
{
    SkeletonCardOutline card;
    // A width of 360 leaves 336 between the margins of 12. Less the 80 of the pill, that gives the
    // first bar its 256, and it ends at 268 where the pill begins.
    const auto shapes = card.shapes(360);
    // A wrong count stops the test here, because the lines below index up to 11.
    ASSERT_EQ(shapes.size(), 12u);
    // Row 1: full-width bar up to the pill, bar 180 x 14 under it, pill 80 x 28 at the end.
    EXPECT_EQ(shapes[0].rect, QRectF(12, 12, 256, 20));
    EXPECT_EQ(shapes[1].rect, QRectF(12, 38, 180, 14));
    // The two bars span 12 to 52, so the 28 high pill is centred 6 below their top. Its radius is
    // half its height, which makes the ends fully round.
    EXPECT_EQ(shapes[2].rect, QRectF(268, 18, 80, 28));
    EXPECT_EQ(shapes[2].radius, 14);
    // Row 2: 60 and 100 at the start 12 apart, 100 at the far end.
    EXPECT_EQ(shapes[3].rect, QRectF(12, 64, 60, 14));
    EXPECT_EQ(shapes[4].rect, QRectF(84, 64, 100, 14));
    // This bar is placed from the right edge: 360 - 12 - 100 = 248.
    EXPECT_EQ(shapes[5].rect, QRectF(248, 64, 100, 14));
    // Row 3: 80 and 90.
    EXPECT_EQ(shapes[6].rect, QRectF(12, 90, 80, 14));
    EXPECT_EQ(shapes[7].rect, QRectF(104, 90, 90, 14));
    // Row 4: three circles 8 apart and one at the end, all 34 across.
    EXPECT_EQ(shapes[8].rect, QRectF(12, 116, 34, 34));
    // The circles step by 34 + 8 = 42, so the third starts at 12 + 2 * 42 = 96.
    EXPECT_EQ(shapes[10].rect, QRectF(96, 116, 34, 34));
    EXPECT_EQ(shapes[11].rect, QRectF(314, 116, 34, 34));
    // QRectF::bottom() is y plus height, without the one pixel less of QRect, so 116 + 34 + 12
    // gives exactly 162.
    EXPECT_EQ(shapes[11].rect.bottom() + 12, SkeletonCardOutline::kHeight);

    // In a narrow card no bar runs past its row.
    for (const auto& shape : card.shapes(150)) {
        // The radius tells the bars from the pill and the circles, which this limit does not
        // cover.
        if (shape.radius == 4) {
            EXPECT_LE(shape.rect.right(), 150 - 12) << shape.rect.x() << "," << shape.rect.y();
        }
    }
}

TEST(GenericSkeletonLoader, ShimmersOnlyWhileShown)
{
    auto loader = std::make_unique<GenericSkeletonLoader>(true, 1);
    // A new widget stays hidden until show(), so nothing may animate yet.
    EXPECT_FALSE(loader->header()->isShimmering());
    loader->show();
    EXPECT_TRUE(loader->header()->isShimmering());
    EXPECT_TRUE(loader->cards().front()->isShimmering());
    loader->hide();
    EXPECT_FALSE(loader->cards().front()->isShimmering());
}
