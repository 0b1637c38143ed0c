// The application module's entry, which the host's engine runs once its event loop starts.

#include "app/my_app.h"
#include "app/restart_widget.h"
#include "app/core/constants.h"
#include "app/utils/large_block_release.h"
#include "app/core/logger_helper.h"
#include "app/web/web_shortcut_helper.h"
#include "platform/host/module_abi.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/log.h"
#include "platform/package_info/package_info.h"
#include "platform/push/push_client.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

void routePlatformLogs()
{
    bx::setLogSink([](bx::LogLevel level, const QString& message) {
        switch (level) {
        case bx::LogLevel::Debug: AppLogger::d(message); break;
        case bx::LogLevel::Info: AppLogger::i(message); break;
        case bx::LogLevel::Warning: AppLogger::w(message); break;
        case bx::LogLevel::Error: AppLogger::e(message); break;
        }
    });
}

// Build-time settings of the push project; empty on this platform, which has no push service.
bx::PushClientOptions pushOptions()
{
    return bx::PushClientOptions{};
}

QCoro::Task<void> appMain(QPointer<QWidget> view)
{
    WebShortcutHelper::instance().init();
    co_await bx::PushClient::instance().initialize(pushOptions());

    std::shared_ptr<bx::KeyValueStore> store = co_await bx::KeyValueStore::getInstance();
    Constants::prefs = store;
    bx::put(new std::shared_ptr<bx::KeyValueStore>(store), {}, true);

    if (!view)
        co_return;
    AppTheme::apply();
    auto* root = new RestartWidget([] { return new MyApp; }, view);
    root->setObjectName(QStringLiteral("appRoot"));
    view->layout()->addWidget(root);
    root->show();
    // Minimising or hiding the window is the application's pause on a desktop.
    if (QWindow* window = view->window()->windowHandle())
        bx::AppLifecycle::instance().setMainWindow(window);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int brontivex_module_main(bx::EngineContext* context)
{
    releaseLargeBlocksToTheSystem();
    routePlatformLogs();
    bx::PackageInfo::setCurrent({QStringLiteral(BRONTIVEX_VERSION_TEXT), QStringLiteral(BRONTIVEX_BUILD_NUMBER)});
    // A failure here stops the start before the root view, as nothing can run without the store.
    bx::startDetached(appMain(context->view()), QStringLiteral("main"));
    // The program's end closes and frees every controller, permanent ones too, while the
    // application object still stands, so nothing of ours outlives it.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { bx::Registry::instance().reset(); });
    return 0;
}
