#include "platform/state/registry.h"

#include "platform/log.h"
#include "platform/state/async.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace bx {

namespace {

QString readableTypeName(const char* mangled)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}

// The class name without its namespaces, as a session-end hook is reported by.
QString className(const char* mangled)
{
    const QString name = readableTypeName(mangled);
    const qsizetype templateAt = name.indexOf(QLatin1Char('<'));
    const qsizetype scopeAt = name.lastIndexOf(QLatin1String("::"), templateAt < 0 ? -1 : templateAt);
    return scopeAt < 0 ? name : name.mid(scopeAt + 2);
}

QString describe(const Registry::Ops* ops, const QString& tag)
{
    const QString type = readableTypeName(ops->typeName());
    return tag.isEmpty() ? type : QStringLiteral("%1 (tag \"%2\")").arg(type, tag);
}

} // namespace

namespace {

// One session-end hook or step, as endSession will run it.
struct PlannedEnd {
    int step = 0;
    quint64 order = 0;
    QString subject;
    // A hook: the entry and the instance it was planned for.
    std::type_index type = std::type_index(typeid(void));
    QString tag;
    void* instance = nullptr;
    void (*hook)(void*, SessionEndReason) = nullptr;
    // A step.
    std::function<void(SessionEndReason)> run;
};

} // namespace

struct Registry::Impl {
    using Key = std::pair<std::type_index, QString>;

    struct Entry {
        const Ops* ops = nullptr;
        void* instance = nullptr;
        QPointer<QObject> qobject; // watches QObject instances deleted behind our back
        bool isQObject = false;
        std::function<void*()> factory;
        bool recreate = false;
        bool permanent = false;
        QString scope;        // of the instance, or of the registration while none exists
        QString factoryScope; // where the factory was registered
        quint64 order = 0;    // registration order: removal goes newest first
        bool retired = false; // its page is being replaced
    };

    struct SessionStep {
        int step;
        quint64 order;
        QString subject;
        std::function<void(SessionEndReason)> run;
    };

    std::map<Key, Entry> entries;
    std::vector<SessionStep> sessionSteps;
    // Instances superseded while their page was being replaced; removed with that page.
    std::vector<Entry> superseded;
    QStringList scopes;
    quint64 nextOrder = 1;

    QString currentScope() const { return scopes.isEmpty() ? QString() : scopes.last(); }

    // Every hook of a created instance and every step, in the order they run.
    std::vector<PlannedEnd> planSessionEnd();

    // The entry, after dropping a QObject instance that was deleted elsewhere.
    Entry* lookup(const Key& key)
    {
        auto it = entries.find(key);
        if (it == entries.end())
            return nullptr;
        Entry& e = it->second;
        if (e.instance && e.isQObject && !e.qobject) {
            e.instance = nullptr;
            if (!e.factory) {
                entries.erase(it);
                return nullptr;
            }
            e.scope = e.factoryScope;
        }
        return &e;
    }

    // Moves a retired entry's instance aside for its old page and drops the entry.
    void supersede(const Key& key)
    {
        auto it = entries.find(key);
        if (it->second.instance)
            superseded.push_back(std::move(it->second));
        entries.erase(it);
    }

    void adopt(Entry& e, void* instance)
    {
        e.instance = instance;
        e.qobject = e.ops->asQObject(instance);
        e.isQObject = e.qobject != nullptr;
    }

    struct Doomed {
        const Ops* ops;
        void* instance;
        quint64 order;
    };

    // Removes the selected entries, then closes and destroys their instances newest first.
    // An entry with a factory stays, without instance, when `keepFactory` says so. Entries are
    // detached before any onClose() runs, since onClose may use the registry.
    template<typename Select, typename KeepFactory>
    int removeWhere(Select select, KeepFactory keepFactory)
    {
        std::vector<Doomed> doomed;
        int removed = 0;
        for (auto it = entries.begin(); it != entries.end();) {
            Entry& e = it->second;
            if (!select(e)) {
                ++it;
                continue;
            }
            ++removed;
            const bool alive = e.instance && (!e.isQObject || e.qobject);
            if (alive)
                doomed.push_back({e.ops, e.instance, e.order});
            if (e.factory && keepFactory(e)) {
                e.instance = nullptr;
                e.qobject.clear();
                e.scope = e.factoryScope;
                ++it;
            } else {
                it = entries.erase(it);
            }
        }
        for (auto it = superseded.begin(); it != superseded.end();) {
            if (!select(*it)) {
                ++it;
                continue;
            }
            if (!it->isQObject || it->qobject)
                doomed.push_back({it->ops, it->instance, it->order});
            it = superseded.erase(it);
        }
        std::sort(doomed.begin(), doomed.end(), [](const Doomed& a, const Doomed& b) { return a.order > b.order; });
        // Gone for guards and calls before any onClose runs.
        for (const Doomed& d : doomed)
            if (QObject* object = d.ops->asQObject(d.instance))
                markGone(object);
        for (const Doomed& d : doomed) {
            d.ops->close(d.instance);
            d.ops->destroy(d.instance);
        }
        return removed;
    }
};

