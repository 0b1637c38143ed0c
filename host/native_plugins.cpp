#include "host/native_plugins.h"

#include "platform/host/engine.h"

namespace bx {

// The services behind these names are platform layers linked into the application module;
// the host's part is to register them, in this order, so the module knows what it may use.
QStringList nativePluginNames()
{
    return {
        QStringLiteral("ConnectivityPlugin"),
        QStringLiteral("FileSelectionPlugin"),
        QStringLiteral("FirebaseCorePlugin"),
        QStringLiteral("GeolocationPlugin"),
        QStringLiteral("PermissionsPlugin"),
        QStringLiteral("PrintingPlugin"),
        QStringLiteral("SpeechToTextPlugin"),
        QStringLiteral("PdfViewPlugin"),
        QStringLiteral("UrlLauncherPlugin"),
    };
}

void RegisterNativePlugins(Engine* engine)
{
    if (!engine)
        return;
    for (const QString& name : nativePluginNames())
        engine->pluginRegistrar(name);
}

} // namespace bx
