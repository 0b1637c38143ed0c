/*
 * Runs a stack of pages in a stacked layout and shows the last one. A named request goes through
 * navigate(), which finds the route, has buildNamed() and buildPage() make the page, and hands it
 * to place(); when no page comes of it, nothing is taken off the stack. Changes to the stack end
 * in finishChange(), which shows the new top page and announces the route. An opener's task
 * completes only after its page widget is destroyed, so the result travels in a value shared by
 * the Page and its destroyed handler.
 */
#include "platform/navigation/navigator.h"

#include "platform/log.h"
#include "platform/navigation/navigation.h"
#include "platform/state/registry.h"

#include <QCoreApplication>
#include <QStackedLayout>
#include <algorithm>
#include <exception>

namespace bx {

namespace {

// A guard that redirects to a route that redirects again, and so on.
constexpr int kMaxRedirects = 8;

QString withoutTrailingSlash(const QString& name)
{
    return name.size() > 1 && name.endsWith(QLatin1Char('/')) ? name.chopped(1) : name;
}

} // namespace

Navigator::Navigator(int id, QWidget* parent) : QWidget(parent), m_id(id), m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // For the root id this publishes an empty route straight away, as no page is on the stack yet.
    Navigation::attach(id, this);
}

Navigator::~Navigator()
{
    // The pages die with this widget, later in its destruction; their registry entries and
    // results follow them, but this stack must not be touched any more.
    for (const Page& page : m_pages)
        disconnect(page.widget, nullptr, this, nullptr);
    Navigation::detach(this);
}

// Finishes at once with an invalid QVariant, which is what an opener gets when no page was opened.
QCoro::Task<QVariant> Navigator::refused() { co_return QVariant(); }

QCoro::Task<QVariant> Navigator::toNamed(const QString& location, const QVariant& arguments, bool preventDuplicates)
{
    return navigate(Mode::Push, location, arguments, preventDuplicates, {});
}

QCoro::Task<QVariant> Navigator::offNamed(const QString& location, const QVariant& arguments, bool preventDuplicates)
{
    return navigate(Mode::Replace, location, arguments, preventDuplicates, {});
}

QCoro::Task<QVariant> Navigator::offAllNamed(const QString& location, const QVariant& arguments, RoutePredicate keepUntil)
{
    // No duplicate check here: clearing the stack down to a route that is already showing must
    // still work.
    return navigate(Mode::ReplaceAll, location, arguments, false, std::move(keepUntil));
}

QCoro::Task<QVariant> Navigator::toPage(PageBuilder builder, const QString& routeName, const QVariant& arguments, bool preventDuplicates)
{
    RouteSettings settings{routeName, arguments, {}};
    // A page without a name is not compared, so unnamed pages can be opened on top of each other.
    if (preventDuplicates && !routeName.isEmpty() && isDuplicate(settings))
        return refused();
    if (!builder) {
        log(LogLevel::Warning, QStringLiteral("Navigation: no page given for \"%1\"").arg(routeName));
        return refused();
    }
    return place(Mode::Push, buildPage(settings, builder), {});
}

QCoro::Task<QVariant> Navigator::navigate(Mode mode, const QString& location, const QVariant& arguments, bool preventDuplicates,
                                          RoutePredicate keepUntil)
{
    const RouteLocation requested = parseRouteLocation(location);
    const Route* route = Navigation::findRoute(requested.name);
    if (!route) {
        log(LogLevel::Warning, QStringLiteral("Navigation: no route named \"%1\"").arg(requested.name));
        return refused();
    }
    // Checked for the requested route, before its guards run; a redirect that leads to the current
    // page is not caught here.
    if (preventDuplicates && isDuplicate(RouteSettings{route->name, {}, requested.parameters}))
        return refused();

    // Pages about to be replaced give up their registry entries to the new page.
    std::vector<QString> retired;
    if (mode != Mode::Push) {
        // Must pick the same pages that place() removes later, hence the shared firstRemoved().
        for (std::size_t i = firstRemoved(mode, keepUntil); i < m_pages.size(); ++i) {
            Registry::instance().retireRouteScope(m_pages[i].scopeKey);
            retired.push_back(m_pages[i].scopeKey);
        }
    }
    std::optional<Page> page = buildNamed(location, arguments, 0);
    if (!page) {
        // The old pages stay on the stack after a failed build, so they take their registry
        // entries back.
        for (const QString& key : retired)
            Registry::instance().unretireRouteScope(key);
        return refused();
    }
    return place(mode, std::move(page), keepUntil);
}

