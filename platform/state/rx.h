#pragma once
// Observable values. An Rx<T> holds a value, tells its listeners when it changes and records
// every read for the reaction that is running (obx), so screens re-render what they read.
//
//   bx::Rx<QString> name;          // value() / operator() read and track, peek() reads only
//   name.set("Asha");              // notifies only when the value differs (operator== if any)
//   list.update([](auto& l) { l.append(3); });   // mutate in place, then notify
//   name.refresh();                // notify without a change
//
// Listeners run synchronously, in the order they registered. Everything is UI-thread only.

#include <QtGlobal>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace bx {

class RxBase;

namespace detail {

// One listener of one observable. Both the observable and the listener's owner hold it; either
// side switches it off (`active`), so neither needs to outlive the other.
struct RxListener {
    std::function<void()> callback;
    bool active = true;
};
using RxListenerPtr = std::shared_ptr<RxListener>;

// What a running reaction implements to learn which observables it read.
class RxTracker {
public:
    virtual void tracked(const RxBase& rx) = 0;

protected:
    ~RxTracker() = default;
};

// Makes `tracker` (may be nullptr: reads untracked) the current one for the scope.
class RxTrackingScope {
public:
    explicit RxTrackingScope(RxTracker* tracker);
    ~RxTrackingScope();
    RxTrackingScope(const RxTrackingScope&) = delete;
    RxTrackingScope& operator=(const RxTrackingScope&) = delete;
};

// A tracker that is destroyed while it is on the tracking stack stops receiving reads.
void forgetTracker(RxTracker* tracker);

// Whether values can really be compared: std::vector, std::pair and std::optional declare
// operator== even when their elements have none.
template<typename T>
struct HasEquality : std::bool_constant<std::equality_comparable<T>> {};
template<typename A, typename B>
struct HasEquality<std::pair<A, B>> : std::bool_constant<HasEquality<std::remove_cv_t<A>>::value && HasEquality<std::remove_cv_t<B>>::value> {};
template<typename T>
struct HasEquality<std::optional<T>> : HasEquality<T> {};
template<typename T>
    requires requires(const T& c) {
        typename T::value_type;
        c.begin();
        c.end();
    }
struct HasEquality<T> : std::bool_constant<std::equality_comparable<T> && HasEquality<typename T::value_type>::value> {};

} // namespace detail

// The untyped half of every Rx: listeners, read tracking, notification.
class RxBase {
public:
    RxBase(const RxBase&) = delete;
    RxBase& operator=(const RxBase&) = delete;

    // Registers `callback` to run after every notification; switch the returned listener off
    // (`->active = false`) to stop it. Runs in registration order.
    detail::RxListenerPtr listen(std::function<void()> callback) const;

    // Unique for the life of the process (never reused, unlike an address).
    quint64 serial() const { return m_serial; }
    int listenerCount() const;

    // Tells every listener, even when nothing changed.
    void refresh() { notify(); }

protected:
    RxBase();
    ~RxBase();
    void reportRead() const;
    void notify();

private:
    mutable std::vector<detail::RxListenerPtr> m_listeners;
    mutable std::size_t m_compactAt = 8;
    bool* m_destroyed = nullptr; // set by the destructor while notify() runs
    quint64 m_serial;
};

template<typename T>
class Rx final : public RxBase {
public:
    Rx() : m_value{} {}
    explicit Rx(T initial) : m_value(std::move(initial)) {}

    // Reads and records the read for the running reaction.
    const T& value() const
    {
        reportRead();
        return m_value;
    }
    const T& operator()() const { return value(); }
    // Reads without recording (for code that must not re-run on this value).
    const T& peek() const { return m_value; }

    // Stores `v`; listeners run only when it differs. Types without operator== always notify.
    void set(T v)
    {
        if constexpr (detail::HasEquality<T>::value) {
            if (m_value == v)
                return;
        }
        m_value = std::move(v);
        notify();
    }

    // Changes the value in place (lists, maps, records), then notifies.
    template<typename F>
    void update(F&& mutate)
    {
        std::forward<F>(mutate)(m_value);
        notify();
    }

private:
    T m_value;
};

} // namespace bx
