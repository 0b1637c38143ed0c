#pragma once
// The global instance registry: one instance per type and optional tag, owned by the registry.
//
//   auto* c = bx::put(new SiteSettingsController, {}, /*permanent*/ true);
//   bx::lazyPut<MultipleLogoutController>([] { return new MultipleLogoutController; });
//   bx::find<MultipleLogoutController>()->fetchDeviceList();   // created here, on first find
//
// - Putting a type+tag that is registered keeps the registered instance, deletes the new one
//   and returns the kept one. A lazy entry not created yet takes the new instance.
// - Lifecycle: a public `onInit()` of the type runs once the instance is registered (put, or
//   created by a lazy factory); a public `onClose()` runs when the registry removes it.
// - The registry deletes what it removes. QObject instances go through deleteLater(), so a
//   controller may remove itself from inside its own method; removal takes effect at once.
//   A QObject deleted elsewhere simply drops out of the registry.
// - Session scope: a type that declares `static constexpr bool kSessionScoped = true;`
//   belongs to the signed-in user; removeSessionScoped() (the session clean-up) removes every
//   such entry, permanent ones too, however it was registered.
// - Permanence: a type that declares `static constexpr bool kPermanent = true;` is permanent
//   however it is put, so the first caller to run cannot decide otherwise. One that declares
//   `kPermanentUntagged` instead is permanent for its untagged instance only: the one the app
//   shares outlives pages, while an instance a page registers under its own tag goes with it.
// - Session end: endSession(reason) calls a public `onSessionEnd(SessionEndReason)` of every
//   created instance whose class declares one, and the steps added with addSessionEndStep, by step number
//   (`static constexpr int kSessionEndStep`, else kLastSessionEndStep), then registration order.
//   A hook that throws is reported and the next one runs. The type names itself in reports
//   by `static constexpr const char* kSessionEndSubject`, else by its class name.
// - A removed QObject counts as gone at once (bx::isGone, guards and calls of its own),
//   even while Qt deletes it later.
// - Route scopes: entries put, or created lazily, between beginRouteScope(key) and
//   endRouteScope() belong to that key; removeRouteScope(key) removes them, except the
//   permanent ones. The navigation opens one scope per page it builds.
// - A page that is being replaced has its scope retired first: a put or lazyPut of one of
//   its types+tags, or a find from another page's scope that can use a factory, then gets a
//   new instance, while the old one stays with the old page until its scope is removed.
// UI thread only.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

class QObject;

namespace bx {

// Why the signed-in user's session ends; a session-end hook may act on it.
enum class SessionEndReason { SignIn, SignOut, SessionExpiry, AccountDeletion };

// The step of a session-end hook that names none: after every numbered one.
inline constexpr int kLastSessionEndStep = 1000;

// Whether T itself declares `void onSessionEnd(SessionEndReason)`.
template<typename T, typename = void>
struct DeclaresSessionEnd : std::false_type {};
template<typename T>
struct DeclaresSessionEnd<T, std::void_t<decltype(&T::onSessionEnd)>>
    : std::is_same<decltype(&T::onSessionEnd), void (T::*)(SessionEndReason)> {};

// Thrown by find() when nothing is registered under the type and tag.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Registry {
public:
    static Registry& instance();

    // Registers `instance` (taking ownership) unless type+tag is registered; returns the
    // instance in use.
    template<typename T>
    T* put(T* instance, const QString& tag = {}, bool permanent = false)
    {
        return static_cast<T*>(putImpl(typeid(T), tag, instance, opsFor<T>(), permanent || isPermanent<T>(tag)));
    }

    // Registers a factory; the instance is created by the first find. With
    // `recreateAfterRemove`, a removal deletes the instance but keeps the factory, so the next
    // find creates a new one. Does nothing when type+tag is registered.
    template<typename T>
    void lazyPut(std::function<T*()> factory, const QString& tag = {}, bool recreateAfterRemove = false)
    {
        lazyPutImpl(typeid(T), tag, [f = std::move(factory)]() -> void* { return f(); }, opsFor<T>(), recreateAfterRemove, isPermanent<T>(tag));
    }