// Resolves a location to a built page, following guard redirects by calling itself. The first
// guard that redirects decides and the later ones are not asked. Yields nothing for an unknown
// route, a guard that throws a std::exception, too many redirects or a route without a builder.
std::optional<Navigator::Page> Navigator::buildNamed(const QString& location, const QVariant& arguments, int hops)
{
    const RouteLocation requested = parseRouteLocation(location);
    const Route* found = Navigation::findRoute(requested.name);
    if (!found) {
        log(LogLevel::Warning, QStringLiteral("Navigation: no route named \"%1\"").arg(requested.name));
        return std::nullopt;
    }
    // A copy: the table may change while the page is built.
    const Route route = *found;
    RouteSettings settings{route.name, arguments, requested.parameters};

    std::vector<std::shared_ptr<RouteGuard>> guards = route.guards;
    // Null guards go first, because the sort and the loop dereference each one.
    std::erase(guards, nullptr);
    // Lower priority values run first; the stable sort keeps guards of equal priority in the order
    // the route lists them.
    std::stable_sort(guards.begin(), guards.end(), [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
    for (const auto& guard : guards) {
        std::optional<QString> redirect;
        try {
            redirect = guard->redirect(settings.name);
        } catch (const std::exception& e) {
            log(LogLevel::Error, QStringLiteral("Navigation: the guard of \"%1\" failed: %2").arg(settings.name, QString::fromUtf8(e.what())));
            return std::nullopt;
        }
        if (!redirect)
            continue;
        // The requested location has hops 0, so eight redirects are followed and a ninth, asked
        // for at hops 8, ends the request.
        if (hops >= kMaxRedirects) {
            log(LogLevel::Error, QStringLiteral("Navigation: too many redirects at \"%1\"").arg(settings.name));
            return std::nullopt;
        }
        // The original arguments do not travel with a redirect; parameters come from the
        // redirect's own location.
        return buildNamed(*redirect, {}, hops + 1);
    }
    if (!route.builder) {
        log(LogLevel::Warning, QStringLiteral("Navigation: route \"%1\" has no page").arg(route.name));
        return std::nullopt;
    }
    // Capturing locals by reference works because buildPage() calls this before it returns. The
    // binding runs first so that the builder finds what it registered.
    return buildPage(settings, [&route, &settings]() -> QWidget* {
        if (route.binding)
            route.binding(settings);
        return route.builder(settings);
    });
}

namespace {

// A page's result on its way to the opener. Should the event loop never deliver it (the
// program ends first), the opener unwinds instead of waiting for good.
struct PendingResult {
    PendingResult(Completer<QVariant> result, std::shared_ptr<QVariant> value) : result(std::move(result)), value(std::move(value)) {}
    PendingResult(const PendingResult&) = delete;
    PendingResult& operator=(const PendingResult&) = delete;
    // Runs when the last holder of the queued call lets go, whether or not deliver() was reached.
    ~PendingResult() { result.abandon(); }
    void deliver() { result.complete(*value); }

    Completer<QVariant> result;
    std::shared_ptr<QVariant> value;
};

} // namespace

// Runs `make` inside a registry scope of its own and wraps the widget in a Page. Exceptions are
// caught and logged, so endBuild() is reached in each case and a failed build gives no page.
std::optional<Navigator::Page> Navigator::buildPage(const RouteSettings& settings, const std::function<QWidget*()>& make)
{
    static quint64 serial = 0;
    // One scope per page instance: the same route may be open twice.
    const QString key = QStringLiteral("%1#%2").arg(settings.name).arg(++serial);
    QWidget* widget = nullptr;
    // The page has no window yet, so this navigator's window stands for it.
    Navigation::beginBuild(settings, window());
    try {
        // Ends with the try block, before a failed build's entries are removed below.
        RouteScope scope(key);
        widget = make();
    } catch (const std::exception& e) {
        log(LogLevel::Error, QStringLiteral("Navigation: building \"%1\" failed: %2").arg(settings.name, QString::fromUtf8(e.what())));
    } catch (...) {
        log(LogLevel::Error, QStringLiteral("Navigation: building \"%1\" failed").arg(settings.name));
    }
    Navigation::endBuild();
    if (!widget) {
        // A binding may have registered controllers before the build failed; they go with the
        // scope.
        Registry::instance().removeRouteScope(key);
        log(LogLevel::Warning, QStringLiteral("Navigation: \"%1\" built no page").arg(settings.name));
        return std::nullopt;
    }
    Page page{settings, widget, key, {}};
    // Wherever the page ends (popped, replaced, its navigator destroyed), its registry
    // entries go and its result completes: after the page is gone, from the event loop, so
    // the opener never resumes inside the page's teardown.
    connect(widget, &QObject::destroyed, [key, result = page.result, value = page.value]() mutable {
        Registry::instance().removeRouteScope(key);
        // Shared because the queued function may be copied while PendingResult cannot be.
        auto pending = std::make_shared<PendingResult>(result, value);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [pending] { pending->deliver(); }, Qt::QueuedConnection);
    });
    return page;
}

// Takes the pages the mode replaces off the stack, puts the new one on top and returns the task
// for its result. That task is still pending on return; it finishes when the page is gone.
QCoro::Task<QVariant> Navigator::place(Mode mode, std::optional<Page> page, const RoutePredicate& keepUntil)
{
    if (!page)
        return refused();
    // Read before the stack changes, since finishChange() reports it as the previous route.
    const QString before = currentRoute();
    std::vector<Page> removed;
    if (mode != Mode::Push)
        removeFrom(firstRemoved(mode, keepUntil), removed);
    QWidget* widget = page->widget;
    // Taken before the page is moved into the stack.
    QCoro::Task<QVariant> result = page->result.future();
    m_pages.push_back(std::move(*page));
    m_layout->addWidget(widget);
    // Covers a page deleted from outside; removeFrom() and the destructor cut this connection
    // again.
    connect(widget, &QObject::destroyed, this, [this, widget] { pageDestroyed(widget); });
    finishChange(before, removed, {});
    return result;
}

// Index of the lowest page the mode takes away; the stack size means none. With pages "/home",
// "/a", "/b" and a keepUntil that accepts "/home", ReplaceAll returns 1, so "/a" and "/b" go.
// Without a match it returns 0 and the whole stack goes.
std::size_t Navigator::firstRemoved(Mode mode, const RoutePredicate& keepUntil) const
{
    switch (mode) {
    case Mode::Push:
        return m_pages.size();
    case Mode::Replace:
        return m_pages.empty() ? 0 : m_pages.size() - 1;
    case Mode::ReplaceAll:
        if (keepUntil) {
            for (std::size_t i = m_pages.size(); i-- > 0;) {
                if (keepUntil(m_pages[i].settings))
                    return i + 1;
            }
        }
        return 0;
    }
    return m_pages.size();
}

// Pops from the top down to `index`, so `removed` holds the former top page first; finishChange()
// relies on that order.
void Navigator::removeFrom(std::size_t index, std::vector<Page>& removed)
{
    while (m_pages.size() > index) {
        Page page = std::move(m_pages.back());
        m_pages.pop_back();
        // The page has left the stack, so its coming destruction must not be taken for an outside
        // deletion.
        disconnect(page.widget, nullptr, this, nullptr);
        m_layout->removeWidget(page.widget);
        page.widget->hide();
        // Later: the removal may come from a click inside this very page.
        page.widget->deleteLater();
        removed.push_back(std::move(page));
    }
}

void Navigator::finishChange(const QString& before, std::vector<Page>& removed, const QVariant& result)
{
    if (!m_pages.empty())
        m_layout->setCurrentWidget(m_pages.back().widget);
    // Set ahead of rootChanged(), which reads this navigator's previous route.
    m_previous = before;
    const QString now = currentRoute();
    if (Navigation::root() == this)
        Navigation::rootChanged(this);
    emit routeChanged(now, before);
    // The top page removed carries the result; each completes once its page is gone.
    if (!removed.empty())
        *removed.front().value = result;
}

bool Navigator::back(const QVariant& result)
{
    if (!canPop())
        return false;
    const QString before = currentRoute();
    std::vector<Page> removed;
    removeFrom(m_pages.size() - 1, removed);
    finishChange(before, removed, result);
    return true;
}

// Keeps the topmost page the predicate accepts and removes those above it. Without a match the
// bottom page alone stays: from three pages, `keep` remains 1 and two are removed.
void Navigator::popUntil(const RoutePredicate& predicate)
{
    std::size_t keep = 1;
    for (std::size_t i = m_pages.size(); i-- > 0;) {
        if (predicate && predicate(m_pages[i].settings)) {
            keep = i + 1;
            break;
        }
    }
    // The match is already on top, or there is at most one page: nothing changes and no route is
    // announced.
    if (keep >= m_pages.size())
        return;
    const QString before = currentRoute();
    std::vector<Page> removed;
    removeFrom(keep, removed);
    finishChange(before, removed, {});
}

void Navigator::popUntil(const QString& routeName)
{
    // Stored names are those of the route table, so "/customerlist/" is compared as
    // "/customerlist".
    const QString wanted = withoutTrailingSlash(routeName);
    popUntil([wanted](const RouteSettings& s) { return s.name == wanted; });
}

QString Navigator::currentRoute() const { return m_pages.empty() ? QString() : m_pages.back().settings.name; }

QStringList Navigator::routeStack() const
{
    QStringList names;
    for (const Page& page : m_pages)
        names.append(page.settings.name);
    return names;
}

RouteSettings Navigator::currentSettings() const { return m_pages.empty() ? RouteSettings() : m_pages.back().settings; }

QWidget* Navigator::currentPage() const { return m_pages.empty() ? nullptr : m_pages.back().widget; }

// Position of the page that is `widget` or contains it, counted from the bottom; -1 for null or a
// widget outside the stack.
int Navigator::indexOf(const QWidget* widget) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (widget && (m_pages[i].widget == widget || m_pages[i].widget->isAncestorOf(widget)))
            return int(i);
    }
    return -1;
}

