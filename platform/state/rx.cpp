#include "platform/state/rx.h"

#include <algorithm>

namespace bx {

namespace detail {
namespace {

// Reactions nest (an obx built inside another's run); the innermost one gets the reads.
std::vector<RxTracker*>& trackers()
{
    static std::vector<RxTracker*> stack;
    return stack;
}

quint64 nextSerial()
{
    static quint64 serial = 0;
    return ++serial;
}

} // namespace

RxTrackingScope::RxTrackingScope(RxTracker* tracker) { trackers().push_back(tracker); }

RxTrackingScope::~RxTrackingScope() { trackers().pop_back(); }

void forgetTracker(RxTracker* tracker)
{
    for (auto& t : trackers()) {
        if (t == tracker)
            t = nullptr;
    }
}

} // namespace detail

RxBase::RxBase() : m_serial(detail::nextSerial()) {}

RxBase::~RxBase()
{
    if (m_destroyed)
        *m_destroyed = true;
    for (auto& l : m_listeners)
        l->active = false;
}

detail::RxListenerPtr RxBase::listen(std::function<void()> callback) const
{
    // Listeners switched off by their owners are dropped here, not while a notification runs.
    if (!m_destroyed && m_listeners.size() >= m_compactAt) {
        std::erase_if(m_listeners, [](const detail::RxListenerPtr& l) { return !l->active; });
        m_compactAt = std::max<std::size_t>(8, m_listeners.size() * 2);
    }
    auto listener = std::make_shared<detail::RxListener>();
    listener->callback = std::move(callback);
    m_listeners.push_back(listener);
    return listener;
}

int RxBase::listenerCount() const
{
    return int(std::count_if(m_listeners.begin(), m_listeners.end(),
                             [](const detail::RxListenerPtr& l) { return l->active; }));
}

void RxBase::reportRead() const
{
    auto& stack = detail::trackers();
    if (!stack.empty() && stack.back())
        stack.back()->tracked(*this);
}

void RxBase::notify()
{
    // A listener may destroy this observable (its owner closed); stop at once then, and tell
    // an outer notify() of the same observable too. A listener that throws passes the
    // exception on after the observable forgets this frame's flag.
    struct Frame {
        RxBase* rx;
        bool destroyed = false;
        bool* outer;
        explicit Frame(RxBase* r) : rx(r), outer(r->m_destroyed) { rx->m_destroyed = &destroyed; }
        ~Frame()
        {
            if (destroyed) {
                if (outer)
                    *outer = true;
            } else {
                rx->m_destroyed = outer;
            }
        }
    } frame(this);
    // Listeners added while notifying wait for the next change.
    const std::size_t count = m_listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RxListenerPtr listener = m_listeners[i];
        if (!listener->active)
            continue;
        listener->callback();
        if (frame.destroyed)
            return;
    }
}

} // namespace bx
