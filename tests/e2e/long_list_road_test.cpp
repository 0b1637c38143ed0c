// End to end on the stand-in seeded with 1,000 job cards for the demo garage: a user wheeling
// down the garage home's Job Card list reaches card 1,000, page after page, without the list
// ever pausing. The program's own clock bounds each gap by the load-more interval and a page's
// time; the wall clock is printed and bounded loosely, for a loaded machine.

#include "tests/e2e/standin_road_fixture.h"

#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace road_test;

namespace long_list_road {

constexpr int kCards = 1000;
// The program's time between two turns of the wheel.
constexpr int kStepMs = 400;

class LongListRoadTest : public StandinRoadTest {
protected:
    LongListRoadTest()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRONTIVEX_STANDIN_JOB_CARDS"), QString::number(kCards));
        server.setProcessEnvironment(env);
    }
    CardListView* jobRows() const
    {
        for (GenericHome* h : host->findChildren<GenericHome*>())
            if (h->isVisible())
                return qobject_cast<CardListView*>(h->state()->rowView(0));
        return nullptr;
    }
    // Three notches down over the list at once, as a quickly turned mouse wheel sends them.
    static void wheelDown(CardListView* view)
    {
        const QPoint at = view->viewport()->rect().center();
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(view->viewport(), &event);
    }
};

TEST_F(LongListRoadTest, WheelingToTheEndOfTheJobCardListShowsCardOneThousandWithoutAPauseBetweenPages)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    GarageEmpHomeController* c = GarageEmpHomeController::findOrCreate();
    ASSERT_TRUE(settleUntil([&] { return jobRows() && jobRows()->isVisible() && c->jobs.rows.peek().size() >= 10; }));
    CardListView* view = jobRows();

    // A quick turn of the wheel every 400 ms of the program's clock while no request is out
    // (its time limits run on the same clock); each page's arrival is noted on both clocks.
    QElapsedTimer wall;
    wall.start();
    qint64 lastWall = 0;
    qint64 lastClock = clock.clock.nowMs();
    qsizetype shown = c->jobs.rows.peek().size();
    std::vector<qint64> wallGaps;
    std::vector<qint64> clockGaps;
    QElapsedTimer step;
    qint64 waitingMs = 0;
    const bool done = waitUntil(
        [&] {
            if (ApiHelper::requestsInFlight() > 0 && step.isValid())
                waitingMs += step.elapsed();
            step.start();
            if (ApiHelper::requestsInFlight() == 0) {
                clock.clock.advance(kStepMs);
                wheelDown(view);
            }
            feature_test::flushDeletes();
            const qsizetype now = c->jobs.rows.peek().size();
            if (now != shown) {
                shown = now;
                wallGaps.push_back(wall.elapsed() - lastWall);
                clockGaps.push_back(clock.clock.nowMs() - lastClock);
                lastWall = wall.elapsed();
                lastClock = clock.clock.nowMs();
            }
            return now >= kCards && !c->jobs.hasMore.peek();
        },
        240000);
    ASSERT_FALSE(wallGaps.empty());
    const qint64 longestWall = *std::max_element(wallGaps.begin(), wallGaps.end());
    const qint64 longestClock = *std::max_element(clockGaps.begin(), clockGaps.end());
    std::printf("[ figure ] %d cards in %zu pages: %lld ms wall, %lld ms of it with a page request out; longest gap between pages "
                "%lld ms wall, %lld ms on the program's clock\n",
                int(shown), wallGaps.size() + 1, static_cast<long long>(wall.elapsed()), static_cast<long long>(waitingMs),
                static_cast<long long>(longestWall), static_cast<long long>(longestClock));
    ASSERT_TRUE(done) << "stopped at " << shown << " cards";
    EXPECT_EQ(shown, kCards);
    EXPECT_EQ(wallGaps.size(), size_t(kCards / 10 - 1)) << "one page of ten at a time";
    // The interval, and at most one turn of the wheel to bring the view near the end again.
    EXPECT_LE(longestClock, SmoothScrollWrapper::kLoadMoreIntervalMs + kStepMs) << "a page waited longer than the interval";
    EXPECT_LT(longestWall, 6000) << "a pause between pages";

    // The end of the list is in sight and shows the oldest card, the thousandth.
    // Cards measured as they come into sight can be taller than the mean the rows above were
    // counted with, so the end moves on: scroll again until it stays, as a user would.
    ASSERT_TRUE(settleUntil([&] {
        view->scrollToBottom();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        return view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum();
    }));
    const QModelIndex last = view->model()->index(kCards - 1, 0);
    ASSERT_TRUE(last.isValid());
    const QRect lastRect = view->cardRect(kCards - 1);
    EXPECT_TRUE(lastRect.isValid() && view->viewport()->rect().intersects(lastRect))
        << "card 1,000 at y " << lastRect.y() << " h " << lastRect.height() << ", the view " << view->viewport()->height() << " high";
    EXPECT_EQ(c->jobs.rows.peek().at(kCards - 1).jobCardNumber.value_or(QString()), QStringLiteral("JC-1001"));
    // JC-1001 is the demo customer's Swift.
    QString shownTexts;
    EXPECT_TRUE(settleUntil([&] {
        shownTexts = cardTexts(view->cardDelegate()->cardFor(last)).join(QStringLiteral("|"));
        return shownTexts.contains(QStringLiteral("Anil Sharma")) && shownTexts.contains(QStringLiteral("MH12AB1234"));
    })) << "the last card shows " << shownTexts.toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-long-list-end")).isEmpty());
}

} // namespace long_list_road
