/*
 * Checks the callbacks that hang on observables: obx, which runs at once and again whenever
 * something it read changes, and the workers ever, once and interval, which wait for later
 * changes. Much of it concerns lifetime, because owner, observable and callback can each end
 * first, sometimes from within the callback itself. Timed cases run on a manual clock that the
 * test advances, so firing times are exact. Listener counts show that a finished callback is also
 * removed from its observable.
 */
#include "platform/state/manual_clock.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QObject>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using bx::Rx;
using bx::ScopedManualClock;

TEST(Obx, RerunsOncePerChangeOfEitherObservableAndNeverAfterItsOwnerIsGone)
{
    Rx<QString> name("Asha");
    Rx<int> count(1);
    auto owner = std::make_unique<QObject>();
    std::vector<QString> renders;
    bx::obx(owner.get(), [&] {
        // Reading one observable twice still means one re-run per change.
        renders.push_back(name() + QString::number(count()) + name.value());
    });
    EXPECT_EQ(renders, (std::vector<QString>{"Asha1Asha"}));

    name.set("Ravi");
    count.set(2);
    count.set(2); // no change, no run
    EXPECT_EQ(renders, (std::vector<QString>{"Asha1Asha", "Ravi1Ravi", "Ravi2Ravi"}));

    owner.reset();
    name.set("Meera");
    count.refresh();
    EXPECT_EQ(renders.size(), 3u);
    // The owner's end has to take the listeners off the observables as well as silence them;
    // otherwise they would pile up on a long-lived observable.
    EXPECT_EQ(name.listenerCount(), 0);
    EXPECT_EQ(count.listenerCount(), 0);
}

TEST(Obx, CollectsItsDependenciesAfreshOnEveryRun)
{
    Rx<bool> useFirst(true);
    Rx<int> first(1);
    Rx<int> second(2);
    QObject owner;
    int runs = 0;
    int shown = 0;
    bx::obx(&owner, [&] {
        // The first run reads useFirst and first, the second reads useFirst and second. After that
        // a change of first must leave runs at 2, and a change of second brings it to 3.
        ++runs;
        shown = useFirst() ? first() : second();
    });

    useFirst.set(false);
    EXPECT_EQ(shown, 2);
    first.set(10); // no longer read
    EXPECT_EQ(runs, 2);
    second.set(20);
    EXPECT_EQ(shown, 20);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(first.listenerCount(), 0);
}

TEST(Obx, SurvivesEitherSideDyingFirst)
{
    // The observable goes first: its owner (a controller) closed before the screen.
    auto owner = std::make_unique<QObject>();
    auto rx = std::make_unique<Rx<int>>(0);
    Rx<int> other(0);
    int runs = 0;
    bx::obx(owner.get(), [&] {
        ++runs;
        // The re-run set off by other comes after rx was reset, so the callback has to test the
        // pointer before it reads.
        if (rx)
            (void)rx->value();
        (void)other.value();
    });
    rx.reset();
    other.set(1);
    EXPECT_EQ(runs, 2);
    owner.reset();

    // The owner goes first; the observable lives on and changes.
    Rx<int> survivor(0);
    auto screen = std::make_unique<QObject>();
    bx::obx(screen.get(), [&] { (void)survivor.value(); ++runs; });
    screen.reset();
    survivor.set(5);
    // The count was 2, and the first run of the second obx makes it 3; the change to survivor
    // after its screen died adds nothing.
    EXPECT_EQ(runs, 3);
}

TEST(Obx, AChangeMadeDuringItsRunReRunsItAfterwardsNotInside)
{
    Rx<int> level(0);
    QObject owner;
    int depth = 0;
    int maxDepth = 0;
    int runs = 0;
    bx::obx(&owner, [&] {
        ++depth;
        ++runs;
        maxDepth = std::max(maxDepth, depth);
        // Each run below 3 writes the observable it has just read. The runs see 0, 1, 2 and 3,
        // which makes four, and a depth above 1 would mean a re-run had started inside another.
        if (level() < 3)
            level.set(level.peek() + 1);
        --depth;
    });
    EXPECT_EQ(level.peek(), 3);
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(maxDepth, 1);
}

TEST(Obx, KeepsItsPlaceAmongTheListenersAcrossReRuns)
{
    Rx<int> rx(0);
    QObject owner;
    std::vector<QString> order;
    bx::obx(&owner, [&] { (void)rx(); order.push_back("obx"); });
    bx::ever(rx, [&] { order.push_back("ever"); }, &owner);
    rx.set(1);
    rx.set(2);
    // The leading obx is its immediate first run, while ever stays silent until a change. If a
    // re-run registered its listener anew at the end, the second change would give ever before
    // obx.
    EXPECT_EQ(order, (std::vector<QString>{"obx", "obx", "ever", "obx", "ever"}));
}

