/*
 * Ties the engine's life to the window's: opening creates the controller with its engine,
 * registers the plugins and embeds the view, and closing drops the controller. While the
 * controller exists, it sees window events before the base does.
 */
#include "host/engine_window.h"

#include "host/native_plugins.h"
#include "platform/host/engine.h"
#include "platform/host/view_controller.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace bx {

EngineWindow::EngineWindow(EngineProject project, ColorSchemePreference* colorScheme)
    : Win32Window(colorScheme), m_project(std::move(project))
{
}

EngineWindow::~EngineWindow()
{
    // The base destructor also calls close(), but by then onClosing() no longer reaches this
    // class, so the controller is dropped here.
    m_controller.reset();
}

bool EngineWindow::onOpened()
{
    if (!Win32Window::onOpened())
        return false;
    const QRect frame = clientRect();
    m_controller = ViewController::create(frame.size(), Engine::create(m_project));
    if (!m_controller || !m_controller->engine() || !m_controller->view())
        return false;
    Engine* engine = m_controller->engine();
    RegisterNativePlugins(engine);
    embedChild(m_controller->view());

    engine->setEntryFinishedHandler([this](int result) {
        if (result == 0)
            return;
        // Kept after the window has gone, since main() reads it for the exit code once the loop
        // ends.
        m_startFailed = true;
        // Closed from the event loop, not from inside the entry's call.
        if (QWidget* top = window())
            QTimer::singleShot(0, top, &QWidget::close);
    });
    engine->setNextFrameCallback([this] { showMaximized(); });
    m_controller->forceRedraw();
    showMaximized();
    return true;
}

void EngineWindow::onClosing()
{
    m_controller.reset();
}

bool EngineWindow::handleMessage(QWidget* window, QEvent* event)
{
    if (m_controller && m_controller->handleTopLevelEvent(event))
        return true;
    return Win32Window::handleMessage(window, event);
}

} // namespace bx