    // The registered instance (created now if lazy); throws RegistryError when none.
    template<typename T>
    T* find(const QString& tag = {})
    {
        return static_cast<T*>(findImpl(typeid(T), tag, true));
    }
    template<typename T>
    T* findOrNull(const QString& tag = {})
    {
        return static_cast<T*>(findImpl(typeid(T), tag, false));
    }
    // The registered instance, or `factory()` registered now when none.
    template<typename T>
    T* findOrPut(const std::function<T*()>& factory, const QString& tag = {}, bool permanent = false)
    {
        if (T* found = findOrNull<T>(tag))
            return found;
        return put<T>(factory(), tag, permanent);
    }

    // True also for a lazy entry whose instance is not created yet.
    template<typename T>
    bool isRegistered(const QString& tag = {}) const
    {
        return isRegisteredImpl(typeid(T), tag);
    }
    // True once the instance exists (a lazy entry has been found).
    template<typename T>
    bool isCreated(const QString& tag = {}) const
    {
        return isCreatedImpl(typeid(T), tag);
    }

    // Removes type+tag. A permanent entry stays unless `force`. Returns whether it was removed.
    template<typename T>
    bool remove(const QString& tag = {}, bool force = false)
    {
        return removeImpl(typeid(T), tag, force);
    }

    void beginRouteScope(const QString& routeKey);
    void endRouteScope();
    // The innermost open scope, or empty.
    QString currentRouteScope() const;
    // Removes the non-permanent entries of the scope, newest first; returns how many.
    int removeRouteScope(const QString& routeKey);
    // Marks the scope's entries as leaving (see above); unretire undoes it.
    void retireRouteScope(const QString& routeKey);
    void unretireRouteScope(const QString& routeKey);
    // Removes every non-permanent entry, newest first (the session clean-up); returns how many.
    int removeAllNonPermanent();
    // Removes every session-scoped entry, permanent ones too, newest first; returns how many.
    int removeSessionScoped();

    // A session-end step that is no instance's hook (state a class keeps beside its instances).
    void addSessionEndStep(int step, const QString& subject, std::function<void(SessionEndReason)> run);
    // Runs the session-end hooks and steps (see above); `failed(subject, what)` hears of each
    // one that threw. Returns how many ran.
    using SessionEndFailure = std::function<void(const QString& subject, const QString& what)>;
    int endSession(SessionEndReason reason, const SessionEndFailure& failed);
    // The subjects endSession would run now, in its order.
    QStringList sessionEndPlan() const;
    // Removes everything, permanent entries too, and closes all scopes (tests).
    void reset();

    int count() const;

    // Type-erased operations of one registered type.
    struct Ops {
        void (*init)(void*);
        void (*close)(void*);
        void (*destroy)(void*);
        QObject* (*asQObject)(void*);
        const char* (*typeName)();
        bool sessionScoped;
        void (*sessionEnd)(void*, SessionEndReason); // null: the type has no hook
        int sessionEndStep;
        const char* sessionEndSubject; // null: the class name
    };

private:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    template<typename T>
    static constexpr bool isSessionScoped()
    {
        if constexpr (requires { T::kSessionScoped; })
            return T::kSessionScoped;
        else
            return false;
    }

    template<typename T>
    static bool isPermanent(const QString& tag)
    {
        if constexpr (requires { T::kPermanent; })
            return T::kPermanent;
        else if constexpr (requires { T::kPermanentUntagged; })
            return T::kPermanentUntagged && tag.isEmpty();
        else
            return false;
    }

    template<typename T>
    static constexpr int sessionEndStepOf()
    {
        if constexpr (requires { T::kSessionEndStep; })
            return T::kSessionEndStep;
        else
            return kLastSessionEndStep;
    }