Registry& Registry::instance()
{
    static Registry registry;
    return registry;
}

Registry::Registry() : d(new Impl) {}

// Instances still registered at exit are left alone: their QObjects may already be gone
// with the application object.
Registry::~Registry() { delete d; }

void Registry::deleteLaterQObject(QObject* object)
{
    markGone(object);
    object->deleteLater();
}

void* Registry::putImpl(const std::type_info& type, const QString& tag, void* instance, const Ops* ops, bool permanent)
{
    if (!instance)
        throw RegistryError(QStringLiteral("Registry: cannot put a null %1").arg(describe(ops, tag)).toStdString());
    const Impl::Key key{std::type_index(type), tag};
    if (Impl::Entry* e = d->lookup(key); e && e->retired) {
        d->supersede(key);
    } else if (e) {
        if (e->instance) {
            if (e->instance != instance)
                ops->destroy(instance);
            return e->instance;
        }
        // A lazy entry not created yet takes this instance in place of its factory's.
        d->adopt(*e, instance);
        e->scope = d->currentScope().isEmpty() ? e->factoryScope : d->currentScope();
        e->permanent = e->permanent || permanent;
        ops->init(instance);
        return instance;
    }
    Impl::Entry entry;
    entry.ops = ops;
    entry.permanent = permanent;
    entry.scope = d->currentScope();
    entry.order = d->nextOrder++;
    d->adopt(entry, instance);
    d->entries.emplace(key, std::move(entry));
    // onInit runs registered, so it may find itself and put others.
    ops->init(instance);
    return instance;
}

void Registry::lazyPutImpl(const std::type_info& type, const QString& tag, std::function<void*()> factory, const Ops* ops, bool recreate,
                           bool permanent)
{
    const Impl::Key key{std::type_index(type), tag};
    if (Impl::Entry* e = d->lookup(key)) {
        if (!e->retired)
            return;
        d->supersede(key);
    }
    Impl::Entry entry;
    entry.ops = ops;
    entry.factory = std::move(factory);
    entry.recreate = recreate;
    entry.permanent = permanent;
    entry.scope = entry.factoryScope = d->currentScope();
    entry.order = d->nextOrder++;
    d->entries.emplace(key, std::move(entry));
}

void* Registry::findImpl(const std::type_info& type, const QString& tag, bool required)
{
    const Impl::Key key{std::type_index(type), tag};
    Impl::Entry* e = d->lookup(key);
    // Another page asks for what a leaving page created: build it anew when a factory can.
    if (e && e->retired && e->factory && !d->currentScope().isEmpty() && d->currentScope() != e->scope) {
        if (e->instance) {
            Impl::Entry old = *e;
            old.factory = nullptr;
            d->superseded.push_back(std::move(old));
        }
        e->instance = nullptr;
        e->qobject.clear();
        e->retired = false;
        e->scope = e->factoryScope;
    }
    if (e && !e->instance && e->factory) {
        // The factory may use the registry, so the entry is looked up again afterwards.
        const std::function<void*()> factory = e->factory;
        const Ops* ops = e->ops;
        void* created = factory();
        e = d->lookup(key);
        if (!created)
            throw RegistryError(QStringLiteral("Registry: the factory of %1 returned nothing").arg(describe(ops, tag)).toStdString());
        if (!e) {
            ops->destroy(created);
            throw RegistryError(QStringLiteral("Registry: %1 was removed while it was created").arg(describe(ops, tag)).toStdString());
        }
        if (e->instance) {
            ops->destroy(created);
            return e->instance;
        }
        d->adopt(*e, created);
        // Created inside a page: it goes with that page; created elsewhere: with whoever
        // registered the factory.
        e->scope = d->currentScope().isEmpty() ? e->factoryScope : d->currentScope();
        e->order = d->nextOrder++;
        ops->init(created);
        return created;
    }
    if (e && e->instance)
        return e->instance;
    if (!required)
        return nullptr;
    const QString type_ = readableTypeName(type.name());
    const QString what = tag.isEmpty() ? type_ : QStringLiteral("%1 (tag \"%2\")").arg(type_, tag);
    throw RegistryError(QStringLiteral("Registry: %1 is not registered; put or lazyPut it first").arg(what).toStdString());
}

bool Registry::isRegisteredImpl(const std::type_info& type, const QString& tag) const
{
    return d->lookup({std::type_index(type), tag}) != nullptr;
}

bool Registry::isCreatedImpl(const std::type_info& type, const QString& tag) const
{
    const Impl::Entry* e = d->lookup({std::type_index(type), tag});
    return e && e->instance;
}

