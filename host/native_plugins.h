#pragma once
// The native plugins the host offers the application, by registration name.

#include <QStringList>

namespace bx {

class Engine;

// Registration names in registration order.
QStringList nativePluginNames();

// Registers every native plugin with the registrar the engine gives out under its name.
void RegisterNativePlugins(Engine* engine);

} // namespace bx
