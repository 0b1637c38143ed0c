/*
 * Checks that calls joining a SharedFlight during a run get that run's result or its exception,
 * and that a call after it starts a new run. Each run stops at a Gate, which keeps it unfinished
 * until the test has made its joins and calls open().
 */
#include "platform/store/shared_flight.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using bx::SharedFlight;

namespace {

// Holds every coroutine that awaits it until open() is called.
struct Gate {
    std::vector<std::coroutine_handle<>> waiting;
    auto wait()
    {
        struct Awaiter {
            Gate* gate;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) { gate->waiting.push_back(h); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }
    void open()
    {
        // The list is emptied before anything resumes, so a coroutine that waits again goes into a
        // new list and not the one being walked.
        for (auto h : std::exchange(waiting, {}))
            h.resume();
    }
};

// A run that counts itself, then waits at the gate.
QCoro::Task<int> countedRun(Gate* gate, int* runs)
{
    ++*runs;
    co_await gate->wait();
    // The result shows which run made it: 41 for the first, 42 for the second.
    co_return 40 + *runs;
}

QCoro::Task<int> failingRun(Gate* gate)
{
    co_await gate->wait();
    throw std::runtime_error("no key");
}

} // namespace

TEST(SharedFlight, CallersDuringARunShareItsResultAndALaterCallRunsAgain)
{
    SharedFlight<int> flight;
    Gate gate;
    int runs = 0;
    auto work = [&] { return countedRun(&gate, &runs); };
    auto first = flight.join(work);
    // This joins while the first run is at the gate, so the counter must stay at 1.
    auto second = flight.join(work);
    EXPECT_TRUE(flight.running());
    gate.open();
    EXPECT_EQ(bx::test::run(std::move(first)), 41);
    EXPECT_EQ(bx::test::run(std::move(second)), 41);
    EXPECT_EQ(runs, 1);

    auto third = flight.join(work);
    gate.open();
    EXPECT_EQ(bx::test::run(std::move(third)), 42);
}

TEST(SharedFlight, AFailureReachesEveryCaller)
{
    SharedFlight<int> flight;
    Gate gate;
    auto work = [&] { return failingRun(&gate); };
    auto first = flight.join(work);
    auto second = flight.join(work);
    gate.open();
    EXPECT_THROW(bx::test::run(std::move(first)), std::runtime_error);
    EXPECT_THROW(bx::test::run(std::move(second)), std::runtime_error);
    // A failed run must end the flight too, or later callers would join a run that is over.
    EXPECT_FALSE(flight.running());
}
