#include "app/core/debounce_helper.h"

DebounceHelper::DebounceHelper(int ms) : milliseconds(ms) {}

DebounceHelper::~DebounceHelper() { cancel(); }

void DebounceHelper::run(std::function<void()> action)
{
    cancel();
    const quint64 generation = ++m_state->generation;
    std::weak_ptr<State> weak = m_state;
    bx::Clock& clock = bx::Clock::instance();
    const auto id = clock.singleShot(milliseconds, [this, weak, generation, action = std::move(action)] {
        const auto state = weak.lock();
        if (!state || state->generation != generation)
            return;
        _timer.reset();
        action();
    });
    _timer = Pending{&clock, id};
}

void DebounceHelper::cancel()
{
    if (!_timer)
        return;
    ++m_state->generation;
    // A timer of a clock that has since been replaced (tests) cannot be cancelled there; the
    // generation check keeps it from running.
    if (&bx::Clock::instance() == _timer->clock)
        _timer->clock->cancel(_timer->id);
    _timer.reset();
}
