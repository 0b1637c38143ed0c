#pragma once
// Runs only the last action of a burst: every run() restarts the wait, so a search box asks the
// server once the user has paused typing.
//
//   DebounceHelper m_search{500};
//   m_search.run([this] { reload(); });   // from the text handler
//   m_search.cancel();                    // when the owner closes
//
// The wait runs on bx::Clock::instance(). Destroying the helper cancels what is pending.

#include <functional>
#include <memory>
#include <optional>

#include "platform/state/clock.h"

class DebounceHelper {
public:
    explicit DebounceHelper(int milliseconds);
    ~DebounceHelper();
    DebounceHelper(const DebounceHelper&) = delete;
    DebounceHelper& operator=(const DebounceHelper&) = delete;

    const int milliseconds;

    // Cancels a pending action and starts the wait for `action` afresh.
    void run(std::function<void()> action);
    // Drops the pending action, if any; the helper stays usable.
    void cancel();
    bool isPending() const { return _timer.has_value(); }

private:
    struct Pending {
        bx::Clock* clock;
        bx::Clock::TimerId id;
    };
    // Shared with the timer's callback, which runs only while it still names its own run.
    struct State {
        quint64 generation = 0;
    };

    std::optional<Pending> _timer;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
