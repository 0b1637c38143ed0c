/*
 * Drives timers by hand to check firing order, cancelling and contexts that die early. While a
 * ScopedManualClock exists, Clock::instance() returns it and the tests move time with advance().
 * Once it goes out of scope, the system clock answers again.
 */
#include "platform/state/manual_clock.h"

#include <QObject>
#include <gtest/gtest.h>
#include <vector>

using bx::Clock;
using bx::ScopedManualClock;

TEST(ManualClock, FiresDueTimersInTimeOrderAndChainedOnesWithinTheStep)
{
    ScopedManualClock scoped(1000);
    std::vector<QString> fired;
    Clock& clock = Clock::instance();
    clock.singleShot(300, [&] { fired.push_back("b@" + QString::number(clock.nowMs())); });
    clock.singleShot(100, [&] {
        fired.push_back("a@" + QString::number(clock.nowMs()));
        clock.singleShot(100, [&] { fired.push_back("c@" + QString::number(clock.nowMs())); });
    });
    const auto late = clock.singleShot(1000, [&] { fired.push_back("late"); });

    // From 1000 this reaches 1299: a fires at 1100, and the timer it sets for 1200 still falls
    // within the step, while b at 1300 has to wait.
    scoped.clock.advance(299);
    EXPECT_EQ(fired, (std::vector<QString>{"a@1100", "c@1200"}));
    scoped.clock.advance(1);
    EXPECT_EQ(fired.back(), "b@1300");
    EXPECT_EQ(clock.nowMs(), 1300);

    clock.cancel(late);
    scoped.clock.advance(5000);
    EXPECT_EQ(fired.size(), 3u);
}

TEST(ManualClock, SkipsTimersWhoseContextDied)
{
    ScopedManualClock scoped;
    int runs = 0;
    auto* context = new QObject;
    Clock::instance().singleShot(10, [&] { ++runs; }, context);
    delete context;
    scoped.clock.advance(20);
    EXPECT_EQ(runs, 0);
}

TEST(SystemClock, IsTheInstanceOnceTheManualClockIsGone)
{
    {
        ScopedManualClock scoped(5);
        EXPECT_EQ(Clock::instance().nowMs(), 5);
    }
    EXPECT_GT(Clock::instance().nowMs(), 1'600'000'000'000);
}