bool Navigator::isCurrent(const QWidget* widget) const
{
    const int index = indexOf(widget);
    return index >= 0 && index == int(m_pages.size()) - 1;
}

RouteSettings Navigator::settingsOf(const QWidget* widget) const
{
    const int index = indexOf(widget);
    return index < 0 ? RouteSettings() : m_pages[std::size_t(index)].settings;
}

Navigator* Navigator::of(const QWidget* widget)
{
    // The search starts at the parent, so passing a navigator finds the one around it, not itself.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(w))
            return navigator;
    }
    return nullptr;
}

// Compares with the root navigator's top page even when another navigator asks. Arguments do not
// count: the same name with other parameters is a different page, with other arguments it is not.
bool Navigator::isDuplicate(const RouteSettings& settings) const
{
    const Navigator* root = Navigation::root();
    if (!root || root->m_pages.empty())
        return false;
    const RouteSettings& current = root->m_pages.back().settings;
    return current.name == settings.name && current.parameters == settings.parameters;
}

// The widget is already being torn down here, so its pointer serves for comparison only.
void Navigator::pageDestroyed(QWidget* widget)
{
    // Deleted by someone else while on the stack.
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].widget != widget)
            continue;
        const QString before = currentRoute();
        std::vector<Page> removed;
        // Moved out before the erase; the page may sit anywhere in the stack, not just on top, and
        // its opener gets an empty result.
        removed.push_back(std::move(m_pages[i]));
        m_pages.erase(m_pages.begin() + qsizetype(i));
        finishChange(before, removed, {});
        return;
    }
}

} // namespace bx
