#pragma once
// How a widget shows (and changes) a value that lives in another object, usually its
// controller: a Bound reads the value only while that object lives, and follow() re-runs the
// widget's update through an obx owned by the widget. A widget keeps a Bound, never a pointer
// to an observable, so a controller removed first leaves the widget showing its last value.
//
//   auto* c = bx::screenController<ProfileController>();             // registered or new
//   auto* r = bx::screenController<ReportController>([type] { return new ReportController(type); }, tag);
//   new NormalButton({.text = "Save", .isLoading = {c, c->isSaving}});
//   .selectedIndex = bx::BoundField<int>(c, c->selectedTab)          // read and write
//   .isLoading = bx::Bound<bool>::of(c, [](auto* c) { return c->busyCount() > 0; })
//   .confirmBusy = bx::Bound<bool>::constant(c->isSaving.peek())      // a snapshot
//   .isLoading = std::make_shared<bx::Rx<bool>>(false)                 // shared: lives as long as needed
//
//   // inside the widget:
//   m_props.isLoading.follow(this, [this](bool busy) { setBusy(busy); });

#include "platform/state/registry.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <type_traits>

namespace bx {

// The controller a screen shows, and the way a controller reaches another: the instance
// registered under its type (a route binding may have registered it lazily) or, when none is,
// a new one registered now. Its permanence and session scope come from its class (kPermanent,
// kSessionScoped), never from the caller.
template<typename C>
C* screenController(const QString& tag = {})
{
    return findOrPut<C>([] { return new C; }, tag);
}

// The same for a controller made with arguments (a report type, a product id): `make` runs only
// when none is registered under the type and tag.
template<typename C, typename Make>
    requires std::is_invocable_r_v<C*, Make&>
C* screenController(Make make, const QString& tag = {})
{
    return findOrPut<C>(std::function<C*()>(std::move(make)), tag);
}

template<typename T>
class Bound {
public:
    Bound() = default;

    // `rx` is part of `owner` (a member of it or of what it owns).
    template<typename Owner>
        requires std::is_base_of_v<QObject, Owner>
    Bound(Owner* owner, const Rx<T>& rx)
        : m_owner(owner), m_read(std::make_shared<Reader>([rx = &rx] { return rx->value(); })), m_source(&rx)
    {
    }

    // An observable the Bound shares (a widget's own state, a test's value); null: unbound.
    Bound(std::shared_ptr<const Rx<T>> rx)
    {
        if (!rx)
            return;
        m_read = std::make_shared<Reader>([rx] { return rx->value(); });
        m_source = rx.get();
        m_unowned = true;
    }
    Bound(std::shared_ptr<Rx<T>> rx) : Bound(std::shared_ptr<const Rx<T>>(std::move(rx))) {}

    // A value derived by `read(owner)`; every observable it reads is followed.
    template<typename Owner, typename F>
        requires std::is_base_of_v<QObject, Owner>
    static Bound of(Owner* owner, F read)
    {
        Bound b;
        b.m_owner = owner;
        b.m_read = std::make_shared<Reader>([owner, read = std::move(read)] { return T(read(owner)); });
        return b;
    }

    // A value that never changes (a snapshot taken when the widget was made).
    static Bound constant(T value)
    {
        Bound b;
        b.m_unowned = true;
        b.m_read = std::make_shared<Reader>([value = std::move(value)] { return value; });
        return b;
    }

    bool isBound() const { return bool(m_read); }
    // Whether both read the same observable (or are the same binding).
    bool sameSource(const Bound& other) const
    {
        return m_source ? m_source == other.m_source : m_read == other.m_read;
    }
    // Bound, and what it reads still exists.
    bool isLive() const { return m_read && (m_unowned || m_owner); }

    // The value (followed when read inside obx); `fallback` when unbound or its owner is gone.
    T value(T fallback = T{}) const { return isLive() ? (*m_read)() : fallback; }
    // The same, never followed.
    T peek(T fallback = T{}) const
    {
        detail::RxTrackingScope untracked(nullptr);
        return value(std::move(fallback));
    }

    // Runs `apply` with the value now and after every change, while `widget` lives and the
    // value's owner does. Nothing runs when unbound.
    Worker follow(QObject* widget, std::function<void(const T&)> apply) const
    {
        if (!isBound())
            return {};
        return obx(widget, [self = *this, apply = std::move(apply)] {
            if (self.isLive())
                apply((*self.m_read)());
        });
    }

protected:
    using Reader = std::function<T()>;
    QPointer<QObject> m_owner;
    std::shared_ptr<Reader> m_read;
    const void* m_source = nullptr;
    bool m_unowned = false;
};

// A Bound that the widget may also set (a chosen tab, typed search text).
template<typename T>
class BoundField : public Bound<T> {
public:
    BoundField() = default;

    template<typename Owner>
        requires std::is_base_of_v<QObject, Owner>
    BoundField(Owner* owner, Rx<T>& rx)
        : Bound<T>(owner, rx), m_write(std::make_shared<Writer>([rx = &rx](T v) { rx->set(std::move(v)); }))
    {
    }

    BoundField(std::shared_ptr<Rx<T>> rx) : Bound<T>(rx)
    {
        if (rx)
            m_write = std::make_shared<Writer>([rx](T v) { rx->set(std::move(v)); });
    }

    bool isWritable() const { return m_write && this->isLive(); }
    // Sets the value while its owner lives; otherwise does nothing.
    void set(T value) const
    {
        if (isWritable())
            (*m_write)(std::move(value));
    }
    // Changes the value in place (lists), then notifies.
    template<typename F>
    void update(F&& mutate) const
    {
        if (!isWritable())
            return;
        T v = this->peek();
        std::forward<F>(mutate)(v);
        (*m_write)(std::move(v));
    }

private:
    using Writer = std::function<void(T)>;
    std::shared_ptr<Writer> m_write;
};

} // namespace bx