bool Registry::removeImpl(const std::type_info& type, const QString& tag, bool force)
{
    const Impl::Key key{std::type_index(type), tag};
    Impl::Entry* target = d->lookup(key);
    if (!target)
        return false;
    if (target->permanent && !force) {
        log(LogLevel::Debug, QStringLiteral("Registry: %1 is permanent and stays").arg(describe(target->ops, tag)));
        return false;
    }
    return d->removeWhere([target](const Impl::Entry& e) { return &e == target; },
                          [force](const Impl::Entry& e) { return e.recreate && !force; })
        > 0;
}

void Registry::retireRouteScope(const QString& routeKey)
{
    for (auto& [key, e] : d->entries) {
        if (!e.permanent && !routeKey.isEmpty() && e.scope == routeKey)
            e.retired = true;
    }
}

void Registry::unretireRouteScope(const QString& routeKey)
{
    for (auto& [key, e] : d->entries) {
        if (e.scope == routeKey)
            e.retired = false;
    }
}

void Registry::beginRouteScope(const QString& routeKey) { d->scopes.append(routeKey); }

void Registry::endRouteScope()
{
    if (d->scopes.isEmpty()) {
        log(LogLevel::Warning, QStringLiteral("Registry: endRouteScope without a scope"));
        return;
    }
    d->scopes.removeLast();
}

QString Registry::currentRouteScope() const { return d->currentScope(); }

int Registry::removeRouteScope(const QString& routeKey)
{
    if (routeKey.isEmpty())
        return 0;
    // A factory registered outside the page outlives the instance the page created.
    return d->removeWhere([&](const Impl::Entry& e) { return !e.permanent && e.scope == routeKey; },
                          [&](const Impl::Entry& e) { return e.recreate || e.factoryScope != routeKey; });
}

int Registry::removeAllNonPermanent()
{
    return d->removeWhere([](const Impl::Entry& e) { return !e.permanent; },
                          [](const Impl::Entry& e) { return e.recreate; });
}

int Registry::removeSessionScoped()
{
    return d->removeWhere([](const Impl::Entry& e) { return e.ops->sessionScoped; },
                          [](const Impl::Entry&) { return false; });
}


void Registry::addSessionEndStep(int step, const QString& subject, std::function<void(SessionEndReason)> run)
{
    d->sessionSteps.push_back({step, d->nextOrder++, subject, std::move(run)});
}

std::vector<PlannedEnd> Registry::Impl::planSessionEnd()
{
    Impl& d = *this;
    std::vector<PlannedEnd> plan;
    for (auto& [key, e] : d.entries) {
        const bool alive = e.instance && (!e.isQObject || e.qobject);
        if (!alive || !e.ops->sessionEnd)
            continue;
        PlannedEnd item;
        item.step = e.ops->sessionEndStep;
        item.order = e.order;
        item.subject = e.ops->sessionEndSubject ? QString::fromUtf8(e.ops->sessionEndSubject) : className(e.ops->typeName());
        item.type = key.first;
        item.tag = key.second;
        item.instance = e.instance;
        item.hook = e.ops->sessionEnd;
        plan.push_back(std::move(item));
    }
    for (const SessionStep& s : d.sessionSteps) {
        PlannedEnd item;
        item.step = s.step;
        item.order = s.order;
        item.subject = s.subject;
        item.run = s.run;
        plan.push_back(std::move(item));
    }
    std::stable_sort(plan.begin(), plan.end(), [](const PlannedEnd& a, const PlannedEnd& b) {
        return a.step != b.step ? a.step < b.step : a.order < b.order;
    });
    return plan;
}

int Registry::endSession(SessionEndReason reason, const SessionEndFailure& failed)
{
    int ran = 0;
    for (const PlannedEnd& item : d->planSessionEnd()) {
        try {
            if (item.hook) {
                // An earlier hook may have removed this one's instance.
                Impl::Entry* e = d->lookup({item.type, item.tag});
                if (!e || e->instance != item.instance)
                    continue;
                item.hook(item.instance, reason);
            } else {
                item.run(reason);
            }
        } catch (const std::exception& error) {
            if (failed)
                failed(item.subject, QString::fromUtf8(error.what()));
        } catch (...) {
            if (failed)
                failed(item.subject, QStringLiteral("unknown error"));
        }
        ++ran;
    }
    return ran;
}

QStringList Registry::sessionEndPlan() const
{
    QStringList subjects;
    for (const PlannedEnd& item : d->planSessionEnd())
        subjects << item.subject;
    return subjects;
}

void Registry::reset()
{
    d->scopes.clear();
    // A controller that goes can register another as it closes (a reaction that looks one up):
    // that one goes too, in a few more rounds at most.
    for (int round = 0; round < 8 && !d->entries.empty(); ++round)
        d->removeWhere([](const Impl::Entry&) { return true; }, [](const Impl::Entry&) { return false; });
}

int Registry::count() const { return int(d->entries.size()); }

} // namespace bx
