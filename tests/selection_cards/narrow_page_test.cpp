// The job card page in a phone-sized window: nothing in it is wider than the window, and an
// open vehicle match list pushes the fields below it down instead of squeezing them.

#include "tests/selection_cards/selection_cards_test_support.h"

#include "app/widget/fields/custom_search_field.h"
#include "app/widget/screen/jobsheet/cards/vehicle_selection_card.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace selection_cards_test;

namespace {

constexpr int kPhoneWidth = 390;

std::string matches(int n)
{
    ordered_json rows = ordered_json::array();
    for (int i = 1; i <= n; ++i)
        rows.push_back({{"id", i}, {"vehicle_number", "MH12AB" + std::to_string(i)}, {"company_brand", "Maruti"}, {"vehicle_name", "Swift"},
                        {"username", "Asha"}, {"phoneno", ""}, {"user_id", 30 + i}});
    return ordered_json{{"status", 1}, {"vehicle", rows}}.dump();
}

class NarrowPageTest : public SelectionCardTest {
protected:
    // The widest child of the page, measured against the window.
    int widestRight() const
    {
        int right = 0;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (w->isVisible() && w->isWindow() == false && !qobject_cast<QScrollBar*>(w))
                right = std::max(right, w->mapTo(host->window(), QPoint(w->width(), 0)).x());
        }
        return right;
    }
    bool scrollsSideways() const
    {
        for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
            if (area->isVisible() && area->horizontalScrollBar()->isVisible())
                return true;
        }
        return false;
    }
};

TEST_F(NarrowPageTest, NoPartOfTheGarageCardIsWiderThanThePhone)
{
    for (const bool filled : {false, true}) {
        auto* c = engine("garage");
        open(c, {}, true, {kPhoneWidth, 844});
        pass(20);
        if (filled) {
            fillGarageCard(c);
            settle();
        }
        EXPECT_FALSE(scrollsSideways()) << (filled ? "with services" : "empty");
        EXPECT_LE(widestRight(), kPhoneWidth) << (filled ? "with services" : "empty");
        EXPECT_LE(page->minimumSizeHint().width(), kPhoneWidth);
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("selection_cards/narrow_page_%1").arg(filled ? "filled" : "empty")).size() > 0);
        host.reset();
        settle();
    }
}

TEST_F(NarrowPageTest, AnOpenMatchListPushesTheFieldsBelowDown)
{
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(matches(5)));
    auto* c = engine("garage");
    open(c, {}, true, {kPhoneWidth, 844});
    pass(20);
    auto* card = page->findChild<VehicleSelectionCard*>();
    ASSERT_NE(card, nullptr);
    // Every visible widget below the card, with its height before the list opens.
    const int cardBottom = card->mapTo(page, QPoint(0, card->height())).y();
    QList<QPair<QPointer<QWidget>, QRect>> below;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->isVisible() && !card->isAncestorOf(w) && w->property("objectName").toString() != "" && w->mapTo(page, QPoint()).y() >= cardBottom
            && w->height() > 20)
            below.append({w, QRect(w->mapTo(page, QPoint()), w->size())});
    }
    ASSERT_FALSE(below.isEmpty());

    QTest::keyClicks(card->searchField()->input(), QStringLiteral("mh1"));
    settle();
    ASSERT_TRUE(card->resultBox()->isVisible());
    const int grown = card->resultBox()->height();
    EXPECT_GT(grown, 100);
    for (const auto& [w, before] : below) {
        if (!w || !w->isVisible())
            continue;
        EXPECT_EQ(w->height(), before.height()) << w->objectName().toStdString() << " is squeezed";
        EXPECT_GE(w->mapTo(page, QPoint()).y(), before.y() + grown / 2) << w->objectName().toStdString() << " stays under the list";
    }
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), "selection_cards/narrow_vehicle_matches").size() > 0);
}

} // namespace
