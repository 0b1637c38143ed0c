// A stand-in application module for the host tests. It appends what it sees to the file named
// by BRONTIVEX_TEST_REPORT, one JSON object a line: "entry" (arguments, plugins, window state),
// "root-destroyed" (with the event loop's depth at that moment) and "about-to-quit".
// BRONTIVEX_TEST_MODULE_ACTION: "close" closes the window once the loop runs, "fail" makes
// the entry report that the module cannot start.

#include "platform/host/module_abi.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

void appendReport(const QString& path, const QJsonObject& line)
{
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::WriteOnly))
        file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

QJsonArray rectArray(const QRect& r)
{
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}

} // namespace

extern "C" __attribute__((visibility("default"))) int brontivex_module_main(bx::EngineContext* context)
{
    const QString report = qEnvironmentVariable("BRONTIVEX_TEST_REPORT");
    const QString action = qEnvironmentVariable("BRONTIVEX_TEST_MODULE_ACTION");
    QWidget* view = context->view();
    QWidget* window = view->window();

    auto* root = new QLabel(QStringLiteral("report module"), view);
    root->setObjectName(QStringLiteral("reportRoot"));
    root->setAutoFillBackground(true);
    view->layout()->addWidget(root);
    QObject::connect(root, &QObject::destroyed, [report] {
        appendReport(report, {{"event", "root-destroyed"}, {"loopLevel", QThread::currentThread()->loopLevel()}});
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [report] {
        appendReport(report, {{"event", "about-to-quit"}});
    });

    appendReport(report, {
        {"event", "entry"},
        {"arguments", QJsonArray::fromStringList(context->entryArguments())},
        {"plugins", QJsonArray::fromStringList(context->registeredPlugins())},
        {"title", window->windowTitle()},
        {"visible", window->isVisible()},
        {"maximized", window->isMaximized()},
        {"normalGeometry", rectArray(window->normalGeometry())},
        {"devicePixelRatio", window->devicePixelRatioF()},
        {"loopLevel", QThread::currentThread()->loopLevel()},
    });

    if (action == QLatin1String("fail"))
        return 3;
    if (action == QLatin1String("close"))
        QTimer::singleShot(0, window, &QWidget::close);
    return 0;
}