    template<typename T>
    static constexpr const char* sessionEndSubjectOf()
    {
        if constexpr (requires { T::kSessionEndSubject; })
            return T::kSessionEndSubject;
        else
            return nullptr;
    }

    template<typename T>
    static const Ops* opsFor()
    {
        static const Ops ops{
            [](void* p) {
                if constexpr (requires(T& t) { t.onInit(); })
                    static_cast<T*>(p)->onInit();
            },
            [](void* p) {
                if constexpr (requires(T& t) { t.onClose(); })
                    static_cast<T*>(p)->onClose();
            },
            [](void* p) {
                if constexpr (std::is_base_of_v<QObject, T>)
                    deleteLaterQObject(static_cast<QObject*>(static_cast<T*>(p)));
                else
                    delete static_cast<T*>(p);
            },
            [](void* p) -> QObject* {
                if constexpr (std::is_base_of_v<QObject, T>)
                    return static_cast<QObject*>(static_cast<T*>(p));
                else
                    return nullptr;
            },
            [] { return typeid(T).name(); },
            isSessionScoped<T>(),
            hookOf<T>(),
            sessionEndStepOf<T>(),
            sessionEndSubjectOf<T>(),
        };
        return &ops;
    }
    // Only a hook the registered class declares itself: one inherited from a base would act on
    // the base's entry, not on this one.
    template<typename T>
    static constexpr void (*hookOf())(void*, SessionEndReason)
    {
        if constexpr (DeclaresSessionEnd<T>::value)
            return [](void* p, SessionEndReason r) { static_cast<T*>(p)->onSessionEnd(r); };
        else
            return nullptr;
    }
    static void deleteLaterQObject(QObject* object);

    void* putImpl(const std::type_info& type, const QString& tag, void* instance, const Ops* ops, bool permanent);
    void lazyPutImpl(const std::type_info& type, const QString& tag, std::function<void*()> factory, const Ops* ops, bool recreate,
                     bool permanent);
    void* findImpl(const std::type_info& type, const QString& tag, bool required);
    bool isRegisteredImpl(const std::type_info& type, const QString& tag) const;
    bool isCreatedImpl(const std::type_info& type, const QString& tag) const;
    bool removeImpl(const std::type_info& type, const QString& tag, bool force);

    struct Impl;
    Impl* d;
};

// Shortcuts on Registry::instance().
template<typename T>
T* put(T* instance, const QString& tag = {}, bool permanent = false)
{
    return Registry::instance().put<T>(instance, tag, permanent);
}
template<typename T>
void lazyPut(std::function<T*()> factory, const QString& tag = {}, bool recreateAfterRemove = false)
{
    Registry::instance().lazyPut<T>(std::move(factory), tag, recreateAfterRemove);
}
template<typename T>
T* find(const QString& tag = {})
{
    return Registry::instance().find<T>(tag);
}
template<typename T>
T* findOrNull(const QString& tag = {})
{
    return Registry::instance().findOrNull<T>(tag);
}
template<typename T>
T* findOrPut(const std::function<T*()>& factory, const QString& tag = {}, bool permanent = false)
{
    return Registry::instance().findOrPut<T>(factory, tag, permanent);
}
template<typename T>
bool isRegistered(const QString& tag = {})
{
    return Registry::instance().isRegistered<T>(tag);
}
template<typename T>
bool remove(const QString& tag = {}, bool force = false)
{
    return Registry::instance().remove<T>(tag, force);
}

// Opens a route scope for its lifetime.
class RouteScope {
public:
    explicit RouteScope(const QString& routeKey) { Registry::instance().beginRouteScope(routeKey); }
    ~RouteScope() { Registry::instance().endRouteScope(); }
    RouteScope(const RouteScope&) = delete;
    RouteScope& operator=(const RouteScope&) = delete;
};

} // namespace bx
