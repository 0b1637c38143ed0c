// The program the user starts: opens the window, runs the application module from the folder
// `data` beside the executable and the event loop until the window closes.

#include "host/command_line_arguments.h"
#include "host/engine_window.h"

#include <QApplication>

#include <memory>

#ifndef BRONTIVEX_VERSION_TEXT
#define BRONTIVEX_VERSION_TEXT "0"
#endif

int main(int argc, char** argv)
{
    const QStringList arguments = bx::CommandLineArguments(argc, argv);

    // Qt sees the program path only: every argument belongs to the application.
    char fallbackName[] = "brontivex";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Brontivex"));
    QApplication::setApplicationVersion(QStringLiteral(BRONTIVEX_VERSION_TEXT));
    // The window's own closing ends the loop; other top-level windows never do.
    QApplication::setQuitOnLastWindowClosed(false);

    bx::EngineProject project = bx::EngineProject::fromDataFolder(QStringLiteral("data"));
    project.entryArguments = arguments;

    auto window = std::make_unique<bx::EngineWindow>(project);
    if (!window->open(QStringLiteral("Brontivex"), QPoint(10, 10), QSize(1280, 720)))
        return 1;
    window->setQuitWhenClosed(true);

    QApplication::exec();
    const bool startFailed = window->startFailed();
    window.reset();
    return startFailed ? 1 : 0;
}
