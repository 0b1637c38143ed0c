// End to end on the stand-in: the garage owner's Job Card list, scrolled down on the desktop,
// shows the same card at its top after the window narrows to a phone's width and after it
// widens again, though the two layouts draw a card at different heights.

#include "tests/e2e/standin_road_fixture.h"

#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "tests/support/screenshot.h"

#include <QPointer>
#include <QScrollBar>

using namespace road_test;

namespace breakpoint_scroll {

const QString kOwner = QStringLiteral("9876543210");

class BreakpointScrollRoadTest : public StandinRoadTest {
protected:
    GenericHome* home() const
    {
        for (GenericHome* h : host->findChildren<GenericHome*>())
            if (h->isVisible())
                return h;
        return nullptr;
    }
    QAbstractItemView* jobRows() const
    {
        GenericHome* h = home();
        return h ? h->state()->rowView(0) : nullptr;
    }
    // The row whose card is the first one in sight, -1 when none is.
    int topRow() const
    {
        QAbstractItemView* view = jobRows();
        if (!view || !view->isVisible() || !view->model())
            return -1;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QRect drawn = view->visualRect(view->model()->index(row, 0));
            if (drawn.isValid() && drawn.bottom() > 0)
                return row;
        }
        return -1;
    }
    // Until no request is out for 20 turns in a row, the clock moving.
    void settle()
    {
        int quiet = 0;
        ASSERT_TRUE(settleUntil([&] {
            quiet = ApiHelper::requestsInFlight() == 0 ? quiet + 1 : 0;
            return quiet >= 20;
        }));
    }
};

TEST_F(BreakpointScrollRoadTest, AScrolledJobCardListKeepsItsTopCardAcrossTheBreakpointBothWays)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return jobRows() && jobRows()->model()->rowCount() >= 10; })) << "the seeded cards are not listed";
    ASSERT_NO_FATAL_FAILURE(settle());

    // Dragged down the scroll bar until the fourth card leads.
    const QPointer<QAbstractItemView> wide = jobRows();
    ASSERT_TRUE(wide->verticalScrollBar()->maximum() > 0) << "the desktop list does not scroll";
    wide->scrollTo(wide->model()->index(3, 0), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    const int kept = topRow();
    ASSERT_GT(kept, 0) << "the desktop list did not scroll down";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("scroll/1-scrolled-1280")).isEmpty());

    host->resize(390, 844);
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_TRUE(jobRows() && jobRows() != wide.data()) << "the narrow layout has a list of its own";
    EXPECT_GT(jobRows()->verticalScrollBar()->value(), 0) << "the narrow list starts at its head";
    EXPECT_EQ(topRow(), kept) << "the narrow list leads with another card" << [&] {
        std::string out;
        QAbstractItemView* v = jobRows();
        out += " value " + std::to_string(v->verticalScrollBar()->value()) + " rows " + std::to_string(v->model()->rowCount());
        for (int r = 0; r < 6; ++r) {
            const QRect q = v->visualRect(v->model()->index(r, 0));
            out += " [" + std::to_string(r) + ": " + std::to_string(q.top()) + ".." + std::to_string(q.bottom()) + "]";
        }
        return out;
    }();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("scroll/2-narrowed-390")).isEmpty());
    checkScreen(QStringLiteral("scrolled home after narrowing to 390"));

    host->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(topRow(), kept) << "the desktop list leads with another card after widening";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("scroll/3-widened-1280")).isEmpty());
    checkScreen(QStringLiteral("scrolled home after widening to 1280"));
    EXPECT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, kWaitMs)) << "a reply is still out";
}

} // namespace breakpoint_scroll
