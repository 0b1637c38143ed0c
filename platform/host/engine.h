#pragma once
// The engine that runs the application module: loads it from the project, hands it a context
// and calls its entry once the event loop runs; gives out plugin registrars by name and tells
// when the next frame has been drawn. A ViewController owns the engine and its view.

#include "platform/host/engine_project.h"
#include "platform/host/module_abi.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QLibrary;
class QWidget;

namespace bx {

class FrameWatcher;
class ModuleContext;

// A plugin's handle on the engine; the engine gives out one per registration name.
class PluginRegistrar {
public:
    // Returns true when the event was handled; the window then does nothing else with it.
    using TopLevelEventDelegate = std::function<bool(QEvent*)>;

    explicit PluginRegistrar(QString name) : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }
    // Lets the plugin see the top-level window's events before the window handles them.
    void addTopLevelEventDelegate(TopLevelEventDelegate delegate);

private:
    friend class Engine;
    QString m_name;
    std::vector<TopLevelEventDelegate> m_delegates;
};

class Engine {
public:
    // An engine for `project`, or nullptr when its module cannot be loaded or has no entry.
    // Relative project paths are taken from `baseDir` (the executable's folder when empty).
    static std::unique_ptr<Engine> create(const EngineProject& project, const QString& baseDir = {});
    ~Engine();

    const EngineProject& project() const { return m_project; }

    // The registrar for `name`; asking again for a name gives the same registrar. The order of
    // first requests is the registration order the module reads.
    PluginRegistrar* pluginRegistrar(const QString& name);
    QStringList registeredPlugins() const;

    // Runs `callback` once, on the UI thread, after the view's next painted frame.
    void setNextFrameCallback(std::function<void()> callback);

    // Called with the entry's result once it has run (non-zero: the module could not start).
    void setEntryFinishedHandler(std::function<void(int)> handler) { m_entryFinished = std::move(handler); }
    bool entryHasRun() const { return m_entryHasRun; }

    // Offers a top-level window event to the plugins' delegates in registration order.
    bool handleTopLevelEvent(QEvent* event);

private:
    friend class ViewController;
    using Entry = BrontivexModuleEntry;
    Engine(EngineProject project, std::unique_ptr<QLibrary> library, Entry entry);
    // Binds the engine to its view and queues the module's entry for the event loop.
    void attach(QWidget* view);
    void runEntry();
    void watchFirstFrameForRunHooks();

    EngineProject m_project;
    std::unique_ptr<QLibrary> m_library;
    Entry m_entry;
    std::vector<std::unique_ptr<PluginRegistrar>> m_registrars;
    std::unique_ptr<ModuleContext> m_context;
    std::unique_ptr<FrameWatcher> m_frames;
    std::function<void(int)> m_entryFinished;
    bool m_entryHasRun = false;
};

} // namespace bx