TEST(Obx, MayDestroyItsOwnOwner)
{
    Rx<int> rx(0);
    auto* owner = new QObject;
    int runs = 0;
    bx::obx(owner, [&] {
        ++runs;
        if (rx() == 1) {
            delete owner;
            // This uses a captured reference after the owner is gone, so the callable has to stay
            // alive until its current run returns.
            owner = nullptr;
        }
    });
    rx.set(1);
    rx.set(2);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(owner, nullptr);
}

TEST(Workers, EverReportsEveryLaterChangeAndOnceOnlyTheFirst)
{
    Rx<QString> rx("start");
    auto owner = std::make_unique<QObject>();
    std::vector<QString> ever;
    std::vector<QString> once;
    bx::ever(rx, [&](const QString& v) { ever.push_back(v); }, owner.get());
    const bx::Worker onceWorker = bx::once(rx, [&](const QString& v) { once.push_back(v); }, owner.get());

    rx.set("a");
    rx.set("b");
    EXPECT_EQ(ever, (std::vector<QString>{"a", "b"}));
    EXPECT_EQ(once, (std::vector<QString>{"a"}));
    EXPECT_TRUE(onceWorker.isDisposed());

    owner.reset();
    rx.set("c");
    EXPECT_EQ(ever.size(), 2u);
}

TEST(Workers, IntervalReportsAtMostOncePerWindowWithTheLatestValue)
{
    // Starts time at 0 and must exist before the worker, so that the interval's timer is measured
    // on this clock.
    ScopedManualClock clock(0);
    Rx<int> rx;
    QObject owner;
    std::vector<std::pair<qint64, int>> fired;
    bx::interval(rx, [&](int v) { fired.emplace_back(clock.clock.nowMs(), v); }, 300, &owner);

    rx.set(1);
    clock.clock.advance(100);
    rx.set(2);
    clock.clock.advance(100);
    rx.set(3);
    clock.clock.advance(100); // window 0..300 closes
    clock.clock.advance(100);
    rx.set(4); // opens 400..700
    clock.clock.advance(300);
    // The set at 0 opens a window, and the values 2 and 3 replace 1 while it is open, so 300
    // reports 3. Nothing is pending at 400, so the 4 set then opens a new window that ends at 700.
    EXPECT_EQ(fired, (std::vector<std::pair<qint64, int>>{{300, 3}, {700, 4}}));
}

TEST(Workers, NoWorkerFiresAfterItsDisposalItsOwnerOrItsObservableIsGone)
{
    ScopedManualClock clock(0);
    int fired = 0;
    auto count = [&] { ++fired; };

    // Disposed through its handle, with a timer pending.
    Rx<int> rx;
    QObject owner;
    bx::Worker spaced = bx::interval(rx, count, 100, &owner);
    bx::Worker every = bx::ever(rx, count, &owner);
    every.dispose();
    // Only the interval can react here, as the other worker is already disposed; this set starts
    // the timer that the next line must cancel.
    rx.set(1);
    spaced.dispose();
    clock.clock.advance(200);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(spaced.isDisposed() && every.isDisposed());

    // The owner dies with a timer pending.
    auto shortLived = std::make_unique<QObject>();
    bx::interval(rx, count, 100, shortLived.get());
    rx.set(2);
    shortLived.reset();
    // Advances twice the interval, so a timer left behind by the dead owner would have fired by
    // now.
    clock.clock.advance(200);
    EXPECT_EQ(fired, 0);

    // The observable dies with a timer pending: its value is gone, nothing is reported.
    auto dying = std::make_unique<Rx<QString>>();
    bx::interval(*dying, [&](const QString&) { ++fired; }, 100, &owner);
    dying->set("x");
    dying.reset();
    clock.clock.advance(200);
    EXPECT_EQ(fired, 0);
}

TEST(Workers, AWorkerMayDisposeItselfFromItsCallback)
{
    Rx<int> rx;
    QObject owner;
    std::vector<int> seen;
    // Declared before it is assigned so that the callback can capture the handle by reference.
    // That works because ever does not call back during registration.
    bx::Worker worker;
    worker = bx::ever(rx, [&](int v) {
        seen.push_back(v);
        if (v == 2)
            worker.dispose();
    }, &owner);
    rx.set(1);
    rx.set(2);
    rx.set(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(rx.listenerCount(), 0);
}
