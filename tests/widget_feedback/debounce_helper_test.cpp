/*
 * Runs DebounceHelper on a manual clock, so a delay passes only through advance and nothing waits
 * in real time. A new run replaces the pending action and starts the delay again, while cancel and
 * destruction drop it. The actions record their number or raise a counter, which shows what ran.
 */
#include "app/core/debounce_helper.h"
#include "platform/state/manual_clock.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct DebouncedRun {
    int action;
    qint64 at;
    bool operator==(const DebouncedRun&) const = default;
};

} // namespace

TEST(DebounceHelper, OnlyTheLastOfABurstRunsAFullDelayAfterIt)
{
    bx::ScopedManualClock c(0);
    DebounceHelper search(500);
    std::vector<DebouncedRun> ran;
    // Stores the clock time with the number, so the test sees when an action ran and not just
    // which one.
    auto action = [&](int n) { return [&ran, &c, n] { ran.push_back({n, c.clock.nowMs()}); }; };

    search.run(action(1));
    c.clock.advance(100);
    search.run(action(2));
    c.clock.advance(100);
    search.run(action(3));
    EXPECT_TRUE(search.isPending());
    c.clock.advance(499);
    EXPECT_TRUE(ran.empty());
    c.clock.advance(1);
    // The third run came at 200 ms, and 200 + 500 = 700.
    EXPECT_EQ(ran, (std::vector<DebouncedRun>{{3, 700}}));
    EXPECT_FALSE(search.isPending());
    c.clock.advance(2000);
    EXPECT_EQ(ran.size(), 1u) << "nothing of the burst runs later";

    // After the timer fired a new run waits the full delay again.
    search.run(action(4));
    c.clock.advance(499);
    EXPECT_EQ(ran.size(), 1u);
    c.clock.advance(1);
    // The clock stood at 700 + 2000 = 2700 when run 4 was requested.
    EXPECT_EQ(ran.back(), (DebouncedRun{4, 2700 + 500}));
}

TEST(DebounceHelper, CancelDropsThePendingRunAndLeavesTheHelperUsable)
{
    bx::ScopedManualClock c(0);
    int runs = 0;
    DebounceHelper fresh(350);
    fresh.cancel(); // nothing pending: nothing happens
    EXPECT_FALSE(fresh.isPending());

    fresh.run([&] { ++runs; });
    c.clock.advance(200);
    fresh.cancel();
    c.clock.advance(1000);
    EXPECT_EQ(runs, 0);
    // The cancel must take its timer off the clock, not merely skip the action when it fires.
    EXPECT_EQ(c.clock.pendingTimers(), 0);

    fresh.run([&] { ++runs; });
    c.clock.advance(350);
    EXPECT_EQ(runs, 1);

    {
        DebounceHelper closing(500);
        closing.run([&] { ++runs; });
    }
    c.clock.advance(1000);
    EXPECT_EQ(runs, 1) << "a destroyed helper runs nothing";
}
