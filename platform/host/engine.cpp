/*
 * Loads the application module, runs its entry once and links it to the host's window.
 * Engine::create resolves the paths and loads the library; attach then builds the module's context
 * and the frame watcher and queues the entry on the view. Plugins register through pluginRegistrar
 * before that queued call runs, so the entry sees their names through the context. Window events
 * go to the plugins' delegates, and frame callbacks wait in the watcher until a paint inside the
 * view.
 */
#include "platform/host/engine.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLibrary>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <exception>

namespace bx {

// Tells when the view (or anything inside it) has been painted. Qt paints a window's widgets
// and flushes them to the window system in one pass, so a call queued from a paint event runs
// once the frame is on its way. The application-wide filter is in place only while a callback
// waits.
class FrameWatcher final : public QObject {
public:
    explicit FrameWatcher(QWidget* view) : m_view(view) {}
    ~FrameWatcher() override { stopWatching(); }

    // The filter is installed with the first waiting callback; later ones join the same list and
    // are delivered together.
    void addCallback(std::function<void()> callback)
    {
        m_callbacks.push_back(std::move(callback));
        if (!m_watching && qApp) {
            qApp->installEventFilter(this);
            m_watching = true;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Runs for events of the whole application, so the cheap tests come first. Once a delivery
        // is queued, further paints are ignored: a frame that paints twenty widgets queues one
        // delivery.
        if (event->type() != QEvent::Paint || m_deliveryQueued || !m_view || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != m_view && !m_view->isAncestorOf(widget))
            return false;
        m_deliveryQueued = true;
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
        // The event is only observed; returning true would keep the widget from painting.
        return false;
    }

private:
    void deliver()
    {
        // Cleared before the callbacks run, so a paint they cause can queue the next delivery.
        m_deliveryQueued = false;
        std::vector<std::function<void()>> due;
        // The list is emptied before anything is called. A callback that adds another one
        // therefore puts the filter back and waits for a later paint, instead of changing the list
        // being walked.
        due.swap(m_callbacks);
        stopWatching();
        for (auto& callback : due)
            callback();
    }

    void stopWatching()
    {
        // Does nothing while callbacks still wait, as they need the filter.
        if (m_watching && m_callbacks.empty() && qApp) {
            qApp->removeEventFilter(this);
            m_watching = false;
        }
    }

    QPointer<QWidget> m_view;
    std::vector<std::function<void()>> m_callbacks;
    bool m_watching = false;
    bool m_deliveryQueued = false;
};

// The module's window onto the engine. It reads the arguments and plugin names from the engine on
// each call, so plugins registered after attach() are included, and view() gives nullptr once the
// view is destroyed.
class ModuleContext final : public EngineContext {
public:
    ModuleContext(QWidget* view, const Engine* engine) : m_view(view), m_engine(engine) {}
    QWidget* view() override { return m_view; }
    QStringList entryArguments() const override { return m_engine->project().entryArguments; }
    QStringList registeredPlugins() const override { return m_engine->registeredPlugins(); }

private:
    QPointer<QWidget> m_view;
    const Engine* m_engine;
};

void PluginRegistrar::addTopLevelEventDelegate(TopLevelEventDelegate delegate)
{
    // An empty function is dropped here, because handleTopLevelEvent calls each stored delegate
    // without testing it.
    if (delegate)
        m_delegates.push_back(std::move(delegate));
}

// Fails in steps, each with its own message on stderr and a nullptr result: the file is missing,
// it does not load, or it lacks the entry symbol. Nothing of the module's entry runs yet.
std::unique_ptr<Engine> Engine::create(const EngineProject& project, const QString& baseDir)
{
    const QString base = baseDir.isEmpty() ? QCoreApplication::applicationDirPath() : baseDir;
    const QString modulePath = EngineProject::resolve(project.modulePath, base);
    if (!QFileInfo(modulePath).isFile()) {
        std::fprintf(stderr, "Application module not found: %s\n", qPrintable(modulePath));
        return nullptr;
    }
    auto library = std::make_unique<QLibrary>(modulePath);
    if (!library->load()) {
        std::fprintf(stderr, "Cannot load the application module: %s\n", qPrintable(library->errorString()));
        return nullptr;
    }
    auto entry = reinterpret_cast<Entry>(library->resolve(BRONTIVEX_MODULE_ENTRY_SYMBOL));
    if (!entry) {
        std::fprintf(stderr, "The application module has no entry %s\n", BRONTIVEX_MODULE_ENTRY_SYMBOL);
        return nullptr;
    }
    // The engine keeps a copy with absolute paths, so what project() returns no longer depends on
    // the base folder. The caller's project is left unchanged.
    EngineProject resolved = project;
    resolved.assetsPath = EngineProject::resolve(project.assetsPath, base);
    resolved.icuDataPath = EngineProject::resolve(project.icuDataPath, base);
    resolved.modulePath = modulePath;
    return std::unique_ptr<Engine>(new Engine(std::move(resolved), std::move(library), entry));
}

Engine::Engine(EngineProject project, std::unique_ptr<QLibrary> library, Entry entry)
    : m_project(std::move(project)), m_library(std::move(library)), m_entry(entry)
{
}

// The module stays loaded: Qt keeps pointers into it (meta types, static objects) until exit.
Engine::~Engine() = default;

PluginRegistrar* Engine::pluginRegistrar(const QString& name)
{
    for (auto& registrar : m_registrars) {
        if (registrar->name() == name)
            return registrar.get();
    }
    // Held by pointer so that registrars already given out stay valid when the vector grows.
    m_registrars.push_back(std::make_unique<PluginRegistrar>(name));
    return m_registrars.back().get();
}

QStringList Engine::registeredPlugins() const
{
    QStringList names;
    for (const auto& registrar : m_registrars)
        names << registrar->name();
    return names;
}

void Engine::setNextFrameCallback(std::function<void()> callback)
{
    // Before attach() there is no watcher, and the callback is then dropped rather than kept for
    // later.
    if (m_frames && callback)
        m_frames->addCallback(std::move(callback));
}

bool Engine::handleTopLevelEvent(QEvent* event)
{
    // The first delegate to return true ends the walk; later delegates and plugins do not see that
    // event.
    for (const auto& registrar : m_registrars) {
        for (const auto& delegate : registrar->m_delegates) {
            if (delegate(event))
                return true;
        }
    }
    return false;
}

void Engine::attach(QWidget* view)
{
    // Context and watcher have to exist before the run hooks are set up, since those use both.
    m_context = std::make_unique<ModuleContext>(view, this);
    m_frames = std::make_unique<FrameWatcher>(view);
    watchFirstFrameForRunHooks();
    // Queued on the view: it runs when the event loop starts, after the host has registered
    // the plugins, and never once the view is gone.
    QMetaObject::invokeMethod(view, [this] { runEntry(); }, Qt::QueuedConnection);
}

void Engine::runEntry()
{
    if (m_entryHasRun || !m_context)
        return;
    // Set before the call, so the entry cannot be started again from an event loop it runs itself.
    m_entryHasRun = true;
    // Stays 1 when the entry throws, so the finished handler gets a failure code in that case too.
    // Exceptions are caught here because they must not pass through Qt's event loop.
    int result = 1;
    try {
        result = m_entry(m_context.get());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The application module's entry failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "The application module's entry failed.\n");
    }
    if (result != 0)
        std::fprintf(stderr, "The application module could not start (code %d).\n", result);
    if (m_entryFinished)
        m_entryFinished(result);
}

// Run support for the demo script and the start-up bench, driven by the environment.
void Engine::watchFirstFrameForRunHooks()
{
    const bool report = qEnvironmentVariable("BRONTIVEX_REPORT_FIRST_FRAME") == QLatin1String("1");
    const QString screenshot = qEnvironmentVariable("BRONTIVEX_SCREENSHOT");
    if (!report && screenshot.isEmpty())
        return;
    // The callback and the timer run later, when the view may be gone, so they hold a guarded
    // pointer.
    QPointer<QWidget> view = m_context->view();
    m_frames->addCallback([view, report, screenshot] {
        if (report) {
            std::fprintf(stderr, "first-frame-ms %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stderr);
        }
        if (screenshot.isEmpty() || !view)
            return;
        // Leaves the window 1.5 seconds after the first frame before it is grabbed. The view is
        // the timer's context object, so destroying it cancels the shot.
        QTimer::singleShot(1500, view, [view, screenshot] {
            QWidget* window = view->window();
            if (!window->grab().save(screenshot, "PNG"))
                std::fprintf(stderr, "Cannot save the screenshot to %s\n", qPrintable(screenshot));
            if (qEnvironmentVariable("BRONTIVEX_QUIT_AFTER_SCREENSHOT") == QLatin1String("1"))
                window->close();
        });
    });
}

} // namespace bx
