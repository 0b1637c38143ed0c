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

// Lays out the whole job card page in a phone-sized window and measures the real widgets, looking
// for parts that reach past the right edge, sideways scrolling and squeezed heights. The fixture's
// helpers walk the widget tree of the open page, so a page must be open and its layout settled
// before they are called. One test compares the empty and the filled page, the other compares
// positions before and after the match list opens.
constexpr int kPhoneWidth = 390;

// Rows are numbered from 1, with the user id offset by 30: matches(5) gives MH12AB1 to MH12AB5
// with users 31 to 35.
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
    // The right edge of the widest visible part of the page, measured against the window, and
    // what that part is.
    std::pair<int, std::string> widestRight() const
    {
        std::pair<int, std::string> widest{0, {}};
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // Hidden parts may hold stale geometry, and scroll bars are not page content.
            if (!w->isVisible() || qobject_cast<QScrollBar*>(w))
                continue;
            // This is the edge just past the last pixel, so a part that fills the window exactly
            // gives 390 and still passes.
            const int right = w->mapTo(host->window(), QPoint(w->width(), 0)).x();
            if (right > widest.first)
                widest.first = right;
            // Name the innermost parts that stick out.
            const auto wide = [](const QWidget* x) { return std::max(x->minimumSizeHint().width(), x->minimumWidth()) > kPhoneWidth - 40; };
            // Wide means a minimum above 390 - 40 = 350. A parent with a visible wide child is
            // left out, so the message names the source and not its whole chain of containers.
            // These names only explain a failure; the number decides it.
            bool innermost = wide(w);
            for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                innermost = innermost && !(child->isVisible() && wide(child));
            if (innermost)
                widest.second += std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " (min " +
                                 std::to_string(w->minimumSizeHint().width()) + "); ";
        }
        return widest;
    }
    // The scrolled body is as high as it wants to be at its width: none of its parts is squeezed.
    bool bodyHasItsHeight() const
    {
        auto* scroll = page->findChild<QScrollArea*>("jobCardScroll");
        QWidget* body = scroll ? page->findChild<QWidget*>("jobCardBody") : nullptr;
        // A missing scroll area or body counts as a failure, so a renamed widget cannot make the
        // height check pass unnoticed.
        if (!body)
            return false;
        // Wrapped content needs more height the narrower it gets, so the wanted height is asked
        // for the actual width where the layout supports that.
        const int wanted = body->hasHeightForWidth() ? body->heightForWidth(body->width()) : body->sizeHint().height();
        return body->height() >= wanted;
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
        const auto [right, what] = widestRight();
        EXPECT_LE(right, kPhoneWidth) << (filled ? "with services: " : "empty: ") << what;
        // Even if everything fits now, a larger minimum would mean the page cannot be laid out at
        // phone width.
        EXPECT_LE(page->minimumSizeHint().width(), kPhoneWidth);
        EXPECT_TRUE(bodyHasItsHeight()) << (filled ? "with services" : "empty");
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("selection_cards/narrow_page_%1").arg(filled ? "filled" : "empty")).size() > 0);
        // Takes the page down so the filled round starts with a new engine and a new page.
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
    // Every named visible part of the scrolled body below the card, where it is before the list opens.
    auto* scroll = page->findChild<QScrollArea*>("jobCardScroll");
    ASSERT_NE(scroll, nullptr);
    QWidget* content = scroll->widget();
    // Positions are measured inside the scrolled content and not the window, so scrolling cannot
    // shift them between the two readings.
    const int cardBottom = card->mapTo(content, QPoint(0, card->height())).y();
    // Guarded pointers, because a widget may be deleted while the list opens; the loop below skips
    // those that are gone.
    QList<QPair<QPointer<QWidget>, QRect>> below;
    for (QWidget* w : content->findChildren<QWidget*>()) {
        if (w->isVisible() && !card->isAncestorOf(w) && !w->objectName().isEmpty() && w->mapTo(content, QPoint()).y() >= cardBottom && w->height() > 20)
            below.append({w, QRect(w->mapTo(content, QPoint()), w->size())});
    }
    // With nothing recorded, the loop at the end would pass without checking a single field.
    ASSERT_FALSE(below.isEmpty());
    EXPECT_TRUE(bodyHasItsHeight());

    QTest::keyClicks(card->searchField()->input(), QStringLiteral("mh1"));
    settle();
    ASSERT_TRUE(card->resultBox()->isVisible());
    EXPECT_TRUE(bodyHasItsHeight());
    const int grown = card->resultBox()->height();
    EXPECT_GT(grown, 100);
    for (const auto& [w, before] : below) {
        if (!w || !w->isVisible())
            continue;
        EXPECT_EQ(w->height(), before.height()) << w->objectName().toStdString() << " is squeezed";
        // Asks for at least half the list's height: with a list 200 high, a field that was at 600
        // must now be at 700 or lower.
        EXPECT_GE(w->mapTo(content, QPoint()).y(), before.y() + grown / 2) << w->objectName().toStdString() << " stays under the list";
    }
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), "selection_cards/narrow_vehicle_matches").size() > 0);
}

} // namespace
