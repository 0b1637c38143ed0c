#pragma once
// What crosses between the host's engine and the application module: the engine hands the
// module a context, the module builds its root inside the context's view.

#include <QStringList>

class QWidget;
class QObject;

namespace bx {

class EngineContext {
public:
    virtual ~EngineContext() = default;
    // The view the module builds its root widget into; it fills the window's client area.
    // It carries a zero-margin layout: view()->layout()->addWidget(root) makes the root fill it.
    virtual QWidget* view() = 0;
    // The host's command-line arguments without the program path.
    virtual QStringList entryArguments() const = 0;
    // Registration names of the native plugins, in the order the host registered them.
    virtual QStringList registeredPlugins() const = 0;
};

} // namespace bx

// The module's entry: builds the root (a child of context->view()) and returns 0, or a
// non-zero code when the module cannot start (the host then closes and exits with 1). Runs on
// the UI thread once the event loop runs, after the native plugins are registered. The context
// lives until the view is destroyed, which the host does before its event loop ends.
extern "C" {
using BrontivexModuleEntry = int (*)(bx::EngineContext* context);
}
#define BRONTIVEX_MODULE_ENTRY_SYMBOL "brontivex_module_main"
